#pragma once

#include <QString>

// Mercurial magic: the quirk a wizard's spell takes on when it is learned. A d100 roll,
// shifted by the bonus the user picks, read on a table of 98 effects; the top two rolls
// call for two effects.
class CreateMercurial final
{
public:
    CreateMercurial() = default;

    // bonus: the shift of the d100 roll. Values above 97 are taken as 97, since a larger
    // shift could never redraw a second result into the table and would loop for ever.
    QString createMercurial(int bonus = 0);

private:
    QString createMercurialDescription(int bonus);
    // Row n of the effect table, n from 1 to 98.
    QString getMercurialResult(int n) const;
    // A second-stage result: below 1 counts as 1, above 98 is drawn again as d100 + bonus.
    int settleResult(qint64 value);

    int bonus = 0;
};
