#pragma once

#include "platform/Sprite.h"

#include <QList>
#include <QVariant>

// A grid of drawn buttons that acts as one radio group: the choice glows gold, and every
// tap (or write of value) reports it as "<name>_valueSet" {target: name, value: the
// button's name} raised on the widget. Label mode shows the labels given; with no labels
// it shows every integer from min to max. Built when added to the display.
class ComponantButtonArray : public Sprite
{
    Q_OBJECT

public:
    ComponantButtonArray(const QString &name, const QString &buttonClass, const QVariantList &valueArray, int min,
                         int max, const QVariant &defaultValue, int perRow = 6, double margins = 30,
                         double rowSpace = 10, int defaultStageWidth = 600, int defaultStageHeight = 1024);

    // The chosen button's name as text; empty until a button matches the default or is tapped.
    QString value() const { return _value.isValid() ? _value.toString() : QString(); }
    // Does what a tap on the button of that name does; the event carries `v` unchanged.
    void setValue(const QVariant &v);

    QList<Sprite *> buttons() const { return buttonList; }
    Sprite *button(const QString &buttonName) const;

    static constexpr unsigned glowColor = 0xffcc00;

protected:
    void addedToDisplay() override;

private:
    void choose(const QString &buttonName, const QVariant &reported);
    void glow(Sprite *button);

    QString _name;
    QString _buttonClass;
    QVariantList _valueArray;
    int _min;
    int _max;
    QVariant _defaultValue;
    int _perRow;
    double _margins;
    double _rowSpace;
    int _defaultStageWidth;
    int _defaultStageHeight;
    QVariant _value;
    QList<Sprite *> buttonList;
};
