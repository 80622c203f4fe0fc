/*
 * Checks the button array's layout, captions, default choice and reports. Each test gets a fresh
 * UiFixture, and make() puts an array on its host and moves the clock on until the default's glow
 * has come up. The tests then read captions, names and glows through the small helpers, or click a
 * button and look at the events collected by EventLog. Glows depend on time, so a test must
 * advance the clock before it expects a newly chosen button to glow.
 */
#include "classes/ui/ComponantButtonArray.h"
#include "platform/DisplayEffect.h"
#include "platform/TextField.h"
#include "ui/UiTestSupport.h"

#include <QtTest>

#include <cmath>

namespace {
// Gives an empty text when the button has no `value` field, so a missing field shows up as a
// failed comparison and not as a crash.
QString shown(Sprite *button)
{
    auto *t = button->child<TextField>("value");
    return t ? t->text() : QString();
}

// A glow that is present but still at alpha 0 does not count, which lets the tests tell a fade
// that is just starting from a visible glow.
bool glows(Sprite *button)
{
    const DisplayEffect *e = DisplayEffect::find(button);
    return e && e->glow() && e->glow()->alpha > 0;
}

// Lists names in the array's button order, so one comparison proves both that the right button
// glows and that no other does.
QStringList glowing(const ComponantButtonArray &array)
{
    QStringList names;
    for (Sprite *b : array.buttons())
        if (glows(b))
            names << b->name();
    return names;
}
}

class TestButtonArray : public QObject
{
    Q_OBJECT

    std::unique_ptr<UiFixture> ui;

    // Empty labels ask for integer buttons from min to max. The array goes to the fixture's host,
    // so the pointer is good only until cleanup().
    ComponantButtonArray *make(const QString &name, const QVariantList &labels, int min, int max, const QVariant &def,
                               int perRow = 6, double margins = 30, double rowSpace = 10)
    {
        auto *array =
            new ComponantButtonArray(name, "Btn_small_white", labels, min, max, def, perRow, margins, rowSpace);
        ui->host->addChild(array);
        ui->advance(600); // the default's glow fades in
        return array;
    }

private slots:
    void init() { ui = std::make_unique<UiFixture>(); }
    void cleanup() { ui.reset(); }

    void grid_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("perRow");
        QTest::addColumn<double>("margins");
        QTest::addColumn<double>("rowSpace");
        QTest::addColumn<double>("pitch");
        // The pitch is the width left between the margins, divided by the gaps in a row: 7 buttons
        // have 6 gaps, so (600 - 2 * 50) / 6 is about 83.3.
        QTest::newRow("lookup numbers, 7 a row") << 0 << 41 << 7 << 50.0 << 5.0 << (600.0 - 100) / 6;
        QTest::newRow("modifiers, 6 a row") << -5 << 19 << 6 << 30.0 << 10.0 << (600.0 - 60) / 5;
        // With one button a row there are no gaps to divide by; the expected pitch is 0 and all
        // the buttons share x = 0.
        QTest::newRow("one a row") << 1 << 4 << 1 << 30.0 << 10.0 << 0.0;
    }
    void grid()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, perRow);
        QFETCH(double, margins);
        QFETCH(double, rowSpace);
        QFETCH(double, pitch);
        ComponantButtonArray *array = make("grid", {}, min, max, 0, perRow, margins, rowSpace);
        const QList<Sprite *> buttons = array->buttons();
        // Both ends of the range have a button: -5 to 19 makes 25.
        QCOMPARE(buttons.size(), max - min + 1);
        const double h = buttons.first()->height();
        for (int n = 0; n < buttons.size(); ++n) {
            const QPointF at = buttons[n]->pos();
            // A division by zero gaps would show here as an infinite or undefined position,
            // reported with the button's name.
            QVERIFY2(std::isfinite(at.x()) && std::isfinite(at.y()), qPrintable(buttons[n]->name()));
            // Column and row come from the index: with 7 a row, button 8 is in column 1 of row 1,
            // so x is one pitch and y is one button height plus the row space.
            QCOMPARE(at.x(), (n % perRow) * pitch);
            QCOMPARE(at.y(), (n / perRow) * (h + rowSpace));
            QCOMPARE(buttons[n]->name(), QString::number(min + n));
        }
    }

    // With a range from -5 the captions carry a sign, zero included, and the negative one has its
    // own colour. With a range from 0 they are plain numbers. Button names stay unsigned for
    // positive numbers in both cases.
    void integerTexts()
    {
        ComponantButtonArray *mods = make("modButtons", {}, -5, 19, 0);
        QCOMPARE(shown(mods->button("-5")), QString("-5"));
        QCOMPARE(mods->button("-5")->child<TextField>("value")->color(), QColor(0xFF9900));
        QCOMPARE(shown(mods->button("0")), QString("+0"));
        QCOMPARE(shown(mods->button("19")), QString("+19"));
        ComponantButtonArray *lookup = make("lookup", {}, 0, 41, 0);
        QCOMPARE(shown(lookup->button("7")), QString("7"));
        QVERIFY(lookup->button("7")->child<TextField>("value")->color() != QColor(0xFF9900));
        // A range whose ends are equal still makes one button.
        ComponantButtonArray *single = make("single", {}, 0, 0, 0);
        QCOMPARE(single->buttons().size(), 1);
        QCOMPARE(shown(single->button("0")), QString("0"));
    }

    // The default matches loosely: text against integer buttons, numbers against labels.
    void defaultMatch_data()
    {
        QTest::addColumn<QVariantList>("labels");
        QTest::addColumn<QVariant>("def");
        QTest::addColumn<QString>("expected");
        const QVariantList none;
        const QVariantList multiples{"x1", "x2", "x3"};
        const QVariantList digits{"1", "2", "3"};
        QTest::newRow("text against integers") << none << QVariant("-3") << "-3";
        QTest::newRow("number against integers") << none << QVariant(0) << "0";
        QTest::newRow("number against labels") << digits << QVariant(2) << "2";
        QTest::newRow("label") << multiples << QVariant("x1") << "x1";
        // A default that fits no button leaves the value empty and nothing glowing, rather than
        // falling back to the first label.
        QTest::newRow("no match") << multiples << QVariant("x9") << "";
    }
    void defaultMatch()
    {
        QFETCH(QVariantList, labels);
        QFETCH(QVariant, def);
        QFETCH(QString, expected);
        ComponantButtonArray *array = make("def", labels, -5, 19, def);
        QCOMPARE(array->value(), expected);
        QCOMPARE(glowing(*array), expected.isEmpty() ? QStringList() : QStringList{expected});
    }

    // A tap reports the button's name as text, while setValue() reports the value in the type it
    // was given. Both events are raised before the call returns, so the log can be read without
    // advancing the clock.
    void tapsAndWritesReportTheChoice()
    {
        ComponantButtonArray *array = make("modButtons", {}, -5, 19, "-3");
        EventLog log;
        QString target;
        log.also = [&](const CustomEvent &e) { target = e.target(); };
        log.listenOn(*array, "modButtons_valueSet");

        emit array->button("3")->clicked(); // shows +3, reports its name
        QCOMPARE(log.values, QList<QVariant>{"3"});
        QCOMPARE(target, QString("modButtons"));
        QCOMPARE(array->value(), QString("3"));
        ui->advance(600);
        // The default -3 has lost its glow by now, as the choice is exclusive.
        QCOMPARE(glowing(*array), QStringList{"3"});

        emit array->button("3")->clicked(); // the same button again reports again
        QCOMPARE(log.values.size(), 2);

        array->setValue(0); // a reset: the number comes back unchanged
        QCOMPARE(log.values.size(), 3);
        // Comparing values alone could let the text "0" pass for the number, so the type is
        // checked as well.
        QCOMPARE(log.values.last().typeId(), QMetaType::Int);
        QCOMPARE(log.values.last(), QVariant(0));
        QCOMPARE(glowing(*array), QStringList()); // taken off at once, fading in anew
        ui->advance(600);
        QCOMPARE(glowing(*array), QStringList{"0"});
        QCOMPARE(array->value(), QString("0"));
    }
};

QTEST_MAIN(TestButtonArray)
#include "tst_buttonarray.moc"
