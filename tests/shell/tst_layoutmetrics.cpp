/*
 * Checks the sizes LayoutMetrics works out for a display, with no window involved. A table of
 * displays drives one test: each row gives the inputs and the expected numbers, and the metrics
 * come from either the desktop or the mobile factory. Two further tests check rules rather than
 * fixed numbers: that views and bars together fill the display, and that the design layout is one
 * unscaled view.
 */
#include "classes/shell/LayoutMetrics.h"

#include <QtTest>

class TestLayoutMetrics : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before workedRows and then runs that test once per row. Values are
    // streamed in the order the columns are added, and their types must match exactly, hence 600.0
    // and not 600 for a double.
    void workedRows_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<double>("screenW");
        QTest::addColumn<double>("screenH");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("dual");
        QTest::addColumn<double>("W");
        QTest::addColumn<double>("H");
        QTest::addColumn<double>("TW");
        QTest::addColumn<double>("bar");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("menuY");
        QTest::addColumn<double>("heightRatio");
        const int portrait = int(DisplayOrientation::Default);
        const int landscape = int(DisplayOrientation::RotatedLeft);
        // The scale is the height over 1024, and menuY is (H - 20 * scale) * 0.875: here (1024 -
        // 20) * 0.875 = 878.5.
        QTest::newRow("600x1024 portrait") << false << 600.0 << 1024.0 << portrait << "linux" << false << 600.0
                                           << 1024.0 << 600.0 << 0.0 << 1.0 << 878.5 << 1.0;
        QTest::newRow("480x800 portrait") << false << 480.0 << 800.0 << portrait << "linux" << false << 480.0 << 800.0
                                          << 480.0 << 0.0 << 0.78125 << 686.328125 << 1.0;
        // 1024 / 600 is about 1.71, beyond the 1.4 limit, so bars appear: 2 * 415.88053 + 2 *
        // 96.11947 = 1024. With two views heightRatio is 600 / W, here 600 / 415.88053 = 1.44272.
        QTest::newRow("1024x600 landscape, bars")
            << false << 1024.0 << 600.0 << landscape << "linux" << true << 415.88053 << 600.0 << 1024.0 << 96.11947
            << 0.5859375 << 514.74609375 << 1.44272;
        QTest::newRow("1024x768 landscape") << false << 1024.0 << 768.0 << landscape << "linux" << true << 512.0
                                            << 768.0 << 1024.0 << 0.0 << 0.75 << 658.875 << 1.171875;
        // The zero screen size and empty os are fillers, since workedRows calls desktop() without
        // them.
        QTest::newRow("desktop") << true << 0.0 << 0.0 << portrait << "" << true << 500.0 << 800.0 << 1000.0 << 0.0
                                 << 0.78125 << 686.328125 << 1.2;
        // A long side exactly 1.4 times the short side: no bars, half the long side cut.
        QTest::newRow("ratio 1.4") << false << 1400.0 << 1000.0 << landscape << "linux" << true << 700.0 << 1000.0
                                   << 1400.0 << 0.0 << 0.9765625 << 857.91015625 << 600.0 / 700;
        // Portrait wider than the design: the ratio below 1 is forced to 1.
        QTest::newRow("portrait 800x1280")
            << false << 800.0 << 1280.0 << int(DisplayOrientation::UpsideDown) << "linux" << false << 800.0 << 1280.0
            << 800.0 << 0.0 << 1.25 << (1280 - 25) * 0.875 << 1.0;
        // Dual view keeps a ratio below 1.
        QTest::newRow("landscape 2048x1536") << false << 2048.0 << 1536.0 << landscape << "linux" << true << 1024.0
                                             << 1536.0 << 2048.0 << 0.0 << 1.5 << (1536 - 30) * 0.875 << 600.0 / 1024;
        // 1136 / 640 is 1.775, a longer shape than the 1024x600 row that gets bars, yet the os
        // string makes this one split into plain halves of 568.
        QTest::newRow("iPhone in landscape")
            << false << 1136.0 << 640.0 << landscape << "iphone os iphone5,2" << true << 568.0 << 640.0 << 1136.0 << 0.0
            << 0.625 << (640 - 12.5) * 0.875 << 600.0 / 568;
        QTest::newRow("iPhone in portrait") << false << 640.0 << 960.0 << portrait << "iphone os iphone3,1" << false
                                            << 640.0 << 960.0 << 640.0 << 0.0 << 0.9375 << (960 - 18.75) * 0.875 << 1.0;
        // The sides arrive as 768x1024 but the long one becomes the total width, so the results
        // equal those of the 1024x768 landscape row.
        QTest::newRow("unknown orientation is landscape")
            << false << 768.0 << 1024.0 << int(DisplayOrientation::Unknown) << "linux" << true << 512.0 << 768.0
            << 1024.0 << 0.0 << 0.75 << 658.875 << 1.171875;
    }
    void workedRows()
    {
        QFETCH(bool, desktop);
        QFETCH(double, screenW);
        QFETCH(double, screenH);
        QFETCH(int, orientation);
        QFETCH(QString, os);
        // Brace initialisation fills DisplayInfo by position, so the order here must follow its
        // fields.
        DisplayInfo info{screenW, screenH, DisplayOrientation(orientation), os};
        const LayoutMetrics m = desktop ? LayoutMetrics::desktop() : LayoutMetrics::mobile(info);
        // An absolute tolerance, because some expected values are rounded to five decimals, such
        // as 415.88053; QCOMPARE's fuzzy match for doubles would reject them.
        auto near = [](double a, double b) { return std::abs(a - b) < 1e-4; };
        // QTEST compares with the current row's "dual" column, so that column needs no QFETCH.
        QTEST(m.landscapeMode, "dual");
        QFETCH(double, W);
        QFETCH(double, H);
        QFETCH(double, TW);
        QFETCH(double, bar);
        QFETCH(double, scale);
        QFETCH(double, menuY);
        QFETCH(double, heightRatio);
        QVERIFY2(near(m.currentStageWidth, W), qPrintable(QString::number(m.currentStageWidth, 'f', 6)));
        QVERIFY(near(m.currentStageHeight, H));
        QVERIFY(near(m.totalStageWidth, TW));
        QVERIFY2(near(m.barWidth, bar), qPrintable(QString::number(m.barWidth, 'f', 6)));
        QVERIFY(near(m.scaleFactor, scale));
        QVERIFY2(near(m.menuY, menuY), qPrintable(QString::number(m.menuY, 'f', 6)));
        QVERIFY2(near(m.heightRatio, heightRatio), qPrintable(QString::number(m.heightRatio, 'f', 6)));
        // A single mobile view is held in portrait, while the desktop is left free.
        if (!desktop && !m.landscapeMode)
            QCOMPARE(m.orientationLock, LayoutMetrics::Lock::Portrait);
        if (desktop)
            QCOMPARE(m.orientationLock, LayoutMetrics::Lock::None);
    }

    void barsFillTheDisplay()
    {
        // 1280 / 720 is about 1.78, above 1.4, so this display is sure to have bars.
        const LayoutMetrics m = LayoutMetrics::mobile({1280, 720, DisplayOrientation::RotatedRight, "linux"});
        QVERIFY(m.barWidth > 0);
        QVERIFY(std::abs(2 * m.currentStageWidth + 2 * m.barWidth - m.totalStageWidth) < 1e-9);
        // Each view lies between its bar and the middle of the display.
        QCOMPARE(m.viewLeft(false), m.barWidth);
        QVERIFY(std::abs(m.viewLeft(true) - (m.barWidth + m.currentStageWidth)) < 1e-9);
        // The second view ends one bar's width short of the right edge.
        QVERIFY(std::abs(m.viewLeft(true) + m.currentStageWidth + m.barWidth - m.totalStageWidth) < 1e-9);
    }

    // A screen made without a shell lays out in one view at the design size.
    void designLayoutIsOneViewAtScaleOne()
    {
        const LayoutMetrics m = LayoutMetrics::design();
        QCOMPARE(m.currentStageWidth, LayoutMetrics::defaultStageWidth);
        QCOMPARE(m.currentStageHeight, LayoutMetrics::defaultStageHeight);
        QCOMPARE(m.totalStageWidth, m.currentStageWidth);
        QCOMPARE(m.scaleFactor, 1.0);
        QCOMPARE(m.heightRatio, 1.0);
        QVERIFY(!m.landscapeMode);
        QCOMPARE(m.viewLeft(false), 0.0);
        // With one view there is nothing to place beside it, so asking for the second view's left
        // edge also gives 0.
        QCOMPARE(m.viewLeft(true), 0.0);
    }
};

// No application object is created, as the tests only do arithmetic. The moc include below is
// needed because a Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestLayoutMetrics)
#include "tst_layoutmetrics.moc"
