// Makes the pack of definitions of the app's own drawings, when the app is built:
//   tallowen-symbolpack FONTS OUTPUT DRAWING.svg...
// FONTS is the folder of the app's bundled fonts: the bounds of drawn text are measured
// with them, as they are in the app. The pack goes into the app's resources; the same
// drawings and fonts always give the same bytes.
#include "platform/Fonts.h"
#include "platform/Symbols.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHashSeed>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char **argv)
{
    // A drawing is read through a document whose attributes live in a hash: the order it
    // writes them in must not change from one build to the next.
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: tallowen-symbolpack FONTS OUTPUT DRAWING.svg...\n");
        return 2;
    }
    if (!QDir(arguments[1]).exists()) {
        std::fprintf(stderr, "tallowen-symbolpack: no font folder %s\n", qPrintable(arguments[1]));
        return 1;
    }
    Fonts::setFolder(arguments[1]);
    Fonts::registerEmbedded();
    QList<QByteArray> drawings;
    for (qsizetype i = 3; i < arguments.size(); ++i) {
        QFile file(arguments[i]);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "tallowen-symbolpack: cannot read %s: %s\n", qPrintable(arguments[i]),
                         qPrintable(file.errorString()));
            return 1;
        }
        drawings.append(file.readAll());
    }
    QSaveFile out(arguments[2]);
    const QByteArray pack = Symbols::definitionPack(drawings);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(pack) != pack.size() || !out.commit()) {
        std::fprintf(stderr, "tallowen-symbolpack: cannot write %s: %s\n", qPrintable(arguments[2]),
                     qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
