#!/usr/bin/env python3
"""Writes the dice tab's effect clips, icons and backgrounds into assets/symbols/.
Spiky and toothed outlines are computed here; everything else is plain shapes."""
import math

from svgart import HEAD, f, pts
from svgart import write_text as write

def star(cx, cy, n, r1, r2, rot=-90, jag=None):
    p = []
    for k in range(2 * n):
        r = r1 if k % 2 == 0 else r2
        if jag and k % 4 == 0:
            r *= jag
        a = math.radians(rot + 180 * k / n)
        p.append('%s,%s' % (f(cx + r * math.cos(a)), f(cy + r * math.sin(a))))
    return ' '.join(p)

def reg(cx, cy, n, r, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + 360 * k / n)), cy + r * math.sin(math.radians(rot + 360 * k / n))) for k in range(n)]

def natural(name, n, sides):
    # A burst of lamp-gold light behind a brass-rimmed die, with the word on a ribbon.
    W, H = 440, 360
    cx, cy = 220, 160
    o = [HEAD % ('0 0 %d %d' % (W, H)),
         '<defs>'
         '<radialGradient id="nb" cx=".5" cy=".5" r=".5"><stop offset="0" stop-color="#fff6d0"/><stop offset=".35" stop-color="#ffc640"/>'
         '<stop offset=".75" stop-color="#ff8200" stop-opacity=".7"/><stop offset="1" stop-color="#ff8200" stop-opacity="0"/></radialGradient>'
         '<radialGradient id="ng" cx=".5" cy=".5" r=".5"><stop offset="0" stop-color="#fff" stop-opacity=".9"/><stop offset="1" stop-color="#ffd070" stop-opacity="0"/></radialGradient>'
         '<linearGradient id="nd" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fff8dc"/><stop offset=".5" stop-color="#f4cf6a"/><stop offset="1" stop-color="#b7791f"/></linearGradient>'
         '<linearGradient id="nr" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9c1f14"/><stop offset="1" stop-color="#5a0c08"/></linearGradient>'
         '<linearGradient id="nt" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff4c2"/><stop offset="1" stop-color="#f0b43a"/></linearGradient>'
         '</defs>',
         '<polygon points="%s" fill="url(#nb)"/>' % star(cx, cy, 16, 175, 70, jag=1.0),
         '<polygon points="%s" fill="url(#nb)" opacity=".8"/>' % star(cx, cy, 12, 130, 60, rot=-75),
         '<circle cx="%d" cy="%d" r="95" fill="url(#ng)"/>' % (cx, cy)]
    # The die itself: a gold icosahedron (or the d24's twelve-sided gem).
    R = 92
    if sides == 6:
        H6 = reg(cx, cy, 6, R)
        t = reg(cx, cy + 6, 3, 62)
        fac = [[H6[5], H6[0], t[0]], [H6[0], H6[1], t[0]], [t[0], H6[1], t[1]], [H6[1], H6[2], t[1]], [H6[2], H6[3], t[1]],
               [t[1], H6[3], t[2]], [H6[3], H6[4], t[2]], [H6[4], H6[5], t[2]], [t[2], H6[5], t[0]]]
        sil, face = H6, t
    else:
        O = reg(cx, cy, 12, R)
        I = reg(cx, cy, 6, 56, rot=-60)
        fac = []
        for j in range(6):
            a, b = I[j], I[(j + 1) % 6]
            fac += [[a, O[(2 * j + 1) % 12], O[(2 * j + 2) % 12]], [a, O[(2 * j + 2) % 12], b], [b, O[(2 * j + 2) % 12], O[(2 * j + 3) % 12]]]
        sil, face = O, I
    o.append('<polygon points="%s" fill="#5a3a12" stroke="#3b2410" stroke-width="10" stroke-linejoin="round"/>' % pts(sil))
    for fc in fac:
        mx = sum(x for x, _ in fc) / 3 - cx; my = sum(y for _, y in fc) / 3 - cy
        lit = (-.62 * mx - .78 * my) / (math.hypot(mx, my) or 1)
        col = '#%02x%02x%02x' % tuple(int(a + (b - a) * (.5 + .5 * lit)) for a, b in ((0xb0, 0xff), (0x74, 0xe6), (0x1c, 0x8a)))
        o.append('<polygon points="%s" fill="%s" stroke="#6b4511" stroke-width="1.5" stroke-linejoin="round"/>' % (pts(fc), col))
    o.append('<polygon points="%s" fill="url(#nd)" stroke="#6b4511" stroke-width="2" stroke-linejoin="round"/>' % pts(face))
    o.append('<text x="%d" y="%d" font-family="Cabin" font-weight="bold" font-size="%d" fill="#4a2208" text-anchor="middle">%d</text>'
             % (cx, cy + 26 if sides == 6 else cy + 20, 54 if sides == 6 else 56, n))
    # Ribbon with the word.
    o.append('<path d="M40 262L84 250V318L40 306L58 284Z M400 262L356 250V318L400 306L382 284Z" fill="#5a0c08" stroke="#2a0604" stroke-width="2" stroke-linejoin="round"/>')
    o.append('<path d="M70 246Q220 226 370 246V312Q220 292 70 312Z" fill="url(#nr)" stroke="#f0c05a" stroke-width="3" stroke-linejoin="round"/>')
    o.append('<text x="220" y="292" font-family="Cabin" font-weight="bold" font-size="44" fill="url(#nt)" stroke="#3a0804" stroke-width="1.5" text-anchor="middle">NATURAL %d!</text>' % n)
    o.append('</svg>')
    write(name, o)

def skull():
    # An old bone skull, cracked, over a shattered die: the fumble.
    W, H = 320, 400
    o = [HEAD % ('0 0 %d %d' % (W, H)),
         '<defs>'
         '<radialGradient id="sg" cx=".5" cy=".5" r=".5"><stop offset="0" stop-color="#7a0f08" stop-opacity=".85"/><stop offset=".6" stop-color="#3a0604" stop-opacity=".5"/><stop offset="1" stop-color="#000" stop-opacity="0"/></radialGradient>'
         '<radialGradient id="sb" cx=".42" cy=".3" r=".75"><stop offset="0" stop-color="#fbf4e0"/><stop offset=".55" stop-color="#e0cfa6"/><stop offset="1" stop-color="#9c8253"/></radialGradient>'
         '<radialGradient id="se" cx=".5" cy=".6" r=".6"><stop offset="0" stop-color="#ff5a1a"/><stop offset=".35" stop-color="#8a1206"/><stop offset="1" stop-color="#140504"/></radialGradient>'
         '</defs>',
         '<ellipse cx="160" cy="190" rx="160" ry="200" fill="url(#sg)"/>',
         # cranium and cheekbones
         '<path d="M160 34C82 34 42 92 44 152C45 186 58 208 74 222L78 262C80 276 92 282 104 282H216C228 282 240 276 242 262L246 222C262 208 275 186 276 152C278 92 238 34 160 34Z" fill="url(#sb)" stroke="#3b2816" stroke-width="5" stroke-linejoin="round"/>',
         # jaw
         '<path d="M100 282L104 318C106 332 118 340 132 340H188C202 340 214 332 216 318L220 282Z" fill="url(#sb)" stroke="#3b2816" stroke-width="5" stroke-linejoin="round"/>',
         # teeth
         '<path d="M112 282V318M136 282V326M160 282V328M184 282V326M208 282V318M106 300H214" stroke="#5a4128" stroke-width="3" fill="none" stroke-linecap="round"/>',
         # eye sockets with ember glints
         '<path d="M74 168C74 138 96 126 120 128C142 130 150 150 146 172C142 196 124 206 104 204C86 202 74 190 74 168Z" fill="url(#se)" stroke="#2a1a0c" stroke-width="3"/>',
         '<path d="M246 168C246 138 224 126 200 128C178 130 170 150 174 172C178 196 196 206 216 204C234 202 246 190 246 168Z" fill="url(#se)" stroke="#2a1a0c" stroke-width="3"/>',
         '<circle cx="112" cy="170" r="5" fill="#ffd070"/><circle cx="208" cy="170" r="5" fill="#ffd070"/>',
         # nose
         '<path d="M160 206L146 246C150 252 156 250 160 244C164 250 170 252 174 246Z" fill="#2a1a0c"/>',
         # cracks
         '<path d="M168 36L178 62L166 80L182 104M92 78L106 98L98 112" fill="none" stroke="#4a3320" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"/>',
         # highlight
         '<path d="M104 64C124 50 150 46 170 48" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity=".55"/>',
         # shattered d20 shards below
         '<polygon points="58,356 92,344 84,380" fill="#e8dcc0" stroke="#3b2816" stroke-width="3" stroke-linejoin="round"/>',
         '<polygon points="236,346 272,360 244,384" fill="#cdb98f" stroke="#3b2816" stroke-width="3" stroke-linejoin="round"/>',
         '<polygon points="140,360 176,354 164,392 132,388" fill="#f2e8d2" stroke="#3b2816" stroke-width="3" stroke-linejoin="round"/>',
         '<text x="154" y="384" font-family="Cabin" font-weight="bold" font-size="24" fill="#7a1006" text-anchor="middle">1</text>',
         '</svg>']
    write('FumbleSkull', o)

def gear():
    cx = cy = 22
    teeth = []
    n = 9
    for k in range(n):
        for a, r in ((-0.30, 15.2), (-0.16, 20.5), (0.16, 20.5), (0.30, 15.2)):
            ang = 2 * math.pi * (k + 0.5 + a) / n - math.pi / 2
            teeth.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
    o = [HEAD % '0 0 44 44',
         '<defs><linearGradient id="gb" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fbe6a6"/><stop offset=".5" stop-color="#c8972f"/><stop offset="1" stop-color="#6a4512"/></linearGradient>'
         '<linearGradient id="gi" x1="1" y1="1" x2="0" y2="0"><stop offset="0" stop-color="#fbe6a6"/><stop offset="1" stop-color="#6a4512"/></linearGradient></defs>',
         '<polygon points="%s" fill="url(#gb)" stroke="#2a1a0c" stroke-width="1.6" stroke-linejoin="round"/>' % pts(teeth),
         '<circle cx="22" cy="22" r="10.5" fill="none" stroke="#6a4512" stroke-width="1.2" opacity=".8"/>',
         '<circle cx="22" cy="22" r="6" fill="#1c120b" stroke="url(#gi)" stroke-width="2.4"/>',
         '</svg>']
    write('gear', o)

def help_symbol():
    o = [HEAD % '0 0 44 44',
         '<defs><linearGradient id="hb" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fbe6a6"/><stop offset=".5" stop-color="#c8972f"/><stop offset="1" stop-color="#6a4512"/></linearGradient>'
         '<radialGradient id="hf" cx=".4" cy=".35" r=".7"><stop offset="0" stop-color="#4a3020"/><stop offset="1" stop-color="#1c120b"/></radialGradient></defs>',
         '<circle cx="22" cy="22" r="20" fill="url(#hb)" stroke="#2a1a0c" stroke-width="1.6"/>',
         '<circle cx="22" cy="22" r="15.5" fill="url(#hf)"/>',
         '<path d="M16.5 17.5C16.5 13.8 19 11.8 22.2 11.8C25.6 11.8 28 13.9 28 17C28 20.6 23.2 21.2 23.2 25.5" fill="none" stroke="#f6d98a" stroke-width="3.6" stroke-linecap="round" stroke-linejoin="round"/>',
         '<circle cx="23.2" cy="31.5" r="2.4" fill="#f6d98a"/>',
         '</svg>']
    write('help_symbol', o)

def field(name):
    # Dark oiled planks and a worn leather tray. The dice tab draws its row guides itself,
    # where the rows' swipe bands meet, so the tray carries none.
    W, H = 600, 881
    o = [HEAD % ('0 0 %d %d' % (W, H)),
         '<defs>'
         '<linearGradient id="fw" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#1e130c"/><stop offset=".5" stop-color="#3a2616"/><stop offset="1" stop-color="#1e130c"/></linearGradient>'
         '<radialGradient id="ft" cx=".5" cy=".45" r=".7"><stop offset="0" stop-color="#4b3322"/><stop offset=".7" stop-color="#2e1f14"/><stop offset="1" stop-color="#1a110b"/></radialGradient>'
         '<radialGradient id="fl" cx=".5" cy=".35" r=".6"><stop offset="0" stop-color="#ffcf7a" stop-opacity=".12"/><stop offset="1" stop-color="#ffcf7a" stop-opacity="0"/></radialGradient>'
         '</defs>',
         '<rect width="%d" height="%d" fill="url(#fw)"/>' % (W, H)]
    # plank seams and a little grain
    for x in (0, 120, 240, 360, 480):
        o.append('<rect x="%d" width="2" height="%d" fill="#0c0805" opacity=".6"/>' % (x, H))
    o.append('<path d="M40 0C46 200 30 420 44 881M170 0C160 260 182 520 168 881M300 0C308 300 292 600 302 881M420 0C412 240 430 560 418 881M540 0C548 300 532 560 546 881" fill="none" stroke="#5a3c24" stroke-width="1.5" opacity=".35"/>')
    o.append('<rect x="14" y="70" width="572" height="%d" rx="18" fill="url(#ft)" stroke="#0c0805" stroke-width="3"/>' % (H - 84))
    o.append('<rect x="20" y="76" width="560" height="%d" rx="14" fill="none" stroke="#a57c4a" stroke-width="1.2" stroke-dasharray="7 5" opacity=".5"/>' % (H - 96))
    o.append('<rect width="%d" height="%d" fill="url(#fl)"/>' % (W, H))
    o.append('</svg>')
    write(name, o)

if __name__ == '__main__':
    natural('Natural20', 20, 6)
    natural('Natural24', 24, 12)
    skull()
    gear()
    help_symbol()
    field('FieldDice')
    field('FieldGeneral')
