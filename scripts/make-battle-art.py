#!/usr/bin/env python3
"""Writes the battle tracker's symbols into assets/symbols/: the button strip over the
battle list, the foes and party dialogs and the fighter dialog.

They share the frame, plates and wells of the other dialogs, so the helpers come from
svgart.py. Run it from anywhere; it rewrites only the files it writes."""
import svgart as art

GOLD, CREAM, INK = art.GOLD, art.CREAM, art.INK
HINT = '#8a7456'
SMALL = 17


def combat_buttons():
    # Four plates side by side; the strip is centred over the list by the code.
    w, h = 560, 46
    body = []
    for k, name in enumerate(('btn_battle_add', 'btn_campaign', 'btn_battle_party', 'btn_battle_clear')):
        body += art.button(name, k * 142, 0, 134, h, 'gold' if k == 0 else 'dark', 24)
    art.write('combat_buttons', w, h, body)


def entry_box(id_, y, h, hint, w=540):
    """The parchment box of a typed list, with its multi-line input and the hint it shows
    until first used. The named sheet takes taps anywhere on the box."""
    o = ['<g id="%s_box">' % id_] + art.sheet(30, y, w - 60, h) + ['</g>']
    o.append(art.field(id_, 44, y + 30, 20, HINT, w - 88, hint, family='text'))
    return o


def entry_dialog(name, title, help_line, box_id, box_h, hint, caption_id, caption, list_y):
    """A dialog of typed lines over a list of titles: the box, "add" and "cancel", the
    caption and the well the code lays its list of titles in (20 from the left edge,
    as wide as the panel less 70, down to 30 above the bottom)."""
    w, h = 540, 800
    body = art.frame(w, h)
    body.append(art.field(name_field(box_id), w / 2, 50, 32, GOLD, w - 60, title, 'middle'))
    body.append('<path d="M40 66H%g" stroke="url(#zBrass)" stroke-width="2" opacity=".8"/>' % (w - 40))
    body.append(art.label(w / 2, 90, SMALL, GOLD, help_line, 'middle', art.BODY))
    body += entry_box(box_id, 100, box_h, hint)
    buttons_y = 100 + box_h + 12
    body += art.button('btn_add', 40, buttons_y, 210, 56, 'gold', 26)
    body += art.button('btn_quit', 290, buttons_y, 210, 56, 'dark', 26)
    if caption_id:
        body.append(art.field(caption_id, w / 2, list_y - 11, SMALL, GOLD, w - 60, '', 'middle', 'text'))
    else:
        body.append(art.label(w / 2, list_y - 11, SMALL, GOLD, caption, 'middle', art.BODY))
    body += art.well(18, list_y - 2, w - 66, h - 30 - list_y + 4, 6)
    art.write(name, w, h, body)


def name_field(box_id):
    # The title is the named field of the dialog, "addFighter_name" or "addParty_name".
    return box_id.replace('_list', '_name')


def add_fighter():
    entry_dialog('AddFighter', 'Add Foes', 'one foe a line: name, init bonus, hit points, max, count',
                 'addFighter_list', 140, 'Goblin,1,5,5,3', 'listTitle', None, 345)


def add_party():
    entry_dialog('AddPartyDialog', 'The Party', 'one member a line: name, init bonus, hit points, max',
                 'addParty_list', 200, '', None, 'Or tap a party entered in the campaign dialog or online', 405)


def show_fighter():
    # The keypad of 9 rows of 56-unit buttons, 5 apart, is laid 12 from the left and 15
    # below the "max" button: 219 to 763.
    w, h = 540, 850
    body = art.frame(w, h)
    body.append(art.field('fighterName', w / 2, 50, 32, GOLD, w - 60, '', 'middle'))
    body.append('<path d="M40 66H%g" stroke="url(#zBrass)" stroke-width="2" opacity=".8"/>' % (w - 40))
    body.append(art.field('titleInit', 30, 116, 22, GOLD, 130, 'Init ()'))
    body += art.well(166, 82, 110, 52, 8)
    body.append(art.field('initTotal', 221, 118, 28, CREAM, 100, '', 'middle'))
    body += art.button('btn_initMinus', 290, 80, 104, 56, 'dark', 26)
    body += art.button('btn_initPlus', 406, 80, 104, 56, 'dark', 26)
    body.append(art.label(30, 184, 22, GOLD, 'Hit Points'))
    body += art.well(166, 150, 110, 52, 8)
    body.append(art.field('hpTotal', 221, 186, 28, CREAM, 100, '', 'middle'))
    body += art.button('btn_hpMin', 290, 148, 104, 56, 'dark', 24)
    body += art.button('btn_hpMax', 406, 148, 104, 56, 'gold', 20)
    body += art.button('btn_OK', 24, 776, 156, 56, 'gold', 26)
    body += art.button('btn_remove', 192, 776, 156, 56, 'dark', 26)
    body += art.button('btn_quit', 360, 776, 156, 56, 'dark', 26)
    art.write('ShowFighter', w, h, body)


if __name__ == '__main__':
    for make in (combat_buttons, add_fighter, add_party, show_fighter):
        make()
    print('wrote %d symbols' % len(art.OWNED))
