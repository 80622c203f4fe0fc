/*
 * Drives a throwable text box on a bare stage with synthetic mouse events and a clock that the
 * tests advance by hand, then checks its font sizes, displayed text, heading markup and resting
 * position. Each test builds its box through one helper that puts it on the stage, so later mouse
 * events and clock steps act on it. The motion tests also read the shared ticker, whose frame rate
 * must be back at the default once the strip rests.
 */
#include "classes/main/Main.h"
#include "classes/ui/ComponantThrowText.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Ticker.h"
#include "support/AppFixture.h"
#include "support/SceneMouse.h"

#include <QtTest>

namespace {
// One heading line followed by the given number of body lines, each ending in a newline.
QString longText(int lines)
{
    QString text = QStringLiteral("Heading\n");
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("Line %1 of a long result\n").arg(i);
    return text;
}
}

class TestThrowText : public QObject
{
    Q_OBJECT

    std::unique_ptr<StageFixture> bare;

    // The 600 by 800 box size is fixed here, and the hard-throw test derives its window height
    // from that 800, so the two must change together.
    ComponantThrowText *make(const QString &text, double sf = 1, double size = 22, bool isInline = false,
                             bool generator = false)
    {
        auto *box = new ComponantThrowText(text, 600, 800, sf, size, isInline, "Font3", generator);
        bare->stage.addOnTop(box);
        return box;
    }

private slots:
    // Qt Test runs this before every test function and every data row, so no box or clock state
    // carries over.
    void init() { bare = std::make_unique<StageFixture>(QRectF(0, 0, 600, 1024)); }
    void cleanup() { bare.reset(); }

    void sizesFollowTheScale_data()
    {
        QTest::addColumn<double>("sf");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("isInline");
        QTest::addColumn<bool>("generator");
        QTest::addColumn<int>("textSize");
        QTest::addColumn<double>("headingSize");
        // In the page rows the heading is (size + 8) * sf: (24 + 8) * 1 = 32 and (29 + 8) * 0.75 =
        // 27.75. Text is size * sf rounded to whole pixels: 29 * 0.75 = 21.75 gives 22.
        QTest::newRow("page at sf 1") << 1.0 << 24.0 << false << false << 24 << 32.0;
        QTest::newRow("page at sf 0.75") << 0.75 << 29.0 << false << false << 22 << 27.75;
        // Generator text ignores sf, so 30 stays 30 at 0.5. Inline boxes have no heading, hence
        // the 0.
        QTest::newRow("generator text keeps its size") << 0.5 << 30.0 << true << true << 30 << 0.0;
        QTest::newRow("inline") << 1.25 << 22.0 << true << false << 28 << 0.0;
    }
    void sizesFollowTheScale()
    {
        QFETCH(double, sf);
        QFETCH(double, size);
        QFETCH(bool, isInline);
        QFETCH(bool, generator);
        auto *box = make("Roll 1d20\n\n17", sf, size, isInline, generator);
        QTEST(box->textSize(), "textSize");
        QTEST(box->headingSize(), "headingSize");
        QCOMPARE(box->textField()->font().pixelSize(), box->textSize());
        QCOMPARE(box->textField()->color(), QColor(0x200000));
        QCOMPARE(box->heading(), isInline ? QString() : QString("Roll 1d20"));
    }

    void textIsShownAsWritten_data()
    {
        QTest::addColumn<bool>("isInline");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Markup and entities must appear literally, and each line break, whether \n or \r\n,
        // reads back from the field as a single \r.
        QTest::newRow("heading, blank line, result") << false << "Roll <b>1d20</b> &amp;\n\nA < B & C\nnext  line"
                                                     << "Roll <b>1d20</b> &amp;\r\rA < B & C\rnext  line";
        QTest::newRow("inline") << true << "<i>x</i>\r\n&lt;"
                                << "<i>x</i>\r&lt;";
        QTest::newRow("heading only") << false << "Only <heading>"
                                      << "Only <heading>";
    }
    void textIsShownAsWritten()
    {
        QFETCH(bool, isInline);
        QFETCH(QString, text);
        auto *box = make(text, 1, 24, isInline);
        QTEST(box->textField()->text(), "shown");
    }

    void headingIsCentredAndLarger()
    {
        const QString html = ComponantThrowText::markup("Roll 1d20\n\n17", 32);
        QVERIFY(html.contains("align=\"center\""));
        QVERIFY(html.contains("font-size:32px"));
        QVERIFY(html.contains("#500000"));
        // A heading size of 0 means no heading, so the first line gets no centring.
        QCOMPARE(ComponantThrowText::markup("a\nb", 0).contains("center"), false);
    }

    void hardThrowStopsWithinTheSlackBelowTheEnd()
    {
        const double sf = 0.8;
        auto *box = make(longText(200), sf);
        const double windowTop = 15 * sf;
        const double windowHeight = 800 - 120 * sf;
        const double overlap = box->contentHeight() - windowHeight;
        // The drag covers only 600 units, so with more than 2000 to travel the end can be reached
        // only by the throw itself.
        QVERIFY(overlap > 2000);
        QCOMPARE(box->stripY(), windowTop);
        mouse(bare->stage, QEvent::GraphicsSceneMousePress, {300, 700});
        for (double y : {550.0, 400.0, 250.0, 100.0}) {
            // Time has to pass between moves for the drag to have a speed: 150 units every 85 ms.
            bare->advance(85);
            mouse(bare->stage, QEvent::GraphicsSceneMouseMove, {300, y});
        }
        bare->advance(85);
        mouse(bare->stage, QEvent::GraphicsSceneMouseRelease, {300, 100});
        QVERIFY(box->isThrowing());
        QCOMPARE(Ticker::instance().frameRate(), Main::FAST_FRAMERATE);
        bare->advance(12000);
        QVERIFY(!box->isThrowing());
        QCOMPARE(Ticker::instance().frameRate(), Main::DEFAULT_FRAMERATE);
        // At sf 0.8 the strip rests 20 * 0.8 = 16 units beyond the point where the text's end
        // meets the window's bottom.
        QCOMPARE(box->stripY(), windowTop - overlap - 20 * sf);
    }

    void shortTextDraggedDownSettlesBack()
    {
        auto *box = make("Heading\nshort", 1);
        mouse(bare->stage, QEvent::GraphicsSceneMousePress, {300, 200});
        bare->advance(90);
        mouse(bare->stage, QEvent::GraphicsSceneMouseMove, {300, 230});
        bare->advance(90);
        QCOMPARE(box->stripY(), 15 + 15.0); // half of the 30 units
        // A tap by its travel, released past the top.
        mouse(bare->stage, QEvent::GraphicsSceneMouseMove, {300, 210});
        bare->advance(90);
        mouse(bare->stage, QEvent::GraphicsSceneMouseRelease, {300, 210});
        bare->advance(2000);
        QCOMPARE(box->stripY(), 15.0);
        QCOMPARE(Ticker::instance().frameRate(), Main::DEFAULT_FRAMERATE);
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestThrowText)
#include "tst_throwtext.moc"
