/*
 * Shows the settings panel and edits working copies of the settings, which are written to the
 * shared GlobalData only on OK. Opening slides the drawn panel in, wires its parts by name and
 * loads the copies; after that a tap changes a copy and moves or fades the artwork that shows it.
 * OK and cancel both go through optionsHide, whose slide-out ends in optionsDelete, where the
 * panel leaves the stage and swipe detection is restored. The about and campaign help boxes open
 * over the panel, one at a time.
 */
#include "classes/ui/DialogOptions.h"

#include "classes/shell/CustomEvent.h"
#include "classes/shell/DieSet.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/shell/UiArt.h"
#include "classes/ui/DialogOptionsBox.h"
#include "classes/ui/NameFields.h"
#include "platform/DialogKeys.h"
#include "platform/DisplayEffect.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

#include <QDate>
#include <QGraphicsScene>

namespace {
const QStringList listLabels{QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large")};
const QStringList fadeLabels{QStringLiteral("never"), QStringLiteral("15 sec"), QStringLiteral("7.5 sec")};
const QStringList scrollLabels{QStringLiteral("normal"), QStringLiteral("fast"), QStringLiteral("instant")};
// These numbers are the setting itself, in the order of scrollLabels: a tap on "fast" passes 0.5,
// and optionsScrollClick finds the button again by comparing with this array.
const double scrollValues[] = {0.7, 0.5, 0.01};
const int initDice[] = {20, 10, 6};

// The button or its "value" field may be absent from the drawing; the text is then dropped.
void setLabel(Sprite *button, const QString &text)
{
    if (!button)
        return;
    if (auto *value = button->child<TextField>(QStringLiteral("value")))
        value->setText(text);
}

// Takes every tap connection of the dialog off a drawn panel and its parts.
void unwireAll(QGraphicsItem *item, QObject *receiver)
{
    // Only graphics objects can hold connections, but a plain item is still searched for children
    // that do.
    if (QGraphicsObject *obj = item->toGraphicsObject())
        QObject::disconnect(obj, nullptr, receiver, nullptr);
    for (QGraphicsItem *child : item->childItems())
        unwireAll(child, receiver);
}

// Takes the sprite out of the scene at once but leaves its deletion to the event loop, because
// optionsDelete gets here from the completion of the sprite's own tween.
void takeOffStage(Sprite *sprite)
{
    if (!sprite)
        return;
    if (sprite->scene())
        sprite->scene()->removeItem(sprite);
    sprite->deleteLater();
}
}

DialogOptions::DialogOptions() = default;

DialogOptions::~DialogOptions()
{
    // The panel lies on the stage, not under the dialog.
    delete box.data();
    // After a finished close optionsDelete has cleared this pointer; it matters when the dialog is
    // destroyed while the panel is still up.
    delete mc_options.data();
}

QString DialogOptions::aboutVersionLine(const QString &version)
{
    return QStringLiteral("Version ") + version;
}

QString DialogOptions::aboutCopyrightLine(int year)
{
    return QStringLiteral("\u00A9 %1 Quelvane. All rights reserved.").arg(year);
}

// Null once the panel is gone or when the drawing has no such part, so callers must test the
// result.
Sprite *DialogOptions::part(const QString &name) const
{
    return mc_options ? mc_options->child<Sprite>(name) : nullptr;
}

TextField *DialogOptions::nameField() const
{
    return mc_options ? mc_options->child<TextField>(QStringLiteral("txtName")) : nullptr;
}

TextField *DialogOptions::campaignField() const
{
    return mc_options ? mc_options->child<TextField>(QStringLiteral("txtActiveCampaign")) : nullptr;
}

// Makes a named part tappable and connects it to a handler; a part missing from the drawing is
// skipped. The connection lasts until unwireAll in optionsDelete.
void DialogOptions::wire(const QString &name, void (DialogOptions::*handler)())
{
    if (Sprite *s = part(name)) {
        s->setClickable(true);
        connect(s, &Sprite::clicked, this, handler);
    }
}

// --- opening -----------------------------------------------------------------

void DialogOptions::addedToDisplay()
{
    EventBroadcaster::raise(QStringLiteral("removeSwipeListeners"), QStringLiteral("target"), QStringLiteral("value"));
    showShadeScreen(QStringLiteral("black"));

    mc_options = UiArt::make(QStringLiteral("options_background"));
    scaleResource(mc_options);
    if (Stage *stage = stageOf())
        stage->addOnTop(mc_options);
    centerObject(mc_options, QStringLiteral("hv"));
    // The resting place has to be read after centring and before the panel is moved off the left
    // edge, since the slide in ends there.
    panelX = mc_options->x();
    mc_options->setX(-currentStageWidth);
    TweenVars in;
    in.x = panelX;
    in.ease = Ease::BackOut;
    Tween::to(mc_options, speedDuration(0.7, 0.5, 0.01), in);
    DialogKeys::open(
        this, [this] { optionsCancel(); }, [this] { optionsOK(); });

    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i);
        Sprite *list = part(QStringLiteral("btn_options_list_") + n);
        Sprite *fade = part(QStringLiteral("btn_options_fade_") + n);
        Sprite *scroll = part(QStringLiteral("btn_options_scroll_") + n);
        setLabel(list, listLabels.at(i));
        setLabel(fade, fadeLabels.at(i));
        setLabel(scroll, scrollLabels.at(i));
        for (Sprite *s : {list, fade, scroll})
            if (s)
                s->setClickable(true);
        if (list)
            connect(list, &Sprite::clicked, this, [this, i] { optionsListClick(i); });
        if (fade)
            connect(fade, &Sprite::clicked, this, [this, i] { optionsFadeClick(i); });
        if (scroll)
            connect(scroll, &Sprite::clicked, this, [this, i] { optionsScrollClick(scrollValues[i]); });
    }
    for (Switch s : {ShowOwnRolls, ShowColors, BroadcastByDefault, BroadcastSpells}) {
        // The two faces are named for what a tap on them does: TurnOn sets the setting to true and
        // TurnOff to false. A visible TurnOff face therefore means that the setting is on.
        for (bool on : {true, false}) {
            if (Sprite *face = part(switchName(s) + (on ? QStringLiteral("TurnOn") : QStringLiteral("TurnOff")))) {
                face->setClickable(true);
                connect(face, &Sprite::clicked, this, [this, s, on] { switchClick(s, on); });
            }
        }
    }
    for (int i = 0; i < DieSet::colourCount; ++i) {
        if (Sprite *swatch = part(QStringLiteral("mc_options_dieColor_%1").arg(i))) {
            swatch->setClickable(true);
            connect(swatch, &Sprite::clicked, this, [this, i] { optionsDieColorClick(i); });
        }
    }

    if (auto *version = mc_options->child<TextField>(QStringLiteral("version")))
        version->setText(QStringLiteral("Version ") + model().versionNum);
    wire(QStringLiteral("copyright"), &DialogOptions::showAbout);
    for (bool forCampaign : {false, true})
        if (TextField *field = forCampaign ? campaignField() : nameField())
            NameFields::setUp(field, mc_options->child<TextField>(field->name() + QStringLiteral("Hint")), forCampaign,
                              this);

    setLabel(part(QStringLiteral("btn_options_OK")), QStringLiteral("OK"));
    setLabel(part(QStringLiteral("btn_options_cancel")), QStringLiteral("cancel"));
    wire(QStringLiteral("btn_options_OK"), &DialogOptions::optionsOK);
    wire(QStringLiteral("btn_options_cancel"), &DialogOptions::optionsCancel);

    optionsGetValues();

    const DieSet::Colour *first = DieSet::colour(0);
    wire(QStringLiteral("mc_init20"), &DialogOptions::optionsInit20Click);
    wire(QStringLiteral("mc_init10"), &DialogOptions::optionsInit10Click);
    wire(QStringLiteral("mc_init6"), &DialogOptions::optionsInit6Click);
    // These pictures take the tint of the first die colour, whichever colour the user has chosen.
    for (int die : initDice)
        if (Sprite *picture = part(QStringLiteral("mc_init%1").arg(die)))
            DisplayEffect::of(picture)->setTint(first->tint, first->amount);

    wire(QStringLiteral("mc_sound_on"), &DialogOptions::soundToggle);
    wire(QStringLiteral("mc_sound_off"), &DialogOptions::soundToggle);
    wire(QStringLiteral("campaign_help"), &DialogOptions::campaignHelp);
}

// Sets the defaults first, which stand when there is no GlobalData. Stored list, fade, scroll and
// colour values then go through the tap handlers, so the copy and the frame on the panel are set
// together, just as for a tap.
void DialogOptions::optionsGetValues()
{
    quitTrigger = false;
    optionsListTemp = 0;
    optionsFadeTemp = 0;
    optionsScrollTemp = 0;
    optionsDieColorTemp = 0;
    optionsInitDieTemp = 20;
    if (!globalData)
        return;
    const GlobalData &g = *globalData;
    optionsListClick(g.optionsList);
    optionsFadeClick(g.optionsFade);
    optionsScrollClick(g.optionsScroll);
    optionsDieColorClick(g.optionsDieColor);
    // With any other stored number the copy stays at 20 and no picture glows until one is tapped.
    if (g.optionsInitDie == 20 || g.optionsInitDie == 10 || g.optionsInitDie == 6) {
        optionsInitDieTemp = g.optionsInitDie;
        optionsInitClick(optionsInitDieTemp);
    }
    optionsShowOwnRollsTemp = g.optionsShowOwnRolls;
    optionsShowColorsTemp = g.optionsShowColors;
    optionsBroadcastByDefaultTemp = g.optionsBroadcastByDefault;
    optionsBroadcastSpellsTemp = g.optionsBroadcastSpells;
    // The faces are set at once here, without the fade that a tap gives.
    for (Switch s : {ShowOwnRolls, ShowColors, BroadcastByDefault, BroadcastSpells})
        if (Sprite *face = part(switchName(s) + QStringLiteral("TurnOff")))
            face->setAlpha(switchCopy(s) ? 1 : 0);
    // An empty stored name is shown as a default. OK reads the field back, so that text is what
    // gets saved if it is left as it stands.
    if (TextField *name = nameField())
        name->setText(g.optionsUserName.isEmpty() ? QStringLiteral("VRT Fan") : g.optionsUserName);
    if (TextField *campaign = campaignField())
        campaign->setText(g.activeCampaign.isEmpty() ? QStringLiteral("Published") : g.activeCampaign);
    // Anything other than 1 counts as off, which keeps the copy at 0 or 1 so that it can serve
    // directly as the alpha of the "on" picture.
    optionsSoundTemp = g.optionsSound == 1 ? 1 : 0;
    if (Sprite *on = part(QStringLiteral("mc_sound_on")))
        on->setAlpha(optionsSoundTemp);
}

// --- choices -------------------------------------------------------------------

void DialogOptions::markChoice(const QString &frameName, const QString &buttonName, bool bothAxes)
{
    Sprite *frame = part(frameName);
    Sprite *button = part(buttonName);
    if (!frame || !button)
        return;
    // Both rectangles take in the children and are mapped to the parent's coordinates, so the
    // frame moves by the distance between the two centres: a button centred at 120 and a frame
    // centred at 80 shift the frame by 40. This holds as long as both have the same parent.
    const QRectF b = button->mapRectToParent(button->boundingRect() | button->childrenBoundingRect());
    const QRectF f = frame->mapRectToParent(frame->boundingRect() | frame->childrenBoundingRect());
    frame->setX(frame->x() + b.center().x() - f.center().x());
    if (bothAxes)
        frame->setY(frame->y() + b.center().y() - f.center().y());
    // Starting from invisible makes the frame fade in again even when the same button is chosen
    // twice.
    frame->setAlpha(0);
    TweenVars blink;
    blink.alpha = 1;
    Tween::to(frame, 0.5, blink);
}

void DialogOptions::optionsListClick(int v)
{
    if (v >= 0 && v <= 2)
        markChoice(QStringLiteral("mc_options_border_list"), QStringLiteral("btn_options_list_%1").arg(v), false);
    // Kept even when it is outside 0 to 2 and no frame was moved, so an unknown stored value goes
    // back unchanged on OK.
    optionsListTemp = v;
}

void DialogOptions::optionsFadeClick(int v)
{
    if (v >= 0 && v <= 2)
        markChoice(QStringLiteral("mc_options_border_fade"), QStringLiteral("btn_options_fade_%1").arg(v), false);
    optionsFadeTemp = v;
}

void DialogOptions::optionsScrollClick(double v)
{
    // Exact comparison of doubles works here because a tap passes an element of this very array. A
    // stored speed equal to none of the three marks no button but is still kept.
    for (int i = 0; i < 3; ++i)
        if (v == scrollValues[i])
            markChoice(QStringLiteral("mc_options_border_scroll"), QStringLiteral("btn_options_scroll_%1").arg(i),
                       false);
    optionsScrollTemp = v;
}

void DialogOptions::optionsDieColorClick(int v)
{
    // Here the frame follows the swatch on both axes, while in the button rows it keeps its own
    // height.
    if (v >= 0 && v < DieSet::colourCount)
        markChoice(QStringLiteral("mc_options_border_dieColor"), QStringLiteral("mc_options_dieColor_%1").arg(v), true);
    optionsDieColorTemp = v;
}

void DialogOptions::optionsInit20Click()
{
    // The copy is set here because optionsInitClick only draws the glow.
    optionsInitDieTemp = 20;
    optionsInitClick(20);
}

void DialogOptions::optionsInit10Click()
{
    optionsInitDieTemp = 10;
    optionsInitClick(10);
}

void DialogOptions::optionsInit6Click()
{
    optionsInitDieTemp = 6;
    optionsInitClick(6);
}

void DialogOptions::optionsInitClick(int die)
{
    // Each picture is given a glow, with 1 for the chosen die and 0 for the others, which puts out
    // the previous choice. For die 10 the values run 0, 1, 0.
    for (int d : initDice)
        if (Sprite *picture = part(QStringLiteral("mc_init%1").arg(d)))
            DisplayEffect::of(picture)->setGlow(Glow{QColor(0xFF0000), d == die ? 1.0 : 0.0, 4, 25});
}

void DialogOptions::soundToggle()
{
    // The face follows the copy, so quick taps always end on the face of the value.
    optionsSoundTemp = optionsSoundTemp == 0 ? 1 : 0;
    if (Sprite *on = part(QStringLiteral("mc_sound_on"))) {
        TweenVars fade;
        fade.alpha = optionsSoundTemp;
        fade.ease = Ease::Linear;
        Tween::to(on, 0.25, fade);
    }
}

// Gives the name that both faces of a switch begin with; callers add TurnOn or TurnOff to find a
// face on the panel.
QString DialogOptions::switchName(Switch which)
{
    switch (which) {
    case ShowOwnRolls:
        return QStringLiteral("optionsShowOwnRolls");
    case ShowColors:
        return QStringLiteral("optionsShowColors");
    case BroadcastByDefault:
        return QStringLiteral("optionsBroadcastByDefault");
    case BroadcastSpells:
        break;
    }
    return QStringLiteral("optionsBroadcastSpells");
}

// Returns a reference so that one mapping serves both reading the copy and assigning to it in
// switchClick.
bool &DialogOptions::switchCopy(Switch which)
{
    switch (which) {
    case ShowOwnRolls:
        return optionsShowOwnRollsTemp;
    case ShowColors:
        return optionsShowColorsTemp;
    case BroadcastByDefault:
        return optionsBroadcastByDefaultTemp;
    case BroadcastSpells:
        break;
    }
    return optionsBroadcastSpellsTemp;
}

void DialogOptions::switchClick(Switch which, bool on)
{
    switchCopy(which) = on;
    // The "on" face lies over the "off" one: it fades in to show on, out (and then
    // takes no taps) to show off. A later tap's fade replaces an earlier one.
    if (Sprite *face = part(switchName(which) + QStringLiteral("TurnOff"))) {
        TweenVars fade;
        fade.alpha = on ? 1 : 0;
        Tween::to(face, 0.25, fade);
    }
}

// --- OK and cancel -------------------------------------------------------------

void DialogOptions::optionsOK()
{
    // A second tap or key press during the slide-out must not save or report again.
    if (closing)
        return;
    closing = true;
    // Has to be compared before optionsSaveValues makes the two equal. The event itself waits
    // until optionsDelete, when the panel has left.
    if (globalData && globalData->optionsList != optionsListTemp)
        quitTrigger = true;
    optionsHide();
    optionsSaveValues();
    // Raised after the save, so a listener that reads GlobalData finds the new settings, though
    // the panel is still sliding out.
    dispatchEvent(CustomEvent(QStringLiteral("optionsOK"), CustomEvent::payload(QStringLiteral("optionsOK"), 1)));
}

// Taps have changed only the copies, so there is nothing to undo, and no optionsOK event is
// raised.
void DialogOptions::optionsCancel()
{
    if (closing)
        return;
    closing = true;
    optionsHide();
}

void DialogOptions::optionsHide()
{
    // Set here as well, so that a direct call also shuts out OK, cancel and the opening of a box.
    closing = true;
    DialogKeys::close(this);
    removeShadeScreen();
    if (!mc_options)
        return;
    TweenVars out;
    out.x = -currentStageWidth;
    out.ease = Ease::BackIn;
    // The dialog may be destroyed before the slide ends; the guarded pointer then turns the
    // completion into nothing.
    QPointer<DialogOptions> self(this);
    out.onComplete = [self] {
        if (self)
            self->optionsDelete();
    };
    // Fixed now, before OK writes the new speed.
    Tween::to(mc_options, speedDuration(0.7, 0.5, 0.01), out);
}

void DialogOptions::optionsSaveValues()
{
    if (!globalData)
        return;
    GlobalData &g = *globalData;
    g.optionsList = optionsListTemp;
    g.optionsFade = optionsFadeTemp;
    g.optionsScroll = optionsScrollTemp;
    g.optionsDieColor = optionsDieColorTemp;
    g.optionsInitDie = optionsInitDieTemp;
    g.optionsSound = optionsSoundTemp;
    // The two texts have no working copy and are read from the panel now, so saving must happen
    // before optionsDelete clears it.
    if (TextField *name = nameField())
        g.optionsUserName = trimWhitespace(name->text());
    if (TextField *campaign = campaignField())
        g.activeCampaign = campaignFromField(campaign->text());
    g.optionsShowOwnRolls = optionsShowOwnRollsTemp;
    g.optionsShowColors = optionsShowColorsTemp;
    g.optionsBroadcastByDefault = optionsBroadcastByDefaultTemp;
    g.optionsBroadcastSpells = optionsBroadcastSpellsTemp;
    // Both events come after the last assignment, so their listeners see the complete new
    // settings.
    EventBroadcaster::raise(QStringLiteral("saveData"), QStringLiteral("saveData"));
    EventBroadcaster::raise(QStringLiteral("loadDieColors"), true);
}

void DialogOptions::optionsDelete()
{
    // A repeated call stops here, so swipe detection is restored and the dialog dismissed only
    // once.
    if (!mc_options)
        return;
    Sprite *gone = mc_options;
    // Cleared before the parts are taken down, so that part() and the field getters return null
    // from here on.
    mc_options = nullptr;
    unwireAll(gone, this);
    takeOffStage(gone);
    // An about or campaign help box may still be open when the panel goes, and it is dropped too.
    dropOverlay();
    EventBroadcaster::raise(QStringLiteral("restoreSwipeListeners"), QStringLiteral("target"), QStringLiteral("value"));
    if (quitTrigger)
        EventBroadcaster::raise(QStringLiteral("quitTrigger"), true);
    deleteWhenClosed();
}

// --- about box and campaign help -------------------------------------------------

DialogOptionsBox *DialogOptions::openBox(const QString &className, const QString &buttonLabel,
                                         void (DialogOptions::*closeHandler)())
{
    // A box without its drawing is not worth a grey stand-in over the settings.
    if (overlay() || closing || !mc_options || !UiArt::isDrawn(className))
        return nullptr;
    // The box gets its close handler as a callback, which lets each kind choose the side it leaves
    // by.
    box = new DialogOptionsBox(className, buttonLabel, [this, closeHandler] { (this->*closeHandler)(); });
    addChild(box);
    return box;
}

void DialogOptions::showAbout()
{
    // Null means that no box was opened, because another is up, the dialog is closing or the
    // drawing is absent; there are then no fields to fill.
    if (!openBox(QStringLiteral("AboutScreen"), QStringLiteral("OK"), &DialogOptions::closeAbout))
        return;
    if (auto *version = overlay()->child<TextField>(QStringLiteral("versionNumber")))
        version->setText(aboutVersionLine(model().versionNum));
    if (auto *copyright = overlay()->child<TextField>(QStringLiteral("copyright")))
        copyright->setText(aboutCopyrightLine(QDate::currentDate().year()));
}

void DialogOptions::campaignHelp()
{
    openBox(QStringLiteral("CampaignHelp"), QStringLiteral("close"), &DialogOptions::campaignHelpClose);
}

// The about box leaves to the left, the campaign help to the right.
void DialogOptions::closeAbout()
{
    if (box)
        box->slideAway(-currentStageWidth);
}

void DialogOptions::campaignHelpClose()
{
    if (box)
        box->slideAway(currentStageWidth);
}

void DialogOptions::deleteAbout()
{
    dropOverlay();
}

void DialogOptions::campaignHelpDelete()
{
    dropOverlay();
}

void DialogOptions::dropOverlay()
{
    if (box)
        box->drop();
}

Sprite *DialogOptions::overlay() const
{
    // Null without a box and also when the box has no panel. openBox tests this rather than the
    // box pointer, so a new box can open once the former panel is gone.
    return box ? box->panel() : nullptr;
}

ComponantScreenShade *DialogOptions::overlayShade() const
{
    // The shade is asked for only while the box still has its panel.
    return overlay() ? box->shade() : nullptr;
}
