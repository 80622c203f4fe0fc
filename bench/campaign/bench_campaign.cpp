// Typing into a campaign text of 20,000 characters: one keystroke in the campaign
// dialog's text box (the edit, its layout and the repaint of the box on a 1000 x 800
// view), median and worst of 300 keystrokes at the end, in the middle and at the start.
// Goal: every keystroke within one frame (16 ms).

#include "../support/Timing.h"
#include "platform/Fonts.h"
#include "platform/TextArea.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fonts::registerEmbedded();

    QGraphicsScene scene(0, 0, 1000, 800);
    QGraphicsView view(&scene);
    view.resize(1000, 800);
    view.show();
    auto *box = new TextArea;
    box->setSize(476, 380);
    box->setFont(Fonts::text, 20);
    box->setEditable(true);
    box->setScale(0.78); // the desktop layout's scale
    scene.addItem(box);
    QString text;
    for (int i = 0; text.size() < 20000; ++i)
        text += QStringLiteral("Foe number %1,%2,%3,%3,2\n").arg(i).arg(i % 5).arg(4 + i % 20);
    text.truncate(20000);
    box->setText(text);
    box->setFocus();
    QImage frame(1000, 800, QImage::Format_ARGB32_Premultiplied);
    {
        // The first paint lays out the whole text once; it is not a keystroke.
        QPainter painter(&frame);
        scene.render(&painter);
    }

    const auto keystroke = [&](QTextCursor::MoveOperation where) {
        QPlainTextEdit *edit = box->editor();
        QTextCursor cursor = edit->textCursor();
        cursor.movePosition(where);
        edit->setTextCursor(cursor);
        return timeRuns(300, nullptr, [&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QCoreApplication::sendEvent(edit, &press);
            QCoreApplication::processEvents();
            QPainter painter(&frame);
            scene.render(&painter, QRectF(0, 0, 1000, 800), QRectF(0, 0, 1000, 800));
            painter.end();
        });
    };
    const Samples atEnd = keystroke(QTextCursor::End);
    const Samples nearEnd = keystroke(QTextCursor::PreviousBlock);
    const Samples atStart = keystroke(QTextCursor::Start);
    std::printf("keystroke in a 20,000-character campaign text, with the repaint (goal 16 ms):\n");
    std::printf("  at the end:    median %.2f ms, worst %.2f ms\n", atEnd.median(), atEnd.worst());
    std::printf("  near the end:  median %.2f ms, worst %.2f ms\n", nearEnd.median(), nearEnd.worst());
    std::printf("  at the start:  median %.2f ms, worst %.2f ms\n", atStart.median(), atStart.worst());
    std::printf("  text now %lld characters\n", static_cast<long long>(box->text().size()));
    std::fflush(stdout);
    return 0;
}
