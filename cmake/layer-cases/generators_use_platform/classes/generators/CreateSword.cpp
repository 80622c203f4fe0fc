#include "classes/generators/CreateSword.h"
#include "platform/Picture.h"
#include "platform/core/Random.h"
