#include "classes/lookup/DialogCasterNames.h"

#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/ComponantScreenShade.h"
#include "classes/ui/FieldHint.h"
#include "classes/ui/UiArt.h"
#include "platform/DialogKeys.h"
#include "platform/Fonts.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

DialogCasterNames::DialogCasterNames(bool second) : secondScreen(second)
{
}

DialogCasterNames::~DialogCasterNames()
{
    if (screenCasterNames && !screenCasterNames->parentItem())
        delete screenCasterNames.data();
}

QStringList DialogCasterNames::namesOf(const QString &stored)
{
    QStringList parts = stored.split(u',');
    parts.resize(GlobalData::casterSlots);
    return parts;
}

TextField *DialogCasterNames::nameField(int slot) const
{
    return slot >= 0 && slot < fields.size() ? fields.at(slot).data() : nullptr;
}

double DialogCasterNames::offView() const
{
    return secondScreen ? totalStageWidth : -currentStageWidth;
}

void DialogCasterNames::addedToDisplay()
{
    shade = new ComponantScreenShade(QStringLiteral("black"), 0.75, 0.5, secondScreen);
    addChild(shade);

    screenCasterNames = UiArt::make(QStringLiteral("CasterNames"));
    wireButton(screenCasterNames, QStringLiteral("btn_OK"), QStringLiteral("OK"), [this] { modOK(); });
    wireButton(screenCasterNames, QStringLiteral("btn_cancel"), QStringLiteral("Cancel"), [this] { modCancel(); });

    const QStringList names = namesOf(globalData ? globalData->optionsCasterNames : QString());
    for (int i = 0; i < GlobalData::casterSlots; ++i) {
        auto *field = screenCasterNames->child<TextField>(QStringLiteral("caster%1").arg(i + 1));
        if (!field) {
            // Art without the field still lets the slot be named.
            field = new TextField;
            field->setName(QStringLiteral("caster%1").arg(i + 1));
            screenCasterNames->addChild(field);
        }
        field->setEditable(true);
        // The stored names are joined by ",": one in a name would shift every later slot.
        field->setRestrict(QStringLiteral("^,"));
        connect(field, &TextField::inputRefused, this, [this, field] { explainRefusal(field); });
        // An empty or missing part leaves what the panel shows.
        if (!names.at(i).isEmpty())
            field->setText(names.at(i));
        fields.append(field);
    }

    // Where a refused "," is explained: under the field it was typed into.
    refusalHint = new TextField;
    refusalHint->setName(QStringLiteral("casterNamesHint"));
    refusalHint->setFont(Fonts::text, 21);
    refusalHint->setColor(QColor(0xff, 0xe0, 0x8a));
    refusalHint->setAlpha(0);
    screenCasterNames->addChild(refusalHint);

    if (Stage *stage = stageOf())
        stage->addOnTop(screenCasterNames);
    scaleResource(screenCasterNames);
    const double viewLeft = secondScreen ? totalStageWidth - currentStageWidth - barWidth : barWidth;
    centerObject(screenCasterNames, QStringLiteral("hv"), viewLeft, -90 * scaleFactor);
    // The slide takes 0.5 s whatever the speed setting.
    const double x = screenCasterNames->x();
    screenCasterNames->setX(offView());
    TweenVars slide;
    slide.x = x;
    slide.ease = Ease::BackOut;
    Tween::to(screenCasterNames, 0.5, slide);
    DialogKeys::open(
        this, [this] { modCancel(); }, [this] { modOK(); });
}

void DialogCasterNames::explainRefusal(TextField *field)
{
    if (!refusalHint || !field)
        return;
    refusalHint->setBoxWidth(field->boxWidth() > 0 ? field->boxWidth() : 300);
    // Just below the field's line, in the space before the next field.
    refusalHint->setPos(field->x(), field->y() + field->textHeight() + 1);
    FieldHint::flash(refusalHint, QStringLiteral("\",\" cannot be part of a caster name"));
}

void DialogCasterNames::modOK()
{
    if (closing)
        return;
    QStringList names;
    for (const QPointer<TextField> &field : std::as_const(fields))
        names << (field ? field->text() : QString());
    if (globalData) {
        globalData->optionsCasterNames = names.join(u',');
        globalData->saveData();
    }
    closeDialog();
    EventBroadcaster::raise(QStringLiteral("reloadCasters"), 1);
}

void DialogCasterNames::modCancel()
{
    if (closing)
        return;
    closeDialog();
}

void DialogCasterNames::closeDialog()
{
    closing = true;
    DialogKeys::close(this);
    if (shade)
        shade->removeShadeScreen();
    if (!screenCasterNames) {
        deleteDialog();
        return;
    }
    TweenVars slide;
    slide.x = offView();
    slide.ease = Ease::BackOut;
    QPointer<DialogCasterNames> self(this);
    slide.onComplete = [self] {
        if (self)
            self->deleteDialog();
    };
    Tween::to(screenCasterNames, 0.5, slide);
}

void DialogCasterNames::deleteDialog()
{
    if (screenCasterNames) {
        Sprite *panel = screenCasterNames;
        screenCasterNames = nullptr;
        fields.clear();
        discard(panel);
    }
    deleteWhenClosed();
}
