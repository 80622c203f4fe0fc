#pragma once

#include <QString>

// The user's settings a message-server request carries, read at the moment the
// request is built (or, for the greeting, when the connection opens).
struct LinkSettings
{
    QString userName; // optionsUserName
    QString campaign; // activeCampaign, as stored
    QString logColor; // six hex digits without "#", the die colour's log colour
    bool showOwnRolls = true;
    bool showColors = true;
};
