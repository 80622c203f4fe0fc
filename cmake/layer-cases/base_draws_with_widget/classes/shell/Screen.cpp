#include "classes/shell/Screen.h"
#include "classes/ui/PanelDialog.h"
