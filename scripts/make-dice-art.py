#!/usr/bin/env python3
"""Writes the dice symbols (D<n>, d<n>_0, d<n>_g_static) into assets/symbols/.

Each die is described once as a silhouette, a number face and the facets around it;
the three files are drawn from that description so the die, its tintable body and
its lock picture always agree."""
import math, os

from svgart import HEAD, OUT, f, pts
from svgart import write_text as write

def reg(n, r, rot=-90, cx=0, cy=0, sx=1, sy=1):
    return [(cx + sx * r * math.cos(math.radians(rot + 360 * k / n)),
             cy + sy * r * math.sin(math.radians(rot + 360 * k / n))) for k in range(n)]

def centroid(p):
    return (sum(x for x, _ in p) / len(p), sum(y for _, y in p) / len(p))

def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return '#%02x%02x%02x' % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))

# Light comes from the upper left, as on a lamp-lit table.
LX, LY = -0.62, -0.78
DARK, LIGHT = '#97794b', '#fcf5e3'

def shade(poly, c0=(0, 0)):
    cx, cy = centroid(poly)
    dx, dy = cx - c0[0], cy - c0[1]
    d = math.hypot(dx, dy) or 1
    b = 0.5 + 0.5 * (dx * LX + dy * LY) / d
    return mix(DARK, LIGHT, 0.05 + 0.9 * b)

# --- the dice -------------------------------------------------------------------
# sil: silhouette; face: the number facet; facets: the others; text: (x, y, size, width)

def d3():
    c = (0, 9)
    O = reg(3, 57, cy=9)
    I = reg(3, 33, cy=9)
    facets = [[O[i], O[(i + 1) % 3], I[(i + 1) % 3], I[i]] for i in range(3)]
    return dict(sil=O, face=I, facets=facets, text=(0, 13, 26, 36), round=6, c=c)

def d4():
    T, BL, BR = (0, -48), (-52, 40), (52, 40)
    Q = (34, 40)
    P = (0, -48)
    facets = [[T, Q, BR]]
    return dict(sil=[T, BR, BL], face=[T, BL, Q], facets=facets, text=(-6, 20, 30, 40), round=6)

def d5():
    sil = [(0, -49), (42, -15), (42, 45), (-42, 45), (-42, -15)]
    face = [(0, -31), (29, -8), (29, 34), (-29, 34), (-29, -8)]
    facets = [[sil[i], sil[(i + 1) % 5], face[(i + 1) % 5], face[i]] for i in range(5)]
    return dict(sil=sil, face=face, facets=facets, text=(0, 14, 32, 44), round=6)

def d6():
    def chamfered(s, c):
        return [(-s + c, -s), (s - c, -s), (s, -s + c), (s, s - c),
                (s - c, s), (-s + c, s), (-s, s - c), (-s, -s + c)]
    sil, face = chamfered(45, 9), chamfered(33, 4)
    return dict(sil=sil, face=face, facets=band(sil, face), text=(0, 12, 36, 56), round=6)

def band(O, I):
    n = len(O)
    return [[O[k], O[(k + 1) % n], I[(k + 1) % n], I[k]] for k in range(n)]

def d7():
    O = reg(7, 50, cy=2)
    I = reg(7, 34, cy=3)
    return dict(sil=O, face=I, facets=band(O, I), text=(0, 14, 30, 48), round=6)

def d8():
    T, R, B, L = (0, -50), (48, 2), (0, 50), (-48, 2)
    F = (0, 27)
    return dict(sil=[T, R, B, L], face=[T, R, F, L],
                facets=[[L, F, B], [F, R, B]], text=(0, 8, 30, 48), round=5)

def kite(w, fw, fy, extra=False):
    T, R, RB, B, LB, L = (0, -50), (w, -2), (w - 10, 24), (0, 50), (-w + 10, 24), (-w, -2)
    r, fb, l = (fw, 8), (0, fy), (-fw, 8)
    facets = [[T, R, r], [T, l, L], [r, R, RB, B, fb], [l, fb, B, LB, L]]
    if extra:  # the percentile die shows its second ring of faces
        m1, m2 = ((R[0] + RB[0]) / 2, (R[1] + RB[1]) / 2), ((L[0] + LB[0]) / 2, (L[1] + LB[1]) / 2)
        facets = [[T, R, r], [T, l, L], [r, R, m1, fb], [m1, RB, B, fb],
                  [l, fb, m2, L], [m2, fb, B, LB]]
    return dict(sil=[T, R, RB, B, LB, L], face=[T, r, fb, l], facets=facets, round=5)

def d10():
    d = kite(44, 33, 34)
    d['text'] = (0, 13, 27, 46)
    return d

def d100():
    d = kite(50, 39, 36, extra=True)
    d['text'] = (0, 14, 28, 56)
    return d

def d12():
    O = reg(10, 50, cy=1)
    P = reg(5, 30, cy=3)
    facets = [[P[k], O[2 * k], O[2 * k + 1], O[(2 * k + 2) % 10], P[(k + 1) % 5]] for k in range(5)]
    return dict(sil=O, face=P, facets=facets, text=(0, 13, 27, 44), round=5)

def d14():
    O = [(0, -50), (39, -22), (39, 22), (0, 50), (-39, 22), (-39, -22)]
    I = [(0, -32), (28, -11), (28, 13), (0, 33), (-28, 13), (-28, -11)]
    return dict(sil=O, face=I, facets=band(O, I), text=(0, 11, 28, 48), round=5)

def rose(O, I):
    n = len(O)
    fac = []
    for k in range(n):
        fac.append([O[k], O[(k + 1) % n], I[k]])
        fac.append([I[k - 1], O[k], I[k]])
    return fac

def d16():
    O = reg(8, 50, rot=-90 + 22.5)
    I = [(x, y) for x, y in reg(8, 33, rot=-90 + 45)]
    return dict(sil=O, face=I, facets=rose(O, I), text=(0, 10, 28, 48), round=5)

def d20():
    H = reg(6, 50)
    t = reg(3, 37, cy=4)
    t0, t1, t2 = t
    facets = [[H[5], H[0], t0], [H[0], H[1], t0], [t0, H[1], t1], [H[1], H[2], t1],
              [H[2], H[3], t1], [t1, H[3], t2], [H[3], H[4], t2], [H[4], H[5], t2], [t2, H[5], t0]]
    return dict(sil=H, face=t, facets=facets, text=(0, 14, 26, 44), round=4)

def d24():
    O = reg(12, 50)
    I = reg(6, 29, rot=-60)
    fac = []
    for j in range(6):
        a, b = I[j], I[(j + 1) % 6]
        fac.append([a, O[2 * j + 1], O[(2 * j + 2) % 12], O[(2 * j + 3) % 12], b] if False else [a, O[(2 * j + 1) % 12], O[(2 * j + 2) % 12]])
        fac.append([a, O[(2 * j + 2) % 12], b])
        fac.append([b, O[(2 * j + 2) % 12], O[(2 * j + 3) % 12]])
    return dict(sil=O, face=I, facets=fac, text=(0, 9, 26, 44), round=4)

def d30():
    O = reg(10, 50)
    M = reg(10, 37, rot=-90 + 18)
    I = reg(10, 25)
    fac = rose(O, M)
    for k in range(10):
        fac.append([M[k - 1], M[k], I[k]] if False else [I[k], M[k - 1], M[k], I[(k + 1) % 10]] if False else [M[k - 1], I[k], I[(k + 1) % 10], M[k]] if False else [I[k], M[k], I[(k + 1) % 10]])
        fac.append([M[k - 1], I[k], M[k]])
    return dict(sil=O, face=I, facets=fac, text=(0, 9, 24, 40), round=4)

# Keep the rim's stroke inside the symbol's bounds (the viewBox is the die's box).
RIM = 2.4

def fit(d):
    ext = max(max(abs(x), abs(y)) for x, y in d['sil'])
    S = (49.5 - d['round'] / 2 - RIM) / ext
    sc = lambda p: [(x * S, y * S) for x, y in p]
    d['sil'], d['face'] = sc(d['sil']), sc(d['face'])
    d['facets'] = [sc(p) for p in d['facets']]
    tx, ty, fs, tw = d['text']
    d['text'] = (tx * S, ty * S, fs, tw)
    return d

DICE = [(3, d3), (4, d4), (5, d5), (6, d6), (7, d7), (8, d8), (10, d10), (12, d12), (14, d14),
        (16, d16), (20, d20), (24, d24), (30, d30), (100, d100)]

EDGE = '#3b2816'

def poly(p, fill, extra=''):
    return '<polygon points="%s" fill="%s"%s/>' % (pts(p), fill, extra)

def body_parts(d, n):
    """The tintable part: ivory facets with their soft creases and the sheen."""
    rnd = d['round']
    out = []
    # Silhouette first, with a round-joined stroke of the darkest tone to soften corners.
    out.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
               % (pts(d['sil']), DARK, DARK, f(rnd)))
    for fc in d['facets']:
        out.append(poly(fc, shade(fc)))
    if d.get('faceround'):
        out.append('<polygon points="%s" fill="url(#face)" stroke="url(#face)" stroke-width="%s" stroke-linejoin="round"/>'
                   % (pts(d['face']), f(d['faceround'])))
    else:
        out.append(poly(d['face'], 'url(#face)'))
    # Creases between facets, light on the lit side so the body reads as cut stone.
    out.append('<g fill="none" stroke="#fffaf0" stroke-width="1.2" stroke-linejoin="round" opacity=".7">'
               + ''.join('<polygon points="%s"/>' % pts(fc) for fc in d['facets']) + '</g>')
    # Sheen on the number face, upper left.
    # It sits between the face's centre and its most lit corner, so it stays on the face.
    fx = [x for x, _ in d['face']]; fy = [y for _, y in d['face']]
    cx, cy = centroid(d['face'])
    vx, vy = max(d['face'], key=lambda v: (v[0] - cx) * LX + (v[1] - cy) * LY)
    w = min(max(fx) - min(fx), max(fy) - min(fy))
    hx, hy = cx + .5 * (vx - cx), cy + .5 * (vy - cy)
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#sheen)" transform="rotate(-40 %s %s)"/>'
               % (f(hx), f(hy), f(w * .2), f(w * .09), f(hx), f(hy)))
    return out

DEFS = ('<defs>'
        '<linearGradient id="face" x1="0" y1="0" x2="1" y2="1">'
        '<stop offset="0" stop-color="#fffdf7"/><stop offset=".6" stop-color="#f3ead6"/>'
        '<stop offset="1" stop-color="#dccba6"/></linearGradient>'
        '<radialGradient id="sheen" cx=".5" cy=".5" r=".5"><stop offset="0" stop-color="#fff" stop-opacity=".9"/>'
        '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>'
        '</defs>')

def outlines(d, width=RIM, inner=1.1):
    rnd = d['round']
    out = ['<g fill="none" stroke="%s" stroke-linejoin="round">' % EDGE]
    for fc in d['facets']:
        out.append('<polygon points="%s" stroke-width="%s" opacity=".55"/>' % (pts(fc), f(inner)))
    if d.get('faceround'):
        out.append('<polygon points="%s" stroke-width="%s" opacity=".0"/>' % (pts(d['face']), f(inner)))
    else:
        out.append('<polygon points="%s" stroke-width="%s" opacity=".8"/>' % (pts(d['face']), f(inner * 1.2)))
    out.append('</g>')
    # Outer rim: drawn as the outside of a wide round-joined stroke so corners stay soft.
    out.append('<polygon points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
               % (pts(d['sil']), EDGE, f(rnd + 2 * width)))
    return out

def die_svg(n, d):
    tx, ty, fs, tw = d['text']
    rim = outlines(d)
    body = body_parts(d, n)
    label = '00' if n == 100 else str(n)
    parts = [HEAD % '-50 -50 100 100', DEFS]
    # Rim first and again after the body: whichever way the body is layered over the
    # picture, the edge of the die stays dark.
    parts.append(rim[-1])
    parts.append('<g id="body">' + ''.join(body) + '</g>')
    parts += rim[:-1]
    parts.append('<text id="dice_text" x="%s" y="%s" font-size="%s" fill="#2a1a0c" text-anchor="middle" data-width="%s">%s</text>'
                 % (f(tx), f(ty), f(fs), f(tw), label))
    parts.append('</svg>')
    return '\n'.join(parts)

def body_svg(n, d):
    return '\n'.join([HEAD % '-50 -50 100 100', DEFS] + body_parts(d, n) + ['</svg>'])

def static_svg(n, d):
    # The lock picture: flat and high in contrast, since it rests at a fifth of full alpha.
    rnd = d['round']
    out = [HEAD % '0 0 60 60', '<g transform="translate(30 30) scale(.56)">']
    out.append('<polygon points="%s" fill="#c9b48a" stroke="#c9b48a" stroke-width="%s" stroke-linejoin="round"/>'
               % (pts(d['sil']), f(rnd)))
    for fc in d['facets']:
        cx, cy = centroid(fc)
        lit = cx * LX + cy * LY > 0
        out.append(poly(fc, '#ece0c4' if lit else '#b89f72'))
    out.append(poly(d['face'], '#fbf5e6'))
    out.append('<g fill="none" stroke="%s" stroke-linejoin="round">' % EDGE)
    for fc in d['facets']:
        out.append('<polygon points="%s" stroke-width="1.8"/>' % pts(fc))
    out.append('<polygon points="%s" stroke-width="%s"/>' % (pts(d['sil']), f(rnd + 2.5)))
    out.append('</g>')
    tx, ty, fs, tw = d['text']
    out.append('<text x="%s" y="%s" font-size="%s" font-family="Cabin" font-weight="bold" fill="%s" text-anchor="middle">%s</text>'
               % (f(tx), f(ty), f(fs if n < 100 else 22), EDGE, n))
    out.append('</g></svg>')
    return '\n'.join(out)

if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    for n, fn in DICE:
        d = fit(fn())
        write('D%d' % n, die_svg(n, d))
        write('d%d_0' % n, body_svg(n, d))
        write('d%d_g_static' % n, static_svg(n, d))
