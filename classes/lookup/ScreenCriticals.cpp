/*
 * Builds the controls for a critical roll, fills a list with the table titles from the criticals
 * file, and answers a tap on a title with a roll or a lookup. The tap stores the title in
 * currentValue and reads the file again, this time for that table's rows. The rows then go to
 * criticalsRoll, which works out the total, picks the matching row and hands the pages to the
 * results view. Each file read continues in a callback, so the steps are chained through members
 * and not through return values.
 */
#include "classes/lookup/ScreenCriticals.h"

#include "classes/lookup/CriticalRules.h"
#include "classes/lookup/TableFile.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/ComponantButtonArray.h"
#include "classes/ui/ComponantThrowImage.h"
#include "classes/ui/ComponantThrowList.h"
#include "classes/ui/ComponantThrowSelector.h"

#include <algorithm>

namespace {
// Used both to list the titles and to fetch one table's rows, so that a title from the list is
// looked up in the group it came from.
const QString tablesGroup = QStringLiteral("criticals");
}

// Static because the constructor calls it to make the base class's argument, before any part of
// the object exists.
TableTab::Setup ScreenCriticals::frameSetup()
{
    Setup s;
    s.fileName = QStringLiteral("criticals.xml");
    s.lookupName = QStringLiteral("criticalsLookupButtons");
    s.resultsName = QStringLiteral("criticalsResults");
    s.helpID = 5;
    s.firstViewLess = 0.01;
    s.secondViewLess = 0.21;
    return s;
}

ScreenCriticals::ScreenCriticals(int menu, bool second) : TableTab(frameSetup(), menu, second)
{
}

void ScreenCriticals::addedToDisplay()
{
    putBackground();
    loadLookupButtons();
    loadLargeButtons();
    addRollControl(addLabel(QStringLiteral("Set Critical Die and Mods"), 60, QStringLiteral("criticalText1")));
    addRollControl(addLabel(QStringLiteral("Select Critical Type to Roll"), 462, QStringLiteral("criticalText2")));
    loadCriticalsList();
    loadModeMenu();
    putHelpIcon();
}

void ScreenCriticals::loadLargeButtons()
{
    // Laid out on the 600-unit design and scaled to the view as one block.
    wheelBlock = new Sprite;
    wheelBlock->setName(QStringLiteral("wheelBlock"));
    otherMod = new ComponantThrowSelector(QStringLiteral("otherMod"), 0, 0, 175, 175, -10, 10, 0,
                                          QStringLiteral("Btn_large_number"), QStringLiteral("Other Mods"));
    actionDie = new ComponantThrowImage(QStringLiteral("criticalsDie"), 187, 0, 175, 175, CriticalRules::diePictures(),
                                        1, QStringLiteral("Btn_large_number"), QStringLiteral("Critical Die"));
    luckMod = new ComponantThrowSelector(QStringLiteral("luckMod"), 374, 0, 175, 175, -6, 6, 0,
                                         QStringLiteral("Btn_large_number"), QStringLiteral("Luck Mod"));
    // diceCount() reads the number out of these captions, so they must stay one character followed
    // by a digit.
    dieMultiple =
        new ComponantButtonArray(QStringLiteral("dieMultiple"), QStringLiteral("Btn_small_white"),
                                 {QStringLiteral("x1"), QStringLiteral("x2"), QStringLiteral("x3")}, 1, 3,
                                 QStringLiteral("x1"), 6, 80, 10, int(defaultStageWidth), int(defaultStageHeight));
    addChild(wheelBlock);
    // The wheels are of two different classes, and the braced list needs one common type, hence
    // the casts.
    for (Sprite *wheel :
         {static_cast<Sprite *>(otherMod), static_cast<Sprite *>(actionDie), static_cast<Sprite *>(luckMod)})
        wheelBlock->addChild(wheel);
    wheelBlock->addChild(dieMultiple);
    // One row as wide as one wheel, under the die wheel.
    const double rowWidth = dieMultiple->width();
    // Brings the row to a wheel's width of 175: a row 350 wide gets k = 0.5. A row that reports no
    // width keeps its size, which avoids a division by zero.
    const double k = rowWidth > 0 ? 175 / rowWidth : 1;
    dieMultiple->setScaleX(k);
    dieMultiple->setScaleY(k);
    dieMultiple->setPos(187, 185);

    wheelBlock->setScaleX(scaleFactor);
    wheelBlock->setScaleY(scaleFactor);
    // 549 is the block's design width, the last wheel's x of 374 plus its 175. On a stage 600 wide
    // at scale 1 the block starts at x 25.5. The height is a share of the stage height, so it does
    // not follow scaleFactor.
    wheelBlock->setPos((currentStageWidth - 549 * scaleFactor) / 2, 126.0 / 1024 * currentStageHeight);
    addRollControl(wheelBlock);
}

void ScreenCriticals::loadCriticalsList()
{
    readTableFile([this](const QByteArray &xml) { xmlLoadComplete(xml); });
}

void ScreenCriticals::xmlLoadComplete(const QByteArray &xml)
{
    // An unreadable file gives no titles; criticalsArray then stays as it was and no list is made.
    const std::optional<QStringList> titles = TableFile::titles(xml, tablesGroup);
    if (!titles)
        return;
    criticalsArray = *titles;
    updateCriticalsList();
}

void ScreenCriticals::updateCriticalsList()
{
    // The list is built once; a later load while it exists adds no second one.
    if (list)
        return;
    list = loadTitleList(QStringLiteral("criticalsList"), criticalsArray,
                         [this](const CustomEvent &e) { listCriticalsClick(e); });
}

void ScreenCriticals::listCriticalsClick(const CustomEvent &event)
{
    const QString title = titleOfRow(event, criticalsArray);
    if (title.isNull())
        return;
    // Must be set before the rows are loaded: the callback takes no title along and reads
    // currentValue when it runs.
    currentValue = title;
    loadResults();
}

void ScreenCriticals::loadResults()
{
    readTableFile([this](const QByteArray &xml) { xmlResultsLoadComplete(xml); });
}

void ScreenCriticals::xmlResultsLoadComplete(const QByteArray &xml)
{
    const std::optional<QList<TableRow>> rows = TableFile::rows(xml, tablesGroup, currentValue);
    // An unreadable file or a table without rows ends here, before anything is rolled or logged.
    // criticalsRoll relies on having at least one row.
    if (!rows || rows->isEmpty())
        return;
    criticalsRoll(currentValue, *rows);
}

// Drops the first character and reads the rest: "x3" gives 3. A missing control or an unreadable
// caption converts to 0, which is out of range and becomes one die.
int ScreenCriticals::diceCount() const
{
    const QString chosen = dieMultiple ? dieMultiple->value() : QString();
    const int n = chosen.mid(1).toInt();
    return n >= 1 && n <= 3 ? n : 1;
}

void ScreenCriticals::criticalsRoll(const QString &title, const QList<TableRow> &rows)
{
    const bool rolled = !isLookup();
    int roll = 0;
    int total = 0;
    if (rolled) {
        const int dice = diceCount();
        // The wheel's value is a position among the die pictures, not a number of sides, so it has
        // to be translated.
        const int size = CriticalRules::dieSize(actionDie ? actionDie->value() : 1);
        const int luck = luckMod ? luckMod->value() : 0;
        const int other = otherMod ? otherMod->value() : 0;
        roll = TableRows::rollDice(dice, size, [](int lo, int hi) { return randRange(lo, hi); });
        // The total is not clamped. Two d12 showing 20 with luck 1 and other -3 give 18, but a 1
        // with luck -6 and other -10 gives -15.
        total = roll + luck + other;
        const QString user = model().optionsUserName;
        EventBroadcaster::raise(QStringLiteral("addToRollLog"),
                                CriticalRules::rollLine(user, title, dice, size, luck, other, total));
    } else {
        // A lookup ignores the wheels and writes nothing to the roll log.
        roll = total = lookupValue();
    }
    const int chosen = TableRows::choose(rows, total);
    const QStringList pages = CriticalRules::pages(rows, rolled, roll, total);
    // `chosen` indexes the rows and the pages alike, so there must be one page per row in the same
    // order. When it is negative no row matched: the first page opens and the chosen text is
    // empty.
    showResults(pages, std::max(chosen, 0), chosen >= 0 ? pages.at(chosen) : QString());
}
