/*
 * Shows the panel in which one die's modifier and multiple are picked. Opening it copies the
 * stored pair for the die's slot into two members, the two button arrays change only those
 * members, and OK alone carries them back to the global data and saves. The slot is worked out
 * once, in the constructor, and serves both lists, so an index means the same die in each.
 */
#include "classes/dice/DialogMod.h"

#include "classes/dice/DiceTable.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/ComponantButtonArray.h"
#include "platform/TextField.h"

DialogMod::DialogMod(const QString &dieName, const QString &title, const QString &okText, const QString &cancelText,
                     const QString &resetText)
    : _dieName(DiceTable::sizeOfLockName(dieName)), _title(title), _btnOKText(okText), _btnCancelText(cancelText),
      _btnResetText(resetText)
{
    // The slot is looked up from the bare size that the initialiser list has just cut out of the
    // lock name, so a name of "mc_d20_bm" asks for the slot of "20".
    _modArrayPosition = getModArrayPosition(_dieName);
    outEase = Ease::BackOut;
}

void DialogMod::addedToDisplay()
{
    showVeil();

    screenMod = makePanel(QStringLiteral("MessageMod"));
    if (auto *title = screenMod->child<TextField>(QStringLiteral("title")))
        title->setText(_title);
    button(
        QStringLiteral("btn_OK"), _btnOKText, [this] { modOK(); }, Key::Enter);
    button(
        QStringLiteral("btn_cancel"), _btnCancelText, [this] { modCancel(); }, Key::Escape);
    button(QStringLiteral("btn_reset"), _btnResetText, [this] { modReset(); });

    const QVariantList &mods = globalData->getModValues();
    // Either list may be shorter than the slot, since OK lengthens them only as far as the die
    // being saved; a missing entry reads as modifier 0 and multiple x1.
    _modValue = _modArrayPosition < mods.size() ? mods.at(_modArrayPosition) : QVariant(0);
    const QStringList &multiples = globalData->getMultipleValues();
    _multipleValue = _modArrayPosition < multiples.size() ? multiples.at(_modArrayPosition) : QStringLiteral("x1");

    modButtons = new ComponantButtonArray(QStringLiteral("modButtons"), QStringLiteral("Btn_small_white"), {}, -5, 19,
                                          _modValue, 5, 70, 12, 500, int(defaultStageHeight));
    modButtons->listen<CustomEvent>(CustomEvent::valueSetType(modButtons->name()),
                                    [this](const CustomEvent &e) { _modValue = e.value(); });
    screenMod->addChild(modButtons);
    modButtons->setPos(10, 80);

    multipleButtons =
        new ComponantButtonArray(QStringLiteral("multipleButtons"), QStringLiteral("Btn_small_white"),
                                 QVariantList{QStringLiteral("x1"), QStringLiteral("x2"), QStringLiteral("x3"),
                                              QStringLiteral("x4"), QStringLiteral("x5")},
                                 1, 5, _multipleValue, 5, 70, 12, 500, int(defaultStageHeight));
    multipleButtons->listen<CustomEvent>(CustomEvent::valueSetType(multipleButtons->name()),
                                         [this](const CustomEvent &e) { _multipleValue = e.value().toString(); });
    screenMod->addChild(multipleButtons);
    multipleButtons->setPos(10, 425);

    placeCentred(-180 * scaleFactor);
    // The slides take 0.5 s whatever the speed setting.
    slideIn(0.5, -currentStageWidth);
}

void DialogMod::panelRemoved()
{
    // These are plain pointers into the panel's children, so they are dropped together with it.
    screenMod = nullptr;
    modButtons = nullptr;
    multipleButtons = nullptr;
}

void DialogMod::modReset()
{
    if (isClosing())
        return;
    // Member and buttons are set side by side, so OK stores the reset pair whether or not setValue
    // raises an event. Nothing reaches the model before OK.
    _modValue = 0;
    modButtons->setValue(0);
    _multipleValue = QStringLiteral("x1");
    multipleButtons->setValue(QStringLiteral("x1"));
}

void DialogMod::modOK()
{
    if (isClosing())
        return;
    QVariantList &mods = globalData->getModValues();
    QStringList &multiples = globalData->getMultipleValues();
    // Fills the gap with neutral entries so the indexing below is in range: slot 4 in a list of 2
    // appends three, giving size 5.
    while (mods.size() <= _modArrayPosition)
        mods.append(0);
    while (multiples.size() <= _modArrayPosition)
        multiples.append(QStringLiteral("x1"));
    mods[_modArrayPosition] = _modValue;
    multiples[_modArrayPosition] = _multipleValue;
    globalData->setModValues(mods);
    globalData->setMultipleValues(multiples);
    globalData->saveData();
    closeDialog();
}

void DialogMod::modCancel()
{
    closeDialog();
}
