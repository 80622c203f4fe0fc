#include "platform/Stage.h"

#include <QDir>
#include <QGraphicsSimpleTextItem>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct PaintCounter : QObject {
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        count += e->type() == QEvent::Paint;
        return false;
    }
};
} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    // Work deferred past the first frame hangs on this signal, and so does the
    // exit switch: it must come once, and only after the frame has been painted.
    void firstFrameIsAnnouncedOnceAfterItIsPainted()
    {
        Stage stage;
        stage.setSceneRect(0, 0, 200, 100);
        stage.addOnTop(new QGraphicsSimpleTextItem(QStringLiteral("first")));
        StageView view(&stage);
        view.resize(200, 100);
        PaintCounter paints;
        view.viewport()->installEventFilter(&paints);
        int paintsWhenAnnounced = -1;
        QSignalSpy announced(&view, &StageView::firstFramePainted);
        connect(&view, &StageView::firstFramePainted, this, [&] { paintsWhenAnnounced = paints.count; });

        QCoreApplication::processEvents();
        QCOMPARE(announced.count(),
            0); // nothing painted while the window is hidden
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE(announced.count(), 1);
        QVERIFY(paintsWhenAnnounced >= 1);
        QVERIFY(view.firstFrameShown());

        view.viewport()->repaint();
        QCoreApplication::processEvents();
        QVERIFY(paints.count > paintsWhenAnnounced);
        QCOMPARE(announced.count(), 1);
    }

    // The real executable, as benchmarks and outside tools start it.
    void exitSwitchEndsTheAppAfterItsFirstFrame()
    {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TALLOWEN_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(TALLOWEN_APP_PATH), {});
        QVERIFY(app.waitForStarted());
        // A hang guard only: the app ends by itself long before this.
        QVERIFY2(app.waitForFinished(120000), "the app kept running");
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        // It went through the whole start-up: the first start stores the record.
        QVERIFY(QFile::exists(home.path() + QStringLiteral("/data/Tallowen/Tallowen/quelvane.json")));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
