#include "classes/dice/DialogMod.h"
#include "classes/dice/ScreenDice.h"
#include "classes/main/Main.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/ComponantButtonArray.h"
#include "platform/core/Trace.h"
#include "support/RecordingSoundBackend.h"
#include "support/TestEnvironment.h"

#include <QtTest>

class TestDialogMod : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<RecordingSoundBackend> sound;
    std::unique_ptr<Main> shell;

    GlobalData &model() { return GlobalData::getInstance(); }

    DialogMod *open(const QString &lock)
    {
        shell->screenDice->doubleClick(lock);
        env->advance(600);
        return shell->screenDice->modDialog;
    }

    int savesDuring(const std::function<void()> &step)
    {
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
        env = std::make_unique<TestEnvironment>();
        sound = std::make_unique<RecordingSoundBackend>();
        shell = std::make_unique<Main>(Main::Setup{"kindle", {600, 1024, DisplayOrientation::Default, "linux"}});
        shell->initMain();
        env->advance(3000);
    }
    void cleanup()
    {
        shell.reset();
        sound.reset();
        env.reset();
    }

    void okWithoutTapsStoresWhatWasThere()
    {
        model().getModValues()[5] = "-3"; // the d8
        DialogMod *dialog = open("mc_d8_bm");
        QVERIFY(dialog);
        QCOMPARE(dialog->modButtons->value(), QString("-3"));
        QCOMPARE(dialog->multipleButtons->value(), QString("x1"));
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
        QCOMPARE(savesDuring([&] { dialog->modCancel(); }), 0);
        QCOMPARE(model().getModValues()[3], QVariant("4"));
        env->advance(600);
        dialog = open("mc_d6_bm");
        dialog->modReset();
        dialog->modOK();
        QCOMPARE(model().getModValues()[3], QVariant(0));
        QCOMPARE(model().getMultipleValues()[3], QString("x1"));
    }

    void slidesTakeHalfASecondAtAnySpeed()
    {
        model().optionsScroll = 0.01;
        shell->screenDice->doubleClick("mc_d4_bm");
        DialogMod *dialog = shell->screenDice->modDialog;
        env->advance(250);
        const double halfway = dialog->screenMod->x();
        env->advance(300);
        QVERIFY(dialog->screenMod->x() != halfway);
        const double rest = dialog->screenMod->x();
        QVERIFY(rest > 0);
        dialog->modCancel();
        dialog->modCancel(); // a second tap while it leaves does nothing more
        env->advance(250);
        QVERIFY(dialog->screenMod);
        env->advance(300);
        QVERIFY(!dialog->screenMod);
    }

    void dialogsDoNotPileUp()
    {
        shell->screenDice->doubleClick("mc_d4_bm");
        QPointer<DialogMod> first = shell->screenDice->modDialog;
        shell->screenDice->lockClickRight("mc_d6_bm");
        QCOMPARE(shell->screenDice->modDialog.data(), first.data());
        first->modCancel();
        shell->screenDice->doubleClick("mc_d6_bm");
        QVERIFY(shell->screenDice->modDialog != first);
        QCOMPARE(shell->screenDice->modDialog->_dieName, QString("6"));
    }
};

QTEST_MAIN(TestDialogMod)
#include "tst_dialogmod.moc"
