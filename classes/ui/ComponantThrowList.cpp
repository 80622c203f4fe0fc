/*
 * Shows labelled rows on a ThrowScroller's strip and reports taps as value events. The constructor
 * just stores the settings; joining the display creates the backdrop and scroller, and rows are
 * then added as the strip's movement brings them into reach. Building a row does the one-time
 * layout, while filling it sets what depends on the entry, so showEntries can refill existing
 * rows. `rows` and `rowsBuilt` have to agree, since a row's position in `rows` is also its index
 * into the labels and badge lists.
 */
#include "classes/ui/ComponantThrowList.h"

#include "classes/shell/CustomEvent.h"
#include "classes/shell/Screen.h"
#include "classes/shell/UiArt.h"
#include "classes/ui/ThrowScroller.h"
#include "platform/DisplayEffect.h"
#include "platform/TextField.h"
#include "platform/core/Numbers.h"

#include <QPainter>

#include <cmath>

namespace {
// The list's opaque backdrop, which also carries its glow.
class Backdrop : public Sprite
{
public:
    Backdrop(const QRectF &rect, const QColor &color, QGraphicsItem *parent) : Sprite(parent), rect(rect), color(color)
    {
    }
    QRectF boundingRect() const override { return rect; }
    void setRect(const QRectF &r)
    {
        // Announced before `rect` changes, because boundingRect returns it directly.
        prepareGeometryChange();
        rect = r;
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->fillRect(rect, color);
    }

private:
    QRectF rect;
    QColor color;
};

// An index past the end counts as no entry, so a badge list may be shorter than the labels.
QVariant entryAt(const QVariantList &list, int i)
{
    return i < list.size() ? list.at(i) : QVariant();
}

bool hasEntry(const QVariant &v)
{
    return v.isValid() && !v.isNull();
}

// Moves relative to the current position, so it must run once per row; repeated on a refill, the
// child would creep downwards.
void shiftDown(Sprite *row, const QString &child, double by)
{
    if (QGraphicsObject *item = row->childByName(child))
        item->setY(item->y() + by);
}

void setShown(Sprite *row, const QString &child, bool shown)
{
    if (QGraphicsObject *item = row->childByName(child))
        item->setVisible(shown);
}
}

ComponantThrowList::ComponantThrowList(const QString &listName, const QStringList &list, double listX, double listY,
                                       double listWidth, double listHeight, const QColor &listBGColor,
                                       const QColor &listGlowColor, bool listCacheButtons,
                                       const QString &extraIconRight, const QString &extraIconLeft,
                                       const QStringList &highlightArrayRight, const QColor &highlightColorRight,
                                       const QStringList &highlightArrayLeft, const QColor &highlightColorLeft,
                                       double yCoord, int listSize, const QVariantList &valuesRight,
                                       const QVariantList &valuesLeft, bool sendTitle, QGraphicsItem *parent)
    : Sprite(parent), name(listName), labels(list), listX(listX), listY(listY), listWidth(listWidth),
      listHeight(listHeight), bgColor(listBGColor), glowColor(listGlowColor), cacheButtons(listCacheButtons),
      iconRight(extraIconRight), iconLeft(extraIconLeft), highlightRight(highlightArrayRight),
      highlightLeft(highlightArrayLeft), highlightColorRight(highlightColorRight),
      highlightColorLeft(highlightColorLeft), yCoord(yCoord), listSize(listSize), valuesRight(valuesRight),
      valuesLeft(valuesLeft), sendTitle(sendTitle)
{
    setName(listName);
}

double ComponantThrowList::rowHeight(int size)
{
    return size == 1 ? 70 : size == 2 ? 90 : 50;
}

double ComponantThrowList::rowShift(int size)
{
    return size == 1 ? 10 : size == 2 ? 20 : 0;
}

// Text counts by being non-empty and numbers by being non-zero, so the text "0" shows a badge
// while the number 0 does not. NaN and values that cannot be read as a number do not show.
bool ComponantThrowList::isTruthy(const QVariant &value)
{
    if (!hasEntry(value))
        return false;
    switch (value.typeId()) {
    case QMetaType::QString:
        return !value.toString().isEmpty();
    case QMetaType::Bool:
        return value.toBool();
    default: {
        bool ok = false;
        const double n = value.toDouble(&ok);
        return ok && n != 0 && !std::isnan(n);
    }
    }
}

bool ComponantThrowList::isBelowOne(const QVariant &value)
{
    const double n = value.typeId() == QMetaType::QString ? Numbers::readNumber(value.toString()) : value.toDouble();
    return n < 1; // not a number is never below
}

double ComponantThrowList::Y() const
{
    return scroller ? scroller->strip()->y() : (yCoord != 0 ? yCoord : listY);
}

bool ComponantThrowList::isThrowing() const
{
    return scroller && scroller->isThrowing();
}

void ComponantThrowList::addedToDisplay()
{
    const QRectF window(listX, listY, listWidth, listHeight);
    // Rows are 2 pixels apart, so size 1 gives a pitch of 72.
    const double pitch = rowHeight(listSize) + 2;
    // The backing shows between the rows; a list shorter than its window ends at its
    // last row, over the panel it lies on.
    const QRectF backing(window.topLeft(), QSizeF(listWidth, std::min(listHeight, pitch * labels.size())));
    // An empty list has a backing of no height and gets no backdrop, which later makes showEntries
    // refuse it.
    if (!backing.isEmpty()) {
        backdrop = new Backdrop(backing, bgColor.isValid() ? bgColor : QColor(Qt::black), nullptr);
        addChild(backdrop);
        if (glowColor.isValid())
            DisplayEffect::of(backdrop)->setGlow(Glow{glowColor, 1, 5, 1});
    }

    scroller = new ThrowScroller(window);
    addChild(scroller);
    scroller->setContentHeight(labels.isEmpty() ? 0 : pitch * labels.size() - 2);
    // Set before the first rows are built, because the reach is worked out from the strip's
    // position.
    scroller->strip()->setY(yCoord != 0 ? yCoord : listY);
    // Rows are made as they come into reach, so a long list costs no more to show than
    // the rows its window holds.
    buildRowsInReach();
    connect(scroller->strip(), &QGraphicsObject::yChanged, this, &ComponantThrowList::buildRowsInReach);
}

// Rows are added from the top down and stay once scrolled past. With listY 100, listHeight 300 and
// the strip at 100, the reach is 600, which at a pitch of 52 makes 12 rows; with the strip
// scrolled up to -200 it is 900 and makes 18.
void ComponantThrowList::buildRowsInReach()
{
    // Everything above the window's bottom edge plus one more window's height.
    const double pitch = rowHeight(listSize) + 2;
    const double reach = listY + 2 * listHeight - scroller->strip()->y();
    const int wanted = int(std::min<double>(labels.size(), std::max(0.0, std::ceil(reach / pitch))));
    while (rowsBuilt < wanted)
        buildRow(rowsBuilt++);
}

void ComponantThrowList::buildRow(int i)
{
    Sprite *strip = scroller->strip();
    const double h = rowHeight(listSize);
    const double shift = rowShift(listSize);

    Sprite *row = UiArt::make(QStringLiteral("ListItem"));
    // The hit-point badge stays at the row's right end when the list is narrower or
    // wider than the drawn row.
    const double widthChange = listWidth - row->width();
    for (const char *child : {"heartShape", "hpIcon", "list_value_right"})
        if (QGraphicsObject *item = row->childByName(QString::fromLatin1(child)))
            item->setX(item->x() + widthChange);
    if (auto *plate = row->child<Sprite>(QStringLiteral("listItem_background"))) {
        plate->setHeight(h);
        plate->setWidth(listWidth);
    }
    if (auto *init = row->child<Sprite>(QStringLiteral("initShape"))) {
        init->setHeight(h);
        init->setPos(0, 0);
    }
    if (listSize == 1 || listSize == 2)
        if (auto *heart = row->child<Sprite>(QStringLiteral("heartShape")))
            heart->setHeight(h);
    for (const char *child : {"list_text", "list_value_left", "list_value_right", "hpIcon"})
        shiftDown(row, QString::fromLatin1(child), shift);
    // The name is what a tap reports when sendTitle is off.
    row->setName(QString::number(i));

    if (auto *text = row->child<TextField>(QStringLiteral("list_text"))) {
        text->setBoxWidth(listWidth);
        // Remembers the drawn text colour before fillRow changes it, so that a reused row can
        // return to it when its new entry has no hit points.
        row->setProperty("plainColor", text->color());
    }
    fillRow(row, i);

    row->setClickable(true);
    // Row 3 at size 1 sits at 72 * 3 + 2 = 218.
    const double y = (h + 2) * i + 2;
    row->setPos(0, y);
    strip->addChild(row);
    rows.append(row);
    connect(row, &Sprite::clicked, this, [this, row] { tapped(row); });

    // Icons are placed on the strip beside the row, not inside it, so their y includes the row's
    // own. Refilling a row does not touch them, hence showEntries turns down lists that have
    // icons.
    if (!iconRight.isEmpty())
        makeIcon(iconRight, QStringLiteral("ir_"), i, -1, y + shift, highlightRight, highlightColorRight);
    if (!iconLeft.isEmpty())
        makeIcon(iconLeft, QStringLiteral("il_"), i, 10, y + shift, highlightLeft, highlightColorLeft);
}

// Runs on new and reused rows alike, so each branch also resets what an earlier entry may have
// left. The label is gold with a hit-point entry of 1 or more, grey below 1 and plain with none.
// Grey and the badge are decided separately: the number 0 gives a grey label and no badge, the
// text "0" a grey label with one.
void ComponantThrowList::fillRow(Sprite *row, int i)
{
    const QVariant right = entryAt(valuesRight, i);
    const QVariant left = entryAt(valuesLeft, i);
    const bool grey = hasEntry(right) && isBelowOne(right);
    if (auto *text = row->child<TextField>(QStringLiteral("list_text"))) {
        text->setText(labels.at(i));
        text->setColor(hasEntry(right) ? QColor(grey ? 0x777777 : 0xFFCC00)
                                       : row->property("plainColor").value<QColor>());
    }

    auto *leftText = row->child<TextField>(QStringLiteral("list_value_left"));
    if (isTruthy(left)) {
        if (leftText) {
            leftText->shrinkToBox(2, 6); // a long value shows whole, smaller
            leftText->setText(left.toString());
            leftText->setColor(QColor(grey ? 0x777777 : 0xFFFFFF));
        }
        setShown(row, QStringLiteral("initShape"), true);
    } else {
        if (leftText)
            leftText->setText(QString());
        setShown(row, QStringLiteral("initShape"), false);
    }

    auto *rightText = row->child<TextField>(QStringLiteral("list_value_right"));
    const bool badge = isTruthy(right);
    if (rightText) {
        rightText->shrinkToBox(2, 6);
        rightText->setText(badge ? right.toString() : QString());
    }
    setShown(row, QStringLiteral("heartShape"), badge);
    setShown(row, QStringLiteral("hpIcon"), badge);

    row->setProperty("title", labels.at(i));
}

bool ComponantThrowList::showEntries(const QStringList &list, const QVariantList &right, const QVariantList &left,
                                     int size)
{
    const double pitch = rowHeight(listSize) + 2;
    const QRectF backing(QPointF(listX, listY), QSizeF(listWidth, std::min(listHeight, pitch * list.size())));
    // Checked before any member is changed, so a refusal leaves the shown list as it was. An empty
    // new list is refused too, its backing having no height.
    if (!scroller || size != listSize || !iconRight.isEmpty() || !iconLeft.isEmpty() || backing.isEmpty() || !backdrop)
        return false;
    labels = list;
    valuesRight = right;
    valuesLeft = left;
    // The cast holds because `backdrop` is only ever given a Backdrop.
    static_cast<Backdrop *>(backdrop)->setRect(backing);
    // Surplus rows go from the end, so the remaining ones keep the index they are named after.
    // Going from 12 rows to 5 discards seven and refills five.
    while (rows.size() > labels.size())
        Screen::discard(rows.takeLast());
    // Has to be right before the strip moves below, as that move can call buildRowsInReach through
    // yChanged.
    rowsBuilt = int(rows.size());
    for (int i = 0; i < rowsBuilt; ++i)
        fillRow(rows.at(i), i);
    scroller->stopThrow();
    scroller->setContentHeight(pitch * labels.size() - 2);
    scroller->strip()->setY(listY);
    // Called directly as well, because a strip already at listY sends no yChanged and a longer
    // list would lack its new rows.
    buildRowsInReach();
    return true;
}

// x < 0 puts the icon at the row's right end.
Sprite *ComponantThrowList::makeIcon(const QString &className, const QString &prefix, int i, double x, double y,
                                     const QStringList &highlights, const QColor &tint)
{
    Sprite *icon = UiArt::makeIfDrawn(className);
    if (!icon)
        return nullptr;
    const QString label = labels.at(i);
    icon->setName(prefix + QString::number(i));
    icon->setProperty("title", label);
    icon->setClickable(true);
    icon->setPos(x < 0 ? listWidth - icon->width() - 10 : x, y);
    // Matched by label, so rows sharing a highlighted label are all tinted.
    if (highlights.contains(label) && tint.isValid())
        if (auto *val = icon->child<TextField>(QStringLiteral("val")))
            val->setColor(tint);
    scroller->strip()->addChild(icon);
    connect(icon, &Sprite::clicked, this, [this, icon] { tapped(icon); });
    return icon;
}

void ComponantThrowList::tapped(Sprite *item)
{
    // A press that stopped a throw, or a drag, is no choice.
    if (!scroller || scroller->pressStoppedThrow() || !scroller->wasTap())
        return;
    // Without sendTitle, row 3 reports "3" and its right icon "ir_3"; with it, both report the
    // row's label.
    const QString value = sendTitle ? item->property("title").toString() : item->name();
    dispatchEvent(CustomEvent::valueSet(name, value));
}
