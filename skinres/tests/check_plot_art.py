#!/usr/bin/env python3
"""The trend chart's plot art (bitmap 1101) under the chart's white pen.

The chart stretches the plot onto its 192 x 104 client area and draws its line with a white pen
anywhere in it, the zero line along the last row. So:
- every pixel of the bitmap has a contrast of at least 3:1 to white (stretching only picks or
  ANDs pixels together, which never makes one lighter than the lightest of the bitmap);
- the plot's bottom border shows on the row above the zero line, whichever source row the
  stretch takes for it;
- the stretch (the default mode ANDs the pixels it merges) makes no third colour of two
  neighbours: of each two neighbouring pixels one holds every bit of the other, so merged they
  show the darker one (a grid line on a plot whose bits it lacks would turn black).
The check first runs on a light picture of its own, which it must reject.

usage: check_plot_art.py <bmp1101.bmp>
"""

import struct
import sys

CLIENT_WIDTH, CLIENT_HEIGHT = 192, 104  # 128 x 52 dialog units at 1.5 x 2 pixels
WHITE_LUMINANCE = 1.0
MIN_CONTRAST = 3.0


def read_bmp(path):
    """Rows top-down of (r, g, b) from an uncompressed 24-bit bottom-up DIB file."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:2] != b'BM':
        raise ValueError('%s: not a bitmap file' % path)
    offset, = struct.unpack_from('<I', data, 10)
    size, width, height, _, bits, compression = struct.unpack_from('<IiiHHI', data, 14)
    if bits != 24 or compression != 0 or height <= 0:
        raise ValueError('%s: not an uncompressed 24-bit bottom-up bitmap' % path)
    stride = (width * 3 + 3) & ~3
    if offset + stride * height > len(data):
        raise ValueError('%s: cut short' % path)
    rows = []
    for y in range(height - 1, -1, -1):
        start = offset + y * stride
        rows.append([(data[start + 3 * x + 2], data[start + 3 * x + 1], data[start + 3 * x]) for x in range(width)])
    return rows


def luminance(colour):
    """Relative luminance of an sRGB colour (WCAG)."""
    def linear(c):
        c /= 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast_to_white(colour):
    return (WHITE_LUMINANCE + 0.05) / (luminance(colour) + 0.05)


def third_colours(rows):
    """Neighbouring pixels that, ANDed together, give a colour neither of them has."""
    height, width = len(rows), len(rows[0])
    for y in range(height):
        for x in range(width):
            for nx, ny in ((x + 1, y), (x, y + 1)):
                if nx >= width or ny >= height:
                    continue
                a, b = rows[y][x], rows[ny][nx]
                merged = tuple(p & q for p, q in zip(a, b))
                if merged not in (a, b):
                    yield x, y, a, nx, ny, b, merged


def faults(rows):
    """What keeps the white line from standing out on this plot; empty when nothing does."""
    found = []
    height, width = len(rows), len(rows[0])
    worst = min(((contrast_to_white(c), x, y) for y, row in enumerate(rows) for x, c in enumerate(row)))
    if worst[0] < MIN_CONTRAST:
        found.append('pixel (%d, %d) %s has a contrast of %.2f:1 to white, below %.1f:1'
                     % (worst[1], worst[2], rows[worst[2]][worst[1]], worst[0], MIN_CONTRAST))
    # The row above the zero line in the chart, and the source rows a stretch may take for it
    # (nearest row from its top or its centre): each is the frame colour across the plot.
    frame = rows[height - 1][width // 2]
    row = CLIENT_HEIGHT - 2
    for source in sorted({row * height // CLIENT_HEIGHT, int((row + 0.5) * height / CLIENT_HEIGHT)}):
        inner = rows[source][1:width - 1]
        if any(c != frame for c in inner):
            found.append('source row %d, shown just above the zero line, is not the bottom border %s' % (source, frame))
    clash = next(third_colours(rows), None)
    if clash:
        found.append('pixels (%d, %d) %s and (%d, %d) %s merge into %s' % clash)
    if contrast_to_white(frame) > 0.9 * contrast_to_white(rows[height // 2][width // 2]):
        found.append('the bottom border %s hardly differs from the plot inside' % (frame,))
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    # The check itself: the old light plot (#FFFFFF fading to #EEF3F8) must be rejected.
    light = [[(0xFF, 0xFF, 0xFF)] * 8 for _ in range(4)] + [[(0xEE, 0xF3, 0xF8)] * 8 for _ in range(4)]
    if not faults(light):
        sys.exit('the check accepts a light plot: it cannot fail')
    try:
        rows = read_bmp(sys.argv[1])
    except (OSError, ValueError) as error:
        sys.exit(str(error))
    found = faults(rows)
    for fault in found:
        print(fault)
    if found:
        sys.exit(1)
    print('plot art: every pixel at least %.1f:1 to the white line; bottom border above the zero line' % MIN_CONTRAST)


if __name__ == '__main__':
    main()
