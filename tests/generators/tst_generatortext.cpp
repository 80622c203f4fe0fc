/*
 * Checks the number and text helpers in GeneratorText, mostly through tables of input and expected
 * result. The number tests feed fixed fractions through ScriptedRandom, so floor(r * (max - min +
 * 1)) + min can be worked out by hand for each row. The text tests pin edge cases that a tidier
 * rewrite could easily change, such as blanks kept at the end and the different ways of handling
 * capitals.
 */
#include "classes/generators/GeneratorText.h"
#include "support/ScriptedRandom.h"

#include <QtTest>

using namespace GeneratorText;

class TestGeneratorText : public QObject
{
    Q_OBJECT

private slots:
    void randRangeBounds()
    {
        // Six fractions for six calls: even (4, 4), with one possible result, takes a draw.
        // Scripts for whole generators count on this.
        ScriptedRandom rnd{0.99, 0.0, 0.5, 0.999, 0.0, 0.999};
        QCOMPARE(randRange(4, 4), 4);
        QCOMPARE(randRange(4, 4), 4);
        QCOMPARE(randRange(1, 0), 1);  // empty table: position 0
        QCOMPARE(randRange(1, -1), 0); // floor(0.999 * -1) + 1: a true floor, not a cut
        QCOMPARE(randRange(1, 6), 1);
        QCOMPARE(randRange(1, 6), 6);
    }

    void randRangeTruthTable_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("value");
        // Written as doubles because QtTest requires each value to have the type of its column.
        QTest::newRow("d6 lowest draw") << 1.0 << 6.0 << 0.0 << 1;
        QTest::newRow("d6 just below a sixth") << 1.0 << 6.0 << 0.1666 << 1;
        // The face changes exactly here: 0.1666 * 6 stays below 1 and floors to 0, while a sixth
        // times 6 reaches 1.
        QTest::newRow("d6 at a sixth") << 1.0 << 6.0 << 1.0 / 6 << 2;
        QTest::newRow("d6 highest draw") << 1.0 << 6.0 << 0.9999999 << 6;
        QTest::newRow("pick of 100 rows, last") << 0.0 << 99.0 << 0.9999 << 99;
        QTest::newRow("negative range low") << -3.0 << 3.0 << 0.0 << -3;
        QTest::newRow("negative range high") << -3.0 << 3.0 << 0.99 << 3;
        // The width is 1 - -1 turned round, -1 - 1 + 1 = -1, so a draw of 0 gives 1 and 0.5 gives
        // floor(-0.5) + 1 = 0.
        QTest::newRow("empty range (1, -1) low") << 1.0 << -1.0 << 0.0 << 1;
        QTest::newRow("empty range (1, -1) floors down") << 1.0 << -1.0 << 0.5 << 0;
    }
    void randRangeTruthTable()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, r);
        QFETCH(int, value);
        ScriptedRandom rnd{r};
        QCOMPARE(randRange(min, max), value);
    }

    void stristr_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("found");
        QTest::newRow("inside") << "Bone Dagger"
                                << "Dagger" << true;
        QTest::newRow("case differs") << "Bone Dagger"
                                      << "dagger" << false;
        // An empty part counts as found, whatever the text.
        QTest::newRow("empty part") << "anything"
                                    << "" << true;
        QTest::newRow("empty text") << ""
                                    << "x" << false;
    }
    void stristr()
    {
        QFETCH(QString, text);
        QFETCH(QString, part);
        QFETCH(bool, found);
        // Needs the namespace, since inside the class the slot of the same name hides the helper.
        QCOMPARE(GeneratorText::stristr(text, part), found);
    }

    void textCases_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("trim two blanks") << "trim"
                                         << "  sword"
                                         << "sword";
        // Only the left side is trimmed.
        QTest::newRow("trim keeps trailing") << "trim"
                                             << " axe  "
                                             << "axe  ";
        // A leading bar is stripped like a blank.
        QTest::newRow("trim bar and blank") << "trim"
                                            << "| club"
                                            << "club";
        QTest::newRow("trim blanks only") << "trim"
                                          << "   "
                                          << "";
        QTest::newRow("trim tabs and breaks") << "trim"
                                              << "\t\nrope"
                                              << "rope";
        QTest::newRow("title one word") << "titleCase"
                                        << "wizard"
                                        << "Wizard";
        // Raises the first letter of each word and leaves the others alone; upperCase below lowers
        // them instead.
        QTest::newRow("title keeps rest") << "titleCase"
                                          << "mAGIC scroll"
                                          << "MAGIC Scroll";
        QTest::newRow("title two blanks") << "titleCase"
                                          << "a  b"
                                          << "A  B";
        QTest::newRow("upper axe") << "upperCase"
                                   << "axe"
                                   << "Axe";
        QTest::newRow("upper capitals") << "upperCase"
                                        << "WAR HAMMER"
                                        << "War hammer";
        QTest::newRow("upper empty") << "upperCase"
                                     << ""
                                     << "";
    }
    void textCases()
    {
        QFETCH(QString, function);
        QFETCH(QString, in);
        QFETCH(QString, out);
        // A name other than the first two falls through to upperCase, so a misspelt one in the
        // table would test the wrong helper.
        const QString got = function == "trim" ? trim(in) : function == "titleCase" ? titleCase(in) : upperCase(in);
        QCOMPARE(got, out);
    }
};

QTEST_APPLESS_MAIN(TestGeneratorText)
#include "tst_generatortext.moc"
