#pragma once

#include "platform/Sprite.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>

class QTextDocument;

// The roll log as shown: HTML lines, newest first, word-wrapped within a width, seen
// through a window of the visible height that starts `viewTop` below the first line.
//
// A log may hold a thousand long lines, and it changes with every roll at the table, so
// each line is laid out on its own and kept: a change lays out only the lines it brings,
// and only as many lines as reach down to the bottom of the window. Scrolled to the top,
// a line cut by the window's bottom is not drawn; scrolled down, the window cuts lines
// at both its edges as any scrolled text.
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
    double visibleHeight() const { return windowHeight; }
    // How far below the first line the window starts (0: the newest line on top).
    void setViewTop(double top);
    double viewTop() const { return top; }
    // The height of the whole log: exact once every line has been laid out, until then
    // the lines not yet laid out are taken at the mean height of those that were.
    double contentHeight() const;
    int lineCount() const { return lines; }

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
    // contentHeight() may have changed.
    void contentHeightChanged();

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
    double windowHeight = 0;
    double top = 0;
    int lines = 0;
    double shownHeight = 0; // the bottom of what is drawn, from the first line
    QList<Placed> placed;
    int layouts = 0;
    QString pressedAnchor;
    QPointF pressedAt; // scene position: a press that became a drag opens no link
};
