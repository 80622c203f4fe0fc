#pragma once

#include "platform/Sprite.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>

class QTextDocument;

// The roll log as shown: HTML lines, newest first, word-wrapped within a width and cut
// off below a visible height.
//
// A log may hold a thousand long lines, and it changes with every roll at the table, so
// each line is laid out on its own and kept: a change lays out only the lines it brings,
// and only as many lines as the visible height shows.
class RollLogView : public Sprite
{
    Q_OBJECT

public:
    explicit RollLogView(QGraphicsItem *parent = nullptr);
    ~RollLogView() override;

    // Safe HTML lines separated by line breaks.
    void setLog(const QString &html);
    const QString &log() const { return html; }

    void setFont(const QString &family, double pixelSize);
    QFont font() const { return textFont; }
    void setColor(const QColor &color);
    void setBoxWidth(double width);
    double boxWidth() const { return width; }
    // Lines below this height are neither laid out nor drawn, and a line of text that
    // would be cut by it is not drawn either.
    void setVisibleHeight(double height);

    // The height of the lines laid out (the visible ones).
    double textHeight() const;
    int linesShown() const { return int(placed.size()); }
    // How many lines have been laid out since the view was made.
    int layoutsMade() const { return layouts; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    // A tap on a link in the log; the view opens nothing itself.
    void linkActivated(const QString &url);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    using Document = std::shared_ptr<QTextDocument>;
    struct Placed
    {
        QString line;
        Document doc;
        double y;
    };
    void relayout();
    void clipToWholeLines();
    Document make(const QString &line);
    QString anchorAt(const QPointF &pos) const;

    QString html;
    QFont textFont;
    QColor textColor = Qt::white;
    double width = 100;
    double visibleHeight = 0;
    double shownHeight = 0; // down to the last text line that fits whole
    QList<Placed> placed;
    int layouts = 0;
    QString pressedAnchor;
};
