#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// A home of the test's own, set before the application object is made: what Qt and the
// libraries under it keep between runs (the audio client's runtime links, caches,
// settings) lands in a temporary folder, never in the user's real home.
struct PrivateHome
{
    QTemporaryDir dir;
    PrivateHome()
    {
        const QByteArray home = QFile::encodeName(dir.path());
        qputenv("HOME", home);
        qputenv("XDG_DATA_HOME", home + "/data");
        qputenv("XDG_CACHE_HOME", home + "/cache");
        qputenv("XDG_CONFIG_HOME", home + "/config");
        qputenv("XDG_RUNTIME_DIR", home);
        qputenv("PULSE_RUNTIME_PATH", home + "/pulse");
    }
    QString path() const { return dir.path(); }
};

// QTEST_GUILESS_MAIN with a private home.
#define TALLOWEN_TEST_MAIN_PRIVATE_HOME(TestObject)                                                                    \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        PrivateHome home;                                                                                              \
        QCoreApplication app(argc, argv);                                                                              \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
