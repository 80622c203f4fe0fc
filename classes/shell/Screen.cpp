#include "classes/shell/Screen.h"

#include "classes/shell/Main.h"
#include "platform/core/Random.h"

Screen::Screen(int menu, QGraphicsItem *parent)
    : Sprite(parent), initialMenu(menu)
{
    if (const Main *shell = Main::instance) {
        heightRatio = shell->heightRatio;
        scaleFactor = shell->scaleFactor;
        scaleFactorX = shell->scaleFactorX;
        scaleFactorY = shell->scaleFactorY;
        defaultStageWidth = shell->defaultStageWidth;
        defaultStageHeight = shell->defaultStageHeight;
        currentStageWidth = shell->currentStageWidth;
        currentStageHeight = shell->currentStageHeight;
        landscapeMode = shell->landscapeMode;
        menuY = shell->menuY;
        defaultMenuY = shell->defaultMenuY;
        osType = shell->osType;
        globalData = shell->globalData;
        playSound = shell->playSound;
        myOSLowerCase = shell->myOSLowerCase;
        totalStageWidth = int(shell->totalStageWidth);
        barWidth = shell->barWidth;
        screenType = shell->screenType;
        releaseType = shell->releaseType;
    }
}

void Screen::subMenuClick(int)
{
}

int Screen::getModArrayPosition(const QString &size)
{
    static const QStringList sizes{"3", "4", "5", "6", "7", "8", "10", "12", "14", "16", "20", "24", "30", "100"};
    const int i = int(sizes.indexOf(size));
    return i < 0 ? 0 : i;
}

QString Screen::trimWhitespace(const QString &text)
{
    return text.trimmed();
}

bool Screen::stristr(const QString &text, const QString &part)
{
    return text.contains(part, Qt::CaseSensitive);
}

int Screen::randRange(double min, double max)
{
    return Random::randRange(min, max);
}
