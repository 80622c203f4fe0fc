/*
 * Gives the table tabs their shared frame: background, lookup grid, mode switch, file reading and
 * results pager. The mode menu leads to subMenuClick(), which stores the mode and has
 * slideControls() swap the grid with the registered roll controls. A list tap goes to the tab's
 * own handler, which asks readTableFile() for the bytes and passes finished pages to
 * showResults(). From then on resultsActive blocks a second pager until the open one raises its
 * "_unBlur" event and unBlur() takes it down. The grid and the roll controls must exist before the
 * mode menu is loaded, because loading it already runs a switch.
 */
#include "classes/lookup/TableTab.h"

#include "classes/lookup/TableFile.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/shell/PlaySound.h"
#include "classes/shell/UiArt.h"
#include "classes/ui/ComponantButtonArray.h"
#include "classes/ui/ComponantThrowList.h"
#include "classes/ui/DialogHelp.h"
#include "classes/ui/SubDialogResults.h"
#include "platform/Tween.h"
#include "platform/core/Numbers.h"

#include <QGraphicsScene>

#include <algorithm>

TableTab::TableTab(const Setup &s, int menu, bool second) : Screen(menu), secondScreen(second), setup(s)
{
    // Worked out once here and reused by every mode switch, whereas the pager asks speed() again
    // each time it opens.
    scrollSpeed = modeSwitchDuration(speed(), secondScreen ? setup.secondViewLess : setup.firstViewLess, secondScreen);
}

// Members are destroyed before the base class takes its child items down, so a pager left to the
// base would still exist after resultArray had gone. With no pager open the pointer is null and
// the delete does nothing.
TableTab::~TableTab()
{
    // The pager refers to resultArray; it must not outlive it.
    delete resultsScreen.data();
}

double TableTab::modeSwitchDuration(double speed, double less, bool second)
{
    // With less at 0.1 the two ordinary durations become 0.6 and 0.4. The last argument is not
    // reduced, so the shortest switch stays at 0.01 in the first view and 0 in the second.
    return durationFor(speed, 0.7 - less, 0.5 - less, second ? 0 : 0.01);
}

double TableTab::speed() const
{
    return model().scrollSpeed();
}

int TableTab::lookupValue() const
{
    return lookupButtons ? Numbers::readInteger(lookupButtons->value()) : 0;
}

// --- building -----------------------------------------------------------------------------

void TableTab::putBackground()
{
    background = UiArt::make(QStringLiteral("FieldGeneral"));
    background->setWidth(currentStageWidth);
    background->setHeight(currentStageHeight);
    // Siblings are drawn in the order they are added, so the background has to come first to lie
    // beneath the rest.
    addChild(background);
}

void TableTab::loadLookupButtons()
{
    QVariantList labels;
    for (int i = 0; i <= 41; ++i)
        labels << QString::number(i);
    lookupButtons =
        new ComponantButtonArray(setup.lookupName, QStringLiteral("Btn_small_brown"), labels, 0, 41,
                                 QStringLiteral("0"), 7, 50, 5, int(defaultStageWidth), int(defaultStageHeight));
    addChild(lookupButtons);
    lookupButtons->setScaleX(scaleFactor);
    lookupButtons->setScaleY(scaleFactor);
    // The home position centres the grid, but the grid itself waits hidden one unit past the right
    // edge until slideControls() brings it in.
    lookupHomeX = (currentStageWidth - lookupButtons->width()) / 2;
    lookupButtons->setPos(currentStageWidth + 1, 90.0 / 1024 * currentStageHeight);
    lookupButtons->setVisible(false);
}

// The control's present x becomes the place it returns to in roll mode, so it must be positioned
// before it is handed over. A null control is ignored.
void TableTab::addRollControl(Sprite *control)
{
    if (control)
        rollControls.append({control, control->x()});
}

ComponantThrowList *TableTab::loadTitleList(const QString &listName, const QStringList &titles,
                                            std::function<void(const CustomEvent &)> onTap)
{
    // Laid out on the 600-unit design, from under the list caption down to the tab bar.
    const double top = 505.0 / 1024 * currentStageHeight;
    const double bottom = menuY - 8 * scaleFactor;
    // The list is sized in design units and scaled afterwards, hence the division. With a stage
    // height of 2048, menuY 1800 and scale 2, top is 1010 and bottom 1784, giving a height of 387
    // that scales back to 774. A scale of zero or less counts as 1, and a negative height becomes
    // 0.
    const double sf = scaleFactor > 0 ? scaleFactor : 1;
    auto *list = new ComponantThrowList(listName, titles, 15, 0, 570, std::max(0.0, (bottom - top) / sf),
                                        QColor(Qt::black), QColor(), true, QString(), QString(), {}, QColor(), {},
                                        QColor(), 0, model().optionsList);
    list->listen<CustomEvent>(CustomEvent::valueSetType(list->listName()), std::move(onTap));
    addChild(list);
    list->setScaleX(sf);
    list->setScaleY(sf);
    list->setPos(0, top);
    return list;
}

// The event carries the row index as text. With three titles "2" gives the last one, while "3",
// "-1" or a text that is no number gives the null string.
QString TableTab::titleOfRow(const CustomEvent &event, const QStringList &titles)
{
    bool ok = false;
    const int row = event.value().toString().toInt(&ok);
    return ok && row >= 0 && row < titles.size() ? titles.at(row) : QString();
}

void TableTab::loadModeMenu()
{
    // The order matters: subMenuClick() takes item 1 as roll mode and item 2 as lookup mode.
    loadSubMenu({QStringLiteral("roll mode"), QStringLiteral("lookup mode")});
}

void TableTab::putHelpIcon()
{
    mc_help_symbol = UiArt::make(QStringLiteral("help_symbol"));
    scaleResource(mc_help_symbol);
    mc_help_symbol->setPos(currentStageWidth - 50 * scaleFactor, 8 * scaleFactor);
    mc_help_symbol->setClickable(true);
    connect(mc_help_symbol, &Sprite::clicked, this, &TableTab::showHelp);
    addChild(mc_help_symbol);
}

// --- mode ---------------------------------------------------------------------------------

void TableTab::subMenuClick(int item)
{
    // The base class handles every item first; a number other than 1 or 2 then leaves mode,
    // controls and stored setting as they were.
    Screen::subMenuClick(item);
    if (item != 1 && item != 2)
        return;
    const bool lookup = item == 2;
    rollMode = lookup ? QStringLiteral("lookup") : QStringLiteral("roll");
    slideControls(lookup);
    // One setting for every table tab, each of which reads it only when it is
    // built.
    if (globalData) {
        globalData->optionsRollMode = item;
        globalData->saveData();
    }
}

void TableTab::slideControls(bool lookup)
{
    // What arrives comes in from the right, where the grid waits. What leaves goes out
    // past the left edge in the first view, but past the right edge in the second, which
    // must not slide across the first view.
    const double W = currentStageWidth;
    const Ease ease = secondScreen ? Ease::QuadOut : Ease::BackInOut;
    auto arrive = [&](Sprite *item, double homeX) {
        if (!item)
            return;
        // Only a hidden piece is moved to the starting edge. One still in view, perhaps halfway
        // through leaving, turns back from where it stands instead of jumping.
        if (!item->isVisible()) {
            item->setX(W + 1);
            item->setVisible(true);
        }
        TweenVars vars;
        vars.x = homeX;
        vars.ease = ease;
        Tween::to(item, scrollSpeed, vars);
    };
    auto leave = [&](Sprite *item) {
        if (!item)
            return;
        // For a 600 wide stage this is 601 in the second view and -600 in the first. A piece that
        // is already hidden is put there without a tween.
        const double away = secondScreen ? W + 1 : -W;
        if (!item->isVisible()) {
            item->setX(away);
            return;
        }
        TweenVars vars;
        vars.x = away;
        vars.ease = ease;
        // The tween finishes later, when the piece may have been deleted; the guarded pointer is
        // null by then and the callback does nothing.
        QPointer<Sprite> guard(item);
        vars.onComplete = [guard] {
            if (guard)
                guard->setVisible(false);
        };
        Tween::to(item, scrollSpeed, vars);
    };
    if (lookup) {
        arrive(lookupButtons, lookupHomeX);
        for (const RollControl &c : std::as_const(rollControls))
            leave(c.item);
    } else {
        for (const RollControl &c : std::as_const(rollControls))
            arrive(c.item, c.homeX);
        leave(lookupButtons);
    }
}

// --- the packaged file --------------------------------------------------------------------

void TableTab::readTableFile(std::function<void(const QByteArray &)> done)
{
    // The name and the completion are copied into the callback because it runs after this method
    // has returned. The bytes may merely point into the packaged resource, so the completion
    // should parse them and let them go.
    const QString fileName = setup.fileName;
    Tween::delayedCall(
        0,
        [fileName, done] {
            // Read for this use alone; the bytes go when the completion returns.
            if (const std::optional<QByteArray> bytes = TableFile::read(fileName))
                done(*bytes);
        },
        this);
}

// --- the pager ----------------------------------------------------------------------------

bool TableTab::showResults(const QStringList &pages, int index, const QString &shared, bool withSound)
{
    if (resultsActive || pages.isEmpty())
        return false;
    resultsActive = true;
    // The pager is given this member, not the caller's list, which may be a temporary. It may be
    // replaced here because the test above has ruled out an open pager.
    resultArray = pages;
    auto *pager = new SubDialogResults(setup.resultsName, resultArray, index, int(menuY), scaleFactor, resultsSwipeSize,
                                       speed(), currentStageWidth, secondScreen);
    resultsScreen = pager;
    addChild(pager);
    if (!shared.isEmpty() && globalData && globalData->optionsBroadcastSpells)
        EventBroadcaster::raise(QStringLiteral("addToShareLog"), shared);
    pager->listen<CustomEvent>(setup.resultsName + QStringLiteral("_unBlur"),
                               [this](const CustomEvent &) { unBlur(); });
    if (withSound)
        playRollSound();
    slideResultsIn(pager);
    return true;
}

void TableTab::slideResultsIn(SubDialogResults *pager)
{
    const double seconds = speedDuration(0.4, 0.25, 0);
    // A duration of zero puts the pager straight at its resting place, y 1, with no tween.
    // Otherwise it starts a full menuY above the view and drops to the same place.
    if (seconds <= 0) {
        pager->setY(1);
        return;
    }
    pager->setY(-menuY);
    TweenVars vars;
    vars.y = 1;
    vars.delay = 0.01;
    vars.ease = Ease::QuadIn;
    Tween::to(pager, seconds, vars);
}

void TableTab::unBlur()
{
    // Clearing the flag and the pointer first lets the next showResults() through at once. The
    // pager leaves the scene now but is deleted later, since this call comes from its own event
    // and deleting it here would destroy an object whose code is still running.
    resultsActive = false;
    if (SubDialogResults *pager = resultsScreen.data()) {
        resultsScreen = nullptr;
        if (pager->scene())
            pager->scene()->removeItem(pager);
        pager->deleteLater();
    }
}

void TableTab::playRollSound()
{
    if (!globalData || globalData->optionsSound != 1)
        return;
    // The pointer is copied so that the delayed callback does not capture the tab. The sound
    // starts at once on Android and after 0.3 s elsewhere.
    PlaySound *sound = playSound;
    Tween::delayedCall(osType == QLatin1String("android") ? 0 : 0.3, [sound] {
        if (sound)
            sound->play(QStringLiteral("roll"), 0.4);
    });
}

void TableTab::fnGestureDetected(const QString &direction, double startY)
{
    // Both the flag and the pointer are tested, as the pointer turns null by itself if the pager
    // is destroyed without unBlur().
    if (secondScreen || !resultsActive || !resultsScreen)
        return;
    resultsScreen->swipeFrom(direction, startY, menuY);
}

void TableTab::showHelp()
{
    addChild(new DialogHelp(setup.helpID, speed(), secondScreen));
}
