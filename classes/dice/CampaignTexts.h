#pragma once

#include <QString>

// The four texts of a campaign, in the order of the campaign dialog's tabs.
enum class CampaignTab { Encounter, Party, Player, Published };

// The fixed wording of the campaign data dialog and the one shaping of a campaign text,
// apart from the dialog so that they are tested without a display.
namespace CampaignTexts {

// What a tab's text is called in a notice ("encounter") and the tab's label ("Encounters").
QString partName(CampaignTab part);
QString tabName(CampaignTab part);

// What a new campaign's fields start with.
QString sampleEncounter();
QString sampleParty();
QString samplePlayers();

// How to write the text of a tab, shown under the tabs.
QString instructions(CampaignTab tab);

// A campaign text as it is posted and stored: line ends made "\n", the first run of
// 3 to 50 line breaks folded to one blank line, the first ",\n" and the first ", \n"
// made "\n", trimmed, and one "\n" appended.
QString processCampaignData(const QString &text);

// The notices and questions of the dialog.
QString networkDownNotice();
QString fileTooLargeNotice(CampaignTab part);
QString textTooLongNotice(CampaignTab part);
QString localDataQuestion();
QString fetchRetryQuestion();
QString uploadRetryQuestion();
QString uploadRefusedQuestion();

} // namespace CampaignTexts
