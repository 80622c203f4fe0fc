#include "classes/dice/ScreenDice.h"

#include "classes/dice/DiceTable.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/shell/PlaySound.h"
#include "platform/DisplayEffect.h"
#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "platform/Symbols.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QPen>

#include <cmath>

namespace {
QString lockName(int n)
{
    return QStringLiteral("mc_d%1_bm").arg(n);
}

void raiseOnBus(const QString &type, const QVariant &value)
{
    EventBroadcaster::getInstance().dispatchEvent(CustomEvent(type, CustomEvent::payload(type, value)));
}
}

ScreenDice::ScreenDice(int menu, bool second)
    : Screen(menu), secondScreen(second)
{
}

ScreenDice::~ScreenDice()
{
    for (const auto &effect : std::as_const(effects))
        effect->clear();
}

Sprite *ScreenDice::drawn(const QString &className)
{
    Sprite *s = Symbols::create(className);
    return s ? s : new Sprite;
}

void ScreenDice::addedToDisplay()
{
    if (secondScreen)
        buildSecond();
    else
        buildFirst();
}

void ScreenDice::buildFirst()
{
    background = drawn(QStringLiteral("FieldDice"));
    scaleResourceY(background);
    addChild(background);

    yCoords = DiceTable::yCoords(currentStageHeight);
    gyCoords = DiceTable::gyCoords(currentStageHeight);
    loadSubMenu({QStringLiteral("batch"), QStringLiteral("roll"), QStringLiteral("battle")});

    lockState.clear();
    loadLocks();
    loadDice();
    createModTextFields();

    mc_help_symbol = drawn(QStringLiteral("help_symbol"));
    scaleResource(mc_help_symbol);
    mc_help_symbol->setPos(currentStageWidth - 50 * scaleFactor, 8 * scaleFactor);
    mc_help_symbol->setClickable(true);
    connect(mc_help_symbol, &Sprite::clicked, this, &ScreenDice::showHelp);
    addChild(mc_help_symbol);

    mc_gear = drawn(QStringLiteral("gear"));
    scaleResource(mc_gear);
    mc_gear->setPos(30 * scaleFactor, 8 * scaleFactor);
    mc_gear->setClickable(true);
    connect(mc_gear, &Sprite::clicked, this, &ScreenDice::showOptions);
    addChild(mc_gear);

    loadDieColors();

    QPointer<ScreenDice> self(this);
    if (globalData && globalData->firstTime())
        Tween::delayedCall(1.2, [self] {
            if (self)
                self->showFirst();
        });
    else if (globalData && globalData->newVersion())
        Tween::delayedCall(1.2, [self] {
            if (self)
                self->showNew();
        });
    orderTop(QStringLiteral("batch"));
}

void ScreenDice::buildSecond()
{
    background = drawn(QStringLiteral("FieldGeneral"));
    scaleResourceY(background);
    addChild(background);
    auto *veil = new QGraphicsRectItem(30, 0, currentStageWidth - 60, currentStageHeight);
    veil->setBrush(Qt::black);
    veil->setPen(QPen(Qt::black, 2));
    veil->setOpacity(0.6);
    veil->setParentItem(this);
    veil->setZValue(background->zValue() + 0.5);
    loadSubMenu({QStringLiteral("batch"), QStringLiteral("log"), QStringLiteral("battle")});
    orderTop(QStringLiteral("batch"));
}

// --- the dice table ------------------------------------------------------------

void ScreenDice::loadLocks()
{
    for (int n : dieArray) {
        const DiceTable::Die *info = DiceTable::die(n);
        Sprite *button = drawn(QStringLiteral("d%1_g_static").arg(n));
        button->setName(lockName(n));
        setRegPoint(button, 0, 0);
        button->setClickable(true);
        button->setWidth(90);
        button->setScaleY(button->scaleX());
        scaleResource(button);
        addChild(button);
        button->setAlpha(info->restingAlpha);
        const QString name = lockName(n);
        if (n == 20)
            connect(button, &Sprite::clicked, this, &ScreenDice::dieFadeOutAll);
        else
            connect(button, &Sprite::clicked, this, [this, name] { lockClick(name); });
        connect(button, &Sprite::rightClicked, this, [this, name] { lockClickRight(name); });
        const double x = info->leftColumn ? 10 : currentStageWidth - (button->width() + 10);
        button->setPos(x, yCoords.value(info->row - 1) + 13 * scaleFactorY + info->lockYOffset);
        mc_d_bm[n] = button;
    }
}

void ScreenDice::loadDice()
{
    for (int n : dieArray) {
        Sprite *die = drawn(QStringLiteral("D%1").arg(n));
        // The body comes separately, as d<n>_0, so that a colour change can replace it.
        if (QGraphicsObject *own = die->childByName(QStringLiteral("body")))
            delete own;
        die->setAlpha(0);
        die->setName(QStringLiteral("die %1").arg(n));
        die->setClickable(true);
        scaleResource(die);
        addChild(die);
        connect(die, &Sprite::clicked, this, [this, n] { dieFadeOut(n); });
        mc_d[n] = die;
        ti[n] = std::make_shared<Timeline>();
    }
}

void ScreenDice::createModTextFields()
{
    for (int n : dieArray) {
        auto *label = new TextField;
        label->setFont(Fonts::display, 18 * scaleFactor);
        label->setColor(Qt::black);
        label->setAcceptedMouseButtons(Qt::NoButton);
        // Border and background behind the text, with a margin of 5 on each side.
        auto *box = new QGraphicsRectItem(label);
        box->setFlag(QGraphicsItem::ItemStacksBehindParent);
        box->setBrush(Qt::white);
        box->setPen(QPen(Qt::black, 1));
        label->setAlpha(0);
        addChild(label);
        mc_d_modRoll[n] = label;
    }
}

QString ScreenDice::faceOf(int n) const
{
    return faces.value(n);
}

void ScreenDice::updateDiceText(int n, bool final, double extraDelay)
{
    Sprite *die = mc_d.value(n);
    const int face = randRange(1, n);
    faces[n] = DiceTable::faceText(face);
    if (die)
        if (auto *text = qobject_cast<TextField *>(die->findByName(QStringLiteral("dice_text"))))
            text->setText(faces[n]);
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

void ScreenDice::logResults(int n, double startDelay, int face)
{
    const int slot = getModArrayPosition(QString::number(n));
    const int modifier = globalData ? globalData->modValueAt(slot) : 0;
    const int multiple = globalData ? globalData->multipleAt(slot) : 1;
    const QString user = globalData ? globalData->optionsUserName : QStringLiteral("VRT Fan");
    const DiceTable::Roll roll = DiceTable::rollLine(user, n, face, startDelay, modifier, multiple);
    if (!roll.label.isEmpty()) {
        QPointer<ScreenDice> self(this);
        const QString label = roll.label;
        Tween::delayedCall(0.5, [self, n, label] {
            if (self)
                self->showModFieldResult(n, label);
        });
    }
    raiseOnBus(QStringLiteral("addToRollLog"), roll.line);
}

void ScreenDice::showModFieldResult(int n, const QString &text)
{
    TextField *label = mc_d_modRoll.value(n);
    Sprite *die = mc_d.value(n);
    if (!label || !die)
        return;
    label->setText(text);
    const double margin = 5;
    const double w = label->textWidth() + 2 * margin;
    const double h = label->textHeight();
    for (QGraphicsItem *child : label->childItems())
        if (auto *box = dynamic_cast<QGraphicsRectItem *>(child))
            box->setRect(-margin, 0, w, h);
    label->setPos(int(die->x()) - w / 2 + margin, int(die->y()) + h * 1.45);
    Tween::killTweensOf(label);
    label->setAlpha(0);
    label->setVisible(true);
    TweenVars show;
    show.alpha = 0.6;
    Tween::to(label, 0.5, show);
}

void ScreenDice::fadeLabel(int n)
{
    TextField *label = mc_d_modRoll.value(n);
    if (!label)
        return;
    TweenVars hide;
    hide.alpha = 0;
    Tween::to(label, 0.5, hide);
}

void ScreenDice::fnGestureDetected(const QString &direction, double startY)
{
    if (!rollActive || secondScreen)
        return;
    const bool leftToRight = direction == QLatin1String("LEFT_TO_RIGHT");
    if (!leftToRight && direction != QLatin1String("RIGHT_TO_LEFT"))
        return;
    const int row = DiceTable::rowForSwipe(startY, gyCoords);
    if (globalData && globalData->optionsSound == 1) {
        PlaySound *sound = playSound;
        Tween::delayedCall(osType == QLatin1String("android") ? 0 : 0.3, [sound] {
            if (sound)
                sound->play(QStringLiteral("roll"), 0.4);
        });
    }
    if (leftToRight && row == 7)
        rollLockedDice();
    const int n = DiceTable::dieOfRow(row, leftToRight);
    Sprite *die = mc_d.value(n);
    if (!die)
        return;
    rollDie(die, n, yCoords.value(row - 1), leftToRight ? QStringLiteral("right") : QStringLiteral("left"), 0);
    if (TextField *label = mc_d_modRoll.value(n); label && label->isVisible())
        fadeLabel(n);
}

void ScreenDice::rollLockedDice()
{
    for (const DiceTable::Die &info : DiceTable::dice()) {
        if (info.sides == 20 || lockState.value(lockName(info.sides)) != 1)
            continue;
        const double delay = 0.1 * randRange(1, 8);
        rollDie(mc_d.value(info.sides), info.sides, yCoords.value(info.row - 1),
                info.leftColumn ? QStringLiteral("right") : QStringLiteral("left"), delay);
        fadeLabel(info.sides);
    }
}

// --- taps ----------------------------------------------------------------------

void ScreenDice::lockClick(const QString &name)
{
    if (mouseTimeout != 0) {
        singleClick(name);
        doubleClick(name);
        mouseTimeout = 0;
        return;
    }
    QPointer<ScreenDice> self(this);
    mouseTimeout = Tween::delayedCall(DOUBLE_CLICK_SPEED / 1000.0, [self, name] {
        if (!self)
            return;
        self->singleClick(name);
        self->mouseTimeout = 0;
    });
}

void ScreenDice::lockClickRight(const QString &name)
{
    doubleClick(name);
}

void ScreenDice::singleClick(const QString &name)
{
    if (!rollActive)
        return;
    const int n = DiceTable::sizeOfLockName(name).toInt();
    Sprite *button = mc_d_bm.value(n);
    const DiceTable::Die *info = DiceTable::die(n);
    if (!button || !info)
        return;
    const bool locking = lockState.value(name) != 1;
    lockState[name] = locking ? 1 : 0;
    TweenVars vars;
    vars.alpha = info->restingAlpha + (locking ? 0.05 : 0);
    Glow glow;
    glow.color = QColor(0xFFFF99);
    glow.alpha = locking ? 1 : 0;
    glow.blur = 10;
    glow.strength = locking ? 8 : 0;
    vars.glow = glow;
    Tween::to(button, 0.3, vars);
}

void ScreenDice::doubleClick(const QString &)
{
    // The modifier dialog comes with the dialogs it is built from.
}

void ScreenDice::dieFadeOutAll()
{
    if (mouseTimeout != 0) {
        Ticker::instance().cancel(mouseTimeout);
        mouseTimeout = 0;
        doubleClick(lockName(20));
        return;
    }
    QPointer<ScreenDice> self(this);
    mouseTimeout = Tween::delayedCall(DOUBLE_CLICK_SPEED / 1000.0, [self] {
        if (self)
            self->d20HandleSingleClick();
    });
}

void ScreenDice::d20HandleSingleClick()
{
    for (int n : dieArray) {
        shrink(n);
        fadeLabel(n);
    }
    mouseTimeout = 0;
}

void ScreenDice::shrink(int n)
{
    Sprite *die = mc_d.value(n);
    if (!die)
        return;
    TweenVars vars;
    vars.scaleX = 0;
    vars.scaleY = 0;
    vars.ease = Ease::BackIn;
    vars.overshoot = 3;
    Tween::to(die, 0.35, vars);
}

void ScreenDice::dieFadeOut(int n)
{
    shrink(n);
    fadeLabel(n);
}

// --- effects -------------------------------------------------------------------

void ScreenDice::playEffect(Sprite *clip, double scale, double raise, bool fumble)
{
    centerObject(clip, QStringLiteral("hv"), 0, -raise);
    clip->setAlpha(0);
    addChild(clip);
    const QPointF centre = (clip->boundingRect() | clip->childrenBoundingRect()).center();
    auto sequence = std::make_shared<Timeline>();
    TweenVars show;
    show.alpha = 1;
    show.scaleX = 0;
    show.scaleY = 0;
    show.scaleAround = centre;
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
    std::weak_ptr<Timeline> weak = sequence;
    sequence->appendCall([this, target, weak] {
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

void ScreenDice::showNatural20()
{
    Sprite *clip = drawn(QStringLiteral("Natural20"));
    mc_natural20 = clip;
    const double s = clip->width() > 0 ? currentStageWidth / clip->width() * 0.9 : 1;
    if (globalData && globalData->optionsSound == 1) {
        PlaySound *sound = playSound;
        Tween::delayedCall(0.2, [sound] {
            if (sound)
                sound->play(QStringLiteral("thunder"), 0.4);
        });
    }
    playEffect(clip, s, 70 * scaleFactor, false);
}

void ScreenDice::showNatural24()
{
    Sprite *clip = drawn(QStringLiteral("Natural24"));
    mc_natural24 = clip;
    const double s = clip->width() > 0 ? currentStageWidth / clip->width() * 0.9 : 1;
    if (globalData && globalData->optionsSound == 1) {
        PlaySound *sound = playSound;
        Tween::delayedCall(0.2, [sound] {
            if (sound)
                sound->play(QStringLiteral("thunder"), 0.4);
        });
    }
    playEffect(clip, s, 70 * scaleFactor, false);
}

void ScreenDice::showFumbleSkull()
{
    Sprite *clip = drawn(QStringLiteral("FumbleSkull"));
    mc_fumbleSkull = clip;
    const double s = clip->height() > 0 ? currentStageHeight / clip->height() * 0.8 : 1;
    if (globalData && globalData->optionsSound == 1) {
        PlaySound *sound = playSound;
        Tween::delayedCall(0.3, [sound] {
            if (sound)
                sound->play(QStringLiteral("fumble"), 0.4);
        });
    }
    playEffect(clip, s, 50 * scaleFactor, true);
}

// --- colours -------------------------------------------------------------------

void ScreenDice::tintBody(Sprite *body, int index)
{
    const DiceTable::Colour *colour = DiceTable::colour(index);
    if (!colour)
        return;
    QList<QGraphicsItem *> pending{body};
    while (!pending.isEmpty()) {
        QGraphicsItem *item = pending.takeLast();
        if (auto *picture = dynamic_cast<Picture *>(item))
            picture->setTint(colour->tint, colour->amount);
        pending << item->childItems();
    }
}

void ScreenDice::loadDieColors(const CustomEvent *)
{
    if (!globalData || secondScreen)
        return;
    const int c = globalData->optionsDieColor;
    const int old = globalData->optionsOldDieColor;
    globalData->optionsOldDieColor = c;
    if (old != -1) {
        for (Sprite *body : std::as_const(mc_d_0))
            delete body;
        mc_d_0.clear();
    }
    for (int n : dieArray) {
        Sprite *die = mc_d.value(n);
        if (!die)
            continue;
        Sprite *body = drawn(QStringLiteral("d%1_0").arg(n));
        body->setParentItem(die);
        body->setZValue(-1000); // under the face text
        tintBody(body, c);
        mc_d_0[n] = body;
    }
}

// --- bus -----------------------------------------------------------------------

void ScreenDice::showQuit(const CustomEvent &)
{
}

void ScreenDice::addToRollLog(const CustomEvent &event)
{
    if (rollLogSink)
        rollLogSink(event);
}

void ScreenDice::addToShareLog(const CustomEvent &event)
{
    if (shareLogSink)
        shareLogSink(event);
}

void ScreenDice::updateMasterRollLog(const CustomEvent &event)
{
    masterRollLog = event.value().toString();
}

// --- sub-menu, panels, openers ---------------------------------------------------

void ScreenDice::subMenuClick(int item)
{
    Screen::subMenuClick(item);
    if (item == 1) {
        if (!batchActive)
            showBatch(battleActive ? 0.3 : 0);
        batchActive = true;
        battleActive = rollActive = false;
    } else if (item == 2) {
        rollActive = true;
        batchActive = battleActive = false;
    } else if (item == 3) {
        if (!battleActive)
            showBattle(batchActive ? 0.3 : 0);
        battleActive = true;
        batchActive = rollActive = false;
    }
}

void ScreenDice::showBatch(double)
{
    // The batch panel comes with the batch scripts.
    orderTop(QStringLiteral("batch"));
}

void ScreenDice::showBattle(double)
{
    // The battle panel comes with the battle tracker.
    orderTop(QStringLiteral("battle"));
}

void ScreenDice::orderTop(const QString &kind)
{
    // From the top down: the sub-menu items, the help icon, the gear, the sub-menu bar,
    // the panel; everything else keeps its place below.
    QList<QGraphicsItem *> top;
    if (subMenuContainer)
        top << subMenuContainer;
    if (mc_help_symbol)
        top << mc_help_symbol;
    if (mc_gear)
        top << mc_gear;
    if (mc_subMenuBackground)
        top << mc_subMenuBackground;
    Screen *panel = kind == QLatin1String("battle") ? battlePanel.data() : batchPanel.data();
    if (panel)
        top << panel;
    for (int i = int(top.size()) - 1; i >= 0; --i)
        addChild(top.at(i));
}

void ScreenDice::showOptions()
{
    if (globalData)
        campaignPrevious = globalData->activeCampaign;
}

void ScreenDice::showHelp()
{
}

void ScreenDice::showFirst()
{
}

void ScreenDice::showNew()
{
}
