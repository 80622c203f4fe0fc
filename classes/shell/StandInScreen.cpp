/*
 * Fills the screen with a dark background and its centred title once it is displayed, and appends
 * the swipes and events handed to it to `received` as lines of text.
 */
#include "classes/shell/StandInScreen.h"

#include "classes/shell/CustomEvent.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

StandInScreen::StandInScreen(const QString &name, int menu, bool second)
    : Screen(menu), title(name), secondScreen(second)
{
}

void StandInScreen::addedToDisplay()
{
    auto *background = new QGraphicsRectItem(0, 0, currentStageWidth, currentStageHeight, this);
    background->setBrush(QColor(0x1c, 0x17, 0x12));
    background->setPen(Qt::NoPen);
    auto *label = new QGraphicsSimpleTextItem(title, this);
    QFont font(QStringLiteral("Berlin Sans FB Demi Bold"));
    font.setPixelSize(int(48 * scaleFactor));
    // The font goes on before the label is measured: centring reads the label's width, so a 300
    // wide label on a 600 wide stage gets x 150.
    label->setFont(font);
    label->setBrush(QColor(0xFF, 0x82, 0x00));
    label->setPos((currentStageWidth - label->boundingRect().width()) / 2, currentStageHeight * 0.4);
}

void StandInScreen::fnGestureDetected(const QString &direction, double startY)
{
    received << QStringLiteral("swipe %1 %2").arg(direction).arg(startY);
}

void StandInScreen::record(const QString &what, const CustomEvent *event)
{
    received << (event ? what + u' ' + event->value().toString() : what);
}
