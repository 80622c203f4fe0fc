#include "classes/dice/ScreenDice.h"
#include "classes/generators/CreateSword.h"
#include "classes/shell/Screen.h"
#include "classes/ui/ThrowWheel.h"
#include "platform/Ticker.h"
#include "tallowen_config.h"

#include <QString>
