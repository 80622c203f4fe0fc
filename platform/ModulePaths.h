#pragma once

#include <QStringList>
#include <QtGlobal>

// Where a module of the app (a library loaded only when its work is first asked for) is
// looked for, in this order: beside the executable, in the app's own folder under the lib
// folder of the prefix it is installed in, and where it was built (`builtAt`).
QStringList modulePaths(const QString &fileName, const QString &builtAt);

// The function `symbol` of the first of `paths` that loads and has it; that module stays
// loaded for the rest of the run, since the function's code lives there. Null when none
// does. Each try is traced, naming the module as `what` ("sound", "network").
QFunctionPointer resolveInModule(const QStringList &paths, const char *symbol, const QString &what);
