#pragma once

#include <QString>

class Sprite;

// The drawn panels, buttons and cells of the widgets and common dialogs, made by class
// name. While a drawing is missing from the symbols, a plain stand-in of the same name
// takes its place: a flat panel of a usual size with the named texts and buttons the
// code reaches (every button with its `value` text), so the app stays usable.
namespace UiArt {
Sprite *make(const QString &className);
// True when the class comes from a drawing (false: a stand-in or nothing).
bool isDrawn(const QString &className);
}
