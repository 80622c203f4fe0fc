#pragma once

#include "classes/ui/ThrowWheel.h"

#include <QStringList>

// The picture wheel: one drawn picture a cell (its value is the picture's index), each
// with a caption plate taken from the comma-separated captions. Its window is as wide as
// the drawn cell. It never changes the frame rate.
class ComponantThrowImage : public ThrowWheel
{
    Q_OBJECT

public:
    ComponantThrowImage(const QString &name, double selectorX, double selectorY, double selectorWidth,
                        double selectorHeight, const QStringList &imageArray, int selectorDefault,
                        const QString &selectorClass, const QString &selectorTitle = QString(),
                        const QString &selectorGlowColor = QStringLiteral("0x000000"),
                        const QString &captionsArray = QString());

protected:
    QSizeF buildCells(Sprite *strip) override;
    double windowWidth(double cellWidth) const override { return cellWidth; }

private:
    QStringList imageArray;
    QStringList captions;
};
