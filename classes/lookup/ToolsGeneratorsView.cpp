/*
 * Runs the generators sub-view: a list of generators and a parchment panel that slides over it
 * with the generated text. A tap passes through listGeneratorClick() to
 * listGeneratorClickProcess(), which makes the text and either opens a new panel or, for a
 * re-roll, replaces the text in the open one. generatorLock keeps list taps out while a result is
 * being made or the panel slides away. The copy and email buttons both work from
 * generateResultsText, so it must change together with the text on show. build() has to run first,
 * as the panel is added to the container it makes.
 */
#include "classes/lookup/ToolsGeneratorsView.h"

#include "classes/lookup/GeneratorRows.h"
#include "classes/lookup/MailLink.h"
#include "classes/lookup/ScreenNotes.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/GlobalData.h"
#include "classes/shell/UiArt.h"
#include "classes/ui/ComponantThrowList.h"
#include "classes/ui/ComponantThrowText.h"
#include "platform/DialogKeys.h"
#include "platform/SystemServices.h"
#include "platform/Tween.h"

#include <algorithm>

namespace {
// Shown only after the text has gone to the clipboard, which is what makes the message true.
const QString noMailMessage = QStringLiteral("No mail app: text copied");
} // namespace

ToolsGeneratorsView::ToolsGeneratorsView(ScreenNotes &owner) : tab(owner)
{
}

Sprite *ToolsGeneratorsView::container() const
{
    return generatorScreen;
}

ComponantThrowList *ToolsGeneratorsView::list() const
{
    return generatorList;
}

Sprite *ToolsGeneratorsView::resultsPanel() const
{
    return generatorResults;
}

ComponantThrowText *ToolsGeneratorsView::resultsText() const
{
    return generatorText;
}

void ToolsGeneratorsView::build()
{
    generatorScreen = UiArt::make(QStringLiteral("GeneratorScreen"));
    generatorScreen->setName(QStringLiteral("generatorScreen"));
    tab.addChild(generatorScreen);
    generatorList = new ComponantThrowList(QStringLiteral("generatorList"), GeneratorRows::labels(), 0, 0, 600, 790,
                                           QColor(Qt::black), QColor(), true, QString(), QString(), {}, QColor(), {},
                                           QColor(), 0, tab.model().optionsList);
    generatorScreen->addChild(generatorList);
    generatorList->setPos(0, 0);
    generatorList->listen<CustomEvent>(CustomEvent::valueSetType(generatorList->listName()),
                                       [this](const CustomEvent &e) { listGeneratorClick(e); });
    // The list is laid out in 600 by 790 design units and takes its scale from the container. The
    // container is scaled before homeX() is asked for its position, and stays hidden until the
    // sub-view is shown.
    tab.scaleResource(generatorScreen);
    generatorScreen->setPos(tab.homeX(generatorScreen), 75 * tab.scaleFactorY);
    generatorScreen->setVisible(false);
}

void ToolsGeneratorsView::listGeneratorClick(const CustomEvent &event)
{
    // A tap on the list always means a fresh panel, so a re-roll flag left standing is cleared
    // even when the lock then drops the tap.
    generatorReroll = false;
    if (generatorLock)
        return;
    bool ok = false;
    const int row = event.value().toString().toInt(&ok);
    // Only the list's own rows name a generator.
    if (!ok || row < 0 || row >= GeneratorRows::count)
        return;
    // Remembered so that a re-roll can repeat the same generator; the range test above is the only
    // one the row gets.
    lastGeneratorListClicked = row;
    listGeneratorClickProcess();
}

void ToolsGeneratorsView::listGeneratorClickProcess()
{
    generatorLock = true;
    const int row = lastGeneratorListClicked;
    const QString made = GeneratorRows::make(row);
    emailSubject = GeneratorRows::emailSubject(row);
    generateResultsText = made + QStringLiteral("\n\n\n");
    // A re-roll keeps the panel, its buttons and its position and swaps only the text view.
    // Nothing slides, so the lock is lifted here and not by an animation's end.
    if (generatorReroll) {
        if (generatorResults) {
            Screen::discard(generatorText);
            generatorText = makeResultText(generateResultsText);
        }
        generatorReroll = false;
        generatorLock = false;
        return;
    }
    showGeneratorResults(generateResultsText, row);
}

// Adds a text view to the open panel, so generatorResults must not be null. The height is
// textHeight unless the parchment leaves less: with textY 100 and scaleFactor 2 the limit is 680 -
// 100 - 30 = 550.
ComponantThrowText *ToolsGeneratorsView::makeResultText(const QString &text)
{
    // The text's window starts 15 * scaleFactor below textY; it ends 10 above the
    // parchment's lower edge (690), so that no cut line shows in the gap above the buttons.
    const double height = std::min(textHeight, 680 - textY - 15 * tab.scaleFactor);
    auto *view = new ComponantThrowText(text, 570, height, tab.scaleFactor, resultsTextSize, true,
                                        QStringLiteral("Font3"), true);
    view->setName(QStringLiteral("resultsText"));
    generatorResults->addChild(view);
    view->setPos(15, textY);
    return view;
}

// Gives the x at which the panel is out of sight, right of the view in the second view and left in
// the first. With a stage width of 1200, container x 0, scale 2 and extra 10, the second view gets
// 605, which is 1210 on the stage. The first gets -1205; the extra 600 is the panel's own width,
// so that its right edge also clears the view.
double ToolsGeneratorsView::panelOffX(double extra) const
{
    // Beyond the view's edge in the container's own units, whatever the
    // container's scale.
    const double scale = generatorScreen && generatorScreen->scaleX() > 0 ? generatorScreen->scaleX() : 1;
    const double containerX = generatorScreen ? generatorScreen->x() : 0;
    return tab.secondScreen ? (tab.currentStageWidth - containerX + extra) / scale
                            : -(tab.currentStageWidth + containerX + extra) / scale - 600;
}

void ToolsGeneratorsView::showGeneratorResults(const QString &text, int)
{
    // The trimmed text is stored back, so the panel, the clipboard and the mail all start from the
    // same string.
    generateResultsText = Screen::trimWhitespace(text);
    // A panel still there from an earlier result goes first, so the container never holds two
    // current ones.
    Screen::discard(generatorResults);
    generatorResults = UiArt::make(QStringLiteral("GeneratorScreenResults"));
    generatorResults->setName(QStringLiteral("generatorResults"));
    // Hidden until it has been moved off the edge below; otherwise it could show at its resting
    // place before the slide begins.
    generatorResults->setVisible(false);
    generatorScreen->addChild(generatorResults);
    generatorResults->setPos(0, -1);
    tab.wireButton(generatorResults, QStringLiteral("btnGenerateCopy"), QStringLiteral("copy/share"),
                   [this] { copyGeneratorText(); });
    tab.wireButton(generatorResults, QStringLiteral("btnGenerateEmail"), QStringLiteral("email"),
                   [this] { emailGeneratorText(); });
    tab.wireButton(generatorResults, QStringLiteral("btnOK"), QStringLiteral("ok"), [this] { hideGeneratorText(); });
    tab.wireButton(generatorResults, QStringLiteral("btnReroll"), QStringLiteral("re-roll"),
                   [this] { rerollGeneratorText(); });
    generatorText = makeResultText(generateResultsText);

    generatorResults->setX(panelOffX(10));
    generatorResults->setVisible(true);
    TweenVars in;
    in.x = 0;
    in.ease = Ease::BackOut;
    QPointer<ToolsGeneratorsView> self(this);
    in.onComplete = [self] {
        if (self)
            self->generatorAnimationComplete();
    };
    Tween::to(generatorResults, tab.scrollSpeed + 0.2, in);
    // Both key callbacks close the panel, just as its ok button does.
    DialogKeys::open(
        generatorResults, [this] { hideGeneratorText(); }, [this] { hideGeneratorText(); });
}

void ToolsGeneratorsView::hideGeneratorText()
{
    if (!generatorResults)
        return;
    DialogKeys::close(generatorResults);
    // Keeps the list from starting a new result while this panel is leaving; the lock is lifted
    // when the slide completes.
    generatorLock = true;
    QPointer<Sprite> panel = generatorResults;
    QPointer<ToolsGeneratorsView> self(this);
    TweenVars out;
    out.x = panelOffX(200);
    out.ease = Ease::BackIn;
    out.onComplete = [self, panel] {
        if (!self)
            return;
        // The lock is lifted even if the panel has vanished meanwhile. The panel itself is
        // discarded only while it is still the current one, so a successor and its text are left
        // alone.
        self->generatorLock = false;
        // Gone for good once it has slid away; the next result makes a new panel.
        if (panel && panel == self->generatorResults) {
            Screen::discard(panel);
            self->generatorText = nullptr;
        }
    };
    Tween::to(panel, tab.scrollSpeed + 0.2, out);
    // This timer holds its own guarded pointer to the leaving panel, so it does nothing once that
    // panel is deleted and cannot touch a newer one.
    Tween::delayedCall(
        0.5,
        [panel] {
            if (panel) {
                panel->setVisible(false);
                panel->setX(0);
            }
        },
        panel);
    generatorReroll = false;
}

void ToolsGeneratorsView::rerollGeneratorText()
{
    // The flag must be set before the call, as it selects the branch that reuses the open panel.
    // The row is the one last tapped.
    generatorReroll = true;
    listGeneratorClickProcess();
}

void ToolsGeneratorsView::copyGeneratorText()
{
    if (generateResultsText.isEmpty())
        return;
    tab.copyAndShare(generateResultsText);
}

void ToolsGeneratorsView::emailGeneratorText()
{
    if (generateResultsText.isEmpty())
        return;
    // Copied before the mail link is tried, so the text is at hand even when no mail app opens.
    SystemClipboard::setText(generateResultsText);
    if (!SystemLinks::open(MailLink::link(emailSubject, generateResultsText)))
        tab.showCopied(noMailMessage);
}
