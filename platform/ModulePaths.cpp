/*
 * Builds the ordered list of places for a module, then walks such a list until one library loads
 * and resolves the wanted symbol, tracing each try.
 */
#include "platform/ModulePaths.h"

#include "platform/core/Trace.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

QStringList modulePaths(const QString &fileName, const QString &builtAt)
{
    QStringList paths;
    // applicationDirPath() needs the application object; before one exists, only the build path is
    // offered.
    if (QCoreApplication::instance()) {
        const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        paths << bin + fileName;
#ifdef TALLOWEN_MODULE_FROM_BIN
        // Relative, so that the installed tree works under whatever prefix it was put.
        paths << QDir::cleanPath(bin + QStringLiteral(TALLOWEN_MODULE_FROM_BIN) + QLatin1Char('/') + fileName);
#endif
    }
    paths << builtAt;
    return paths;
}

QFunctionPointer resolveInModule(const QStringList &paths, const char *symbol, const QString &what)
{
    for (const QString &path : paths) {
        // Destroying a QLibrary does not unload its library, so the returned pointer outlives this
        // local object.
        QLibrary module(path);
        if (QFunctionPointer found = module.resolve(symbol)) {
            Trace::write(QStringLiteral("%1 module loaded from %2").arg(what, path));
            return found;
        }
        Trace::write(QStringLiteral("no %1 module at %2: %3").arg(what, path, module.errorString()));
    }
    return nullptr;
}
