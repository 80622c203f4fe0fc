#include "classes/shell/UiArt.h"

#include "platform/FlatRect.h"
#include "platform/Fonts.h"
#include "platform/Symbols.h"
#include "platform/TextField.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QHash>
#include <QPen>

namespace {
UiArt::StandInMaker standInMaker = nullptr;

// A missing drawing must not leave a hole the code then reaches into: a flat grey panel
// keeps the layout and the taps working.
Sprite *plainPanel()
{
    auto *panel = new Sprite;
    auto *r = new FlatRect(QRectF(0, 0, 120, 120), panel);
    const QColor fill(0x808080);
    r->setBrush(fill);
    r->setPen(QPen(fill.darker(160), 2));
    r->setAcceptedMouseButtons(Qt::NoButton);
    return panel;
}

Sprite *standIn(const QString &className)
{
    if (standInMaker)
        if (Sprite *made = standInMaker(className))
            return made;
    return plainPanel();
}
}

namespace UiArt {
Sprite *make(const QString &className)
{
    if (Sprite *drawn = makeIfDrawn(className))
        return drawn;
    return standIn(className);
}

Sprite *makeIfDrawn(const QString &className)
{
    return Symbols::exists(className) ? Symbols::create(className) : nullptr;
}

bool isDrawn(const QString &className)
{
    return Symbols::exists(className);
}
}

namespace UiArt {
void setStandInMaker(StandInMaker maker)
{
    standInMaker = maker;
}
}
