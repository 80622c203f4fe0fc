#!/usr/bin/env python3
"""Writes the battle tracker's symbols into assets/symbols/: the button strip over the
battle list, the foes and party dialogs and the fighter dialog.

They share the frame, plates and wells of the other dialogs, so the helpers come from
make-dialog-art.py. Run it from anywhere; it rewrites only the files it writes."""
import importlib.util
import os

_spec = importlib.util.spec_from_file_location(
    'dialog_art', os.path.join(os.path.dirname(os.path.abspath(__file__)), 'make-dialog-art.py'))
art = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(art)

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


def add_fighter():
    w, h = 540, 800
    body = art.frame(w, h)
    body.append(art.field('addFighter_name', w / 2, 50, 32, GOLD, w - 60, 'Add Foes', 'middle'))
    body.append('<path d="M40 66H%g" stroke="url(#zBrass)" stroke-width="2" opacity=".8"/>' % (w - 40))
    body.append(art.label(w / 2, 90, SMALL, GOLD, 'one foe a line: name, init bonus, hit points, max, count',
                          'middle', art.BODY))
    body += entry_box('addFighter_list', 100, 140, 'Goblin,1,5,5,3')
    body += art.button('btn_add', 40, 252, 210, 56, 'gold', 26)
    body += art.button('btn_quit', 290, 252, 210, 56, 'dark', 26)
    body.append(art.field('listTitle', w / 2, 334, SMALL, GOLD, w - 60, '', 'middle', 'text'))
    # The encounter list is laid on the panel at (20, 345), 470 by 425.
    body += art.well(18, 343, w - 66, 429, 6)
    art.write('AddFighter', w, h, body)


def add_party():
    w, h = 540, 800
    body = art.frame(w, h)
    body.append(art.field('addParty_name', w / 2, 50, 32, GOLD, w - 60, 'The Party', 'middle'))
    body.append('<path d="M40 66H%g" stroke="url(#zBrass)" stroke-width="2" opacity=".8"/>' % (w - 40))
    body.append(art.label(w / 2, 90, SMALL, GOLD, 'one member a line: name, init bonus, hit points, max',
                          'middle', art.BODY))
    body += entry_box('addParty_list', 100, 200, '')
    body += art.button('btn_add', 40, 312, 210, 56, 'gold', 26)
    body += art.button('btn_quit', 290, 312, 210, 56, 'dark', 26)
    body.append(art.label(w / 2, 394, SMALL, GOLD, 'Or tap a party entered in the campaign dialog or online',
                          'middle', art.BODY))
    # The party list is laid on the panel at (20, 405), 470 by 365.
    body += art.well(18, 403, w - 66, 369, 6)
    art.write('AddPartyDialog', w, h, body)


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
