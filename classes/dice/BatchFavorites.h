#pragma once

#include "classes/dice/BatchScript.h"

#include <QString>
#include <QStringList>

class GlobalData;

// The batch panel's favourites and its remembered script line, on the model.
// Favourites outlive the run in the persisted record; the line lasts for the run only.
class BatchFavorites
{
public:
    static constexpr int kept = 10;

    explicit BatchFavorites(GlobalData &model);

    // The favourites, first to tenth, as the favourites overlay lists them.
    QStringList list() const;
    // The script to roll for a tap on favourite k (1 to 10); empty when there is none.
    QString favoriteAt(int k) const;

    // Puts the line in front of the favourites unless it is already one (exact text),
    // keeps the first ten and saves the record once. True when the list changed.
    bool batchFavesAdd(const QString &line);
    // After a roll: a script with no rejected term is offered to the favourites.
    bool offer(const BatchScript::Roll &roll);

    // The script line at the panel's close, shown at its next opening; not saved by itself.
    void rememberLine(const QString &line);
    QString lastLine() const;

private:
    GlobalData &model;
};
