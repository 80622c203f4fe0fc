#!/usr/bin/env python3
"""Writes the spells tab's symbols into assets/symbols/: the six caster portraits, the
caster-names icon and the caster-names panel. They share the frame, discs and plates of
the other panels, so the helpers come from svgart.py."""
import svgart as art

# Portraits: a brass medallion around a dusk sky, a figure in the front.
# (name, sky top, sky bottom, robe, robe shade, trim, headgear, emblem)
CASTERS = [
    ('Caster_09', '#2b3a5c', '#7a5a8c', '#3b2a6a', '#23184a', '#d9b24a', 'hat', 'star'),
    ('Caster_10', '#5c3a22', '#c98a3a', '#e8e0cc', '#b7ab90', '#c8972f', 'mitre', 'sun'),
    ('Caster_01', '#203a2c', '#5f8a5a', '#2f5a34', '#1b3a20', '#d6c27a', 'hood', 'leaf'),
    ('Caster_02', '#3a1c1c', '#a3442c', '#6a1f1a', '#421210', '#f0a030', 'horns', 'flame'),
    ('Caster_03', '#1c2c3a', '#5a7a9a', '#4a5a6a', '#2a3440', '#e6e6f0', 'helm', 'hammer'),
    ('Caster_04', '#2a1c34', '#6a4a7a', '#1c1c24', '#0c0c12', '#9adfa0', 'cowl', 'eye'),
]

SKIN = '#e2b98e'
SKIN_SHADE = '#b88a62'


def headgear(kind, trim, robe, shade):
    if kind == 'hat':
        return ['<path d="M52 62Q75 8 104 24Q88 34 96 62Z" fill="%s" stroke="%s" stroke-width="2"/>' % (robe, shade),
                '<path d="M40 64Q75 52 110 64Q75 74 40 64Z" fill="%s" stroke="%s" stroke-width="2"/>' % (robe, shade),
                '<path d="M55 60Q75 54 95 60" stroke="%s" stroke-width="3" fill="none"/>' % trim]
    if kind == 'mitre':
        return ['<path d="M58 60L60 28Q75 12 90 28L92 60Z" fill="%s" stroke="%s" stroke-width="2"/>' % (robe, shade),
                '<path d="M75 24V58M66 40H84" stroke="%s" stroke-width="3"/>' % trim]
    if kind == 'hood':
        return ['<path d="M46 96Q44 40 75 34Q106 40 104 96Q90 60 75 60Q60 60 46 96Z" fill="%s" stroke="%s" stroke-width="2"/>' % (robe, shade)]
    if kind == 'horns':
        return ['<path d="M58 56Q44 44 48 24Q54 40 64 48Z" fill="#e8dcc0" stroke="#6a5a40" stroke-width="1.5"/>',
                '<path d="M92 56Q106 44 102 24Q96 40 86 48Z" fill="#e8dcc0" stroke="#6a5a40" stroke-width="1.5"/>',
                '<path d="M58 58Q75 38 92 58Q84 50 75 50Q66 50 58 58Z" fill="#2a1208"/>']
    if kind == 'helm':
        return ['<path d="M56 66Q54 36 75 34Q96 36 94 66L88 66Q88 48 75 46Q62 48 62 66Z" fill="#b8bcc4" stroke="#5a5e66" stroke-width="2"/>',
                '<path d="M75 34V50" stroke="#5a5e66" stroke-width="3"/>',
                '<path d="M56 50Q40 40 42 30Q50 42 58 44Z" fill="#e6e6f0"/><path d="M94 50Q110 40 108 30Q100 42 92 44Z" fill="#e6e6f0"/>']
    # cowl: a deep hood with the face in shadow
    return ['<path d="M44 100Q40 36 75 30Q110 36 106 100Q94 58 75 58Q56 58 44 100Z" fill="%s" stroke="%s" stroke-width="2"/>' % (robe, trim)]


def emblem(kind, trim):
    if kind == 'star':
        return [art.star(75, 118, 9, trim)]
    if kind == 'sun':
        rays = ''.join('<path d="M75 118L%g %g" stroke="%s" stroke-width="2"/>' % (75 + 13 * c, 118 + 13 * s, trim)
                       for c, s in ((1, 0), (-1, 0), (0, 1), (0, -1), (.7, .7), (-.7, .7), (.7, -.7), (-.7, -.7)))
        return [rays, '<circle cx="75" cy="118" r="7" fill="%s"/>' % trim]
    if kind == 'leaf':
        return ['<path d="M66 126Q68 108 86 108Q84 126 66 126Z" fill="%s"/><path d="M68 124L82 111" stroke="#203a2c" stroke-width="1.5"/>' % trim]
    if kind == 'flame':
        return ['<path d="M75 130Q62 122 70 110Q72 118 76 116Q72 106 80 100Q84 112 86 118Q88 126 75 130Z" fill="%s"/>' % trim]
    if kind == 'hammer':
        return ['<path d="M64 108H86V116H64Z" fill="%s"/><path d="M73 116H77V132H73Z" fill="%s"/>' % (trim, trim)]
    return ['<path d="M62 118Q75 106 88 118Q75 130 62 118Z" fill="none" stroke="%s" stroke-width="2.5"/>' % trim,
            '<circle cx="75" cy="118" r="4" fill="%s"/>' % trim]


def portrait(name, sky1, sky2, robe, shade, trim, gear, mark):
    w = h = 150
    grads = ('<linearGradient id="zSky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
             '<stop offset="1" stop-color="%s"/></linearGradient>' % (sky1, sky2))
    body = ['<circle cx="75" cy="75" r="72" fill="url(#zRim)" stroke="#2a1a0c" stroke-width="2"/>',
            '<circle cx="75" cy="75" r="64" fill="url(#zSky)"/>',
            '<circle cx="112" cy="40" r="7" fill="#fff4c8" opacity=".55"/>']
    # Shoulders and robe, clipped by hand to the medallion's round window.
    body.append('<path d="M26 124Q32 92 75 88Q118 92 124 124Q104 139 75 139Q46 139 26 124Z" fill="%s" stroke="%s" stroke-width="2"/>' % (robe, shade))
    body.append('<path d="M75 88V139" stroke="%s" stroke-width="2" opacity=".6"/>' % shade)
    # Head, face shading and eyes.
    face = SKIN if gear != 'cowl' else '#3a3440'
    body.append('<ellipse cx="75" cy="68" rx="16" ry="19" fill="%s" stroke="%s" stroke-width="1.5"/>' % (face, SKIN_SHADE if gear != 'cowl' else '#0c0c12'))
    eye = '#2a1a0c' if gear != 'cowl' else trim
    body.append('<circle cx="69" cy="66" r="2" fill="%s"/><circle cx="81" cy="66" r="2" fill="%s"/>' % (eye, eye))
    if gear in ('hat', 'mitre', 'helm'):
        body.append('<path d="M62 76Q75 104 88 76Q82 82 75 82Q68 82 62 76Z" fill="#d8d4cc" stroke="#8a867c" stroke-width="1"/>')
    body += headgear(gear, trim, robe, shade)
    body += emblem(mark, trim)
    art.write(name, w, h, body, grads)


def caster_names_icon():
    # A name tag with a quill across it.
    art.write('CasterNamesIcon', 44, 44, art.disc() + [
        '<path d="M11 17H28L33 22L28 27H11Z" fill="none" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % art.LIT,
        '<circle cx="15" cy="22" r="1.6" fill="%s"/>' % art.LIT,
        '<path d="M18 33Q26 24 35 12Q30 24 21 33Z" fill="%s"/>' % art.ORANGE,
        '<path d="M17 35L21 31" stroke="%s" stroke-width="1.6" stroke-linecap="round"/>' % art.LIT])


def caster_names_panel():
    w, h = 480, 640
    body = art.frame(w, h) + art.header(w, 52, None, 'Caster Names', 32)
    for i in range(6):
        y = 96 + i * 70
        body.append(art.label(40, y + 34, 22, art.GOLD, '%d' % (i + 1), 'start'))
        body += art.well(66, y + 4, w - 106, 46, 8)
        body.append(art.field('caster%d' % (i + 1), 80, y + 36, 24, art.CREAM, w - 134, 'Caster %d' % (i + 1),
                              family='text'))
    body += art.button('btn_OK', 40, 540, 180, 60, 'gold', 28)
    body += art.button('btn_cancel', 260, 540, 180, 60, 'dark', 28)
    art.write('CasterNames', w, h, body)


if __name__ == '__main__':
    for c in CASTERS:
        portrait(*c)
    caster_names_icon()
    caster_names_panel()
    print('wrote %d symbols' % len(art.OWNED))
