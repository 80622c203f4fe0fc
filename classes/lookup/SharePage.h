#pragma once

#include "platform/Sprite.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

class QGraphicsTextItem;

// The text of the share page: the shared results as plain text, newest first, wrapped
// within a width. A share is put in front of what the page holds and the oldest one
// taken off its end, so that a share costs the same however long the page has grown.
// The page is a column of short runs of whole lines, each laid out on its own: one
// long text would be laid out down to its end again at every share. As a line wraps
// on its own, the column shows exactly what the whole text in one piece shows.
class SharePage : public Sprite
{
    Q_OBJECT

public:
    explicit SharePage(QGraphicsItem *parent = nullptr);

    void setLook(const QFont &font, const QColor &color, double width);
    // Shows `entry` (plain text; "\r", "\n" and "\r\n" break lines) above the rest.
    void prepend(const QString &entry);
    // Takes `entry` off the end, where it was the oldest share shown.
    void dropLast(const QString &entry);
    // The whole page at once, in one piece.
    void setText(const QString &plain);

    // What the page shows, with "\n" line breaks.
    QString text() const;
    double textHeight() const;
    int pieceCount() const { return int(pieces.size()); }

    QRectF boundingRect() const override;

private:
    QGraphicsTextItem *makePiece(const QString &text);
    void stack();

    QFont font;
    QColor color;
    double width = -1;
    // Top to bottom; the page's text is theirs joined by line breaks. Never empty: an
    // empty page is one empty line, as an empty text is.
    QList<QGraphicsTextItem *> pieces;
    double height = 0;
};
