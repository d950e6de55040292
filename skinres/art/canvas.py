"""The drawing surface of the skin's art, on Pillow.

Flat fills and gradients are pasted as they are, so a flat area keeps its exact colour (the
window tests find the title bands by the page panel's colour). Shapes are anti-aliased: each is
drawn SUPERSAMPLE times larger into a coverage mask of its own bounding box, which is scaled down
with a box filter and used to paste the colour. Words are set in the reference screen's faces,
Debian's Liberation fonts, by FreeType.
"""

import math
import os

from PIL import Image, ImageDraw, ImageFont

SUPERSAMPLE = 4
FONT_DIR = '/usr/share/fonts/truetype/liberation'
FONT_FILES = {'regular': 'LiberationSans-Regular.ttf', 'bold': 'LiberationSans-Bold.ttf'}


def mix(c0, c1, t):
    """Colour between c0 (t = 0) and c1 (t = 1)."""
    t = min(max(t, 0.0), 1.0)
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))


def lighter(c, t):
    return mix(c, (255, 255, 255), t)


def darker(c, t):
    return mix(c, (0, 0, 0), t)


_fonts = {}


def face(style, pixels):
    """Liberation Sans in 'regular' or 'bold' with an em of the given pixels."""
    key = (style, pixels)
    if key not in _fonts:
        path = os.path.join(FONT_DIR, FONT_FILES[style])
        if not os.path.isfile(path):
            raise SystemExit('%s is missing: the skin art needs the Liberation fonts (Debian: fonts-liberation)' % path)
        _fonts[key] = ImageFont.truetype(path, pixels)
    return _fonts[key]


def cap_height(font):
    """Height in pixels of the capitals above the baseline."""
    return -font.getbbox('H', anchor='ls')[1]


def gradient(width, height, top, bottom):
    """A vertical gradient image: top colour in the first row, bottom colour in the last."""
    column = Image.new('RGB', (1, height))
    steps = max(1, height - 1)
    column.putdata([mix(top, bottom, y / steps) for y in range(height)])
    return column.resize((width, height), Image.NEAREST)


class Canvas:
    def __init__(self, width, height, colour=(255, 255, 255)):
        self.image = Image.new('RGB', (width, height), colour)
        self.draw = ImageDraw.Draw(self.image)

    @property
    def width(self):
        return self.image.width

    @property
    def height(self):
        return self.image.height

    def cropped(self, x, y, width, height):
        """A new canvas holding the given part of this one."""
        part = Canvas(width, height)
        part.image.paste(self.image.crop((x, y, x + width, y + height)), (0, 0))
        return part

    def _clip(self, x0, y0, x1, y1):
        return (max(0, int(x0)), max(0, int(y0)), min(self.width, int(x1)), min(self.height, int(y1)))

    # --- flat areas -----------------------------------------------------------------------

    def fill(self, x0, y0, x1, y1, colour):
        """Fills [x0, x1) x [y0, y1)."""
        x0, y0, x1, y1 = self._clip(x0, y0, x1, y1)
        if x0 < x1 and y0 < y1:
            self.image.paste(tuple(colour), (x0, y0, x1, y1))

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        x0, y0, x1, y1 = int(x0), int(y0), int(x1), int(y1)
        if x0 >= x1 or y0 >= y1:
            return
        self.image.paste(gradient(x1 - x0, y1 - y0, top, bottom), (x0, y0))

    # --- anti-aliased shapes ------------------------------------------------------------------

    def _shape(self, bounds, paint, top, bottom=None, gradient_box=None, alpha=1.0):
        """Draws one shape: paint(draw, to) draws it in white on a SUPERSAMPLE-times larger mask,
        where to(x, y) maps canvas coordinates onto the mask. The covered pixels take the colour
        (laid over at the given opacity), or the vertical gradient from top to bottom over
        gradient_box (y0, y1)."""
        x0, y0, x1, y1 = self._clip(math.floor(bounds[0]) - 1, math.floor(bounds[1]) - 1,
                                    math.ceil(bounds[2]) + 1, math.ceil(bounds[3]) + 1)
        if x0 >= x1 or y0 >= y1:
            return
        s = SUPERSAMPLE
        mask = Image.new('L', ((x1 - x0) * s, (y1 - y0) * s), 0)

        def to(x, y):
            return ((x - x0) * s, (y - y0) * s)

        paint(ImageDraw.Draw(mask), to)
        mask = mask.resize((x1 - x0, y1 - y0), Image.BOX)
        if alpha < 1.0:
            mask = mask.point(lambda v: int(round(v * alpha)))
        if bottom is None or bottom == top:
            self.image.paste(tuple(top), (x0, y0, x1, y1), mask)
            return
        g0, g1 = gradient_box
        rows = Image.new('RGB', (1, y1 - y0))
        span = max(1, g1 - g0 - 1)
        rows.putdata([mix(top, bottom, (y - g0) / span) for y in range(y0, y1)])
        self.image.paste(rows.resize((x1 - x0, y1 - y0), Image.NEAREST), (x0, y0), mask)

    def rounded(self, x0, y0, x1, y1, radius, top, bottom=None, corners=(True, True, True, True)):
        """Rounded rectangle [x0, x1) x [y0, y1) with a vertical gradient.
        corners: top-left, top-right, bottom-right, bottom-left."""
        if x0 >= x1 or y0 >= y1:
            return

        def paint(draw, to):
            a, b = to(x0, y0)
            c, d = to(x1, y1)
            r = radius * SUPERSAMPLE
            if r <= 0:
                draw.rectangle((a, b, c - 1, d - 1), fill=255)
                return
            draw.rounded_rectangle((a, b, c - 1, d - 1), r, fill=255)
            # Square corners where the shape joins something below or beside it.
            squares = ((a, b, a + r, b + r), (c - 1 - r, b, c - 1, b + r), (c - 1 - r, d - 1 - r, c - 1, d - 1),
                       (a, d - 1 - r, a + r, d - 1))
            for rounded_corner, square in zip(corners, squares):
                if not rounded_corner:
                    draw.rectangle(square, fill=255)

        self._shape((x0, y0, x1, y1), paint, top, bottom, (y0, y1))

    def framed(self, x0, y0, x1, y1, radius, border, top, bottom=None, corners=(True, True, True, True)):
        """Rounded rectangle with a one-pixel border."""
        self.rounded(x0, y0, x1, y1, radius, border, border, corners)
        self.rounded(x0 + 1, y0 + 1, x1 - 1, y1 - 1, max(0, radius - 1), top, bottom, corners)

    def disc(self, cx, cy, r, colour):
        """Filled circle of radius r around (cx, cy), in pixel-edge coordinates."""
        def paint(draw, to):
            a, b = to(cx - r, cy - r)
            c, d = to(cx + r, cy + r)
            draw.ellipse((a, b, c - 1, d - 1), fill=255)

        self._shape((cx - r, cy - r, cx + r, cy + r), paint, colour)

    def arc(self, cx, cy, r, width, start_deg, end_deg, colour):
        """Band of the given width around radius r between two angles (0 = right, 90 = up)."""
        outer = r + width / 2.0

        def paint(draw, to):
            a, b = to(cx - outer, cy - outer)
            c, d = to(cx + outer, cy + outer)
            # Pillow counts angles clockwise on a screen whose y runs down.
            draw.arc((a, b, c - 1, d - 1), -end_deg, -start_deg, fill=255, width=max(1, int(round(width * SUPERSAMPLE))))

        self._shape((cx - outer, cy - outer, cx + outer, cy + outer), paint, colour)

    def line(self, x0, y0, x1, y1, colour, width=1.0):
        """Straight stroke with round ends."""
        half = width / 2.0

        def paint(draw, to):
            w = width * SUPERSAMPLE
            draw.line((to(x0, y0), to(x1, y1)), fill=255, width=max(1, int(round(w))))
            for x, y in ((x0, y0), (x1, y1)):
                a, b = to(x - half, y - half)
                c, d = to(x + half, y + half)
                draw.ellipse((a, b, c, d), fill=255)

        self._shape((min(x0, x1) - half, min(y0, y1) - half, max(x0, x1) + half, max(y0, y1) + half), paint, colour)

    def polygon(self, points, colour, alpha=1.0):
        def paint(draw, to):
            draw.polygon([to(x, y) for x, y in points], fill=255)

        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self._shape((min(xs), min(ys), max(xs), max(ys)), paint, colour, alpha=alpha)

    # --- words --------------------------------------------------------------------------------

    def text(self, x, baseline, text, colour, font):
        """Text with its baseline at the given row, starting at x."""
        self.draw.text((x, baseline), text, fill=tuple(colour), font=font, anchor='ls')

    def centred_text(self, x0, y0, x1, y1, text, colour, font, shadow=None):
        """Text centred across [x0, x1), its capitals centred down [y0, y1)."""
        x = x0 + (x1 - x0 - font.getlength(text)) / 2.0
        baseline = y0 + (y1 - y0 + cap_height(font)) // 2
        if shadow:
            self.text(round(x), baseline + 1, text, shadow, font)
        self.text(round(x), baseline, text, colour, font)

    # --- output -------------------------------------------------------------------------------

    def save_bmp(self, path):
        """Uncompressed 24-bit DIB, rows bottom-up (Pillow's BMP writer)."""
        self.image.save(path, 'BMP')
