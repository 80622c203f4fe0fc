"""Helpers the art scripts share to write the app's SVG symbols into assets/symbols/.

Every symbol starts with the same header; panels share one frame (dark leather, brass
rim, stitching), buttons one plate in a few finishes, and text is laid out with the
advance widths of the app's two faces, so a drawing made by any script matches the rest.
Numbers are written short (f, pts) so that files stay small and diff well."""
import math
import os
import re


HEAD = '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" viewBox="%s">'

# The committed symbols; TALLOWEN_ART_OUT sends the output elsewhere, so that a run can be
# compared with what is committed before anything there is overwritten.
SYMBOLS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'symbols'))
OUT = os.environ.get('TALLOWEN_ART_OUT') or SYMBOLS
OWNED = []

DISPLAY = 'Berlin Sans FB Demi Bold'   # the display face, as the app names it
BODY = 'Arial'                         # the text face, as the app names it

CREAM = '#fff1c4'
GOLD = '#f2d27c'
INK = '#3a2412'
ORANGE = '#FF8200'
HINT = '#ffb55e'

# Gradients every symbol may use. Ids start with "z" so that none reads as a colour; the
# writer prefixes them with the symbol's name so no two symbols share a gradient id.
DEFS = {
    'zLeather': '<linearGradient id="zLeather" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3d2817"/><stop offset=".5" stop-color="#2a1b11"/><stop offset="1" stop-color="#1a100a"/></linearGradient>',
    'zGlow': '<radialGradient id="zGlow" cx=".5" cy=".3" r=".7"><stop offset="0" stop-color="#ffcf7a" stop-opacity=".13"/><stop offset="1" stop-color="#ffcf7a" stop-opacity="0"/></radialGradient>',
    'zBrass': '<linearGradient id="zBrass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f7e19a"/><stop offset=".45" stop-color="#c8972f"/><stop offset="1" stop-color="#6a4512"/></linearGradient>',
    'zStud': '<radialGradient id="zStud" cx=".35" cy=".35" r=".7"><stop offset="0" stop-color="#fff4c8"/><stop offset=".5" stop-color="#c8972f"/><stop offset="1" stop-color="#5a3a10"/></radialGradient>',
    'zParch': '<linearGradient id="zParch" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f6ead0"/><stop offset=".55" stop-color="#ead8ae"/><stop offset="1" stop-color="#d3b985"/></linearGradient>',
    'zParchR': '<radialGradient id="zParchR" cx=".5" cy=".45" r=".75"><stop offset="0" stop-color="#f8eed6"/><stop offset=".7" stop-color="#ecdab0"/><stop offset="1" stop-color="#d2b47c"/></radialGradient>',
    'zDark': '<linearGradient id="zDark" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5a3c24"/><stop offset="1" stop-color="#24170e"/></linearGradient>',
    'zGold': '<linearGradient id="zGold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fbe6a6"/><stop offset=".5" stop-color="#d4a347"/><stop offset="1" stop-color="#8a5e1c"/></linearGradient>',
    'zPewter': '<linearGradient id="zPewter" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4b4440"/><stop offset="1" stop-color="#1d1a18"/></linearGradient>',
    'zSilver': '<linearGradient id="zSilver" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset=".5" stop-color="#d6d0c4"/><stop offset="1" stop-color="#8d877c"/></linearGradient>',
    'zTan': '<linearGradient id="zTan" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9a6a3e"/><stop offset=".55" stop-color="#74492a"/><stop offset="1" stop-color="#4e2f19"/></linearGradient>',
    'zInset': '<linearGradient id="zInset" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#0c0704"/><stop offset="1" stop-color="#21150d"/></linearGradient>',
    'zOrange': '<radialGradient id="zOrange" cx=".5" cy=".5" r=".5"><stop offset="0" stop-color="#ffd08a"/><stop offset=".6" stop-color="#FF8200"/><stop offset="1" stop-color="#a34f00"/></radialGradient>',
    'zDisc': '<radialGradient id="zDisc" cx=".4" cy=".35" r=".7"><stop offset="0" stop-color="#4a3020"/><stop offset="1" stop-color="#1c120b"/></radialGradient>',
    'zRim': '<linearGradient id="zRim" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fbe6a6"/><stop offset=".5" stop-color="#c8972f"/><stop offset="1" stop-color="#6a4512"/></linearGradient>',
    'zFace': '<linearGradient id="zFace" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fffdf7"/><stop offset=".6" stop-color="#f3ead6"/><stop offset="1" stop-color="#dccba6"/></linearGradient>',
}


def write(name, w, h, body, extra_defs=''):
    """One symbol file; only the gradients the body refers to go into its <defs>."""
    body = '\n'.join(body) if isinstance(body, list) else body
    used = [k for k in DEFS if 'url(#%s)' % k in body or 'url(#%s)' % k in extra_defs]
    defs = ''.join(DEFS[k] for k in used) + extra_defs
    text = (HEAD % ('0 0 %g %g' % (w, h)) + '\n'
            + ('<defs>%s</defs>\n' % defs if defs else '') + body + '\n</svg>\n')
    text = re.sub(r'(id="|url\(#)z', lambda m: m.group(1) + name + '_', text)
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + '.svg'), 'w') as fh:
        fh.write(text)
    OWNED.append(name)


def esc(s):
    return s.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')


def label(x, y, size, fill, s, anchor='start', family=DISPLAY, weight=None, opacity=None):
    """A drawn (unnamed) text: part of the picture, never touched by the code.

    The anchor is written even when it is the default: the SVG renderer measures a run of
    texts with the anchor of the last one that named it, so a start-aligned line after a
    centred title would be measured as centred too, reaching far past the drawing's left
    edge and throwing off every placement made from the symbol's bounds.

    `y` may come already written out, as the lines of a paragraph broken by hand do."""
    y = y if isinstance(y, str) else '%g' % y
    a = '<text x="%g" y="%s" font-size="%g" fill="%s" font-family="%s" text-anchor="%s"' % (x, y, size, fill, family, anchor)
    if weight:
        a += ' font-weight="%s"' % weight
    if opacity:
        a += ' opacity="%s"' % opacity
    return a + '>%s</text>' % esc(s)


def field(id_, x, y, size, fill, width, s='', anchor='start', family=None, weight=None):
    """A named text: the code reaches it by id and sets its text."""
    a = '<text id="%s" x="%g" y="%g" font-size="%g"' % (id_, x, y, size)
    if weight:
        a += ' font-weight="%s"' % weight
    a += ' fill="%s"' % fill
    if family:
        a += ' font-family="%s"' % family
    if anchor != 'start':
        a += ' text-anchor="%s"' % anchor
    return a + ' data-width="%g">%s</text>' % (width, esc(s))


# Advances of the printable ASCII characters, in hundredths of an em, of the bundled faces
# (Cabin Bold for the display face, Open Sans for the text face), for breaking drawn text.
ADV = {
    DISPLAY: [22,24,40,70,51,84,61,18,26,26,43,46,22,42,20,53,71,35,52,55,56,54,57,50,61,57,20,22,40,50,40,44,72,62,60,62,73,55,52,67,75,25,25,58,50,81,70,77,57,77,60,58,53,72,64,97,60,57,55,33,52,33,51,57,30,48,55,45,55,51,33,50,54,21,21,45,24,88,56,55,56,56,32,41,34,52,49,72,47,50,47,30,23,30,45],
    BODY: [26,27,40,65,57,82,73,22,30,30,55,57,25,32,27,37,57,57,57,57,57,57,57,57,57,57,27,27,57,57,57,43,90,63,65,63,73,56,52,73,74,28,27,61,52,90,75,78,60,78,62,55,55,73,60,93,58,56,57,33,37,33,54,45,58,56,61,48,61,56,34,55,61,25,25,52,25,93,61,60,61,61,41,48,35,61,50,78,52,50,47,38,55,38,57],
    'bold': [26,29,47,65,57,90,75,27,34,34,54,57,29,32,29,41,57,57,57,57,57,57,57,57,57,57,29,29,57,57,57,48,90,69,67,64,74,56,55,72,77,33,33,66,56,94,81,80,63,80,66,55,58,76,65,97,67,62,58,33,41,33,53,41,61,60,63,51,63,59,39,56,66,31,31,62,31,98,66,62,63,63,45,50,43,66,57,86,58,57,49,39,55,39,57],
}


def width_of(s, size, family=BODY, weight=None):
    table = ADV['bold'] if (family == BODY and weight == 'bold') else ADV[family]
    return sum(table[ord(c) - 32] if 32 <= ord(c) < 127 else 60 for c in s) * size / 100.0


def para(x, y, width, size, fill, s, family=BODY, lead=1.32, anchor='start', weight=None):
    """Drawn text broken into lines that fit `width`; returns (elements, next y).

    A list of lines is a paragraph broken by hand: its lines stay as they are, and their
    positions are written to two places, as the pages laid out by hand have them."""
    out, line = [], ''
    if isinstance(s, list):
        for line in s:
            out.append(label(x, '%.2f' % y, size, fill, line, anchor, family, weight))
            y += size * lead
        return out, y
    for wd in s.split(' '):
        if line and width_of(line + ' ' + wd, size, family, weight) > width:
            out.append(label(x, y, size, fill, line, anchor, family, weight))
            y += size * lead
            line = wd
        else:
            line = (line + ' ' + wd) if line else wd
    if line:
        out.append(label(x, y, size, fill, line, anchor, family, weight))
        y += size * lead
    return out, y


def frame(w, h, r=18):
    """The common panel: dark leather in a brass rim with stitching and corner studs."""
    o = ['<rect x="1.5" y="1.5" width="%g" height="%g" rx="%g" fill="url(#zLeather)" stroke="#0c0805" stroke-width="3"/>' % (w - 3, h - 3, r),
         '<rect x="1.5" y="1.5" width="%g" height="%g" rx="%g" fill="url(#zGlow)"/>' % (w - 3, h - 3, r),
         '<rect x="7" y="7" width="%g" height="%g" rx="%g" fill="none" stroke="url(#zBrass)" stroke-width="3"/>' % (w - 14, h - 14, r - 5),
         '<rect x="13" y="13" width="%g" height="%g" rx="%g" fill="none" stroke="#b08650" stroke-width="1.2" stroke-dasharray="7 5" opacity=".5"/>' % (w - 26, h - 26, r - 9)]
    for cx, cy in ((19, 19), (w - 19, 19), (19, h - 19), (w - 19, h - 19)):
        o.append('<circle cx="%g" cy="%g" r="4.5" fill="url(#zStud)" stroke="#2a1a0c" stroke-width="1"/>' % (cx, cy))
    return o


def header(w, y, title_id=None, title='', size=34):
    """A title line in gold with a brass rule under it; named when the code sets it."""
    o = []
    if title_id:
        o.append(field(title_id, w / 2, y, size, GOLD, w - 60, title, 'middle'))
    elif title:
        o.append(label(w / 2, y, size, GOLD, title, 'middle'))
    o.append('<path d="M40 %gH%g" stroke="url(#zBrass)" stroke-width="2" opacity=".8"/>' % (y + 16, w - 40))
    o.append('<path d="M%g %gl6 -6l6 6l-6 6z" fill="url(#zBrass)"/>' % (w / 2 - 6, y + 16))
    return o


def sheet(x, y, w, h, r=8):
    """A parchment sheet set into a panel, for text in dark ink."""
    return ['<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#0c0805" opacity=".5"/>' % (x + 1, y + 3, w, h, r),
            '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="url(#zParch)" stroke="#5a3c1e" stroke-width="2"/>' % (x, y, w, h, r),
            '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="none" stroke="#8a6a40" stroke-width="1" opacity=".45"/>' % (x + 6, y + 6, w - 12, h - 12, max(r - 4, 2))]


def well(x, y, w, h, r=8):
    """A dark recessed box behind a code-set text (an input, a result, a log)."""
    return ['<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="url(#zInset)" stroke="#0a0604" stroke-width="2"/>' % (x, y, w, h, r),
            '<path d="M%g %gH%g" stroke="#b08650" stroke-width="1" opacity=".35"/>' % (x + r, y + h - 1, x + w - r)]


# Button finishes: plate gradient, rim, label colour, highlight opacity.
FINISH = {
    'dark': ('url(#zDark)', 'url(#zBrass)', CREAM, .14),
    'gold': ('url(#zGold)', '#3b2816', '#2a1608', .45),
    'white': ('url(#zPewter)', 'url(#zSilver)', '#ffffff', .12),
    'brown': ('url(#zTan)', 'url(#zBrass)', CREAM, .2),
}


def plate(x, y, w, h, finish='dark', r=None):
    """A button plate whose bounds are exactly (x, y, w, h), rim included."""
    fill, rim, _, hi = FINISH[finish]
    r = min(h / 2 - 2, 12) if r is None else r
    return ['<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" stroke-width="2"/>' % (x + 1, y + 1, w - 2, h - 2, r, fill, rim),
            '<rect x="%g" y="%g" width="%g" height="2" rx="1" fill="#fff" opacity="%g"/>' % (x + r, y + 5, w - 2 * r, hi),
            '<rect x="%g" y="%g" width="%g" height="1.5" fill="#000" opacity=".25"/>' % (x + r, y + h - 6, w - 2 * r)]


def button(id_, x, y, w, h, finish='dark', size=None, text=''):
    """A named button: its plate and the `value` text the code labels it with."""
    size = size or min(30, h * 0.5)
    o = ['<g id="%s">' % id_] + plate(x, y, w, h, finish)
    o.append(field('value', x + w / 2, y + h / 2 + size * 0.36, size, FINISH[finish][2], w - 10, text, 'middle'))
    o.append('</g>')
    return o


def ring(id_, x, y, w, h, r=12, t=4, colour=ORANGE):
    """A selection frame: a filled ring whose outer bounds are (x, y, w, h)."""
    def rr(x, y, w, h, r):
        return ('M%g %gH%gQ%g %g %g %gV%gQ%g %g %g %gH%gQ%g %g %g %gV%gQ%g %g %g %gZ'
                % (x + r, y, x + w - r, x + w, y, x + w, y + r, y + h - r, x + w, y + h, x + w - r, y + h,
                   x + r, x, y + h, x, y + h - r, y + r, x, y, x + r, y))
    return ('<path id="%s" d="%s%s" fill="%s" fill-rule="evenodd"/>'
            % (id_, rr(x, y, w, h, r), rr(x + t, y + t, w - 2 * t, h - 2 * t, max(r - t, 1)), colour))


# ---------------------------------------------------------------- buttons


def flow(x, y, width, blocks, size=20, bottom=None, who=''):
    """Lays out drawn help text: ('h', heading), ('p', paragraph), ('gap', units),
    ('pic', function of (x, y) returning (elements, height)), ('lines', [line, ...]).

    'lines' is a closing note broken by hand where the break reads better than the
    fitted one; it is set a little closer and leaves no gap below, as nothing follows."""
    o = []
    for kind, val in blocks:
        if kind == 'h':
            o.append(label(x, y + 4, size + 5, '#5a2e0e', val, family=DISPLAY))
            y += (size + 5) * 1.35
        elif kind == 'p':
            lines, y = para(x, y, width, size, INK, val)
            o += lines
            y += size * 0.45
        elif kind == 'lines':
            for line in val:
                o.append(label(x, y, size, INK, line, family=BODY))
                y += size * 1.3
        elif kind == 'ex':
            o.append(label(x + 24, y, size, '#7a3a0e', val, family=BODY, weight='bold'))
            y += size * 1.6
        elif kind == 'gap':
            y += val
        elif kind == 'pic':
            top = y - size * 0.75
            els, ph = val(x, top)
            o += els
            y = top + ph + size * 1.05
    if bottom is not None and y - size > bottom and who:
        print('warning: %s text runs %d below its sheet' % (who, y - size - bottom))
    flow.end = y - size
    return o


def fitted(x, y, width, blocks, bottom, who, largest=23, smallest=18):
    """The drawn text at the largest size that still fits above `bottom`."""
    for size in range(largest, smallest, -1):
        o = flow(x, y, width, blocks, size)
        if flow.end <= bottom:
            return o
    return flow(x, y, width, blocks, smallest, bottom, who)



def disc(cx=22, cy=22, r=20):
    return ['<circle cx="%g" cy="%g" r="%g" fill="url(#zRim)" stroke="#2a1a0c" stroke-width="1.6"/>' % (cx, cy, r),
            '<circle cx="%g" cy="%g" r="%g" fill="url(#zDisc)"/>' % (cx, cy, r - 4.5)]


LIT = '#f6d98a'
DIM = '#6e5a42'


def star(cx, cy, r, fill):
    corners = []
    for k in range(10):
        rr = r if k % 2 == 0 else r * 0.45
        a = -math.pi / 2 + k * math.pi / 5
        corners.append('%.1f,%.1f' % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<polygon points="%s" fill="%s" stroke="#2a1a0c" stroke-width="1"/>' % (' '.join(corners), fill)



def f(v):
    """A coordinate to one decimal at most, without trailing zeros or a negative zero."""
    s = ('%.1f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def pts(poly):
    return ' '.join('%s,%s' % (f(x), f(y)) for x, y in poly)


def write_text(name, text):
    """One symbol file written as given (lines are joined), ending in a newline."""
    text = '\n'.join(text) if isinstance(text, list) else text
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + '.svg'), 'w') as fh:
        fh.write(text + '\n')
