#include "classes/lookup/DialogCasterNames.h"

#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/FieldHint.h"
#include "platform/Fonts.h"
#include "platform/TextField.h"

DialogCasterNames::DialogCasterNames(bool second) : PanelDialog(second)
{
    outEase = Ease::BackOut;
}

// The resize pads or cuts to the slot count, so callers can index each slot unchecked: with six
// slots "A,,C" gives "A", "", "C" and three empty parts.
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

double DialogCasterNames::offStageX() const
{
    return secondScreen ? totalStageWidth : -currentStageWidth;
}

void DialogCasterNames::addedToDisplay()
{
    showVeil(0.75, 0.5, secondScreen);

    screenCasterNames = makePanel(QStringLiteral("CasterNames"));
    button(
        QStringLiteral("btn_OK"), QStringLiteral("OK"), [this] { modOK(); }, Key::Enter);
    button(
        QStringLiteral("btn_cancel"), QStringLiteral("Cancel"), [this] { modCancel(); }, Key::Escape);

    const QStringList names = namesOf(model().optionsCasterNames);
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

    placeCentred(-90 * scaleFactor);
    // The slides take 0.5 s whatever the speed setting.
    slideIn(0.5, offStageX());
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
    if (isClosing())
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
    closeDialog();
}

void DialogCasterNames::panelRemoved()
{
    screenCasterNames = nullptr;
    fields.clear();
}
