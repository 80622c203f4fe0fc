#include "classes/dice/RollLogPanel.h"
#include "classes/dice/ScreenDice.h"
#include "classes/lookup/ScreenCriticals.h"
#include "classes/lookup/ScreenFumbles.h"
#include "classes/lookup/ScreenNotes.h"
#include "classes/lookup/ScreenSpells.h"
#include "classes/main/Main.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/Screen.h"
#include "classes/ui/ComponantThrowImage.h"
#include "platform/Stage.h"
#include "platform/StartupGate.h"
#include "platform/Ticker.h"
#include "support/AppFixture.h"
#include "tallowen_config.h"

#include <QDir>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <link.h>

namespace {
// Also used while the gate is held, when the screens an event is meant for do not exist yet and
// must be made before it is delivered.
void raise(const QString &type, const QVariant &value)
{
    EventBroadcaster::getInstance().dispatchEvent(CustomEvent(type, CustomEvent::payload(type, value)));
}

// The shell's top-level items, bottom to top: each tab screen by name, with where it
// stands and whether it shows, and the tab menus' parts.
QStringList stacking(const Main &shell)
{
    // Sorting pairs orders by z value and, where two are equal, by text. The z values are left out
    // of the result, so two shells match when the order is the same, even if the numbers behind it
    // differ.
    QList<std::pair<qreal, QString>> items;
    // Tabs count from 1, so the first entry only fills the place of 0.
    const char *names[] = {"", "spells", "dice", "criticals", "fumbles", "tools"};
    for (bool second : {false, true}) {
        for (int tab = 1; tab <= 5; ++tab) {
            // Null for a tab not made yet and for the second view in portrait; such tabs are left
            // out.
            if (const Screen *s = shell.tabScreen(tab, second))
                items.append({s->zValue(), QStringLiteral("%1%2 at %3,%4 alpha %5")
                                               .arg(names[tab], second ? "2" : "")
                                               .arg(s->x())
                                               .arg(s->y())
                                               .arg(s->opacity())});
        }
    }
    const std::pair<const QGraphicsItem *, const char *> menus[] = {{shell.menuClickBackground, "menu background"},
                                                                    {shell.menuClick, "menu"},
                                                                    {shell.mc_menuClickCircles, "marker"},
                                                                    {shell.menuClickBackground2, "menu background 2"},
                                                                    {shell.menuClick2, "menu 2"},
                                                                    {shell.mc_menuClick2Circles, "marker 2"}};
    // The second menu's parts are null in a portrait shell and are skipped.
    for (const auto &[item, name] : menus)
        if (item)
            items.append({item->zValue(), QString::fromLatin1(name)});
    std::sort(items.begin(), items.end());
    QStringList out;
    for (const auto &[z, name] : std::as_const(items))
        out << name;
    return out;
}

// The dice screen's own items, bottom to top, each with where it stands and whether it
// shows; the roll log also with its size and what its log box holds.
QStringList diceStacking(const ScreenDice &dice)
{
    QStringList out;
    for (const QGraphicsItem *item : dice.childItems()) {
        const QGraphicsObject *object = item->toGraphicsObject();
        QString line = QStringLiteral("%1 at %2,%3 scale %4 alpha %5 %6")
                           .arg(object ? object->objectName() : QString())
                           .arg(item->x())
                           .arg(item->y())
                           .arg(item->scale())
                           .arg(item->opacity())
                           .arg(item->isVisible() ? "shown" : "hidden");
        if (dice.logPanel && item == dice.logPanel->rollLog) {
            const QRectF box = item->childrenBoundingRect();
            line += QStringLiteral(" log %1x%2 in %3x%4")
                        .arg(dice.logPanel->logSmallHeight)
                        .arg(dice.logPanel->logLargeHeight)
                        .arg(box.width())
                        .arg(box.height());
        }
        out << line;
    }
    return out;
}

// What the window shows of the stage, before anything has moved, but for the views' outer
// few pixels, where the hidden tabs waiting beside them may reach in. Drawn twice: a
// drawing is laid pixel for pixel once it has been seen at rest, so the second is what
// stays.
QImage firstFrame(Main &shell)
{
    const QRectF scene = shell.stage()->sceneRect();
    QImage image(scene.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    for (int pass = 0; pass < 2; ++pass) {
        image.fill(Qt::black);
        QPainter painter(&image);
        shell.stage()->render(&painter, QRectF(QPointF(0, 0), scene.size()), scene);
    }
    return image.copy(image.rect().adjusted(4, 0, -4, 0));
}

int screensOnStage(const Main &shell)
{
    int n = 0;
    // items() returns children too, so only items without a parent are counted. Looking at the
    // stage rather than at tabScreen() also finds a duplicate the shell no longer points to.
    for (const QGraphicsItem *item : shell.stage()->items())
        n += item->parentItem() == nullptr && dynamic_cast<const Screen *>(item) != nullptr;
    return n;
}

// The real executable's surroundings: headless, with every home it writes to in `home`.
QProcessEnvironment appEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path()); // made private, as it must be
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

struct PaintCounter : QObject
{
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        // A filter sees the event before the widget does, so a paint is counted before it is
        // carried out. Returning false lets the painting go ahead.
        count += e->type() == QEvent::Paint;
        return false;
    }
};
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> fixture;
    // The user's data, cache and config homes for the whole run: anything written
    // outside a case's own data folder lands here and is caught.
    QTemporaryDir homes;

    // What asks for a hidden tab: a tab tap in either view, a shared result, a casters' reload.
    void pull(Main &shell, const QString &trigger)
    {
        if (trigger == "tap")
            shell.menuClickUpdateScreens(3);
        else if (trigger == "tap2")
            shell.menuClickUpdateScreens(4, true);
        else if (trigger == "getShareLog")
            raise("getShareLog", "one\n\nShared by Ann\n\n*****\n\n");
        else
            raise("reloadCasters", 1);
    }

    // What the tap, the shared result or the casters' reload that made a tab asked of it.
    void servedItsTrigger(Main &shell, const QString &trigger)
    {
        if (trigger == "tap") {
            fixture->advance(2000);
            QCOMPARE(shell.screenCriticals()->pos(), QPointF(0, 0));
            QVERIFY(shell.screenCriticals()->isVisible());
        } else if (trigger == "tap2") {
            fixture->advance(2000);
            QCOMPARE(shell.screenFumbles2()->pos(), QPointF(500, 0));
            QVERIFY(shell.screenFumbles2()->isVisible());
        } else if (trigger == "getShareLog") {
            for (ScreenNotes *notes : {shell.screenNotes(), shell.screenNotes2()})
                QVERIFY(notes->sharedResults().startsWith("one\n\nShared by Ann"));
        } else {
            QVERIFY(shell.screenSpells()->caster && shell.screenSpells2()->caster);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(homes.isValid());
        for (const char *name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
            qputenv(name, QFile::encodeName(homes.filePath(QString::fromLatin1(name))));
    }
    void cleanupTestCase()
    {
        const QString fallback = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QVERIFY2(fallback.startsWith(homes.path()), qPrintable(fallback));
        QVERIFY2(!QFile::exists(fallback + QStringLiteral("/quelvane.json")),
                 "a record was stored outside the test's folders");
    }
    void init() { fixture = std::make_unique<AppFixture>(); }
    void cleanup()
    {
        fixture->stop();
        StartupGate::open();
        fixture.reset();
    }

    // The tabs not on view, the first view's roll log (which shows only once the link is
    // up) and its dice (only once thrown) are made after the first frame, yet stand, stack
    // and show exactly as when every screen is made whole during start-up.
    void hiddenTabsMadeLaterMatchThoseMadeAtOnce_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::newRow("dual view") << false;
        QTest::newRow("portrait") << true;
    }
    void hiddenTabsMadeLaterMatchThoseMadeAtOnce()
    {
        QFETCH(bool, portrait);
        const Main::Setup setup = portrait ? Layout::mobile(480, 800) : Layout::desktop();
        const QStringList atOnce = stacking(fixture->start(setup));
        const QStringList diceAtOnce = diceStacking(*fixture->shell->screenDice());
        const QImage frameAtOnce = firstFrame(*fixture->shell);
        fixture->stop();
        fixture->freshEnvironment();

        StartupGate::hold();
        Main &shell = fixture->start(setup);
        QVERIFY(shell.screenDice());
        QCOMPARE(bool(shell.screenDice2()), !portrait);
        for (int tab : {1, 3, 4, 5})
            QVERIFY(!shell.tabScreen(tab, false) && !shell.tabScreen(tab, true));
        QVERIFY(shell.menuClick); // the menus are built at once all the same
        QVERIFY(!shell.screenDice()->logPanel);
        QVERIFY(shell.screenDice()->mc_d.isEmpty()); // the dice show only once thrown
        // The first frame is drawn without them, and looks the same.
        QVERIFY(firstFrame(shell) == frameAtOnce);
        StartupGate::open();
        QCOMPARE(diceStacking(*shell.screenDice()), diceAtOnce);
        // None while the menu fades in: a frame is due every few milliseconds then, and
        // making a tab takes longer than that.
        QVERIFY(Ticker::instance().framesDueSoon());
        for (int frame = 0; frame < 10; ++frame) {
            fixture->advance(16);
            QCoreApplication::processEvents();
            QCOMPARE(screensOnStage(shell), portrait ? 1 : 2);
        }
        fixture->advance(2000);
        QVERIFY(!Ticker::instance().framesDueSoon());
        // Then the rest, between frames: a new screen may start something of its own,
        // which the next one waits for.
        for (int turn = 0; turn < 200 && screensOnStage(shell) < (portrait ? 5 : 10); ++turn) {
            fixture->advance(20);
            QCoreApplication::processEvents();
        }
        QCOMPARE(screensOnStage(shell), portrait ? 5 : 10);

        QCOMPARE(stacking(shell), atOnce);
        QCOMPARE(screensOnStage(shell), portrait ? 5 : 10);
    }

    // Whatever needs a hidden tab before the first frame has been shown gets it at
    // once, and nothing it was told is lost; the first frame then makes no second one.
    void hiddenTabsNeededEarlyAreMadeAtOnce_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("tab tap") << "tap";
        QTest::newRow("tab tap in the second view") << "tap2";
        QTest::newRow("shared result") << "getShareLog";
        QTest::newRow("casters reloaded") << "reloadCasters";
    }
    void hiddenTabsNeededEarlyAreMadeAtOnce()
    {
        QFETCH(QString, trigger);
        StartupGate::hold();
        Main &shell = fixture->start(Layout::desktop());
        pull(shell, trigger);

        QList<Screen *> made;
        for (bool second : {false, true})
            for (int tab = 1; tab <= 5; ++tab) {
                QVERIFY(shell.tabScreen(tab, second));
                made << shell.tabScreen(tab, second);
            }
        servedItsTrigger(shell, trigger);
        if (QTest::currentTestFailed())
            return;

        StartupGate::open();
        QCoreApplication::processEvents();
        QList<Screen *> after;
        for (bool second : {false, true})
            for (int tab = 1; tab <= 5; ++tab)
                after << shell.tabScreen(tab, second);
        QCOMPARE(after, made);
        QCOMPARE(screensOnStage(shell), 10);
    }

    // A die swiped before the first frame is shown is thrown all the same: the swipe makes
    // the dice, and the first frame makes no second set.
    void diceSwipedEarlyAreMadeAtOnce()
    {
        StartupGate::hold();
        Main &shell = fixture->start(Layout::desktop());
        ScreenDice *dice = shell.screenDice();
        QVERIFY(dice->mc_d.isEmpty());
        dice->fnGestureDetected(QStringLiteral("LEFT_TO_RIGHT"), 280);
        QCOMPARE(dice->mc_d.size(), 14);
        const QHash<int, Sprite *> made = dice->mc_d;
        fixture->advance(300);
        QVERIFY(std::any_of(made.cbegin(), made.cend(), [](const Sprite *die) { return die->opacity() > 0; }));

        StartupGate::open();
        QCoreApplication::processEvents();
        QCOMPARE(dice->mc_d, made);
        QCOMPARE(dice->mc_d_modRoll.size(), 14);
    }

    // Once the first frame is up the hidden tabs are made between frames: whatever needs
    // one during the menu fade gets that one at once, and only that one, so that it is
    // not held up by the making of all the others.
    void hiddenTabNeededDuringTheFadeIsMadeAlone_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QStringList>("needed");
        QTest::newRow("tab tap") << "tap" << QStringList{"criticals"};
        QTest::newRow("tab tap in the second view") << "tap2" << QStringList{"fumbles2"};
        QTest::newRow("shared result") << "getShareLog" << QStringList{"tools", "tools2"};
        QTest::newRow("casters reloaded") << "reloadCasters" << QStringList{"spells", "spells2"};
    }
    void hiddenTabNeededDuringTheFadeIsMadeAlone()
    {
        QFETCH(QString, trigger);
        QFETCH(QStringList, needed);
        StartupGate::hold();
        Main &shell = fixture->start(Layout::desktop());
        StartupGate::open();
        fixture->advance(16);
        QCoreApplication::processEvents();
        QVERIFY(Ticker::instance().framesDueSoon());
        QCOMPARE(screensOnStage(shell), 2);
        pull(shell, trigger);
        const char *names[] = {"", "spells", "dice", "criticals", "fumbles", "tools"};
        QStringList made;
        for (bool second : {false, true})
            for (int tab : {1, 3, 4, 5})
                if (shell.tabScreen(tab, second))
                    made << QString::fromLatin1(names[tab]) + (second ? "2" : "");
        QCOMPARE(made, needed);

        servedItsTrigger(shell, trigger);
        if (QTest::currentTestFailed())
            return;
        // The others follow, none of them made twice.
        const QList<Screen *> first{shell.tabScreen(3, false), shell.tabScreen(4, true), shell.tabScreen(5, false),
                                    shell.tabScreen(1, false)};
        for (int turn = 0; turn < 200 && screensOnStage(shell) < 10; ++turn) {
            fixture->advance(20);
            QCoreApplication::processEvents();
        }
        QCOMPARE(screensOnStage(shell), 10);
        const QList<Screen *> after{shell.tabScreen(3, false), shell.tabScreen(4, true), shell.tabScreen(5, false),
                                    shell.tabScreen(1, false)};
        for (qsizetype i = 0; i < first.size(); ++i)
            if (first[i])
                QCOMPARE(after[i], first[i]);
    }

    // The network libraries (TLS, proxies, Kerberos) are many and slow to load: the first
    // frame never waits for them, though the dice tab asks for its link while it is made.
    void networkLibrariesWaitForTheFirstFrame()
    {
        // What an earlier case loaded stays loaded: the check runs in a process of its own.
        if (!qEnvironmentVariableIsSet("TALLOWEN_TEST_FRESH_PROCESS")) {
            QProcess fresh;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("TALLOWEN_TEST_FRESH_PROCESS"), QStringLiteral("1"));
            fresh.setProcessEnvironment(env);
            fresh.setProcessChannelMode(QProcess::MergedChannels);
            fresh.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(QTest::currentTestFunction())});
            QVERIFY(fresh.waitForStarted());
            QVERIFY2(fresh.waitForFinished(120000), "the check kept running"); // a hang guard only
            QVERIFY2(fresh.exitStatus() == QProcess::NormalExit && fresh.exitCode() == 0, fresh.readAll().constData());
            return;
        }
        StartupGate::hold();
        Main &shell = fixture->start(Layout::desktop());
        QVERIFY(shell.screenDice());
        QCoreApplication::processEvents();
        QStringList loaded;
        dl_iterate_phdr(
            [](dl_phdr_info *info, size_t, void *out) {
                if (info->dlpi_name)
                    static_cast<QStringList *>(out)->append(QFile::decodeName(info->dlpi_name));
                return 0;
            },
            &loaded);
        QVERIFY(!loaded.isEmpty());
        for (const QString &name : std::as_const(loaded))
            QVERIFY2(!name.contains(QLatin1String("Network")) && !name.contains(QLatin1String("tallowen_net")),
                     qPrintable(name));
    }

    // Work deferred past the first frame hangs on this signal, and so does the
    // exit switch: it must come once, and only after the frame has been painted.
    void firstFrameIsAnnouncedOnceAfterItIsPainted()
    {
        Stage stage;
        stage.setSceneRect(0, 0, 200, 100);
        stage.addOnTop(new QGraphicsSimpleTextItem(QStringLiteral("first")));
        StageView view(&stage);
        view.resize(200, 100);
        PaintCounter paints;
        // A graphics view paints on its viewport, so the filter belongs there and not on the view.
        view.viewport()->installEventFilter(&paints);
        // Stays at -1 if the signal never comes, so the later check for at least one paint fails
        // in that case too.
        int paintsWhenAnnounced = -1;
        QSignalSpy announced(&view, &StageView::firstFramePainted);
        connect(&view, &StageView::firstFramePainted, this, [&] { paintsWhenAnnounced = paints.count; });

        QCoreApplication::processEvents();
        QCOMPARE(announced.count(),
                 0); // nothing painted while the window is hidden
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE(announced.count(), 1);
        QVERIFY(paintsWhenAnnounced >= 1);
        QVERIFY(view.firstFrameShown());

        // repaint() paints at once, which gives a certain second frame. The signal count must stay
        // at 1.
        view.viewport()->repaint();
        QCoreApplication::processEvents();
        QVERIFY(paints.count > paintsWhenAnnounced);
        QCOMPARE(announced.count(), 1);
    }

    // The real executable, as benchmarks and outside tools start it.
    void exitSwitchEndsTheAppAfterItsFirstFrame()
    {
        QTemporaryDir home;
        QProcessEnvironment env = appEnvironment(home);
        env.insert(QStringLiteral("TALLOWEN_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(TALLOWEN_APP_PATH), {});
        QVERIFY(app.waitForStarted());
        // A hang guard only: the app ends by itself long before this.
        QVERIFY2(app.waitForFinished(120000), "the app kept running");
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        // It went through the whole start-up: the first start stores the record.
        QVERIFY(QFile::exists(home.path() + QStringLiteral("/data/Tallowen/Tallowen/quelvane.json")));
    }

    // Asked from a terminal, without a display: the answer is printed and the app ends
    // at once; an option it does not know is refused with a pointer to the help.
    void commandLineOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QString version = QStringLiteral("Tallowen %1\n").arg(QString::fromLatin1(TallowenConfig::appVersion));
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: tallowen [options]\n"
                                << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "Usage: tallowen [options]\n"
                            << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << "";
        QTest::newRow("-v") << QStringList{"-v"} << 0 << version << "";
        QTest::newRow("help wins over an unknown option")
            << QStringList{"--frobnicate", "--help"} << 0 << "Usage: tallowen [options]\n"
            << "";
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << ""
                                        << "tallowen: unknown option '--frobnicate'\nTry 'tallowen --help'.\n";
    }
    void commandLineOptions()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir home;
        QProcessEnvironment env = appEnvironment(home);
        // The help and the version must not need one: without a display the window
        // would fail to open, so a run that reaches it shows.
        env.remove(QStringLiteral("DISPLAY"));
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(TALLOWEN_APP_PATH), args);
        QVERIFY(app.waitForStarted());
        QVERIFY2(app.waitForFinished(60000), "the app kept running");
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), exitCode);
        const QString stdOut = QString::fromLocal8Bit(app.readAllStandardOutput());
        if (out.isEmpty())
            QCOMPARE(stdOut, QString());
        else
            QVERIFY2(stdOut.startsWith(out), qPrintable(stdOut));
        QCOMPARE(QString::fromLocal8Bit(app.readAllStandardError()), err);
        if (out.startsWith(QStringLiteral("Usage")))
            for (const char *line : {"--help", "--version"})
                QVERIFY2(stdOut.contains(QLatin1String(line)), qPrintable(stdOut));
        QVERIFY(!QFile::exists(home.path() + QStringLiteral("/data/Tallowen/Tallowen/quelvane.json")));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
