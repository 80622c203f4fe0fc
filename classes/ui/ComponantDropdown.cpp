/*
 * Wraps a QComboBox in a graphics proxy so that it can sit in the scene as a Sprite. The records
 * in `rows` and the box's items change together, so item i of the box shows the label of record i.
 * Adding or sorting leaves no row chosen, so a starting value has to be set after the list is
 * filled and sorted.
 */
#include "classes/ui/ComponantDropdown.h"

#include "classes/ui/CustomCellRenderer.h"
#include "platform/Fonts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QLineEdit>

#include <algorithm>

ComponantDropdown::ComponantDropdown(const QString &font, double size, const QString &colour, bool embedFonts)
{
    box = new QComboBox;
    cells = new CustomCellRenderer(box);
    box->setItemDelegate(cells);
    // Return in an editable box would otherwise add the typed text as an item with no record in
    // `rows`.
    box->setInsertPolicy(QComboBox::NoInsert);
    QString colourText = colour;
    // QColor reads "#8a6a3a" but not "0x8a6a3a". Text that is still no colour falls back to black
    // below.
    if (colourText.startsWith(QLatin1String("0x")))
        colourText = u'#' + colourText.mid(2);
    const QColor textColour(colourText);
    // Embedded fonts: the names the app uses stand for the bundled faces.
    QFont boxFont(embedFonts ? font : Fonts::text);
    boxFont.setPixelSize(std::max(1, qRound(size)));
    box->setFont(boxFont);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, textColour.isValid() ? textColour : QColor(Qt::black));
    palette.setColor(QPalette::ButtonText, textColour.isValid() ? textColour : QColor(Qt::black));
    box->setPalette(palette);
    // Parchment and brass, like the panels it sits on.
    box->setStyleSheet(QStringLiteral(
        "QComboBox { background: #f3e6c4; border: 2px solid #8a6a3a; border-radius: 6px; padding: 0 6px; }"
        "QComboBox::drop-down { border: 0; width: 22px; }"
        "QComboBox QAbstractItemView { background: #f3e6c4; border: 2px solid #8a6a3a; outline: 0; }"));
    proxy = new QGraphicsProxyWidget(this);
    proxy->setWidget(box);
    setSize(boxSize.width(), boxSize.height());
}

QRectF ComponantDropdown::boundingRect() const
{
    return QRectF(QPointF(0, 0), boxSize);
}

void ComponantDropdown::setSize(double width, double height)
{
    prepareGeometryChange();
    boxSize = QSizeF(width, height);
    box->setFixedSize(int(width), int(height));
    proxy->setPos(0, 0); // the typed or chosen value is drawn from the box's top edge
}

void ComponantDropdown::setEditable(bool on)
{
    box->setEditable(on);
    if (QLineEdit *edit = box->lineEdit()) {
        edit->setFont(box->font());
        edit->setPalette(box->palette());
    }
}

void ComponantDropdown::setRowHeight(double height)
{
    rowHeight = height;
    cells->setRowHeight(height);
}

void ComponantDropdown::setRowCount(int count)
{
    box->setMaxVisibleItems(std::max(1, count));
}

void ComponantDropdown::addItem(const QVariantMap &row)
{
    rows.append(row);
    box->addItem(row.value(QStringLiteral("label")).toString());
    // The box selects the first item added to an empty list by itself; this undoes that, and also
    // drops a choice made earlier.
    box->setCurrentIndex(-1); // no row is chosen for the user
}

void ComponantDropdown::removeAll()
{
    rows.clear();
    box->clear();
}

// Values are compared as text, so "10" comes before "9", and a record without the field counts as
// empty and comes first. Equal records keep their order. Typed text is saved and put back because
// rebuilding the items clears it; a chosen row is not restored.
void ComponantDropdown::sortOn(const QString &field)
{
    const QString typed = box->isEditable() ? box->currentText() : QString();
    std::stable_sort(rows.begin(), rows.end(), [&field](const QVariantMap &a, const QVariantMap &b) {
        return a.value(field).toString() < b.value(field).toString();
    });
    box->clear();
    for (const QVariantMap &row : std::as_const(rows))
        box->addItem(row.value(QStringLiteral("label")).toString());
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText(typed);
}

QStringList ComponantDropdown::labels() const
{
    QStringList out;
    for (const QVariantMap &row : rows)
        out << row.value(QStringLiteral("label")).toString();
    return out;
}

QString ComponantDropdown::value() const
{
    return box->currentText();
}

void ComponantDropdown::setValue(const QString &text)
{
    // Among equal labels the first is chosen. Text that matches no row goes into the edit field of
    // an editable box; otherwise the current choice stays.
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
    else if (box->isEditable())
        box->setEditText(text);
}
