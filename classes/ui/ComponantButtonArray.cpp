/*
 * Builds a grid of drawn buttons and keeps the chosen one glowing. The constructor only stores
 * settings; the buttons are made once the widget joins the display. Taps and written values then
 * share one path: store the value, clear every glow, light the matching button, raise the event. A
 * default matched during the build raises no event, so an owner has to read it through value().
 */
#include "classes/ui/ComponantButtonArray.h"

#include "classes/shell/CustomEvent.h"
#include "classes/shell/UiArt.h"
#include "platform/DisplayEffect.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

ComponantButtonArray::ComponantButtonArray(const QString &name, const QString &buttonClass,
                                           const QVariantList &valueArray, int min, int max,
                                           const QVariant &defaultValue, int perRow, double margins, double rowSpace,
                                           int defaultStageWidth, int defaultStageHeight)
    : _name(name), _buttonClass(buttonClass), _valueArray(valueArray), _min(min), _max(max),
      _defaultValue(defaultValue), _perRow(perRow), _margins(margins), _rowSpace(rowSpace),
      _defaultStageWidth(defaultStageWidth), _defaultStageHeight(defaultStageHeight)
{
    setName(name);
}

Sprite *ComponantButtonArray::button(const QString &buttonName) const
{
    for (Sprite *b : buttonList)
        if (b->name() == buttonName)
            return b;
    return nullptr;
}

void ComponantButtonArray::addedToDisplay()
{
    struct Entry
    {
        QString name;
        QString shown;
        bool negative;
    };
    QList<Entry> entries;
    // A range that starts below zero shows signs: -2 to 1 reads "-2", "-1", "+0", "+1". The plus
    // is only in the shown text; the button's name stays "1".
    if (_valueArray.isEmpty()) {
        const bool signedRange = _min < 0;
        for (int i = _min; i <= _max; ++i)
            entries.append({QString::number(i), signedRange && i >= 0 ? u'+' + QString::number(i) : QString::number(i),
                            signedRange && i < 0});
    } else {
        for (const QVariant &label : std::as_const(_valueArray))
            entries.append({label.toString(), label.toString(), false});
    }

    const double usable = _defaultStageWidth - 2 * _margins;
    // With one button a row every button stands in column 0, so the pitch is never
    // needed; dividing by zero would still turn 0 x pitch into NaN.
    const int perRow = std::max(1, _perRow);
    // The pitch runs from left edge to left edge: width 600, margins 30 and 6 per row give 540 / 5
    // = 108. The margins only narrow the pitch; column 0 stays at x 0.
    const double pitch = perRow > 1 ? usable / (perRow - 1) : 0;
    const QString wanted = _defaultValue.toString();
    for (int n = 0; n < entries.size(); ++n) {
        const Entry &e = entries.at(n);
        Sprite *b = UiArt::make(_buttonClass);
        b->setName(e.name);
        if (auto *label = b->child<TextField>(QStringLiteral("value"))) {
            label->setText(e.shown);
            if (e.negative)
                label->setColor(QColor(0xFF9900));
        }
        b->setClickable(true);
        addChild(b);
        // With 6 per row, n = 7 lands in column 1, row 1. The row offset uses this button's own
        // height, so rows line up only when the heights match.
        b->setPos((n % perRow) * pitch, (n / perRow) * (b->height() + _rowSpace));
        const QString buttonName = e.name;
        connect(b, &Sprite::clicked, this, [this, buttonName] { choose(buttonName, buttonName); });
        buttonList.append(b);
        // Loose equality: "-3" as text matches the integer button -3, and 3 as a number
        // matches the label "3".
        if (!_value.isValid() && _defaultValue.isValid() && !wanted.isEmpty() && e.name == wanted) {
            // Once this is valid, a later button with the same name no longer matches, so the
            // first duplicate wins.
            _value = e.name;
            glow(b);
        }
    }
}

void ComponantButtonArray::glow(Sprite *b)
{
    TweenVars vars;
    vars.glow = Glow{QColor(QRgb(glowColor)), 1, 3, 10};
    Tween::to(b, 0.5, vars);
}

void ComponantButtonArray::setValue(const QVariant &v)
{
    choose(v.toString(), v);
}

void ComponantButtonArray::choose(const QString &buttonName, const QVariant &reported)
{
    _value = reported;
    for (Sprite *b : std::as_const(buttonList)) {
        // Stop a glow still fading in before clearing it, or the tween could write it back.
        Tween::killTweensOf(b);
        if (DisplayEffect *effect = DisplayEffect::find(b))
            effect->setGlow(std::nullopt);
    }
    // A name without a button lights nothing, yet the value is kept and reported.
    if (Sprite *chosen = button(buttonName))
        glow(chosen);
    // Raised last, so a listener that reads value() gets the new choice.
    dispatchEvent(CustomEvent::valueSet(_name, reported));
}
