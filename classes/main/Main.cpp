#include "classes/main/Main.h"

#include "classes/dice/ScreenDice.h"
#include "classes/lookup/ScreenCriticals.h"
#include "classes/lookup/ScreenFumbles.h"
#include "classes/lookup/ScreenNotes.h"
#include "classes/lookup/ScreenSpells.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/shell/PlaySound.h"
#include "classes/shell/UiArt.h"
#include "classes/ui/DialogMessage.h"
#include "platform/Fonts.h"
#include "platform/Stage.h"
#include "platform/StartupGate.h"
#include "platform/TextField.h"
#include "platform/Ticker.h"
#include "platform/Tween.h"
#include "tallowen_config.h"

#include <QBrush>
#include <QGraphicsPathItem>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPen>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>

#include <cmath>

Main *Main::instance = nullptr;

Main::Setup Main::Setup::fromBuild()
{
    Setup s;
    s.variant = QString::fromLatin1(TallowenConfig::variant);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        s.display.fullScreenWidth = screen->size().width();
        s.display.fullScreenHeight = screen->size().height();
        switch (screen->orientation()) {
        case Qt::PortraitOrientation:
            s.display.orientation = DisplayOrientation::Default;
            break;
        case Qt::InvertedPortraitOrientation:
            s.display.orientation = DisplayOrientation::UpsideDown;
            break;
        case Qt::LandscapeOrientation:
            s.display.orientation = DisplayOrientation::RotatedLeft;
            break;
        case Qt::InvertedLandscapeOrientation:
            s.display.orientation = DisplayOrientation::RotatedRight;
            break;
        default:
            s.display.orientation = DisplayOrientation::Unknown;
        }
    }
    s.display.osLowerCase =
        (QSysInfo::prettyProductName() + u' ' + QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion()).toLower();
    return s;
}

Main::Main(const Setup &s, QObject *parent) : QObject(parent), setup(s), display(new Stage(this))
{
    myOSLowerCase = setup.display.osLowerCase;
    globalData = &GlobalData::getInstance();
    playSound = &PlaySound::getInstance();
}

Main::~Main()
{
    EventBroadcaster &bus = EventBroadcaster::getInstance();
    for (int id : std::as_const(busListeners))
        bus.removeEventListener(id);
    delete display;
    display = nullptr;
    if (instance == this) {
        instance = nullptr;
        Screen::swipeDetection = nullptr;
        Screen::shellLayout = nullptr;
        Screen::fromShell = nullptr;
        Screen::shellStage = nullptr;
    }
}

QString Main::releaseNotes()
{
    return QStringLiteral("1.8:\n"
                          "* Dual view: turn the device sideways for two sets of tabs side by side\n"
                          "* Share your rolls with the campaign and send messages to other players\n"
                          "* Modifiers and multiple dice for every die\n"
                          "* Campaign management for encounters, parties and players\n"
                          "* A notes screen for the things you must not forget\n"
                          "* Give each of your spell casters a name\n"
                          "* Seven new die colours\n"
                          "* Many small refinements all around the table\n"
                          "\n"
                          "1.52:\n"
                          "* An updated battle data system\n"
                          "* Mercurial magic joins the generators\n"
                          "* Minor fixes\n"
                          "\n"
                          "1.3:\n"
                          "* Quick access to your recent batch scripts\n"
                          "* Generator results now show at a readable size on phones\n"
                          "* Seven new die colours\n"
                          "* Two new wizard slots");
}

void Main::initMain()
{
    Fonts::registerEmbedded();
    // The version and its notes first: loading the record compares the stored version
    // with this one to decide whether the notes are shown.
    globalData->versionNum = QString::fromLatin1(TallowenConfig::appVersion);
    globalData->whatsNew = releaseNotes();
    // The build variant decides the platform names screens read and which layout
    // follows. The desktop build is the test layout: two views of 500 by 800 side by side.
    const QString variant = setup.variant.isEmpty() ? QStringLiteral("kindle") : setup.variant;
    const bool desktopBuild = variant == QLatin1String("desktop");
    osType = desktopBuild ? QStringLiteral("kindle") : variant;
    releaseType = desktopBuild ? QStringLiteral("kindle") : variant;
    if (desktopBuild && releaseType != QLatin1String("web")) {
        osType = QStringLiteral("windows");
        releaseType = QStringLiteral("desktop");
        screenType = QStringLiteral("desktop");
    }
    // The rest frame rate, which depends on the variant just fixed.
    setDefaultFramerate();
    // Screens copy the shell's metrics and services when they are made, and dialogs
    // below the shell turn swipe detection through the base: both need the shell set
    // before the first screen exists.
    instance = this;
    Screen::swipeDetection = [this](bool on) { on ? restoreSwipeListeners() : removeSwipeListeners(); };
    Screen::shellLayout = [this] { return layout; };
    Screen::fromShell = [this](Screen &s) {
        s.osType = osType;
        s.globalData = globalData;
        s.playSound = playSound;
        s.myOSLowerCase = myOSLowerCase;
        s.screenType = screenType;
        s.releaseType = releaseType;
    };
    Screen::shellStage = [this] { return display; };
    // The layout metrics, once: nothing is laid out again for the whole run.
    resize();
    // Both views start on the dice tab.
    mainMenuSelect = 2;
    mainMenuSelect2 = 2;
    // The stored record, before any screen reads a setting from it.
    globalData->getData(false);
    // The tab screens, then the tab menus over them.
    createScreens();
    loadMenu();
    // Swipes: the shortest distance that counts, then detection on.
    nMin_Gesture_Horizontal = 30;
    nMin_Gesture_Vertical = 30;
    restoreSwipeListeners();
    // Last, the bus events the shell handles; a handler makes any waiting screen it reaches.
    startListening();
}

void Main::setDefaultFramerate()
{
    Ticker::instance().setMotionRates(FAST_FRAMERATE, DEFAULT_FRAMERATE);
    Ticker::instance().setFrameRate(screenType == QLatin1String("desktop") ? FAST_FRAMERATE : DEFAULT_FRAMERATE);
}

void Main::switchFramerate(bool fast)
{
    Ticker::instance().setMoving(fast);
}

void Main::resize()
{
    layout = screenType == QLatin1String("desktop") ? LayoutMetrics::desktop() : LayoutMetrics::mobile(setup.display);
    display->setSceneRect(0, 0, layout.totalStageWidth, layout.currentStageHeight);
}

void Main::createScreens()
{
    GlobalData &model = *globalData;
    startRollMode = model.rollModeMenu();
    startActiveCaster = model.getActiveCaster();
    const bool deferred = StartupGate::isHeld();
    for (bool second : {false, true}) {
        if (second && !layout.landscapeMode)
            break;
        // The stacking order is that of making all five at once, whenever each is made.
        for (int tab : {1, 3, 4, 2, 5}) {
            screenPlace[second][tab] = display->reservePlace();
            if (tab == 2 || !deferred)
                createTabScreen(tab, second);
        }
    }
    if (deferred) {
        screensWaiting = true;
        StartupGate::afterFirstFrame([this] { createNextWaitingScreen(); }, this);
    }
    if (screenType == QLatin1String("mobile") && layout.barWidth > 0) {
        const double bar = layout.barWidth;
        QPainterPath bars;
        bars.addRect(0, 0, bar, layout.currentStageHeight);
        bars.addRect(layout.totalStageWidth - bar, 0, bar, layout.currentStageHeight);
        auto *item = new QGraphicsPathItem(bars);
        item->setBrush(Qt::black);
        item->setPen(QPen(Qt::black, 2));
        display->addOnTop(item);
    }
}

void Main::createTabScreen(int tab, bool second)
{
    GlobalData &model = *globalData;
    Screen *made = nullptr;
    switch (tab) {
    case 1:
        made =
            new ScreenSpells(model.getFavoriteSpells(), model.getCasters(), startActiveCaster, startRollMode, second);
        break;
    case 2:
        made = new ScreenDice(2, second);
        break;
    case 3:
        made = new ScreenCriticals(startRollMode, second);
        break;
    case 4:
        made = new ScreenFumbles(startRollMode, second);
        break;
    case 5:
        made = new ScreenNotes(2, second);
        break;
    default:
        return;
    }
    screens[second][tab] = made;
    display->addAtPlace(made, screenPlace[second][tab]);
}

// Each tab's screen is made as its own type above, so the cast holds.
template <class T>
T *Main::typedScreen(int tab, bool second) const
{
    return static_cast<T *>(screens[second][tab]);
}

ScreenSpells *Main::screenSpells() const
{
    return typedScreen<ScreenSpells>(1, false);
}
ScreenDice *Main::screenDice() const
{
    return typedScreen<ScreenDice>(2, false);
}
ScreenCriticals *Main::screenCriticals() const
{
    return typedScreen<ScreenCriticals>(3, false);
}
ScreenFumbles *Main::screenFumbles() const
{
    return typedScreen<ScreenFumbles>(4, false);
}
ScreenNotes *Main::screenNotes() const
{
    return typedScreen<ScreenNotes>(5, false);
}
ScreenSpells *Main::screenSpells2() const
{
    return typedScreen<ScreenSpells>(1, true);
}
ScreenDice *Main::screenDice2() const
{
    return typedScreen<ScreenDice>(2, true);
}
ScreenCriticals *Main::screenCriticals2() const
{
    return typedScreen<ScreenCriticals>(3, true);
}
ScreenFumbles *Main::screenFumbles2() const
{
    return typedScreen<ScreenFumbles>(4, true);
}
ScreenNotes *Main::screenNotes2() const
{
    return typedScreen<ScreenNotes>(5, true);
}

void Main::createWaitingScreens()
{
    if (!screensWaiting)
        return;
    screensWaiting = false;
    int tab = 0;
    bool second = false;
    while (nextWaitingTab(tab, second)) {
        createTabScreen(tab, second);
        placeTabScreen(tab, second);
    }
}

bool Main::nextWaitingTab(int &tab, bool &second) const
{
    for (bool inSecond : {false, true}) {
        if (inSecond && !layout.landscapeMode)
            break;
        for (int t : {1, 3, 4, 5})
            if (!tabScreen(t, inSecond)) {
                tab = t;
                second = inSecond;
                return true;
            }
    }
    return false;
}

void Main::needTabScreen(int tab, bool second)
{
    if (!screensWaiting || tabScreen(tab, second) || (second && !layout.landscapeMode))
        return;
    // Before the first frame all are made at once, as start-up would have. After it the
    // rest are being made between frames: only this one is made now, so that a tap
    // during the menu fade waits for one tab, not for all of them.
    if (StartupGate::isHeld()) {
        createWaitingScreens();
        return;
    }
    createTabScreen(tab, second);
    placeTabScreen(tab, second);
}

void Main::createNextWaitingScreen()
{
    if (!screensWaiting)
        return;
    // A tab takes longer to make than a frame lasts: made while frames run (the menu
    // fading in after the first frame, a die tumbling), it would hold the next frame
    // back. So they wait until nothing moves, and then come one for each turn of the
    // event loop, so that a tap is never held up until every tab is made. Whatever
    // needs one sooner makes it at once.
    Ticker &ticker = Ticker::instance();
    if (ticker.framesDueSoon()) {
        // The last frame is still to be painted when the ticker settles: it goes first.
        connect(
            &ticker, &Ticker::settled, this,
            [this] {
                Ticker::instance().callLater(
                    1.0 / Ticker::movingFrameRate, [this] { createNextWaitingScreen(); }, this);
            },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    int tab = 0;
    bool second = false;
    if (!nextWaitingTab(tab, second)) {
        screensWaiting = false;
        return;
    }
    createTabScreen(tab, second);
    placeTabScreen(tab, second);
    // What a screen starts on being made plays out off the view: it ends at once, so that
    // it holds no frames of its own for the next one to wait on.
    Tween::finishTweensWithin(tabScreen(tab, second));
    QTimer::singleShot(0, this, &Main::createNextWaitingScreen);
}

void Main::placeTabScreen(int tab, bool second)
{
    Screen *s = tabScreen(tab, second);
    if (!s)
        return;
    // The dice screens show; the others wait just off their view's outer edge.
    if (tab == 2)
        s->setPos(layout.viewLeft(second), 0);
    else
        s->setPos(second ? layout.totalStageWidth - layout.barWidth : layout.barWidth - layout.currentStageWidth, 0);
    s->setAlpha(1);
}

void Main::initializeScreens()
{
    for (bool second : {false, true})
        if (!second || layout.landscapeMode)
            for (int tab : {2, 1, 3, 4, 5})
                placeTabScreen(tab, second);
}

void Main::loadMenu()
{
    initializeScreens();
    if (globalData->optionsNav == 1) {
        loadMenuClick();
        if (layout.landscapeMode)
            loadMenu2Click();
    }
}

double Main::markerX(int tab)
{
    switch (tab) {
    case 1:
        return 163;
    case 2:
        return 285;
    case 3:
        return 402;
    case 4:
        return 520;
    default:
        return 45;
    }
}

QString Main::tabButtonName(int tab)
{
    switch (tab) {
    case 1:
        return QStringLiteral("btn_menu_click_spells");
    case 2:
        return QStringLiteral("btn_menu_click_dice");
    case 3:
        return QStringLiteral("btn_menu_click_criticals");
    case 4:
        return QStringLiteral("btn_menu_click_fumbles");
    default:
        return QStringLiteral("btn_menu_click_notes");
    }
}

namespace {
const QStringList tabLabels{"spells", "dice", "criticals", "fumbles", "tools"};

void fadeIn(Sprite *s)
{
    s->setAlpha(0);
    TweenVars vars;
    vars.alpha = 1;
    Tween::to(s, 0.5, vars);
}

TextField *labelOf(Sprite *strip, int tab)
{
    if (auto *button = strip->child<Sprite>(Main::tabButtonName(tab)))
        return button->child<TextField>(QStringLiteral("value"));
    return nullptr;
}

QGraphicsObject *shadeOf(Sprite *strip, int tab)
{
    if (auto *button = strip->child<Sprite>(Main::tabButtonName(tab)))
        return button->childByName(QStringLiteral("shade"));
    return nullptr;
}
}

void Main::buildMenu(bool second)
{
    const LayoutMetrics &m = layout;
    const double W = m.currentStageWidth;
    const double offset = m.viewLeft(second);
    (second ? mainMenuSelect2 : mainMenuSelect) = 2;

    Sprite *background = UiArt::make(QStringLiteral("MenuClickBackground"));
    background->setWidth(W + 4);
    background->setScaleY(background->scaleX());
    background->setPos(offset - 2, std::trunc(m.menuY));
    display->addOnTop(background);
    fadeIn(background);

    Sprite *strip = UiArt::make(second ? QStringLiteral("MenuClick2") : QStringLiteral("MenuClick"));
    strip->setWidth(W - 20);
    strip->setScaleY(strip->scaleX());
    const double top = (m.landscapeMode && m.currentStageHeight == 600) ? m.menuY + 24 * m.scaleFactorY
                                                                        : m.menuY + 40 * m.scaleFactorY;
    strip->setPos(W * 0.5 - strip->width() * 0.5 + offset, std::trunc(top));
    display->addOnTop(strip);
    fadeIn(strip);

    Sprite *marker = UiArt::make(QStringLiteral("MenuClickCircles"));
    marker->setScaleX(m.scaleFactor);
    marker->setScaleY(m.scaleFactor);
    marker->setPos(285 * m.scaleFactorX + offset, m.menuY + 8 * m.scaleFactor);
    display->addOnTop(marker);
    fadeIn(marker);

    const QColor current(second ? 0xFFFFFF : 0xFF8200);
    const QColor other(second ? 0xFFFBCF : 0x999999);
    for (int tab = 1; tab <= 5; ++tab) {
        if (TextField *label = labelOf(strip, tab))
            label->setText(tabLabels.at(tab - 1));
        if (QGraphicsObject *shade = shadeOf(strip, tab))
            shade->setOpacity(tab == 2 ? 0.15 : 0);
        if (auto *button = strip->child<Sprite>(tabButtonName(tab))) {
            button->setClickable(true);
            connect(button, &Sprite::clicked, this, [this, tab, second] { menuClickUpdateScreens(tab, second); });
        }
    }
    if (TextField *dice = labelOf(strip, 2))
        dice->setColor(current);
    if (second) // the second strip marks every label from the start
        for (int tab : {1, 3, 4, 5})
            if (TextField *label = labelOf(strip, tab))
                label->setColor(other);

    (second ? menuClickBackground2 : menuClickBackground) = background;
    (second ? menuClick2 : menuClick) = strip;
    (second ? mc_menuClick2Circles : mc_menuClickCircles) = marker;
}

void Main::loadMenuClick()
{
    buildMenu(false);
}

void Main::loadMenu2Click()
{
    buildMenu(true);
}

void Main::hideClickMenuShades()
{
    if (!menuClick)
        return;
    for (int tab = 1; tab <= 5; ++tab)
        if (QGraphicsObject *shade = shadeOf(menuClick, tab))
            shade->setOpacity(0);
}

void Main::hideClickMenu2Shades()
{
    if (!menuClick2)
        return;
    for (int tab = 1; tab <= 5; ++tab)
        if (QGraphicsObject *shade = shadeOf(menuClick2, tab))
            shade->setOpacity(0);
}

void Main::menuClickUpdateScreens(int tab, bool second)
{
    int &currentTab = second ? mainMenuSelect2 : mainMenuSelect;
    const int oldTab = currentTab;
    if (tab == oldTab || tab < 1 || tab > 5)
        return;
    needTabScreen(tab, second);
    const QString direction = markerX(tab) < markerX(oldTab) ? QStringLiteral("right") : QStringLiteral("left");
    const double overlap = layout.landscapeMode ? 0 : Screen::durationFor(globalData->scrollSpeed(), 0.5, 0.25);

    Screen *outgoing = tabScreen(oldTab, second);
    Screen *incoming = tabScreen(tab, second);
    // A slide still under way stops before the new one starts: a quick tap back
    // must never leave the view blank, and a screen the stopped slide was moving that
    // takes no part in the new one must not stay half on the view.
    if (tabSequence[second])
        tabSequence[second]->clear();
    hideScreensOtherThan({oldTab, tab}, second);
    Tween::killTweensOf(outgoing);
    Tween::killTweensOf(incoming);
    auto sequence = std::make_shared<Timeline>();
    sequence->appendTimeline(*outgoing->animateOut(direction, second));
    sequence->appendTimeline(*incoming->animateIn(direction, second), -overlap);
    sequence->appendCall([this, second] { hideScreensOtherThan({second ? mainMenuSelect2 : mainMenuSelect}, second); });
    tabSequence[second] = sequence;
    sequence->play();

    Sprite *strip = second ? menuClick2 : menuClick;
    Sprite *marker = second ? mc_menuClick2Circles : mc_menuClickCircles;
    if (strip) {
        const QColor current(second ? 0xFFFFFF : 0xFF8200);
        const QColor other(second ? 0xFFFBCF : 0x999999);
        second ? hideClickMenu2Shades() : hideClickMenuShades();
        for (int t = 1; t <= 5; ++t) {
            if (QGraphicsObject *shade = shadeOf(strip, t))
                Tween::killTweensOf(shade);
            if (TextField *label = labelOf(strip, t))
                label->setColor(other);
        }
        if (TextField *label = labelOf(strip, tab))
            label->setColor(current);
        if (QGraphicsObject *shade = shadeOf(strip, tab)) {
            TweenVars fade;
            fade.alpha = 0.2;
            Tween::to(shade, overlap, fade);
        }
    }
    if (marker) {
        TweenVars slide;
        slide.x = markerX(tab) * layout.scaleFactorX + layout.viewLeft(second);
        Tween::to(marker, overlap, slide);
    }
    currentTab = tab;
}

void Main::hideScreensOtherThan(const QList<int> &tabs, bool second)
{
    for (int t = 1; t <= 5; ++t) {
        Screen *s = tabScreen(t, second);
        if (!s || tabs.contains(t))
            continue;
        Tween::killTweensOf(s);
        s->setAlpha(0);
    }
}

void Main::startListening()
{
    EventBroadcaster &bus = EventBroadcaster::getInstance();
    auto on = [&](const char *type, std::function<void(const CustomEvent &)> fn) {
        busListeners << bus.listen<CustomEvent>(QLatin1String(type), std::move(fn));
    };
    on("quitTrigger", [this](const CustomEvent &e) { screenDice()->showQuit(e); });
    on("loadDieColors", [this](const CustomEvent &e) { screenDice()->loadDieColors(&e); });
    on("addToRollLog", [this](const CustomEvent &e) { screenDice()->addToRollLog(e); });
    on("addToShareLog", [this](const CustomEvent &e) { screenDice()->addToShareLog(e); });
    on("saveData", [this](const CustomEvent &e) { globalData->saveData(&e); });
    on("removeSwipeListeners", [this](const CustomEvent &e) { removeSwipeListeners(&e); });
    on("restoreSwipeListeners", [this](const CustomEvent &e) { restoreSwipeListeners(&e); });
    on("getShareLog", [this](const CustomEvent &e) {
        needTabScreen(5, false);
        screenNotes()->getShareLog(e);
    });
    if (layout.landscapeMode) {
        on("secondLog", [this](const CustomEvent &e) { screenDice2()->updateMasterRollLog(e); });
        on("getShareLog", [this](const CustomEvent &e) {
            needTabScreen(5, true);
            screenNotes2()->getShareLog(e);
        });
    }
    on("reloadCasters", [this](const CustomEvent &e) { reloadCasters(&e); });
    // The model holds no display of its own: the shell tells a failed save, once for
    // each run of failures (the first-run save may already have failed by now).
    globalData->setSaveFailureNotice(this, [this](const QString &reason) {
        if (ScreenDice *dice = screenDice())
            dice->addChild(new DialogMessage(QStringLiteral("Not saved"),
                                             QStringLiteral("Your settings could not be saved: ") + reason));
    });
}

void Main::reloadCasters(const CustomEvent *)
{
    needTabScreen(1, false);
    needTabScreen(1, true);
    screenSpells()->reloadCasters();
    if (layout.landscapeMode && screenSpells2())
        screenSpells2()->reloadCasters();
}

void Main::gestureDown(QPointF position)
{
    if (!swipeOn)
        return;
    nStartX = position.x();
    nStartY = position.y();
    pressRecorded = true;
}

void Main::gestureUp(QPointF position)
{
    if (!swipeOn)
        return;
    nEndX = position.x();
    nEndY = position.y();
    // A release whose press fell while detection was off pairs with nothing.
    if (!pressRecorded)
        return;
    pressRecorded = false;
    fnDetectGestureMain();
}

void Main::removeSwipeListeners(const CustomEvent *)
{
    if (!swipeOn)
        return;
    swipeOn = false;
    pressRecorded = false;
    disconnect(display, &Stage::pointerPressed, this, nullptr);
    disconnect(display, &Stage::pointerReleased, this, nullptr);
}

void Main::restoreSwipeListeners(const CustomEvent *)
{
    if (swipeOn)
        return;
    swipeOn = true;
    connect(display, &Stage::pointerPressed, this, &Main::gestureDown);
    connect(display, &Stage::pointerReleased, this, &Main::gestureUp);
}

void Main::fnDetectGestureMain()
{
    // Only swipes that start on the first view (with a little slack past its edge) count.
    if (nStartX > layout.currentStageWidth + 30 + layout.barWidth)
        return;
    const double dx = nEndX - nStartX;
    const double dy = nEndY - nStartY;
    const double a = std::atan2(dy, dx) * 180.0 / M_PI;
    QString direction;
    if (a >= -45 && a < 45) {
        if (dx >= nMin_Gesture_Horizontal)
            direction = QStringLiteral("LEFT_TO_RIGHT");
    } else if (a >= 45 && a < 135) {
        if (dy >= nMin_Gesture_Vertical)
            direction = QStringLiteral("UP_TO_DOWN");
    } else if (a >= -135 && a < -45) {
        if (dy <= -nMin_Gesture_Vertical)
            direction = QStringLiteral("DOWN_TO_UP");
    } else {
        if (dx <= -nMin_Gesture_Horizontal)
            direction = QStringLiteral("RIGHT_TO_LEFT");
    }
    if (!direction.isEmpty())
        fnGestureDetectedMain(direction);
}

void Main::fnGestureDetectedMain(const QString &direction)
{
    needTabScreen(mainMenuSelect, false);
    if (gestureHandedOn)
        gestureHandedOn(mainMenuSelect, direction, nStartY);
    if (Screen *current = tabScreen(mainMenuSelect))
        current->fnGestureDetected(direction, nStartY);
}
