#!/usr/bin/env python3
"""Writes the widget, dialog and panel symbols into assets/symbols/.

Every panel shares one frame (dark leather, brass rim, stitching), every button one
plate in a few finishes, so they are drawn here from a handful of helpers rather than
copied by hand. Run it from anywhere; it rewrites only the files it owns (OWNED)."""
import os
import re

from svgart import (CREAM, DIM, FINISH, GOLD, HINT, INK, LIT, ORANGE, OUT, OWNED, SYMBOLS, button, disc, field, fitted, frame,
                    header, label, para, plate, ring, sheet, star, well, write)


def buttons():
    for name, w, h, fin, size in (('Btn_small_white', 76, 56, 'white', 26), ('Btn_small_brown', 76, 56, 'brown', 26),
                                  ('Btn_small_gold', 160, 60, 'gold', 28), ('Btn_wide', 180, 60, 'dark', 28)):
        body = plate(0, 0, w, h, fin)
        body.append(field('value', w / 2, h / 2 + size * 0.36, size, FINISH[fin][2], w - 8, '', 'middle'))
        write(name, w, h, body)


# ---------------------------------------------------------------- common dialogs

def dialogs():
    w, h = 540, 300
    for name, btns in (('ConfirmationDialog', (('btn_OK', 50, 200, 'gold'), ('btn_cancel', 290, 200, 'dark'))),
                       ('ConfirmationThreeDialog', (('btn_OK', 30, 200, 'gold'), ('btn_three', 195, 200, 'dark'),
                                                    ('btn_cancel', 360, 200, 'dark')))):
        bw = 200 if len(btns) == 2 else 150
        body = frame(w, h)
        body += well(34, 40, w - 68, 138, 10)
        body.append(field('confirmQuestion', w / 2, 100, 30, CREAM, w - 90, 'Are you sure?', 'middle'))
        for bid, x, y, fin in btns:
            body += button(bid, x, y, bw, 64, fin, 28)
        write(name, w, h, body)

    w, h = 540, 380
    body = frame(w, h) + header(w, 62, 'title', '', 32)
    body += sheet(30, 98, w - 60, 188)
    body.append(field('message', 50, 134, 23, INK, w - 100, '', family='text'))
    body += button('btn_OK', 170, 300, 200, 60, 'gold', 28)
    write('MessageDialog', w, h, body)

    w, h = 560, 860
    body = frame(w, h) + header(w, 62, 'title', '', 32)
    body += sheet(30, 98, w - 60, 646)
    body.append(field('message', 52, 136, 22, INK, w - 104, '', family='text'))
    body += button('btn_OK', 180, 770, 200, 60, 'gold', 28)
    write('MessageDialogLarge', w, h, body)

    body = frame(w, h) + header(w, 62, 'title', '', 32)
    body += sheet(30, 98, w - 60, 646)
    body += fitted(54, 140, w - 108, QUICK_START, 730, 'MessageDialogFirst')
    body += button('btn_OK', 180, 770, 200, 60, 'gold', 28)
    write('MessageDialogFirst', w, h, body)

    w, h = 540, 430
    body = frame(w, h) + header(w, 60, None, 'Restart Needed', 32)
    body += sheet(30, 96, w - 60, 214)
    body.append(field('quit_message', 50, 130, 21, INK, w - 100, '', family='text'))
    body += button('btn_quit_OK', 60, 334, 190, 60, 'gold', 28)
    body += button('btn_quit_cancel', 290, 334, 190, 60, 'dark', 28)
    write('quit_background', w, h, body)

    # The backdrop behind the batch panel and the restart notice: bare planks, no frame,
    # since it is stretched to whatever the view measures.
    w, h = 600, 1024
    body = ['<rect width="600" height="1024" fill="url(#zPlank)"/>']
    for x in range(0, 600, 100):
        body.append('<rect x="%d" width="2" height="1024" fill="#0c0805" opacity=".6"/>' % x)
    body.append('<path d="M46 0C52 240 36 520 50 1024M152 0C142 300 164 610 150 1024M262 0C270 330 254 700 264 1024'
                'M348 0C340 280 358 650 346 1024M458 0C466 340 450 690 460 1024M552 0C546 300 560 640 550 1024" '
                'fill="none" stroke="#5a3c24" stroke-width="1.5" opacity=".35"/>')
    body.append('<rect width="600" height="1024" fill="url(#zVignette)"/>')
    write('batch_bitmap', w, h, body,
          '<linearGradient id="zPlank" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#1c120b"/><stop offset=".5" stop-color="#332115"/><stop offset="1" stop-color="#1c120b"/></linearGradient>'
          '<radialGradient id="zVignette" cx=".5" cy=".45" r=".7"><stop offset="0" stop-color="#ffcf7a" stop-opacity=".08"/><stop offset=".7" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity=".45"/></radialGradient>')



QUICK_START = [
    ('p', 'Welcome to Tallowen: dice, a battle ledger and good tables for players and game masters alike.'),
    ('h', 'Throwing dice'),
    ('p', 'Swipe across a row: left to right throws its left die, right to left its right die. On the bottom '
          'row that is the d20 and the d100.'),
    ('h', 'Locks and modifiers'),
    ('p', 'Tap a lock and its die is thrown with every d20. Double tap a lock to give that die a modifier or '
          'to throw up to five of it at once.'),
    ('h', 'Batch and battle'),
    ('p', 'Batch rolls whole scripts, such as six times 3d6; battle keeps the fight in initiative order.'),
    ('h', 'Playing together'),
    ('p', 'Tap the gear and enter your name and your group\'s campaign name. Everyone in that campaign shares '
          'one roll log and can send messages.'),
    ('lines', ['The dice, spells, criticals and fumbles tabs', 'each have a ? icon that explains them.']),
]



# ---------------------------------------------------------------- icons (44 x 44 discs, as gear and help_symbol)

SLASH = '<path d="M12 32L32 12" stroke="#1c120b" stroke-width="5" stroke-linecap="round"/><path d="M12 32L32 12" stroke="#9a6c22" stroke-width="2.2" stroke-linecap="round"/>'


def glyph_log(c):
    return ('<path d="M14 13H28Q31 13 31 16V31H17Q14 31 14 28Z" fill="none" stroke="%s" stroke-width="2.2" stroke-linejoin="round"/>'
            '<path d="M17.5 18H27.5M17.5 22H27.5M17.5 26H24" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % (c, c))


def glyph_broadcast(c):
    return ('<circle cx="22" cy="22" r="2.8" fill="%s"/>'
            '<path d="M16.5 16.5A7.8 7.8 0 0 0 16.5 27.5M27.5 16.5A7.8 7.8 0 0 1 27.5 27.5" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round"/>'
            '<path d="M12.6 12.6A13.3 13.3 0 0 0 12.6 31.4M31.4 12.6A13.3 13.3 0 0 1 31.4 31.4" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round" opacity=".8"/>' % (c, c, c))


def icons():
    write('logIcon', 44, 44, disc() + [glyph_log(LIT)])
    write('logIconOff', 44, 44, disc() + [glyph_log(DIM), SLASH])
    # Size pair: the small face shows a short log with an arrow that opens it downward,
    # the large one a tall log with an arrow that folds it back up.
    write('logIconMaxOff', 44, 44, disc() + [
        '<rect x="13" y="12.5" width="18" height="8" rx="1.5" fill="none" stroke="%s" stroke-width="2.2"/>' % LIT,
        '<path d="M22 23.5V32M17.5 28L22 32.5L26.5 28" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>' % LIT])
    write('logIconMax', 44, 44, disc() + [
        '<rect x="13" y="11" width="18" height="22" rx="1.5" fill="none" stroke="%s" stroke-width="2.2"/>' % ORANGE,
        '<path d="M22 28V16.5M18 20.5L22 16.5L26 20.5" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>' % ORANGE])
    write('broadcastIcon', 44, 44, disc() + [glyph_broadcast(ORANGE)])
    write('broadcastIconOff', 44, 44, disc() + [glyph_broadcast(DIM), SLASH])
    write('messageIconOff', 44, 44, disc() + [
        '<path d="M12 15.5H32V29.5H12Z" fill="none" stroke="%s" stroke-width="2.2" stroke-linejoin="round"/>' % LIT,
        '<path d="M12.5 16L22 23.5L31.5 16" fill="none" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % LIT])
    # List-row icons: the code tints the text `val`, so the glyph itself is that text.
    for name, glyph, size, y in (('IconInfo', 'i', 30, 35), ('IconFavoriteSpell', '*', 44, 44)):
        body = disc(23, 25, 20)
        body.append(field('val', 23, y, size, '#c9b58a' if name == 'IconFavoriteSpell' else LIT, 30, glyph, 'middle'))
        write(name, 46, 50, body)


# ---------------------------------------------------------------- dice-tab dialogs

def dice_dialogs():
    # The two button grids sit at (10, 80) and (10, 425), 76-unit buttons at a pitch of 90.
    w, h = 458, 580
    body = frame(w, h) + header(w, 50, 'title', '', 30)
    body.append('<path d="M30 414.5H%g" stroke="url(#zBrass)" stroke-width="1.5" opacity=".6"/>' % (w - 30))
    body += button('btn_OK', 20, 500, 126, 60, 'gold', 26)
    body += button('btn_reset', 166, 500, 126, 60, 'dark', 26)
    body += button('btn_cancel', 312, 500, 126, 60, 'dark', 26)
    write('MessageMod', w, h, body)

    # The recipient drop-down is laid on the panel at (105, 90), 400 by 35.
    w, h = 540, 430
    body = frame(w, h) + header(w, 52, None, 'Send a Message', 30)
    body.append(label(94, 117, 24, GOLD, 'to', 'end'))
    body += sheet(101, 86, 408, 41, 5)
    body += well(30, 146, w - 60, 172, 10)
    body.append(field('txtBroadcast', 44, 180, 24, CREAM, w - 88, '', family='text'))
    body += button('btn_OK', 60, 340, 190, 60, 'gold', 28)
    body += button('btn_cancel', 290, 340, 190, 60, 'dark', 28)
    write('MessageBroadcast', w, h, body)


# ---------------------------------------------------------------- options, about, campaign help

DIE_TINTS = [(0xFF9900, .2), (0x00FF00, .2), (0xFF0000, .2), (0x0000FF, .2), (0x003366, .15), (0x9999CC, .3),
             (0x990066, .2), (0xD3C300, .2), (0x99CCFF, .2), (0x990033, .2), (0x999999, .2), (0xFFFF00, .35),
             (0xFF00FF, .25), (0xFF9933, .4), (0x9933FF, .3), (0x66CC99, .3), (0x999966, .55), (0x66CC66, .3),
             (0xCCCC00, .3), (0x99CC00, .3), (0xFFCC00, .3), (0x00FFFF, .3)]


def tinted(base, tint, a):
    """The die art's colour under a tint: each channel moves a of the way to the tint."""
    out = 0
    for sh in (16, 8, 0):
        c, t = (base >> sh) & 255, (tint >> sh) & 255
        out |= int(round((1 - a) * c + a * t)) << sh
    return '#%06x' % out


def die_picture(cls, x, y, size, number):
    """A small die drawn from the dice art's own body (assets/symbols/<cls>.svg)."""
    # A run into another folder reads the dice it has just drawn there, else the committed ones.
    path = os.path.join(OUT, cls + '.svg')
    src = open(path if os.path.exists(path) else os.path.join(SYMBOLS, cls + '.svg')).read()
    inner = re.sub(r'(?s)^.*?</defs>', '', src).replace('</svg>', '').strip()
    inner = re.sub(r'<ellipse[^>]*/>', '', inner).replace('url(#face)', 'url(#zFace)')
    k = size / 100.0
    return ('<g transform="translate(%g %g) scale(%g)">%s%s</g>'
            % (x + size / 2, y + size / 2, k, inner,
               label(0, 12, 34 if number < 10 else 30, '#2a1a0c', str(number), 'middle')))


def switch(id_, x, y, on):
    w, h = 100, 44
    o = ['<g id="%s">' % id_,
         '<rect x="%g" y="%g" width="%g" height="%g" rx="22" fill="%s" stroke="url(#zBrass)" stroke-width="2"/>'
         % (x + 1, y + 1, w - 2, h - 2, 'url(#zOrange)' if on else 'url(#zInset)')]
    kx = x + w - 22 if on else x + 22
    o.append('<circle cx="%g" cy="%g" r="16" fill="url(#zStud)" stroke="#2a1a0c" stroke-width="1.2"/>' % (kx, y + 22))
    o.append(label(x + 36 if on else x + 64, y + 30, 20, '#2a1608' if on else '#8a7658', 'on' if on else 'off', 'middle'))
    o.append('</g>')
    return o


def options():
    w, h = 560, 1000
    body = frame(w, h) + header(w, 58, None, 'Options', 36)
    cap = lambda y, s, size=24: label(34, y, size, CREAM, s)
    for row, (key, caption) in enumerate((('list', 'List Size'), ('fade', 'Die Fade'), ('scroll', 'Speed'))):
        y = 92 + row * 60
        body.append(cap(y + 33, caption))
        for k in range(3):
            body += button('btn_options_%s_%d' % (key, k), 180 + k * 118, y, 104, 50, 'dark', 24)
        body.append(ring('mc_options_border_' + key, 180, y, 104, 50, 12, 4))

    body.append(cap(298, 'Die Colour'))
    grads = ''
    for n, (tint, a) in enumerate(DIE_TINTS):
        x, y = 30 + (n % 11) * 46, 312 + (n // 11) * 46
        grads += ('<linearGradient id="zSw%d" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="%s"/>'
                  '<stop offset=".55" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                  % (n, tinted(0xfffdf7, tint, a), tinted(0xf3ead6, tint, a), tinted(0xbfaa87, tint, a)))
        body.append('<rect id="mc_options_dieColor_%d" x="%g" y="%g" width="38" height="38" rx="7" fill="url(#zSw%d)" '
                    'stroke="#3b2816" stroke-width="2"/>' % (n, x + 1, y + 1, n))
    body.append(ring('mc_options_border_dieColor', 30, 312, 40, 40, 8, 4))

    body.append(cap(450, 'Initiative'))
    body.append(cap(476, 'Die'))
    for k, (cls, num) in enumerate((('d20_0', 20), ('d10_0', 10), ('d6_0', 6))):
        body.append('<g id="mc_init%d">%s</g>' % (num, die_picture(cls, 190 + k * 76, 418, 66, num)))
    body.append('<g id="mc_sound_off">' + ''.join(disc(486, 451, 32)) +
                '<path d="M470 443H478L488 435V467L478 459H470Z" fill="%s"/>' % DIM +
                '<path d="M494 443L506 459M506 443L494 459" stroke="%s" stroke-width="3" stroke-linecap="round"/></g>' % DIM)
    body.append('<g id="mc_sound_on">' + ''.join(disc(486, 451, 32)) +
                '<path d="M468 443H476L486 435V467L476 459H468Z" fill="%s"/>' % LIT +
                '<path d="M492 445A8 8 0 0 1 492 457M497 440A14 14 0 0 1 497 462" fill="none" stroke="%s" '
                'stroke-width="3" stroke-linecap="round"/></g>' % ORANGE)
    body.append(label(486, 504, 18, CREAM, 'sound', 'middle'))

    for k, (key, caption) in enumerate((('ShowOwnRolls', 'Show my own rolls'), ('ShowColors', 'Player colours in the log'),
                                        ('BroadcastByDefault', 'Broadcast by default'),
                                        ('BroadcastSpells', 'Share table and spell results'))):
        y = 528 + k * 48
        body.append(cap(y + 30, caption, 22))
        body += switch('options%sTurnOn' % key, 420, y, False)
        body += switch('options%sTurnOff' % key, 420, y, True)

    # Each name field has a line under it for the short hint shown when a typed
    # character is refused.
    body.append(cap(764, 'Your Name'))
    body += well(180, 734, 340, 44)
    body.append(field('txtName', 192, 766, 26, CREAM, 316, ''))
    body.append(field('txtNameHint', 184, 796, 17, HINT, 336, ''))
    body.append(cap(834, 'Campaign'))
    body += well(180, 804, 290, 44)
    body.append(field('txtActiveCampaign', 192, 836, 26, CREAM, 266, ''))
    body.append(field('txtActiveCampaignHint', 184, 866, 17, HINT, 336, ''))
    body.append('<g id="campaign_help"><g transform="translate(0 -8)">' + ''.join(disc(502, 834, 19)) +
                '<path d="M497 829C497 825.5 499.3 823.6 502.3 823.6C505.5 823.6 507.6 825.6 507.6 828.4C507.6 831.7 503.2 832.3 503.2 836.3" '
                'fill="none" stroke="%s" stroke-width="3.2" stroke-linecap="round"/><circle cx="503.2" cy="841.6" r="2.2" fill="%s"/></g></g>' % (LIT, LIT))

    body += button('btn_options_OK', 70, 884, 190, 60, 'gold', 28)
    body += button('btn_options_cancel', 300, 884, 190, 60, 'dark', 28)
    body.append(field('version', 34, 974, 18, '#c9a56a', 250, 'Version'))
    body.append(field('copyright', 526, 974, 18, GOLD, 260, '\u00a9 Quelvane', 'end'))
    write('options_background', w, h, body, grads)

    w, h = 500, 430
    body = frame(w, h)
    body.append('<g opacity=".9">%s</g>' % die_picture('d20_0', w / 2 - 45, 34, 90, 20))
    body.append(label(w / 2, 182, 52, GOLD, 'Tallowen', 'middle'))
    body.append('<path d="M90 202H410" stroke="url(#zBrass)" stroke-width="2" opacity=".8"/>')
    body.append(field('versionNumber', w / 2, 246, 24, CREAM, w - 60, '', 'middle'))
    body.append(field('copyright', w / 2, 288, 22, GOLD, w - 60, '', 'middle'))
    body += button('btn_quit', 150, 340, 200, 60, 'gold', 28)
    write('AboutScreen', w, h, body)

    w, h = 540, 840
    body = frame(w, h) + header(w, 60, None, 'Campaigns', 34)
    body += sheet(30, 96, w - 60, 634)
    body += fitted(54, 138, w - 108, CAMPAIGN_HELP, 718, 'CampaignHelp')
    body += button('btn_quit', 170, 754, 200, 60, 'gold', 28)
    write('CampaignHelp', w, h, body)


CAMPAIGN_HELP = [
    ('p', 'A campaign is the name your group plays under. Everyone who enters the same campaign name in the '
          'options shares one roll log: throws, messages and, if you wish, table and spell results.'),
    ('h', 'Choosing a name'),
    ('p', 'Pick a name no other group is likely to use, and give it to your players to type exactly as you '
          'did: capitals count. Your own name leads each of your lines in the log.'),
    ('h', '"Published"'),
    ('p', 'The default campaign shares nothing: logging and messaging are off, and the battle tracker offers '
          'the foes of published adventures instead.'),
    ('h', 'Foes and party'),
    ('p', 'A named campaign keeps its encounters and its party on the web host. Edit them with the campaign '
          'button of the battle tracker, and every player of the campaign can bring them into a fight.'),
]



# ---------------------------------------------------------------- lists, text pager, wheels

def widgets():
    w, h = 600, 50
    body = ['<g id="listItem_background"><rect width="600" height="50" fill="url(#zRow)"/>'
            '<rect y="48" width="600" height="2" fill="url(#zBrass)" opacity=".55"/>'
            '<rect y="0" width="600" height="1" fill="#fff" opacity=".07"/></g>',
            '<g id="initShape"><rect width="56" height="50" fill="#120b07" opacity=".85"/>'
            '<rect x="55" width="1.5" height="50" fill="url(#zBrass)" opacity=".8"/></g>',
            '<g id="heartShape"><rect x="520" width="80" height="50" fill="url(#zBlood)"/>'
            '<rect x="520" width="1.5" height="50" fill="url(#zBrass)" opacity=".8"/></g>',
            '<path id="hpIcon" d="M537 20.5C537 16.5 542.5 14.5 545 19C547.5 14.5 553 16.5 553 20.5C553 25.5 546.5 29 545 32.5'
            'C543.5 29 537 25.5 537 20.5Z" fill="#d8452c" stroke="#3a0c06" stroke-width="1.2"/>',
            field('list_text', 70, 34, 26, '#f3e6c4', 450, ''),
            field('list_value_left', 28, 34, 24, '#ffffff', 52, '', 'middle'),
            field('list_value_right', 577, 34, 22, '#ffffff', 44, '', 'middle')]
    write('ListItem', w, h, body,
          '<linearGradient id="zRow" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4a3120"/><stop offset="1" stop-color="#2a1b11"/></linearGradient>'
          '<linearGradient id="zBlood" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4a1a12"/><stop offset="1" stop-color="#260b07"/></linearGradient>')

    # The text pager's backdrop is stretched to each page, so it carries no frame that
    # would show the stretch: parchment with a soft darkening toward its edges.
    w, h = 600, 900
    write('FieldBright', w, h, ['<rect width="600" height="900" fill="url(#zParchR)"/>',
                                '<rect x="10" y="10" width="580" height="880" fill="none" stroke="#8a6a40" stroke-width="1.5" opacity=".35"/>',
                                '<rect width="600" height="900" fill="url(#zEdge)"/>'],
          '<radialGradient id="zEdge" cx=".5" cy=".5" r=".72"><stop offset=".75" stop-color="#5a3c1e" stop-opacity="0"/><stop offset="1" stop-color="#5a3c1e" stop-opacity=".35"/></radialGradient>')

    bar = ['<rect width="600" height="100" fill="url(#zLeather)"/>', '<rect width="600" height="100" fill="url(#zGlow)"/>',
           '<rect y="0" width="600" height="4" fill="url(#zBrass)"/>', '<rect y="4" width="600" height="2" fill="#0d0805"/>',
           '<path d="M0 14H600" stroke="#b08650" stroke-width="1.2" stroke-dasharray="7 5" opacity=".45"/>']
    write('PlainBar', 600, 100, bar)
    arrows = []
    for id_, x, d in (('arrowsLeft', 16, -1), ('arrowsRight', 464, 1)):
        cx = x + 60
        chev = ''.join('<path d="M%g 36L%g 50L%g 64" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
                       % (cx + off - 7 * d, cx + off + 7 * d, cx + off - 7 * d, LIT) for off in (-12, 12))
        arrows.append('<g id="%s">%s%s</g>' % (id_, ''.join(plate(x, 22, 120, 56, 'dark', 14)), chev))
    write('SwipeBar', 600, 100, bar + arrows)

    w = 175
    for name, h, tsize, ty, vsize, vy in (('Btn_large_number', 175, 20, 32, 84, 128), ('Btn_wide_number', 90, 16, 23, 46, 74)):
        body = ['<rect x="1" y="1" width="%g" height="%g" rx="14" fill="url(#zDark)" stroke="url(#zBrass)" stroke-width="2"/>' % (w - 2, h - 2),
                '<rect x="7" y="7" width="%g" height="%g" rx="10" fill="none" stroke="#b08650" stroke-width="1" stroke-dasharray="6 4" opacity=".45"/>' % (w - 14, h - 14),
                '<rect x="1" y="1" width="%g" height="%g" rx="14" fill="url(#zGlow)"/>' % (w - 2, h - 2),
                field('title', w / 2, ty, tsize, GOLD, w - 14, '', 'middle'),
                field('value', w / 2, vy, vsize, CREAM, w - 10, '', 'middle')]
        write(name, w, h, body)
    write('Btn_Caption', 165, 32, ['<rect x="1" y="1" width="163" height="30" rx="6" fill="url(#zParch)" stroke="#5a3c1e" stroke-width="2"/>',
                                   field('value', 82.5, 23, 19, INK, 155, '', 'middle')])


# ---------------------------------------------------------------- roll log panels

def roll_logs():
    for name, w, h, size in (('RollLog', 560, 130, 19), ('RollLogBig', 560, 180, 21), ('RollLogWide', 560, 860, 22)):
        body = ['<rect x="1.5" y="1.5" width="%g" height="%g" rx="12" fill="#120b07" opacity=".92" stroke="#0c0805" stroke-width="3"/>' % (w - 3, h - 3),
                '<rect x="6" y="6" width="%g" height="%g" rx="8" fill="none" stroke="url(#zBrass)" stroke-width="2" opacity=".85"/>' % (w - 12, h - 12),
                '<rect x="1.5" y="1.5" width="%g" height="%g" rx="12" fill="url(#zGlow)"/>' % (w - 3, h - 3),
                field('log', 18, 14 + size, size, CREAM, w - 36, '', family='text')]
        write(name, w, h, body)



# ---------------------------------------------------------------- batch panel and its overlays

STAR = 'M{x} {y1}L{a} {b}L{c} {b}L{d} {e}L{f} {g}L{x} {h}L{i} {g}L{j} {e}L{k} {b}L{l} {b}Z'



def batch():
    w, h = 560, 690
    body = frame(w, h) + header(w, 50, None, 'Batch Roller', 30)
    sizes = [(3, 4, 5, 6, 7, 8), (10, 12, 14, 16, 24, 30)]
    for b, col in enumerate(sizes):
        bx = 24 + b * 260
        for k, n in enumerate(('one', 'two', 'three')):
            body.append(label(bx + 96 + k * 62, 96, 16, GOLD, n, 'middle'))
        for r, n in enumerate(col + (('20', '100'),)[0:0]):
            y = 104 + r * 42
            body.append(label(bx + 54, y + 27, 22, GOLD, 'd%d' % n, 'end'))
            for k in range(3):
                body += well(bx + 66 + k * 62, y, 60, 36, 6)
                body.append(field('d%d_%d' % (n, k + 1), bx + 96 + k * 62, y + 27, 22, CREAM, 56, '-', 'middle'))
        y = 104 + 6 * 42
        body.append(label(bx + 54, y + 27, 22, GOLD, 'd20' if b == 0 else 'd100', 'end'))
        for k, suffix in enumerate('ab'):
            body += well(bx + 66 + k * 62, y, 60, 36, 6)
            body.append(field('%s_%s' % ('d20' if b == 0 else 'd100', suffix), bx + 96 + k * 62, y + 27, 22, CREAM, 56, '-', 'middle'))
    body.append(label(30, 424, 20, GOLD, 'script'))
    body += well(24, 432, 446, 50)
    body.append(field('dBatch_input', 38, 466, 26, CREAM, 420, ''))
    body.append('<g id="clearScript">' + ''.join(plate(480, 432, 56, 50, 'dark', 10)) +
                '<path d="M499 448L517 466M517 448L499 466" stroke="%s" stroke-width="4" stroke-linecap="round"/></g>' % LIT)
    body += sheet(24, 498, 512, 78)
    body.append(field('dBatch', w / 2, 538, 30, INK, 490, '-', 'middle'))
    # Why a term or the whole script was not thrown; empty otherwise.
    body.append(field('dBatch_note', w / 2, 564, 16, '#8a3a10', 490, '', 'middle'))
    body.append('<g id="script_help">' + ''.join(disc(58, 624, 30)) +
                '<path d="M50 615C50 609.5 53.6 606.6 58.3 606.6C63.3 606.6 66.5 609.6 66.5 614C66.5 619.2 59.6 620 59.6 626.4" '
                'fill="none" stroke="%s" stroke-width="4.6" stroke-linecap="round"/><circle cx="59.6" cy="634.8" r="3.2" fill="%s"/></g>' % (LIT, LIT))
    body.append('<g id="script_faves">' + ''.join(disc(128, 624, 30)) + star(128, 625, 16, LIT) + '</g>')
    body.append('<g id="btn_batch_roll">' + ''.join(plate(230, 590, 306, 70, 'gold', 16)) +
                field('value', 383, 636, 34, '#2a1608', 290, 'roll', 'middle') + '</g>')
    write('batch_background', w, h, body)

    w, h = 540, 900
    body = frame(w, h) + header(w, 60, None, 'Batch Scripts', 34)
    body += sheet(30, 96, w - 60, 712)
    body += fitted(54, 136, w - 108, SCRIPT_HELP, 796, 'ScriptHelp')
    body += button('btn_quit', 170, 824, 200, 60, 'gold', 28)
    write('ScriptHelp', w, h, body)

    w, h = 540, 760
    body = frame(w, h) + header(w, 60, None, 'Favourite Scripts', 32)
    for k in range(10):
        y = 96 + k * 56
        body += well(30, y, w - 60, 48)
        body.append(star(52, y + 24, 9, '#9a6c22'))
        body.append(field('batchFave%d' % (k + 1), 72, y + 33, 24, CREAM, w - 116, ''))
    body += button('btn_quit', 170, 676, 200, 60, 'gold', 28)
    write('ScriptFaves', w, h, body)


SCRIPT_HELP = [
    ('p', 'Type dice into the script line and tap roll; the grid is thrown again as well.'),
    ('h', 'Terms'),
    ('p', '3d6 is three six-sided dice added up; d8 and a bare 8 are each one eight-sided die, never the '
          'number 8. Write the d in lower case: 3D6 counts nothing. 2d6+3 or 1d20-1 adds a bonus or a '
          'penalty, one per term; 2:12 is any whole number from 2 to 12.'),
    ('h', 'Totals and groups'),
    ('p', 'Terms parted by single blanks add into one total: 1d8 1d6+2. Commas make groups, each totalled '
          'in brackets: 3d6,3d6,3d6 gives (11) (9) (14). At most ten groups are thrown.'),
    ('h', 'Limits'),
    ('p', 'A script holds up to 1,000 characters and 10,000 dice, a term up to 1,000 dice of at most '
          '1,000,000 sides. A term that cannot be thrown counts 0, and the line under the result says why.'),
    ('h', 'Quick keys'),
    ('p', 'Type & for + and @ for d; the first of each is changed for you.'),
    ('h', 'Favourites'),
    ('p', 'A script without a mistake joins your ten favourites: tap the star to see them and throw one again.'),
]


# ---------------------------------------------------------------- help pages

def mini_row(left, right, note):
    """A help picture: a row of two dice with the swipe that throws one of them."""
    def pic(x, y):
        o = ['<rect x="%g" y="%g" width="440" height="86" rx="10" fill="#2a1b11" stroke="#5a3c1e" stroke-width="2"/>' % (x, y)]
        o.append(die_picture(left[0], x + 14, y + 8, 70, left[1]))
        o.append(die_picture(right[0], x + 356, y + 8, 70, right[1]))
        o.append('<path d="M%g %gH%g" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (x + 110, y + 43, x + 320, ORANGE))
        ax = x + 330 if note == 'right' else x + 100
        d = 1 if note == 'right' else -1
        o.append('<path d="M%g %gL%g %gL%g %gZ" fill="%s"/>' % (ax, y + 43, ax - 16 * d, y + 33, ax - 16 * d, y + 53, ORANGE))
        return o, 100
    return ('pic', pic)


def icon_lines(items):
    """A help picture: each icon of the top bar with what it does."""
    def pic(x, y):
        o = []
        for k, (glyph, text) in enumerate(items):
            yy = y + k * 66
            o.append('<g transform="translate(%g %g) scale(1.25)">%s%s</g>' % (x, yy, ''.join(disc()), glyph))
            lines, _ = para(x + 68, yy + 24, 380, 20, INK, text)
            o += lines
        return o, len(items) * 66 + 6
    return ('pic', pic)


GEAR = ('<circle cx="22" cy="22" r="9" fill="none" stroke="%s" stroke-width="5" stroke-dasharray="3.6 2.5"/>'
        '<circle cx="22" cy="22" r="6" fill="none" stroke="%s" stroke-width="2.4"/>' % (LIT, LIT))

HELP = {
    'helpDice1': ('Throwing Dice', [
        ('p', 'Swipe across a row of dice. A swipe from left to right throws the die on the left of the row:'),
        mini_row(('d6_0', 6), ('d8_0', 8), 'right'),
        ('p', 'A swipe from right to left throws the die on the right:'),
        mini_row(('d6_0', 6), ('d8_0', 8), 'left'),
        ('p', 'On the bottom row, left to right throws the d20 and right to left the d100. Each throw is '
              'written to the roll log with your name.'),
        ('p', 'A natural 20 (or 24) and a 1 on the d20 never go unnoticed.'),
    ]),
    'helpDice2': ('Locks and Modifiers', [
        ('h', 'Locks'),
        ('p', 'Each die has a lock at the outer end of its row. Tap it to lock the die: every locked die is '
              'thrown together with the d20, a moment after it. Tap again to free it.'),
        ('h', 'Modifiers'),
        ('p', 'Double tap a lock, or right click it, to open the modifier of that die. Choose a bonus from -5 '
              'to +19 and how many of the die one swipe throws, from x1 to x5.'),
        ('p', 'reset returns to +0 and x1; OK keeps your choice for every later throw of that die, and the log '
              'shows the dice, the bonus and the total.'),
        ('h', 'Options'),
        ('p', 'The gear opens the options: the colour of your dice, how fast things move, whether thrown '
              'dice fade away, sound, and your name and campaign.'),
    ]),
    'helpDice3': ('Batch Rolls', [
        ('p', 'Choose batch above the dice. The panel shows one, two and three of each die ready thrown, and '
              'two single d20 and d100.'),
        ('p', 'Type a script such as 3d6,3d6,3d6,3d6,3d6,3d6 into the script line and tap roll: the grid is '
              'thrown again and each group of the script is totalled.'),
        ('p', 'The ? on the panel explains scripts in full; the star lists your ten favourite scripts, and the '
              'cross empties the line.'),
        ('p', 'The result goes to the roll log like any other throw. Choose roll to return to the dice.'),
    ]),
    'helpDice4': ('Sharing at the Table', [
        ('p', 'With a campaign name set in the options, the icons along the top share your game:'),
        icon_lines([(GEAR, 'options: your name and your campaign'),
                    (glyph_log(LIT), 'show or hide the roll log of your campaign'),
                    (glyph_broadcast(ORANGE), 'send your throws to the others, or keep them to yourself'),
                    ('<rect x="13" y="12.5" width="18" height="8" rx="1.5" fill="none" stroke="%s" stroke-width="2.2"/>'
                     '<path d="M22 23.5V32M17.5 28L22 32.5L26.5 28" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round"/>' % (LIT, LIT),
                     'make the roll log small or large'),
                    ('<path d="M12 15.5H32V29.5H12Z M12.5 16L22 23.5L31.5 16" fill="none" stroke="%s" stroke-width="2.2"/>' % LIT,
                     'write to one player or to everyone')]),
        ('p', 'Under the campaign "Published" nothing is shared.'),
    ]),
    'helpBattle1': ('Battle Tracker', [
        ('p', 'The battle tracker lists everyone in the fight in order of initiative, with initiative on the '
              'left and hit points on the right. A fighter down to 0 hit points turns grey.'),
        ('h', 'The buttons'),
        ('p', 'foes adds foes to the fight, typed or taken from an encounter. party sets the party, whose hit '
              'points carry over from fight to fight. refresh starts a new encounter: the foes leave and '
              'everyone rolls initiative afresh. campaign edits the encounters and party kept for your campaign.'),
        ('h', 'Fighters'),
        ('p', 'Tap a fighter to change hit points or initiative, or to take them out of the fight.'),
    ]),
    'helpBattle2': ('Foes and Party', [
        ('p', 'Foes and party members are written one to a line, the fields parted by commas:'),
        ('ex', 'Name, Init Bonus, Hit Points'),
        ('p', 'A foe line may add the most hit points and a count, to bring in a whole pack at once:'),
        ('ex', 'Wolf, 2, 9, 9, 4'),
        ('p', 'An init bonus of -99 marks a fighter who never rolls initiative and stands last.'),
        ('p', 'Encounters and parties are kept by title with your campaign on the web host, so the whole '
              'group can use them. Under "Published" the foes of published adventures are offered.'),
    ]),
    'helpList1': ('Tables and Wheels', [
        ('p', 'This tab has two modes, chosen in the menu at its top.'),
        ('h', 'Roll mode'),
        ('p', 'Set the wheels first: drag or flick a wheel, or tap its right half for one more and its left half '
              'for one less. Then tap an entry of the list to roll on it with those settings.'),
        ('h', 'Lookup mode'),
        ('p', 'Pick a number on the grid and tap an entry of the list to read that row straight from the table, '
              'without a roll.'),
        ('p', 'Flick the list to scroll it; a tap while it coasts only stops it.'),
    ]),
    'helpList2': ('Reading Results', [
        ('p', 'Results open on a page over the tab. Drag the page to read a long text.'),
        ('p', 'When there are several pages, the arrows on the bar below, or a swipe above the tab menu, turn '
              'them. close puts the pages away.'),
        ('h', 'Spells'),
        ('p', 'The i at the end of a spell opens its description; the star at its start makes it a favourite '
              'of the chosen caster, and lights up.'),
        ('h', 'Sharing'),
        ('p', 'With a campaign and the option to share table and spell results, your results are sent to the '
              'roll log of the whole table.'),
    ]),
    # Laid out by hand, so its paragraphs keep the breaks chosen there.
    'helpSpells': ('Spells', [
        ('p', ['The bar of codes picks the list: w1 to w5', 'are the wizard spells of levels 1 to 5, c1',
               'to c5 the cleric spells of levels 1 to 5.', 't/u holds the cleric powers without a',
               'level, such as turning the unholy. ** shows', 'the favourites of the caster on the wheel.',
               'A tap on a spell casts it; its i opens the', 'description, and its star adds it to the',
               'favourites or takes it out.']),
        ('h', 'Spellburn'),
        ('p', ['The spellburn wheel adds its points to the', 'spell check. At 20 the caster level is',
               'added once more, as on a natural 20.']),
        ('h', 'Casters'),
        ('p', ['Six casters keep their own level, mods,', 'action die, spellburn and list: turn the',
               'portrait wheel to change caster. The icon', 'at the top left gives the six their names.']),
    ]),
}
# Pages laid out by hand keep the blank line that parts their frame from their content.
HAND_LAID = {'helpSpells'}
# The tables tab and the spells tab open on the same first page and part after it.
SEQUENCES = [['helpDice1', 'helpDice2', 'helpDice3', 'helpDice4'], ['helpBattle1', 'helpBattle2'], ['helpList1', 'helpList2'],
             ['helpList1', 'helpSpells']]


def help_pages():
    w, h = 560, 860
    done = set()
    for seq in SEQUENCES:
        for k, name in enumerate(seq):
            if name in done:
                continue
            done.add(name)
            title, blocks = HELP[name]
            body = frame(w, h) + ([''] if name in HAND_LAID else []) + header(w, 60, None, title, 32)
            body.append(label(w - 40, 60, 18, '#b08650', '%d / %d' % (k + 1, len(seq)), 'end'))
            body += sheet(30, 96, w - 60, 652)
            body += fitted(54, 136, w - 108, blocks, 736, name)
            if k < len(seq) - 1:
                body += button('btn_quit', 40, 772, 220, 60, 'dark', 28)
                body += button('btn_continue', 300, 772, 220, 60, 'gold', 28)
            else:
                body += button('btn_quit', 170, 772, 220, 60, 'gold', 28)
            write(name, w, h, body)


if __name__ == '__main__':
    for make in (buttons, dialogs, icons, dice_dialogs, options, widgets, roll_logs, batch, help_pages):
        make()
    print('wrote %d symbols' % len(OWNED))
