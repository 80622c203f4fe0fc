#!/usr/bin/env python3
"""Writes the tools tab's symbols into assets/symbols/: the generator list's frame, the
result panel, the copy toast and the notes panel.

They share the frame, plates and sheets of the dialogs, so the helpers come from
svgart.py. Run it from anywhere; it rewrites only the files it owns."""
import svgart as art

write, frame, sheet, well, plate, button, ring, field, label = (
    art.write, art.frame, art.sheet, art.well, art.plate, art.button, art.ring, art.field, art.label)
CREAM, GOLD, INK, DISPLAY, BODY = art.CREAM, art.GOLD, art.INK, art.DISPLAY, art.BODY


def generator_screen():
    # The list covers all but the bottom rim, which shows under its last row.
    w, h = 600, 800
    write('GeneratorScreen', w, h, frame(w, h) + ['<rect x="0" y="786" width="600" height="4" fill="url(#zBrass)" opacity=".8"/>'])


def generator_results():
    w, h = 600, 790
    body = frame(w, h) + sheet(12, 18, 576, 672)
    x = 14
    for id_, finish in (('btnGenerateCopy', 'dark'), ('btnGenerateEmail', 'dark'), ('btnOK', 'gold'), ('btnReroll', 'dark')):
        body += button(id_, x, 706, 134, 64, finish, 23)
        x += 146
    write('GeneratorScreenResults', w, h, body)


def data_copied():
    w, h = 440, 120
    # Solid, large and bright: the toast shows only briefly and must read at a glance.
    body = frame(w, h) + [field('message', w / 2, 73, 36, '#fff4d8', w - 40, '', 'middle', weight='bold')]
    write('DataCopied', w, h, body)


def notes_text():
    w, h = 580, 800
    body = frame(w, h)
    # The two page selectors, each with the ring that marks the chosen page.
    body += ['<g id="noteSelectNotes">'] + plate(24, 22, 256, 56, 'dark') + [
        field('title', 152, 59, 28, CREAM, 240, 'Notes', 'middle'), '</g>']
    body += ['<g id="noteSelectShare">'] + plate(300, 22, 256, 56, 'dark') + [
        label(428, 59, 28, CREAM, 'Shared', 'middle'), '</g>']
    body.append(ring('noteSelectNotesBox', 20, 18, 264, 64, 14, 4))
    body.append(ring('noteSelectShareBox', 296, 18, 264, 64, 14, 4))
    # Seven note buttons, each beside its title.
    top, pitch = 96, 50
    for i in range(1, 8):
        y = top + (i - 1) * pitch
        body += button('btn%d' % i, 24, y, 58, 44, 'brown', 24)
        body += well(94, y, 462, 44)
        body.append(field('txtNote%dTitle' % i, 106, y + 30, 22, CREAM, 438, '', family='text'))
    body.append(ring('btn_border', 22, top + 1, 62, 42, 10, 4))
    # The body of the shown note, on parchment.
    body += sheet(24, 452, 532, 276)
    body.append(field('note', 38, 480, 21, INK, 504, '', family='text'))
    # The share button and its pointer-over light.
    body += ['<g id="notes2Share">'] + plate(170, 738, 240, 50, 'gold') + [
        label(290, 772, 25, '#2a1608', 'share note', 'middle'),
        '<rect id="notes2ShareBackground" x="172" y="740" width="236" height="46" rx="11" fill="#fff3c4" opacity=".3"/>',
        '</g>']
    # The share page: parchment over the note page, with the shared results on it.
    body += ['<g id="shareField">'] + sheet(24, 96, 532, 690) + ['</g>']
    body.append(field('shareText', 38, 124, 20, INK, 504, '', family='text'))
    write('NotesText', w, h, body)


if __name__ == '__main__':
    for make in (generator_screen, generator_results, data_copied, notes_text):
        make()
    print('wrote %s' % ', '.join(art.OWNED))
