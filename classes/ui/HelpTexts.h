#pragma once

#include <QString>

// The wording of the help pages and of the first-run note, kept in one place so that
// it is easy to edit. The drawn pages hold the pictures; these texts are set into them.
namespace HelpTexts {
struct Page
{
    QString title;
    QString body;
};
// The page of that drawn class (helpDice1 .. helpDice4, helpBattle1, helpBattle2,
// helpList1, helpList2, helpSpells); empty texts for any other name.
Page page(const QString &pageClass);
// The body of the "Tallowen Quick Start" note.
QString firstRunBody();
}
