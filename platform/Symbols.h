#pragma once

#include "platform/Sprite.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Drawn panels, dice, icons and pictures, made from their class name out of the SVG
// files in assets/symbols/ ("assets/symbols/<ClassName>.svg", compiled into the
// resources as ":/assets/symbols/<ClassName>.svg").
//
// How a symbol file is read:
// - The root <svg> viewBox gives the symbol's own coordinates; (0, 0) of those is the
//   symbol's origin (its registration point), so a viewBox of "-50 -50 100 100" puts the
//   origin at the centre. The symbol's bounds are the viewBox, even where it is transparent.
// - Every element with an id that is a direct child of the root (or of a named group,
//   recursively) is a named child: the code reaches it by that name (btn_OK, value,
//   mc_shade, ...). Everything else is drawn as the symbol's own picture.
// - A named <text> element becomes a TextField named after its id, with its position,
//   font size, fill colour and text-anchor (start, middle, end) taken from the element;
//   its font is the display face unless the element has font-family "text" or "body".
//   The box width of a text child is the "data-width" attribute of the element when
//   present (alignment then works within that box, the box starting at x, or ending at x
//   for "end", or centred on x for "middle"); its text content is the initial text.
// - A named group or shape becomes a child Sprite that draws just that element (and is
//   itself read by the same rules for its own named children), placed where the element
//   is drawn, with its origin at the top-left of the element's bounds unless the group
//   carries a "data-origin" attribute "x y" (in the symbol's coordinates).
// - Symbols are drawn crisp at any scale: pictures are cached per display size.
namespace Symbols {
// The named symbol as a new Sprite, or nullptr when no such file exists (traced).
Sprite *create(const QString &className, QGraphicsItem *parent = nullptr);
bool exists(const QString &className);
// Where symbol files are looked for: ":/assets/symbols" unless a test points it at its
// own fixtures. Each file is read once per run (per path).
void setSearchPath(const QString &directory);
QString searchPath();
// The definitions of these drawings (the contents of their files) as one pack, the same
// bytes for the same drawings: the app's own are made so when it is built and kept in its
// resources (":/symbols/definitions.pack"), so that no start has to read them.
QByteArray definitionPack(const QList<QByteArray> &drawings);
// A drawing's definition as the app's resources hold it (empty when they do not), and as
// it is read from the drawing now (empty when it cannot be packed).
QByteArray packedDefinition(const QByteArray &drawing);
QByteArray builtDefinition(const QByteArray &drawing);
// Forgets every drawing read in this run, and the definitions kept on disk that were read
// with them, as a new start would not know them (tests).
void clearMemoryCache();
}
