#!/usr/bin/env python3
"""Draws the skin's bitmaps into <output folder>/bmp<id>.bmp for the resource compiler.

All art is drawn here from our own designs. The window backgrounds follow the main window's
template: dialog units times 1.5 across and 2 down, the page frame at (105, 58), the four tab
captions at y 24, the mode radios at the lower left and the footer line at y 220. Pages put
their titles at (19, 22) on a dark band (white text) and second-column titles at (241, 22) on a
light band (grey text); labels sit on the near-white panel (0xFAFAFA) and buttons at the bottom.
The drawing is Pillow's (canvas.py): anti-aliased shapes, and the words (product name, button
captions) in Liberation Sans, the face the reference screen's dialog fonts are made from.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

try:
    from canvas import Canvas, darker, face, lighter, mix  # noqa: E402
except ImportError as missing:
    sys.exit('the skin art is drawn with Pillow (Debian: python3-pil): %s' % missing)

WHITE = (255, 255, 255)
NEAR_WHITE = (0xFE, 0xFE, 0xFE)  # white inside the icon strip, where pure white is the mask
# The window body fades from BODY_TOP down to BODY_LOW at the mode switch and stays flat below,
# where the mode radios (opaque pictures on that colour) stand when the program shows them.
BODY_TOP, BODY_LOW, BODY_FLAT_FROM = (0xE9, 0xEE, 0xF3), (0xDD, 0xE4, 0xEB), 334
TITLE_TOP, TITLE_BOTTOM = (0x1E, 0x33, 0x4C), (0x2E, 0x4C, 0x6E)
TITLE_HEIGHT = 46
ACCENT = (0x3D, 0x9B, 0xD6)
TAB_SEL_TOP, TAB_SEL_BOTTOM = (0x45, 0x6E, 0x9B), (0x2B, 0x48, 0x69)
TAB_TOP, TAB_BOTTOM, TAB_BORDER = (0xF8, 0xFA, 0xFC), (0xD6, 0xE0, 0xEA), (0xA0, 0xB1, 0xC4)
TAB_OFF_TOP, TAB_OFF_BOTTOM = (0xE4, 0xE7, 0xEA), (0xD9, 0xDD, 0xE1)
PANEL, PANEL_BORDER = (0xFA, 0xFA, 0xFA), (0xC0, 0xCB, 0xD7)
BAND_DARK_TOP, BAND_DARK_BOTTOM = (0x3B, 0x60, 0x89), (0x29, 0x46, 0x66)
BAND_LIGHT_TOP, BAND_LIGHT_BOTTOM, BAND_LIGHT_BORDER = (0xF3, 0xF5, 0xF7), (0xE3, 0xE7, 0xEC), (0xD2, 0xD8, 0xDF)
STRIP_TOP, STRIP_BOTTOM = (0xF3, 0xF5, 0xF8), (0xEA, 0xEE, 0xF2)
SLATE = (0x50, 0x64, 0x79)
GOLD = (0xD9, 0xA4, 0x23)
GREEN = (0x3B, 0xA7, 0x4C)
ORANGE = (0xE8, 0x84, 0x2A)

# Tab captions of the main window's template (x, width in dialog units; y 24, height 32).
TABS = [(155, 63), (225, 64), (297, 62), (365, 65)]


def px_x(du):
    return int(round(du * 1.5))


def px_y(du):
    return int(round(du * 2))


# Page frame at (105, 58) in the main window: page dialog units to window pixels.
def page_x(du):
    return int(round(157.5 + du * 1.5))


def page_y(du):
    return int(round(116 + du * 2))


def title_band_colour(y):
    return mix(TITLE_TOP, TITLE_BOTTOM, y / (TITLE_HEIGHT - 1))


# --- shared motifs --------------------------------------------------------------------------

def wave_mark(c, cx, cy, scale, colour):
    """The utility's mark: a dot under three arcs."""
    c.disc(cx, cy, 1.8 * scale, colour)
    for i, r in enumerate((4.5, 8.0, 11.5)):
        c.arc(cx, cy, r * scale, 1.8 * scale, 45, 135, mix(colour, ACCENT, 0.25 * i))


def padlock(c, x, y, colour=GOLD):
    """8 x 9 padlock, top-left at (x, y)."""
    c.arc(x + 4, y + 4, 2.5, 1.4, 0, 180, darker(colour, 0.25))
    c.fill(x + 1, y + 4, x + 8, y + 10, colour)
    c.fill(x + 1, y + 4, x + 8, y + 5, lighter(colour, 0.4))
    c.fill(x + 4, y + 6, x + 5, y + 8, darker(colour, 0.5))


def monitor(c, x, y, colour):
    """10 x 10 screen on a foot, top-left at (x, y)."""
    c.fill(x, y, x + 10, y + 7, colour)
    c.fill(x + 1, y + 1, x + 9, y + 6, (0x9C, 0xD1, 0xF0))
    c.fill(x + 4, y + 7, x + 6, y + 9, colour)
    c.fill(x + 2, y + 9, x + 8, y + 10, colour)


def check_mark(c, cx, cy, size, colour, width):
    c.line(cx - size, cy, cx - size * 0.3, cy + size * 0.7, colour, width)
    c.line(cx - size * 0.3, cy + size * 0.7, cx + size, cy - size * 0.8, colour, width)


def emblem(c, kind, cx, cy, r, strength):
    """Faint watermark picture of a page kind."""
    ink = mix(PANEL, SLATE, strength)
    if kind == 'wizard':
        c.disc(cx, cy, r, mix(PANEL, ACCENT, strength * 0.6))
        c.disc(cx, cy - r * 0.25, r * 0.32, ink)
        c.fill(cx - r * 0.08, cy - r * 0.1, cx + r * 0.08, cy + r * 0.65, ink)
        c.fill(cx, cy + r * 0.35, cx + r * 0.25, cy + r * 0.45, ink)
        c.fill(cx, cy + r * 0.55, cx + r * 0.2, cy + r * 0.65, ink)
        c.disc(cx, cy - r * 0.25, r * 0.14, mix(PANEL, ACCENT, strength * 0.6))
    elif kind == 'done':
        c.disc(cx, cy, r, GREEN)
        c.disc(cx, cy, r - 3, lighter(GREEN, 0.15))
        check_mark(c, cx, cy, r * 0.5, NEAR_WHITE, r * 0.18)
    elif kind == 'survey':
        c.arc(cx, cy, r * 0.55, r * 0.18, -180, 180, ink)
        c.line(cx + r * 0.4, cy + r * 0.4, cx + r * 0.85, cy + r * 0.85, ink, r * 0.2)
    elif kind == 'profile':
        c.disc(cx, cy - r * 0.35, r * 0.3, ink)
        c.arc(cx, cy + r * 0.55, r * 0.55, r * 0.25, 0, 180, ink)
    elif kind == 'shield':
        c.polygon([(cx - r * 0.62, cy - r * 0.72), (cx, cy - r * 0.9), (cx + r * 0.62, cy - r * 0.72),
                   (cx + r * 0.58, cy + r * 0.05), (cx + r * 0.3, cy + r * 0.55), (cx, cy + r * 0.85),
                   (cx - r * 0.3, cy + r * 0.55), (cx - r * 0.58, cy + r * 0.05)], ink)
        check_mark(c, cx, cy - r * 0.02, r * 0.3, PANEL, r * 0.12)
    else:
        wave_mark(c, cx, cy + r * 0.4, r / 12.0, ink)


# --- window backgrounds (750 x 460) ---------------------------------------------------------

# The page frame's top left in the window: (105, 58) dialog units, rounded as the dialog manager
# rounds them.
PAGE_LEFT, PAGE_TOP = 158, 116


def window_background(selected_tab, tab_count, right_band, watermark=None, buttons='strip', left_band=True):
    c = Canvas(750, 460)
    c.vgradient(0, 0, 750, BODY_FLAT_FROM, BODY_TOP, BODY_LOW)
    c.fill(0, BODY_FLAT_FROM, 750, 460, BODY_LOW)

    # Title band with the mark and the product name; help and about icons sit at the right.
    c.vgradient(0, 0, 750, TITLE_HEIGHT, TITLE_TOP, TITLE_BOTTOM)
    c.fill(0, TITLE_HEIGHT, 750, TITLE_HEIGHT + 2, ACCENT)
    wave_mark(c, 24, 32, 1.6, lighter(ACCENT, 0.35))
    c.text(50, 27, 'KVA4410', WHITE, face('bold', 22))
    c.text(51, 40, 'Wireless LAN Utility', (0xB4, 0xC8, 0xDD), face('regular', 12))

    # Tabs under the four captions; the tab of this background is dark with the page under it.
    for i, (x, w) in enumerate(TABS):
        x0, x1 = px_x(x) + 1, px_x(x + w) - 1
        if i == selected_tab:
            c.framed(x0, 54, x1, 119, 9, darker(TAB_SEL_BOTTOM, 0.25), TAB_SEL_TOP, TAB_SEL_BOTTOM,
                     (True, True, False, False))
            c.fill(x0 + 3, 56, x1 - 3, 57, lighter(TAB_SEL_TOP, 0.3))
        elif i < tab_count:
            c.framed(x0, 58, x1, 116, 9, TAB_BORDER, TAB_TOP, TAB_BOTTOM, (True, True, False, False))
        else:
            c.framed(x0, 58, x1, 116, 9, (0xC6, 0xCC, 0xD2), TAB_OFF_TOP, TAB_OFF_BOTTOM, (True, True, False, False))

    # Left column: the adapter picture. The mode radios below it stand on the flat body with no
    # box of their own: the XP edition, and users without administrator rights, never see them.
    c.framed(6, 120, 151, 326, 8, PANEL_BORDER, (0xFD, 0xFE, 0xFF), (0xE2, 0xEA, 0xF2))
    adapter_picture(c, 78, 230)

    # Page panel under the page frame, with the title bands and the button strip.
    c.framed(158, 116, 748, 434, 7, PANEL_BORDER, PANEL, PANEL)
    if left_band:
        c.framed(page_x(4), page_y(17), page_x(226), page_y(34), 5, darker(BAND_DARK_BOTTOM, 0.2),
                 BAND_DARK_TOP, BAND_DARK_BOTTOM)
        c.fill(page_x(4) + 4, page_y(17) + 2, page_x(226) - 4, page_y(17) + 3, lighter(BAND_DARK_TOP, 0.25))
    if right_band == 'light':
        c.framed(page_x(233), page_y(17), page_x(392), page_y(34), 5, BAND_LIGHT_BORDER, BAND_LIGHT_TOP,
                 BAND_LIGHT_BOTTOM)
    elif right_band == 'dark':
        c.framed(page_x(233), page_y(17), page_x(392), page_y(34), 5, darker(BAND_DARK_BOTTOM, 0.2),
                 BAND_DARK_TOP, BAND_DARK_BOTTOM)
    if watermark:
        # Right of the widest boxes of the wizard steps (page unit 327) and above the buttons.
        emblem(c, watermark, 692, 292, 42, 0.10)
    if buttons == 'strip':
        # Across the page under its last rows (page units 130 on), from the left edge of the
        # title band, where the link page's signal captions begin.
        c.fill(page_x(3), page_y(130), 740, page_y(130) + 1, (0xE0, 0xE5, 0xEB))
        c.vgradient(page_x(3), page_y(130) + 1, 740, 430, STRIP_TOP, STRIP_BOTTOM)
    elif buttons == 'box':
        # The MAC filter page's address boxes run down to page unit 148: its two buttons stand in
        # a box of their own at the right (page units 318 to 382 across, 113 to 151 down).
        c.framed(page_x(318), page_y(113), page_x(382), page_y(151), 5, (0xD8, 0xDF, 0xE7), STRIP_TOP,
                 STRIP_BOTTOM)

    # Footer line.
    c.fill(0, 436, 750, 437, PANEL_BORDER)
    c.vgradient(0, 437, 750, 460, (0xE4, 0xE9, 0xEF), (0xCF, 0xD8, 0xE2))
    return c


def adapter_picture(c, cx, cy):
    """The USB adapter under its radio waves."""
    c.rounded(cx - 16, cy - 6, cx + 16, cy + 52, 8, (0x4A, 0x5F, 0x78), (0x2C, 0x3B, 0x4E))
    c.fill(cx - 10, cy + 52, cx + 10, cy + 70, (0xB7, 0xC0, 0xCA))
    c.fill(cx - 10, cy + 52, cx + 10, cy + 54, (0x8E, 0x99, 0xA6))
    c.fill(cx - 5, cy + 58, cx - 1, cy + 62, (0x7A, 0x86, 0x94))
    c.fill(cx + 1, cy + 58, cx + 5, cy + 62, (0x7A, 0x86, 0x94))
    c.disc(cx, cy + 8, 3, (0x5C, 0xD6, 0x7A))
    c.fill(cx - 10, cy + 20, cx + 10, cy + 22, (0x60, 0x76, 0x90))
    c.fill(cx - 10, cy + 26, cx + 10, cy + 28, (0x60, 0x76, 0x90))
    for i, r in enumerate((18, 32, 46, 60)):
        c.arc(cx, cy - 8, r, 5, 50, 130, mix(ACCENT, (0xC5, 0xE1, 0xF4), i * 0.22))


# --- pictures of the page size ---------------------------------------------------------------

def page_picture(w, h, watermark, accent=ACCENT, band=True):
    c = Canvas(w, h)
    c.vgradient(0, 0, w, h, (0xFD, 0xFD, 0xFD), (0xF2, 0xF4, 0xF7))
    c.framed(0, 0, w, h, 8, PANEL_BORDER, PANEL, (0xF3, 0xF5, 0xF8))
    c.fill(8, 3, w - 8, 6, accent)
    if band:
        c.framed(8, 34, int(w * 0.55), 66, 5, darker(BAND_DARK_BOTTOM, 0.2), BAND_DARK_TOP, BAND_DARK_BOTTOM)
    emblem(c, watermark, int(w * 0.78), int(h * 0.5), 60, 0.14)
    c.fill(10, h - 56, w - 10, h - 55, (0xE0, 0xE5, 0xEB))
    c.vgradient(10, h - 55, w - 10, h - 8, STRIP_TOP, STRIP_BOTTOM)
    return c


def done_picture():
    """The wizard's done step paints this over its whole page (597 x 316, nearly the picture's
    size): the wizard background's page panel under the check emblem, and the strip behind the
    two buttons, which lie at page units 100 to 111 (rows 200 to 222)."""
    c = window_background(2, 4, None, buttons=None, left_band=False).cropped(PAGE_LEFT, PAGE_TOP, 595, 317)
    c.fill(592, 0, 595, 317, BODY_TOP)  # past the window's right edge
    emblem(c, 'done', 297, 76, 28, 1.0)
    c.fill(4, 186, 582, 187, (0xE0, 0xE5, 0xEB))
    c.vgradient(4, 187, 582, 236, STRIP_TOP, STRIP_BOTTOM)
    return c


# --- popups ------------------------------------------------------------------------------------

def popup_background(w, h, header):
    """Chart and WPS popups: a header band with title and close button over a light body."""
    c = Canvas(w, h)
    # The body is the pages' panel colour, which the device-PIN popup's check box and PIN box
    # paint behind themselves.
    c.fill(0, 0, w, h, PANEL)
    c.vgradient(0, 0, w, header, TITLE_TOP, TITLE_BOTTOM)
    c.fill(0, header, w, header + 2, ACCENT)
    wave_mark(c, w - 70, header - 12, 1.2, lighter(TITLE_BOTTOM, 0.25))
    for edge in range(2):
        border = darker(TITLE_BOTTOM, 0.2 * edge)
        c.fill(edge, 0, edge + 1, h, border)
        c.fill(w - 1 - edge, 0, w - edge, h, border)
        c.fill(0, h - 1 - edge, w, h - edge, border)
    return c


def about_background():
    # The box shows 276 of the 278 rows: 170 units of its "MS Sans Serif" template at 13 pixels
    # per 8 units. Its frame is drawn at that height; the last rows continue it. It has no
    # buttons (its close button sits in the header), so no footer strip either.
    w, h, shown = 386, 278, 276
    c = Canvas(w, h)
    c.vgradient(0, 0, w, h, (0xFD, 0xFD, 0xFE), (0xEC, 0xF0, 0xF5))
    c.vgradient(0, 0, w, 32, TITLE_TOP, TITLE_BOTTOM)
    c.fill(0, 32, w, 34, ACCENT)
    c.text(12, 21, 'KVA4410', (0xB4, 0xC8, 0xDD), face('bold', 13))
    c.vgradient(0, 34, 48, h, (0xE3, 0xEC, 0xF5), (0xCF, 0xDC, 0xE9))
    wave_mark(c, 24, 84, 1.4, ACCENT)
    c.fill(60, 160, w - 16, 161, (0xC9, 0xD3, 0xDE))
    for edge in range(2):
        border = darker(TITLE_BOTTOM, 0.2 * edge)
        c.fill(edge, 0, edge + 1, h, border)
        c.fill(w - 1 - edge, 0, w - edge, h, border)
        c.fill(0, shown - 1 - edge, w, shown - edge, border)
    c.fill(0, shown, w, h, darker(TITLE_BOTTOM, 0))
    return c


# The trend chart's plot. Its line is drawn with a white pen, so the plot is dark: every pixel
# keeps a contrast of at least 3:1 (WCAG) to white, the frame included. The chart stretches the
# 208 x 114 pixels onto 192 x 104 and draws the zero line on its last row, so the bottom edge of
# the frame is three rows high: the row above the zero line still shows it. The stretch ANDs the
# pixels it merges (the default stretch mode), so the plot is flat and each lighter colour holds
# every bit of the darker ones: two merged pixels show the darker of the two, never a third.
PLOT = (0x10, 0x20, 0x30)
PLOT_GRID, PLOT_DECADE = (0x18, 0x2A, 0x3C), (0x1C, 0x2E, 0x3E)
PLOT_FRAME = (0x5C, 0x7E, 0xBE)
PLOT_FRAME_BOTTOM = 3


def chart_plot():
    w, h = 208, 114
    c = Canvas(w, h, PLOT)
    for x in range(16, w - 1, 16):
        c.fill(x, 1, x + 1, h - 1, PLOT_GRID)
    # A line at each decade of the scale 0 ... 1000000, on the row where the chart (52 dialog
    # units, 104 pixels high) draws that value.
    shown = 104
    for decade in range(1, 6):
        row = int(shown - shown * decade / 6 - 1)
        y = int((row + 0.5) * h / shown)
        c.fill(1, y, w - 1, y + 1, PLOT_DECADE)
    c.fill(0, 0, w, 1, PLOT_FRAME)
    c.fill(0, h - PLOT_FRAME_BOTTOM, w, h, PLOT_FRAME)
    c.fill(0, 0, 1, h, PLOT_FRAME)
    c.fill(w - 1, 0, w, h, PLOT_FRAME)
    return c


# --- small controls ----------------------------------------------------------------------------

# Button captions: Liberation Sans Bold at 11 pixels (8 pt), white on the 21-pixel faces.
def BUTTON_FACE():
    return face('bold', 11)


PRIMARY = ((0x23, 0x45, 0x6B), (0x52, 0x80, 0xB2), (0x2F, 0x58, 0x86))
SECONDARY = ((0x4E, 0x5A, 0x67), (0x8E, 0x9C, 0xAC), (0x62, 0x71, 0x83))


def button(w, h, caption, family, hover, behind=PANEL):
    border, top, bottom = family
    if hover:
        border, top, bottom = lighter(border, 0.2), lighter(top, 0.25), lighter(bottom, 0.25)
    c = Canvas(w, h, behind)
    c.framed(0, 0, w, h, 4, border, top, bottom)
    if hover:  # raised: a light top edge and a shadowed bottom edge
        c.fill(3, 1, w - 3, 2, lighter(top, 0.55))
        c.fill(3, h - 2, w - 3, h - 1, darker(bottom, 0.3))
    c.centred_text(0, 0, w, h, caption, WHITE, BUTTON_FACE(), shadow=darker(bottom, 0.45))
    return c


def round_icon(glyph, hover):
    """Help and about icons (27 x 31) on the title band at y 12."""
    w, h = 27, 31
    c = Canvas(w, h)
    for y in range(h):
        c.fill(0, y, w, y + 1, title_band_colour(12 + y))
    ring = (0x8F, 0xB3, 0xD8) if not hover else (0xCF, 0xE4, 0xF7)
    fill = (0x3F, 0x68, 0x95) if not hover else (0x6E, 0x9B, 0xCB)
    c.disc(13, 15, 11.5, ring)
    c.disc(13, 15, 10, fill)
    if hover:
        c.arc(13, 15, 7.5, 2, 30, 150, lighter(fill, 0.35))
    c.centred_text(0, 4, w, 26, glyph, WHITE, face('bold', 15))
    return c


def close_button(hover):
    w = h = 20
    c = Canvas(w, h, mix(TITLE_TOP, TITLE_BOTTOM, 0.35))
    border = (0x7E, 0x93, 0xAB) if not hover else (0xF0, 0xB4, 0xA8)
    top, bottom = ((0x4C, 0x66, 0x85), (0x3A, 0x52, 0x6F)) if not hover else ((0xF0, 0x86, 0x74), (0xD6, 0x5E, 0x4C))
    c.framed(0, 0, w, h, 4, border, top, bottom)
    if hover:
        c.fill(3, 1, w - 3, 2, lighter(top, 0.5))
    c.line(6, 6, 14, 14, WHITE, 2.0)
    c.line(14, 6, 6, 14, WHITE, 2.0)
    return c


def mode_radio(checked, style):
    c = Canvas(19, 19, BODY_LOW)
    if style == 'round':
        c.disc(9.5, 9.5, 8.5, (0x6A, 0x55, 0x93))
        c.disc(9.5, 9.5, 7, (0xFD, 0xFC, 0xFF) if not checked else (0xEE, 0xE8, 0xFA))
        if checked:
            c.disc(9.5, 9.5, 4.2, (0x5A, 0x3E, 0x9A))
            c.disc(8.5, 8.3, 1.4, (0xB9, 0xA8, 0xE0))
        else:
            c.arc(9.5, 9.5, 5.5, 1, 20, 160, (0xD8, 0xD0, 0xEA))
    else:
        c.framed(1, 1, 18, 18, 3, (0x3E, 0x62, 0x8C), (0xFD, 0xFE, 0xFF), (0xE3, 0xEB, 0xF4))
        if checked:
            check_mark(c, 9.5, 9.5, 4.5, (0x2F, 0x7A, 0xC0), 2.2)
    return c


def signal_segment(on):
    c = Canvas(9, 9, STRIP_TOP)
    if on:
        c.framed(0, 0, 9, 9, 2, (0x2A, 0x80, 0x38), (0x7D, 0xD8, 0x8A), (0x3B, 0xA7, 0x4C))
    else:
        c.framed(0, 0, 9, 9, 2, (0xB5, 0xBE, 0xC8), (0xEE, 0xF1, 0xF4), (0xD7, 0xDD, 0xE3))
    return c


def progress_background():
    c = Canvas(349, 25, PANEL)
    c.framed(0, 0, 349, 25, 6, (0x9C, 0xAC, 0xBE), (0xDF, 0xE5, 0xEC), (0xF8, 0xFA, 0xFC))
    c.fill(3, 2, 346, 3, (0xC9, 0xD2, 0xDC))
    return c


def progress_fill():
    c = Canvas(338, 12)
    c.vgradient(0, 0, 338, 12, (0x72, 0xC0, 0xF0), (0x24, 0x78, 0xBA))
    for x0 in range(-12, 338, 14):  # light stripes leaning right
        c.polygon([(x0, 0), (x0 + 5, 0), (x0 + 11, 12), (x0 + 6, 12)], WHITE, alpha=0.18)
    c.fill(0, 0, 338, 1, (0xA8, 0xDA, 0xF7))
    return c


def header_mark():
    c = Canvas(10, 10, (0xEC, 0xF0, 0xF4))
    c.rounded(0, 0, 10, 10, 2, (0x5C, 0x7C, 0xA0), (0x38, 0x57, 0x7A))
    for i in range(3):
        c.fill(3 + i, 4 + i, 7 - i, 5 + i, WHITE)
    return c


def bullet():
    c = Canvas(10, 9, PANEL)
    c.disc(4.5, 4.5, 3.6, (0x2F, 0x6E, 0xAC))
    c.disc(4.5, 4.5, 2.4, (0x4F, 0x9F, 0xDA))
    c.disc(3.8, 3.7, 0.9, (0xC8, 0xE6, 0xF8))
    return c


def icon_strip():
    """Six 45-pixel network icons on white (the mask colour)."""
    c = Canvas(271, 22, WHITE)
    blue, slate = (0x2E, 0x79, 0xC4), (0x3F, 0x51, 0x66)

    def access_point(cx):
        for r in (4.5, 8.5):
            c.arc(cx, 13, r, 1.8, 40, 140, blue)
        c.disc(cx, 13, 1.7, blue)
        c.fill(cx - 8, 15, cx + 9, 20, slate)
        c.fill(cx - 6, 17, cx - 4, 18, (0x7C, 0xE0, 0x90))
        c.fill(cx - 2, 17, cx, 18, (0x7C, 0xE0, 0x90))

    def two_computers(cx):
        monitor(c, cx - 14, 6, slate)
        monitor(c, cx + 4, 6, slate)
        for x in range(cx - 3, cx + 4, 2):
            c.fill(x, 10, x + 1, 11, blue)

    def badge(cx, colour, linked):
        c.disc(cx + 12, 7, 5.5, colour)
        if linked:
            check_mark(c, cx + 12, 7, 2.8, NEAR_WHITE, 1.5)
        else:
            c.arc(cx + 12, 7, 2.8, 1.3, -200, 60, NEAR_WHITE)

    for i in range(6):
        cx = 45 * i + 20
        if i in (2, 3):
            two_computers(cx)
        else:
            access_point(cx)
        if i in (1, 3):
            padlock(c, cx + 9, 11)
        if i == 4:
            badge(cx, ORANGE, False)
        if i == 5:
            badge(cx, GREEN, True)
    return c


# --- the catalogue -----------------------------------------------------------------------------

def catalogue():
    art = {}
    # Window backgrounds: (selected tab, tabs in use, right title band, watermark).
    art[1000] = lambda: window_background(0, 4, 'light')
    art[1001] = lambda: window_background(1, 4, 'light')
    art[1002] = lambda: window_background(2, 4, 'light')
    art[1003] = lambda: window_background(3, 4, None)
    art[1100] = lambda: window_background(2, 4, None, 'wizard')
    art[1110] = lambda: window_background(0, 3, 'light')
    art[1111] = lambda: window_background(1, 3, 'dark')
    art[1112] = lambda: window_background(2, 3, None, 'shield', buttons='box')

    # The done step's buttons lie at page units 100 to 111 (rows 200 to 222): the strip holds them.
    # The WPS status page has no title: over the adapter background it paints this picture at its
    # own size from the page's top left, the same page panel without the title band.
    art[1004] = lambda: window_background(3, 4, None, left_band=False).cropped(PAGE_LEFT, PAGE_TOP, 585, 307)
    art[1037] = done_picture
    for pid, mark in zip((1008, 1013, 1022, 1025, 1032, 1051, 1054),
                         ('survey', 'profile', 'wizard', 'shield', 'wave', 'survey', 'profile')):
        art[pid] = (lambda m: lambda: page_picture(585, 307, m))(mark)
    art[1053] = lambda: popup_background(540, 317, 72)
    art[1048] = about_background
    art[1101] = chart_plot
    art[319] = progress_background
    art[318] = progress_fill
    art[317] = icon_strip
    art[316] = header_mark
    art[315] = bullet
    art[1007] = lambda: signal_segment(True)
    art[1052] = lambda: signal_segment(False)
    art[1044] = lambda: round_icon('i', True)
    art[1046] = lambda: round_icon('i', False)
    art[1045] = lambda: round_icon('?', True)
    art[1047] = lambda: round_icon('?', False)
    art[1050] = lambda: close_button(True)
    art[1049] = lambda: close_button(False)
    art[1108] = lambda: mode_radio(True, 'round')
    art[1109] = lambda: mode_radio(False, 'round')
    art[1106] = lambda: mode_radio(True, 'square')
    art[1107] = lambda: mode_radio(False, 'square')

    # Buttons: (hover id, normal id, width, caption, family).
    buttons = [
        (1006, 1005, 80, 'Trend Chart', PRIMARY),
        (1010, 1009, 80, 'Connect', PRIMARY),
        (1012, 1011, 66, 'Scan', PRIMARY),
        (1015, 1014, 66, 'Delete', SECONDARY),
        (1017, 1016, 66, 'Edit', SECONDARY),
        (1019, 1018, 66, 'Add', PRIMARY),
        (1024, 1023, 66, 'Save', PRIMARY),
        (1027, 1026, 66, 'Select', PRIMARY),
        (1031, 1030, 66, 'Next', PRIMARY),
        (1034, 1033, 66, 'Back', SECONDARY),
        (1036, 1035, 66, 'Exit', SECONDARY),
        (1102, 1103, 66, 'Cancel', SECONDARY),
        (1104, 1105, 66, 'Start', PRIMARY),
        (1113, 1114, 66, 'Refresh', PRIMARY),
        (1039, 1038, 97, 'Activate Later', SECONDARY),
        (1041, 1040, 97, 'Activate Now', PRIMARY),
        # Spare faces in the same style (no page uses them).
        (1021, 1020, 66, 'Apply', PRIMARY),
        (1029, 1028, 66, 'OK', SECONDARY),
        (1043, 1042, 80, 'Apply', PRIMARY),
    ]
    for hover_id, normal_id, width, caption, family in buttons:
        art[hover_id] = (lambda w, t, f: lambda: button(w, 21, t, f, True))(width, caption, family)
        art[normal_id] = (lambda w, t, f: lambda: button(w, 21, t, f, False))(width, caption, family)
    return art


def main():
    if len(sys.argv) != 2:
        sys.exit('usage: make_skin_art.py <output folder>')
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    art = catalogue()
    assert len(art) == 75, len(art)
    for pid, draw in sorted(art.items()):
        draw().save_bmp(os.path.join(out, 'bmp%d.bmp' % pid))


if __name__ == '__main__':
    main()
