#include "platform/Fonts.h"

#include "platform/core/Trace.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QResource>

namespace Fonts {

namespace {
QString &fontFolder()
{
    // The app's bundled resources, for whatever runs without the app's start-up.
    static QString path = QStringLiteral(":/assets/fonts");
    return path;
}
}

void setFolder(const QString &folder)
{
    fontFolder() = folder;
}

QString folder()
{
    return fontFolder();
}

namespace {
// A font compiled into the app uncompressed is handed over where it lies in the
// executable: read by path, it would be unpacked into the heap, and unpacked once
// more by FreeType when the face is first drawn.
int addFont(const QString &path)
{
    if (path.startsWith(u':')) {
        const QResource resource(path);
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.data())
            return QFontDatabase::addApplicationFontFromData(
                QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size()));
    }
    return QFontDatabase::addApplicationFont(path);
}
}

void registerEmbedded()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QString displayFamily;
    QString textFamily;
    QDirIterator it(fontFolder());
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String(".ttf")) && !path.endsWith(QLatin1String(".otf")))
            continue;
        const int id = addFont(path);
        if (id < 0) {
            Trace::write(QStringLiteral("Font %1 could not be loaded").arg(path));
            continue;
        }
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            continue;
        if (path.contains(QLatin1String("Cabin")))
            displayFamily = families.first();
        else
            textFamily = families.first();
    }
    if (!displayFamily.isEmpty())
        QFont::insertSubstitution(display, displayFamily);
    if (!textFamily.isEmpty()) {
        QFont::insertSubstitution(text, textFamily);
        QFont::insertSubstitution(body, textFamily);
    }
}

}
