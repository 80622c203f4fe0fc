// Makes the pack of definitions of the app's own drawings, when the app is built:
//   tallowen-symbolpack OUTPUT DRAWING.svg...
// The pack goes into the app's resources; the same drawings always give the same bytes.
#include "platform/Symbols.h"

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
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: tallowen-symbolpack OUTPUT DRAWING.svg...\n");
        return 2;
    }
    QList<QByteArray> drawings;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        QFile file(arguments[i]);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "tallowen-symbolpack: cannot read %s: %s\n", qPrintable(arguments[i]),
                         qPrintable(file.errorString()));
            return 1;
        }
        drawings.append(file.readAll());
    }
    QSaveFile out(arguments[1]);
    const QByteArray pack = Symbols::definitionPack(drawings);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(pack) != pack.size() || !out.commit()) {
        std::fprintf(stderr, "tallowen-symbolpack: cannot write %s: %s\n", qPrintable(arguments[1]),
                     qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
