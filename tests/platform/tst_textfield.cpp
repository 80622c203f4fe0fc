/*
 * Checks a text item both by what it reports and by what it paints. Synthetic key, wheel and mouse
 * events go to the scene, which passes them to the focused item or to the one under the pointer,
 * and the scene is also rendered into images whose inked pixels are measured. Tests that type or
 * scroll get a focused field on the shared stage, while some that only measure text use a field on
 * the stack. The stage is activated once before the tests and emptied after each, so a field does
 * not carry over into the next one.
 */
#include "platform/Stage.h"
#include "platform/TextField.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Source and target rectangles are equal, so one scene unit becomes one pixel and image columns
// and rows can be compared directly with scene coordinates. The transparent ground leaves alpha
// only where something was painted, which is what inkBox looks for.
QImage renderScene(QGraphicsScene &scene, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    return image;
}

// The scene drawn over an opaque ground at `scale`, moved by `shift` device pixels, as
// a view draws it.
QImage renderScaled(QGraphicsScene &scene, qreal scale, const QPointF &shift)
{
    QImage image(QSize(400, 80), QImage::Format_RGB32);
    image.fill(QColor(200, 180, 150));
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // The shift comes before the scale, so it counts in device pixels and is not scaled itself: a
    // scene x of 20.3 at scale 0.8276 and shift 0.37 lands at 20.3 * 0.8276 + 0.37, about 17.17.
    painter.translate(shift);
    painter.scale(scale, scale);
    scene.render(&painter, QRectF(0, 0, 400, 80), QRectF(0, 0, 400, 80));
    return image;
}

// The smallest rectangle holding every pixel with ink; a null one when there is none.
QRect inkBox(const QImage &image)
{
    // The box starts null, and uniting a null QRect with another gives the other, so the first
    // inked pixel sets the box and later ones widen it. Pixels with an alpha of 60 or less, such
    // as faint antialiased edges, don't count as ink.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 60)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The leftmost and rightmost columns with ink (the width and -1 without any).
QPair<int, int> inkColumns(const QImage &image)
{
    const QRect box = inkBox(image);
    // QRect::right() is the last column inside the rectangle, so both ends are inclusive and the
    // width of the ink is right - left + 1.
    return box.isNull() ? qMakePair(image.width(), -1) : qMakePair(box.left(), box.right());
}

// The top and bottom rows with ink (the height and -1 without any).
QPair<int, int> inkRows(const QImage &image)
{
    const QRect box = inkBox(image);
    return box.isNull() ? qMakePair(image.height(), -1) : qMakePair(box.top(), box.bottom());
}

// The events go to the scene, which forwards them to its focus item; a field has to hold the focus
// to receive them. Text is passed apart from the key code because a typed character is read from
// the text, while shortcuts such as Ctrl+V are known by code and modifiers.
void key(QGraphicsScene &scene, int code, const QString &text = QString(),
         Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QCoreApplication::sendEvent(&scene, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QCoreApplication::sendEvent(&scene, &release);
}

void type(QGraphicsScene &scene, const QString &text)
{
    // Qt's key codes for Latin letters and digits equal the upper-case character, so 'a' is sent
    // as 0x41, Qt::Key_A. Other characters go with code 0 and are carried by their text alone.
    for (QChar c : text)
        key(scene, c.isLetterOrNumber() ? c.toUpper().unicode() : 0, QString(c));
}

// A delta of 120 is one notch of a common wheel; a negative one scrolls towards the end of the
// text.
void wheel(QGraphicsScene &scene, QPointF at, int delta)
{
    QGraphicsSceneWheelEvent e(QEvent::GraphicsSceneWheel);
    e.setScenePos(at);
    e.setDelta(delta);
    e.setOrientation(Qt::Vertical);
    QCoreApplication::sendEvent(&scene, &e);
}

void mouseAt(QGraphicsScene &scene, QEvent::Type type, QPointF at)
{
    QGraphicsSceneMouseEvent e(type);
    e.setScenePos(at);
    // button() names the button that caused the event and buttons() those held after it. A move is
    // therefore caused by none but has the left one held, and a release is caused by the left one
    // with none held any more.
    e.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    e.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    QCoreApplication::sendEvent(&scene, &e);
}

QString numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Member %1,2,10,10").arg(i);
    // Lines are joined by a carriage return, the form in which a multi-line field gives its text
    // back.
    return lines.join(QLatin1Char('\r'));
}
}

class TestTextField : public QObject
{
    Q_OBJECT

    Stage stage;

    TextField *editableField(bool multiline = false)
    {
        auto *field = new TextField;
        field->setFont(QStringLiteral("Arial"), 16);
        field->setBoxWidth(300);
        field->setMultiline(multiline);
        field->setEditable(true);
        stage.addItem(field);
        // An item can take the scene's focus only once it is in the scene, so this follows
        // addItem. It also takes the focus from a field made earlier, so the last one made
        // receives the keys.
        field->setFocus();
        return field;
    }

private slots:
    void initTestCase()
    {
        // Focus and typing need an active scene, as on a shown window.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&stage, &activate);
    }
    // Qt Test calls this after each test and each data row. Clearing the scene deletes the items
    // it holds, so tests don't delete the fields they added, and a test that deletes one itself
    // relies on the item leaving the scene first.
    void cleanup() { stage.clear(); }

    void plainTextIsShownAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("multiline");
        QTest::addColumn<bool>("editable");
        // The text mixes tags, a bare ampersand and an entity, so reading it as markup would alter
        // both its characters and its width.
        const QString markup = QStringLiteral("<b>Bold</b> & <i>x</i> &lt;");
        QTest::newRow("one line") << markup << false << false;
        QTest::newRow("multi line") << markup << true << false;
        QTest::newRow("editable") << markup << false << true;
    }
    void plainTextIsShownAsWritten()
    {
        QFETCH(QString, text);
        QFETCH(bool, multiline);
        QFETCH(bool, editable);
        TextField field;
        field.setFont(QStringLiteral("Arial"), 20);
        field.setMultiline(multiline);
        field.setEditable(editable);
        field.setText(text);
        QCOMPARE(field.text(), text);
        // Read as markup the text would be much narrower ("Bold & x <").
        const double written = QFontMetricsF(field.font()).horizontalAdvance(text);
        QVERIFY2(std::abs(field.textWidth() - written) < 2,
                 qPrintable(QStringLiteral("%1 vs %2").arg(field.textWidth()).arg(written)));
    }

    void htmlKeepsItsLineBreaks_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("multiline");
        QTest::addColumn<QString>("shown");
        QTest::newRow("newline, multi line") << "<b>one</b>\ntwo" << true << "one\rtwo";
        QTest::newRow("carriage return") << "one\r\ntwo\rthree" << true << "one\rtwo\rthree";
        QTest::newRow("newline, one line") << "one\ntwo" << false << "one\ntwo";
    }
    void htmlKeepsItsLineBreaks()
    {
        QFETCH(QString, html);
        QFETCH(bool, multiline);
        QFETCH(QString, shown);
        TextField field;
        field.setFont(QStringLiteral("Arial"), 20);
        field.setMultiline(multiline);
        field.setHtmlText(html);
        QCOMPARE(field.text(), shown);
        const double line = QFontMetricsF(field.font()).height();
        // Either break character counts, as a one-line field keeps the newline it was given. For
        // "one\rtwo\rthree" that is 2 + 1 = 3 lines, and the height must exceed 2.5 line heights,
        // which two lines would not reach.
        const int lines = int(shown.count(QLatin1Char('\r')) + shown.count(QLatin1Char('\n'))) + 1;
        QVERIFY(field.textHeight() > (lines - 0.5) * line);
    }

    void multilineTextTakesLineBreaksBothWays()
    {
        TextField field;
        field.setMultiline(true);
        // A "\r\n" pair has to become one break, not two; otherwise an empty line would appear
        // between b and c.
        field.setText(QStringLiteral("a\nb\r\nc\rd"));
        QCOMPARE(field.text(), QStringLiteral("a\rb\rc\rd"));
    }

    void typingKeepsToRestrictionAndLength_data()
    {
        // An empty restriction allows every character and a maxChars of 0 sets no length limit, as
        // the rows that leave one of them out show.
        QTest::addColumn<QString>("restrict");
        QTest::addColumn<int>("maxChars");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("result");
        // Every refusal reported, as the kind and the characters left out.
        QTest::addColumn<QStringList>("refused");
        using L = QStringList;
        // The space is refused like the letters, so its entry ends in two blanks: the one after
        // "char" and the refused character itself.
        QTest::newRow("digits only") << "0-9" << 0 << "a1b2 3"
                                     << ""
                                     << "123" << L{"char a", "char b", "char  "};
        QTest::newRow("length only") << "" << 3 << "abcdef"
                                     << ""
                                     << "abc" << L{"length d", "length e", "length f"};
        // The set is checked before the length: the 2 arrives when the field already holds its 4
        // characters, yet is reported as a wrong character. Only e and f, which the set allows,
        // are reported for length.
        QTest::newRow("both") << "A-Za-z" << 4 << "ab1cd2ef"
                              << ""
                              << "abcd" << L{"char 1", "char 2", "length e", "length f"};
        // The C++ literal "\\-" hands the field a backslash and a hyphen, which stand for a hyphen
        // as such and not for a range.
        QTest::newRow("class with escapes") << "A-Za-z0-9 _.\\-" << 0 << "a-b_c.d!e?"
                                            << ""
                                            << "a-b_c.de" << L{"char !", "char ?"};
        // A leading ^ turns the set round: the characters listed are refused and the rest allowed.
        QTest::newRow("excluded characters") << "^&<>" << 0 << "a<b&c>"
                                             << ""
                                             << "abc" << L{"char <", "char &", "char >"};
        // The allowed characters on both sides of the refused ones are kept, and "ab" is told in a
        // single report, where typing reports one character at a time.
        QTest::newRow("paste filtered") << "0-9" << 0 << "1"
                                        << "23ab45"
                                        << "12345" << L{"char ab"};
        // Two of the 5 places are taken, so "cde" goes in and the remaining "fgh" is reported at
        // once.
        QTest::newRow("paste cut to length") << "" << 5 << "ab"
                                             << "cdefgh"
                                             << "abcde" << L{"length fgh"};
        // A one-line field drops the line break from a paste without reporting it, so the list of
        // refusals stays empty.
        QTest::newRow("paste of lines, one line") << "" << 0 << ""
                                                  << "one\ntwo"
                                                  << "onetwo" << L{};
        QTest::newRow("nothing refused") << "a-z" << 5 << "abc"
                                         << ""
                                         << "abc" << L{};
    }
    void typingKeepsToRestrictionAndLength()
    {
        QFETCH(QString, restrict);
        QFETCH(int, maxChars);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, result);
        QFETCH(QStringList, refused);
        TextField *field = editableField();
        field->setRestrict(restrict);
        field->setMaxChars(maxChars);
        // The spy and the connection below are made after the field is set up and before typing,
        // so they record only what the input causes.
        QSignalSpy edited(field, &TextField::textEdited);
        QStringList told;
        connect(field, &TextField::inputRefused, this, [&told](TextField::Refusal why, const QString &characters) {
            told << (why == TextField::Refusal::Character ? "char " : "length ") + characters;
        });
        type(stage, typed);
        if (!pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(pasted);
            key(stage, Qt::Key_V, QString(), Qt::ControlModifier);
        }
        QCOMPARE(field->text(), result);
        // This also guards the next line: QVERIFY leaves the test when it fails, so last() is not
        // called on an empty spy.
        QVERIFY(!edited.isEmpty());
        QCOMPARE(edited.last().at(0).toString(), result);
        QCOMPARE(told, refused);
        // Typing goes on at the end of what was kept.
        if (maxChars == 0) {
            // Each row without a length limit has a set that allows 9; a new row with a maxChars
            // of 0 has to allow it too. Rows with a limit are left out because their field may be
            // full.
            type(stage, QStringLiteral("9"));
            QVERIFY(field->text().endsWith(QLatin1Char('9')));
        }
    }

    void codeSetsTextPastTheRestriction()
    {
        TextField *field = editableField();
        field->setRestrict(QStringLiteral("0-9"));
        field->setMaxChars(2);
        QSignalSpy edited(field, &TextField::textEdited);
        // Nine characters, none of them a digit, break both limits. Those bind input only: setText
        // keeps the text whole and emits no textEdited.
        field->setText(QStringLiteral("hint text"));
        QCOMPARE(field->text(), QStringLiteral("hint text"));
        QVERIFY(edited.isEmpty());
    }

    void enterBreaksLinesOnlyInMultilineFields_data()
    {
        QTest::addColumn<bool>("multiline");
        QTest::addColumn<QString>("result");
        QTest::newRow("one line") << false << "ab";
        QTest::newRow("multi line") << true << "a\rb";
    }
    void enterBreaksLinesOnlyInMultilineFields()
    {
        QFETCH(bool, multiline);
        QFETCH(QString, result);
        TextField *field = editableField(multiline);
        type(stage, QStringLiteral("a"));
        // The key carries "\r" as its text, as a real Return does, so a one-line field has to
        // ignore the character as well as the key.
        key(stage, Qt::Key_Return, QStringLiteral("\r"));
        type(stage, QStringLiteral("b"));
        QCOMPARE(field->text(), result);
    }

    void focusIsReported()
    {
        TextField *field = editableField();
        // Making the second field takes the focus from the first. The spies are attached after
        // that, so the setFocus below is a real change and gives exactly one focusIn.
        auto *other = editableField();
        QSignalSpy in(field, &TextField::focusIn);
        QSignalSpy out(field, &TextField::focusOut);
        field->setFocus();
        QCOMPARE(in.count(), 1);
        other->setFocus();
        QCOMPARE(out.count(), 1);
    }

    // A focused item is told of its focus loss from inside its own destruction; the
    // sanitizers show a handler that reaches the field's destroyed parts.
    void aFocusedFieldCanBeDestroyed_data()
    {
        QTest::addColumn<bool>("multiline");
        QTest::newRow("one line") << false;
        QTest::newRow("multi-line") << true;
    }
    void aFocusedFieldCanBeDestroyed()
    {
        QFETCH(bool, multiline);
        TextField *field = editableField(multiline);
        type(stage, QStringLiteral("ab"));
        QVERIFY(field->hasFocus());
        // Destroying an item takes it out of its scene, so cleanup won't delete it a second time.
        // The key typed afterwards finds no focus item and must not reach the deleted field.
        delete field;
        QCOMPARE(stage.focusItem(), nullptr);
        type(stage, QStringLiteral("c"));
    }

    void alignmentWithinTheBox_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("multiline");
        // The fraction applies to the room left over beside the ink: 0 puts the ink at the left
        // edge, 0.5 leaves equal space on both sides and 1 puts it at the right edge.
        QTest::addColumn<double>("where"); // centre of the ink as a fraction of the box
        for (bool multiline : {false, true}) {
            const char *kind = multiline ? "multi line" : "one line";
            QTest::addRow("left, %s", kind) << int(Qt::AlignLeft) << multiline << 0.0;
            QTest::addRow("centre, %s", kind) << int(Qt::AlignHCenter) << multiline << 0.5;
            QTest::addRow("right, %s", kind) << int(Qt::AlignRight) << multiline << 1.0;
        }
    }
    void alignmentWithinTheBox()
    {
        QFETCH(int, alignment);
        QFETCH(bool, multiline);
        QFETCH(double, where);
        auto *field = new TextField;
        field->setFont(QStringLiteral("Arial"), 20);
        field->setColor(Qt::black);
        field->setMultiline(multiline);
        field->setBoxWidth(300);
        field->setAlignment(Qt::Alignment(alignment));
        field->setText(QStringLiteral("IIIIII"));
        stage.addItem(field);
        field->setPos(50, 10);
        QCOMPARE(field->textWidth(), 300.0);
        const auto [left, right] = inkColumns(renderScene(stage, QSize(400, 60)));
        // Without any ink the columns are 400 and -1, which makes this -400 and fails the next
        // check. The upper limit of 150 ensures that at least half of the box is free, so the
        // three alignments lie well apart.
        const double ink = right - left + 1;
        QVERIFY(ink > 10 && ink < 150);
        // With ink 30 wide, the left edge is expected at 50 for left, 50 + 0.5 * 270 = 185 for
        // centre and 320 for right. The tolerance of 6 covers the blank margins of the glyphs.
        const double expectedLeft = 50 + where * (300 - ink);
        QVERIFY2(std::abs(left - expectedLeft) < 6,
                 qPrintable(QStringLiteral("ink from %1, expected about %2").arg(left).arg(expectedLeft)));
    }

    void oneLineTextStaysInsideItsBox_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("alignment");
        QTest::newRow("typed") << true << int(Qt::AlignLeft);
        QTest::newRow("shown, left") << false << int(Qt::AlignLeft);
        QTest::newRow("shown, centred") << false << int(Qt::AlignHCenter);
        QTest::newRow("shown, right") << false << int(Qt::AlignRight);
    }
    void oneLineTextStaysInsideItsBox()
    {
        QFETCH(bool, typed);
        QFETCH(int, alignment);
        const QString text = QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
        TextField *field = typed ? editableField() : new TextField;
        field->setFont(QStringLiteral("Arial"), 16);
        field->setColor(Qt::black);
        field->setBoxWidth(120);
        field->setAlignment(Qt::Alignment(alignment));
        if (!typed) {
            stage.addItem(field);
            field->setText(text);
        } else {
            type(stage, text);
            QCOMPARE(field->text(), text);
        }
        field->setPos(100, 10);
        // Makes sure that the text is over three times as wide as the box; a font with narrow
        // letters could otherwise let the clipping checks pass for nothing.
        QVERIFY(QFontMetricsF(field->font()).horizontalAdvance(text) > 3 * 120);

        const auto [left, right] = inkColumns(renderScene(stage, QSize(500, 60)));
        // The box covers x from 100 up to but not including 220, so ink in column 220 would
        // already be outside.
        QVERIFY2(left >= 100 && right < 220, qPrintable(QStringLiteral("ink from %1 to %2").arg(left).arg(right)));
        QVERIFY(right > 200); // cut at the box, not left short of it
        if (!typed)
            return;

        // While typing, the line slides so that the caret at its end is in view; Home
        // brings the start back, and out of focus the field shows its start.
        QGraphicsItem *line = field->childItems().value(0);
        // value(0) returns null for a field without child items, so this stops the test before the
        // pointer is used.
        QVERIFY(line);
        // The part of the line that doesn't fit: a text 400 wide in a box of 120 has 280 too much,
        // so with the caret at the end the line must stand left of -270. The 10 units are slack.
        const double overflow = QFontMetricsF(field->font()).horizontalAdvance(text) - 120;
        QVERIFY2(line->x() < -overflow + 10, qPrintable(QString::number(line->x())));
        key(stage, Qt::Key_Home);
        QCOMPARE(line->x(), 0.0);
        key(stage, Qt::Key_End);
        QVERIFY(line->x() < -overflow + 10);
        field->clearFocus();
        QCOMPARE(line->x(), 0.0);
    }

    // A long text in a multi-line box of fixed height shows within the box, and scrolls
    // by the wheel, by a drag and with the caret as it is typed at or moved.
    void multilineBoxClipsAndScrolls()
    {
        TextField *field = editableField(true);
        field->setColor(Qt::black);
        field->setBoxHeight(120);
        field->setPos(20, 30);
        field->setText(numberedLines(40));
        // With a fixed height the item's bounds are the box, however tall the text is.
        QCOMPARE(field->sceneBoundingRect(), QRectF(20, 30, 300, 120));
        QVERIFY(field->textHeight() > 5 * 120);
        // The image is far taller than the box, so lines painted below its bottom edge at 150
        // would be found. The lower limit of 130 on the last inked row shows that the box is
        // filled down to its end.
        const auto [top, bottom] = inkRows(renderScene(stage, QSize(400, 1400)));
        QVERIFY2(top >= 30 && bottom < 150 && bottom > 130,
                 qPrintable(QStringLiteral("ink from %1 to %2").arg(top).arg(bottom)));
        // Nothing outside the box takes a tap meant for what lies there.
        QVERIFY(!stage.items(QPointF(40, 200)).contains(field->childItems().value(0)));

        const double most = field->maxScrollPosition();
        // Text over 600 high in a box of 120 leaves more than 480 to scroll.
        QVERIFY(most > 4 * 120);
        wheel(stage, QPointF(100, 90), -120);
        const double notch = field->scrollPosition();
        QVERIFY(notch > 20);
        wheel(stage, QPointF(100, 90), 120);
        QCOMPARE(field->scrollPosition(), 0.0);
        // At more than 20 units a notch, 200 notches add up to over 4000, far past the end of 40
        // lines, so the position has to stop at its maximum.
        for (int i = 0; i < 200; ++i)
            wheel(stage, QPointF(100, 90), -120);
        QCOMPARE(field->scrollPosition(), most);
        // What was scrolled into view is drawn, still within the box.
        const auto [topEnd, bottomEnd] = inkRows(renderScene(stage, QSize(400, 1400)));
        QVERIFY(topEnd >= 30 && bottomEnd < 150);

        // A drag moves the text with the hand; a short one selects as usual.
        field->setScrollPosition(200);
        // The press and last move are 80 units apart, so the position goes from 200 to 280. The
        // distance counts in full from the press: what it took to recognise the drag is not lost.
        mouseAt(stage, QEvent::GraphicsSceneMousePress, QPointF(100, 130));
        mouseAt(stage, QEvent::GraphicsSceneMouseMove, QPointF(100, 100));
        mouseAt(stage, QEvent::GraphicsSceneMouseMove, QPointF(100, 50));
        mouseAt(stage, QEvent::GraphicsSceneMouseRelease, QPointF(100, 50));
        QCOMPARE(field->scrollPosition(), 280.0);
        mouseAt(stage, QEvent::GraphicsSceneMousePress, QPointF(100, 50));
        // 70 units down takes 280 to 210. Both drags stay clear of the two ends, where the
        // position would be cut off and the sums would not hold.
        mouseAt(stage, QEvent::GraphicsSceneMouseMove, QPointF(100, 120));
        mouseAt(stage, QEvent::GraphicsSceneMouseRelease, QPointF(100, 120));
        QCOMPARE(field->scrollPosition(), 210.0);

        // Typing at the end keeps the caret's line in view; the keys take it back up.
        key(stage, Qt::Key_End, QString(), Qt::ControlModifier);
        type(stage, QStringLiteral("xyz"));
        QVERIFY(field->text().endsWith(QStringLiteral("10,10xyz")));
        QCOMPARE(field->scrollPosition(), field->maxScrollPosition());
        key(stage, Qt::Key_Return, QStringLiteral("\r"));
        type(stage, QStringLiteral("Newcomer"));
        QCOMPARE(field->scrollPosition(), field->maxScrollPosition());
        // The new line makes the text taller, so the end moved on and the caret's line had to be
        // followed to a new maximum.
        QVERIFY(field->maxScrollPosition() > most);
        key(stage, Qt::Key_Home, QString(), Qt::ControlModifier);
        QCOMPARE(field->scrollPosition(), 0.0);
        for (int i = 0; i < 12; ++i)
            key(stage, Qt::Key_Down);
        QVERIFY(field->scrollPosition() > 0);
        // The view follows only as far as the caret needs. Putting the caret's line at the top of
        // the box would scroll a full 12 line heights and fail here.
        QVERIFY(field->scrollPosition() < 12 * QFontMetricsF(field->font()).height());
    }

    void multilineBoxWithoutHeightGrows()
    {
        TextField *field = editableField(true);
        field->setText(numberedLines(10));
        QCOMPARE(field->boundingRect().height(), field->textHeight());
        wheel(stage, QPointF(50, 20), -120);
        QCOMPARE(field->scrollPosition(), 0.0);
        // A box that cannot scroll lets the wheel pass to what holds it.
        field->setBoxHeight(1000);
        // Built here rather than by wheel(), which doesn't give its event back, because the
        // accepted flag is read after delivery.
        QGraphicsSceneWheelEvent e(QEvent::GraphicsSceneWheel);
        e.setScenePos(QPointF(50, 20));
        e.setDelta(-120);
        e.setOrientation(Qt::Vertical);
        // A QEvent starts out accepted, so the flag is cleared first; otherwise it could still be
        // set without an item having taken the event.
        e.setAccepted(false);
        QCoreApplication::sendEvent(&stage, &e);
        QVERIFY(!e.isAccepted());
    }

    void multilineWrapsWithinTheBox()
    {
        auto *field = new TextField;
        field->setFont(QStringLiteral("Arial"), 16);
        field->setMultiline(true);
        field->setBoxWidth(120);
        field->setText(QStringLiteral("a few words that will not fit on one line of this box"));
        stage.addItem(field);
        const double line = QFontMetricsF(field->font()).height();
        // More than 2.5 line heights takes at least three lines, so the text, which has no breaks
        // of its own, must have been wrapped.
        QVERIFY(field->textHeight() > 2.5 * line);
        const auto [left, right] = inkColumns(renderScene(stage, QSize(400, 400)));
        QVERIFY(left >= 0);
        QVERIFY(right < 120);
    }

    void shrinkToBoxFitsALongLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("fits already") << QStringLiteral("short") << false;
        QTest::newRow("too long") << QStringLiteral("Or tap an encounter entered here") << true;
    }
    void shrinkToBoxFitsALongLine()
    {
        QFETCH(QString, text);
        QFETCH(bool, shrinks);
        auto *field = new TextField;
        field->setFont(QStringLiteral("Arial"), 20);
        field->setBoxWidth(200);
        field->setText(text);
        stage.addItem(field);
        field->shrinkToBox(8);
        // Works both ways: the long text has to end below 20 pixels, and the short one must keep
        // its size.
        QCOMPARE(field->font().pixelSize() < 20, shrinks);
        // The 8 passed to shrinkToBox is kept free, which leaves 200 - 8 = 192 for the text.
        QVERIFY(QFontMetricsF(field->font()).horizontalAdvance(text) <= 192);
        QCOMPARE(field->text(), text);
        const auto [left, right] = inkColumns(renderScene(stage, QSize(400, 100)));
        QVERIFY(left >= 0);
        QVERIFY(right < 200);
    }

    // A field set to fit keeps fitting: a value set or typed later is shown whole, and a
    // shorter one as large as the field was made.
    void shrinkToBoxKeepsFittingLaterTexts_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("set by code") << false;
        QTest::newRow("typed") << true;
    }
    void shrinkToBoxKeepsFittingLaterTexts()
    {
        QFETCH(bool, typed);
        TextField *field = typed ? editableField() : new TextField;
        if (!typed)
            stage.addItem(field);
        field->setFont(QStringLiteral("Arial"), 28);
        field->setBoxWidth(100);
        field->setRestrict(QStringLiteral("0-9"));
        field->shrinkToBox(4, 8);
        field->setText(QStringLiteral("12"));
        QCOMPARE(field->font().pixelSize(), 28);
        // The minus sign is outside the "0-9" set, but setText doesn't apply the restriction. The
        // typed case has to use the positive number, since the sign would be refused.
        const QString value = QStringLiteral("-2147483648");
        if (typed) {
            // Empties the field so that the digits aren't typed on to the "12" set before.
            field->setText(QString());
            type(stage, QStringLiteral("2147483647"));
            QCOMPARE(field->text(), QStringLiteral("2147483647"));
        } else {
            field->setText(value);
        }
        QVERIFY(field->font().pixelSize() < 28);
        // The box of 100 less the 4 passed to shrinkToBox leaves 96.
        QVERIFY(QFontMetricsF(field->font()).horizontalAdvance(field->text()) <= 96);
        field->setText(QStringLiteral("7"));
        QCOMPARE(field->font().pixelSize(), 28);
        // A new size given to the field is the one it fits from.
        field->setFont(QStringLiteral("Arial"), 20);
        field->setText(QStringLiteral("9"));
        QCOMPARE(field->font().pixelSize(), 20);
    }

    // A line drawn again where it was is copied from a bitmap of its first drawing: it
    // must look exactly as the line drawn as text, at any scale and fraction of a pixel,
    // and a changed, recoloured or moved line must show as it now is.
    void aLineDrawnAgainLooksTheSame_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPointF>("shift");
        QTest::addColumn<double>("box");
        QTest::newRow("actual size") << 1.0 << QPointF(0, 0) << 0.0;
        QTest::newRow("shrunk, between pixels") << 0.8276 << QPointF(0.37, 0.61) << 0.0;
        QTest::newRow("grown, in a box") << 1.1667 << QPointF(0.5, 0.25) << 90.0;
        QTest::newRow("shrunk, in a centred box") << 0.7804 << QPointF(0.9, 0.1) << 200.0;
    }
    void aLineDrawnAgainLooksTheSame()
    {
        QFETCH(qreal, scale);
        QFETCH(QPointF, shift);
        QFETCH(double, box);
        const auto made = [&](const QColor &color, const QString &text, const QPointF &at) {
            auto *f = new TextField;
            f->setFont(QStringLiteral("Arial"), 22);
            f->setColor(color);
            f->setBoxWidth(box);
            f->setAlignment(Qt::AlignHCenter);
            f->setText(text);
            f->setPos(at);
            stage.addItem(f);
            return f;
        };
        // The fractional position puts the line between pixels even in the row with scale 1 and no
        // shift.
        TextField *field = made(QColor(40, 20, 90), QStringLiteral("Roll for initiative"), QPointF(20.3, 10.7));

        // Renders the unchanged scene twice, so that the second image can come from the stored
        // bitmap, and returns a null image if the two differ in any pixel. Callers have to check
        // isNull before comparing the result.
        const auto drawnTwice = [&] {
            const QImage first = renderScaled(stage, scale, shift);
            const QImage again = renderScaled(stage, scale, shift);
            if (first != again)
                return QImage();
            return again;
        };
        const QImage before = drawnTwice();
        QVERIFY(!before.isNull());
        field->setText(QStringLiteral("Roll for damage"));
        const QImage changed = drawnTwice();
        QVERIFY(!changed.isNull());
        // Two equal drawings alone would also come from an outdated bitmap used twice; differing
        // from the earlier image shows that the new text was drawn.
        QVERIFY(changed != before);
        field->setColor(Qt::red);
        const QImage recoloured = drawnTwice();
        QVERIFY(!recoloured.isNull());
        QVERIFY(recoloured != changed);

        // Moved, it shows where a field put there from the start shows.
        field->setPos(60, 30);
        const QImage moved = drawnTwice();
        QVERIFY(!moved.isNull());
        // removeItem hands ownership back to the caller, so the field is deleted here. It has to
        // be gone before its replacement is drawn, or both would be in the image.
        stage.removeItem(field);
        delete field;
        made(Qt::red, QStringLiteral("Roll for damage"), QPointF(60, 30));
        // The new field is drawn only once, so its first drawing is compared with the repeated
        // drawing of the field that was moved there.
        QCOMPARE(renderScaled(stage, scale, shift), moved);
    }

    void fieldWithoutBoxSizesToItsText()
    {
        TextField field;
        field.setFont(QStringLiteral("Arial"), 16);
        field.setText(QStringLiteral("short"));
        const double shortWidth = field.textWidth();
        field.setText(QStringLiteral("a longer text"));
        QVERIFY(field.textWidth() > shortWidth);
        // Without a box width, the bounds, width() and textWidth() have to agree after the text
        // changes, not only for the first text.
        QCOMPARE(field.boundingRect().width(), field.textWidth());
        QCOMPARE(field.width(), field.textWidth());
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output is included at the end,
// after the class it refers to.
QTEST_MAIN(TestTextField)
#include "tst_textfield.moc"
