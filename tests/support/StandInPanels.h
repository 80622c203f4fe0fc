/*
 * Builds simple replacement panels from a fixed table of sizes, colours and named pieces.
 * standIn() looks a class name up in standIns(), lays a flat rectangle as the background, then
 * adds one child for each piece, and flat() and text() do the drawing for both the panel and its
 * buttons. The table is shared and read-only, while each call makes a new tree of sprites. A test
 * finds the children by name, so the names in the table must match those the dialogs look up.
 */
#pragma once

#include "classes/shell/UiArt.h"
#include "platform/FlatRect.h"
#include "platform/Fonts.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QHash>
#include <QPen>

// Plain panels for the drawings the dialogs, help pages and buttons are built from: a flat
// panel of a usual size with the named texts and buttons the code reaches (every button
// with its `value` text). With them a test drives a panel without its art and reads its
// texts by name; a class without one gets the art's own plain grey panel.
namespace StandInPanels {
enum class Kind { Text, Button };

// One named child of a panel, placed in the panel's own coordinates with the origin at its
// top-left corner.
struct Piece
{
    QString name;
    Kind kind;
    QRectF rect;
    // For a button this is the size of its caption.
    double fontSize = 24;
    // Read for texts only; a button's caption is made single-line whatever this says.
    bool multiline = false;
};

struct StandIn
{
    QSizeF size;
    QColor fill;
    QList<Piece> pieces;
};

// The border is a darker shade of the fill, so a button stays visible on a panel of similar
// colour. The rectangle accepts no mouse buttons, so a press on it goes on to the sprite that
// holds it instead of stopping here.
inline QGraphicsRectItem *flat(QGraphicsItem *parent, const QRectF &rect, const QColor &fill)
{
    auto *r = new FlatRect(rect, parent);
    r->setBrush(fill);
    r->setPen(QPen(fill.darker(160), 2));
    r->setAcceptedMouseButtons(Qt::NoButton);
    return r;
}

// Takes the top-left corner and the width from the rectangle; its height is not passed to the
// field, so a caller may give 0 there. The parent sprite receives the field through addChild.
inline TextField *text(Sprite *parent, const QString &name, const QRectF &rect, double size, bool multiline,
                       const QColor &color)
{
    auto *t = new TextField;
    t->setName(name);
    t->setFont(Fonts::display, size);
    t->setColor(color);
    t->setBoxWidth(rect.width());
    t->setAlignment(Qt::AlignHCenter);
    t->setMultiline(multiline);
    parent->addChild(t);
    t->setPos(rect.topLeft());
    return t;
}

// The table is static: the first call builds it and later calls return the same one, so references
// into it stay valid while a panel is being built.
inline const QHash<QString, StandIn> &standIns()
{
    const QColor parchment(0xE7D4A8);
    const QColor brown(0x7A5230);
    const QColor white(0xF4F0E8);
    auto button = [](const QString &name, double x, double y, double w = 180, double h = 70) {
        return Piece{name, Kind::Button, QRectF(x, y, w, h), 30};
    };
    // The height follows from the font size: size 30 gives a rectangle 42 high.
    auto line = [](const QString &name, double x, double y, double w, double size = 30) {
        return Piece{name, Kind::Text, QRectF(x, y, w, size * 1.4), size};
    };
    auto block = [](const QString &name, double x, double y, double w, double h, double size = 24) {
        return Piece{name, Kind::Text, QRectF(x, y, w, h), size, true};
    };
    // The last page of a help series gets no btn_continue, so a series ends where its table entry
    // passes true; helpSpells is a series of one page.
    auto helpPage = [&](bool last) {
        StandIn page{{560, 860},
                     parchment,
                     {line("title", 20, 24, 520, 36), block("helpText", 30, 90, 500, 640, 24),
                      button("btn_quit", 30, 770, 200, 64)}};
        if (!last)
            page.pieces << button("btn_continue", 330, 770, 200, 64);
        return page;
    };
    static const QHash<QString, StandIn> table{
        {"ConfirmationDialog",
         {{500, 300},
          parchment,
          {block("confirmQuestion", 25, 30, 450, 150, 30), button("btn_OK", 40, 200), button("btn_cancel", 280, 200)}}},
        {"ConfirmationThreeDialog",
         {{540, 300},
          parchment,
          {block("confirmQuestion", 25, 30, 490, 150, 30), button("btn_OK", 20, 200, 150),
           button("btn_three", 195, 200, 150), button("btn_cancel", 370, 200, 150)}}},
        {"MessageDialog",
         {{500, 340},
          parchment,
          {line("title", 20, 20, 460, 34), block("message", 25, 80, 450, 160, 26), button("btn_OK", 160, 250)}}},
        {"MessageDialogLarge",
         {{560, 860},
          parchment,
          {line("title", 20, 24, 520, 36), block("message", 30, 90, 500, 640, 24), button("btn_OK", 190, 770)}}},
        {"MessageDialogFirst",
         {{560, 860},
          parchment,
          {line("title", 20, 24, 520, 36), block("body", 30, 90, 500, 640, 24), button("btn_OK", 190, 770)}}},
        {"quit_background",
         {{520, 420},
          parchment,
          {block("quit_message", 25, 25, 470, 270, 24), button("btn_quit_OK", 40, 320),
           button("btn_quit_cancel", 300, 320)}}},
        {"batch_bitmap", {{600, 1024}, QColor(0x201810), {}}},
        {"Btn_small_white", {{80, 60}, white, {line("value", 0, 12, 80, 26)}}},
        {"Btn_small_brown", {{80, 60}, brown, {line("value", 0, 12, 80, 26)}}},
        {"Btn_wide", {{170, 60}, brown, {line("value", 0, 12, 170, 26)}}},
        {"Btn_large_number",
         {{175, 175}, QColor(0x3A2A1A), {line("value", 0, 40, 175, 64), line("title", 0, 135, 175, 22)}}},
        {"Btn_wide_number",
         {{175, 90}, QColor(0x3A2A1A), {line("value", 0, 10, 175, 40), line("title", 0, 64, 175, 18)}}},
        {"Btn_Caption", {{165, 30}, brown, {line("value", 0, 4, 165, 18)}}},
        {"helpDice1", helpPage(false)},
        {"helpDice2", helpPage(false)},
        {"helpDice3", helpPage(false)},
        {"helpDice4", helpPage(true)},
        {"helpBattle1", helpPage(false)},
        {"helpBattle2", helpPage(true)},
        {"helpList1", helpPage(false)},
        {"helpList2", helpPage(true)},
        {"helpSpells", helpPage(true)},
    };
    return table;
}

// Returns null for a class that has no entry. Otherwise the new panel has no parent yet, and the
// caller takes it over.
inline Sprite *standIn(const QString &className)
{
    const auto found = standIns().constFind(className);
    if (found == standIns().constEnd())
        return nullptr;
    const StandIn &shape = *found;
    auto *panel = new Sprite;
    flat(panel, QRectF(QPointF(0, 0), shape.size), shape.fill);
    // Picks an ink that contrasts with the fill. Parchment has a lightness of about 199 and gets
    // dark ink; brown has 85 and gets light ink.
    const QColor ink = shape.fill.lightness() > 128 ? QColor(0x3A2412) : QColor(0xF4F0E8);
    for (const Piece &p : shape.pieces) {
        if (p.kind == Kind::Text) {
            text(panel, p.name, p.rect, p.fontSize, p.multiline, ink);
            continue;
        }
        // A button is a sprite of its own, so its background and caption are placed relative to
        // the button, not the panel.
        auto *b = new Sprite;
        b->setName(p.name);
        panel->addChild(b);
        b->setPos(p.rect.topLeft());
        flat(b, QRectF(QPointF(0, 0), p.rect.size()), QColor(0x7A5230));
        // Centres one line of caption, counting a line as 1.3 times the font size: a button 70
        // high with size 30 starts its text at (70 - 39) / 2 = 15.5.
        text(b, QStringLiteral("value"), QRectF(0, (p.rect.height() - p.fontSize * 1.3) / 2, p.rect.width(), 0),
             p.fontSize, false, QColor(0xF4F0E8));
    }
    return panel;
}
}
