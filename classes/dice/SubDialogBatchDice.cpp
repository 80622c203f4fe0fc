/*
 * Runs the batch panel, where one script line is rolled by BatchScript and its outcome spread over
 * the grid, the result, the note and the roll log. The panel builds itself when it reaches the
 * display and slides in from the edge of its view. Help and favourites open as overlays on the
 * stage, above a veil and one at a time; picking a favourite closes the overlay and rolls that
 * script. hideBatch() is the way out: it keeps the line for next time, closes any overlay, slides
 * the pieces away and then discards the panel.
 */
#include "classes/dice/SubDialogBatchDice.h"

#include "classes/ui/ComponantScreenShade.h"

#include "classes/dice/BatchScript.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/shell/PlaySound.h"
#include "classes/shell/UiArt.h"
#include "platform/DialogKeys.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

#include <QGraphicsScene>

namespace {

// Falls back to the shared model when the screen has none of its own, so callers can use the
// result without a null test.
GlobalData &modelOf(GlobalData *model)
{
    return model ? *model : GlobalData::getInstance();
}

// The connection lasts as long as the receiver, so pass the object whose end should silence the
// button. A button missing from the art is skipped.
void onTap(Sprite *button, QObject *receiver, std::function<void()> fn)
{
    if (!button)
        return;
    button->setClickable(true);
    QObject::connect(button, &Sprite::clicked, receiver, std::move(fn));
}

void setLabel(Sprite *button, const QString &text)
{
    if (button)
        if (auto *value = button->child<TextField>(QStringLiteral("value")))
            value->setText(text);
}

} // namespace

SubDialogBatchDice::SubDialogBatchDice(double delay, bool second)
    : Screen(1), tweenDelay(delay), secondScreen(second), favorites(modelOf(globalData))
{
}

SubDialogBatchDice::~SubDialogBatchDice()
{
    // The overlays and the veil lie on the display itself, not in the panel.
    delete mc_scriptHelp.data();
    // The pointers are weak, so one whose target is already gone is null and deleting it does
    // nothing. An overlay that is sliding out is no longer held here; its own slide discards it.
    delete mc_scriptFaves.data();
    delete veil.data();
}

double SubDialogBatchDice::viewEdgeX() const
{
    return secondScreen ? currentStageWidth : -currentStageWidth;
}

// Overlays lie on the stage, not in the panel, so the second view's edge is that of the whole
// stage. With two views of 640 on a stage of 1280 this gives 1280, where viewEdgeX() would give
// 640, the seam between the views.
double SubDialogBatchDice::overlayEdgeX() const
{
    return secondScreen ? double(totalStageWidth) : -currentStageWidth;
}

void SubDialogBatchDice::addedToDisplay()
{
    const double speed = modelOf(globalData).scrollSpeed();
    // These values must be set before build(), whose slides read them.
    slideSpeed = durationFor(speed, 0.5, 0.3);
    slideDelay = durationFor(speed, tweenDelay, 0);
    overlayShift = viewLeft(secondScreen);
    build();
}

void SubDialogBatchDice::build()
{
    mc_bitmap = UiArt::make(QStringLiteral("batch_bitmap"));
    addChild(mc_bitmap);
    mc_bitmap->setPos(0, 0);
    mc_bitmap->setWidth(currentStageWidth);
    mc_bitmap->setHeight(currentStageHeight);

    mc_batch = UiArt::make(QStringLiteral("batch_background"));
    addChild(mc_batch);
    // Each field is taken from the art if it is there and made under the same name if not, so
    // input, result and note are never null once build() is done.
    batchInput = mc_batch->child<TextField>(QStringLiteral("dBatch_input"));
    if (!batchInput) {
        batchInput = new TextField;
        batchInput->setName(QStringLiteral("dBatch_input"));
        mc_batch->addChild(batchInput);
    }
    batchResult = mc_batch->child<TextField>(QStringLiteral("dBatch"));
    if (!batchResult) {
        batchResult = new TextField;
        batchResult->setName(QStringLiteral("dBatch"));
        mc_batch->addChild(batchResult);
    }
    scaleResource(mc_batch);
    centerObject(mc_batch, QStringLiteral("hv"), 0, -35 * scaleFactor);

    batchNote = mc_batch->child<TextField>(QStringLiteral("dBatch_note"));
    if (!batchNote) {
        batchNote = new TextField;
        batchNote->setName(QStringLiteral("dBatch_note"));
        mc_batch->addChild(batchNote);
    }

    batchInput->setMultiline(false);
    batchInput->setEditable(true);
    batchInput->setMaxChars(BatchScript::maxLineLength);
    batchInput->setText(favorites.lastLine());
    // The field itself refuses text beyond the limit; this only tells the user why. Refusals for
    // other reasons leave the note alone.
    connect(batchInput, &TextField::inputRefused, this, [this](TextField::Refusal why) {
        if (why == TextField::Refusal::Length)
            batchNote->setText(BatchScript::lineTooLongNote());
    });

    btnRoll = mc_batch->child<Sprite>(QStringLiteral("btn_batch_roll"));
    setLabel(btnRoll, QStringLiteral("roll"));
    onTap(btnRoll, this, [this] { rollBatchDice(); });
    onTap(mc_batch->child<Sprite>(QStringLiteral("script_help")), this, [this] { scriptHelp(); });
    onTap(mc_batch->child<Sprite>(QStringLiteral("script_faves")), this, [this] { scriptFaves(); });
    onTap(mc_batch->child<Sprite>(QStringLiteral("clearScript")), this, [this] { clearScript(); });

    // Both pieces come in from the view's edge: the left in the first view, the right in the second.
    for (Sprite *piece : {mc_bitmap, mc_batch}) {
        TweenVars in;
        // The resting place is read before the piece is moved out. The other way round the slide
        // would end at the edge: in a first view 640 wide the bitmap starts at -640 and comes to
        // rest at 0.
        in.x = piece->x();
        in.delay = slideDelay;
        piece->setX(viewEdgeX());
        Tween::to(piece, slideSpeed, in);
    }
}

// --- roll ------------------------------------------------------------------------

TextField *SubDialogBatchDice::gridField(const QString &name) const
{
    return mc_batch ? mc_batch->child<TextField>(name) : nullptr;
}

QString SubDialogBatchDice::scriptLine() const
{
    return batchInput ? batchInput->text() : QString();
}

// Called by the button, by Enter and after a favourite is picked. The input is overwritten with
// the script as BatchScript returns it, which need not be what was typed. Grid values without a
// matching field are passed over.
void SubDialogBatchDice::rollBatchDice()
{
    if (!batchInput)
        return;
    GlobalData &model = modelOf(globalData);
    const BatchScript::Roll roll = BatchScript::roll(batchInput->text(), model.optionsUserName);
    for (const BatchScript::GridField &field : roll.grid)
        if (TextField *text = gridField(field.name))
            text->setText(QString::number(field.value));
    batchInput->setText(roll.script);
    batchResult->setText(roll.result.text);
    batchNote->setText(roll.result.note);
    favorites.offer(roll);

    if (!roll.rollLogLine.isEmpty()) {
        const QString type = QStringLiteral("addToRollLog");
        EventBroadcaster::raise(type, roll.rollLogLine);
    }
    // The delayed call captures the sound and not the panel, so it does not depend on the panel
    // still being there.
    if (model.optionsSound == 1)
        if (PlaySound *sound = playSound)
            Tween::delayedCall(0, [sound] { sound->play(QStringLiteral("roll"), 0.4); });

    if (btnRoll) {
        // The button shrinks about the middle of itself and its children together, so it does not
        // drift. Both steps name absolute scales, so a pulse replaced by that of a quick second
        // roll still ends at 1.0.
        const QPointF centre = btnRoll->boundingRect().united(btnRoll->childrenBoundingRect()).center();
        pulse = std::make_unique<Timeline>();
        TweenVars down;
        down.scaleX = down.scaleY = 0.85;
        down.scaleAround = centre;
        TweenVars up;
        up.scaleX = up.scaleY = 1.0;
        up.scaleAround = centre;
        pulse->append(btnRoll, 0.12, down);
        pulse->append(btnRoll, 0.12, up);
        pulse->play();
    }
}

void SubDialogBatchDice::clearScript()
{
    if (batchInput)
        batchInput->setText(QString());
}

// --- overlays --------------------------------------------------------------------

void SubDialogBatchDice::openVeil()
{
    // One view's veil: it catches the taps meant for the panel while an overlay is open.
    auto *shade = new ComponantScreenShade(QStringLiteral("black"), 0.75, 0.5, secondScreen);
    addChild(shade);
    veil = shade;
}

void SubDialogBatchDice::liftVeil()
{
    if (!veil)
        return;
    // The member is cleared first: the shade now removes itself, and neither a second call nor the
    // destructor touches it again.
    QPointer<ComponantScreenShade> shade = veil;
    veil = nullptr;
    shade->removeShadeScreen();
}

Sprite *SubDialogBatchDice::openOverlay(const QString &className, double dy)
{
    Sprite *overlay = UiArt::make(className);
    // Opened before the overlay is added on top, so that the veil covers the panel but not the
    // overlay.
    openVeil();
    scaleResource(overlay);
    centerObject(overlay, QStringLiteral("hv"), overlayShift, dy);
    if (Stage *stage = stageOf())
        stage->addOnTop(overlay);
    Sprite *quit = overlay->child<Sprite>(QStringLiteral("btn_quit"));
    setLabel(quit, QStringLiteral("close"));
    onTap(quit, overlay, [this] { closeOverlay(); });
    DialogKeys::open(
        overlay, [this] { closeOverlay(); }, [this] { closeOverlay(); });

    TweenVars in;
    in.x = overlay->x();
    in.ease = Ease::BackOut;
    overlay->setX(overlayEdgeX());
    Tween::to(overlay, slideSpeed, in);
    return overlay;
}

void SubDialogBatchDice::scriptHelp()
{
    // Both pointers are tested because the overlays share one veil and one close method.
    if (mc_scriptHelp || mc_scriptFaves)
        return;
    mc_scriptHelp = openOverlay(QStringLiteral("ScriptHelp"), -40 * scaleFactor);
}

void SubDialogBatchDice::scriptFaves()
{
    if (mc_scriptHelp || mc_scriptFaves)
        return;
    Sprite *overlay = openOverlay(QStringLiteral("ScriptFaves"), -80 * scaleFactor);
    mc_scriptFaves = overlay;
    const QStringList faves = favorites.list();
    for (int k = 1; k <= BatchFavorites::kept; ++k) {
        auto *field = overlay->child<TextField>(QStringLiteral("batchFave%1").arg(k));
        if (!field)
            continue;
        // Fields count from 1 and the list from 0, so batchFave1 shows entry 0. Past the end of
        // the list value() gives an empty string, which clears the unused fields.
        field->setText(faves.value(k - 1));
        onTap(field, overlay, [this, k] { batchFaveClick(k); });
    }
}

void SubDialogBatchDice::batchFaveClick(int k)
{
    if (!mc_scriptFaves)
        return;
    const auto *field = mc_scriptFaves->child<TextField>(QStringLiteral("batchFave%1").arg(k));
    // Read before closeOverlay(), which empties mc_scriptFaves.
    const QString script = field ? field->text() : QString();
    closeOverlay();
    if (batchInput)
        batchInput->setText(script);
    rollBatchDice();
}

void SubDialogBatchDice::closeOverlay()
{
    Sprite *overlay = mc_scriptFaves ? mc_scriptFaves.data() : mc_scriptHelp.data();
    if (!overlay)
        return;
    // Cleared at once, not when the slide ends: a second close finds nothing to do, and another
    // overlay can open meanwhile. From here the slide's completion alone discards this one.
    mc_scriptFaves = nullptr;
    mc_scriptHelp = nullptr;
    DialogKeys::close(overlay);
    liftVeil();
    // Its buttons stay dead while it slides out.
    overlay->setEnabled(false);
    QPointer<Sprite> gone = overlay;
    TweenVars out;
    out.x = overlayEdgeX();
    out.ease = Ease::BackIn;
    out.onComplete = [gone] { discard(gone); };
    Tween::to(overlay, slideSpeed, out);
}

// --- closing ---------------------------------------------------------------------

void SubDialogBatchDice::hideBatch(double delay)
{
    if (closing)
        return;
    closing = true;
    DialogKeys::close(this);
    // build() puts this line back into the input through lastLine() when a panel is next opened.
    favorites.rememberLine(scriptLine());
    closeOverlay();
    if (!mc_bitmap) {
        // Never shown: nothing slides.
        QPointer<SubDialogBatchDice> self(this);
        Tween::delayedCall(0, [self] { discard(self); });
        return;
    }
    QPointer<SubDialogBatchDice> self(this);
    for (Sprite *piece : {mc_bitmap, mc_batch}) {
        // A slide-in still waiting on its delay would otherwise start later and stop this one.
        Tween::killTweensOf(piece);
        TweenVars out;
        out.x = viewEdgeX();
        out.delay = delay;
        // Only one piece carries the completion, so the panel is discarded once. Both slides share
        // delay and duration, so the bitmap is out by then too.
        if (piece == mc_batch)
            out.onComplete = [self] { discard(self); };
        Tween::to(piece, slideSpeed, out);
    }
}
