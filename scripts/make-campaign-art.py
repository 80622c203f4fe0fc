#!/usr/bin/env python3
"""Writes the campaign data panel (AddCampaignDialog) into assets/symbols/, in the frame,
wells and buttons of the other dialogs (drawn by the shared SVG helpers in svgart.py)."""
import svgart as art


def campaign():
    # The code lays its scrolling text boxes over the well at (42, 166), 476 by 380.
    w, h = 560, 900
    body = art.frame(w, h) + art.header(w, 52, None, 'Campaign Data', 32)
    x = 30
    for name in ('btnEncounter', 'btnParty', 'btnPlayer', 'btnPublished'):
        body += art.button(name, x, 84, 116, 60, 'dark', 21)
        x += 128
    body += art.well(30, 156, w - 60, 400, 10)
    body += art.sheet(30, 572, w - 60, 216)
    body.append(art.field('txtInstructions', 48, 598, 16, art.INK, w - 96, '', family='text'))
    body += art.button('btn_add', 60, 810, 200, 60, 'gold', 28)
    body += art.button('btn_quit', 300, 810, 200, 60, 'dark', 28)
    # The frame the code fits around the chosen tab.
    body.append(art.ring('buttonBorder', 0, 0, 112, 50, 10, 4))
    art.write('AddCampaignDialog', w, h, body)


if __name__ == '__main__':
    campaign()
    print('wrote %s' % ', '.join(art.OWNED))
