#pragma once

#include <QString>

class Sprite;

// The one way to make drawn art (panels, buttons, cells, dice, icons) by class name:
// use it rather than reading the symbols directly. While a drawing is missing from the
// symbols, a plain stand-in of the same name takes its place: a flat panel of a usual
// size with the named texts and buttons the code reaches (every button with its `value`
// text), so the app stays usable.
namespace UiArt {
Sprite *make(const QString &className);
// Art that is only shown when it is drawn (a badge, an optional frame): the drawing,
// or nullptr when there is none.
Sprite *makeIfDrawn(const QString &className);
// True when the class comes from a drawing (false: a stand-in or nothing).
bool isDrawn(const QString &className);
}
