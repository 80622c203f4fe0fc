// The app's own drawings, whose definitions are made when the app is built and read from
// its resources.
#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "platform/Symbols.h"
#include "platform/TextField.h"

#include <QDir>
#include <QFile>
#include <QHashSeed>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString builtInFolder = QStringLiteral(":/assets/symbols");

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList builtInDrawings()
{
    return QDir(builtInFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
}

}

class TestBuiltInSymbols : public QObject
{
    Q_OBJECT

private slots:
    // A drawing is read through documents that keep their attributes in hashes, and the
    // text they write out follows the hash seed: read here as the build's tool reads. The
    // bounds of drawn text follow the fonts, which the app registers before its first
    // drawing is read.
    void initTestCase()
    {
        QHashSeed::setDeterministicGlobalSeed();
        Fonts::registerEmbedded();
    }

    void cleanup()
    {
        Symbols::setSearchPath(builtInFolder);
        Symbols::clearMemoryCache();
        Picture::setDiskCacheFolder(QString());
    }

    void packedDefinitionIsTheOneReadNow_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList files = builtInDrawings();
        QVERIFY(!files.isEmpty());
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << file;
    }

    // Any difference between what the build made and what a start would read from the
    // same file (another reading, another environment) shows here, drawing by drawing.
    void packedDefinitionIsTheOneReadNow()
    {
        QFETCH(QString, file);
        const QByteArray drawing = contentsOf(builtInFolder + QLatin1Char('/') + file);
        QVERIFY(!drawing.isEmpty());
        const QByteArray built = Symbols::builtDefinition(drawing);
        const QByteArray packed = Symbols::packedDefinition(drawing);
        // A drawing under a turned group keeps renderers of its own and is never packed.
        if (built.isEmpty())
            QVERIFY(packed.isEmpty());
        else
            QCOMPARE(packed, built);
    }

    void drawingChangedSinceTheBuildIsReadAfresh_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPointF>("textAt");
        QTest::newRow("as built") << QByteArray() << QByteArray() << QString() << QPointF(250, 246);
        QTest::newRow("text added") << QByteArray("data-width=\"440\"></text>")
                                    << QByteArray("data-width=\"440\">Changed</text>") << QStringLiteral("Changed")
                                    << QPointF(250, 246);
        QTest::newRow("text moved") << QByteArray("id=\"versionNumber\" x=\"250\" y=\"246\"")
                                    << QByteArray("id=\"versionNumber\" x=\"250\" y=\"300\"") << QString()
                                    << QPointF(250, 300);
    }

    // Under the built-in drawing's own name, from a folder of its own, as a build with a
    // changed file would find it.
    void drawingChangedSinceTheBuildIsReadAfresh()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, text);
        QFETCH(QPointF, textAt);
        const QString name = QStringLiteral("AboutScreen");
        QByteArray drawing = contentsOf(builtInFolder + QLatin1Char('/') + name + QLatin1String(".svg"));
        QVERIFY(!Symbols::packedDefinition(drawing).isEmpty());
        if (!from.isEmpty()) {
            QVERIFY(drawing.contains(from));
            drawing.replace(from, to);
        }
        QTemporaryDir folder, cache;
        QFile file(folder.filePath(name + QLatin1String(".svg")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(drawing) == drawing.size());
        file.close();
        Picture::setDiskCacheFolder(cache.path());
        Symbols::setSearchPath(folder.path());

        std::unique_ptr<Sprite> symbol(Symbols::create(name));
        QVERIFY(symbol);
        auto *version = symbol->child<TextField>(QStringLiteral("versionNumber"));
        QVERIFY(version);
        QCOMPARE(version->text(), text);
        // The baseline's start, centred on x over the box width.
        QCOMPARE(version->pos().x() + 220, textAt.x());
        QCOMPARE(version->pos().y() + version->ascent(), textAt.y());
    }

    // The pack is part of the build's output: two builds of the same drawings, in whatever
    // order they are named and whatever seed the run's hashes take, give the same bytes,
    // those the app holds.
    void toolMakesTheSameBytesOnEveryBuild()
    {
        QTemporaryDir folder;
        QStringList files;
        for (const QString &file : builtInDrawings()) {
            QVERIFY(QFile::copy(builtInFolder + QLatin1Char('/') + file, folder.filePath(file)));
            files.append(folder.filePath(file));
        }
        QStringList reversed(files.crbegin(), files.crend());
        QList<QByteArray> packs;
        int run = 0;
        for (const QStringList &order : {files, reversed}) {
            const QString out = folder.filePath(QStringLiteral("pack-%1").arg(++run));
            QProcess tool;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
            tool.setProcessEnvironment(environment);
            tool.start(QStringLiteral(TALLOWEN_SYMBOLPACK), QStringList{QStringLiteral(TALLOWEN_FONTS), out} + order);
            QVERIFY(tool.waitForFinished(-1));
            QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
            QCOMPARE(tool.exitCode(), 0);
            packs.append(contentsOf(out));
        }
        QVERIFY(!packs[0].isEmpty());
        QCOMPARE(packs[1], packs[0]);
        QCOMPARE(contentsOf(QStringLiteral(":/symbols/definitions.pack")), packs[0]);
    }
};

QTEST_MAIN(TestBuiltInSymbols)
#include "tst_builtinsymbols.moc"
