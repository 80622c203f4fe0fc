#include "classes/ui/ThrowWheel.h"

#include "classes/main/Main.h"
