/*
 * Supplies the notes shown when the dice screen starts and the texts that explain the "Published"
 * campaign name. The start notes are decided at once but shown after a delay, and at most one of
 * the two welcome notes appears, with a notice about unread records added over it if there is one.
 */
#include "classes/dice/DiceNotes.h"

#include "classes/dice/RollLog.h"
#include "classes/dice/ScreenDice.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/DialogMessageLarge.h"
#include "platform/Tween.h"
#include "tallowen_config.h"

#include <QPointer>

namespace DiceNotes {

void showStartNotes(ScreenDice &screen)
{
    QPointer<ScreenDice> self(&screen);
    // The flags and the notice are read now and captured by value, so what happens during the
    // delay does not alter which notes appear.
    const bool first = screen.globalData && screen.globalData->firstTime();
    const bool fresh = screen.globalData && screen.globalData->newVersion();
    const QString unread = screen.model().unreadRecordNotice();
    if (first || fresh || !unread.isEmpty())
        Tween::delayedCall(1.2, [self, first, fresh, unread] {
            // The screen may be destroyed within the 1.2 seconds; the guarded pointer is then null
            // and nothing is shown.
            if (!self)
                return;
            // A first start wins over a new version, so a user for whom both hold sees only the
            // first-start note.
            if (first)
                self->showFirst();
            else if (fresh)
                self->showNew();
            // Above the start note: what was lost matters more than how to begin.
            if (!unread.isEmpty())
                self->addChild(new DialogMessageLarge(QStringLiteral("Settings Not Read"), unread));
        });
}

QString publishedExplanation()
{
    // Escaped because it is placed inside a quoted href, where a stray quote would end the
    // attribute early. It replaces %1, the text's single place marker.
    const QString link = RollLog::escapeHtml(QString::fromLatin1(TallowenConfig::tutorialLink));
    return QStringLiteral("<br><br><br>"
                          "While your campaign is named \"Published\", the roll log and messages are switched off. "
                          "Open the options, give your campaign the name your group has agreed on, and every roll "
                          "and message is shared with everyone at your table.<br><br>"
                          "Under \"Published\" the foes list of the battle screen holds many encounters from "
                          "published adventures. With a campaign of your own, copy them into it from the published "
                          "tab of the campaign dialog.<br><br>"
                          "The quickest way to learn what the app can do is to watch the "
                          "<a href=\"%1\"><font color=\"#ff8200\">Video Tutorials</font></a>.<br><br>"
                          "May your dice roll high and your table laugh often.<br><br>"
                          "Quelvane")
        .arg(link);
}

QString publishedRefusal()
{
    return QStringLiteral("To enable logging and messaging, in the options screen change your campaign name to "
                          "something other than the default 'Published'.");
}

} // namespace DiceNotes
