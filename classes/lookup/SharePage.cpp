#include "classes/lookup/SharePage.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsTextItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Lines a piece takes at its top before a new piece is started above it: enough to
// keep the pieces few, few enough that laying out a piece again stays cheap.
constexpr int pieceLines = 48;

QString withNewlines(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

int length(const QGraphicsTextItem *piece)
{
    return piece->document()->characterCount() - 1;
}

double pieceHeight(const QGraphicsTextItem *piece)
{
    return piece->document()->size().height();
}

} // namespace

SharePage::SharePage(QGraphicsItem *parent) : Sprite(parent)
{
    pieces << makePiece(QString());
    stack();
}

QGraphicsTextItem *SharePage::makePiece(const QString &text)
{
    auto *piece = new QGraphicsTextItem(this);
    QTextDocument *doc = piece->document();
    doc->setDocumentMargin(0);
    // Every share would otherwise be kept a second time as a step to undo.
    doc->setUndoRedoEnabled(false);
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    piece->setTextInteractionFlags(Qt::NoTextInteraction);
    // Shown text lets taps through to what lies below.
    piece->setAcceptedMouseButtons(Qt::NoButton);
    piece->setFont(font);
    piece->setDefaultTextColor(color);
    piece->setTextWidth(width);
    if (!text.isEmpty())
        QTextCursor(doc).insertText(text);
    return piece;
}

void SharePage::stack()
{
    prepareGeometryChange();
    double y = 0;
    for (QGraphicsTextItem *piece : std::as_const(pieces)) {
        if (piece->y() != y)
            piece->setY(y);
        y += pieceHeight(piece);
    }
    height = y;
}

void SharePage::setLook(const QFont &f, const QColor &c, double w)
{
    font = f;
    color = c;
    width = w > 0 ? w : -1;
    for (QGraphicsTextItem *piece : std::as_const(pieces)) {
        piece->setFont(font);
        piece->setDefaultTextColor(color);
        piece->setTextWidth(width);
    }
    stack();
}

void SharePage::prepend(const QString &entry)
{
    const QString text = withNewlines(entry);
    if (text.isEmpty())
        return;
    QGraphicsTextItem *top = pieces.first();
    // The entry's last line runs on into the first line shown so far.
    const qsizetype lastBreak = text.lastIndexOf(QLatin1Char('\n'));
    if (lastBreak < 0 || top->document()->blockCount() < pieceLines) {
        QTextCursor(top->document()).insertText(text);
    } else {
        if (lastBreak + 1 < text.size())
            QTextCursor(top->document()).insertText(text.mid(lastBreak + 1));
        pieces.prepend(makePiece(text.left(lastBreak)));
    }
    stack();
}

void SharePage::dropLast(const QString &entry)
{
    qsizetype left = withNewlines(entry).size();
    while (left > 0) {
        QGraphicsTextItem *bottom = pieces.last();
        const int held = length(bottom);
        if (left > held && pieces.size() > 1) {
            // The whole piece, and the line break that joined it to the one above.
            pieces.removeLast();
            delete bottom;
            left -= held + 1;
            continue;
        }
        QTextCursor cursor(bottom->document());
        cursor.movePosition(QTextCursor::End);
        cursor.setPosition(std::max(0, cursor.position() - int(left)), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        left = 0;
    }
    stack();
}

void SharePage::setText(const QString &plain)
{
    qDeleteAll(pieces);
    pieces = {makePiece(withNewlines(plain))};
    // A long text set at once is laid out only in part, the rest in later turns of the
    // event loop, and the item's area grows as that goes on: lay it all out now, and
    // give the item its whole area.
    QAbstractTextDocumentLayout *layout = pieces.first()->document()->documentLayout();
    layout->blockBoundingRect(pieces.first()->document()->lastBlock());
    emit layout->documentSizeChanged(layout->documentSize());
    stack();
}

QString SharePage::text() const
{
    QStringList parts;
    for (const QGraphicsTextItem *piece : pieces)
        parts << piece->document()->toPlainText();
    return parts.join(QLatin1Char('\n'));
}

double SharePage::textHeight() const
{
    return height;
}

QRectF SharePage::boundingRect() const
{
    return QRectF(0, 0, std::max(0.0, width), height);
}
