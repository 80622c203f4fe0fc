/*
 * Supplies the campaign dialog's wording, looked up by tab or by situation, and gives a campaign
 * text the form in which it is posted and stored. Notices about one text are templates filled from
 * a shared table of tab names and a shared length limit. The functions keep no state and display
 * nothing; they return strings for the caller to show or store.
 */
#include "classes/dice/CampaignTexts.h"

#include "classes/shell/GlobalData.h"
#include "classes/shell/Screen.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
// Each tab's label and what the notices call its text, in the order of the tabs.
const struct
{
    const char *label;
    const char *text;
} tabNames[] = {{"Encounters", "encounter"}, {"Parties", "party"}, {"Players", "players"}, {"Published", "published"}};
}

namespace CampaignTexts {

QString partName(CampaignTab part)
{
    // The enumerator is the index, unchecked, so tabNames needs a row for each value of
    // CampaignTab, in the enum's order.
    return QLatin1String(tabNames[int(part)].text);
}

QString tabName(CampaignTab part)
{
    return QLatin1String(tabNames[int(part)].label);
}

QString sampleEncounter()
{
    // The opening sentence holds no "#" and no comma, so it is neither listed as a title nor read
    // as a foe. "Orc,0,3,3,5" shows a count of five, and the last two lines leave out the maximum.
    return QStringLiteral("Nothing is stored for this campaign yet: replace these samples with your own encounters.\n"
                          "\n"
                          "#Sample Orc Band\n"
                          "Orc Chieftan,1,8,8\n"
                          "Orc,0,3,3,5\n"
                          "\n"
                          "#Encounter 2\n"
                          "Angry Tree,0,25\n"
                          "Nuclear Chicken,4,7");
}

QString sampleParty()
{
    return QStringLiteral("#Sample Party\nWarrior,1,8,8\nThief,3,3,3,\nCleric,1,5,5,\nWizard,0,2,2\n");
}

QString samplePlayers()
{
    return QStringLiteral("Pellim\nOdarnis\nKetrow\nSunto\n");
}

QString instructions(CampaignTab tab)
{
    switch (tab) {
    case CampaignTab::Encounter:
        // The 100 repeats BattleRules::maxFoesPerLine by hand, so both must change together. A
        // Count needs the maximum before it because it is read by position, as the fifth field.
        return QStringLiteral(
            "Enter your encounters in the following format:\n"
            "#Encounter Name\n"
            "Foe Name,Init Bonus,Hit Points,Hit Points Max,Count\n"
            "Blank Line\n"
            "A Count adds that many foes of the line to the fight (at most 100 a line). Hit Points Max and Count may "
            "be left out, but a Count needs the Hit Points Max before it. Encounters can be copied from the "
            "'Published' tab.");
    case CampaignTab::Party:
        return QStringLiteral(
            "Enter your parties in the following format:\n"
            "#Party Name\n"
            "Character Name,Init Bonus,Hit Points,Hit Points Max\n"
            "Blank Line\n"
            "Hit Points Max may be left out. Give a lower Hit Points value to let a character enter the fight already "
            "wounded. For more, tap the online help button and watch the video tutorials.");
    case CampaignTab::Player:
        return QStringLiteral(
            "List the active players of this campaign here, one name per line, spelled as each player typed it in the "
            "options. These names fill the recipient list of the message dialog, so that every player at the table "
            "can be sent a message of their own. Remove a name when its player leaves the campaign.");
    case CampaignTab::Published:
        return QStringLiteral(
            "These encounters come from published adventures, and the list will grow over time. Copy any of them "
            "into the encounter list of your campaign on the 'Encounters' tab. Have you written up the foes of "
            "another published adventure? Send them in, and they may be added here for every table.");
    }
    // Reached for a value outside the enumerators; with no default case, a compiler can warn when
    // a new tab has no text.
    return QString();
}

QString processCampaignData(const QString &text)
{
    QString out = text;
    // The pairs go first: turning each "\r" into "\n" before this would make two line breaks of
    // one "\r\n" and so add blank lines.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(u'\r', u'\n');
    // One match folds at most 50 breaks, so a run of 60 becomes 2 + 10 = 12. Later runs stay as
    // they are.
    static const QRegularExpression blankRun(QStringLiteral("\n{3,50}"));
    const QRegularExpressionMatch run = blankRun.match(out);
    if (run.hasMatch())
        out.replace(run.capturedStart(), run.capturedLength(), QStringLiteral("\n\n"));
    // Each pattern is replaced at its first place only: in the sample party the comma ending the
    // "Thief" line goes and the one ending the "Cleric" line stays.
    for (const QString &comma : {QStringLiteral(",\n"), QStringLiteral(", \n")}) {
        const qsizetype at = out.indexOf(comma);
        if (at >= 0)
            out.replace(at, comma.size(), QStringLiteral("\n"));
    }
    // The line break is added after trimming, so trimming cannot take it off again.
    return Screen::trimWhitespace(out) + u'\n';
}

namespace {
// The longest campaign text the record keeps, as the notices write it.
QString mostCharacters()
{
    return QLocale(QLocale::English).toString(GlobalData::maxTextLength);
}
}

QString networkDownNotice()
{
    return QStringLiteral(
        "We've loaded the encounter, party, and player fields with the most recent data accessed. If this isn't a new "
        "campaign, and you don't want to potentially overwrite information on the server, cancel out of the Campaign "
        "Data dialog.");
}

QString fileTooLargeNotice(CampaignTab part)
{
    // One arg() call fills the markers in a single pass, so a "%" inside a value is not taken for
    // a marker. For Party, %1 is "party" and %3 is "Parties".
    return QStringLiteral(
               "The campaign's %1 file on the web host is larger than this device can keep (%2 characters at "
               "most), so it was not loaded and nothing of it was stored. The %3 tab keeps what it held, and save "
               "replaces the file with that.")
        .arg(partName(part), mostCharacters(), tabName(part));
}

QString textTooLongNotice(CampaignTab part)
{
    return QStringLiteral("The %1 text is longer than this device can keep (%2 characters at most). Shorten it, "
                          "then save again.")
        .arg(partName(part), mostCharacters());
}

QString localDataQuestion()
{
    return QStringLiteral("You saved data locally when the network was down. Would you like to use the local or remote "
                          "data? (Each will replace the other when you click save).");
}

QString fetchRetryQuestion()
{
    return QStringLiteral("The network is unavailable. Try again?");
}

QString uploadRetryQuestion()
{
    return QStringLiteral("The network is unavailable. Try again? Or save this data to device and exit?");
}

QString uploadRefusedQuestion()
{
    // Offers no new attempt, unlike uploadRetryQuestion, since the same password would be refused
    // again.
    return QStringLiteral("The table host refused the campaign data: it does not accept this app's campaign-data "
                          "password, so trying again cannot help. Keep these texts on this device, or close?");
}

} // namespace CampaignTexts
