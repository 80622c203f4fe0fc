#pragma once

#include "classes/shell/StandInScreen.h"

// The tools tab: generators, the rules reference and the notes.
class ScreenNotes : public StandInScreen
{
    Q_OBJECT

public:
    explicit ScreenNotes(int initialMenu, bool secondScreen = false);

    // The share page, newest share first.
    QString shareText;

    void getShareLog(const CustomEvent &event);
};
