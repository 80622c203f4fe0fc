#pragma once

#include "classes/ui/ThrowWheel.h"

// The number wheel: one integer a cell from selectorMin to selectorMax (with a "+" on
// 0 and up when the range goes below 0), each cell also showing the title. Throws and
// steps run at the fast frame rate; every completed move puts the default rate back.
class ComponantThrowSelector : public ThrowWheel
{
    Q_OBJECT

public:
    ComponantThrowSelector(const QString &name, double selectorX, double selectorY, double selectorWidth,
                           double selectorHeight, int selectorMin, int selectorMax, int selectorDefault,
                           const QString &selectorClass, const QString &selectorTitle = QString(),
                           const QString &selectorGlowColor = QStringLiteral("0x000000"));

protected:
    QSizeF buildCells(Sprite *strip) override;
};
