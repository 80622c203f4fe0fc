/*
 * Paints the rows of a drop-down's open list itself, a highlight first and then the text, in a
 * font whose pixel size follows the scale last set.
 */
#include "classes/ui/CustomCellRenderer.h"

#include "platform/Fonts.h"

#include <QPainter>

CustomCellRenderer::CustomCellRenderer(QObject *parent) : QStyledItemDelegate(parent), font(Fonts::display)
{
    setScale(1.0);
}

void CustomCellRenderer::setScale(double scale)
{
    // Kept at 1 or more because Qt refuses a pixel size of zero or less; a scale of 1.5 gives 33.
    font.setPixelSize(std::max(1, qRound(22 * scale)));
}

void CustomCellRenderer::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, QColor(0xFF, 0x82, 0x00, 90));
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, QColor(0, 0, 0, 25));
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize CustomCellRenderer::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // A row height of 0 or less keeps the height worked out by the base class.
    if (rowHeight > 0)
        size.setHeight(qRound(rowHeight));
    return size;
}
