/*
 * Reaches the desktop through Qt: plain text to and from the clipboard, and links to the handler
 * for their scheme.
 */
#include "platform/SystemServices.h"

#include "platform/core/Trace.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

namespace {
QClipboard *clipboard()
{
    // Null unless a QGuiApplication is running; callers check, so writes then do nothing and reads
    // give an empty string.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
} // namespace

void SystemClipboard::clear()
{
    if (QClipboard *board = clipboard())
        board->clear();
}

void SystemClipboard::setText(const QString &text)
{
    if (QClipboard *board = clipboard())
        board->setText(text);
}

QString SystemClipboard::text()
{
    QClipboard *board = clipboard();
    return board ? board->text() : QString();
}

bool SystemLinks::open(const QUrl &url)
{
    const bool opened = QDesktopServices::openUrl(url);
    // Only the scheme is traced, not the whole link.
    if (!opened)
        Trace::write(QStringLiteral("No handler took a %1: link").arg(url.scheme()));
    return opened;
}
