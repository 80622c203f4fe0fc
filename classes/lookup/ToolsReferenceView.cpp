/*
 * Fills a list with the titles of one category and opens a pager at the title that is tapped. A
 * category click sets currentValue and reloads the list; a row click sends back an index into
 * referenceArray, whose title picks the pager's first page. resultsActive allows one pager at a
 * time: showResults sets it and unBlur clears it. A notes file that can't be read leaves what is
 * on show as it was.
 */
#include "classes/lookup/ToolsReferenceView.h"

#include "classes/lookup/ReferenceNotes.h"
#include "classes/lookup/ScreenNotes.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/ComponantButtonArray.h"
#include "classes/ui/ComponantThrowList.h"
#include "classes/ui/SubDialogResults.h"
#include "platform/Tween.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

ToolsReferenceView::ToolsReferenceView(ScreenNotes &owner) : tab(owner)
{
}

ComponantButtonArray *ToolsReferenceView::categoryButtons() const
{
    return referenceCategories;
}

ComponantThrowList *ToolsReferenceView::list() const
{
    return referenceList;
}

Sprite *ToolsReferenceView::listContainer() const
{
    return referenceContainer;
}

SubDialogResults *ToolsReferenceView::pager() const
{
    return resultsScreen;
}

void ToolsReferenceView::buildList()
{
    // The category and the container both come before the load: the titles are chosen by the one,
    // and updateReferenceList gives up without the other.
    currentValue = QStringLiteral("combat");
    referenceContainer = new Sprite;
    referenceContainer->setName(QStringLiteral("referenceContainer"));
    tab.addChild(referenceContainer);
    loadReferenceList();
}

// The buttons start on "combat", the category buildList has loaded, so list and buttons agree from
// the start.
void ToolsReferenceView::buildCategories()
{
    referenceCategories =
        new ComponantButtonArray(QStringLiteral("referenceCategory"), QStringLiteral("Btn_wide"),
                                 {QStringLiteral("classes"), QStringLiteral("combat"), QStringLiteral("general")}, 0, 0,
                                 QStringLiteral("combat"), 4, 15);
    tab.addChild(referenceCategories);
    referenceCategories->listen<CustomEvent>(CustomEvent::valueSetType(referenceCategories->name()),
                                             [this](const CustomEvent &e) { referenceCategoryClick(e); });
    referenceCategories->setY(85 * tab.scaleFactorY);
    tab.scaleResource(referenceCategories);
    tab.centerObject(referenceCategories, QStringLiteral("h"));
}

// Swipes count only while a pager is open; the list itself takes none from here.
void ToolsReferenceView::fnGestureDetected(const QString &direction, double startY)
{
    if (!resultsActive || !resultsScreen)
        return;
    resultsScreen->swipeFrom(direction, startY, tab.menuY);
}

void ToolsReferenceView::referenceCategoryClick(const CustomEvent &event)
{
    currentValue = event.value().toString();
    loadReferenceList();
}

void ToolsReferenceView::loadReferenceList()
{
    // Each load asks under a number of its own: a draw of 0.25 gives "notes.xml?uid=2500".
    const int uid = int(std::lround(Random::uniform() * 10000));
    const std::optional<QString> text = ReferenceNotes::readFile(QStringLiteral("notes.xml?uid=%1").arg(uid));
    if (text)
        updateReferenceList(*text);
}

void ToolsReferenceView::updateReferenceList(const QString &xmlText)
{
    const std::optional<QStringList> titles = ReferenceNotes::titles(xmlText, currentValue);
    if (!titles || !referenceContainer)
        return;
    // Replaced together with the list, since a row's number is looked up here when it is tapped.
    referenceArray = *titles;
    Screen::discard(referenceList);
    // The height stays 715 until heightRatio passes 1.46, then grows with it: a ratio of 1.96
    // gives 715 * 1.5 = 1072.5.
    const double height = 715 * std::max(1.0, tab.heightRatio - 0.46);
    referenceList = new ComponantThrowList(
        QStringLiteral("referenceList"), referenceArray, 0, 150, tab.defaultStageWidth - 30, height, QColor(Qt::black),
        QColor(), true, QString(), QString(), {}, QColor(), {}, QColor(), 0, tab.model().optionsList);
    referenceList->listen<CustomEvent>(CustomEvent::valueSetType(referenceList->listName()),
                                       [this](const CustomEvent &e) { listReferenceClick(e); });
    referenceContainer->addChild(referenceList);
    tab.scaleResource(referenceList);
    referenceContainer->setX(tab.homeX(referenceContainer));
}

void ToolsReferenceView::listReferenceClick(const CustomEvent &event)
{
    bool ok = false;
    // The row arrives as text: "3" opens the fourth title, while text that is no number, or a row
    // past the end, does nothing.
    const int index = event.value().toString().toInt(&ok);
    if (ok && index >= 0 && index < referenceArray.size())
        loadResults(referenceArray.at(index));
}

void ToolsReferenceView::loadResults(const QString &name)
{
    const std::optional<QString> text = ReferenceNotes::readFile(QStringLiteral("notes.xml"));
    if (text)
        referenceShow(*text, name);
}

void ToolsReferenceView::referenceShow(const QString &xmlText, const QString &name)
{
    // The open pager holds the pages by reference: they are replaced only when
    // none is open.
    if (resultsActive)
        return;
    // The pages and the starting index come from the same reading of the file, so the index fits
    // the pages stored below.
    const std::optional<ReferenceNotes::Pages> pages = ReferenceNotes::pages(xmlText, name);
    if (!pages)
        return;
    resultPages = pages->pages;
    showResults(pages->start);
}

void ToolsReferenceView::showResults(int index)
{
    if (resultsActive)
        return;
    // Set before the pager is made, so that a second tap during the slide opens nothing.
    resultsActive = true;
    const double speed = tab.model().scrollSpeed();
    resultsScreen =
        new SubDialogResults(QStringLiteral("referenceResults"), resultPages, index, int(tab.menuY), tab.scaleFactor,
                             resultsSwipeSize, speed, tab.currentStageWidth, tab.secondScreen);
    resultsScreen->listen<CustomEvent>(QStringLiteral("referenceResults_unBlur"),
                                       [this](const CustomEvent &e) { unBlur(e); });
    tab.addChild(resultsScreen);
    // The pager starts one menuY above its place and slides down: with menuY at 700 it goes from
    // -700 to 1.
    resultsScreen->setPos(0, -tab.menuY);
    TweenVars down;
    down.y = 1;
    down.delay = 0.01;
    down.ease = Ease::QuadIn;
    Tween::to(resultsScreen, tab.scrollSpeed, down);
}

// Runs on the pager's own closing event. Until it has cleared the flag, no title opens and
// resultPages is not replaced.
void ToolsReferenceView::unBlur(const CustomEvent &)
{
    resultsActive = false;
    Screen::discard(resultsScreen);
    // A QPointer empties itself only once its object is destroyed; clearing it by hand means
    // pager() gives null from here on, whenever that happens.
    resultsScreen = nullptr;
}
