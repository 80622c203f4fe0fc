#include "platform/AppOwned.h"

#include <QTimer>
#include <QtTest>

#include <cstdio>

namespace {
// Records, when it ends, whether the application object was still there.
struct Probe
{
    QTimer timer; // a Qt object that must end before the application does
    static inline int made = 0;
    static inline int ended = 0;
    static inline bool endedWithApp = false;
    Probe() { ++made; }
    ~Probe()
    {
        ++ended;
        endedWithApp = QCoreApplication::instance() != nullptr;
    }
};

Probe &probe()
{
    return appOwned<Probe>([] { return new Probe; });
}
}

class TestAppOwned : public QObject
{
    Q_OBJECT

private slots:
    void oneObjectWhileTheAppRuns()
    {
        Probe &first = probe();
        first.timer.start(1000);
        QCOMPARE(&probe(), &first);
        QCOMPARE(Probe::made, 1);
        QCOMPARE(AppOwned<Probe>::existing(), &first);
        QCOMPARE(Probe::ended, 0);
    }
};

// The application object is made and ended here, so the check can follow its end.
int main(int argc, char **argv)
{
    int status = 0;
    {
        QCoreApplication app(argc, argv);
        TestAppOwned test;
        status = QTest::qExec(&test, argc, argv);
    }
    if (Probe::ended != 1 || !Probe::endedWithApp || AppOwned<Probe>::existing()) {
        std::fprintf(stderr,
                     "FAIL: the app-owned object did not end with the application object "
                     "(ended %d times, app present: %d)\n",
                     Probe::ended, int(Probe::endedWithApp));
        return 1;
    }
    return status;
}

#include "tst_appowned.moc"
