#pragma once

#include "classes/lookup/ShareLog.h"
#include "classes/shell/Screen.h"
#include "platform/Ticker.h"

#include <QPointer>
#include <QStringList>

class ComponantButtonArray;
class ComponantThrowList;
class ComponantThrowText;
class CustomEvent;
class SubDialogResults;
class TextField;
class TextArea;
class ThrowScroller;

// The tools tab: three sub-views on its sub-menu. Generators lists the random
// generators, each row making a fresh result that can be re-rolled, copied and
// shared, or mailed; Reference lists the rules notes of a category and pages
// through all of them; Notes keeps seven titled notes in the record beside the
// page of results other players shared during this run. Built when added to the
// display.
class ScreenNotes : public Screen
{
    Q_OBJECT

public:
    explicit ScreenNotes(int initialMenu, bool secondScreen = false);
    ~ScreenNotes() override;

    static constexpr int noteCount = 7;

    // --- the tab and its sub-views ---
    const bool secondScreen;
    double scrollSpeed = 0.2;
    QString referenceMode = QStringLiteral("rules"); // "generators", "rules" or "about"
    bool subMenuLock = false;

    void subMenuClick(int item) override;
    void unlockSubMenu() { subMenuLock = false; }
    void fnGestureDetected(const QString &direction, double startY);

    // The tab's own slide time for a speed setting: 0.4, 0.2 or 0.01.
    static double scrollSpeedFor(double optionsScroll);
    // The result text's size for a view width: 50, 32 or 26.
    static int resultsTextSizeFor(double viewWidth);

    // --- Generators ---
    bool generatorLock = false;
    bool generatorReroll = false;
    int lastGeneratorListClicked = 0;
    QString generateResultsText;
    QString emailSubject;
    int resultsTextSize = 26;
    double textHeight = 655;
    double textY = 28;
    double resultsSwipeSize = 100;

    void listGeneratorClick(const CustomEvent &event);
    Sprite *generatorContainer() const;
    ComponantThrowList *generatorListWidget() const;
    Sprite *resultsPanel() const;
    ComponantThrowText *resultsText() const;

    // --- Reference ---
    QString currentValue = QStringLiteral("combat");
    QStringList referenceArray;
    bool resultsActive = false;

    void referenceCategoryClick(const CustomEvent &event);
    void listReferenceClick(const CustomEvent &event);
    void unBlur(const CustomEvent &event);
    ComponantButtonArray *categoryButtons() const;
    ComponantThrowList *referenceList() const;
    Sprite *referenceListContainer() const;
    SubDialogResults *referencePager() const;

    // --- Notes ---
    int activeNote = 1;
    int previousNote = 1;

    void noteSelectNotes();
    void noteSelectShare();
    void noteClick(int note); // btn1Click .. btn7Click
    void loadNotes();
    void saveNotes();
    // Writes what this view shows and the model does not yet hold (the body typed into
    // and any title edited), and only that, so that nothing typed is lost: run after a
    // pause in typing, when the Notes view or the tab is left, and as the app quits.
    void keepShownNote();
    static constexpr double typingPauseSeconds = 1.5;
    void notes2Share();
    void notes2ShareOver();
    void notes2ShareOut();
    // Shows what the model holds now, keeping whatever this view has typed and
    // not saved.
    void refreshNotes();
    void getShareLog(const CustomEvent &event);
    Sprite *notesPanel() const;
    // The shared results, newest first.
    QString sharedResults() const { return shareLog.text(); }

protected:
    void addedToDisplay() override;
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override;

private:
    // Generators
    void buildGenerators();
    void listGeneratorClickProcess();
    void showGeneratorResults(const QString &text, int row);
    ComponantThrowText *makeResultText(const QString &text);
    void generatorAnimationComplete() { generatorLock = false; }
    void hideGeneratorText();
    void rerollGeneratorText();
    void copyGeneratorText();
    void emailGeneratorText();
    void showCopied(const QString &message);
    double panelOffX(double extra = 0) const;

    // Reference
    void loadReferenceCategories();
    void loadReferenceList();
    void updateReferenceList(const QString &xmlText);
    void loadResults(const QString &name);
    void referenceShow(const QString &xmlText, const QString &name);
    void showResults(int index);

    // Notes
    void loadNotesContainer();
    TextField *titleField(int note) const;
    QString bodyText() const;
    QStringList modelNotes() const;
    QStringList modelTitles() const;
    bool sharePageShown() const;
    ScreenNotes *otherView() const;
    void typed();

    // Sub-views
    QList<Sprite *> pieces(const QString &mode) const;
    QString modeOf(int item) const;
    int itemOf(const QString &mode) const;
    double homeX(Sprite *piece) const;
    void slideSubViews(const QString &from, const QString &to);

    Sprite *background = nullptr;

    QPointer<Sprite> generatorScreen;
    QPointer<ComponantThrowList> generatorList;
    QPointer<Sprite> generatorResults;
    QPointer<ComponantThrowText> generatorText;

    QPointer<ComponantButtonArray> referenceCategories;
    QPointer<Sprite> referenceContainer;
    QPointer<ComponantThrowList> list;
    QPointer<SubDialogResults> resultsScreen;
    QStringList resultPages; // the pager's pages; it empties them when it closes

    QPointer<Sprite> notesContainer;
    QPointer<TextArea> note;
    QPointer<TextField> shareText;
    QPointer<ThrowScroller> shareScroller;
    QPointer<Sprite> notes2ShareButton;
    QStringList shownNotes; // what the model held when this view last filled or
                            // saved its fields
    QStringList shownTitles;
    Ticker::Id typingPause = 0;
    ShareLog shareLog;
};
