"""A small RGB canvas for the skin's art: fills, gradients, rounded shapes, pixel text and
24-bit bottom-up .bmp output. Standard library only, so the build needs nothing beyond Python 3."""

import math
import struct

from pixelfont import GLYPHS, GLYPH_HEIGHT, GLYPH_WIDTH


def mix(c0, c1, t):
    """Colour between c0 (t = 0) and c1 (t = 1)."""
    t = min(max(t, 0.0), 1.0)
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))


def lighter(c, t):
    return mix(c, (255, 255, 255), t)


def darker(c, t):
    return mix(c, (0, 0, 0), t)


class Canvas:
    def __init__(self, width, height, colour=(255, 255, 255)):
        self.width = width
        self.height = height
        self.rows = [bytearray(bytes(colour) * width) for _ in range(height)]

    # --- pixels -------------------------------------------------------------------------

    def get(self, x, y):
        row = self.rows[y]
        return tuple(row[3 * x:3 * x + 3])

    def put(self, x, y, colour, alpha=1.0):
        if not (0 <= x < self.width and 0 <= y < self.height) or alpha <= 0.0:
            return
        if alpha < 1.0:
            colour = mix(self.get(x, y), colour, alpha)
        self.rows[y][3 * x:3 * x + 3] = bytes(colour)

    # --- filled areas -------------------------------------------------------------------

    def fill(self, x0, y0, x1, y1, colour):
        """Fills [x0, x1) x [y0, y1)."""
        x0, x1 = max(0, int(x0)), min(self.width, int(x1))
        y0, y1 = max(0, int(y0)), min(self.height, int(y1))
        if x0 >= x1:
            return
        span = bytes(colour) * (x1 - x0)
        for y in range(y0, y1):
            self.rows[y][3 * x0:3 * x1] = span

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        h = max(1, int(y1) - int(y0) - 1)
        for y in range(int(y0), int(y1)):
            self.fill(x0, y, x1, y + 1, mix(top, bottom, (y - int(y0)) / h))

    def hgradient(self, x0, y0, x1, y1, left, right):
        w = max(1, int(x1) - int(x0) - 1)
        for x in range(int(x0), int(x1)):
            self.fill(x, y0, x + 1, y1, mix(left, right, (x - int(x0)) / w))

    def rounded(self, x0, y0, x1, y1, radius, top, bottom=None, corners=(True, True, True, True)):
        """Rounded rectangle [x0, x1) x [y0, y1) with a vertical gradient and smoothed corners.
        corners: top-left, top-right, bottom-right, bottom-left."""
        bottom = bottom or top
        h = max(1, y1 - y0 - 1)
        for y in range(y0, y1):
            colour = mix(top, bottom, (y - y0) / h)
            inset_l = inset_r = 0.0
            dy = None
            if y < y0 + radius:
                dy = y0 + radius - (y + 0.5)
                use_l, use_r = corners[0], corners[1]
            elif y >= y1 - radius:
                dy = (y + 0.5) - (y1 - radius)
                use_l, use_r = corners[3], corners[2]
            if dy is not None:
                off = radius - math.sqrt(max(0.0, radius * radius - dy * dy))
                inset_l = off if use_l else 0.0
                inset_r = off if use_r else 0.0
            left = x0 + inset_l
            right = x1 - inset_r
            full_l, full_r = int(math.ceil(left)), int(math.floor(right))
            self.fill(full_l, y, full_r, y + 1, colour)
            if full_l - 1 >= x0 and full_l > left:
                self.put(full_l - 1, y, colour, full_l - left)
            if full_r < x1 and right > full_r:
                self.put(full_r, y, colour, right - full_r)

    def framed(self, x0, y0, x1, y1, radius, border, top, bottom=None, corners=(True, True, True, True)):
        """Rounded rectangle with a one-pixel border."""
        self.rounded(x0, y0, x1, y1, radius, border, border, corners)
        self.rounded(x0 + 1, y0 + 1, x1 - 1, y1 - 1, max(0, radius - 1), top, bottom, corners)

    def disc(self, cx, cy, r, colour, samples=4):
        """Filled circle, edges smoothed by supersampling."""
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                inside = 0
                for sy in range(samples):
                    for sx in range(samples):
                        px = x + (sx + 0.5) / samples - cx
                        py = y + (sy + 0.5) / samples - cy
                        if px * px + py * py <= r * r:
                            inside += 1
                if inside:
                    self.put(x, y, colour, inside / (samples * samples))

    def arc(self, cx, cy, r, width, start_deg, end_deg, colour, samples=3):
        """Band of the given width around radius r between two angles (0 = right, 90 = up)."""
        outer = r + width / 2.0
        inner = r - width / 2.0
        for y in range(int(cy - outer - 1), int(cy + outer + 2)):
            for x in range(int(cx - outer - 1), int(cx + outer + 2)):
                inside = 0
                for sy in range(samples):
                    for sx in range(samples):
                        px = x + (sx + 0.5) / samples - cx
                        py = cy - (y + (sy + 0.5) / samples)
                        d = math.hypot(px, py)
                        a = math.degrees(math.atan2(py, px))
                        if inner <= d <= outer and start_deg <= a <= end_deg:
                            inside += 1
                if inside:
                    self.put(x, y, colour, inside / (samples * samples))

    def line(self, x0, y0, x1, y1, colour, width=1.0, samples=3):
        """Straight stroke with round ends."""
        minx, maxx = int(min(x0, x1) - width - 1), int(max(x0, x1) + width + 2)
        miny, maxy = int(min(y0, y1) - width - 1), int(max(y0, y1) + width + 2)
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy or 1e-9
        half = width / 2.0
        for y in range(miny, maxy):
            for x in range(minx, maxx):
                inside = 0
                for sy in range(samples):
                    for sx in range(samples):
                        px = x + (sx + 0.5) / samples
                        py = y + (sy + 0.5) / samples
                        t = min(max(((px - x0) * dx + (py - y0) * dy) / length2, 0.0), 1.0)
                        qx, qy = x0 + t * dx - px, y0 + t * dy - py
                        if qx * qx + qy * qy <= half * half:
                            inside += 1
                if inside:
                    self.put(x, y, colour, inside / (samples * samples))

    # --- text ---------------------------------------------------------------------------

    @staticmethod
    def text_width(text, scale=1, bold=False):
        if not text:
            return 0
        step = (GLYPH_WIDTH + 1 + (1 if bold else 0)) * scale
        return len(text) * step - scale

    def text(self, x, y, text, colour, scale=1, bold=False):
        """Pixel-font text; (x, y) is the top of the capitals."""
        step = (GLYPH_WIDTH + 1 + (1 if bold else 0)) * scale
        for i, ch in enumerate(text):
            rows = GLYPHS[ch]
            for gy in range(GLYPH_HEIGHT):
                for gx in range(GLYPH_WIDTH):
                    if rows[gy][gx] != '#':
                        continue
                    px = x + i * step + gx * scale
                    py = y + gy * scale
                    self.fill(px, py, px + scale * (2 if bold else 1), py + scale, colour)

    def centred_text(self, x0, y0, x1, y1, text, colour, scale=1, bold=False, shadow=None):
        w = self.text_width(text, scale, bold)
        x = x0 + (x1 - x0 - w) // 2
        y = y0 + (y1 - y0 - 7 * scale) // 2
        if shadow:
            self.text(x, y + 1, text, shadow, scale, bold)
        self.text(x, y, text, colour, scale, bold)

    # --- output -------------------------------------------------------------------------

    def save_bmp(self, path):
        """Uncompressed 24-bit DIB, rows bottom-up, each padded to four bytes."""
        stride = (self.width * 3 + 3) & ~3
        pad = bytes(stride - self.width * 3)
        pixels = bytearray()
        for y in range(self.height - 1, -1, -1):
            row = self.rows[y]
            bgr = bytearray(len(row))
            bgr[0::3] = row[2::3]
            bgr[1::3] = row[1::3]
            bgr[2::3] = row[0::3]
            pixels += bgr + pad
        info = struct.pack('<IiiHHIIiiII', 40, self.width, self.height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
        header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
        with open(path, 'wb') as out:
            out.write(header + info + pixels)
