/*
 * Fills a ThrowWheel strip with picture cells, laid left to right. Each cell holds the drawing,
 * tinted and centred, and above it in the stacking order a caption plate near the bottom edge.
 * Only the first cell's size is returned, though the cells are spaced by their own widths.
 */
#include "classes/ui/ComponantThrowImage.h"

#include "classes/shell/UiArt.h"
#include "platform/DisplayEffect.h"
#include "platform/TextField.h"

// The wheel's range is the picture indexes, so three pictures give 0 to 2 and an empty list gives
// a maximum of -1. Captions are split at commas and cannot contain one themselves; "a,,c" leaves
// the second picture without a caption.
ComponantThrowImage::ComponantThrowImage(const QString &name, double selectorX, double selectorY, double selectorWidth,
                                         double selectorHeight, const QStringList &imageArray, int selectorDefault,
                                         const QString &selectorClass, const QString &selectorTitle,
                                         const QString &selectorGlowColor, const QString &captionsArray)
    : ThrowWheel(Setup{name, selectorX, selectorY, selectorWidth, selectorHeight, 0, int(imageArray.size()) - 1,
                       selectorDefault, selectorClass, selectorTitle, selectorGlowColor},
                 false, 0.1),
      imageArray(imageArray), captions(captionsArray.isEmpty() ? QStringList() : captionsArray.split(u','))
{
}

QSizeF ComponantThrowImage::buildCells(Sprite *strip)
{
    double x = 0;
    QSizeF cellSize;
    for (int k = 0; k < imageArray.size(); ++k) {
        Sprite *cell = UiArt::make(selectorClass);
        cell->setName(QStringLiteral("mc_") + imageArray.at(k));
        if (auto *value = cell->child<TextField>(QStringLiteral("value")))
            value->setText(QString());
        if (auto *title = cell->child<TextField>(QStringLiteral("title")))
            title->setText(selectorTitle);
        const double cellW = cell->width();
        const double cellH = cell->height();
        if (k == 0)
            cellSize = QSizeF(cellW, cellH);

        Sprite *picture = UiArt::make(imageArray.at(k));
        picture->setName(imageArray.at(k));
        cell->addChild(picture);
        // Placed by its top-left corner, whatever the drawing's own origin.
        const QRectF drawn = picture->boundingRect() | picture->childrenBoundingRect();
        // Without a title the picture is fitted by its longer side and scaled evenly: a 100 by 50
        // drawing in a 200 wide cell becomes 175 by 87.5. With a title it keeps its own size.
        if (selectorTitle.isEmpty()) {
            if (drawn.height() > drawn.width()) {
                picture->setHeight(cellH - 25);
                picture->setScaleX(picture->scaleY());
            } else {
                picture->setWidth(cellW - 25);
                picture->setScaleY(picture->scaleX());
            }
        }
        const double w = picture->width();
        const double h = picture->height();
        const double centreY = selectorTitle.isEmpty() ? cellH / 2 : cellH / 2 - 10;
        // Takes off the scaled offset of the drawing's left and top edges. In a 200 wide cell, a
        // drawing running from -50 to 50 at scale 1.75 gets x = 12.5 + 87.5 = 100, and so covers
        // 12.5 to 187.5.
        picture->setPos((cellW - w) / 2 - drawn.left() * picture->scaleX(),
                        centreY - h / 2 - drawn.top() * picture->scaleY());
        DisplayEffect::of(picture)->setTint(QColor(0xFF9900), 0.2);

        Sprite *plate = UiArt::make(QStringLiteral("Btn_Caption"));
        plate->setName(QStringLiteral("caption"));
        const QString caption = k < captions.size() ? captions.at(k) : QString();
        if (auto *value = plate->child<TextField>(QStringLiteral("value"))) {
            value->setText(caption);
            value->shrinkToBox(8); // a long name is set smaller, not cut at both ends
        }
        plate->setVisible(!caption.isEmpty()); // a picture without a caption shows no empty plate
        cell->addChild(plate);
        plate->setPos((cellW - plate->width()) / 2, cellH - 8 - plate->height());

        strip->addChild(cell);
        cell->setX(x);
        x += cellW;
    }
    return cellSize;
}
