#include "classes/ui/DialogHelp.h"

#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/UiArt.h"
#include "classes/ui/HelpTexts.h"
#include "platform/DialogKeys.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

#include <QGraphicsScene>

namespace {
void setText(Sprite *page, const QString &name, const QString &text)
{
    // Drawn pages that carry their wording in the drawing have no such field.
    if (auto *field = qobject_cast<TextField *>(page->findByName(name)))
        field->setText(text);
}

void cacheTree(QGraphicsItem *item)
{
    // A slide only moves the page, so every piece keeps its drawn bitmap for the whole move.
    item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    for (QGraphicsItem *child : item->childItems())
        cacheTree(child);
}
}

DialogHelp::DialogHelp(int helpID, double duration, bool secondScreen)
    : helpID(helpID), duration(duration), secondScreen(secondScreen), sequence(pageClasses(helpID))
{
}

DialogHelp::~DialogHelp()
{
    for (const QPointer<Sprite> &page : std::as_const(pages))
        delete page.data();
}

QStringList DialogHelp::pageClasses(int helpID)
{
    switch (helpID) {
    case 3:
        return {"helpDice1", "helpDice2", "helpDice3", "helpDice4"};
    case 6:
        return {"helpBattle1", "helpBattle2"};
    case 2:
        // The spells tab: its second page tells the spell lists, spellburn and casters.
        return {"helpList1", "helpSpells"};
    default:
        // 4 and 5 name the list pages; they also serve any id no screen passes.
        return {"helpList1", "helpList2"};
    }
}

void DialogHelp::addedToDisplay()
{
    xShift = secondScreen ? currentStageWidth : 0;
    offStageX = secondScreen ? totalStageWidth + 100 : -currentStageWidth;
    EventBroadcaster::raise(QStringLiteral("removeSwipeListeners"), QStringLiteral("target"), QStringLiteral("value"));
    showShadeScreen(QStringLiteral("black"));
    lockScreen = true;
    helpCount = 1;
    Sprite *first = placePage(1);
    const double restX = first->x();
    first->setX(offStageX);
    TweenVars in;
    in.x = restX;
    in.ease = Ease::BackOut;
    in.onComplete = [this] { unlockScreen(); };
    Tween::to(first, duration, in);
    // Enter is the page's "next", and "close" on the last page.
    const auto close = [this] { closeHelp(sequence.first().startsWith(QLatin1String("helpList")) ? "list" : "dice"); };
    DialogKeys::open(this, close, [this, close] { helpCount < sequence.size() ? nextPage(helpCount) : close(); });
}

Sprite *DialogHelp::placePage(int number)
{
    const QString pageClass = sequence.at(number - 1);
    Sprite *page = UiArt::make(pageClass);
    page->setName(pageClass);
    const HelpTexts::Page text = HelpTexts::page(pageClass);
    setText(page, QStringLiteral("title"), text.title);
    setText(page, QStringLiteral("helpText"), text.body);

    const bool last = number == sequence.size();
    const bool list = sequence.first().startsWith(QLatin1String("helpList"));
    const bool dice = sequence.first().startsWith(QLatin1String("helpDice"));
    if (auto *quit = qobject_cast<Sprite *>(page->childByName(QStringLiteral("btn_quit")))) {
        if (auto *label = quit->child<TextField>(QStringLiteral("value")))
            label->setText(QStringLiteral("close"));
        quit->setClickable(true);
        connect(quit, &Sprite::clicked, this,
                list   ? &DialogHelp::helpListQuit
                : dice ? &DialogHelp::helpDiceQuit
                       : &DialogHelp::helpBattleQuit);
    }
    if (auto *next = qobject_cast<Sprite *>(page->childByName(QStringLiteral("btn_continue")))) {
        if (last) {
            next->setVisible(false);
        } else {
            if (auto *label = next->child<TextField>(QStringLiteral("value")))
                label->setText(QStringLiteral("next >>"));
            next->setClickable(true);
            connect(next, &Sprite::clicked, this, [this, number] { nextPage(number); });
        }
    }

    scaleResource(page);
    cacheTree(page);
    if (Stage *stage = stageOf())
        stage->addOnTop(page);
    // Centred as centerObject("hv") would, but on the page's own frame from its origin to
    // its far edges: the measured bounds of right-aligned drawn text can reach far past
    // the left of the drawing, and moving the origin there would shift the buttons off
    // their drawn places.
    const QRectF frame = page->boundingRect() | page->childrenBoundingRect();
    page->setPos(currentStageWidth * 0.5 - frame.right() * page->scaleX() * 0.5 + xShift,
                 currentStageHeight * 0.5 - frame.bottom() * page->scaleY() * 0.5);
    pages.append(page);
    return page;
}

void DialogHelp::nextPage(int from)
{
    // Taps during a change are dropped, not kept for later, so no page is skipped.
    if (lockScreen || closing || from != helpCount || from >= sequence.size())
        return;
    helpCount = from + 1;
    Sprite *leaving = pages.value(from - 1);
    lockScreen = true;
    Sprite *coming = placePage(helpCount);

    if (leaving) {
        TweenVars out;
        out.x = offStageX;
        out.ease = Ease::BackIn;
        Tween::to(leaving, duration, out);
    }
    const double restX = coming->x();
    coming->setX(offStageX);
    TweenVars in;
    in.x = restX;
    in.ease = Ease::BackOut;
    in.delay = duration;
    in.onComplete = [this] { unlockScreen(); };
    Tween::to(coming, duration, in);
}

void DialogHelp::closeHelp(const QString &kind)
{
    if (closing)
        return;
    closing = true;
    DialogKeys::close(this);
    removeShadeScreen();
    Sprite *newest = pages.value(helpCount - 1);
    if (!newest) {
        deleteHelpScreens(kind);
        return;
    }
    // The newest page may still wait to slide in: that slide must not start after this.
    Tween::killTweensOf(newest);
    TweenVars out;
    out.x = offStageX;
    out.ease = Ease::BackIn;
    out.onComplete = [this, kind] { deleteHelpScreens(kind); };
    Tween::to(newest, duration, out);
}

void DialogHelp::deleteHelpScreens(const QString &)
{
    if (pages.isEmpty())
        return;
    const QList<QPointer<Sprite>> placed = pages;
    pages.clear();
    for (const QPointer<Sprite> &page : placed) {
        if (!page)
            continue;
        for (const char *name : {"btn_quit", "btn_continue"})
            if (QGraphicsObject *button = page->childByName(QString::fromLatin1(name)))
                disconnect(button, nullptr, this, nullptr);
        Tween::killTweensOf(page);
        discard(page);
    }
    EventBroadcaster::raise(QStringLiteral("restoreSwipeListeners"), QStringLiteral("target"), QStringLiteral("value"));
    deleteWhenClosed();
}
