#!/usr/bin/python3
"""Derives the reference screen's dialog fonts from Debian's Liberation fonts (fonts-liberation):
the same outlines and advance widths, other line metrics.

The skin's page and main window templates name "Trebuchet MS" 8 pt (normal and bold) and their
art is drawn for dialog base units of 6 x 16 pixels; the About box's template names
"MS Sans Serif" 8 pt and its art is drawn for 6 x 13. At 96 DPI an 8-point face is 11 pixels to
the em. There Liberation Sans has an average width of 6 pixels and Liberation Sans Narrow Bold
one of 6 too (Liberation Sans Bold would give 7), but both have a 12-pixel line. The derived
families keep every glyph and width and change only the line: "KVA Skin Sans" has 12 pixels
above the baseline and 4 below (base units 6 x 16), "KVA Popup Sans" 10 and 3 (6 x 13). The
prefix maps the templates' faces to them (HKCU\\Software\\Wine\\Fonts\\Replacements, set by
tools/lib.sh).

The fonts' licence lets a modified version be used and passed on when its names no longer
carry the "Liberation" trademark: the faces are renamed throughout and keep the copyright and
licence text of the originals. Nothing of them is shipped with the product; they live in the
Wine prefixes of the project's own scripts.

usage: derive_dialog_font.py <source folder> <output folder>
Needs fontTools (Debian: python3-fonttools).
"""

import os
import sys

from fontTools.ttLib import TTFont

# Line metrics in font units of the 2048-unit em, each in the middle of the range that rounds
# to the wanted pixels at 11 pixels to the em.
SKIN_LINE = (2234, 745)  # 12 + 4 pixels
POPUP_LINE = (1862, 559)  # 10 + 3 pixels
# (family, style, source file, line metrics, output file)
FACES = [
    ('KVA Skin Sans', 'Regular', 'LiberationSans-Regular.ttf', SKIN_LINE, 'KvaSkinSans.ttf'),
    ('KVA Skin Sans', 'Bold', 'LiberationSansNarrow-Bold.ttf', SKIN_LINE, 'KvaSkinSans-Bold.ttf'),
    ('KVA Popup Sans', 'Regular', 'LiberationSans-Regular.ttf', POPUP_LINE, 'KvaPopupSans.ttf'),
]
TRADEMARK = 'Liberation'


def derive(family, style, source, line, target):
    font = TTFont(source)
    assert font['head'].unitsPerEm == 2048, 'the line metrics are given for a 2048-unit em'
    ascent, descent = line
    os2, hhea = font['OS/2'], font['hhea']
    os2.usWinAscent, os2.usWinDescent = ascent, descent
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, -descent, 0
    hhea.ascent, hhea.descent, hhea.lineGap = ascent, -descent, 0
    # Both faces belong to one family: the bold one is chosen by weight, with no width class
    # of its own.
    os2.usWidthClass = 5
    full = family if style == 'Regular' else '%s %s' % (family, style)
    postscript = '%s-%s' % (family.replace(' ', ''), style)
    names = font['name']
    # Typographic names and the trademark notice go; the remaining names are the new ones.
    names.names = [n for n in names.names if n.nameID not in (7, 16, 17, 18, 21, 22)]
    for record in names.names:
        if record.nameID == 1:
            record.string = family
        elif record.nameID == 2:
            record.string = style
        elif record.nameID in (3, 4):
            record.string = full
        elif record.nameID == 6:
            record.string = postscript
        elif record.nameID == 5:
            record.string = record.toUnicode() + '; line metrics changed for the KVA reference screen'
        elif record.nameID == 0:
            record.string = record.toUnicode() + '\nModified: line metrics and names changed.'
    for record in names.names:
        # The licence's own name and address (13, 14) may stay as they are.
        if record.nameID not in (13, 14):
            assert TRADEMARK not in record.toUnicode(), (source, record.nameID)
    font.save(target)


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: derive_dialog_font.py <source folder> <output folder>')
    source, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    for family, style, name, line, target in FACES:
        derive(family, style, os.path.join(source, name), line, os.path.join(out, target))


if __name__ == '__main__':
    main()
