/*
 * Gives a screen its common behaviour: a dimming shade, a row of sub-menu tabs, scaling and
 * centring of art, the throw of a die and the slides in and out. Timings that depend on the user's
 * speed setting come from the model through speedDuration, and sizes come from the stage and scale
 * fields that the layout code reads. Throws and slides are built as timelines of steps, and the
 * moving ones switch the shared Ticker to its moving rate at the start and back shortly after the
 * end. Closing goes through deleteWhenClosed, which waits for a shade to go before the screen is
 * taken out of the scene and deleted.
 */
#include "classes/shell/Screen.h"

#include "classes/shell/AnimationSpeed.h"
#include "classes/shell/GlobalData.h"
#include "classes/shell/UiArt.h"
#include "platform/Picture.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Ticker.h"
#include "platform/Tween.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"

#include <QGraphicsScene>

#include <cmath>

Screen::Screen(int menu, QGraphicsItem *parent) : Sprite(parent), initialMenu(menu)
{
    // The hook runs inside the base constructor, so the derived part of the screen does not exist
    // yet and virtual calls made from it end in Screen.
    if (fromShell)
        fromShell(*this);
}

LayoutMetrics Screen::shellMetrics()
{
    return shellLayout ? shellLayout() : LayoutMetrics::design();
}

GlobalData &Screen::model() const
{
    // The singleton is only the fallback; a screen with globalData set works on that model
    // instead.
    return globalData ? *globalData : GlobalData::getInstance();
}

Screen::~Screen()
{
    // Timelines are shared pointers and may outlive the screen, so their steps are dropped here
    // before the items they move go away.
    for (const auto &sequence : std::as_const(ti))
        if (sequence)
            sequence->clear();
    // A shade that has a parent item is destroyed by that parent; only one without a parent has to
    // be deleted here.
    if (mc_shade && !mc_shade->parentItem())
        delete mc_shade.data();
}

Stage *Screen::stageOf() const
{
    // The shell's stage comes first, then the scene the screen lies in. The result is null when
    // neither gives a Stage, so callers test it.
    if (shellStage)
        if (Stage *stage = shellStage())
            return stage;
    return qobject_cast<Stage *>(scene());
}

double Screen::durationFor(double speed, double normal, double fast, double instant)
{
    return AnimationSpeed::durationFor(speed, normal, fast, instant);
}

double Screen::speedDuration(double normal, double fast, double instant) const
{
    // The speed is read from the model at each call, so a changed setting applies from the next
    // animation on.
    return durationFor(model().scrollSpeed(), normal, fast, instant);
}

// --- closing -------------------------------------------------------------------

namespace {
// Searches the item and everything below it, so a nested screen's shade also holds back the
// closing of the outer one.
bool shadeShown(const QGraphicsItem *item)
{
    if (const QGraphicsObject *object = item->toGraphicsObject())
        if (auto *screen = qobject_cast<const Screen *>(object); screen && screen->mc_shade)
            return true;
    for (const QGraphicsItem *child : item->childItems())
        if (shadeShown(child))
            return true;
    return false;
}

// A shade fades out within a second at any speed; a dialog never waits longer.
constexpr double shadeCheckSeconds = 0.05;
// 40 checks at 0.05 seconds make a limit of about 2 seconds.
constexpr int shadeChecks = 40;
}

void Screen::deleteWhenClosed()
{
    // The counter rises only while a shade is found. After 40 postponed checks the test fails and
    // the screen is discarded even if the shade is still there.
    if (shadeShown(this) && closingChecks++ < shadeChecks) {
        Tween::delayedCall(
            shadeCheckSeconds, [this] { deleteWhenClosed(); }, this);
        return;
    }
    discard(this);
}

void Screen::discard(QGraphicsObject *item)
{
    if (!item)
        return;
    // Without a parent the item is top-level, and removeItem then hands its ownership back from
    // the scene. deleteLater puts the deletion off to the event loop, so a signal handler of the
    // item that is still running can finish first.
    item->setParentItem(nullptr);
    if (item->scene())
        item->scene()->removeItem(item);
    item->deleteLater();
}

// --- shade ---------------------------------------------------------------------

void Screen::showShadeScreen(const QString &color)
{
    // Any colour other than "white" gives the black shade.
    mc_shade =
        UiArt::make(color == QLatin1String("white") ? QStringLiteral("ShadeWhite") : QStringLiteral("ShadeBlack"));
    mc_shade->setClickable(true); // takes the taps meant for what lies below
    mc_shade->unsetCursor();
    // In landscape the shade spans the whole stage width, not just this screen's own part of it.
    mc_shade->setWidth(landscapeMode ? totalStageWidth : currentStageWidth);
    mc_shade->setHeight(currentStageHeight);
    mc_shade->setPos(0, 0);
    if (Stage *stage = stageOf())
        stage->addOnTop(mc_shade);
    mc_shade->setAlpha(0);
    TweenVars vars;
    vars.alpha = 0.75;
    Tween::to(mc_shade, speedDuration(0.5, 0.25, 0.01), vars);
}

void Screen::removeShadeScreen()
{
    if (!mc_shade)
        return;
    TweenVars vars;
    vars.alpha = 0;
    QPointer<Sprite> shade = mc_shade;
    // By the time the fade ends the shade may be gone or replaced by a newer one; the comparison
    // keeps this callback from deleting a shade it did not fade.
    vars.onComplete = [this, shade] {
        if (shade && shade == mc_shade)
            deleteShadeScreen();
    };
    Tween::to(mc_shade, speedDuration(0.5, 0.25, 0.01), vars);
}

void Screen::deleteShadeScreen()
{
    if (!mc_shade)
        return;
    // The member is cleared before the discard, so shadeShown stops reporting the shade at once
    // although the deletion itself comes later.
    Sprite *shade = mc_shade;
    mc_shade = nullptr;
    discard(shade);
}

// --- sub-menu ------------------------------------------------------------------

void Screen::subMenuClick(int)
{
}

void Screen::loadSubMenu(const QStringList &names)
{
    mc_subMenuBackground = UiArt::make(QStringLiteral("SubMenuBackground"));
    scaleResourceY(mc_subMenuBackground);
    // scaleResourceY has just set the width to the stage width, so this must follow it. The 4
    // extra units and the shift of -2 let the background overhang by 2 on each side.
    mc_subMenuBackground->setWidth(currentStageWidth + 4);
    mc_subMenuBackground->setX(-2);
    addChild(mc_subMenuBackground);

    subMenuContainer = new Sprite;
    subMenuContainer->setY(1);
    addChild(subMenuContainer);

    double x = 0;
    // There are four tab members and four click handlers, so names past the fourth are ignored.
    const int count = int(std::min<qsizetype>(names.size(), 4));
    for (int i = 1; i <= count; ++i) {
        Sprite *item = UiArt::make(QStringLiteral("SubMenu"));
        item->setName(QStringLiteral("subMenu%1").arg(i));
        if (auto *text = item->child<TextField>(QStringLiteral("menuText"))) {
            text->setFont(text->font().family(), 28 * scaleFactor, text->font().bold());
            text->setAlignment(Qt::AlignLeft);
            text->setBoxWidth(0);
            text->setText(names.at(i - 1));
        }
        // The drawn item is only a sliver; its label must take taps too.
        if (auto *picture = qobject_cast<Picture *>(item))
            picture->setBounds(picture->boundingRect() | picture->childrenBoundingRect());
        item->setClickable(true);
        subMenuContainer->addChild(item);
        item->setX(x);
        // Each tab starts where the one before ends plus a scaled gap, so the label must be set
        // and the bounds widened before the width is read.
        x += item->width() + 30 * scaleFactor;
        switch (i) {
        case 1:
            subMenu1 = item;
            connect(item, &Sprite::clicked, this, &Screen::subMenu1Click);
            break;
        case 2:
            subMenu2 = item;
            connect(item, &Sprite::clicked, this, &Screen::subMenu2Click);
            break;
        case 3:
            subMenu3 = item;
            connect(item, &Sprite::clicked, this, &Screen::subMenu3Click);
            break;
        default:
            subMenu4 = item;
            connect(item, &Sprite::clicked, this, &Screen::subMenu4Click);
            break;
        }
        subMenuArray.append(item);
    }
    // Centred only now, because the container's width comes from the tabs added above.
    subMenuContainer->setX(currentStageWidth * 0.5 - subMenuContainer->width() * 0.5);
    // Runs after subMenuArray is filled. It is not silent, so the initial choice also calls
    // subMenuClick; an initialMenu of 0 leaves all tabs untouched.
    if (initialMenu >= 1 && initialMenu <= 5)
        updateSubMenu(initialMenu);
}

// Tabs are numbered from 1 while the array starts at 0: item 2 highlights index 1 and greys the
// others. With silent set only the look and subMenuSelect change, and subMenuClick is not called.
void Screen::updateSubMenu(int item, bool silent)
{
    subMenuSelect = item;
    for (int i = 0; i < subMenuArray.size(); ++i) {
        Sprite *s = subMenuArray.at(i);
        const bool chosen = i + 1 == item;
        const QRectF bounds = s->boundingRect() | s->childrenBoundingRect();
        TweenVars vars;
        vars.tint = QColor(chosen ? 0xFF8200 : 0x999999);
        vars.tintAmount = 1;
        vars.scaleX = chosen ? 1.2 : 1.0;
        vars.scaleY = chosen ? 1.2 : 1.0;
        // Scaling around the tab's own centre makes it grow in place instead of away from its
        // origin.
        vars.scaleAround = bounds.center();
        Tween::to(s, 0.3, vars);
    }
    if (!silent)
        subMenuClick(item);
}

// --- layout --------------------------------------------------------------------

Sprite *Screen::addLabel(const QString &text, double y, const QString &name, Sprite *parent, bool scaleToView,
                         double xOffset, bool yAsRatio)
{
    Sprite *label = UiArt::make(QStringLiteral("TextLabel"));
    if (!name.isEmpty())
        label->setName(name);
    if (auto *value = label->child<TextField>(QStringLiteral("value")))
        value->setText(text);
    (parent ? parent : this)->addChild(label);
    // With yAsRatio and no parent, y is a share of a 1024-high design: 512 lands at half the stage
    // height. In all other cases it is simply scaled.
    label->setY(parent || !yAsRatio ? y * scaleFactor : y / 1024.0 * currentStageHeight);
    if (scaleToView) {
        scaleResource(label);
        label->setX((currentStageWidth - label->width()) / 2);
    } else {
        // Centred in a width of 600. xOffset counts only with a parent and is halved with the
        // rest, so an offset of 20 moves the label 10 to the left.
        label->setX(parent ? (600 - label->width() - xOffset) / 2 : (600 - label->width()) / 2);
    }
    // Accepting no buttons lets a press on the label or its direct children fall through to the
    // item beneath.
    label->setAcceptedMouseButtons(Qt::NoButton);
    for (QGraphicsItem *child : label->childItems())
        child->setAcceptedMouseButtons(Qt::NoButton);
    return label;
}

// Moves the container's origin relative to its contents, while the children of an unscaled
// container stay where they are. For example, with the container at x 50, its contents starting at
// 30 and rx 0, dx is -20: the container goes to 30 and each child moves by +20.
void Screen::setRegPoint(Sprite *container, double rx, double ry)
{
    const QRectF bounds = container->mapRectToParent(container->boundingRect() | container->childrenBoundingRect());
    const double dx = rx - (container->x() - bounds.left());
    const double dy = ry - (container->y() - bounds.top());
    container->moveBy(dx, dy);
    for (QGraphicsItem *child : container->childItems())
        child->moveBy(-dx, -dy);
}

void Screen::centerObject(Sprite *obj, const QString &mode, double dx, double dy)
{
    // Puts the origin at the top left of the contents, which the half-width and half-height sums
    // below rely on. This happens even for an unknown mode, which is otherwise only logged.
    setRegPoint(obj, 0, 0);
    if (mode == QLatin1String("hv")) {
        obj->setX(currentStageWidth * 0.5 - obj->width() * 0.5 + dx);
        obj->setY(currentStageHeight * 0.5 - obj->height() * 0.5 + dy);
    } else if (mode == QLatin1String("h")) {
        obj->setX(currentStageWidth * 0.5 - obj->width() * 0.5 + dx);
    } else if (mode == QLatin1String("v")) {
        // Vertical centring alone uses the height of the whole scene when there is a stage,
        // whereas "hv" uses currentStageHeight.
        const double stageHeight = stageOf() ? stageOf()->sceneRect().height() : currentStageHeight;
        obj->setY(stageHeight * 0.5 - obj->height() * 0.5 + dy);
    } else {
        Trace::write(QStringLiteral("Unknown Centering Direction"));
    }
}

void Screen::scaleResource(Sprite *object)
{
    object->setWidth(std::trunc(object->width() * scaleFactor));
    // The width was cut to a whole number, so the vertical scale is copied from the resulting
    // horizontal one, not from scaleFactor, to keep the proportions.
    object->setScaleY(object->scaleX());
}

void Screen::scaleResourceX(Sprite *object)
{
    object->setWidth(std::trunc(object->width() * scaleFactorX));
    // Only the width is scaled; the height is stretched to the stage, so proportions are not kept.
    object->setHeight(currentStageHeight);
}

void Screen::scaleResourceY(Sprite *object)
{
    object->setHeight(std::trunc(object->height() * scaleFactorY));
    object->setWidth(currentStageWidth);
}

// Returns null when the panel or the named button is missing; a missing label does not stop the
// wiring. Each call adds another connection, so wiring a button twice runs both actions on one
// tap.
Sprite *Screen::wireButton(Sprite *panel, const QString &name, const QString &label, std::function<void()> onTap)
{
    auto *button = panel ? panel->child<Sprite>(name) : nullptr;
    if (!button)
        return nullptr;
    if (auto *value = button->child<TextField>(QStringLiteral("value")))
        value->setText(label);
    button->setClickable(true);
    connect(button, &Sprite::clicked, this, std::move(onTap));
    return button;
}

// --- die tumble ----------------------------------------------------------------

void Screen::rollDie(Sprite *die, int n, double rowY, const QString &side, double extraDelay)
{
    // "right" is the direction of travel: the die enters from the left edge at -140. D carries the
    // sign of the movement and R that of the turn.
    const bool right = side == QLatin1String("right");
    const double D = right ? 1 : -1;
    const double R = right ? 360 : -360;
    const double k = 2 * scaleFactorX;
    // These two throws rebound less (31 instead of 47) and get a jitter of 1 instead of 12, so
    // they come to rest further along and closer to a fixed spot.
    const bool shortRow = (n == 3 && right) || (n == 4 && !right);

    die->setPos(right ? -140 * scaleFactorX : 740 * scaleFactorX, rowY + layoutShiftY * scaleFactorY);
    const int j = shortRow ? randRange(-1, 1) : randRange(-12, 12);
    const int v = randRange(-25, 25);
    // The jitter can make the start delay negative: such a throw starts at once.
    const double startDelay = std::max(0.0, extraDelay + randRange(-15, 15) / 100.0);

    std::shared_ptr<Timeline> &sequence = ti[n];
    if (!sequence)
        sequence = std::make_shared<Timeline>();
    // The timeline is reused for each throw of this die, so the steps of an earlier throw must go
    // before new ones are appended.
    sequence->clear();
    Tween::killTweensOf(die);

    TweenVars grow;
    grow.scaleX = scaleFactor;
    grow.scaleY = scaleFactor;
    grow.onStart = [this] { setFastFramerate(); };
    // A step of no length that restores the size, since an earlier throw may have ended with the
    // die shrunk to 0. It precedes the start delay, so the moving frame rate is already on when
    // the die sets off.
    sequence->append(die, 0, grow);

    TweenVars show;
    show.alpha = 1;
    sequence->append(die, 0, show, startDelay);

    // Rebound distances of the last two hops, opposite to the direction of travel. With no jitter,
    // no layout shift and scale 1, a throw to the right covers (185 + 110 - 47 - 23) * 2 = 450 and
    // rests at 310. The full jitter of 12 shifts that by 36.
    const double a = ((shortRow ? -31 : -47) * D + j) * k;
    const double b = (-23 * D + j / 2.0) * k;
    auto hop = [&](double seconds, Ease ease, QPointF control, QPointF end, double angle, std::function<void()> done) {
        TweenVars vars;
        vars.bezierRelative = {control, end};
        vars.rotation = angle;
        vars.ease = ease;
        vars.onComplete = std::move(done);
        sequence->append(die, seconds, vars);
    };
    QPointer<Screen> self(this);
    // The five hops take 0.9 seconds together. Their vertical ends add up to zero (-30 and then
    // +30 in the third and fourth), so the die comes to rest on its row.
    hop(0.3, Ease::SineInOut, {0, (-200 + v) * k}, {(right ? 185 + layoutShiftX : -265 + layoutShiftX) * k, 0}, R + 15,
        [self, n] {
            if (self)
                self->updateDiceText(n, false);
        });
    hop(0.2, Ease::SineInOut, {55 * D * k, (-120 + v) * k}, {110 * D * k, 0}, R - 15, [self, n] {
        if (self)
            self->updateDiceText(n, false);
    });
    hop(0.07, Ease::SineInOut, {5 * D * k, (-30 + v / 2.0) * k}, {10 * D * k, -30 * k}, R / 2, nullptr);
    // The third and last change of the face, flagged as final, comes 0.69 seconds into the
    // movement; the last hop only rolls the die out.
    hop(0.12, Ease::Linear, {a / 2, -25 * k}, {a, 30 * k}, R, [self, n, extraDelay] {
        if (self)
            self->updateDiceText(n, true, extraDelay);
    });
    hop(0.21, Ease::SineOut, {b / 2, -10 * k}, {b, 0}, -R, [self] {
        if (self)
            self->setDefaultFramerate();
    });

    const int fade = model().optionsFade;
    // Setting 1 shrinks the die away after 15 seconds and setting 2 after 7.5; with any other
    // value it stays.
    if (fade == 1 || fade == 2) {
        TweenVars shrink;
        shrink.scaleX = 0;
        shrink.scaleY = 0;
        shrink.ease = Ease::BackIn;
        shrink.overshoot = 3;
        sequence->append(die, 0.35, shrink, fade == 1 ? 15 : 7.5);
    }
    sequence->play();
}

void Screen::updateDiceText(int n, bool, double)
{
    Sprite *die = mc_d.value(n);
    if (!die)
        return;
    // A new random face is drawn at each call and the final flag is ignored here, so the face left
    // showing is the one from the last call. 100 is shown as "00!", 7 as "7!".
    const int face = randRange(1, n);
    if (auto *text = qobject_cast<TextField *>(die->findByName(QStringLiteral("dice_text"))))
        text->setText((face == 100 ? QStringLiteral("00") : QString::number(face)) + u'!');
}

// --- frame rate ----------------------------------------------------------------

void Screen::setFastFramerate()
{
    Ticker::instance().setMoving(true);
}

void Screen::setDefaultFramerate()
{
    QPointer<Screen> self(this);
    // The moving rate stays on for another half second; if the screen is gone by then, the
    // callback does nothing.
    Tween::delayedCall(0.5, [self] {
        if (self)
            self->triggerDefaultFramerate();
    });
}

void Screen::triggerDefaultFramerate()
{
    Ticker::instance().setMoving(false);
}

// --- tab slides ----------------------------------------------------------------

namespace {
// A tab's slide eases out and runs the frames at the moving rate while it lasts.
void movingSlide(TweenVars &slide, const QPointer<Screen> &self)
{
    // Overwrites the ease and both callbacks of the slide, so a caller's own callbacks would be
    // lost if set before.
    slide.ease = Ease::QuadOut;
    slide.onStart = [self] {
        if (self)
            self->setFastFramerate();
    };
    slide.onComplete = [self] {
        if (self)
            self->setDefaultFramerate();
    };
}
}

// Builds the entrance but does not call play on it, leaving that to the caller. In landscape the
// screen is put in its place without a slide.
std::shared_ptr<Timeline> Screen::animateIn(const QString &direction, bool second)
{
    auto sequence = std::make_shared<Timeline>();
    QPointer<Screen> self(this);
    if (landscapeMode) {
        TweenVars place;
        place.alpha = 1;
        place.x = viewLeft(second);
        sequence->append(this, 0, place);
        return sequence;
    }
    const double seconds = speedDuration(0.5, 0.25);
    if (seconds > 0) {
        // Takes effect at the call, not when the timeline runs. "right" again means moving right,
        // so the screen waits beyond the left edge.
        setX(direction == QLatin1String("right") ? -currentStageWidth : currentStageWidth);
        TweenVars slide;
        slide.alpha = 1;
        slide.x = 0;
        movingSlide(slide, self);
        // Shown from the start of the move: the alpha is set, not faded.
        TweenVars show;
        show.alpha = 1;
        sequence->append(this, 0, show);
        // The step before has already set the alpha, so the slide must carry only x.
        slide.alpha.reset();
        sequence->append(this, seconds, slide, 0);
    } else {
        TweenVars place;
        place.alpha = 1;
        place.x = 0;
        sequence->append(this, 0, place);
    }
    return sequence;
}

std::shared_ptr<Timeline> Screen::animateOut(const QString &direction, bool second)
{
    auto sequence = std::make_shared<Timeline>();
    QPointer<Screen> self(this);
    TweenVars hide;
    hide.alpha = 0;
    if (landscapeMode) {
        TweenVars place;
        // The second view leaves past the right end of the whole stage, the first past the left.
        place.x = second ? double(totalStageWidth) : -currentStageWidth;
        sequence->append(this, 0, place);
        sequence->append(this, 0, hide);
        return sequence;
    }
    const double seconds = speedDuration(0.5, 0.25);
    const double to = direction == QLatin1String("right") ? currentStageWidth : -currentStageWidth;
    if (seconds > 0) {
        TweenVars slide;
        slide.x = to;
        movingSlide(slide, self);
        sequence->append(this, seconds, slide);
        // Hidden only after the slide, so that the screen stays visible while it moves out.
        sequence->append(this, 0, hide);
    } else {
        TweenVars place;
        place.x = to;
        sequence->append(this, 0, place);
        sequence->append(this, 0, hide);
    }
    return sequence;
}

// --- helpers -------------------------------------------------------------------

int Screen::getModArrayPosition(const QString &size)
{
    return DieSet::slotOfSize(size);
}

QString Screen::trimWhitespace(const QString &text)
{
    return text.trimmed();
}

bool Screen::stristr(const QString &text, const QString &part)
{
    // The search respects case: "Fire" is not found in "fireball".
    return text.contains(part, Qt::CaseSensitive);
}

int Screen::randRange(double min, double max)
{
    return Random::randRange(min, max);
}
