/*
 * Opens the options dialog in a started app and checks what it shows, what it writes to the shared
 * GlobalData model and which events it raises. A test sets the model first, then calls open(),
 * then clicks parts by name with tap(), since the dialog takes the stored values over into its own
 * copies as it opens. Bus events and the dialog's own "optionsOK" land in the same two parallel
 * lists, so one comparison covers their order across both sources. The clock is moved by
 * app->advance(), and anything animated has to be checked after enough of it has passed.
 */
#include "classes/main/Main.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/ComponantScreenShade.h"
#include "classes/ui/DialogOptions.h"
#include "platform/DisplayEffect.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "support/AppFixture.h"
#include "support/BusRecorder.h"
#include "support/DrawnFrame.h"
#include "support/SceneKeys.h"
#include "support/SceneMouse.h"

#include <QtTest>

namespace {

// The bus events the recorder is asked for. "optionsOK" is not among them, because open() listens
// for it on the dialog itself. A comparison of events says nothing about bus types that are not
// named here.
const QStringList busTypes{"removeSwipeListeners", "saveData", "loadDieColors", "restoreSwipeListeners", "quitTrigger"};
}

class TestOptions : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app;
    // Declared after app, so that it is destroyed before it even when cleanup() does not run.
    std::unique_ptr<BusRecorder> bus;
    // Entry i here and entry i of payloads belong to the same event. A test that reads payloads by
    // index has to clear both lists together.
    QStringList events;
    QList<QVariantMap> payloads;
    // The list size the model held when "saveData" went out.
    int listSizeAtSave = -1;

    // Hands out a reference, so an assignment in a test writes straight into the model the dialog
    // reads.
    GlobalData &model() { return GlobalData::getInstance(); }

    // Returns the dialog with its panel at rest. By then "removeSwipeListeners" is already
    // recorded, so a test that checks the events of a later step clears the lists after this call.
    DialogOptions *open()
    {
        // The listener is attached before the dialog goes on the stage, and it feeds the same
        // lists as the bus recorder. That is how "optionsOK" finds its place between the bus
        // events.
        auto *dialog = new DialogOptions;
        dialog->listen<CustomEvent>("optionsOK", [this](const CustomEvent &e) {
            events << e.type();
            payloads << e.arg.toMap();
        });
        app->stage()->addOnTop(dialog);
        app->advance(800); // slid in
        return dialog;
    }
    // Gives null when the panel has gone as well as when it has no sprite of that name, so it can
    // also be called after the dialog has closed.
    static Sprite *part(DialogOptions *dialog, const QString &name)
    {
        return dialog->panel() ? dialog->panel()->child<Sprite>(name) : nullptr;
    }
    // Emits the signal directly instead of sending a mouse event. Position, visibility and running
    // animations therefore do not matter, and two calls in a row make a double tap with no time
    // between them.
    static void tap(DialogOptions *dialog, const QString &name)
    {
        Sprite *s = part(dialog, name);
        // A failed check in a helper leaves only the helper. The test is marked as failed but goes
        // on with its next line.
        QVERIFY2(s, qPrintable(name));
        emit s->clicked();
    }
    // Scene coordinates, as app->tap() is given them.
    static QPointF centreOf(Sprite *s) { return s->sceneBoundingRect().center(); }
    int countOf(const QString &type) const { return int(events.count(type)); }

private slots:
    // Runs before each test and before each data row, so rows do not inherit events from one
    // another. The recorder is made after the app has started, which keeps the events of the start
    // out of the lists.
    void init()
    {
        app = std::make_unique<AppFixture>();
        app->start(Layout::portrait(), 1500);
        events.clear();
        payloads.clear();
        listSizeAtSave = -1;
        bus = std::make_unique<BusRecorder>(busTypes);
        // Called while the event is being delivered. listSizeAtSave therefore holds what a
        // "saveData" handler would find in the model at that moment, not what is there once the OK
        // has finished.
        bus->also = [this](const CustomEvent &e) {
            events << e.type();
            payloads << e.arg.toMap();
            if (e.type() == "saveData")
                listSizeAtSave = model().optionsList;
        };
    }
    void cleanup()
    {
        // The reverse of the order in init(): once the recorder is gone, nothing raised while the
        // app is taken down can reach the lists through its hook.
        bus.reset();
        app.reset();
    }

    void opensOverTheShadeWithTheStoredValues()
    {
        model().optionsScroll = 0.7;
        model().optionsList = 1;
        model().optionsDieColor = 13;
        model().optionsShowColors = false;
        model().optionsUserName = "";
        model().activeCampaign = "";
        // open() is not used here, because the first checks need the dialog before the clock
        // moves, with the panel still waiting at x -600, one view width to the left.
        auto *dialog = new DialogOptions;
        app->stage()->addOnTop(dialog);
        QCOMPARE(events, QStringList{"removeSwipeListeners"});
        QCOMPARE(payloads.first(), CustomEvent::payload("target", "value"));
        QVERIFY(dialog->mc_shade);
        Sprite *panel = dialog->panel();
        QVERIFY(panel);
        QCOMPARE(panel->x(), -600.0);
        // With a stored scroll of 0.7 the panel has to be at rest after 720 ms. It then stands
        // centred in the 600 units of the view: a panel 500 wide would rest at x 50.
        app->advance(720);
        QCOMPARE(panel->x(), (600 - panel->width()) / 2);
        QCOMPARE(part(dialog, "btn_options_scroll_2")->child<TextField>("value")->text(), QString("instant"));
        QCOMPARE(part(dialog, "btn_options_fade_1")->child<TextField>("value")->text(), QString("15 sec"));
        QCOMPARE(part(dialog, "btn_options_cancel")->child<TextField>("value")->text(), QString("cancel"));
        QCOMPARE(panel->child<TextField>("version")->text(), QString("Version ") + model().versionNum);
        QCOMPARE(dialog->optionsListTemp, 1);
        QCOMPARE(dialog->optionsDieColorTemp, 13);
        QCOMPARE(dialog->optionsScrollTemp, 0.7);
        // The frames sit on the stored choices.
        auto centre = [&](const char *name) { return part(dialog, name)->sceneBoundingRect().center(); };
        // The list frame is compared in x only, the colour frame in both directions. Rounding to
        // whole units allows for the fractions that come from halving widths.
        QCOMPARE(qRound(centre("mc_options_border_list").x()), qRound(centre("btn_options_list_1").x()));
        QCOMPARE(centre("mc_options_border_dieColor").toPoint(), centre("mc_options_dieColor_13").toPoint());
        // The "TurnOff" part is the face seen while a setting is on, so the stored false hides it.
        // The own rolls setting is not set above; the check relies on it starting as true.
        QVERIFY(!part(dialog, "optionsShowColorsTurnOff")->isVisible());
        QVERIFY(part(dialog, "optionsShowOwnRollsTurnOff")->isVisible());
        QCOMPARE(dialog->nameField()->text(), QString("VRT Fan"));
        QCOMPARE(dialog->campaignField()->text(), QString("Published"));
        // Every initiative picture carries the first die colour's tint.
        QCOMPARE(DisplayEffect::find(part(dialog, "mc_init6"))->tintAmount(), 0.2);
        QCOMPARE(DisplayEffect::find(part(dialog, "mc_init6"))->tintColor(), QColor(0xFF9900));
    }

    void okWritesEverySettingAndRaisesItsEventsInOrder()
    {
        // These five start with values other than those tapped below, for example list 0 and then
        // 2, or sound 1 and then 0. A setting that OK failed to write would therefore show up.
        model().optionsScroll = 0.7;
        model().optionsList = 0;
        model().optionsSound = 1;
        model().optionsShowOwnRolls = true;
        model().optionsBroadcastSpells = false;
        DialogOptions *dialog = open();
        // Drops what opening raised, so that index 0 is the first event of the OK.
        events.clear();
        payloads.clear();
        tap(dialog, "btn_options_list_2");
        tap(dialog, "btn_options_fade_2");
        tap(dialog, "btn_options_scroll_2");
        tap(dialog, "mc_options_dieColor_7");
        tap(dialog, "mc_init6");
        tap(dialog, "mc_sound_on");
        tap(dialog, "optionsShowOwnRollsTurnOff");
        tap(dialog, "optionsShowColorsTurnOff");
        tap(dialog, "optionsBroadcastByDefaultTurnOff");
        tap(dialog, "optionsBroadcastSpellsTurnOn");
        // Blanks at the ends are trimmed and those inside are kept: this text is stored as "Ada
        // Stone", still with two blanks in the middle.
        dialog->nameField()->setText("  Ada  Stone ");
        dialog->campaignField()->setText(" Night Watch ");
        // Kept because dialog->panel() turns null once the panel has left, while the last checks
        // still have to ask this sprite whether it is off the scene.
        Sprite *panel = dialog->panel();
        tap(dialog, "btn_options_OK");
        tap(dialog, "btn_options_OK"); // a double tap saves once

        QCOMPARE(model().optionsList, 2);
        QCOMPARE(model().optionsFade, 2);
        // The instant choice is stored as 0.01, not as 0.
        QCOMPARE(model().optionsScroll, 0.01);
        QCOMPARE(model().optionsDieColor, 7);
        QCOMPARE(model().optionsInitDie, 6);
        QCOMPARE(model().optionsSound, 0);
        QCOMPARE(model().optionsUserName, QString("Ada  Stone"));
        QCOMPARE(model().activeCampaign, QString("Night Watch"));
        QCOMPARE(model().optionsShowOwnRolls, false);
        QCOMPARE(model().optionsShowColors, false);
        QCOMPARE(model().optionsBroadcastByDefault, false);
        QCOMPARE(model().optionsBroadcastSpells, true);
        // The new size was in the model before "saveData" went out, so a handler that saves the
        // model during the event gets the new value. Raising the event before writing would break
        // this.
        QCOMPARE(listSizeAtSave, 2);
        // The clock has not moved since the tap, so these three are raised at once. The two events
        // that follow wait until the panel has left.
        QCOMPARE(events, (QStringList{"saveData", "loadDieColors", "optionsOK"}));
        QCOMPARE(payloads.at(0), CustomEvent::payload("saveData", "saveData"));
        QCOMPARE(payloads.at(1), CustomEvent::payload("loadDieColors", true));
        QCOMPARE(payloads.at(2), CustomEvent::payload("optionsOK", 1));
        // The list size went from 0 to 2, so the flag is already set here, although the
        // "quitTrigger" event is still to come.
        QVERIFY(dialog->quitTrigger);

        // The panel leaves at the speed stored before this OK.
        app->advance(400);
        // Had the new 0.01 been used, the panel would be gone by now. With 0.7 it is still on its
        // way after 400 ms and has left after 800.
        QCOMPARE(dialog->panel(), panel);
        QVERIFY(panel->scene());
        app->advance(400);
        QVERIFY(!dialog->panel());
        QVERIFY(!panel->scene());
        QCOMPARE(events,
                 (QStringList{"saveData", "loadDieColors", "optionsOK", "restoreSwipeListeners", "quitTrigger"}));
        QCOMPARE(payloads.at(3), CustomEvent::payload("target", "value"));
        QCOMPARE(payloads.at(4), CustomEvent::payload("quitTrigger", true));
        // Two more seconds give the second tap on OK time to show itself: it must not have started
        // another closing that raises these events again.
        app->advance(2000);
        QCOMPARE(countOf("restoreSwipeListeners"), 1);
        QCOMPARE(countOf("quitTrigger"), 1);
    }

    void quitTriggerOnlyForAChangedListSize_data()
    {
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<bool>("quit");
        QTest::newRow("unchanged") << QList<int>{} << false;
        QTest::newRow("same again") << QList<int>{1} << false;
        QTest::newRow("changed") << QList<int>{2} << true;
        // The copy goes from 1 to 0 and back to 1. What counts is the value at OK against the
        // stored one, not whether a button was touched.
        QTest::newRow("changed and back") << QList<int>{0, 1} << false;
    }
    // The model starts with list size 1 in each row. The other events of an OK are expected once
    // whatever the size; only "quitTrigger" depends on it.
    void quitTriggerOnlyForAChangedListSize()
    {
        QFETCH(QList<int>, taps);
        QFETCH(bool, quit);
        model().optionsList = 1;
        model().optionsScroll = 0.5;
        DialogOptions *dialog = open();
        for (int v : taps)
            tap(dialog, QString("btn_options_list_%1").arg(v));
        tap(dialog, "btn_options_OK");
        // Longer than the panel needs at a scroll of 0.5. Checked earlier, "restoreSwipeListeners"
        // and "quitTrigger" would still be missing.
        app->advance(600);
        QCOMPARE(countOf("saveData"), 1);
        QCOMPARE(countOf("loadDieColors"), 1);
        QCOMPARE(countOf("restoreSwipeListeners"), 1);
        QCOMPARE(countOf("quitTrigger"), quit ? 1 : 0);
    }

    // Choices stay in the dialog's copies until OK, so a cancel has nothing to undo in the model.
    // The taps here change the copies first, so that a write would be seen.
    void cancelWritesNothing()
    {
        model().optionsScroll = 0.5;
        model().optionsList = 0;
        model().optionsUserName = "Mara";
        DialogOptions *dialog = open();
        events.clear();
        tap(dialog, "btn_options_list_2");
        tap(dialog, "mc_options_dieColor_3");
        tap(dialog, "btn_options_scroll_0");
        dialog->nameField()->setText("Other");
        tap(dialog, "btn_options_cancel");
        tap(dialog, "btn_options_cancel");
        tap(dialog, "btn_options_OK"); // too late: the panel is leaving
        app->advance(1000);
        QCOMPARE(model().optionsList, 0);
        // Not set above: the check relies on the model starting with 0, while colour 3 was tapped.
        QCOMPARE(model().optionsDieColor, 0);
        QCOMPARE(model().optionsScroll, 0.5);
        QCOMPARE(model().optionsUserName, QString("Mara"));
        // Three closing taps, one event. The first cancel decides, and the OK that comes while the
        // panel leaves raises neither "saveData" nor "optionsOK".
        QCOMPARE(events, QStringList{"restoreSwipeListeners"});
        QVERIFY(!dialog->panel());
    }

    void storedOddValuesFallBack_data()
    {
        QTest::addColumn<int>("initDie");
        QTest::addColumn<int>("storedSound");
        QTest::addColumn<QString>("glowing"); // "" none
        QTest::addColumn<int>("writtenDie");
        QTest::addColumn<int>("writtenSound");
        QTest::newRow("d10, sound on") << 10 << 1 << "mc_init10" << 10 << 1;
        QTest::newRow("d6, sound off") << 6 << 0 << "mc_init6" << 6 << 0;
        // There are pictures for 20, 10 and 6 only, so a stored 12 makes none of them glow and OK
        // writes 20. A sound value of 3 is not 1 and is written as 0.
        QTest::newRow("d12, sound 3") << 12 << 3 << "" << 20 << 0;
        QTest::newRow("d0, sound -1") << 0 << -1 << "" << 20 << 0;
    }
    void storedOddValuesFallBack()
    {
        QFETCH(int, initDie);
        QFETCH(int, storedSound);
        QFETCH(QString, glowing);
        QFETCH(int, writtenDie);
        QFETCH(int, writtenSound);
        model().optionsInitDie = initDie;
        model().optionsSound = storedSound;
        model().optionsFade = 5; // no button: kept as it is
        DialogOptions *dialog = open();
        // All three pictures are checked in each row, so a second one glowing beside the right one
        // would fail too.
        for (const char *name : {"mc_init20", "mc_init10", "mc_init6"}) {
            const DisplayEffect *effect = DisplayEffect::find(part(dialog, name));
            // An effect alone proves nothing, because the pictures also carry a tint. A glow with
            // alpha 0 counts as no glow.
            const bool glows = effect && effect->glow() && effect->glow()->alpha > 0;
            QCOMPARE(glows, glowing == name);
            if (glows)
                QCOMPARE(*effect->glow(), (Glow{QColor(0xFF0000), 1, 4, 25}));
        }
        // Checked before OK: the face already shows the value that will be written, so a stored 3
        // or -1 is seen as off.
        QCOMPARE(part(dialog, "mc_sound_on")->alpha(), writtenSound == 1 ? 1.0 : 0.0);
        tap(dialog, "btn_options_OK");
        QCOMPARE(model().optionsInitDie, writtenDie);
        QCOMPARE(model().optionsSound, writtenSound);
        QCOMPARE(model().optionsFade, 5);
    }

    void quickTapsLeaveFacesMatchingTheirValues_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("taps");
        QTest::newRow("two in one frame") << 0 << 2;
        QTest::newRow("two 40 ms apart") << 40 << 2;
        QTest::newRow("three 100 ms apart") << 100 << 3;
        QTest::newRow("two 300 ms apart") << 300 << 2;
    }
    // Uses app->tap() at a position instead of the helper tap(), so the face that lies there at
    // that moment takes the click. This is what makes the time between the taps matter.
    void quickTapsLeaveFacesMatchingTheirValues()
    {
        QFETCH(int, gapMs);
        QFETCH(int, taps);
        model().optionsShowColors = false;
        model().optionsSound = 1;
        DialogOptions *dialog = open();
        Sprite *onFace = part(dialog, "optionsShowColorsTurnOff");
        Sprite *soundOn = part(dialog, "mc_sound_on");
        // One point for each switch, taken before the first tap. The taps then aim at the place
        // and not at a certain face.
        const QPointF switchAt = centreOf(part(dialog, "optionsShowColorsTurnOn"));
        const QPointF soundAt = centreOf(part(dialog, "mc_sound_off"));
        for (int i = 0; i < taps; ++i) {
            app->tap(switchAt);
            app->tap(soundAt);
            app->advance(gapMs);
        }
        // Lets the last change of faces finish, so that the alpha values below are final.
        app->advance(600);
        // A tap lands on the face shown at that moment, so quick taps may not all
        // switch; whatever they did, the face shows the value.
        const bool on = dialog->optionsShowColorsTemp;
        // Only at this distance is each tap sure to switch: two taps lead from false to true and
        // back to false. With shorter gaps the outcome is left open.
        if (gapMs >= 300)
            QCOMPARE(on, taps % 2 == 1);
        QCOMPARE(onFace->isVisible(), on);
        QCOMPARE(onFace->alpha(), on ? 1.0 : 0.0);
        // The sound switch has to count each tap at any gap. From 1, two taps give 1 again and
        // three give 0.
        QCOMPARE(dialog->optionsSoundTemp, taps % 2 == 1 ? 0 : 1);
        QCOMPARE(soundOn->alpha(), double(dialog->optionsSoundTemp));
    }

    void namesAreLimitedAsTheyAreTyped_data()
    {
        QTest::addColumn<bool>("campaign");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("hint"); // under the field, after the last refusal
        // The bar, the colon and the tab are all dropped. The hint still names the colon, so the
        // tab that follows it does not change the hint.
        QTest::newRow("user name") << false << "Al|ce:\tO'Neil <3"
                                   << "AlceO'Neil <3"
                                   << "\":\" cannot be part of a name";
        QTest::newRow("user name, a bar") << false << "Al|ce"
                                          << "Alce"
                                          << "\"|\" cannot be part of a name";
        QTest::newRow("user name, long") << false << QString(45, 'n') << QString(40, 'n') << "At most 40 characters";
        QTest::newRow("user name, fine") << false << "Al Ice"
                                         << "Al Ice"
                                         << "";
        // Slashes, the question mark and the star are dropped, while dots are allowed. "v.1/../?*"
        // therefore becomes "v.1..", with the two dots left at the end.
        QTest::newRow("campaign") << true << "Night Watch-2_v.1/../?*"
                                  << "Night Watch-2_v.1.."
                                  << "Only letters, digits, blanks and _ . -";
        QTest::newRow("campaign, long") << true << QString(41, 'c') << QString(40, 'c') << "At most 40 characters";
    }
    void namesAreLimitedAsTheyAreTyped()
    {
        QFETCH(bool, campaign);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        DialogOptions *dialog = open();
        TextField *field = campaign ? dialog->campaignField() : dialog->nameField();
        field->setText(QString());
        // typeInto() is given the stage and not a field, so the focus decides where the keys go.
        // The field is emptied first, or its old text would count towards the 40 characters.
        field->setFocus();
        typeInto(app->stage(), typed);
        QCOMPARE(field->text(), shown);

        // The hint stands beside the field that refused, inside the panel, and goes
        // after a few seconds.
        QFETCH(QString, hint);
        // Each field has its own hint. The one of the field that was not typed into must stay
        // without text.
        TextField *said = dialog->panel()->child<TextField>(campaign ? "txtActiveCampaignHint" : "txtNameHint");
        TextField *other = dialog->panel()->child<TextField>(campaign ? "txtNameHint" : "txtActiveCampaignHint");
        QVERIFY(said && other);
        QCOMPARE(other->text(), QString());
        if (hint.isEmpty()) {
            QCOMPARE(said->text(), QString());
        } else {
            QCOMPARE(said->text(), hint);
            QVERIFY(said->isVisible() && said->alpha() == 1);
            const QRectF at = said->sceneBoundingRect();
            const QRectF box = field->sceneBoundingRect();
            // The hint may begin at most 20 units below the field; one unit of overlap is
            // tolerated.
            QVERIFY(at.top() >= box.bottom() - 1 && at.top() < box.bottom() + 20);
            QVERIFY(dialog->panel()->sceneBoundingRect().contains(at));
            // The hint has to last at least 3 seconds after the typing and be gone after 5.
            app->advance(3000);
            QVERIFY(said->isVisible());
            app->advance(2000);
            QVERIFY(!said->isVisible());
        }
        tap(dialog, "btn_options_OK");
        QCOMPARE(campaign ? model().activeCampaign : model().optionsUserName, shown);
    }

    void campaignOfDotsAloneNamesNone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("dot") << "."
                             << "";
        QTest::newRow("two dots, blanks") << " .. "
                                          << "";
        // Three dots are stored as typed, so the rule covers one and two dots and not every text
        // made of dots.
        QTest::newRow("three dots") << "..."
                                    << "...";
        QTest::newRow("emptied") << ""
                                 << "";
    }
    void campaignOfDotsAloneNamesNone()
    {
        QFETCH(QString, text);
        DialogOptions *dialog = open();
        // Set directly rather than typed, so what is tested is the treatment at OK and not the
        // filter on the keys.
        dialog->campaignField()->setText(text);
        tap(dialog, "btn_options_OK");
        QTEST(model().activeCampaign, "stored");
    }

    void olderStoredNamesAreKept()
    {
        // 54 characters with a bar and a colon, which typing would refuse on all three counts. The
        // limits apply to keys as they come in, so a stored name passes through the field and OK
        // unchanged.
        const QString oldName = QString("Old|Name:") + QString(45, 'x');
        model().optionsUserName = oldName;
        model().activeCampaign = "Camp/Old";
        DialogOptions *dialog = open();
        QCOMPARE(dialog->nameField()->text(), oldName);
        tap(dialog, "btn_options_OK");
        QCOMPARE(model().optionsUserName, oldName);
        QCOMPARE(model().activeCampaign, QString("Camp/Old"));
    }

    void panelsAreCentredWithTheirPartsInsideTheirFrames_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<double>("rise"); // above the view's centre, in design units
        QTest::newRow("options panel") << ""
                                       << "options_background" << 0.0;
        QTest::newRow("about box") << "copyright"
                                   << "AboutScreen" << 40.0;
        QTest::newRow("campaign help") << "campaign_help"
                                       << "CampaignHelp" << 40.0;
    }
    void panelsAreCentredWithTheirPartsInsideTheirFrames()
    {
        QFETCH(QString, opener);
        QFETCH(QString, symbol);
        QFETCH(double, rise);
        DialogOptions *dialog = open();
        // Long names stay inside their fields.
        for (TextField *field : {dialog->nameField(), dialog->campaignField()}) {
            field->setFocus();
            typeInto(app->stage(), QString(40, 'W'));
        }
        if (!opener.isEmpty()) {
            tap(dialog, opener);
            app->advance(600);
        }
        Sprite *shown = opener.isEmpty() ? dialog->panel() : dialog->overlay();
        QVERIFY(shown);
        const QRectF frame = drawnFrame(shown, symbol);
        QCOMPARE(qRound(frame.center().x()), 300);
        // The view is 600 by 1024, so its centre is at 300, 512. A box with a rise of 40 has its
        // centre at y 472.
        QCOMPARE(qRound(frame.center().y()), qRound(512 - rise));
        // Comparing with an empty list instead of testing a bool makes a failure print which parts
        // stick out.
        QCOMPARE(partsOutside(shown, frame), QStringList());
    }

    void aboutBoxAndCampaignHelpOpenOnce_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("button");
        QTest::addColumn<double>("leavesTo");
        QTest::newRow("about") << "copyright"
                               << "OK" << -600.0;
        QTest::newRow("campaign help") << "campaign_help"
                                       << "close" << 600.0;
    }
    void aboutBoxAndCampaignHelpOpenOnce()
    {
        QFETCH(QString, opener);
        QFETCH(QString, button);
        QFETCH(double, leavesTo);
        model().optionsScroll = 0.01; // the overlays keep their own 0.5 s
        DialogOptions *dialog = open();
        // Changes a copy before the overlay opens, so that the check after it closes can tell a
        // kept choice from a reloaded one.
        tap(dialog, "btn_options_list_1");
        tap(dialog, opener);
        Sprite *box = dialog->overlay();
        QVERIFY(box);
        QVERIFY(dialog->overlayShade());
        QVERIFY(dialog->overlayShade()->veil());
        tap(dialog, opener); // a second tap opens nothing more
        QCOMPARE(dialog->overlay(), box);
        // The clock has not moved since the tap, so the box is still at its starting place left of
        // the view.
        QCOMPARE(box->x(), -600.0);
        app->advance(250);
        QVERIFY(box->x() > -600 && box->x() < 200); // on its way, with the back ease's overshoot
        app->advance(300);
        QCOMPARE(box->x(), (600 - box->width()) / 2);
        QCOMPARE(box->y(), (1024 - box->height()) / 2 - 40);
        auto *quit = box->child<Sprite>("btn_quit");
        QCOMPARE(quit->child<TextField>("value")->text(), button);
        if (opener == "copyright") {
            QCOMPARE(box->child<TextField>("versionNumber")->text(), "Version " + model().versionNum);
            const QString line = box->child<TextField>("copyright")->text();
            QVERIFY2(line.contains(QString::number(QDate::currentDate().year())), qPrintable(line));
        }
        // Two clicks at once must start one departure only. The box is still there after 300 ms
        // and has gone after 550, in line with its own 0.5 s.
        emit quit->clicked();
        emit quit->clicked();
        app->advance(300);
        QCOMPARE(dialog->overlay(), box);
        app->advance(250);
        QCOMPARE(box->x(), leavesTo);
        QVERIFY(!dialog->overlay());
        QVERIFY(!box->scene());
        QVERIFY(!dialog->overlayShade());
        // The copies are untouched and the panel works again.
        QCOMPARE(dialog->optionsListTemp, 1);
        tap(dialog, "btn_options_list_2");
        QCOMPARE(dialog->optionsListTemp, 2);
        // The overlay can be opened again once it has closed, so the guard against a second tap
        // lasts only as long as the box does.
        tap(dialog, opener);
        QVERIFY(dialog->overlay());
        // Closing an overlay must not hand the swipe listeners back, because the options panel
        // below is still open.
        QVERIFY(events.count("restoreSwipeListeners") == 0);
    }
};

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
