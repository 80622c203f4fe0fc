#pragma once

#include <QObject>

#include <functional>

// Escape and Enter on a desktop. Each dialog or panel says what the two keys do while
// it is open: Escape what its cancel (or close) does, Enter what its main button does.
// The one opened last of those still open takes them, so a dialog opened over another
// is closed first. A dialog is forgotten when it starts to close or when it ends.
class DialogKeys
{
public:
    using Action = std::function<void()>;

    // `confirm` may be empty: Enter then goes on to the focused field, if any.
    static void open(QObject *owner, Action cancel, Action confirm = {});
    static void close(const QObject *owner);
    static bool isOpen(const QObject *owner);
    // The owner on top, or nullptr.
    static QObject *top();

    // A key pressed: true when the dialog on top took it. Escape forgets the dialog
    // before its cancel runs, so the next Escape goes to the one below.
    static bool escape();
    static bool enter();
};
