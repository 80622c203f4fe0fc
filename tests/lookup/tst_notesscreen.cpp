#include "classes/dice/ScreenDice.h"
#include "classes/lookup/GeneratorRows.h"
#include "classes/lookup/ScreenNotes.h"
#include "classes/lookup/ShareLog.h"
#include "classes/lookup/SharePage.h"
#include "classes/main/Main.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/shell/UiArt.h"
#include "classes/ui/ComponantButtonArray.h"
#include "classes/ui/ComponantThrowList.h"
#include "classes/ui/ComponantThrowText.h"
#include "classes/ui/SubDialogResults.h"
#include "platform/Stage.h"
#include "platform/SystemServices.h"
#include "platform/TextArea.h"
#include "platform/TextField.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "support/AppFixture.h"
#include "support/BusRecorder.h"
#include "support/SceneKeys.h"
#include "support/SeededRandom.h"
#include "tallowen_config.h"

#include <QDesktopServices>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <random>

namespace {

// Catches the links the app hands to the system.
class LinkCatcher : public QObject
{
    Q_OBJECT

public:
    // Qt finds the receiver by method name, so open() has to stay a slot that takes one QUrl.
    LinkCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "open"); }
    // The handler table is global and keeps a pointer to this object. Unregistering here stops
    // later links from reaching a dead object and lets other tests run with no mail handler.
    ~LinkCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

QString lines(QString text)
{
    // The pair has to go first: with the lone carriage return replaced first, "a\r\nb" would
    // become "a\n\nb" and gain an empty line.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

// Counts the saves logged since the capture began. Create the capture after start(), which saves
// once itself and would otherwise be counted.
int saves(const Trace::Capture &trace)
{
    int n = 0;
    for (const QString &line : trace.lines())
        n += line.startsWith(QLatin1String("Saving Data")) ? 1 : 0;
    return n;
}

// Builds the event a list sends for a chosen row: valueSet("generatorList", "6") has the type
// "generatorList_valueSet" and carries the name and the value.
CustomEvent valueSet(const QString &name, const QVariant &value)
{
    return CustomEvent(name + QStringLiteral("_valueSet"), CustomEvent::payload(name, value));
}

// How a typed note may be left behind.
enum Road { Pause, NotesViewLeft, TabLeft, WindowClosed, QuitNotice };

} // namespace

class TestNotesScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app;
    std::unique_ptr<BusRecorder> bus; // from the first start of a case on
    QStringList shared() const { return bus ? bus->texts("addToShareLog") : QStringList(); }

    GlobalData &model() { return GlobalData::getInstance(); }

    // The app with a stored record at the given speed, started and settled, with both
    // tools tabs shown.
    void start(bool dual = true, double speed = 0.5, const std::function<void(GlobalData &)> &stored = {})
    {
        model().versionNum = QString::fromLatin1(TallowenConfig::appVersion);
        model().getData();
        model().optionsScroll = speed;
        if (stored)
            stored(model());
        model().saveData();
        model().resetForTests();
        app->start(dual ? Layout::desktop() : Layout::portrait());
        if (!bus)
            bus = std::make_unique<BusRecorder>(QStringList{"addToShareLog"});
        app->advance(2000);
        app->shell->menuClickUpdateScreens(5);
        if (dual)
            app->shell->menuClickUpdateScreens(5, true);
        app->advance(1000);
    }

    ScreenNotes *tab(bool second = false) { return second ? app->shell->screenNotes2() : app->shell->screenNotes(); }

    // Taps a sub-menu item and lets the slide end.
    void choose(ScreenNotes *notes, int item, qint64 settle = 1000)
    {
        app->tap(notes->subMenuArray.at(item - 1));
        app->advance(settle);
    }
    void tapRow(ScreenNotes *notes, int row)
    {
        notes->listGeneratorClick(valueSet("generatorList", QString::number(row)));
    }
    Sprite *button(ScreenNotes *notes, const QString &name) { return notes->resultsPanel()->child<Sprite>(name); }
    QString shownResult(ScreenNotes *notes) { return lines(notes->resultsText()->textField()->text()); }
    TextField *field(ScreenNotes *notes, const QString &name)
    {
        return qobject_cast<TextField *>(notes->notesPanel()->findByName(name));
    }
    SharePage *sharePage(ScreenNotes *notes)
    {
        return qobject_cast<SharePage *>(notes->notesPanel()->findByName(QStringLiteral("shareText")));
    }
    TextArea *body(ScreenNotes *notes)
    {
        return qobject_cast<TextArea *>(notes->notesPanel()->findByName(QStringLiteral("note")));
    }
    void shareIn(const QString &text) { EventBroadcaster::raise(QStringLiteral("getShareLog"), text); }
    // The display within `area`, one pixel per unit.
    QImage drawn(const QRect &area)
    {
        QImage image(area.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        app->shell->stage()->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
        return image;
    }

private slots:
    void init() { app = std::make_unique<AppFixture>(); }
    void cleanup()
    {
        bus.reset();
        app->stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }

    void startsOnTheReference()
    {
        start();
        for (bool second : {false, true}) {
            ScreenNotes *notes = tab(second);
            QCOMPARE(notes->referenceMode, QStringLiteral("rules"));
            QCOMPARE(notes->subMenuSelect, 2);
            QVERIFY(notes->categoryButtons()->isVisible());
            QVERIFY(!notes->generatorContainer()->isVisible());
            QVERIFY(!notes->notesPanel()->isVisible());
            QCOMPARE(notes->categoryButtons()->value(), QStringLiteral("combat"));
            // The combat titles in character-code order.
            QVERIFY(!notes->reference().referenceArray.isEmpty());
            QStringList sorted = notes->reference().referenceArray;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(notes->reference().referenceArray, sorted);
            QCOMPARE(notes->scrollSpeed, 0.2);
        }
    }

    void speedsAndSizes_data()
    {
        QTest::addColumn<double>("setting");
        QTest::addColumn<double>("speed");
        QTest::newRow("normal") << 0.7 << 0.4;
        QTest::newRow("fast") << 0.5 << 0.2;
        QTest::newRow("instant") << 0.01 << 0.01;
    }
    void speedsAndSizes()
    {
        QFETCH(double, setting);
        QFETCH(double, speed);
        QVERIFY(qFuzzyCompare(ScreenNotes::scrollSpeedFor(setting), speed));
        // The values sit on both sides of each step: 399 still gives 50, 400 is already 32, 499
        // still 32, and 500 gives 26.
        QCOMPARE(ScreenNotes::resultsTextSizeFor(399), 50);
        QCOMPARE(ScreenNotes::resultsTextSizeFor(400), 32);
        QCOMPARE(ScreenNotes::resultsTextSizeFor(499), 32);
        QCOMPARE(ScreenNotes::resultsTextSizeFor(500), 26);
    }

    // One slide at a time: a tap during a slide changes nothing and the highlight goes
    // back to the current item; a tap on the current item starts nothing.
    void subMenuLock()
    {
        start(true, 0.7);
        ScreenNotes *notes = tab();
        choose(notes, 2, 0);
        QVERIFY(!notes->subMenuLock);
        choose(notes, 1, 100);
        QVERIFY(notes->subMenuLock);
        QCOMPARE(notes->referenceMode, QStringLiteral("generators"));
        choose(notes, 3, 100);
        QCOMPARE(notes->referenceMode, QStringLiteral("generators"));
        QCOMPARE(notes->subMenuSelect, 1);
        app->advance(600); // 0.75 s in all
        QVERIFY(!notes->subMenuLock);
        QVERIFY(notes->generatorContainer()->isVisible());
        QVERIFY(!notes->categoryButtons()->isVisible());
        QVERIFY(!notes->referenceListContainer()->isVisible());
        QCOMPARE(notes->generatorContainer()->x(), (500 - notes->generatorContainer()->width()) / 2);

        // The second view slides in its own time, s alone, and unlocks at its end.
        ScreenNotes *other = tab(true);
        choose(other, 3, 390);
        QVERIFY(other->subMenuLock);
        app->advance(20);
        QVERIFY(!other->subMenuLock);
        QVERIFY(other->notesPanel()->isVisible());
        QVERIFY(!other->referenceListContainer()->isVisible());
    }

    void rowTapsMakeTheirResult_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("subject");
        QTest::newRow("character (Hoarfell)") << 3 << "0-level Character (Hoarfell)";
        QTest::newRow("demon 1") << 6 << "Demon Stats";
        QTest::newRow("demon 6") << 11 << "Demon Stats";
        QTest::newRow("mercurial") << 29 << "Mercurial Magic";
        QTest::newRow("last") << 38 << "Unique Random Monster";
    }
    // The first show is the generator's text trimmed at both ends, in the view and in
    // what copy/share hands on.
    void rowTapsMakeTheirResult()
    {
        QFETCH(int, row);
        QFETCH(QString, subject);
        start();
        ScreenNotes *notes = tab();
        choose(notes, 1);
        QString expected;
        {
            SeededRandom random(row);
            expected = GeneratorRows::make(row).trimmed();
        }
        {
            SeededRandom random(row);
            tapRow(notes, row);
        }
        QCOMPARE(notes->generators().emailSubject, subject);
        QCOMPARE(notes->generators().generateResultsText, expected);
        app->advance(1000);
        QCOMPARE(shownResult(notes), expected);
        app->tap(button(notes, QStringLiteral("btnGenerateCopy")));
        QCOMPARE(SystemClipboard::text(), expected);
        QCOMPARE(shared(), QStringList{expected});
    }

    // A tap on a drawn row goes the whole way: the list's event, a new panel that slides
    // in, the result shown.
    void rowTapThroughTheView()
    {
        start(false);
        ScreenNotes *notes = tab();
        choose(notes, 1);
        app->tap(notes->generatorListWidget()->findByName(QStringLiteral("12")));
        QCOMPARE(notes->generators().emailSubject, QStringLiteral("Dragon Stats"));
        QVERIFY(notes->generators().generatorLock);
        app->advance(1000);
        QVERIFY(!notes->generators().generatorLock);
        QCOMPARE(notes->resultsPanel()->x(), 0.0);
        QVERIFY(!notes->generators().generateResultsText.isEmpty());
    }

    // Lock: taps on the list are dropped while a panel slides in or out (0.4 s here);
    // "re-roll" ignores the lock, replaces the text in place and clears it.
    void generatorLockAndReroll()
    {
        start();
        ScreenNotes *notes = tab();
        choose(notes, 1);
        tapRow(notes, 6);
        const QPointer<Sprite> panel = notes->resultsPanel();
        app->advance(200);
        tapRow(notes, 12); // dropped
        QCOMPARE(notes->generators().lastGeneratorListClicked, 6);
        QCOMPARE(notes->generators().emailSubject, QStringLiteral("Demon Stats"));

        app->tap(button(notes, QStringLiteral("btnReroll")));
        QVERIFY(!notes->generators().generatorLock);
        QCOMPARE(notes->resultsPanel(), panel.data());
        QCOMPARE(notes->generators().emailSubject, QStringLiteral("Demon Stats"));
        QVERIFY(notes->generators().generateResultsText.endsWith(QLatin1String("\n\n\n")));
        QVERIFY(!notes->generators().generateResultsText.trimmed().isEmpty());
        app->advance(300);
        QCOMPARE(notes->resultsPanel()->x(), 0.0);
        QCOMPARE(shownResult(notes), notes->generators().generateResultsText);
        // What is copied after a re-roll keeps its three line breaks.
        app->tap(button(notes, QStringLiteral("btnGenerateCopy")));
        QCOMPARE(shared().value(0), notes->generators().generateResultsText);
        QCOMPARE(SystemClipboard::text(), notes->generators().generateResultsText);

        // "ok": the list answers again once the slide out has ended.
        app->tap(button(notes, QStringLiteral("btnOK")));
        QVERIFY(notes->generators().generatorLock);
        app->advance(300);
        tapRow(notes, 13);
        QCOMPARE(notes->generators().lastGeneratorListClicked, 6);
        app->advance(150);
        QVERIFY(!notes->generators().generatorLock);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel);
        tapRow(notes, 13);
        QCOMPARE(notes->generators().lastGeneratorListClicked, 13);
        QCOMPARE(notes->generators().emailSubject, QStringLiteral("Dragon Stats"));
        QVERIFY(!notes->generators().generateResultsText.endsWith(u'\n'));

        // A value that names no row makes nothing.
        app->advance(1000);
        for (const char *value : {"39", "-1", "x", ""})
            notes->listGeneratorClick(valueSet("generatorList", QString::fromLatin1(value)));
        QCOMPARE(notes->generators().lastGeneratorListClicked, 13);
        QVERIFY(!notes->generators().generatorLock);
    }

    // At the normal speed "ok" hides the panel at 0.5 s, and the list is locked until the
    // slide's 0.6 s are over.
    void okAtNormalSpeed()
    {
        start(true, 0.7);
        ScreenNotes *notes = tab();
        choose(notes, 1);
        tapRow(notes, 0);
        app->advance(700);
        QVERIFY(!notes->generators().generatorLock);
        const QPointer<Sprite> panel = notes->resultsPanel();
        app->tap(button(notes, QStringLiteral("btnOK")));
        app->advance(510);
        QVERIFY(panel && !panel->isVisible());
        QVERIFY(notes->generators().generatorLock);
        app->advance(100);
        QVERIFY(!notes->generators().generatorLock);
    }

    // The panel goes along when the view slides away and is there again on return.
    void panelTravelsWithItsView()
    {
        start();
        ScreenNotes *notes = tab();
        choose(notes, 1);
        tapRow(notes, 20);
        app->advance(600);
        const QString text = notes->generators().generateResultsText;
        choose(notes, 3);
        QVERIFY(!notes->generatorContainer()->isVisible());
        choose(notes, 1);
        QVERIFY(notes->resultsPanel()->isVisible());
        QCOMPARE(shownResult(notes), text);
    }

    void emailLinkCarriesTheWholeText()
    {
        start();
        LinkCatcher links;
        ScreenNotes *notes = tab();
        choose(notes, 1);
        tapRow(notes, 36);
        app->advance(600);
        const QString text = QStringLiteral("Fire & ice? 100% #2\nline two\n\nend");
        notes->generators().generateResultsText = text;
        app->tap(button(notes, QStringLiteral("btnGenerateEmail")));
        QCOMPARE(links.opened.size(), 1);
        const QString link = links.opened.first().toString(QUrl::FullyEncoded);
        QVERIFY(link.startsWith(QLatin1String("mailto:?subject=Unique%20Undead%20Monster&body=")));
        const QString body = link.section(QStringLiteral("&body="), 1);
        QCOMPARE(QUrl::fromPercentEncoding(body.toLatin1()),
                 QStringLiteral("Fire & ice? 100% #2\r\nline two\r\n\r\nend"));
        QCOMPARE(SystemClipboard::text(), text);
        QVERIFY(shared().isEmpty());
        QVERIFY(!notes->findByName(QStringLiteral("dataCopied")));
    }

    // Without a mail handler the text is still on the clipboard, and a notice says so.
    void emailWithoutMailHandler()
    {
        start();
        ScreenNotes *notes = tab();
        choose(notes, 1);
        tapRow(notes, 33);
        app->advance(600);
        SystemClipboard::clear();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
        app->tap(button(notes, QStringLiteral("btnGenerateEmail")));
        QCOMPARE(SystemClipboard::text(), notes->generators().generateResultsText);
        auto *toast = qobject_cast<Sprite *>(notes->findByName(QStringLiteral("dataCopied")));
        QVERIFY(toast);
        QCOMPARE(toast->child<TextField>(QStringLiteral("message"))->text(),
                 QStringLiteral("No mail app: text copied"));
        // Each toast runs its course and is gone at the end.
        app->advance(2500);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!notes->findByName(QStringLiteral("dataCopied")));
    }

    void emptyResultCopiesNothing()
    {
        start();
        LinkCatcher links;
        ScreenNotes *notes = tab();
        choose(notes, 1);
        tapRow(notes, 0);
        app->advance(600);
        notes->generators().generateResultsText.clear();
        SystemClipboard::setText(QStringLiteral("before"));
        app->tap(button(notes, QStringLiteral("btnGenerateCopy")));
        app->tap(button(notes, QStringLiteral("btnGenerateEmail")));
        QCOMPARE(SystemClipboard::text(), QStringLiteral("before"));
        QVERIFY(shared().isEmpty() && links.opened.isEmpty());
        QVERIFY(!notes->findByName(QStringLiteral("dataCopied")));
    }

    void referenceCategoriesAndPager()
    {
        start();
        ScreenNotes *notes = tab();
        app->tap(notes->categoryButtons()->button(QStringLiteral("general")));
        QCOMPARE(notes->reference().currentValue, QStringLiteral("general"));
        const QStringList general = notes->reference().referenceArray;
        QVERIFY(!general.isEmpty());
        QCOMPARE(notes->referenceList()->listName(), QStringLiteral("referenceList"));
        // Tapping the lit category again reads the file again: the same list, a new widget.
        const QPointer<ComponantThrowList> before = notes->referenceList();
        app->tap(notes->categoryButtons()->button(QStringLiteral("general")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!before);
        QCOMPARE(notes->reference().referenceArray, general);

        const int row = int(general.size()) - 1;
        app->tap(notes->referenceList()->findByName(QString::number(row)));
        app->advance(10);
        QVERIFY(notes->reference().resultsActive);
        SubDialogResults *pager = notes->referencePager();
        QVERIFY(pager);
        const int start = pager->resultIndex();
        QVERIFY(pager->page()->heading() == general.at(row));
        // A second row tap while the pager is open opens nothing.
        notes->listReferenceClick(valueSet("referenceList", "0"));
        QCOMPARE(notes->referencePager(), pager);
        app->advance(500);

        // Swipes turn pages only from the pager's bottom band, and only in the first view.
        const double band = notes->menuY - notes->reference().resultsSwipeSize * notes->scaleFactor;
        notes->fnGestureDetected(QStringLiteral("RIGHT_TO_LEFT"), band - 5);
        app->advance(1000);
        QCOMPARE(pager->resultIndex(), start);
        notes->fnGestureDetected(QStringLiteral("RIGHT_TO_LEFT"), band + 5);
        app->advance(1000);
        QCOMPARE(pager->resultIndex(), start + 1);
        notes->fnGestureDetected(QStringLiteral("UP_TO_DOWN"), band + 5);
        notes->fnGestureDetected(QStringLiteral("LEFT_TO_RIGHT"), band + 5);
        app->advance(1000);
        QCOMPARE(pager->resultIndex(), start);

        // Its close ends it; a row tap opens a new one.
        app->tap(pager->findByName(QStringLiteral("btn_close")));
        app->advance(1000);
        QVERIFY(!notes->reference().resultsActive);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!notes->referencePager());
        notes->listReferenceClick(valueSet("referenceList", "0"));
        QVERIFY(notes->reference().resultsActive);
    }

    // Notes are written at a note tap, and as the Notes view is left; they are there after
    // a restart.
    void notesSavedAtANoteTap()
    {
        start(false);
        ScreenNotes *notes = tab();
        choose(notes, 3);
        QCOMPARE(field(notes, "txtNote1Title")->text(), QStringLiteral("Note #1"));
        body(notes)->setText(QStringLiteral("Goblins in the mill\nTwo of them"));
        field(notes, "txtNote3Title")->setText(QStringLiteral("Mill"));
        Trace::Capture trace;
        choose(notes, 1);
        QCOMPARE(saves(trace), 1);
        QCOMPARE(model().getNotes().value(0), QStringLiteral("Goblins in the mill\nTwo of them"));
        QCOMPARE(model().getNotesTitles().value(2), QStringLiteral("Mill"));
        choose(notes, 3);
        QCOMPARE(saves(trace), 1); // nothing new to write
        QCOMPARE(lines(body(notes)->text()), QStringLiteral("Goblins in the mill\nTwo of them"));

        app->tap(notes->notesPanel()->childByName(QStringLiteral("btn5")));
        QCOMPARE(saves(trace), 2);
        QCOMPARE(notes->notes().activeNote, 5);
        QCOMPARE(notes->notes().previousNote, 1);
        QCOMPARE(model().getNotes().value(0), QStringLiteral("Goblins in the mill\nTwo of them"));
        QCOMPARE(model().getNotesTitles().value(2), QStringLiteral("Mill"));
        QVERIFY(body(notes)->text().isEmpty());
        auto *selector = notes->notesPanel()->child<Sprite>(QStringLiteral("noteSelectNotes"));
        QCOMPARE(selector->child<TextField>(QStringLiteral("title"))->text(), QStringLiteral("Note 5"));
        auto *border = notes->notesPanel()->child<Sprite>(QStringLiteral("btn_border"));
        QCOMPARE(border->y(), notes->notesPanel()->child<Sprite>(QStringLiteral("btn5"))->y() + 1);

        // The note already shown: saved and shown again unchanged.
        body(notes)->setText(QStringLiteral("five"));
        app->tap(notes->notesPanel()->childByName(QStringLiteral("btn5")));
        QCOMPARE(body(notes)->text(), QStringLiteral("five"));
        QCOMPARE(model().getNotes().value(4), QStringLiteral("five"));

        // Focusing title field 1 saves note 5 and shows note 1.
        body(notes)->setText(QStringLiteral("five, edited"));
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(app->shell->stage(), &activate);
        field(notes, "txtNote1Title")->setFocus();
        QCOMPARE(notes->notes().activeNote, 1);
        QCOMPARE(model().getNotes().value(4), QStringLiteral("five, edited"));
        QCOMPARE(lines(body(notes)->text()), QStringLiteral("Goblins in the mill\nTwo of them"));

        app->stop();
        model().resetForTests();
        model().getData();
        QCOMPARE(model().getNotes().value(0), QStringLiteral("Goblins in the mill\nTwo of them"));
        QCOMPARE(model().getNotes().value(4), QStringLiteral("five, edited"));
        QCOMPARE(model().getNotesTitles().value(2), QStringLiteral("Mill"));
    }

    // A note typed and never tapped away from is not lost: it is in the record after a
    // pause in typing, after leaving the Notes view or the tools tab, and after closing
    // the window or quitting from the restart notice.
    void typedNoteIsKept_data()
    {
        QTest::addColumn<int>("road");
        QTest::newRow("pause in typing") << int(Pause);
        QTest::newRow("Notes view left") << int(NotesViewLeft);
        QTest::newRow("tools tab left") << int(TabLeft);
        QTest::newRow("window closed") << int(WindowClosed);
        QTest::newRow("quit notice OK") << int(QuitNotice);
    }
    void typedNoteIsKept()
    {
        QFETCH(int, road);
        start();
        ScreenNotes *notes = tab();
        choose(notes, 3);
        choose(tab(true), 3);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(app->shell->stage(), &activate);
        app->tap(body(notes));
        typeInto(app->shell->stage(), QStringLiteral("Ogre"));
        QCOMPARE(body(notes)->text(), QStringLiteral("Ogre"));
        const QString typed = QStringLiteral("Ogre at the bridge");

        switch (Road(road)) {
        case Pause:
            app->advance(1000);
            typeInto(app->shell->stage(), QStringLiteral(" at the bridge"));
            app->advance(1000); // the pause starts again at every key
            QVERIFY(model().getNotes().value(0).isEmpty());
            app->advance(600);
            break;
        case NotesViewLeft:
            typeInto(app->shell->stage(), QStringLiteral(" at the bridge"));
            choose(notes, 2);
            break;
        case TabLeft:
            typeInto(app->shell->stage(), QStringLiteral(" at the bridge"));
            app->shell->menuClickUpdateScreens(2);
            app->advance(1500);
            break;
        case WindowClosed:
        case QuitNotice: {
            typeInto(app->shell->stage(), QStringLiteral(" at the bridge"));
            StageView view(app->shell->stage());
            view.show();
            if (road == QuitNotice) {
                app->shell->screenDice()->showQuit(CustomEvent("quitTrigger"));
                app->advance(1500);
            }
            bool hung = false;
            QTimer::singleShot(0, &view, [&] {
                if (road == WindowClosed) {
                    view.close();
                    return;
                }
                for (QGraphicsItem *item : app->shell->stage()->items())
                    if (auto *button = qobject_cast<Sprite *>(item->toGraphicsObject());
                        button && button->name() == QLatin1String("btn_quit_OK"))
                        app->tap(button);
            });
            // Only a guard against a hang: the app is expected to end at once.
            QTimer::singleShot(20000, &view, [&] {
                hung = true;
                QCoreApplication::exit(1);
            });
            QCOMPARE(QCoreApplication::exec(), 0);
            QVERIFY(!hung);
            break;
        }
        }
        QCOMPARE(model().getNotes().value(0), typed);
        // The other view shows what was kept.
        QCOMPARE(body(tab(true))->text(), typed);
        app->stop();
        model().resetForTests();
        model().getData();
        QCOMPARE(model().getNotes().value(0), typed);
    }

    // In the dual view a save in one view shows in the other, where nothing typed is lost
    // and nothing older is written back.
    void dualViewNotesStayCurrent()
    {
        start();
        ScreenNotes *left = tab();
        ScreenNotes *right = tab(true);
        choose(left, 3);
        choose(right, 3);
        field(right, "txtNote7Title")->setText(QStringLiteral("Typed on the right"));
        body(left)->setText(QStringLiteral("left body"));
        field(left, "txtNote2Title")->setText(QStringLiteral("Left title"));
        app->tap(left->notesPanel()->childByName(QStringLiteral("btn1")));
        QCOMPARE(body(right)->text(), QStringLiteral("left body"));
        QCOMPARE(field(right, "txtNote2Title")->text(), QStringLiteral("Left title"));
        QCOMPARE(field(right, "txtNote7Title")->text(), QStringLiteral("Typed on the right"));

        // The right view's save keeps the left view's edit and adds its own.
        app->tap(right->notesPanel()->childByName(QStringLiteral("btn4")));
        QCOMPARE(model().getNotes().value(0), QStringLiteral("left body"));
        QCOMPARE(model().getNotesTitles().value(1), QStringLiteral("Left title"));
        QCOMPARE(model().getNotesTitles().value(6), QStringLiteral("Typed on the right"));
        QCOMPARE(field(left, "txtNote7Title")->text(), QStringLiteral("Typed on the right"));
    }

    void shareButton()
    {
        start();
        ScreenNotes *notes = tab();
        choose(notes, 3);
        Sprite *share = notes->notesPanel()->child<Sprite>(QStringLiteral("notes2Share"));
        SystemClipboard::setText(QStringLiteral("before"));
        app->tap(share); // an empty body does nothing
        QVERIFY(shared().isEmpty());
        QVERIFY(!notes->findByName(QStringLiteral("dataCopied")));

        body(notes)->setText(QStringLiteral("Torches: 3\nRations: 2"));
        app->tap(share);
        QCOMPARE(shared(), QStringList{"Torches: 3\nRations: 2"});
        QCOMPARE(SystemClipboard::text(), QStringLiteral("Torches: 3\nRations: 2"));
        QVERIFY(notes->findByName(QStringLiteral("dataCopied")));
        QVERIFY(model().getNotes().value(0).isEmpty()); // sharing saves nothing

        // Nothing while the share page is chosen.
        app->tap(notes->notesPanel()->childByName(QStringLiteral("noteSelectShare")));
        app->advance(600);
        notes->notes2Share();
        QCOMPARE(shared().size(), 1);
        notes->notes2ShareOver();
        QVERIFY(!share->childByName(QStringLiteral("notes2ShareBackground"))->isVisible());
        app->tap(notes->notesPanel()->childByName(QStringLiteral("noteSelectNotes")));
        app->advance(600);
        notes->notes2ShareOver();
        QVERIFY(share->childByName(QStringLiteral("notes2ShareBackground"))->isVisible());
        notes->notes2ShareOut();
        QVERIFY(!share->childByName(QStringLiteral("notes2ShareBackground"))->isVisible());
    }

    // Shares reach both views whatever shows, newest first, as plain text.
    void sharePage()
    {
        start();
        choose(tab(), 1);
        shareIn(QStringLiteral("A <b>dragon</b>\n\nShared by Ann\n\n*****\n\n"));
        shareIn(QStringLiteral("B & C\n\nShared by Bo\n\n*****\n\n"));
        for (bool second : {false, true}) {
            ScreenNotes *notes = tab(second);
            const QString page = lines(sharePage(notes)->text());
            QVERIFY(page.startsWith(QLatin1String("B & C\n\nShared by Bo")));
            QVERIFY(page.contains(QLatin1String("A <b>dragon</b>")));
            QCOMPARE(notes->sharedResults(), page);
        }
        ScreenNotes *notes = tab(true);
        choose(notes, 3);
        app->tap(notes->notesPanel()->childByName(QStringLiteral("noteSelectShare")));
        QVERIFY(sharePage(notes)->isVisible());
        QVERIFY(notes->notesPanel()->childByName(QStringLiteral("shareField"))->isVisible());
        app->tap(notes->notesPanel()->childByName(QStringLiteral("noteSelectNotes")));
        QVERIFY(!sharePage(notes)->isVisible());
    }

    // Shares are added to the page one by one, and the oldest taken off its end at the
    // limit; the page must show exactly what it shows when set with the whole text at
    // once: the same text, wrapping, height and pixels, from top to bottom, with the look
    // of the drawn field it stands in for. The shares include ones without a closing line
    // break (they run on into the older one), every form of line break, empty ones, a line
    // too long for the width and wide characters.
    void sharePageAsIfSetWhole_data()
    {
        QTest::addColumn<int>("shares");
        QTest::newRow("a few") << 9;
        QTest::newRow("past the limit") << ShareLog::limit + 23;
    }
    void sharePageAsIfSetWhole()
    {
        QFETCH(int, shares);
        start();
        const QStringList kinds{
            QStringLiteral("A <b>dragon</b> %1\n\nShared by Ann\n\n*****\n\n"),
            QStringLiteral("no closing break %1"),
            QStringLiteral("two\r\nlines %1\r\n"),
            QStringLiteral("old\rbreaks %1\r"),
            QString(),
            QStringLiteral("\n"),
            QStringLiteral("%1 ") + QString(260, u'w') + QStringLiteral(" wraps anywhere\n"),
            QStringLiteral("Zw\u00f6lf \u00c4xte \u2014 \U0001F409 %1\n\n"),
        };
        for (int n = 0; n < shares; ++n) {
            const QString kind = kinds.at(n % kinds.size());
            shareIn(kind.contains(QLatin1String("%1")) ? kind.arg(n) : kind);
        }

        // Each item drawn alone, band by band.
        auto band = [](QGraphicsItem *item, const QRectF &area) {
            QGraphicsScene scene;
            QGraphicsItem *parent = item->parentItem();
            const QPointF at = item->pos();
            item->setParentItem(nullptr);
            scene.addItem(item);
            item->setPos(0, 0);
            QImage image(area.size().toSize(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                scene.render(&painter, QRectF(QPointF(), area.size()), area);
            }
            scene.removeItem(item);
            item->setParentItem(parent);
            item->setPos(at);
            return image;
        };
        for (bool second : {false, true}) {
            ScreenNotes *notes = tab(second);
            SharePage *page = sharePage(notes);
            QVERIFY(page);
            const QString whole = notes->sharedResults();
            QCOMPARE(page->text(), lines(whole));
            if (shares > ShareLog::limit)
                QVERIFY(page->pieceCount() > 1); // laid out in more than one piece

            // The field the page stands in for, as drawn, set whole.
            std::unique_ptr<Sprite> art(UiArt::make(QStringLiteral("NotesText")));
            auto *field = art->child<TextField>(QStringLiteral("shareText"));
            QVERIFY(field);
            field->setMultiline(true);
            field->setText(whole);
            QCOMPARE(page->textHeight(), field->textHeight());
            const QRectF top(0, 0, field->boxWidth(), 700);
            QCOMPARE(band(page, top), band(field, top));

            SharePage setWhole;
            setWhole.setLook(field->font(), field->color(), field->boxWidth());
            setWhole.setText(whole);
            QCOMPARE(page->textHeight(), setWhole.textHeight());
            for (double y = 0; y < page->textHeight(); y += 700) {
                const QRectF area(0, y, field->boxWidth(), 700);
                QCOMPARE(band(page, area), band(&setWhole, area));
            }
        }
    }

    // However long a result, its text shows only on the parchment: the gap between the
    // parchment and the buttons below it looks the same with the text as without.
    void resultTextStaysOnItsParchment_data()
    {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<int>("row");
        QTest::newRow("desktop, character") << true << 0;
        QTest::newRow("desktop, mercurial") << true << 29;
        QTest::newRow("tablet, demon") << false << 6;
    }
    void resultTextStaysOnItsParchment()
    {
        QFETCH(bool, dual);
        QFETCH(int, row);
        start(dual);
        ScreenNotes *notes = tab();
        choose(notes, 1);
        {
            SeededRandom random(row);
            tapRow(notes, row);
        }
        app->advance(1000);
        Sprite *panel = notes->resultsPanel();
        QVERIFY(panel && notes->resultsText());
        // The parchment's lower edge, and the top of the buttons, on the display.
        const double parchmentBottom = panel->mapToScene(QPointF(0, 691)).y();
        const double buttonsTop = button(notes, QStringLiteral("btnOK"))->sceneBoundingRect().top();
        QVERIFY(buttonsTop > parchmentBottom + 2);
        const QRectF panelOnStage = panel->sceneBoundingRect();
        const QRect gap =
            QRectF(QPointF(panelOnStage.left(), parchmentBottom + 1), QPointF(panelOnStage.right(), buttonsTop - 1))
                .toAlignedRect();
        const QImage withText = drawn(gap);
        notes->resultsText()->setVisible(false);
        QCOMPARE(withText, drawn(gap));
    }

    // The copy toast is solid from the moment it appears until it starts to go: the text
    // under it never shows through its message.
    void copyToastHidesTheTextBelowIt()
    {
        start();
        ScreenNotes *notes = tab();
        choose(notes, 1);
        tapRow(notes, 0);
        app->advance(1000);
        app->tap(button(notes, QStringLiteral("btnGenerateCopy")));
        auto *toast = qobject_cast<Sprite *>(notes->findByName(QStringLiteral("dataCopied")));
        QVERIFY(toast);
        auto *message = toast->child<TextField>(QStringLiteral("message"));
        QVERIFY(message);
        QCOMPARE(message->text(), QStringLiteral("Data Copied/Shared"));
        for (int ms : {150, 150, 300}) {
            app->advance(ms);
            QCOMPARE(toast->effectiveOpacity(), 1.0);
            const QRect area = message->sceneBoundingRect().toAlignedRect();
            drawn(area); // drawings and lines drawn a second time in place are copied: compare copies
            const QImage over = drawn(area);
            notes->resultsText()->setVisible(false);
            const QImage bare = drawn(area);
            notes->resultsText()->setVisible(true);
            QCOMPARE(over, bare);
        }
    }

    // Every view of the tab paints, the generator list with its result panel included.
    void paints()
    {
        start();
        for (int item : {1, 3, 2}) {
            choose(tab(), item, 0);
            choose(tab(true), item, 0);
            for (int i = 0; i < 20; ++i) {
                app->advance(50);
                QImage image(1000, 800, QImage::Format_ARGB32);
                QPainter painter(&image);
                app->shell->stage()->render(&painter);
            }
        }
    }
};

// Supplies main() and runs the tests on one TestNotesScreen. The generated include below is needed
// because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestNotesScreen)
#include "tst_notesscreen.moc"
