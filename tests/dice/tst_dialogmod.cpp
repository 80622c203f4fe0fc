/*
 * Opens the modifier dialog from a running dice screen and checks what OK, cancel and reset leave
 * in the GlobalData lists. init() starts a new app for each test, and open() double-clicks a die's
 * lock and waits out the slide. The tests then call the dialog's handlers directly and read the
 * slot of that die: 3 for the d6, 5 for the d8, 10 for the d20. The model is a singleton reached
 * through model(), so values set before open() are what the dialog starts from.
 */
#include "classes/dice/DialogMod.h"
#include "classes/dice/ScreenDice.h"
#include "classes/main/Main.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/ComponantButtonArray.h"
#include "platform/core/Trace.h"
#include "support/AppFixture.h"

#include <QtTest>

class TestDialogMod : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app;

    GlobalData &model() { return GlobalData::getInstance(); }

    DialogMod *open(const QString &lock)
    {
        // modDialog is read only after 600 ms, when the half-second slide is over and the dialog
        // is at rest.
        app->shell->screenDice()->doubleClick(lock);
        app->advance(600);
        return app->shell->screenDice()->modDialog;
    }

    int savesDuring(const std::function<void()> &step)
    {
        // Only lines traced while step() runs are counted; each startsWith() result adds 0 or 1.
        Trace::Capture trace;
        step();
        int saves = 0;
        for (const QString &line : trace.lines())
            saves += line.startsWith("Saving Data.");
        return saves;
    }

private slots:
    void init()
    {
        app = std::make_unique<AppFixture>();
        app->start(Layout::portrait(), 3000);
    }
    void cleanup() { app.reset(); }

    void okWithoutTapsStoresWhatWasThere()
    {
        model().getModValues()[5] = "-3"; // the d8
        DialogMod *dialog = open("mc_d8_bm");
        QVERIFY(dialog);
        QCOMPARE(dialog->modButtons->value(), QString("-3"));
        QCOMPARE(dialog->multipleButtons->value(), QString("x1"));
        // OK saves once even though nothing was changed.
        QCOMPARE(savesDuring([&] { dialog->modOK(); }), 1);
        QCOMPARE(model().getModValues()[5], QVariant("-3"));
    }

    void tapsThenOk()
    {
        DialogMod *dialog = open("mc_d20_bm");
        QCOMPARE(dialog->modButtons->value(), QString("0"));
        dialog->modButtons->setValue("7");
        dialog->multipleButtons->setValue("x3");
        dialog->modOK();
        QCOMPARE(model().getModValues()[10], QVariant("7"));
        // The list keeps the text "7", while modValueAt() gives the same slot as a number.
        QCOMPARE(model().modValueAt(10), 7);
        QCOMPARE(model().getMultipleValues()[10], QString("x3"));
        // Only the d20's slot changed.
        for (int slot = 0; slot < 14; ++slot)
            if (slot != 10)
                QCOMPARE(model().getModValues()[slot], QVariant(0));
        // The record holds it too.
        model().resetForTests();
        model().getData();
        QCOMPARE(model().getModValues()[10], QVariant("7"));
    }

    void resetThenCancelOrOk()
    {
        model().getModValues()[3] = "4";
        model().getMultipleValues()[3] = "x2";
        DialogMod *dialog = open("mc_d6_bm");
        dialog->modReset();
        // Cancel must neither save nor let the reset reach the model, so slot 3 still holds "4".
        QCOMPARE(savesDuring([&] { dialog->modCancel(); }), 0);
        QCOMPARE(model().getModValues()[3], QVariant("4"));
        app->advance(600);
        dialog = open("mc_d6_bm");
        dialog->modReset();
        dialog->modOK();
        QCOMPARE(model().getModValues()[3], QVariant(0));
        QCOMPARE(model().getMultipleValues()[3], QString("x1"));
    }

    void slidesTakeHalfASecondAtAnySpeed()
    {
        model().optionsScroll = 0.01;
        // open() is not used here because its 600 ms wait would skip the slide being measured.
        app->shell->screenDice()->doubleClick("mc_d4_bm");
        DialogMod *dialog = app->shell->screenDice()->modDialog;
        app->advance(250);
        const double halfway = dialog->screenMod->x();
        app->advance(300);
        QVERIFY(dialog->screenMod->x() != halfway);
        const double rest = dialog->screenMod->x();
        QVERIFY(rest > 0);
        dialog->modCancel();
        dialog->modCancel(); // a second tap while it leaves does nothing more
        app->advance(250);
        QVERIFY(dialog->screenMod);
        app->advance(300);
        QVERIFY(!dialog->screenMod);
    }

    void dialogsDoNotPileUp()
    {
        app->shell->screenDice()->doubleClick("mc_d4_bm");
        // A QPointer becomes null if the dialog is deleted, so the later comparisons never use a
        // dangling pointer.
        QPointer<DialogMod> first = app->shell->screenDice()->modDialog;
        app->shell->screenDice()->lockClickRight("mc_d6_bm");
        QCOMPARE(app->shell->screenDice()->modDialog.data(), first.data());
        first->modCancel();
        // A dialog that is still sliding out does not block the next one.
        app->shell->screenDice()->doubleClick("mc_d6_bm");
        QVERIFY(app->shell->screenDice()->modDialog != first);
        QCOMPARE(app->shell->screenDice()->modDialog->_dieName, QString("6"));
    }
};

QTEST_MAIN(TestDialogMod)
#include "tst_dialogmod.moc"
