/*
 * Works out the sizes, scales and positions that the views are laid out by. desktop() and mobile()
 * fill in the stage sizes, bar width and landscape flag and then call finish(), which derives the
 * rest from them and so has to come last. design() sets the derived values itself and skips
 * finish(), which would otherwise place a menu.
 */
#include "classes/shell/LayoutMetrics.h"

#include <algorithm>
#include <cmath>

namespace {
struct Device
{
    // Matched with regard to case against lower-case text, so a key must be lower case. The
    // trailing comma ends the model number: "iphone6," is found in "iphone6,1" but not in
    // "iphone61".
    const char *key;
    double portraitW, portraitH, landscapeW, landscapeH;
};
// Tried in order; the first key found in the operating-system text wins.
const Device devices[] = {
    {"iphone2", 320, 480, 240, 320},   {"iphone3,", 640, 960, 480, 640},  {"iphone4,", 640, 960, 480, 640},
    {"iphone5,", 640, 1136, 568, 640}, {"iphone6,", 640, 1136, 568, 640}, {"iphone7,", 640, 1136, 568, 640},
};

const Device *findDevice(const QString &os)
{
    for (const Device &d : devices)
        if (os.contains(QLatin1String(d.key)))
            return &d;
    return nullptr;
}
}

LayoutMetrics LayoutMetrics::desktop()
{
    LayoutMetrics m;
    m.currentStageWidth = 500;
    m.currentStageHeight = 800;
    m.totalStageWidth = 1000;
    m.barWidth = 0;
    m.landscapeMode = true;
    m.finish();
    return m;
}

LayoutMetrics LayoutMetrics::mobile(const DisplayInfo &display)
{
    LayoutMetrics m;
    const double shortSide = std::min(display.fullScreenWidth, display.fullScreenHeight);
    const double longSide = std::max(display.fullScreenWidth, display.fullScreenHeight);
    const Device *device = findDevice(display.osLowerCase);
    // An unknown orientation is laid out as landscape, like the two rotated ones.
    const bool portrait =
        display.orientation == DisplayOrientation::Default || display.orientation == DisplayOrientation::UpsideDown;
    if (portrait) {
        m.currentStageWidth = device ? device->portraitW : shortSide;
        m.currentStageHeight = device ? device->portraitH : longSide;
        m.orientationLock = Lock::Portrait;
        m.totalStageWidth = shortSide;
        m.landscapeMode = false;
        m.barWidth = 0;
    } else {
        m.totalStageWidth = longSide;
        if (device) {
            m.currentStageWidth = device->landscapeW;
            m.currentStageHeight = device->landscapeH;
            m.barWidth = 0;
        } else {
            m.currentStageHeight = shortSide;
            const double r = longSide / shortSide;
            if (r > 1.4) {
                // Long displays get side bars. For 2000 by 1000, r is 2 and k is 22: each bar
                // takes 220 and each view 780, so two of both fill the 2000.
                const double k = 11 * r;
                m.barWidth = m.totalStageWidth * k / 200;
                m.currentStageWidth = longSide * (0.5 - k / 200);
            } else {
                m.barWidth = 0;
                // Squarer displays are split into two halves without bars: 1024 by 768 gives views
                // 512 wide.
                m.currentStageWidth = std::trunc(longSide * 0.5);
            }
        }
        m.orientationLock = Lock::Landscape;
        m.landscapeMode = true;
    }
    m.finish();
    return m;
}

LayoutMetrics LayoutMetrics::design()
{
    LayoutMetrics m;
    m.currentStageWidth = defaultStageWidth;
    m.currentStageHeight = defaultStageHeight;
    m.totalStageWidth = defaultStageWidth;
    m.barWidth = 0;
    m.landscapeMode = false;
    m.scaleFactorX = 1;
    m.scaleFactorY = 1;
    m.scaleFactor = 1;
    m.menuY = 0;
    m.heightRatio = 1;
    return m;
}

void LayoutMetrics::finish()
{
    scaleFactorX = currentStageWidth / defaultStageWidth;
    scaleFactorY = currentStageHeight / defaultStageHeight;
    scaleFactor = std::min(scaleFactorX, scaleFactorY);
    menuY = (currentStageHeight - 20 * scaleFactor) * 0.875;
    heightRatio = defaultStageWidth / currentStageWidth;
    // In portrait the ratio survives only for a view at most 600 wide and at least 1024 high: 500
    // by 1100 keeps 1.2, while 640 by 1136 would give 0.9375 and gets 1.
    if (!landscapeMode && (heightRatio < 1 || currentStageHeight < 1024))
        heightRatio = 1;
}
