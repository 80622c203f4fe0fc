#pragma once

#include "platform/Sprite.h"
#include "platform/Tween.h"

#include <QString>
#include <QStringList>

#include <memory>

class ComponantThrowText;

// A full-width pager over the caller's list of result texts: one page at a time as
// a flick-scrolled text with a heading, turned by the bar's arrows or the caller's
// swipes, closed by its "close" button. When it has slid away it empties the
// caller's list and raises `resultName` + "_unBlur" on itself. The caller's list
// must outlive the pager.
class SubDialogResults : public Sprite
{
    Q_OBJECT

public:
    SubDialogResults(const QString &resultName, QStringList &resultArray, int resultIndex, int resultHeight,
                     double scaleFactor, double resultsSwipeSize = 100, double optionsScroll = 0.5,
                     double currentStageWidth = 600, bool secondScreen = false, QGraphicsItem *parent = nullptr);

    // Next page (also the right arrow), previous page (also the left arrow).
    void swipeLeft();
    void swipeRight();
    // A swipe of the first view that started on the pager's swipe band (the
    // `resultsSwipeSize` units above `bandBottom`, the opener's menu line) turns the
    // page its way.
    void swipeFrom(const QString &direction, double startY, double bandBottom);

    QString resultName() const { return name; }
    int resultIndex() const { return index; }
    bool isSwiping() const { return swiping; }
    bool showsSwipeBar() const { return showSwipeBar; }
    // The text size of the pages for a width, with or without the swipe bar.
    static int pageTextSize(int width, bool swipeBar);
    ComponantThrowText *page() const;

protected:
    void addedToDisplay() override;

private:
    ComponantThrowText *makePage(const QString &pageName);
    void changePage(int step);
    void pageChanged(ComponantThrowText *oldPage, ComponantThrowText *newPage);
    void close();
    void closed();

    QString name;
    QStringList *resultArray;
    int index;
    int resultHeight;
    int resultWidth;
    double scaleFactor;
    double resultsSwipeSize;
    double optionsScroll;
    double optionsScrollSwipe;
    bool showSwipeBar;
    bool swiping = false;
    bool closing = false;
    Timeline pageSequence;
};
