#pragma once

#include "classes/shell/Screen.h"

#include <QStringList>

class CustomEvent;

// A tab screen whose own content is not built yet: it shows its tab's name and keeps
// a log of the swipes and events it receives.
class StandInScreen : public Screen
{
    Q_OBJECT

public:
    StandInScreen(const QString &title, int initialMenu, bool secondScreen);

    const QString title;
    const bool secondScreen;
    QStringList received;

    void fnGestureDetected(const QString &direction, double startY);

protected:
    void addedToDisplay() override;
    void record(const QString &what, const CustomEvent *event = nullptr);
};
