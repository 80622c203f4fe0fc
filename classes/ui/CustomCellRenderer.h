#pragma once

#include <QStyledItemDelegate>

// Draws each row of a drop-down's open list: the display face at 22 x the scale its maker
// gives (1 until then), black, with a left margin of 2.
class CustomCellRenderer : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CustomCellRenderer(QObject *parent = nullptr);

    QFont rowFont() const { return font; }
    void setScale(double scale);
    void setRowHeight(double height) { rowHeight = height; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QFont font;
    double rowHeight = 0;
};
