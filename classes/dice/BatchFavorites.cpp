/*
 * Holds no favourites itself: each call reads or writes the shared model, and only adding a
 * favourite saves it.
 */
#include "classes/dice/BatchFavorites.h"

#include "classes/shell/GlobalData.h"

BatchFavorites::BatchFavorites(GlobalData &model) : model(model)
{
}

QStringList BatchFavorites::list() const
{
    return model.getBatchFaves().mid(0, kept);
}

QString BatchFavorites::favoriteAt(int k) const
{
    const QStringList &faves = model.getBatchFaves();
    // Taps count from 1, so k = 1 reads index 0; the size check covers a list not yet full.
    return k >= 1 && k <= kept && k <= faves.size() ? faves.at(k - 1) : QString();
}

bool BatchFavorites::batchFavesAdd(const QString &line)
{
    const QStringList faves = list();
    if (faves.contains(line))
        return false;
    QStringList next{line};
    // With ten held, nine follow the new line and the last drops out.
    next.append(faves.mid(0, kept - 1));
    model.setBatchFaves(next);
    model.saveData();
    return true;
}

bool BatchFavorites::offer(const BatchScript::Roll &roll)
{
    return roll.result.valid && batchFavesAdd(roll.script);
}

void BatchFavorites::rememberLine(const QString &line)
{
    model.lastBatchLine = line;
}

QString BatchFavorites::lastLine() const
{
    return model.lastBatchLine;
}
