/*
 * Builds the fumble controls, lists the table titles from the fumbles file and resolves a tapped
 * title into a page of results. The title does more than find the rows: it also settles the kind
 * of table, and FumbleRules uses that kind to decide which dice are rolled and how the modifiers
 * count. A tap stores the title in currentValue, a second file read fetches the rows, and
 * fumblesRoll then rolls or takes the looked-up number and shows the matching row. A title of
 * unknown kind stops there without a result.
 */
#include "classes/lookup/ScreenFumbles.h"

#include "classes/lookup/TableFile.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/ComponantThrowImage.h"
#include "classes/ui/ComponantThrowList.h"
#include "classes/ui/ComponantThrowSelector.h"
#include "platform/TextField.h"
#include "platform/core/Trace.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {
// Both file readers below ask for this group, so the titles listed and the rows fetched come from
// the same set of tables.
const QString tablesGroup = QStringLiteral("fumbles");
} // namespace

TableTab::Setup ScreenFumbles::frameSetup()
{
    Setup s;
    s.fileName = QStringLiteral("fumbles.xml");
    s.lookupName = QStringLiteral("fumblesLookupButtons");
    s.resultsName = QStringLiteral("fumblesResults");
    s.helpID = 5;
    s.firstViewLess = 0.1;
    s.secondViewLess = 0.1;
    return s;
}

ScreenFumbles::ScreenFumbles(int menu, bool second) : TableTab(frameSetup(), menu, second)
{
}

// Only two of the three captions are placed here; the one above the list waits until the titles
// have been read.
void ScreenFumbles::addedToDisplay()
{
    putBackground();
    loadLookupButtons();
    loadLargeButtons();
    addRollControl(addLabel(QStringLiteral("(Set Fumble Die)"), 56, QStringLiteral("fumbleText1")));
    Sprite *second =
        addLabel(QStringLiteral("(other die types chosen automatically)"), 118, QStringLiteral("fumbleText2"));
    // The caption plate is narrower than the longer caption.
    if (auto *field = second->child<TextField>(QStringLiteral("value")))
        field->shrinkToBox(8);
    addRollControl(second);
    loadFumblesList();
    loadModeMenu();
    putHelpIcon();
}

void ScreenFumbles::loadLargeButtons()
{
    // Laid out on the 600-unit design and scaled to the view as one block.
    wheelBlock = new Sprite;
    wheelBlock->setName(QStringLiteral("wheelBlock"));
    otherMod = new ComponantThrowSelector(QStringLiteral("otherMod"), 0, 0, 175, 175, -10, 10, 0,
                                          QStringLiteral("Btn_large_number"), QStringLiteral("Other Mods"));
    actionDie = new ComponantThrowImage(QStringLiteral("fumblesDie"), 187, 0, 175, 175, FumbleRules::diePictures(), 1,
                                        QStringLiteral("Btn_large_number"), QStringLiteral("Fumble Die"));
    luckMod = new ComponantThrowSelector(QStringLiteral("luckMod"), 374, 0, 175, 175, -8, 8, 0,
                                         QStringLiteral("Btn_large_number"), QStringLiteral("Luck Mod"));
    // Sits in the middle column, 10 units below the fumble die, and offers 1 to 20 dice. Its value
    // is the number of d4 a disapproval rolls, not a die size.
    disapprovalMultiple =
        new ComponantThrowSelector(QStringLiteral("disapprovalMultiple"), 187, 185, 175, 90, 1, 20, 1,
                                   QStringLiteral("Btn_wide_number"), QStringLiteral("disapproval dice"));
    addChild(wheelBlock);
    for (Sprite *wheel : {static_cast<Sprite *>(otherMod), static_cast<Sprite *>(actionDie),
                          static_cast<Sprite *>(luckMod), static_cast<Sprite *>(disapprovalMultiple)})
        wheelBlock->addChild(wheel);
    wheelBlock->setScaleX(scaleFactor);
    wheelBlock->setScaleY(scaleFactor);
    // The three upper wheels span 549 design units (374 + 175), and the disapproval wheel lies
    // within that width, so it does not affect the centring. Vertically the block keeps its share
    // of the stage: y is 182 on a stage 1024 high and 364 on one of 2048.
    wheelBlock->setPos((currentStageWidth - 549 * scaleFactor) / 2, 182.0 / 1024 * currentStageHeight);
    addRollControl(wheelBlock);
}

void ScreenFumbles::loadFumblesList()
{
    readTableFile([this](const QByteArray &xml) { xmlLoadComplete(xml); });
}

void ScreenFumbles::xmlLoadComplete(const QByteArray &xml)
{
    const std::optional<QStringList> titles = TableFile::titles(xml, tablesGroup);
    // Without titles neither the list nor its caption appears; the wheels are already in place by
    // then.
    if (!titles)
        return;
    fumblesArray = *titles;
    updateFumblesList();
}

void ScreenFumbles::updateFumblesList()
{
    // Guards the caption as well as the list: a repeated load would otherwise put a second caption
    // on top of the first.
    if (list)
        return;
    addLabel(QStringLiteral("Select Fumble Type to Roll"), 462, QStringLiteral("fumbleText3"));
    list = loadTitleList(QStringLiteral("fumblesList"), fumblesArray,
                         [this](const CustomEvent &e) { listFumblesClick(e); });
}

void ScreenFumbles::listFumblesClick(const CustomEvent &event)
{
    // The event carries a row number, which is turned back into a title through fumblesArray, so
    // that array has to keep the order in which the list was filled.
    const QString title = titleOfRow(event, fumblesArray);
    if (title.isNull())
        return;
    currentValue = title;
    loadResults();
}

void ScreenFumbles::loadResults()
{
    // The rows are read from the file at each tap, not kept from the first read, which only took
    // the titles.
    readTableFile([this](const QByteArray &xml) { xmlResultsLoadComplete(xml); });
}

void ScreenFumbles::xmlResultsLoadComplete(const QByteArray &xml)
{
    const std::optional<QList<TableRow>> rows = TableFile::rows(xml, tablesGroup, currentValue);
    // Stops before the roll when there are no rows, since fumblesRoll opens page 0 even if nothing
    // matches and so needs at least one.
    if (!rows || rows->isEmpty())
        return;
    fumblesRoll(currentValue, *rows);
}

void ScreenFumbles::fumblesRoll(const QString &title, const QList<TableRow> &rows)
{
    // The kind is settled before the mode is looked at, so an unknown title gives no result in a
    // lookup either, and no roll reaches the log.
    const FumbleRules::Kind kind = FumbleRules::kindOf(title);
    if (kind == FumbleRules::Kind::Unknown) {
        // The packaged file names only the six tables; another title rolls nothing.
        Trace::write(QStringLiteral("unknown fumble category"));
        return;
    }
    const bool rolled = !isLookup();
    int roll = 0;
    int total = 0;
    if (rolled) {
        // Every control is passed whatever the kind, and the rules pick what they need. A control
        // that is gone counts as wheel position 1 for the die, one disapproval die, or a modifier
        // of 0.
        const FumbleRules::Roll r =
            FumbleRules::roll(kind, FumbleRules::dieSize(actionDie ? actionDie->value() : 1),
                              disapprovalMultiple ? disapprovalMultiple->value() : 1, luckMod ? luckMod->value() : 0,
                              otherMod ? otherMod->value() : 0, [](int lo, int hi) { return randRange(lo, hi); });
        roll = r.roll;
        total = r.total;
        const QString user = model().optionsUserName;
        // Logs the terms held in `r`, not the wheel values, because luck can enter the total
        // negated. A roll of 9 with the luck wheel at 2, counted as -2, and other 1 totals 8;
        // logging the wheel's 2 would give a sum that does not add up.
        EventBroadcaster::raise(QStringLiteral("addToRollLog"), FumbleRules::rollLine(user, kind, r));
    } else {
        // The number asked for stands as both roll and total, with no modifier added, and nothing
        // is logged.
        roll = total = lookupValue();
    }
    const int chosen = TableRows::choose(rows, total);
    const QStringList pages = FumbleRules::pages(kind, rows, rolled, roll, total);
    // A negative `chosen` means no row covers the total. The table still opens, at its first page,
    // but with an empty chosen text, so that page is not passed off as the result.
    showResults(pages, std::max(chosen, 0), chosen >= 0 ? pages.at(chosen) : QString());
}
