#include "classes/generators/CreateSword.h"
#include "platform/core/Random.h"
#include "platform/Picture.h"
