/*
 * Paints a gradient as a row of solid bands. Draw asks MakeEntries for the colour and length of
 * the bands in the wanted window and fills them one after another, with GetBandRect turning
 * positions along the gradient into rectangles for the set direction. MakeEntries handles the
 * cyclic shift and rests on MakeSegmentEntries, which splits the length among the colour pairs and
 * has InterpolateEntries append the bands of a pair. SetColors must come first, and it also drops
 * the palette that BuildPalette derives from the colours.
 */
#include "Gradient.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>

#include "classlib/Gdi.h"

namespace {

// A COLORREF holds red in its lowest byte, so shift 0 gives red, 8 green and 16 blue. The result
// is signed because differences between channels may be negative.
int Channel(COLORREF color, int shift) { return static_cast<int>((color >> shift) & 0xFF); }

// The palette-relative form of a colour (PALETTERGB).
const COLORREF kPaletteRelative = 0x02000000;

} // namespace

CGradient::~CGradient() { DeletePalette(); }

void CGradient::DeletePalette()
{
    if (m_palette) ::DeleteObject(m_palette);
    m_palette = nullptr;
}

// The further arguments must be count - 2 values of type COLORREF, since va_arg reads them
// unchecked.
void CGradient::SetColors(int count, COLORREF first, COLORREF second, ...)
{
    m_colors.clear();
    m_stops.clear();
    // The palette was made from the old colours, and Draw builds a new one only while m_palette is
    // null.
    DeletePalette();
    if (count < 2) return;
    m_colors.push_back(first);
    m_colors.push_back(second);
    va_list more;
    va_start(more, second);
    for (int i = 2; i < count; ++i) m_colors.push_back(va_arg(more, COLORREF));
    va_end(more);
    // One share per pair of neighbours: three colours give two stops of 50 percent.
    m_stops.assign(static_cast<size_t>(count - 1), 100.0 / (count - 1));
}

CRect CGradient::GetBandRect(const RECT& rect, int start, int end) const
{
    CRect band(rect);
    if (IsVertical()) {
        const int height = rect.bottom - rect.top;
        if (end == -1) end = height;
        // In a reversed direction positions count from the far edge: with height 100, the band 10
        // to 30 of kBottomToTop lies 70 to 90 below the top.
        band.top = rect.top + (m_nDirection == kTopToBottom ? start : height - end);
        band.bottom = band.top + (end - start);
    } else {
        const int width = rect.right - rect.left;
        if (end == -1) end = width;
        band.left = rect.left + (m_nDirection == kLeftToRight ? start : width - end);
        band.right = band.left + (end - start);
    }
    return band;
}

void CGradient::Draw(CDC* dc, const RECT& rect, int start, int end, int offset)
{
    const bool paletteDisplay = (dc->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0;
    if (!paletteDisplay && dc->GetDeviceCaps(BITSPIXEL) * dc->GetDeviceCaps(PLANES) < 8) {
        if (!m_colors.empty()) dc->FillSolidRect(GetBandRect(rect, start, end), m_colors.front());
        return;
    }
    const int length = IsVertical() ? rect.bottom - rect.top : rect.right - rect.left;
    if (end == -1) end = length;
    const UINT limit = paletteDisplay ? kPaletteBands : kNoBandLimit;

    CGradElementArray bands;
    MakeEntries(bands, offset, length, start, end, limit);

    HPALETTE previous = nullptr;
    bool selected = false;
    if (paletteDisplay && m_bUsePalette) {
        if (!m_palette) BuildPalette();
        if (m_palette) {
            previous = ::SelectPalette(dc->m_hDC, m_palette, FALSE);
            ::RealizePalette(dc->m_hDC);
            selected = true;
        }
    }
    int p = start;
    for (const CGradElement& band : bands) {
        const CRect area = GetBandRect(rect, p, p + band.length);
        if (paletteDisplay) {
            // kPaletteRelative makes GDI match the colour against the palette selected above;
            // without one the plain colour is used.
            CBrush brush(selected ? (band.color | kPaletteRelative) : band.color);
            dc->FillRect(area, &brush);
        } else {
            dc->FillSolidRect(area, band.color);
        }
        p += band.length;
    }
    // The DC gives the palette back here, because this object owns it and deletes it when the
    // colours change.
    if (selected) ::SelectPalette(dc->m_hDC, previous, TRUE);
}

void CGradient::MakeEntries(CGradElementArray& bands, int offset, int length, int start, int end, UINT limit)
{
    // Brings the shift into 0 to length - 1: with length 100, -30 becomes 70 and 130 becomes 30. A
    // zero length is kept away from the remainder, which would divide by it.
    if (length == 0) {
        offset = 0;
    } else {
        while (offset < 0) offset += length;
        offset %= length;
    }
    if (offset == 0 || m_colors.size() < 2) {
        MakeSegmentEntries(bands, length, start, end, limit);
        return;
    }
    if (end == -1) end = length;
    CGradElementArray whole;
    // The bands of the whole length are needed first, since the window applies to the shifted
    // gradient.
    MakeSegmentEntries(whole, length, 0, -1, limit);
    if (whole.size() < 2) {
        bands.push_back({m_colors.front(), end - start});
        return;
    }
    // The last `offset` pixels come first: split the band the cut falls in.
    const int cut = length - offset;
    // With length 100 and offset 30 the cut is at 70: a band from 60 to 80 leaves 10 pixels at the
    // end of back and 10 at the start of front, so position 70 is shown at 0.
    CGradElementArray front, back;
    int p = 0;
    for (const CGradElement& band : whole) {
        const int bandEnd = p + band.length;
        if (bandEnd <= cut) {
            back.push_back(band);
        } else if (p >= cut) {
            front.push_back(band);
        } else {
            back.push_back({band.color, cut - p});
            front.push_back({band.color, bandEnd - cut});
        }
        p = bandEnd;
    }
    front.insert(front.end(), back.begin(), back.end());

    p = 0;
    for (const CGradElement& band : front) {
        const int bandEnd = p + band.length;
        // Only the part inside the window counts: for the window 10 to 50, a band from 0 to 30
        // adds 20 pixels.
        if (bandEnd > start) bands.push_back({band.color, std::min(bandEnd, end) - std::max(p, start)});
        if (bandEnd >= end) break;
        p = bandEnd;
    }
}

void CGradient::MakeSegmentEntries(CGradElementArray& bands, int length, int start, int end, UINT limit)
{
    if (end == -1) end = length;
    if (m_colors.empty()) return;
    if (m_colors.size() == 1) {
        bands.push_back({m_colors.front(), end - start});
        return;
    }
    const UINT segments = static_cast<UINT>(m_colors.size() - 1);
    // The limit is shared evenly: three colours under a limit of 236 leave 118 bands per pair.
    const UINT segmentLimit = limit / segments;
    double c = 0;
    for (UINT i = 0; i < segments; ++i) {
        const int segmentStart = static_cast<int>(length * c / 100);
        c += m_stops[i];
        // The last segment ends at length itself, so rounding loses no pixel: four colours over
        // 100 pixels break at 33, 66 and 100.
        const int segmentEnd = i + 1 == segments ? length : static_cast<int>(length * c / 100);
        if (segmentEnd <= start) continue;
        InterpolateEntries(bands, m_colors[i], m_colors[i + 1], segmentEnd - segmentStart,
                           std::max(segmentStart, start) - segmentStart, std::min(segmentEnd, end) - segmentStart,
                           segmentLimit);
        if (segmentEnd >= end) break;
    }
}

void CGradient::InterpolateEntries(CGradElementArray& bands, COLORREF first, COLORREF second, int length, int start,
                                   int end, UINT limit)
{
    if (end == -1) end = length;
    const int dR = Channel(second, 0) - Channel(first, 0);
    const int dG = Channel(second, 8) - Channel(first, 8);
    const int dB = Channel(second, 16) - Channel(first, 16);
    // One step per unit of the channel that changes most, but no more than the limit or the
    // pixels. Black to RGB(200, 100, 0) over 400 pixels gives 200 steps of 2 pixels; over 50
    // pixels it gives 50 steps with red rising by 4.
    UINT steps = static_cast<UINT>(std::max({std::abs(dR), std::abs(dG), std::abs(dB)}));
    if (steps > limit) steps = limit;
    if (steps > static_cast<UINT>(length)) steps = static_cast<UINT>(length);
    // Equal colours, a zero length or a zero limit would otherwise divide by zero below.
    if (steps == 0) steps = 1;

    // Single-precision steps, multiplied out in double precision: the colours and band edges
    // the gradient has always shown.
    const float stepR = static_cast<float>(dR) / steps;
    const float stepG = static_cast<float>(dG) / steps;
    const float stepB = static_cast<float>(dB) / steps;
    const float stepLength = static_cast<float>(length) / steps;
    for (UINT i = 0; i < steps; ++i) {
        const int bandStart = static_cast<int>(static_cast<double>(i) * stepLength);
        const int bandEnd = i + 1 == steps ? length : static_cast<int>(static_cast<double>(i + 1) * stepLength);
        if (bandEnd <= start) continue;
        // The first band shows `first` exactly and the last stays a step short of `second`, the
        // colour the next segment starts with.
        const int r = (Channel(first, 0) + static_cast<int>(static_cast<double>(i) * stepR)) & 0xFF;
        const int g = (Channel(first, 8) + static_cast<int>(static_cast<double>(i) * stepG)) & 0xFF;
        const int b = (Channel(first, 16) + static_cast<int>(static_cast<double>(i) * stepB)) & 0xFF;
        bands.push_back({RGB(r, g, b), std::min(bandEnd, end) - std::max(bandStart, start)});
        if (bandEnd >= end) break;
    }
}

void CGradient::BuildPalette()
{
    if (!m_bUsePalette || m_palette) return;
    CGradElementArray bands;
    // The palette samples the unshifted gradient over 236 positions, so it serves every offset and
    // size until the colours change.
    MakeEntries(bands, 0, kPaletteBands, 0, kPaletteBands, kPaletteBands);
    if (bands.empty()) return;
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + bands.size() * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(bands.size());
    for (size_t i = 0; i < bands.size(); ++i) {
        palette->palPalEntry[i] = {GetRValue(bands[i].color), GetGValue(bands[i].color), GetBValue(bands[i].color), 0};
    }
    m_palette = ::CreatePalette(palette);
}
