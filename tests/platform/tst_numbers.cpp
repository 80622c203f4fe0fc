/*
 * Checks how text is read as a number, how a double becomes a 32-bit integer, and how random draws
 * become whole numbers in a range. QtTest calls each slot ending in _data first, then runs the
 * slot of the same name once for each row it added. The random tests have no rows: one feeds known
 * draws, the other samples the system source.
 */
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "support/ScriptedRandom.h"

#include <QtTest>

#include <cmath>

class TestNumbers : public QObject
{
    Q_OBJECT

private slots:
    void readNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected"); // NaN where the text is no number
        const double nan = std::nan("");
        // Empty or blank text counts as 0, not as a failed read, so a caller can't tell it from a
        // typed zero.
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("blanks") << "  \t " << 0.0;
        QTest::newRow("int") << "42" << 42.0;
        QTest::newRow("padded") << "  -7 \n" << -7.0;
        QTest::newRow("plus") << "+3" << 3.0;
        QTest::newRow("fraction") << "2.5" << 2.5;
        QTest::newRow("leading dot") << ".5" << 0.5;
        QTest::newRow("trailing dot") << "5." << 5.0;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("two points") << "1.2.3" << nan;
        QTest::newRow("word") << "abc" << nan;
        // Infinity in either spelling must come back as NaN, so no infinite value gets in through
        // text.
        QTest::newRow("Infinity") << "Infinity" << nan;
        QTest::newRow("inf") << "inf" << nan;
        QTest::newRow("NaN") << "NaN" << nan;
        QTest::newRow("hex") << "0x10" << nan;
        QTest::newRow("inner blank") << "1 2" << nan;
        QTest::newRow("sign alone") << "-" << nan;
        QTest::newRow("bad exponent") << "1e" << nan;
    }
    void readNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const double got = Numbers::readNumber(text);
        // NaN compares unequal even to itself, so an expected NaN is tested with isnan and not by
        // equality.
        if (std::isnan(expected))
            QVERIFY2(std::isnan(got), qPrintable(QString::number(got)));
        else
            QCOMPARE(got, expected);
    }

    // Typed battle fields also take hexadecimal; everything else reads as readNumber does.
    void readNumberOrHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected"); // NaN where the text is no number
        const double nan = std::nan("");
        QTest::newRow("hex") << "0x10" << 16.0;
        // Blanks around the text are ignored and case doesn't matter: 15 * 16 + 15 = 255.
        QTest::newRow("upper X, mixed digits") << " 0XfF " << 255.0;
        QTest::newRow("no digits") << "0x" << nan;
        QTest::newRow("bad digit") << "0x1g" << nan;
        // A sign is refused before hexadecimal, though decimal text may carry one.
        QTest::newRow("signed hex") << "-0x10" << nan;
        QTest::newRow("hex fraction") << "0x1.8" << nan;
        QTest::newRow("blank") << "  " << 0.0;
        QTest::newRow("decimal exponent") << "-2.5e1" << -25.0;
        QTest::newRow("word") << "ogre" << nan;
    }
    void readNumberOrHex()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const double got = Numbers::readNumberOrHex(text);
        if (std::isnan(expected))
            QVERIFY2(std::isnan(got), qPrintable(QString::number(got)));
        else
            QCOMPARE(got, expected);
    }

    void toInt32_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("truncate up") << 2.9 << 2;
        QTest::newRow("truncate toward zero") << -2.9 << -2;
        QTest::newRow("max") << 2147483647.0 << 2147483647;
        // Values wrap modulo 2^32: 2147483648 - 4294967296 = -2147483648. The expected value is
        // written as a subtraction because 2147483648 alone doesn't fit an int.
        QTest::newRow("wrap") << 2147483648.0 << int(-2147483647 - 1);
        QTest::newRow("2^32") << 4294967296.0 << 0;
        QTest::newRow("2^32 + 5") << 4294967301.0 << 5;
        QTest::newRow("negative wrap") << -2147483649.0 << 2147483647;
        QTest::newRow("nan") << std::nan("") << 0;
        QTest::newRow("inf") << HUGE_VAL << 0;
        QTest::newRow("-inf") << -HUGE_VAL << 0;
    }
    void toInt32()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(Numbers::toInt32(value), expected);
    }

    void randRangeRule()
    {
        // The draws are used up in order, one per call, so adding or moving a call shifts the
        // later results. The second gives floor(0.999999 * 6) + 1 = 6.
        ScriptedRandom rnd{0.0, 0.999999, 0.5, 0.3, 0.7, 0.2};
        QCOMPARE(Random::randRange(1, 6), 1);
        QCOMPARE(Random::randRange(1, 6), 6);
        QCOMPARE(Random::randRange(5, 5), 5);
        QCOMPARE(Random::randRange(1, 0), 1);            // an empty table reads position 0
        QCOMPARE(Random::randRange(-15, 15), 6);         // floor(0.7 * 31) - 15
        QCOMPARE(Random::randRange(std::nan(""), 4), 0); // a bound that is no number
    }

    void systemSourceStaysInRange()
    {
        SystemRandomSource source;
        for (int i = 0; i < 10000; ++i) {
            const double r = source.next();
            // 1.0 itself must never come up: randRange(1, 6) would then give floor(1.0 * 6) + 1 =
            // 7.
            QVERIFY(r >= 0.0 && r < 1.0);
        }
    }
};

QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
