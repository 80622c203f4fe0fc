#pragma once

#include <QString>

class TextField;

// The short line beside an input that says why typing there was refused: shown at
// once, held for a few seconds, then faded out; a new refusal starts the wait afresh.
namespace FieldHint {
constexpr double holdSeconds = 4;
void flash(TextField *hint, const QString &text);
}
