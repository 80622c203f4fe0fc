/*
 * Builds the dice, locks and labels on the dice screen and turns swipes and taps into throws,
 * locks and fades. The rows must be laid before the locks are built, because the locks take their
 * heights from yCoords; dice and labels follow after the first frame, or sooner if a throw or fade
 * needs them. A swipe picks a row and direction, which give the die handed to the screen's
 * rollDie, while updateDiceText draws the faces and passes the final one on to the log, the label
 * and the effects. Lock taps and d20 taps share the screen's mouseTimeout to tell single from
 * double.
 */
#include "classes/dice/DiceBoard.h"

#include "classes/dice/DiceTable.h"
#include "classes/dice/ScreenDice.h"
#include "classes/dice/SwipeGuides.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/shell/PlaySound.h"
#include "classes/shell/UiArt.h"
#include "platform/DisplayEffect.h"
#include "platform/FlatRect.h"
#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "platform/StartupGate.h"
#include "platform/TextField.h"
#include "platform/Ticker.h"
#include "platform/Tween.h"

#include <QGraphicsRectItem>
#include <QPen>

namespace {
// This name is both the button's object name and the key in lockState, so it must keep the form
// that sizeOfLockName can read back: 20 gives "mc_d20_bm".
QString lockName(int n)
{
    return QStringLiteral("mc_d%1_bm").arg(n);
}
}

DiceBoard::DiceBoard(ScreenDice *s) : screen(s)
{
}

DiceBoard::~DiceBoard()
{
    // Each timeline ends in a call that captures this board, so those still running are cleared
    // before the board is gone.
    for (const auto &effect : std::as_const(effects))
        effect->clear();
}

void DiceBoard::layRows()
{
    yCoords = DiceTable::yCoords(screen->currentStageHeight);
    gyCoords = DiceTable::gyCoords(screen->currentStageHeight);
    swipeGuides = new SwipeGuides(screen);
    swipeGuides->setZValue(screen->background->zValue() + 0.5); // on the table, under everything on it
    // The guide ends are given for a stage 600 wide and scaled: at a width of 1200 they run from
    // 68 to 1132.
    swipeGuides->setLines(DiceTable::swipeBandEdges(gyCoords), 34 * screen->currentStageWidth / 600,
                          566 * screen->currentStageWidth / 600, screen->scaleFactorY);
}

void DiceBoard::build()
{
    lockState.clear();
    loadLocks();
    // The dice and their labels show only once thrown, which the first frame never
    // waits for.
    StartupGate::afterFirstFrame([this] { makeDice(); }, this);
}

void DiceBoard::makeDice()
{
    if (diceMade)
        return;
    // Set before the loaders run, because loadDieColors returns at once while it is false and the
    // dice would stay without bodies.
    diceMade = true;
    // Made after the rest of the screen, they go where they stand when made with the
    // locks: above the locks, below whatever came after them.
    double locksTop = 0;
    for (const Sprite *lock : std::as_const(screen->mc_d_bm))
        locksTop = std::max(locksTop, lock->zValue());
    // Finds the lowest item above the top lock. It and the locks bound the gap into which the late
    // pieces are fitted.
    double next = 0;
    bool later = false;
    for (const QGraphicsItem *item : screen->childItems())
        if (item->zValue() > locksTop && (!later || item->zValue() < next)) {
            next = item->zValue();
            later = true;
        }
    loadDice();
    createModTextFields();
    loadDieColors();
    // With nothing above the locks, the new pieces already lie on top in the order they were
    // added.
    if (!later)
        return;
    // All dice go in before all labels, so no die can cover another die's label.
    QList<QGraphicsItem *> made;
    for (int n : screen->dieArray)
        made << screen->mc_d.value(n);
    for (int n : screen->dieArray)
        made << screen->mc_d_modRoll.value(n);
    // Spreads the pieces evenly and strictly inside the gap: three pieces between 10 and 11 get
    // 10.25, 10.5 and 10.75, never touching either end.
    for (qsizetype i = 0; i < made.size(); ++i)
        made[i]->setZValue(locksTop + (next - locksTop) * double(i + 1) / double(made.size() + 1));
}

void DiceBoard::loadLocks()
{
    for (int n : screen->dieArray) {
        const DiceTable::Die *info = DiceTable::die(n);
        Sprite *button = UiArt::make(QStringLiteral("d%1_g_static").arg(n));
        button->setName(lockName(n));
        screen->setRegPoint(button, 0, 0);
        button->setClickable(true);
        // Setting the width fixes the horizontal scale; copying it to the vertical one keeps the
        // proportions before the screen's own scaling is applied.
        button->setWidth(90);
        button->setScaleY(button->scaleX());
        screen->scaleResource(button);
        screen->addChild(button);
        button->setAlpha(info->restingAlpha);
        const QString name = lockName(n);
        // The d20's button does not lock. Its single tap clears the table, which is why
        // rollLockedDice leaves the d20 out.
        if (n == 20)
            connect(button, &Sprite::clicked, this, &DiceBoard::dieFadeOutAll);
        else
            connect(button, &Sprite::clicked, this, [this, name] { lockClick(name); });
        connect(button, &Sprite::rightClicked, this, [this, name] { lockClickRight(name); });
        // Needs the final width, so it comes after scaleResource; the right column then ends 10
        // short of the stage edge.
        const double x = info->leftColumn ? 10 : screen->currentStageWidth - (button->width() + 10);
        // Rows count from 1 and yCoords from 0, hence the minus one here and wherever a row's
        // height is fetched.
        button->setPos(x, yCoords.value(info->row - 1) + 13 * screen->scaleFactorY + info->lockYOffset);
        screen->mc_d_bm[n] = button;
    }
}

void DiceBoard::loadDice()
{
    for (int n : screen->dieArray) {
        Sprite *die = UiArt::make(QStringLiteral("D%1").arg(n));
        // The body comes separately, as d<n>_0, so that a colour change can replace it.
        if (QGraphicsObject *own = die->childByName(QStringLiteral("body")))
            delete own;
        // Transparent but on the screen, so a throw can find the die through mc_d before it has
        // ever been seen.
        die->setAlpha(0);
        die->setName(QStringLiteral("die %1").arg(n));
        die->setClickable(true);
        screen->scaleResource(die);
        screen->addChild(die);
        connect(die, &Sprite::clicked, this, [this, n] { dieFadeOut(n); });
        screen->mc_d[n] = die;
        screen->ti[n] = std::make_shared<Timeline>();
    }
}

void DiceBoard::createModTextFields()
{
    for (int n : screen->dieArray) {
        auto *label = new TextField;
        label->setFont(Fonts::display, 24 * screen->scaleFactor); // read at a glance over the die
        label->setColor(Qt::black);
        // The label lies over the die, so it must let taps through or the die could not be tapped
        // away.
        label->setAcceptedMouseButtons(Qt::NoButton);
        // Border and background behind the text, with a margin of 5 on each side.
        auto *box = new FlatRect(label);
        // A child is normally drawn over its parent; this flag puts the white box behind the text
        // instead.
        box->setFlag(QGraphicsItem::ItemStacksBehindParent);
        box->setBrush(Qt::white);
        box->setPen(QPen(Qt::black, 1));
        label->setAlpha(0);
        screen->addChild(label);
        screen->mc_d_modRoll[n] = label;
    }
}

// --- throws --------------------------------------------------------------------

void DiceBoard::updateDiceText(int n, bool final, double extraDelay)
{
    // Every call draws a fresh random face, interim ones included. The throw's result is the face
    // drawn by the call with final set, not one shown earlier.
    makeDice();
    Sprite *die = screen->mc_d.value(n);
    const int face = Screen::randRange(1, n);
    faces[n] = DiceTable::faceText(face);
    if (die)
        if (auto *text = qobject_cast<TextField *>(die->findByName(QStringLiteral("dice_text"))))
            text->setText(faces[n]);
    // Interim faces only change the text: they are neither logged nor able to start an effect.
    if (!final)
        return;
    logResults(n, extraDelay, face);
    if (n == 20 && face == 20)
        showNatural20();
    if (n == 24 && face == 24)
        showNatural24();
    if (n == 20 && face == 1)
        showFumbleSkull();
}

void DiceBoard::logResults(int n, double startDelay, int face)
{
    GlobalData *data = screen->globalData;
    const int slot = Screen::getModArrayPosition(QString::number(n));
    // Without global data the throw still counts, with modifier 0, multiple 1 and a stock name.
    const int modifier = data ? data->modValueAt(slot) : 0;
    const int multiple = data ? data->multipleAt(slot) : 1;
    const QString user = data ? data->optionsUserName : QStringLiteral("VRT Fan");
    const DiceTable::Roll roll = DiceTable::rollLine(user, n, face, startDelay, modifier, multiple);
    // An empty label means there is nothing to show over the die; the log line below is raised
    // either way.
    if (!roll.label.isEmpty()) {
        QPointer<DiceBoard> self(this);
        const QString label = roll.label;
        Tween::delayedCall(0.5, [self, n, label] {
            if (self)
                self->showModFieldResult(n, label);
        });
    }
    // Raised at once, while the label waits half a second.
    EventBroadcaster::raise(QStringLiteral("addToRollLog"), roll.line);
}

void DiceBoard::showModFieldResult(int n, const QString &text)
{
    makeDice();
    TextField *label = screen->mc_d_modRoll.value(n);
    Sprite *die = screen->mc_d.value(n);
    if (!label || !die)
        return;
    label->setText(text);
    const double margin = 5;
    // Widens the text by the margin on both sides: a text 40 wide gives w = 50 and a box from -5
    // to 45. Placing the label at the die's x - 25 + 5 then centres the text itself on the die.
    const double w = label->textWidth() + 2 * margin;
    const double h = label->textHeight();
    for (QGraphicsItem *child : label->childItems())
        if (auto *box = dynamic_cast<QGraphicsRectItem *>(child))
            box->setRect(-margin, 0, w, h);
    // Centred where a label of three quarters this size, 1.45 of its height below the
    // die's centre, would be: the larger text stays over the die, clear of the tab bar.
    label->setPos(int(die->x()) - w / 2 + margin, int(die->y()) + h * 0.9625);
    // A fade from the previous throw may still be running and would pull the new label back
    // towards transparent.
    Tween::killTweensOf(label);
    label->setAlpha(0);
    label->setVisible(true);
    TweenVars show;
    show.alpha = 1; // a translucent label over the die's face is hard to read
    Tween::to(label, 0.5, show);
}

void DiceBoard::fadeLabel(int n)
{
    makeDice();
    TextField *label = screen->mc_d_modRoll.value(n);
    if (!label)
        return;
    TweenVars hide;
    hide.alpha = 0;
    Tween::to(label, 0.5, hide);
}

void DiceBoard::playLater(const QString &sound, double delay)
{
    // Only the option value 1 plays sounds; the check is made when the sound is asked for, not
    // when the delay ends.
    if (!screen->globalData || screen->globalData->optionsSound != 1)
        return;
    PlaySound *player = screen->playSound;
    Tween::delayedCall(delay, [player, sound] {
        if (player)
            player->play(sound, 0.4);
    });
}

void DiceBoard::fnGestureDetected(const QString &direction, double startY)
{
    makeDice();
    if (!screen->rollActive)
        return;
    // Directions other than the two horizontal ones are ignored, so below this point "not left to
    // right" can be read as right to left.
    const bool leftToRight = direction == QLatin1String("LEFT_TO_RIGHT");
    if (!leftToRight && direction != QLatin1String("RIGHT_TO_LEFT"))
        return;
    const int row = DiceTable::rowForSwipe(startY, gyCoords);
    playLater(QStringLiteral("roll"), screen->osType == QLatin1String("android") ? 0 : 0.3);
    // The locked dice go in addition to the row's own die, which is thrown further down;
    // rollLockedDice skips the d20, so it is not thrown twice.
    if (leftToRight && row == 7)
        rollLockedDice();
    const int n = DiceTable::dieOfRow(row, leftToRight);
    Sprite *die = screen->mc_d.value(n);
    if (!die)
        return;
    screen->rollDie(die, n, yCoords.value(row - 1), leftToRight ? QStringLiteral("right") : QStringLiteral("left"), 0);
    // The old label belongs to the previous result and fades while the die rolls; the new one is
    // shown once the final face is known.
    if (TextField *label = screen->mc_d_modRoll.value(n); label && label->isVisible())
        fadeLabel(n);
}

void DiceBoard::rollLockedDice()
{
    makeDice();
    for (const DiceTable::Die &info : DiceTable::dice()) {
        // A name absent from lockState reads as 0, so a die never tapped counts as unlocked.
        if (info.sides == 20 || lockState.value(lockName(info.sides)) != 1)
            continue;
        // A random start between 0.1 and 0.8 seconds keeps the dice from moving in step.
        const double delay = 0.1 * Screen::randRange(1, 8);
        screen->rollDie(screen->mc_d.value(info.sides), info.sides, yCoords.value(info.row - 1),
                        info.leftColumn ? QStringLiteral("right") : QStringLiteral("left"), delay);
        fadeLabel(info.sides);
    }
}

// --- taps ----------------------------------------------------------------------

void DiceBoard::lockClick(const QString &name)
{
    // A pending timeout means this is the second tap. The first tap's delayed call is not
    // cancelled and toggles the lock too, so with the toggle here the two cancel out and a double
    // tap leaves the lock as it was, provided rollActive stays set.
    if (screen->mouseTimeout != 0) {
        singleClick(name);
        screen->doubleClick(name);
        screen->mouseTimeout = 0;
        return;
    }
    QPointer<DiceBoard> self(this);
    screen->mouseTimeout = Tween::delayedCall(ScreenDice::DOUBLE_CLICK_SPEED / 1000.0, [self, name] {
        if (!self)
            return;
        self->singleClick(name);
        self->screen->mouseTimeout = 0;
    });
}

void DiceBoard::lockClickRight(const QString &name)
{
    // Goes straight to the double-tap action, without the timer and without touching the lock.
    screen->doubleClick(name);
}

void DiceBoard::singleClick(const QString &name)
{
    if (!screen->rollActive)
        return;
    const int n = DiceTable::sizeOfLockName(name).toInt();
    Sprite *button = screen->mc_d_bm.value(n);
    const DiceTable::Die *info = DiceTable::die(n);
    if (!button || !info)
        return;
    const bool locking = lockState.value(name) != 1;
    lockState[name] = locking ? 1 : 0;
    TweenVars vars;
    // Locking lifts the alpha by 0.05 over the resting value, so 0.5 would become 0.55; unlocking
    // returns to exactly the resting value, and repeated taps do not add up.
    vars.alpha = info->restingAlpha + (locking ? 0.05 : 0);
    Glow glow;
    glow.color = QColor(0xFFFF99);
    // Unlocking tweens to a glow of zero alpha and strength, which fades out the one that locking
    // put there.
    glow.alpha = locking ? 1 : 0;
    glow.blur = 10;
    glow.strength = locking ? 8 : 0;
    vars.glow = glow;
    Tween::to(button, 0.3, vars);
}

void DiceBoard::dieFadeOutAll()
{
    // Here the second tap cancels the pending call, so a double tap on the d20's button does not
    // also clear the table.
    if (screen->mouseTimeout != 0) {
        Ticker::instance().cancel(screen->mouseTimeout);
        screen->mouseTimeout = 0;
        screen->doubleClick(lockName(20));
        return;
    }
    QPointer<DiceBoard> self(this);
    screen->mouseTimeout = Tween::delayedCall(ScreenDice::DOUBLE_CLICK_SPEED / 1000.0, [self] {
        if (self)
            self->d20HandleSingleClick();
    });
}

void DiceBoard::d20HandleSingleClick()
{
    for (int n : screen->dieArray)
        dieFadeOut(n);
    // The call that brought us here has run; leaving its id would make the next tap look like a
    // second one.
    screen->mouseTimeout = 0;
}

void DiceBoard::shrink(int n)
{
    makeDice();
    Sprite *die = screen->mc_d.value(n);
    if (!die)
        return;
    TweenVars vars;
    vars.scaleX = 0;
    vars.scaleY = 0;
    // BackIn overshoots at the start, so the die swells a little before it shrinks away.
    vars.ease = Ease::BackIn;
    vars.overshoot = 3;
    Tween::to(die, 0.35, vars);
}

void DiceBoard::dieFadeOut(int n)
{
    shrink(n);
    fadeLabel(n);
}

// --- effects -------------------------------------------------------------------

void DiceBoard::playEffect(Sprite *clip, double scale, double raise, bool fumble)
{
    screen->centerObject(clip, QStringLiteral("hv"), 0, -raise);
    clip->setAlpha(0);
    screen->addChild(clip);
    // Scaling is about the middle of the clip and its children together, since a clip may draw
    // only through its children; without it the clip would grow out of its origin.
    const QPointF centre = (clip->boundingRect() | clip->childrenBoundingRect()).center();
    auto sequence = std::make_shared<Timeline>();
    TweenVars show;
    show.alpha = 1;
    show.scaleX = 0;
    show.scaleY = 0;
    show.scaleAround = centre;
    // A step of no length: it makes the clip visible and collapses it to nothing in one go, so its
    // full size is not seen before the growth starts.
    sequence->append(clip, 0, show);
    TweenVars grow;
    grow.scaleX = scale;
    grow.scaleY = scale;
    grow.scaleAround = centre;
    TweenVars gone;
    gone.scaleX = 0;
    gone.scaleY = 0;
    gone.scaleAround = centre;
    if (fumble) {
        grow.ease = Ease::QuadOut;
        sequence->append(clip, 1, grow, 0.5);
        gone.ease = Ease::QuadIn; // the growth played backwards
        sequence->append(clip, 1, gone);
    } else {
        grow.ease = Ease::BounceOut;
        sequence->append(clip, 0.9, grow, 0.2);
        gone.ease = Ease::BackIn;
        sequence->append(clip, 0.4, gone, 2);
    }
    QPointer<Sprite> target(clip);
    // The timeline owns its closing call, so a shared pointer captured there would keep the
    // timeline alive for good. The list in effects holds the owning reference until the call
    // removes it.
    std::weak_ptr<Timeline> weak = sequence;
    sequence->appendCall([this, target, weak] {
        // The clip may have been destroyed along with the screen's other items, in which case only
        // the list needs tidying. deleteLater puts the deletion off until the timeline has
        // finished with the clip.
        if (target) {
            target->setVisible(false);
            target->deleteLater();
        }
        if (auto done = weak.lock())
            effects.removeAll(done);
    });
    effects << sequence;
    sequence->play();
}

void DiceBoard::showNatural(const QString &className, QPointer<Sprite> &field)
{
    Sprite *clip = UiArt::make(className);
    field = clip;
    // Scales the clip to 90% of the stage width: a clip 300 wide on a stage of 600 gets 1.8. A
    // clip without width keeps scale 1, which avoids dividing by zero.
    const double s = clip->width() > 0 ? screen->currentStageWidth / clip->width() * 0.9 : 1;
    playLater(QStringLiteral("thunder"), 0.2);
    playEffect(clip, s, 70 * screen->scaleFactor, false);
}

void DiceBoard::showNatural20()
{
    showNatural(QStringLiteral("Natural20"), mc_natural20);
}

void DiceBoard::showNatural24()
{
    showNatural(QStringLiteral("Natural24"), mc_natural24);
}

void DiceBoard::showFumbleSkull()
{
    Sprite *clip = UiArt::make(QStringLiteral("FumbleSkull"));
    mc_fumbleSkull = clip;
    // Fitted by height rather than width, to 80% of the stage: a clip 400 high on a stage of 800
    // gets 1.6.
    const double s = clip->height() > 0 ? screen->currentStageHeight / clip->height() * 0.8 : 1;
    playLater(QStringLiteral("fumble"), 0.3);
    playEffect(clip, s, 50 * screen->scaleFactor, true);
}

// --- colours -------------------------------------------------------------------

void DiceBoard::tintBody(Sprite *body, int index)
{
    const DiceTable::Colour *colour = DiceTable::colour(index);
    // An index without a colour leaves the body's art untinted.
    if (!colour)
        return;
    // Walks the whole tree with a list instead of recursion, because the pictures to tint may sit
    // at any depth below the body.
    QList<QGraphicsItem *> pending{body};
    while (!pending.isEmpty()) {
        QGraphicsItem *item = pending.takeLast();
        if (auto *picture = dynamic_cast<Picture *>(item))
            picture->setTint(colour->tint, colour->amount);
        pending << item->childItems();
    }
}

void DiceBoard::loadDieColors()
{
    // The dice take their colours when they are made.
    if (!diceMade)
        return;
    GlobalData *data = screen->globalData;
    if (!data)
        return;
    const int c = data->optionsDieColor;
    const int old = data->optionsOldDieColor;
    // Recorded only after the diceMade check, so a colour chosen before the dice exist is still
    // handled when makeDice calls this.
    data->optionsOldDieColor = c;
    if (old != -1) {
        // The old bodies must go before new ones are added, or both would lie under the face text;
        // the table is cleared because its pointers are dead by then.
        for (Sprite *body : std::as_const(mc_d_0))
            delete body;
        mc_d_0.clear();
    }
    for (int n : screen->dieArray) {
        Sprite *die = screen->mc_d.value(n);
        if (!die)
            continue;
        Sprite *body = UiArt::make(QStringLiteral("d%1_0").arg(n));
        body->setParentItem(die);
        body->setZValue(-1000); // under the face text
        tintBody(body, c);
        mc_d_0[n] = body;
    }
}
