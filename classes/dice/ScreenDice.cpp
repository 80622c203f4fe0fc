#include "classes/dice/ScreenDice.h"

#include "classes/dice/DialogBroadcast.h"
#include "classes/dice/DialogMod.h"
#include "classes/dice/DiceTable.h"
#include "classes/dice/RollLogClient.h"
#include "classes/dice/RollLogScroller.h"
#include "classes/dice/RollLogView.h"
#include "classes/dice/SubDialogBatchDice.h"
#include "classes/dice/SubDialogBattle.h"
#include "classes/dice/SwipeGuides.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/ui/UiArt.h"
#include "classes/shell/GlobalData.h"
#include "classes/shell/PlaySound.h"
#include "classes/ui/DialogConfirm.h"
#include "classes/ui/DialogHelp.h"
#include "classes/ui/DialogMessage.h"
#include "classes/ui/DialogMessageFirst.h"
#include "classes/ui/DialogMessageLarge.h"
#include "classes/ui/DialogOptions.h"
#include "classes/ui/DialogQuit.h"
#include "platform/DialogKeys.h"
#include "platform/DisplayEffect.h"
#include "platform/FlatRect.h"
#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "platform/TextField.h"
#include "platform/Ticker.h"
#include "platform/Tween.h"
#include "platform/core/Trace.h"
#include "tallowen_config.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPainter>
#include <QGraphicsRectItem>
#include <QPen>

#include <cmath>

// A box that clips what it holds to its rectangle: the log shows as much as its
// height allows, newest lines first.
class ClipBox : public Sprite
{
public:
    explicit ClipBox(QGraphicsItem *parent = nullptr)
        : Sprite(parent)
    {
        setFlag(ItemClipsChildrenToShape);
    }
    QRectF box;
    void setBox(const QRectF &r)
    {
        prepareGeometryChange();
        box = r;
    }
    QRectF boundingRect() const override { return box; }
    QPainterPath shape() const override
    {
        QPainterPath p;
        p.addRect(box);
        return p;
    }
};

// The roll log's frame when the log grows past its drawn panel: the panel's own look,
// as tall as the log needs, so that an enlarged log stays inside a frame.
class LogFrame : public QGraphicsItem
{
public:
    explicit LogFrame(QGraphicsItem *parent)
        : QGraphicsItem(parent)
    {
        setAcceptedMouseButtons(Qt::NoButton);
    }
    QRectF frame;
    void setFrame(const QRectF &r)
    {
        prepareGeometryChange();
        frame = r;
    }
    QRectF boundingRect() const override { return frame; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF outer = frame.adjusted(1.5, 1.5, -1.5, -1.5);
        painter->setPen(QPen(QColor(0x0c, 0x08, 0x05), 3));
        painter->setBrush(QColor(0x12, 0x0b, 0x07));
        painter->drawRoundedRect(outer, 12, 12);
        QLinearGradient brass(frame.topLeft(), frame.bottomLeft());
        brass.setColorAt(0, QColor(0xf7, 0xe1, 0x9a));
        brass.setColorAt(0.45, QColor(0xc8, 0x97, 0x2f));
        brass.setColorAt(1, QColor(0x6a, 0x45, 0x12));
        painter->setOpacity(0.85);
        painter->setPen(QPen(QBrush(brass), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(frame.adjusted(6, 6, -6, -6), 8, 8);
    }
};

namespace {
QString lockName(int n)
{
    return QStringLiteral("mc_d%1_bm").arg(n);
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
    return UiArt::make(className);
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
    buildRollLog();

    yCoords = DiceTable::yCoords(currentStageHeight);
    gyCoords = DiceTable::gyCoords(currentStageHeight);
    swipeGuides = new SwipeGuides(this);
    swipeGuides->setZValue(background->zValue() + 0.5); // on the table, under everything on it
    swipeGuides->setLines(DiceTable::swipeBandEdges(gyCoords), 34 * currentStageWidth / 600,
                          566 * currentStageWidth / 600, scaleFactorY);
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

    if (releaseType != QLatin1String("web")) {
        buildIcons();
        client = new RollLogClient(this);
        client->setLogColorSource([](int index) { return DiceTable::getHexColor(index); });
        connect(client, &RollLogClient::greetingAnswered, this, &ScreenDice::iconCheck);
        connect(client, &RollLogClient::linkFailed, this, [this] {
            hideRollLog();
            deactivateBroadcast();
        });
        connect(client, &RollLogClient::logChanged, this, [this](const QString &log) {
            masterRollLog = log;
            setLogText(log);
            if (landscapeMode)
                EventBroadcaster::raise(QStringLiteral("secondLog"), log);
        });
        client->showRetryDialog = [this](const QString &question) {
            auto *dialog = new DialogConfirm(QStringLiteral("loggerFailConfirm"), question,
                                             QStringLiteral("refresh"), QStringLiteral("cancel"));
            QPointer<RollLogClient> link(client);
            dialog->listen<CustomEvent>(QStringLiteral("loggerFailConfirm"), [link](const CustomEvent &e) {
                if (link)
                    link->loggerFailConfirm(e);
            });
            addChild(dialog);
        };
        client->showNotice = [this](const QString &text) {
            addChild(new DialogMessage(QStringLiteral("Logging Unavailable"), text));
        };
        rollLogSink = [this](const CustomEvent &e) { client->addToRollLog(e); };
        shareLogSink = [this](const CustomEvent &e) { client->addToShareLog(e); };
        client->getRollLoggerIP();
    }

    loadDieColors();

    QPointer<ScreenDice> self(this);
    const bool first = globalData && globalData->firstTime();
    const bool fresh = globalData && globalData->newVersion();
    const QString unread = globalData ? globalData->unreadRecordNotice() : QString();
    if (first || fresh || !unread.isEmpty())
        Tween::delayedCall(1.2, [self, first, fresh, unread] {
            if (!self)
                return;
            if (first)
                self->showFirst();
            else if (fresh)
                self->showNew();
            // Above the start note: what was lost matters more than how to begin.
            if (!unread.isEmpty())
                self->addChild(new DialogMessageLarge(QStringLiteral("Settings Not Read"), unread));
        });
    orderTop(QStringLiteral("batch"));
}

void ScreenDice::buildSecond()
{
    background = drawn(QStringLiteral("FieldGeneral"));
    scaleResourceY(background);
    addChild(background);
    auto *veil = new FlatRect(30, 0, currentStageWidth - 60, currentStageHeight);
    veil->setBrush(Qt::black);
    veil->setPen(QPen(Qt::black, 2));
    veil->setOpacity(0.6);
    veil->setParentItem(this);
    veil->setZValue(background->zValue() + 0.5);
    buildRollLog();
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
        label->setFont(Fonts::display, 24 * scaleFactor); // read at a glance over the die
        label->setColor(Qt::black);
        label->setAcceptedMouseButtons(Qt::NoButton);
        // Border and background behind the text, with a margin of 5 on each side.
        auto *box = new FlatRect(label);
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
    EventBroadcaster::raise(QStringLiteral("addToRollLog"), roll.line);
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
    // Centred where a label of three quarters this size, 1.45 of its height below the
    // die's centre, would be: the larger text stays over the die, clear of the tab bar.
    label->setPos(int(die->x()) - w / 2 + margin, int(die->y()) + h * 0.9625);
    Tween::killTweensOf(label);
    label->setAlpha(0);
    label->setVisible(true);
    TweenVars show;
    show.alpha = 1; // a translucent label over the die's face is hard to read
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

void ScreenDice::doubleClick(const QString &name)
{
    // One modifier dialog at a time: a tap that would open a second does nothing.
    if (modDialog && !modDialog->isClosing())
        return;
    modDialog = new DialogMod(name, QStringLiteral("Select Roll Modifier"));
    addChild(modDialog);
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

void ScreenDice::showNatural(const QString &className, QPointer<Sprite> &field)
{
    Sprite *clip = drawn(className);
    field = clip;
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

void ScreenDice::showNatural20()
{
    showNatural(QStringLiteral("Natural20"), mc_natural20);
}

void ScreenDice::showNatural24()
{
    showNatural(QStringLiteral("Natural24"), mc_natural24);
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

// --- the roll log panel ----------------------------------------------------------

QString ScreenDice::publishedExplanation()
{
    const QString link = RollLog::escapeHtml(QString::fromLatin1(TallowenConfig::tutorialLink));
    return QStringLiteral(
               "<br><br><br>"
               "While your campaign is named \"Published\", the roll log and messages are switched off. "
               "Open the options, give your campaign the name your group has agreed on, and every roll "
               "and message is shared with everyone at your table.<br><br>"
               "Under \"Published\" the foes list of the battle screen holds many encounters from "
               "published adventures. With a campaign of your own, copy them into it from the published "
               "tab of the campaign dialog.<br><br>"
               "The quickest way to learn what the app can do is to watch the "
               "<a href=\"%1\"><font color=\"#ff8200\">Video Tutorials</font></a>.<br><br>"
               "May your dice roll high and your table laugh often.<br><br>"
               "Quelvane")
        .arg(link);
}

void ScreenDice::buildRollLog()
{
    const QString kind = secondScreen ? QStringLiteral("RollLogWide")
                         : landscapeMode ? QStringLiteral("RollLogBig")
                                         : QStringLiteral("RollLog");
    rollLog = drawn(kind);
    rollLog->setName(QStringLiteral("rollLog"));
    TextField *drawnLog = rollLog->child<TextField>(QStringLiteral("log"));
    // The drawn field marks where the text starts and how wide it runs; the box that
    // clips the log reaches down to the panel's inner edge, so that it shows as many
    // lines as fit. An enlarged box runs past the drawn panel, inside a frame of its own.
    const QRectF drawnPanel = rollLog->boundingRect() | rollLog->childrenBoundingRect();
    const QRectF panel = drawnPanel.adjusted(12, 12, -12, -12);
    const QRectF inner = drawnLog ? drawnLog->mapRectToParent(drawnLog->boundingRect()) : QRectF();
    const double width = drawnLog && drawnLog->boxWidth() > 0 ? drawnLog->boxWidth() : panel.width();
    const QRectF area = drawnLog ? QRectF(inner.left(), inner.top(), width, panel.bottom() - inner.top()) : panel;
    logFrame = new LogFrame(rollLog);
    logFrame->setZValue(-1); // below the log's box, over the drawn panel
    logFrame->setVisible(false);
    logFrameBase = drawnPanel;
    logBox = new ClipBox;
    logBox->setBox(area);
    logField = new RollLogView;
    logField->setFont(drawnLog ? drawnLog->font().family() : Fonts::body,
                      drawnLog ? drawnLog->font().pixelSize() : 18);
    logField->setColor(drawnLog ? drawnLog->color() : QColor(0xFFFBCF));
    logField->setBoxWidth(area.width());
    // As tall as the log may grow (six times its small height): the box shows part of it.
    logScroller = new RollLogScroller(QRectF(area.topLeft(), QSizeF(area.width(), 6 * area.height())), logField,
                                      logBox);
    logScroller->setName(QStringLiteral("logScroller"));
    logScroller->setShownHeight(area.height());
    connect(logField, &RollLogView::linkActivated, this, [](const QString &url) { RollLogClient::openLogLink(url); });
    if (drawnLog)
        drawnLog->setVisible(false);
    rollLog->addChild(logBox);
    scaleResource(rollLog);
    rollLog->setPos((currentStageWidth - rollLog->width()) / 2, (secondScreen ? 60 : 62) * scaleFactor);
    addChild(rollLog);
    logSmallHeight = area.height();
    // Enlarged, the log is six times its small height, as far as the view leaves room
    // for it above the sub-menu.
    const double room = (menuY > 0 ? menuY : currentStageHeight) - 10 * scaleFactor - rollLog->y();
    const double roomInPanel = room / std::max(1e-6, rollLog->scaleY());
    const double frameBelowBox = drawnPanel.bottom() - area.bottom();
    if (secondScreen && drawnPanel.bottom() > roomInPanel) {
        // The wide log's drawing is taller than the room above the tab bar: the panel ends
        // above the bar, in the frame's own look at the height there is.
        QRectF frame = drawnPanel;
        frame.setBottom(roomInPanel);
        if (auto *picture = qobject_cast<Picture *>(rollLog)) {
            picture->setArt(nullptr, QRectF());
            picture->setBounds(frame);
        }
        for (QGraphicsItem *child : rollLog->childItems())
            if (auto *layer = qobject_cast<Picture *>(child->toGraphicsObject()); layer && layer->name().isEmpty())
                layer->setVisible(false);
        logFrameBase = frame;
        static_cast<LogFrame *>(logFrame)->setFrame(frame);
        logFrame->setVisible(true);
        QRectF box = logBox->box;
        box.setBottom(frame.bottom() - frameBelowBox);
        logBox->setBox(box);
        logScroller->setShownHeight(box.height());
        logSmallHeight = box.height();
    }
    logLargeHeight = std::max(logSmallHeight,
                              std::min(6 * logSmallHeight, roomInPanel - area.top() - frameBelowBox));
    if (secondScreen) {
        rollLog->setAlpha(1);
        if (globalData && globalData->activeCampaign == QLatin1String("Published"))
            setLogText(publishedExplanation());
    } else {
        rollLog->setAlpha(0);
    }
}

void ScreenDice::buildIcons()
{
    auto icon = [this](const QString &name, double x, void (ScreenDice::*tap)()) {
        Sprite *s = drawn(name);
        s->setName(name);
        scaleResource(s);
        s->setPos(x, 8 * scaleFactor);
        s->setClickable(true);
        connect(s, &Sprite::clicked, this, tap);
        addChild(s);
        return s;
    };
    const double W = currentStageWidth;
    const double sf = scaleFactor;
    broadcastIcon = icon(QStringLiteral("broadcastIcon"), 85 * sf, &ScreenDice::deactivateBroadcast);
    broadcastIconOff = icon(QStringLiteral("broadcastIconOff"), 85 * sf, &ScreenDice::activateBroadcast);
    messageIconOff = icon(QStringLiteral("messageIconOff"), 140 * sf, &ScreenDice::showMessageBroadcast);
    logIconMax = icon(QStringLiteral("logIconMax"), W - 160 * sf, &ScreenDice::toggleRollLog);
    logIconMaxOff = icon(QStringLiteral("logIconMaxOff"), W - 160 * sf, &ScreenDice::toggleRollLog);
    logIcon = icon(QStringLiteral("logIcon"), W - 105 * sf, &ScreenDice::hideRollLog);
    logIconOff = icon(QStringLiteral("logIconOff"), W - 105 * sf, &ScreenDice::checkRollLog);
    // Each off icon lies over its on icon; at start the log and broadcast show "on".
    logIconOff->setAlpha(0);
    broadcastIconOff->setAlpha(0);
}

void ScreenDice::setLogText(const QString &html)
{
    if (!logField)
        return;
    // A new line comes in at the top: the log shows it, wherever it was scrolled to.
    logScroller->showNewest();
    logField->setLog(html);
}

void ScreenDice::fadeIcon(Sprite *icon, double alpha)
{
    if (!icon)
        return;
    TweenVars vars;
    vars.alpha = alpha;
    Tween::to(icon, 0.5, vars);
}

void ScreenDice::fadePanel(double alpha)
{
    if (!rollLog)
        return;
    TweenVars vars;
    vars.alpha = alpha;
    Tween::to(rollLog, 0.5, vars);
}

void ScreenDice::setLogHeight(double height)
{
    QRectF box = logBox->box;
    box.setHeight(height);
    logBox->setBox(box);
    logScroller->setShownHeight(height);
    // The frame shows only while the log runs past the drawn panel.
    QRectF frame = logFrameBase;
    frame.setBottom(std::max(logFrameBase.bottom(), box.bottom() + (logFrameBase.bottom() - box.top() - logSmallHeight)));
    static_cast<LogFrame *>(logFrame)->setFrame(frame);
    logFrame->setVisible(frame.height() > logFrameBase.height() + 0.5);
}

void ScreenDice::resizeLog(double height)
{
    if (!logBox)
        return;
    // A resize under way stops here and the new one starts from where it got to, so
    // that quick taps always end at the small or the large size.
    if (logResize)
        Ticker::instance().cancel(logResize);
    logResize = 0;
    const double from = logBox->box.height();
    auto start = std::make_shared<qint64>(Ticker::instance().now());
    QPointer<ScreenDice> self(this);
    const QEasingCurve ease = easingCurve(Ease::QuadOut);
    logResize = Ticker::instance().addAnimationCallback(
        [self, from, height, start, ease] {
            if (!self || !self->logBox)
                return;
            const double t = std::min(1.0, (Ticker::instance().now() - *start) / 400.0);
            self->setLogHeight(from + (height - from) * ease.valueForProgress(t));
            if (t >= 1) {
                Ticker::instance().cancel(self->logResize);
                self->logResize = 0;
            }
        },
        this);
}

bool ScreenDice::rollBroadcasting() const
{
    return client && client->rollBroadcasting;
}

void ScreenDice::refuse(const QString &title)
{
    addChild(new DialogMessage(title, QStringLiteral("To enable logging and messaging, in the options screen change "
                                                     "your campaign name to something other than the default "
                                                     "'Published'.")));
}

void ScreenDice::iconCheck()
{
    if (!globalData)
        return;
    if (globalData->activeCampaign == QLatin1String("Published")) {
        hideRollLog();
        deactivateBroadcast();
    } else if (globalData->optionsBroadcastByDefault) {
        checkRollLog();
        activateBroadcast();
    } else {
        hideRollLog();
        deactivateBroadcast();
        if (client)
            client->getRemotePlayers();
    }
}

void ScreenDice::checkRollLog()
{
    if (globalData && globalData->activeCampaign == QLatin1String("Published")) {
        refuse(QStringLiteral("Logging Unavailable"));
        return;
    }
    if (!client)
        return;
    if (!client->isClientOpen()) {
        client->reconnect();
        return;
    }
    showRollLog();
    rollLogActive = true;
    client->getRemotePlayers();
    client->getRemoteRollData();
}

void ScreenDice::showRollLog()
{
    fadeIcon(logIconOff, 0);
    fadePanel(rollLogMin ? 0.85 : 1);
}

void ScreenDice::hideRollLog()
{
    fadeIcon(logIconOff, 1);
    rollLogActive = false;
    fadePanel(0);
}

void ScreenDice::toggleRollLog()
{
    if (globalData && globalData->activeCampaign == QLatin1String("Published")) {
        refuse(QStringLiteral("Logging Unavailable"));
        return;
    }
    if (rollLogMin) {
        fadeIcon(logIconMaxOff, 0);
        rollLogMin = false;
        resizeLog(logLargeHeight);
        fadePanel(1);
        fadeIcon(logIconOff, 0);
    } else {
        fadeIcon(logIconMaxOff, 1);
        rollLogMin = true;
        resizeLog(logSmallHeight);
        if (rollLogActive)
            fadePanel(0.85);
    }
}

void ScreenDice::activateBroadcast()
{
    if (globalData && globalData->activeCampaign == QLatin1String("Published")) {
        refuse(QStringLiteral("Logging Unavailable"));
        return;
    }
    fadeIcon(broadcastIconOff, 0);
    if (client)
        client->rollBroadcasting = true;
}

void ScreenDice::deactivateBroadcast()
{
    fadeIcon(broadcastIconOff, 1);
    if (client)
        client->rollBroadcasting = false;
}

void ScreenDice::showMessageBroadcast()
{
    if (globalData && globalData->activeCampaign == QLatin1String("Published")) {
        refuse(QStringLiteral("Messaging Unavailable"));
        return;
    }
    auto *dialog = new DialogBroadcast(QStringLiteral("send"), QStringLiteral("cancel"), secondScreen);
    QPointer<RollLogClient> link(client);
    dialog->listen<CustomEvent>(QStringLiteral("messageBroadcast"), [link](const CustomEvent &e) {
        if (link)
            link->broadcastMessageClickHandler(e);
    });
    addChild(dialog);
}

void ScreenDice::optionsOKHandler(const CustomEvent &)
{
    EventBroadcaster::raise(QStringLiteral("reloadCasters"), 1);
    if (!globalData || globalData->activeCampaign == campaignPrevious)
        return;
    if (client)
        client->closeClient(); // traces "Couldn't close client" when there is none open
    else
        Trace::write(QStringLiteral("Couldn't close client"));
    if (auto *battle = qobject_cast<SubDialogBattle *>(battlePanel.data()); battle && battleActive) {
        battle->getRemoteCampaignData();
        if (globalData->activeCampaign == QLatin1String("Published"))
            battle->hideCampaignButton();
        else
            battle->showCampaignButton();
    }
    if (globalData->activeCampaign == QLatin1String("Published")) {
        hideRollLog();
        deactivateBroadcast();
        if (landscapeMode)
            EventBroadcaster::raise(QStringLiteral("secondLog"), publishedExplanation());
    } else if (globalData->optionsBroadcastByDefault) {
        if (client)
            client->initSocket(client->currentRollLoggerIP, client->currentRollLoggerPort);
    } else if (client) {
        client->getRemotePlayers();
    }
}

// --- bus -----------------------------------------------------------------------

void ScreenDice::showQuit(const CustomEvent &event)
{
    addChild(new DialogQuit(event.value()));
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
    setLogText(masterRollLog);
}

// --- sub-menu, panels, openers ---------------------------------------------------

void ScreenDice::subMenuClick(int item)
{
    Screen::subMenuClick(item);
    auto hideBatch = [this] {
        if (auto *panel = qobject_cast<SubDialogBatchDice *>(batchPanel.data()))
            panel->hideBatch();
    };
    auto hideBattle = [this] {
        if (auto *panel = qobject_cast<SubDialogBattle *>(battlePanel.data()))
            panel->hideBattle();
    };
    if (item == 1) {
        if (!batchActive) {
            if (battleActive)
                hideBattle();
            showBatch(battleActive ? 0.3 : 0);
        }
        batchActive = true;
        battleActive = rollActive = false;
    } else if (item == 2) {
        if (batchActive)
            hideBatch();
        if (battleActive)
            hideBattle();
        rollActive = true;
        batchActive = battleActive = false;
    } else if (item == 3) {
        if (!battleActive) {
            if (batchActive)
                hideBatch();
            showBattle(batchActive ? 0.3 : 0);
        }
        battleActive = true;
        batchActive = rollActive = false;
    }
}

void ScreenDice::showBatch(double delay)
{
    auto *panel = new SubDialogBatchDice(delay, secondScreen);
    addChild(panel);
    batchPanel = panel;
    orderTop(QStringLiteral("batch"));
    // Escape closes the panel as the sub-menu's middle item does; Enter rolls the script.
    DialogKeys::open(
        panel, [this] { updateSubMenu(2); }, [panel] { panel->rollBatchDice(); });
}

void ScreenDice::showBattle(double delay)
{
    GlobalData &data = globalData ? *globalData : GlobalData::getInstance();
    auto *panel = new SubDialogBattle(data.getCombatants(), data.getParty(), delay, secondScreen);
    addChild(panel);
    battlePanel = panel;
    orderTop(QStringLiteral("battle"));
    DialogKeys::open(panel, [this] { updateSubMenu(2); });
}

void ScreenDice::orderTop(const QString &kind)
{
    // From the top down: the sub-menu items, the help icon, the log, size and broadcast
    // icons, the message icon, the gear, the sub-menu bar, the panel, the roll log;
    // the dice table and the background keep their places below.
    QList<QGraphicsItem *> top;
    for (QGraphicsItem *item : std::initializer_list<QGraphicsItem *>{
             subMenuContainer, mc_help_symbol, logIconOff, logIcon, logIconMaxOff, logIconMax, broadcastIconOff,
             broadcastIcon, messageIconOff, mc_gear, mc_subMenuBackground})
        if (item)
            top << item;
    Screen *panel = kind == QLatin1String("battle") ? battlePanel.data() : batchPanel.data();
    if (panel)
        top << panel;
    if (rollLog)
        top << rollLog;
    for (int i = int(top.size()) - 1; i >= 0; --i)
        addChild(top.at(i));
}

void ScreenDice::showOptions()
{
    auto *dialog = new DialogOptions;
    addChild(dialog);
    if (globalData)
        campaignPrevious = globalData->activeCampaign;
    auto id = std::make_shared<EventDispatcher::Id>(0);
    QPointer<DialogOptions> opened(dialog);
    *id = dialog->listen<CustomEvent>(QStringLiteral("optionsOK"), [this, id, opened](const CustomEvent &e) {
        if (opened)
            opened->removeEventListener(*id); // heard once
        optionsOKHandler(e);
    });
}

void ScreenDice::showHelp()
{
    addChild(new DialogHelp(battleActive ? 6 : 3, globalData ? globalData->optionsScroll : 0.5));
}

void ScreenDice::showFirst()
{
    addChild(new DialogMessageFirst(QStringLiteral("Tallowen Quick Start")));
}

void ScreenDice::showNew()
{
    addChild(new DialogMessageLarge(QStringLiteral("What's New Version ") + globalData->versionNum,
                                    globalData->whatsNew));
}
