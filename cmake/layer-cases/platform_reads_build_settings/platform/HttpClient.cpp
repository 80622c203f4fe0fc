#include "platform/HttpClient.h"
#include "tallowen_config.h"
