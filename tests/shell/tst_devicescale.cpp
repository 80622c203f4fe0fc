// The whole window as the window system gets it, at device pixel ratios other than 1
// and at sizes other than its own. The ratio is fixed when the application starts, so
// each rendering is made by this executable started again as a child with
// "--draw-window", which paints the window through its real backing store (a first
// full paint, then partial repaints, as the running app does) and saves what it holds.
#include "classes/main/Main.h"
#include "platform/Stage.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QBackingStore>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {
// Child: draws the window `size` showing `tab` in both views into `out`.
int drawWindow(const QString &out, QSize size, int tab)
{
    AppFixture app;
    app.env->seedRecord();
    Main &shell = app.start(Layout::desktop());
    StageView view(shell.stage());
    view.resize(size);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return 2;
    const auto settle = [&] {
        for (int i = 0; i < 40; ++i) {
            app.advance(100);
            QCoreApplication::processEvents();
        }
    };
    settle();
    if (tab != 2) {
        shell.menuClickUpdateScreens(tab);
        shell.menuClickUpdateScreens(tab, true);
        settle();
    }
    // A partial repaint is what the running app does most: each piece of the window
    // is painted again on its own, at every piece's own offset on the device.
    view.viewport()->repaint();
    const QSize area = view.viewport()->size();
    for (int y = 0; y < area.height(); y += 130)
        for (int x = 0; x < area.width(); x += 170)
            view.viewport()->repaint(QRect(x, y, 170, 130));
    // What the window system is handed: the backing store, in device pixels (a grab of
    // the screen would give only the window's size in device-independent pixels).
    QPaintDevice *store = view.backingStore() ? view.backingStore()->paintDevice() : nullptr;
    if (!store || store->devType() != QInternal::Image)
        return 4;
    const QImage shot = *static_cast<QImage *>(store);
    return shot.save(out) ? 0 : 3;
}

// Parent: the window drawn by a child at `ratio`.
QImage drawnWindow(const QString &folder, qreal ratio, QSize size, int tab)
{
    const QString out = QStringLiteral("%1/window-%2-%3x%4-%5.png")
                            .arg(folder)
                            .arg(ratio)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(tab);
    if (QFile::exists(out))
        return QImage(out);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(ratio));
    env.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--draw-window"), out, QString::number(size.width()), QString::number(size.height()),
                 QString::number(tab)});
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

int channelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// How a rendering differs from a reference of the same size within `area`: the mean
// difference per channel, and the cell of `cell` pixels with the largest share of
// pixels that differ strongly (a block left unpainted, a bar missing).
struct Difference
{
    double mean = 0;
    double worstShare = 0;
    QRect worstCell;
};

Difference compare(const QImage &image, const QImage &reference, const QRect &area, int cell)
{
    Difference d;
    qint64 sum = 0;
    for (int cy = area.top(); cy + cell <= area.bottom() + 1; cy += cell) {
        for (int cx = area.left(); cx + cell <= area.right() + 1; cx += cell) {
            int strong = 0;
            for (int y = cy; y < cy + cell; ++y) {
                const auto *a = reinterpret_cast<const QRgb *>(image.constScanLine(y));
                const auto *b = reinterpret_cast<const QRgb *>(reference.constScanLine(y));
                for (int x = cx; x < cx + cell; ++x) {
                    const int diff = channelDifference(a[x], b[x]);
                    sum += diff;
                    strong += diff > 80;
                }
            }
            const double share = double(strong) / (cell * cell);
            if (share > d.worstShare) {
                d.worstShare = share;
                d.worstCell = QRect(cx, cy, cell, cell);
            }
        }
    }
    d.mean = double(sum) / (qint64(area.width()) * area.height());
    return d;
}
} // namespace

class TestDeviceScale : public QObject
{
    Q_OBJECT

    QTemporaryDir renderings;

private slots:
    // Both views at a ratio other than 1 look like the ratio-1 window scaled up: every
    // piece of art, line of text and bar is there, at its place, in its colours.
    void bothViewsMatchTheRatioOneWindow_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("tab");
        for (qreal ratio : {1.25, 1.5, 2.0})
            QTest::addRow("dice at %g", ratio) << ratio << 2;
        QTest::addRow("spells at 2") << 2.0 << 1;
        QTest::addRow("criticals at 2") << 2.0 << 3;
        QTest::addRow("fumbles at 2") << 2.0 << 4;
        QTest::addRow("tools at 1.5") << 1.5 << 5;
    }
    void bothViewsMatchTheRatioOneWindow()
    {
        QFETCH(qreal, ratio);
        QFETCH(int, tab);
        const QSize size(1000, 800);
        const QImage plain = drawnWindow(renderings.path(), 1, size, tab);
        const QImage scaled = drawnWindow(renderings.path(), ratio, size, tab);
        QVERIFY(!plain.isNull());
        QVERIFY(!scaled.isNull());
        QCOMPARE(plain.size(), size);
        QCOMPARE(scaled.size(), (QSizeF(size) * ratio).toSize());
        const QImage reference = plain.scaled(scaled.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const int half = scaled.width() / 2;
        for (const QRect &view : {QRect(0, 0, half, scaled.height()), QRect(half, 0, half, scaled.height())}) {
            const Difference d = compare(scaled, reference, view, int(std::lround(40 * ratio)));
            const QString where = QStringLiteral("view at x %1: mean %2, %3 % of the cell at (%4, %5) far off")
                                      .arg(view.left())
                                      .arg(d.mean)
                                      .arg(d.worstShare * 100)
                                      .arg(d.worstCell.x() / ratio)
                                      .arg(d.worstCell.y() / ratio);
            QVERIFY2(d.mean < 12, qPrintable(where));
            QVERIFY2(d.worstShare < 0.25, qPrintable(where));
        }
    }

    // A window of another shape shows the whole stage, scaled to fit and centred, and
    // nothing of what lies beside it: the screens parked outside the views stay hidden.
    void marginsShowOnlyTheBackground_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("stage"); // where the stage lands, in window pixels
        QTest::addRow("wide") << 1.0 << QSize(1600, 1000) << QRect(175, 0, 1250, 1000);
        QTest::addRow("wide at 1.5") << 1.5 << QSize(1600, 1000) << QRect(175, 0, 1250, 1000);
        QTest::addRow("tall") << 1.0 << QSize(1000, 1000) << QRect(0, 100, 1000, 800);
    }
    void marginsShowOnlyTheBackground()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSize, size);
        QFETCH(QRect, stage);
        const QImage window = drawnWindow(renderings.path(), ratio, size, 2);
        QVERIFY(!window.isNull());
        QCOMPARE(window.size(), (QSizeF(size) * ratio).toSize());
        // The stage's own edge may blend into the pixel beside it.
        const QRect inner = QRectF(QRectF(stage).topLeft() * ratio, QRectF(stage).size() * ratio)
                                .toAlignedRect()
                                .adjusted(-1, -1, 1, 1);
        int stray = 0;
        QPoint first;
        for (int y = 0; y < window.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(window.constScanLine(y));
            for (int x = 0; x < window.width(); ++x) {
                if (inner.contains(x, y) || qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) == qRgb(0, 0, 0))
                    continue;
                if (stray++ == 0)
                    first = QPoint(x, y);
            }
        }
        QVERIFY2(stray == 0, qPrintable(QStringLiteral("%1 pixels beside the stage are drawn, the first at (%2, %3)")
                                            .arg(stray)
                                            .arg(first.x())
                                            .arg(first.y())));
        // And the stage itself is drawn: its middle is not the background.
        const QRgb middle = window.pixel(inner.center());
        QVERIFY(qRgb(qRed(middle), qGreen(middle), qBlue(middle)) != qRgb(0, 0, 0));
    }
};

int main(int argc, char **argv)
{
    const QStringList args = [&] {
        QStringList list;
        for (int i = 0; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (args.size() == 6 && args.at(1) == QLatin1String("--draw-window")) {
        QApplication app(argc, argv);
        return drawWindow(args.at(2), QSize(args.at(3).toInt(), args.at(4).toInt()), args.at(5).toInt());
    }
    QApplication app(argc, argv);
    TestDeviceScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_devicescale.moc"
