#pragma once

#include "platform/Sprite.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class ThrowScroller;

// A vertical list of tappable rows in a fixed window, scrolled by dragging and
// flicking. A tap on a row, or on one of the icons at its ends, raises
// `listName` + "_valueSet" on the list with the row's name (its index as text, or
// "ir_" / "il_" and the index for an icon), or with the row's label when sendTitle
// is set. Rows may carry an initiative badge (left) and a hit-point badge (right);
// a row whose hit points are below 1 is drawn grey. Rows are built once the list is on
// the display, each as it scrolls into reach; to show other rows the owner makes a new
// list.
class ComponantThrowList : public Sprite
{
    Q_OBJECT

public:
    static constexpr double CLICK_DISTANCE = 20;

    // Badge lists hold one entry per row index; a null QVariant is no entry. An
    // invalid glow colour means no glow; yCoord 0 opens at listY.
    ComponantThrowList(const QString &listName, const QStringList &list, double listX, double listY, double listWidth,
                       double listHeight, const QColor &listBGColor = QColor(Qt::black),
                       const QColor &listGlowColor = QColor(Qt::black), bool listCacheButtons = true,
                       const QString &extraIconRight = QString(), const QString &extraIconLeft = QString(),
                       const QStringList &highlightArrayRight = {}, const QColor &highlightColorRight = QColor(),
                       const QStringList &highlightArrayLeft = {}, const QColor &highlightColorLeft = QColor(),
                       double yCoord = 0, int listSize = 0, const QVariantList &valuesRight = {},
                       const QVariantList &valuesLeft = {}, bool sendTitle = false, QGraphicsItem *parent = nullptr);

    // The scroll position (the strip's y); a new list opens there when given it as yCoord.
    double Y() const;
    // True from the start of a throw until it comes to rest or a press stops it.
    bool isThrowing() const;
    // Shows new entries in the rows already made, opening at the top as a new list would,
    // so that a list shown again after each change (the battle list) does not take all
    // its rows off the display and make them anew. False, and nothing changed, where
    // that cannot be done (a list with icons, not yet shown, or another row size).
    bool showEntries(const QStringList &list, const QVariantList &right, const QVariantList &left, int size);

    QString listName() const { return name; }
    // Row height for a list-size setting: 50, 70 or 90.
    static double rowHeight(int listSize);
    // How far labels, badges and icons sit below the row's top: 0, 10 or 20.
    static double rowShift(int listSize);
    // A badge entry that shows: not null, not the number 0, not the empty text.
    static bool isTruthy(const QVariant &value);
    // A hit-point entry below 1, read as a number.
    static bool isBelowOne(const QVariant &value);

protected:
    void addedToDisplay() override;

private:
    void buildRow(int i);
    void fillRow(Sprite *row, int i);
    void buildRowsInReach();
    Sprite *makeIcon(const QString &className, const QString &prefix, int i, double x, double y,
                     const QStringList &highlights, const QColor &tint);
    void tapped(Sprite *item);

    QString name;
    QStringList labels;
    double listX, listY, listWidth, listHeight;
    QColor bgColor, glowColor;
    bool cacheButtons;
    QString iconRight, iconLeft;
    QStringList highlightRight, highlightLeft;
    QColor highlightColorRight, highlightColorLeft;
    double yCoord;
    int listSize;
    QVariantList valuesRight, valuesLeft;
    bool sendTitle;

    ThrowScroller *scroller = nullptr;
    Sprite *backdrop = nullptr;
    QList<Sprite *> rows; // the rows made, by index
    int rowsBuilt = 0;
};
