/*
 * Fills a ThrowWheel strip with one cell per integer, both ends of the range included, and writes
 * the number and title into the cell's text fields where it has them. Cells are placed side by
 * side by their own widths, and the first one's size is returned to the wheel.
 */
#include "classes/ui/ComponantThrowSelector.h"

#include "classes/shell/UiArt.h"
#include "platform/TextField.h"

ComponantThrowSelector::ComponantThrowSelector(const QString &name, double selectorX, double selectorY,
                                               double selectorWidth, double selectorHeight, int selectorMin,
                                               int selectorMax, int selectorDefault, const QString &selectorClass,
                                               const QString &selectorTitle, const QString &selectorGlowColor)
    : ThrowWheel(Setup{name, selectorX, selectorY, selectorWidth, selectorHeight, selectorMin, selectorMax,
                       selectorDefault, selectorClass, selectorTitle, selectorGlowColor},
                 true, 0.3)
{
}

QSizeF ComponantThrowSelector::buildCells(Sprite *strip)
{
    double x = 0;
    QSizeF cellSize;
    for (int i = selectorMin; i <= selectorMax; ++i) {
        Sprite *cell = UiArt::make(selectorClass);
        cell->setName(QStringLiteral("mc_%1").arg(i));
        // The sign depends on the range: -1 to 1 reads "-1", "+0", "+1", while 0 to 2 reads "0",
        // "1", "2".
        if (auto *value = cell->child<TextField>(QStringLiteral("value")))
            value->setText(selectorMin < 0 && i >= 0 ? u'+' + QString::number(i) : QString::number(i));
        if (auto *title = cell->child<TextField>(QStringLiteral("title")))
            title->setText(selectorTitle);
        if (i == selectorMin)
            cellSize = QSizeF(cell->width(), cell->height());
        strip->addChild(cell);
        cell->setX(x);
        x += cell->width();
    }
    return cellSize;
}
