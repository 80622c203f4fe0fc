#pragma once

#include "platform/Sprite.h"

#include <QVariantMap>

class QComboBox;
class QGraphicsProxyWidget;
class CustomCellRenderer;

// The app's drop-down list: a box showing the current value, optionally editable, and a
// list of rows opening below it, drawn with the embedded fonts. Rows are records with a
// "label".
class ComponantDropdown : public Sprite
{
    Q_OBJECT

public:
    explicit ComponantDropdown(const QString &font = QStringLiteral("Arial"), double size = 18,
                               const QString &colour = QStringLiteral("0x000000"), bool embedFonts = true);

    void setSize(double width, double height);
    void setEditable(bool on);
    // Row height of the open list, in pixels, and how many rows it shows at once.
    void setRowHeight(double height);
    void setRowCount(int rows);

    void addItem(const QVariantMap &row);
    void removeAll();
    // Sorts the rows by a field, ascending by character code ("" < "A" < "a").
    void sortOn(const QString &field);
    QStringList labels() const;

    // The label of the chosen row, or the text typed into the box.
    QString value() const;
    void setValue(const QString &text);

    CustomCellRenderer *renderer() const { return cells; }

    QRectF boundingRect() const override;

private:
    QList<QVariantMap> rows;
    QComboBox *box = nullptr;
    QGraphicsProxyWidget *proxy = nullptr;
    CustomCellRenderer *cells = nullptr;
    QSizeF boxSize{200, 30};
    double rowHeight = 0;
};
