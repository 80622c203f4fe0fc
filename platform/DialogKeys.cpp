/*
 * Keeps one list of open dialogs, oldest first, that all the methods share; the last entry takes
 * both keys. Owners are held weakly and dead ones are purged at each access, so a destroyed dialog
 * drops out without close().
 */
#include "platform/DialogKeys.h"

#include <QList>
#include <QPointer>

#include <QPointer>
#include <algorithm>

namespace {
struct Entry
{
    QPointer<QObject> owner;
    DialogKeys::Action cancel;
    DialogKeys::Action confirm;
};

QList<Entry> &open()
{
    static QList<Entry> entries;
    entries.removeIf([](const Entry &e) { return e.owner.isNull(); });
    return entries;
}
}

void DialogKeys::open(QObject *owner, Action cancel, Action confirm)
{
    if (!owner)
        return;
    // Opening again moves the owner to the top instead of listing it twice: A, B, then open(A)
    // leaves B, A.
    close(owner);
    ::open().append({owner, std::move(cancel), std::move(confirm)});
}

void DialogKeys::close(const QObject *owner)
{
    ::open().removeIf([owner](const Entry &e) { return e.owner == owner; });
}

bool DialogKeys::isOpen(const QObject *owner)
{
    const QList<Entry> &entries = ::open();
    return std::any_of(entries.begin(), entries.end(), [owner](const Entry &e) { return e.owner == owner; });
}

QObject *DialogKeys::top()
{
    const QList<Entry> &entries = ::open();
    return entries.isEmpty() ? nullptr : entries.last().owner.data();
}

bool DialogKeys::escape()
{
    QList<Entry> &entries = ::open();
    if (entries.isEmpty())
        return false;
    // Held in a local, so the action outlives its entry even if it opens or closes dialogs.
    const Entry top = entries.takeLast();
    if (top.cancel)
        top.cancel();
    return true;
}

bool DialogKeys::enter()
{
    const QList<Entry> &entries = ::open();
    if (entries.isEmpty())
        return false;
    // A copy: the action may close the dialog and so change the list.
    const Action confirm = entries.last().confirm;
    if (!confirm)
        return false;
    confirm();
    return true;
}
