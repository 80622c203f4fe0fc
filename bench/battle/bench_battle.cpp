// The battle tracker's heavy steps: rebuilding the battle list of 500 combatants (the
// sort by initiative, the three arrays and a new list with all its rows, on the
// display), reading an encounter text of 200 foe lines, and the fighter dialog's OK in
// a fight as large as the record keeps (the party written back, the fight saved and
// listed again, alone and with the other view's panel open too). Medians of 50 runs.
// Last, a foe list of 200 KB pasted into the foes dialog and refused.

#include "../support/BenchApp.h"
#include "../support/Timing.h"
#include "classes/dice/BattleRules.h"
#include "classes/dice/DialogAddFighter.h"
#include "classes/dice/DialogFighterStats.h"
#include "classes/dice/SubDialogBattle.h"
#include "classes/dice/WebHost.h"
#include "classes/main/Main.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Ticker.h"

#include <QApplication>

#include <cstdio>
#include <functional>

namespace {

CombatantList fight(int count)
{
    CombatantList list;
    for (int i = 0; i < count; ++i) {
        auto c = std::make_shared<Combatant>();
        c->name = QStringLiteral("Fighter %1").arg(i);
        c->initMod = i % 5 - 2;
        // Texts, markers and a few hand-edited initiatives, in no order.
        c->init = i % 50 == 0   ? QVariant(-99)
                  : i % 97 == 0 ? QVariant(QStringLiteral("soon"))
                                : QVariant(QString::number((i * 7919) % 40 - 5));
        c->hp = QString::number(i % 30 - 3);
        c->hpMax = QStringLiteral("30");
        list.append(c);
    }
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchApp bench;
    WebHost::setBase(QString()); // no fetch
    Main &shell = bench.start();
    Ticker::instance().advance(1000);

    auto *panel = new SubDialogBattle({}, {}, 0, false);
    shell.stage()->addOnTop(panel);
    Ticker::instance().advance(1000);
    const double rebuild = timeRuns(
                               50, [panel] { panel->_combatants = fight(500); },
                               [panel] {
                                   panel->createBattleList();
                                   QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                               })
                               .median();

    QString encounter = QStringLiteral("#The Long Hall\n");
    for (int i = 0; i < 200; ++i)
        encounter += QStringLiteral("Foe %1, %2, %3, %4\n").arg(i).arg(i % 7 - 3).arg(4 + i % 20).arg(i % 3 ? 0 : 24);
    const QStringList lines = *BattleRules::extractBlock(encounter, QStringLiteral("The Long Hall"));
    CombatantList parsed;
    const double parse = timeRuns(50, nullptr, [&] { parsed = BattleRules::parseFoeLines(lines, 20); }).median();

    // The fighter dialog's OK, from the tap to the list shown again and the record saved.
    GlobalData &model = GlobalData::getInstance();
    model.setParty({QStringLiteral("Fighter 1,2,10,30"), QStringLiteral("Fighter 2,0,8,30"),
                    QStringLiteral("Fighter 3,1,12,30"), QStringLiteral("Fighter 4,-1,9,30")});
    auto fighterOk = [&](SubDialogBattle *opener) {
        QPointer<DialogFighterStats> stats;
        return timeRuns(
                   50,
                   [&] {
                       opener->_combatants = fight(GlobalData::maxCombatants);
                       opener->createBattleList();
                       opener->showFighter(GlobalData::maxCombatants / 2);
                       stats = qobject_cast<DialogFighterStats *>(opener->dialog.data());
                       Ticker::instance().advance(1000);
                       QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                   },
                   [&] {
                       if (stats)
                           stats->showFighterOK();
                       QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                   })
            .median();
    };
    // What the OK is made of: the record written whole, and the list of 1,000 made again.
    model.setCombatants(fight(GlobalData::maxCombatants));
    const double save = timeRuns(50, nullptr, [&] { model.saveData(); }).median();
    const double relist = timeRuns(
                              50, [&] { panel->_combatants = fight(GlobalData::maxCombatants); },
                              [&] {
                                  panel->createBattleList();
                                  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                              })
                              .median();
    const double okAlone = fighterOk(panel);
    auto *other = new SubDialogBattle({}, {}, 0, true);
    shell.stage()->addOnTop(other);
    Ticker::instance().advance(1000);
    const double okBoth = fighterOk(panel);

    // A foe list of 200 KB pasted into the foes dialog (1.1 million foes by their counts),
    // and its "add", which is refused.
    const QString horde =
        QStringLiteral("Horde,0,1,1,100\n").repeated(11000) + QStringLiteral("Ogre,2,30\n").repeated(2000);
    panel->_combatants = fight(10);
    double paste = 0;
    double refuse = 0;
    bool refused = true;
    for (int i = 0; i < 5; ++i) {
        panel->addFighter();
        Ticker::instance().advance(1000);
        auto *foes = qobject_cast<DialogAddFighter *>(panel->dialog.data());
        if (!foes)
            break;
        foes->clearHint();
        paste += timeMs([&] { foes->addFighter_list->setText(horde); }) / 5;
        refuse += timeMs([&] { foes->addFighters(); }) / 5;
        refused = refused && !foes->isClosing();
        foes->cancel();
        Ticker::instance().advance(1000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::printf("battle list of 500 combatants rebuilt: %.3f ms median (goal 5 ms)\n", rebuild);
    std::printf("encounter of %lld foe lines read: %.3f ms median, %lld foes (goal 5 ms)\n",
                static_cast<long long>(lines.size()), parse, static_cast<long long>(parsed.size()));
    std::printf("fighter OK among %d combatants: %.3f ms median, %.3f ms with the other view's list too (goal 5 ms)\n",
                GlobalData::maxCombatants, okAlone, okBoth);
    std::printf("  of which the record of %d combatants saved: %.3f ms, their list made again: %.3f ms\n",
                GlobalData::maxCombatants, save, relist);
    std::printf("foe list of %lld KB pasted: %.1f ms; its add %s in %.1f ms (means of 5)\n",
                static_cast<long long>(horde.size() / 1024), paste, refused ? "refused" : "NOT refused", refuse);
    return 0;
}
