#pragma once

#include <QString>

// What the display reports at start-up.
enum class DisplayOrientation { Default, UpsideDown, RotatedLeft, RotatedRight, Unknown };

struct DisplayInfo
{
    double fullScreenWidth = 0;
    double fullScreenHeight = 0;
    DisplayOrientation orientation = DisplayOrientation::Default;
    QString osLowerCase; // the operating-system description, lower case
};

// The layout metrics, fixed once at start-up. All in device pixels unless noted.
struct LayoutMetrics
{
    enum class Lock { None, Portrait, Landscape };

    static constexpr double defaultStageWidth = 600;   // design width of one view
    static constexpr double defaultStageHeight = 1024; // design height of one view
    static constexpr double defaultMenuY = 896;        // top of the tab strip, design units

    double currentStageWidth = 0;  // W
    double currentStageHeight = 0; // H
    double totalStageWidth = 0;    // TW
    double barWidth = 0;
    bool landscapeMode = true;
    double scaleFactorX = 0;
    double scaleFactorY = 0;
    double scaleFactor = 0;
    double menuY = 0;
    double heightRatio = 0;
    Lock orientationLock = Lock::None;

    // The left edge of a view on the display: the first view starts after the left bar,
    // the second ends where the right bar begins.
    double viewLeft(bool second) const { return second ? totalStageWidth - currentStageWidth - barWidth : barWidth; }

    // The desktop test layout: two views of 500 by 800 in a 1000 by 800 display.
    static LayoutMetrics desktop();
    // A mobile layout from what the display reports.
    static LayoutMetrics mobile(const DisplayInfo &display);
    // What a screen made without a shell works in (tests, tools): one view at the design
    // size, at scale 1, with no tab menu placed yet.
    static LayoutMetrics design();

private:
    void finish(); // the formulas every layout shares
};
