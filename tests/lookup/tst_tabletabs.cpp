#include "classes/lookup/ScreenCriticals.h"
#include "classes/lookup/ScreenFumbles.h"
#include "classes/lookup/TableFile.h"
#include "classes/main/Main.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/ComponantButtonArray.h"
#include "classes/ui/ComponantThrowImage.h"
#include "classes/ui/ComponantThrowList.h"
#include "classes/ui/ComponantThrowSelector.h"
#include "classes/ui/ComponantThrowText.h"
#include "classes/ui/DialogHelp.h"
#include "classes/ui/SubDialogResults.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/core/Trace.h"
#include "support/AppFixture.h"
#include "support/BusRecorder.h"
#include "support/SceneMouse.h"
#include "support/ScriptedRandom.h"

#include <QtTest>

namespace {
// Thresholds with a gap (4), a one-row table without "Crit" in its title, and a row
// text that tries to be markup.
const char *criticalsFixture = R"(<?xml version="1.0"?>
<tables><criticals>
<table><name>Crit Small</name>
<result><value>1</value><text>small one</text></result>
<result><value>2</value><text>small two</text></result>
<result><value>3</value><text>small three</text></result>
<result><value>5</value><text>small five</text></result></table>
<table><name>Beasts</name><result><value>10</value><text>beast</text></result></table>
<table><name>Crit Marked</name><result><value>0</value>
<text><![CDATA[<img src="file:///etc/hosts"><a href="https://example.invalid/">follow</a>]]></text></result></table>
</criticals></tables>
)";

// Seven tables share the same thresholds, so a wrong category shows up in the heading and not as a
// missing row. The title "Odd Table" comes last, as row 6, and belongs to no category the fumbles
// tab knows.
QByteArray fumblesFixture()
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<tables><fumbles>\n";
    for (const char *title : {"Fumbles", "Minor Corruption", "Major Corruption", "Greater Corruption",
                              "Generic Spell Misfire", "Deity Disapproval", "Odd Table"}) {
        xml += QByteArray("<table><name>") + title + "</name>";
        // The totals used by the fumble tests, such as -1, 4, 8 and 80, fall exactly on one of
        // these thresholds, and so do the looked-up 0 and 20.
        for (int v : {-1, 0, 2, 4, 8, 20, 80})
            xml += QByteArray("<result><value>") + QByteArray::number(v) + "</value><text>" + title + " at " +
                   QByteArray::number(v) + "</text></result>";
        xml += "</table>\n";
    }
    return xml + "</fumbles></tables>\n";
}
}

class TestTableTabs : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app;
    std::unique_ptr<BusRecorder> bus;
    std::unique_ptr<QTemporaryDir> tables;
    QStringList rollLines() const { return bus->texts("addToRollLog"); }
    QStringList shared() const { return bus->texts("addToShareLog"); }

    GlobalData &model() { return GlobalData::getInstance(); }
    ScreenCriticals *crit() { return app->shell->screenCriticals(); }
    ScreenFumbles *fumb() { return app->shell->screenFumbles(); }
    QString fixture(const char *name) { return tables->filePath(QString::fromLatin1(name)); }

    void start(const QString &variant = "kindle")
    {
        app->start(Layout::portrait(variant), 2000); // menus, and the first reading of each table file
    }

    // A tap on a list row as the list reports it, then the fresh reading.
    void tapRow(ComponantThrowList *list, int row)
    {
        QVERIFY(list);
        const QString name = list->listName();
        list->dispatchEvent(CustomEvent(name + "_valueSet", CustomEvent::payload(name, QString::number(row))));
        app->advance(20);
    }
    QString shownHeading(TableTab *tab)
    {
        return tab->resultsScreen && tab->resultsScreen->page() ? tab->resultsScreen->page()->heading() : "-";
    }

private slots:
    void init()
    {
        app = std::make_unique<AppFixture>();
        app->env->seedRecord();
        tables = std::make_unique<QTemporaryDir>();
        writeFile(fixture("criticals.xml"), criticalsFixture);
        writeFile(fixture("fumbles.xml"), fumblesFixture());
        TableFile::setFolder(tables->path());
        bus = std::make_unique<BusRecorder>(QStringList{"addToRollLog", "addToShareLog"});
        start();
    }
    void cleanup()
    {
        bus.reset();
        app->stop();
        TableFile::setFolder(QString());
        tables.reset();
        app.reset();
    }

    void listsShowTheTitles()
    {
        // A null list is how a tab shows that its file gave no titles, so this is checked before
        // the contents.
        QVERIFY(crit()->list && fumb()->list);
        QCOMPARE(crit()->criticalsArray, (QStringList{"Crit Small", "Beasts", "Crit Marked"}));
        QCOMPARE(fumb()->fumblesArray.size(), 7);
        QCOMPARE(crit()->rollMode, QString("roll"));
        QVERIFY(crit()->wheelBlock->isVisible());
        QVERIFY(!crit()->lookupGrid()->isVisible());
        // The die wheel holds an index and not a number of sides: in these tests 0 is a d3, 1 a
        // d4, 2 a d5, 3 a d6 and 12 a d30.
        QCOMPARE(crit()->actionDie->value(), 1); // the d4
    }

    void criticalRolls_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("dice");
        QTest::addColumn<int>("dieIndex");
        QTest::addColumn<int>("luck");
        QTest::addColumn<int>("other");
        QTest::addColumn<QList<int>>("faces");
        QTest::addColumn<int>("sides");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("heading");
        QTest::newRow("one d4 on a threshold") << 0 << "x1" << 1 << 0 << 0 << QList<int>{2} << 4
                                               << "VRT Fan Crit Small: 1d4+0+0=2" << 1 << "Critical Roll: 2+0=2  ";
        QTest::newRow("below the first, negative modifiers")
            << 0 << "x1" << 0 << -6 << 1 << QList<int>{1} << 3 << "VRT Fan Crit Small: 1d3+-6+1=-4" << 0
            << "Critical Roll: 1+-5=-4  ";
        QTest::newRow("three d6 into the gap") << 0 << "x3" << 3 << 1 << -3 << QList<int>{2, 3, 1} << 6
                                               << "VRT Fan Crit Small: 3d6+1+-3=4" << 0 << "Critical Result: 1 or less";
        QTest::newRow("two d30, title without Crit")
            << 1 << "x2" << 12 << 6 << 10 << QList<int>{30, 29} << 30 << "VRT Fan Crit Beasts: 2d30+6+10=75" << 0
            << "Critical Roll: 59+16=75  ";
    }
    void criticalRolls()
    {
        QFETCH(int, row);
        QFETCH(QString, dice);
        QFETCH(int, dieIndex);
        QFETCH(int, luck);
        QFETCH(int, other);
        QFETCH(QList<int>, faces);
        QFETCH(int, sides);
        model().optionsBroadcastSpells = true;
        crit()->dieMultiple->setValue(dice);
        crit()->actionDie->setValue(dieIndex);
        crit()->luckMod->setValue(luck);
        crit()->otherMod->setValue(other);
        ScriptedRandom rnd;
        for (int face : faces)
            rnd.pushRoll(1, sides, face);
        tapRow(crit()->list, row);
        QCOMPARE(rnd.remaining(), 0);
        QFETCH(QString, line);
        QCOMPARE(rollLines(), QStringList{line});
        QVERIFY(crit()->resultsActive);
        QTEST(crit()->resultsScreen->resultIndex(), "page");
        QTEST(shownHeading(crit()), "heading");
        // The page opened at is shared, unless the total chose no row.
        const bool chosen = shownHeading(crit()).startsWith("Critical Roll");
        QCOMPARE(shared().size(), chosen ? 1 : 0);
        if (chosen)
            QVERIFY(shared().value(0).startsWith(shownHeading(crit()) + "\n\n"));
    }

    void lookupReadsTheGrid_data()
    {
        QTest::addColumn<QString>("grid"); // empty: no grid tap yet
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("heading");
        QTest::newRow("before any tap: 0") << "" << 0 << "Critical Result: 1 or less  ";
        QTest::newRow("a threshold") << "3" << 2 << "Critical Result: 3  ";
        QTest::newRow("the gap") << "4" << 0 << "Critical Result: 1 or less";
        QTest::newRow("above the last") << "41" << 3 << "Critical Result: 5+  ";
    }
    void lookupReadsTheGrid()
    {
        QFETCH(QString, grid);
        model().optionsBroadcastSpells = true;
        crit()->subMenu2Click();
        app->advance(1000);
        QCOMPARE(crit()->rollMode, QString("lookup"));
        QVERIFY(crit()->lookupGrid()->isVisible());
        QVERIFY(!crit()->wheelBlock->isVisible());
        if (!grid.isEmpty())
            crit()->lookupGrid()->setValue(grid);
        ScriptedRandom rnd; // a lookup draws nothing: a draw would fail here
        tapRow(crit()->list, 0);
        QVERIFY(rollLines().isEmpty());
        QTEST(crit()->resultsScreen->resultIndex(), "page");
        QTEST(shownHeading(crit()), "heading");
        QCOMPARE(shared().size(), grid == "4" ? 0 : 1); // a lookup is shared too
    }

    void nothingIsSharedWithSharingOff()
    {
        ScriptedRandom rnd;
        rnd.pushRoll(1, 10, 2);
        tapRow(fumb()->list, 1);
        QCOMPARE(rollLines().size(), 1); // the roll itself is still logged
        app->closePager(fumb());
        fumb()->subMenu2Click();
        tapRow(fumb()->list, 1);
        QVERIFY(fumb()->resultsActive);
        QVERIFY(shared().isEmpty());
    }

    void modeIsStoredAtOnceAndReadByOtherTabsAtTheNextStart()
    {
        crit()->subMenu2Click();
        QCOMPARE(model().optionsRollMode, 2);
        model().resetForTests();
        model().getData();
        QCOMPARE(model().optionsRollMode, 2); // already in the stored record
        QCOMPARE(fumb()->rollMode, QString("roll"));

        start();
        QCOMPARE(crit()->rollMode, QString("lookup"));
        QCOMPARE(fumb()->rollMode, QString("lookup"));
        app->advance(1000);
        QVERIFY(fumb()->lookupGrid()->isVisible());
        QVERIFY(!fumb()->wheelBlock->isVisible());

        fumb()->subMenu1Click();
        app->advance(1000);
        QCOMPARE(model().optionsRollMode, 1);
        QVERIFY(fumb()->wheelBlock->isVisible());
        QVERIFY(!fumb()->lookupGrid()->isVisible());
        QCOMPARE(crit()->rollMode, QString("lookup"));
    }

    void anOpenPagerOpensNothingMore()
    {
        model().optionsBroadcastSpells = true;
        ScriptedRandom rnd;
        rnd.pushRolls(1, 4, {2, 3});
        tapRow(crit()->list, 0);
        QPointer<SubDialogResults> first = crit()->resultsScreen;
        QVERIFY(first);
        app->advance(1000);
        const auto plays = app->sound->plays.size();
        tapRow(crit()->list, 0);
        app->advance(1000);
        // The second roll is logged, but opens, shares and plays nothing.
        QCOMPARE(rollLines().size(), 2);
        QCOMPARE(crit()->resultsScreen, first);
        QCOMPARE(shownHeading(crit()), QString("Critical Roll: 2+0=2  "));
        QCOMPARE(shared().size(), 1);
        QCOMPARE(app->sound->plays.size(), plays);

        app->closePager(crit());
        QVERIFY(!crit()->resultsActive);
        QVERIFY(!first); // deleted after its slide
        rnd.pushRoll(1, 4, 3);
        tapRow(crit()->list, 0);
        QVERIFY(crit()->resultsScreen);
        QCOMPARE(shownHeading(crit()), QString("Critical Roll: 3+0=3  "));
    }

    void twoQuickTapsBothWorkOnTheLaterTitle()
    {
        ScriptedRandom rnd;
        rnd.pushRolls(1, 4, {1, 2});
        const QString name = crit()->list->listName();
        for (const char *row : {"0", "1"})
            crit()->list->dispatchEvent(CustomEvent(name + "_valueSet", CustomEvent::payload(name, row)));
        app->advance(20);
        QCOMPARE(rollLines(), (QStringList{"VRT Fan Crit Beasts: 1d4+0+0=1", "VRT Fan Crit Beasts: 1d4+0+0=2"}));
        QCOMPARE(crit()->resultsScreen->resultIndex(), 0);
    }

    void rollSoundAfterItsDelay_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("sound");
        QTest::addColumn<int>("delay");
        QTest::newRow("kindle") << "kindle" << 1 << 300;
        QTest::newRow("android") << "android" << 1 << 0;
        QTest::newRow("sound off") << "kindle" << 0 << -1;
    }
    void rollSoundAfterItsDelay()
    {
        QFETCH(QString, variant);
        QFETCH(int, sound);
        QFETCH(int, delay);
        start(variant);
        model().optionsSound = sound;
        ScriptedRandom rnd;
        rnd.pushRoll(1, 4, 2);
        app->sound->plays.clear();
        tapRow(crit()->list, 0); // the reading takes one tick
        if (delay > 0) {
            app->advance(delay - 50);
            QVERIFY(app->sound->plays.isEmpty());
        }
        app->advance(200);
        if (delay < 0) {
            QVERIFY(app->sound->plays.isEmpty());
            return;
        }
        QCOMPARE(app->sound->plays.size(), 1);
        QCOMPARE(app->sound->plays.at(0).second, 0.4);
    }

    void pagerSlidesInBySpeed_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("yAtOpen");
        QTest::addColumn<int>("settleMs");
        QTest::newRow("normal") << 0.7 << -1.0 << 430;
        QTest::newRow("fast") << 0.5 << -1.0 << 280;
        QTest::newRow("instant") << 0.01 << 1.0 << 0;
        QTest::newRow("unknown speed: as fast") << 0.3 << -1.0 << 280;
    }
    void pagerSlidesInBySpeed()
    {
        QFETCH(double, speed);
        QFETCH(double, yAtOpen);
        QFETCH(int, settleMs);
        model().optionsScroll = speed;
        crit()->subMenu2Click();
        app->advance(1000);
        tapRow(crit()->list, 0);
        SubDialogResults *pager = crit()->resultsScreen;
        QVERIFY(pager);
        const double menuY = crit()->menuY;
        if (yAtOpen < 0) {
            QCOMPARE(pager->y(), -menuY);
            app->advance(settleMs);
        } else {
            QCOMPARE(pager->y(), yAtOpen);
        }
        QCOMPARE(pager->y(), 1.0);
    }

    void swipesTurnPages_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<double>("aboveMenu"); // how far above menuY the press began
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("page");
        QTest::newRow("right to left: next") << "RIGHT_TO_LEFT" << 50.0 << "2" << 2;
        QTest::newRow("left to right: previous") << "LEFT_TO_RIGHT" << 50.0 << "2" << 0;
        QTest::newRow("below the bar counts") << "RIGHT_TO_LEFT" << -20.0 << "2" << 2;
        QTest::newRow("above the band") << "RIGHT_TO_LEFT" << 100.0 << "2" << 1;
        QTest::newRow("vertical") << "DOWN_TO_UP" << 50.0 << "2" << 1;
        QTest::newRow("not past the last") << "RIGHT_TO_LEFT" << 50.0 << "5" << 3;
        QTest::newRow("not before the first") << "LEFT_TO_RIGHT" << 50.0 << "1" << 0;
    }
    void swipesTurnPages()
    {
        QFETCH(QString, direction);
        QFETCH(double, aboveMenu);
        QFETCH(QString, grid);
        crit()->fnGestureDetected(direction, crit()->menuY - 50); // no pager yet: nothing at all
        crit()->subMenu2Click();
        crit()->lookupGrid()->setValue(grid);
        app->advance(1000);
        tapRow(crit()->list, 0);
        app->advance(1000);
        crit()->fnGestureDetected(direction, crit()->menuY - aboveMenu);
        app->advance(2000);
        QTEST(crit()->resultsScreen->resultIndex(), "page");
    }

    void realTapsReachTheListAndTheHelpIcon()
    {
        app->shell->menuClickUpdateScreens(3);
        app->advance(2000);
        ScriptedRandom rnd;
        rnd.pushRoll(1, 4, 3);
        app->tap(crit()->list->mapToScene(QPointF(300, 25))); // the first row, in the list's own units
        app->advance(1000);
        QCOMPARE(rollLines(), QStringList{"VRT Fan Crit Small: 1d4+0+0=3"});
        app->closePager(crit());

        QVERIFY(app->shell->swipeListenersOn());
        app->tap(QPointF(crit()->currentStageWidth - 28, 30)); // the help icon at the top right
        app->advance(2000);
        DialogHelp *help = nullptr;
        for (QGraphicsItem *item : crit()->childItems())
            if (auto *h = qobject_cast<DialogHelp *>(item->toGraphicsObject()))
                help = h;
        QVERIFY(help);
        QVERIFY(!app->shell->swipeListenersOn());
    }

    void unreadableFilesLeaveTheListEmpty_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // null: no file at all
        QTest::newRow("missing") << QByteArray();
        // The first 300 bytes hold the four rows of "Crit Small" but not its closing tag, so a
        // reader that kept what it had so far would show a list.
        QTest::newRow("cut off") << QByteArray(criticalsFixture).left(300);
        QTest::newRow("not xml") << QByteArray("Crit Small;1;small one");
    }
    void unreadableFilesLeaveTheListEmpty()
    {
        QFETCH(QByteArray, bytes);
        // init() has already started a shell on the good file, so the file is replaced and the
        // shell started afresh.
        QFile::remove(fixture("criticals.xml"));
        if (!bytes.isNull())
            writeFile(fixture("criticals.xml"), bytes);
        // Capturing begins before start(), as the complaint is traced while the shell reads the
        // files.
        Trace::Capture trace;
        start();
        QVERIFY(!crit()->list);
        QVERIFY(crit()->criticalsArray.isEmpty());
        QVERIFY(!trace.lines().isEmpty());
        QVERIFY(fumb()->list); // the other file is fine
    }

    void fileBrokenAfterStartShowsAndLogsNothing()
    {
        writeFile(fixture("criticals.xml"), QByteArray(criticalsFixture).left(400));
        ScriptedRandom rnd; // nothing may be rolled either
        tapRow(crit()->list, 0);
        QFile::remove(fixture("criticals.xml"));
        tapRow(crit()->list, 1);
        QVERIFY(rollLines().isEmpty());
        QVERIFY(!crit()->resultsActive);
    }

    void rowTextsAreShownAsWritten()
    {
        crit()->subMenu2Click();
        app->advance(1000);
        tapRow(crit()->list, 2);
        ComponantThrowText *page = crit()->resultsScreen->page();
        QVERIFY(page && page->textField());
        const QString shown = page->textField()->text();
        QVERIFY2(shown.contains("<img src=\"file:///etc/hosts\">"), qPrintable(shown));
        QVERIFY(shown.contains("<a href="));
    }

    void fumbleRolls_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("dieIndex");
        QTest::addColumn<int>("luck");
        QTest::addColumn<int>("other");
        QTest::addColumn<int>("disapproval");
        QTest::addColumn<QList<int>>("faces");
        QTest::addColumn<int>("sides");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("heading");
        QTest::newRow("fumble on a d5, luck lowers it")
            << 0 << 2 << 3 << 0 << 7 << QList<int>{2} << 5 << "VRT Fan Fumble: 2+-3+0=-1"
            << "Fumble Roll: 2-3=-1  ";
        QTest::newRow("corruption rolls a d10 whatever the die wheel")
            << 2 << 10 << 2 << 4 << 7 << QList<int>{2} << 10 << "VRT Fan Maj Corrupt: 2+2+4=8"
            << "Major Corruption Roll: 2+6=8  ";
        QTest::newRow("misfire ignores the wheels")
            << 4 << 10 << 8 << -10 << 20 << QList<int>{4} << 8 << "VRT Fan Misfire: 4+0+0=4"
            << "Spell Misfire Result: 4";
        QTest::newRow("twenty disapproval dice")
            << 5 << 0 << -3 << -3 << 20 << QList<int>(20, 4) << 4 << "VRT Fan Disapproval: 80+3+-3=80"
            << "Deity Disapproval Roll: 80+0=80  ";
        QTest::newRow("one disapproval die")
            << 5 << 0 << 0 << 0 << 1 << QList<int>{4} << 4 << "VRT Fan Disapproval: 4+0+0=4"
            << "Deity Disapproval Roll: 4+0=4  ";
    }
    void fumbleRolls()
    {
        QFETCH(int, row);
        QFETCH(int, dieIndex);
        QFETCH(int, luck);
        QFETCH(int, other);
        QFETCH(int, disapproval);
        QFETCH(QList<int>, faces);
        QFETCH(int, sides);
        fumb()->actionDie->setValue(dieIndex);
        fumb()->luckMod->setValue(luck);
        fumb()->otherMod->setValue(other);
        fumb()->disapprovalMultiple->setValue(disapproval);
        ScriptedRandom rnd;
        for (int face : faces)
            rnd.pushRoll(1, sides, face);
        tapRow(fumb()->list, row);
        QCOMPARE(rnd.remaining(), 0);
        QFETCH(QString, line);
        QCOMPARE(rollLines(), QStringList{line});
        QTEST(shownHeading(fumb()), "heading");
    }

    void fumbleLookups_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("heading");
        QTest::newRow("before any tap") << 0 << ""
                                        << "Fumble Result: 0  ";
        QTest::newRow("misfire: the bare number") << 4 << ""
                                                  << "Spell Misfire Result: 0";
        QTest::newRow("a tapped number") << 1 << "20"
                                         << "Minor Corruption Result: 20  ";
    }
    void fumbleLookups()
    {
        QFETCH(int, row);
        QFETCH(QString, grid);
        fumb()->subMenu2Click();
        if (!grid.isEmpty())
            fumb()->lookupGrid()->setValue(grid);
        app->advance(1000);
        ScriptedRandom rnd;
        tapRow(fumb()->list, row);
        QVERIFY(rollLines().isEmpty());
        QTEST(shownHeading(fumb()), "heading");
    }

    void unknownFumbleCategoryIsTraced_data()
    {
        QTest::addColumn<bool>("lookup");
        QTest::newRow("roll") << false;
        QTest::newRow("lookup") << true;
    }
    void unknownFumbleCategoryIsTraced()
    {
        QFETCH(bool, lookup);
        if (lookup)
            fumb()->subMenu2Click();
        Trace::Capture trace;
        ScriptedRandom rnd;
        tapRow(fumb()->list, 6);
        QVERIFY(trace.contains("unknown fumble category"));
        QVERIFY(rollLines().isEmpty());
        QVERIFY(!fumb()->resultsActive);
    }

    void modeSwitchDurations_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<QList<double>>("durations"); // criticals, criticals 2, fumbles, fumbles 2
        QTest::newRow("normal") << 0.7 << QList<double>{0.69, 0.49, 0.6, 0.6};
        QTest::newRow("fast") << 0.5 << QList<double>{0.49, 0.29, 0.4, 0.4};
        QTest::newRow("instant") << 0.01 << QList<double>{0.01, 0, 0.01, 0};
        QTest::newRow("unknown: as fast") << 0.3 << QList<double>{0.49, 0.29, 0.4, 0.4};
    }
    void modeSwitchDurations()
    {
        QFETCH(double, speed);
        QFETCH(QList<double>, durations);
        model().optionsScroll = speed;
        model().saveData(); // read back at start-up
        start("desktop");
        const QList<TableTab *> tabs{crit(), app->shell->screenCriticals2(), fumb(), app->shell->screenFumbles2()};
        for (int i = 0; i < tabs.size(); ++i)
            QCOMPARE(tabs.at(i)->scrollSpeed + 1, durations.at(i) + 1);
    }

    void secondViewTurnsPagesByArrowsOnly()
    {
        start("desktop");
        ScreenCriticals *second = app->shell->screenCriticals2();
        second->subMenu2Click();
        second->lookupGrid()->setValue("2");
        app->advance(1000);
        tapRow(second->list, 0);
        app->advance(1000);
        QCOMPARE(second->resultsScreen->resultIndex(), 1);
        second->fnGestureDetected("RIGHT_TO_LEFT", second->menuY - 20);
        app->advance(1000);
        QCOMPARE(second->resultsScreen->resultIndex(), 1);
        QVERIFY(!crit()->resultsActive); // each view has its own pager
    }
};

// The class is declared in a source file, so its generated moc code has to be included below for
// Q_OBJECT to link.
QTEST_MAIN(TestTableTabs)
#include "tst_tabletabs.moc"
