#!/usr/bin/env python3
"""Writes the tab menu symbols (MenuClick, MenuClick2) into assets/symbols/.

The five buttons share one drawing; only their boxes and the palette differ, so they
are laid out here rather than copied by hand."""
from svgart import HEAD, write_text

# Strip coordinates: the strip is W - 20 wide and centred, so a view x maps to x - 10.
# (name, centre, box width); the tools button sits at the very edge and is narrower.
BUTTONS = [('btn_menu_click_notes', 35, 66, 'tools'),
           ('btn_menu_click_spells', 153, 110, 'spells'),
           ('btn_menu_click_dice', 275, 108, 'dice'),
           ('btn_menu_click_criticals', 392, 110, 'criticals'),
           ('btn_menu_click_fumbles', 510, 110, 'fumbles')]
W, H = 580, 80
TOP, BOTTOM = 8, 72

PALETTES = {
    'MenuClick': dict(plate=('#2a1b12', '#1a100a'), rim='#8a6428', label='#999999',
                      glow=('#fff1c4', '#ff8200'), tray='#120b07', brass=('#f2d27c', '#9a6c22')),
    'MenuClick2': dict(plate=('#6e4c30', '#4f3421'), rim='#d8b35a', label='#fffbcf',
                       glow=('#ffffff', '#ffd37a'), tray='#3a2718', brass=('#fbe6a6', '#c0913a')),
}

def svg(name, p):
    o = [HEAD % ('0 0 %d %d' % (W, H))]
    o.append('<defs>'
             '<linearGradient id="mp" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
             '<linearGradient id="mb" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
             '<radialGradient id="mg" cx=".5" cy=".55" r=".6"><stop offset="0" stop-color="%s"/><stop offset=".55" stop-color="%s" stop-opacity=".75"/>'
             '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
             '</defs>' % (p['plate'] + p['brass'] + (p['glow'][0], p['glow'][1], p['glow'][1])))
    # The tray the buttons sit in, and brass studs between them.
    o.append('<rect x="1" y="3" width="%d" height="%d" rx="14" fill="%s" opacity=".55"/>' % (W - 2, H - 6, p['tray']))
    for (_, c1, w1, _), (_, c2, w2, _) in zip(BUTTONS, BUTTONS[1:]):
        x = (c1 + w1 / 2 + c2 - w2 / 2) / 2
        o.append('<rect x="%g" y="18" width="2" height="44" rx="1" fill="url(#mb)" opacity=".8"/>' % (x - 1))
        o.append('<circle cx="%g" cy="40" r="3" fill="url(#mb)"/>' % x)
    for bid, c, w, label in BUTTONS:
        x = c - w / 2
        o.append('<g id="%s">' % bid)
        o.append('<rect x="%g" y="%d" width="%g" height="%d" rx="10" fill="url(#mp)" stroke="%s" stroke-width="1.5"/>'
                 % (x, TOP, w, BOTTOM - TOP, p['rim']))
        o.append('<rect x="%g" y="%d" width="%g" height="2" rx="1" fill="#fff" opacity=".12"/>' % (x + 8, TOP + 3, w - 16))
        o.append('<rect id="shade" x="%g" y="%d" width="%g" height="%d" rx="10" fill="url(#mg)"/>'
                 % (x, TOP, w, BOTTOM - TOP))
        o.append('<text id="value" x="%g" y="49" font-size="24" fill="%s" text-anchor="middle" data-width="%g">%s</text>'
                 % (c, p['label'], w - 4, label))
        o.append('</g>')
    o.append('</svg>')
    text = '\n'.join(o)
    if name != 'MenuClick':  # distinct gradient names, so the two strips never mix
        for g in ('mp', 'mb', 'mg'):
            text = text.replace('id="%s"' % g, 'id="%s2"' % g).replace('url(#%s)' % g, 'url(#%s2)' % g)
    write_text(name, text)

if __name__ == '__main__':
    for name, p in PALETTES.items():
        svg(name, p)
