#pragma once

#include "classes/lookup/ToolsGeneratorsView.h"
#include "classes/lookup/ToolsNotesView.h"
#include "classes/lookup/ToolsReferenceView.h"
#include "classes/shell/Screen.h"
#include "platform/EventDispatcher.h"

#include <QString>

#include <memory>

class ComponantButtonArray;
class ComponantThrowList;
class ComponantThrowText;
class CustomEvent;
class SubDialogResults;

// The tools tab: three sub-views on its sub-menu. Generators lists the random
// generators, each row making a fresh result that can be re-rolled, copied and
// shared, or mailed; Reference lists the rules notes of a category and pages
// through all of them; Notes keeps seven titled notes in the record beside the
// page of results other players shared during this run. The tab slides between
// them and lends them its layout and the copy toast. Built when added to the display.
class ScreenNotes : public Screen
{
    Q_OBJECT

public:
    explicit ScreenNotes(int initialMenu, bool secondScreen = false);
    ~ScreenNotes() override;

    static constexpr int noteCount = ToolsNotesView::noteCount;
    static constexpr double typingPauseSeconds = ToolsNotesView::typingPauseSeconds;

    // --- the tab and its sub-views ---
    const bool secondScreen;
    double scrollSpeed = 0.2;
    QString referenceMode = QStringLiteral("rules"); // "generators", "rules" or "about"
    bool subMenuLock = false;

    ToolsGeneratorsView &generators() const { return *generatorsView; }
    ToolsReferenceView &reference() const { return *referenceView; }
    ToolsNotesView &notes() const { return *notesView; }

    void subMenuClick(int item) override;
    void unlockSubMenu() { subMenuLock = false; }
    void fnGestureDetected(const QString &direction, double startY) override
    {
        referenceView->fnGestureDetected(direction, startY);
    }

    // The tab's own slide time for a speed setting: 0.4, 0.2 or 0.01.
    static double scrollSpeedFor(double optionsScroll);
    // The result text's size for a view width: 50, 32 or 26.
    static int resultsTextSizeFor(double viewWidth);
    // Where a sub-view's piece rests, centred in the view.
    double homeX(Sprite *piece) const;
    // The toast over the tab that confirms a copy, or says why none was mailed.
    void showCopied(const QString &message);
    // Puts the text on the clipboard and shares it with the campaign, with the toast.
    void copyAndShare(const QString &text);

    // --- Generators ---
    void listGeneratorClick(const CustomEvent &event) { generatorsView->listGeneratorClick(event); }
    Sprite *generatorContainer() const { return generatorsView->container(); }
    ComponantThrowList *generatorListWidget() const { return generatorsView->list(); }
    Sprite *resultsPanel() const { return generatorsView->resultsPanel(); }
    ComponantThrowText *resultsText() const { return generatorsView->resultsText(); }

    // --- Reference ---
    void referenceCategoryClick(const CustomEvent &event) { referenceView->referenceCategoryClick(event); }
    void listReferenceClick(const CustomEvent &event) { referenceView->listReferenceClick(event); }
    void unBlur(const CustomEvent &event) { referenceView->unBlur(event); }
    ComponantButtonArray *categoryButtons() const { return referenceView->categoryButtons(); }
    ComponantThrowList *referenceList() const { return referenceView->list(); }
    Sprite *referenceListContainer() const { return referenceView->listContainer(); }
    SubDialogResults *referencePager() const { return referenceView->pager(); }

    // --- Notes ---
    void noteSelectNotes() { notesView->noteSelectNotes(); }
    void noteSelectShare() { notesView->noteSelectShare(); }
    void noteClick(int note) { notesView->noteClick(note); } // btn1Click .. btn7Click
    void loadNotes() { notesView->loadNotes(); }
    void saveNotes() { notesView->saveNotes(); }
    void keepShownNote() { notesView->keepShownNote(); }
    void refreshNotes() { notesView->refreshNotes(); }
    void notes2Share() { notesView->notes2Share(); }
    void notes2ShareOver() { notesView->notes2ShareOver(); }
    void notes2ShareOut() { notesView->notes2ShareOut(); }
    void getShareLog(const CustomEvent &event) { notesView->getShareLog(event); }
    Sprite *notesPanel() const { return notesView->panel(); }
    // The shared results, newest first.
    QString sharedResults() const { return notesView->sharedResults(); }

protected:
    void addedToDisplay() override;
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override;

private:
    QList<Sprite *> pieces(const QString &mode) const;
    QString modeOf(int item) const;
    int itemOf(const QString &mode) const;
    void slideSubViews(const QString &from, const QString &to);

    Sprite *background = nullptr;
    // Destroyed before the tab's pieces, so that no piece's last signal reaches a view.
    std::unique_ptr<ToolsReferenceView> referenceView;
    std::unique_ptr<ToolsNotesView> notesView;
    std::unique_ptr<ToolsGeneratorsView> generatorsView;
    EventDispatcher::Id notesSavedListener = 0;
};
