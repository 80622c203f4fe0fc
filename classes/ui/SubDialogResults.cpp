/*
 * Shows one text of the caller's list at a time and replaces the whole page object on each turn.
 * addedToDisplay builds the bar, the first page and the close button; every later page goes
 * through changePage, a short timeline and pageChanged. Which page is current is told by child
 * names: "box1" is the one page() finds, and "box2" is the incoming one until the turn ends. The
 * flags swiping and closing keep a second turn or a second close from starting, and closed() takes
 * the children apart before it tells the listener.
 */
#include "classes/ui/SubDialogResults.h"

#include "classes/shell/AnimationSpeed.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/Screen.h"
#include "classes/shell/UiArt.h"
#include "classes/ui/ComponantThrowText.h"
#include "platform/DialogKeys.h"
#include "platform/TextField.h"
#include "platform/Ticker.h"

#include <QGraphicsScene>
#include <QPointer>

#include <cmath>

// The list is kept by pointer, not copied, so page turns read the caller's strings as they are at
// that moment. Whether there is a swipe bar is decided once, here: a list that grows from one text
// to two later still cannot be turned. On the second screen page turns use the instant pace, while
// closing keeps the caller's optionsScroll.
SubDialogResults::SubDialogResults(const QString &resultName, QStringList &resultArray, int resultIndex,
                                   int resultHeight, double scaleFactor, double resultsSwipeSize, double optionsScroll,
                                   double currentStageWidth, bool secondScreen, QGraphicsItem *parent)
    : Sprite(parent), name(resultName), resultArray(&resultArray), index(resultIndex), resultHeight(resultHeight),
      resultWidth(int(currentStageWidth)), scaleFactor(scaleFactor), resultsSwipeSize(resultsSwipeSize),
      optionsScroll(optionsScroll), optionsScrollSwipe(secondScreen ? AnimationSpeed::instant : optionsScroll),
      showSwipeBar(resultArray.size() > 1)
{
    setName(resultName);
}

// A width of 450 gives 25, or 29 with the swipe bar. The limits belong to the larger width:
// exactly 400 gives 25 and exactly 500 gives 20.
int SubDialogResults::pageTextSize(int width, bool swipeBar)
{
    const int size = width < 400 ? 30 : width < 500 ? 25 : 20;
    return swipeBar ? size + 4 : size;
}

ComponantThrowText *SubDialogResults::page() const
{
    return child<ComponantThrowText>(QStringLiteral("box1"));
}

// Reads the text at the current index, so the index must be set before the call. An index outside
// the list gives an empty page instead of an invalid read.
ComponantThrowText *SubDialogResults::makePage(const QString &pageName)
{
    const QString text = index >= 0 && index < resultArray->size() ? resultArray->at(index) : QString();
    auto *box =
        new ComponantThrowText(text, resultWidth, resultHeight, scaleFactor, pageTextSize(resultWidth, showSwipeBar));
    box->setName(pageName);
    return box;
}

void SubDialogResults::addedToDisplay()
{
    const double sf = scaleFactor;
    const double barHeight = resultsSwipeSize * sf;
    Sprite *bar = UiArt::make(showSwipeBar ? QStringLiteral("SwipeBar") : QStringLiteral("PlainBar"));
    bar->setName(QStringLiteral("bar"));
    bar->setWidth(resultWidth);
    bar->setHeight(barHeight);
    // The bar stands on the lower edge: with resultHeight 800, a swipe size of 100 and a scale of
    // 1.5 it is 150 high and starts at y 650. resultHeight is used unscaled, unlike the sizes of
    // the bar and the button.
    bar->setPos(0, resultHeight - barHeight);
    addChild(bar);
    if (showSwipeBar) {
        if (auto *left = bar->child<Sprite>(QStringLiteral("arrowsLeft"))) {
            left->setClickable(true);
            connect(left, &Sprite::clicked, this, &SubDialogResults::swipeRight);
        }
        if (auto *right = bar->child<Sprite>(QStringLiteral("arrowsRight"))) {
            right->setClickable(true);
            connect(right, &Sprite::clicked, this, &SubDialogResults::swipeLeft);
        }
    }

    // Under the bar, so the bar and the button stay on top of the pages.
    auto *box = makePage(QStringLiteral("box1"));
    addChild(box);
    box->setZValue(-1);

    Sprite *button = UiArt::make(QStringLiteral("Btn_small_gold"));
    button->setName(QStringLiteral("btn_close"));
    if (auto *label = button->child<TextField>(QStringLiteral("value")))
        label->setText(QStringLiteral("close"));
    const double h = button->height();
    // Scales the button to 60 units times the scale factor: a drawn height of 120 at a scale of
    // 1.5 gives 90 / 120 = 0.75. Art without a height keeps its scale, which avoids dividing by
    // zero.
    if (h > 0) {
        const double k = 60 * sf / h;
        button->setScaleX(k);
        button->setScaleY(k);
    }
    // The button's top is 80 scaled units above the lower edge, so with its 60 units of height 20
    // are left free below it.
    button->setPos((resultWidth - button->width()) / 2, resultHeight - 80 * sf);
    button->setClickable(true);
    addChild(button);
    connect(button, &Sprite::clicked, this, &SubDialogResults::close);
    DialogKeys::open(
        this, [this] { close(); }, [this] { close(); });
}

void SubDialogResults::swipeLeft()
{
    changePage(1);
}

void SubDialogResults::swipeRight()
{
    changePage(-1);
}

void SubDialogResults::swipeFrom(const QString &direction, double startY, double bandBottom)
{
    // With bandBottom 900, a swipe size of 100 and a scale of 1, a swipe must start below y 800;
    // one that starts at exactly 800 is ignored.
    if (startY <= bandBottom - resultsSwipeSize * scaleFactor)
        return;
    if (direction == QLatin1String("LEFT_TO_RIGHT"))
        swipeRight();
    else if (direction == QLatin1String("RIGHT_TO_LEFT"))
        swipeLeft();
}

void SubDialogResults::changePage(int step)
{
    // While a turn runs, two pages exist and "box2" is taken, so further turns are dropped, not
    // queued. page() is null until the pager has been added to the display.
    if (swiping || closing || !showSwipeBar || !page())
        return;
    const int next = index + step;
    if (next < 0 || next >= resultArray->size())
        return;
    // Moved on before makePage, which takes its text from this index.
    index = next;
    ComponantThrowText *oldPage = page();
    ComponantThrowText *newPage = makePage(QStringLiteral("box2"));
    const double w = resultWidth;
    // At the instant pace the old page turns transparent where it stands instead of moving away.
    const bool fade = AnimationSpeed::paceOf(optionsScrollSwipe) == AnimationSpeed::Pace::Instant;
    newPage->setX(step > 0 ? w : (fade ? 0 : -w));
    addChild(newPage);
    newPage->setZValue(-1);

    swiping = true;
    Ticker::instance().setMoving(true);
    // Empties what the last turn left in the timeline, which would otherwise be played again with
    // the new steps.
    pageSequence.clear();
    TweenVars out;
    if (fade)
        out.alpha = 0;
    else
        out.x = w;
    pageSequence.append(oldPage, 0.001, out);
    TweenVars in;
    in.x = 0;
    pageSequence.append(newPage, 0.001, in);
    // Guarded pointers, because either page may be gone when the call at the end of the timeline
    // runs; pageChanged accepts null for both.
    QPointer<ComponantThrowText> before(oldPage), after(newPage);
    pageSequence.appendCall([this, before, after] { pageChanged(before, after); });
    pageSequence.play();
}

// Ends a turn. The old page leaves before the new one takes the name "box1", so that page() never
// has two candidates. It is deleted later rather than at once, as this runs from inside the
// timeline that moved it.
void SubDialogResults::pageChanged(ComponantThrowText *oldPage, ComponantThrowText *newPage)
{
    Ticker::instance().setMoving(false);
    if (oldPage) {
        removeChild(oldPage);
        oldPage->deleteLater();
    }
    if (newPage)
        newPage->setName(QStringLiteral("box1"));
    swiping = false;
}

void SubDialogResults::close()
{
    if (closing)
        return;
    closing = true;
    DialogKeys::close(this);
    // A turn cut off here never reaches pageChanged, so swiping stays true and closed() has to
    // undo setMoving.
    pageSequence.clear();
    const double seconds = Screen::durationFor(optionsScroll, 0.5, 0.25);
    TweenVars up;
    // Slides up by the pager's own height, which puts it just above its parent's origin.
    up.y = -resultHeight;
    up.ease = Ease::BackInOut;
    // The pager may be deleted while it slides; the guard then skips closed().
    QPointer<SubDialogResults> self(this);
    up.onComplete = [self] {
        if (self)
            self->closed();
    };
    Tween::to(this, seconds, up);
}

// Runs once the pager has slid away. The caller's list is emptied before the event goes out, so a
// listener finds it already empty.
void SubDialogResults::closed()
{
    if (swiping)
        Ticker::instance().setMoving(false);
    swiping = false;
    resultArray->clear();
    // Works on a copy of the child list, since setParentItem changes the real one during the loop.
    // A child without a parent stays in the scene as a top-level item, so it is also removed from
    // there. Objects are deleted later in case one of their handlers is still running; plain items
    // can go at once.
    const auto children = childItems();
    for (QGraphicsItem *item : children) {
        item->setParentItem(nullptr);
        if (item->scene())
            item->scene()->removeItem(item);
        if (QGraphicsObject *obj = item->toGraphicsObject())
            obj->deleteLater();
        else
            delete item;
    }
    dispatchEvent(CustomEvent(name + QStringLiteral("_unBlur"), CustomEvent::payload(name, QVariant())));
}
