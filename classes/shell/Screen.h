#pragma once

#include "platform/Sprite.h"

#include <QList>
#include <QString>

class GlobalData;
class PlaySound;

// The base of every tab screen, panel and dialog. It copies the shell's layout metrics
// and services when it is made, so every subclass works in the same design units.
// Like every display container, it builds its content when added to the display.
class Screen : public Sprite
{
    Q_OBJECT

public:
    explicit Screen(int initialMenu = 1, QGraphicsItem *parent = nullptr);

    // --- copied from the shell ---
    double heightRatio = 1;
    double scaleFactor = 1;
    double scaleFactorX = 1;
    double scaleFactorY = 1;
    double defaultStageWidth = 600;
    double defaultStageHeight = 1024;
    double currentStageWidth = 600;
    double currentStageHeight = 1024;
    bool landscapeMode = false;
    double menuY = 0;
    double defaultMenuY = 896;
    QString osType;
    QString releaseType;
    QString screenType;
    QString myOSLowerCase;
    int totalStageWidth = 600;
    double barWidth = 0;
    GlobalData *globalData = nullptr;
    PlaySound *playSound = nullptr;

    // --- own fields ---
    int initialMenu = 1;
    double layoutShiftX = 40;
    double layoutShiftY = 60;
    const QList<int> dieArray{3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 24, 30, 100, 20};
    static constexpr int DOUBLE_CLICK_SPEED = 200;
    bool lockScreen = false;
    QString masterRollLog;

    void unlockScreen() { lockScreen = false; }
    virtual void subMenuClick(int item);

    // The slot of a die size ("3" .. "100") in the per-die lists; 0 for any other text.
    static int getModArrayPosition(const QString &size);
    static QString trimWhitespace(const QString &text);
    static bool stristr(const QString &text, const QString &part);
    // floor(r * (max - min + 1)) + min, cut to 32 bits; a bound that is no number gives 0.
    static int randRange(double min, double max);
};
