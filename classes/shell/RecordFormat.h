#pragma once

#include "classes/shell/GlobalData.h"
#include "platform/LocalStore.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariantList>

// How the model is kept in the store: the keys of the record and the kind of value each
// holds, the conversion both ways, the bounds a value is cut to when it is stored and
// when it is loaded, and what the user is told about a record that could not be read.
// The key names and their order are the stored format: a record written by any earlier
// version must still load, so none of them may be renamed.
namespace RecordFormat {

// --- bounds ------------------------------------------------------------------------

inline constexpr int batchFaveCount = 10;
inline constexpr int noteCount = 7;

// Cuts a text to at most `most` UTF-16 units, never inside a surrogate pair.
void cut(QString &text, int most);
// Cuts a list to `count` entries and each entry to `length`.
void cutList(QStringList &list, int count, int length);
// One entry per die; an entry that is neither a text nor a finite number becomes 0.
void fitModifiers(QVariantList &mods);
void fitCombatants(CombatantList &list);
// Cuts whatever the model's users changed in place past its bound.
void fitToBounds(GlobalData &model);

CasterRef defaultCaster();

// --- the record --------------------------------------------------------------------

// Every key takes its first-run value.
void setFirstRunValues(GlobalData &model);
// The whole record, in the order the keys are written.
OrderedRecord write(GlobalData &model);
// The keys that are present but hold a value the model cannot read.
QStringList wrongKinds(const QJsonObject &record);
// Reads every key of a record saved by `version`; the wrong keys take their first-run
// values instead.
void read(GlobalData &model, const QJsonObject &record, double version, const QStringList &wrongKeys);

// A stored text or number as the model keeps a text.
QString textOf(const QJsonValue &value);

// --- telling the user ----------------------------------------------------------------

// Why an old record with keys of the wrong kind started afresh as a whole.
QString tooOldToKeep(const QStringList &wrongKeys);
// The notice for a record that could not be read: for the wrong keys only when there are
// any, for the whole record (with the reason) otherwise. keptFile is where the file as it
// was now lies; keptInPlace says it could not be moved aside and blocks every save.
QString unreadNotice(const QString &keptFile, bool keptInPlace, const QString &reason, const QStringList &wrongKeys);

}
