#pragma once

#include "platform/TextField.h"

#include <QString>

class QObject;

// The user name and campaign name fields of the options panel: what may be typed in
// them, what a typed campaign stands for, and the line under a field that says why a
// key was refused.
namespace NameFields {
// Longest user name and campaign name that can be typed.
constexpr int maxLength = 40;
// What may be typed in the two fields (the inside of a character class).
QString userNameCharacters();
QString campaignCharacters();
// The campaign a typed text stands for: trimmed; "." and ".." alone name none.
QString campaignFromField(const QString &text);
QString refusalHint(bool campaign, TextField::Refusal why, const QString &characters);
// Makes `field` editable under the rules of its kind; `hint`, when there is one, is
// emptied and then flashes each refusal while `context` lives.
void setUp(TextField *field, TextField *hint, bool campaign, QObject *context);
}
