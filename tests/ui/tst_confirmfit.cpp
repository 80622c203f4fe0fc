/*
 * Checks that a dialog's text stays inside its panel, above its buttons and at a readable size,
 * however long it is. Each row opens one kind of dialog with one text, lets it come to rest and
 * measures the laid-out lines in scene coordinates. Ordinary questions must appear whole, while an
 * endless one must be cut with an ellipsis.
 */
#include "classes/ui/DialogConfirm.h"
#include "classes/ui/DialogConfirmThree.h"
#include "classes/ui/DialogMessage.h"
#include "platform/TextField.h"
#include "ui/UiTestSupport.h"

#include <QtTest>

namespace {
// The longest questions the app asks, and text no question should ever be.
const QString localDataQuestion = QStringLiteral(
    "You saved data locally when the network was down. Would you like to use the local or remote data? (Each will "
    "replace the other when you click save).");
const QString refusedQuestion = QStringLiteral(
    "The table host refused the campaign data: it does not accept this app's campaign-data password, so trying again "
    "cannot help. Keep these texts on this device, or close?");
// 65 characters repeated 40 times make 2600, far more than a panel can hold at a readable size.
const QString runaway =
    QStringLiteral("A question that goes on and on without ever coming to its point. ").repeated(40);

// Anything that is not a DialogConfirm is taken to be a DialogMessage, so pass only these kinds;
// the three-answer dialog is caught by the first cast.
Sprite *panelOf(Screen *dialog)
{
    if (auto *confirm = qobject_cast<DialogConfirm *>(dialog))
        return confirm->panel();
    return qobject_cast<DialogMessage *>(dialog)->panel();
}
}

class TestConfirmFit : public QObject
{
    Q_OBJECT

    std::unique_ptr<UiFixture> ui;

private slots:
    // The dual desktop layout is needed because some rows open the dialog on the second view.
    void init() { ui = std::make_unique<UiFixture>(true); }
    void cleanup() { ui.reset(); }

    void textLiesAboveTheButtons_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole"); // shown uncut
        // Three kinds with four texts each, plus the notice below, give 13 rows.
        for (const char *kind : {"two answers", "two answers, second view", "three answers"}) {
            QTest::addRow("%s: short", kind) << kind << QStringLiteral("Are you sure?") << true;
            QTest::addRow("%s: local or remote", kind) << kind << localDataQuestion << true;
            QTest::addRow("%s: refused upload", kind) << kind << refusedQuestion << true;
            QTest::addRow("%s: runaway", kind) << kind << runaway << false;
        }
        QTest::addRow("notice: runaway") << "notice" << runaway << false;
    }
    void textLiesAboveTheButtons()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(bool, whole);
        // The cast gives the branches a common pointer type, without which the conditional would
        // not compile. The last argument of DialogConfirm comes from the row's kind: only "two
        // answers, second view" passes true.
        Screen *dialog = kind == "notice" ? static_cast<Screen *>(new DialogMessage("Note", text))
                         : kind == "three answers"
                             ? new DialogConfirmThree("q", text, "retry", "cancel", "save local")
                             : new DialogConfirm("q", text, "use local", "use remote", kind.endsWith("second view"));
        ui->host->addChild(dialog);
        // Positions are measured in the scene, so a dialog still on the move would give passing
        // values.
        ui->advance(1000); // at rest
        Sprite *panel = panelOf(dialog);
        // The notice keeps its text under another name than the questions do.
        auto *field = qobject_cast<TextField *>(
            panel->findByName(kind == "notice" ? QStringLiteral("message") : QStringLiteral("confirmQuestion")));
        QVERIFY(field);

        // Uses the height of the laid-out text, not that of a box, so lines that spill over are
        // seen. Mapping to the scene takes in any scaling of the panel and makes the result
        // comparable with the button positions.
        const QRectF lines = field->mapRectToScene(QRectF(0, 0, field->boxWidth(), field->textHeight()));
        const QRectF inside = panel->sceneBoundingRect();
        QVERIFY2(inside.contains(lines), qPrintable(QStringLiteral("text %1,%2 %3x%4 outside the panel")
                                                        .arg(lines.x())
                                                        .arg(lines.y())
                                                        .arg(lines.width())
                                                        .arg(lines.height())));
        // Not every panel has all three buttons; a name that is not found gives null and is
        // skipped.
        for (const char *name : {"btn_OK", "btn_cancel", "btn_three"})
            if (auto *button = qobject_cast<Sprite *>(panel->childByName(QLatin1String(name))))
                QVERIFY2(lines.bottom() <= button->sceneBoundingRect().top(),
                         qPrintable(QStringLiteral("text ends at %1, %2 starts at %3")
                                        .arg(lines.bottom())
                                        .arg(QLatin1String(name))
                                        .arg(button->sceneBoundingRect().top())));
        QVERIFY(field->font().pixelSize() >= 12); // still readable

        const QString shown = field->text();
        if (whole) {
            QCOMPARE(shown, text);
        } else {
            // A cut text must end in the ellipsis character, keep more than 100 characters, so
            // that cutting nearly everything does not pass, and, with the ellipsis taken off, be
            // an unchanged beginning of the original.
            QVERIFY(shown.endsWith(QChar(0x2026)));
            QVERIFY(shown.size() > 100);
            QVERIFY(text.startsWith(shown.chopped(1)));
        }
    }
};

QTEST_MAIN(TestConfirmFit)
#include "tst_confirmfit.moc"
