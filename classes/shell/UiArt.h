#pragma once

#include <QString>

class Sprite;

// The one way to make drawn art (panels, buttons, cells, dice, icons) by class name:
// use it rather than reading the symbols directly. While a drawing is missing from the
// symbols, a stand-in takes its place: a plain grey panel, or what the stand-in maker
// gives for that class.
namespace UiArt {
// Makes the stand-in for a class without a drawing; nullptr from it (or no maker, the
// default) gives the plain grey panel. Tests that drive panels without their art set one.
using StandInMaker = Sprite *(*)(const QString &className);
void setStandInMaker(StandInMaker maker);
Sprite *make(const QString &className);
// Art that is only shown when it is drawn (a badge, an optional frame): the drawing,
// or nullptr when there is none.
Sprite *makeIfDrawn(const QString &className);
// True when the class comes from a drawing (false: a stand-in or nothing).
bool isDrawn(const QString &className);
}
