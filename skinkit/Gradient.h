#pragma once
#include <windows.h>

#include <climits>
#include <vector>

#include "classlib/CDC.h"

// One band of a gradient: a colour over a run of pixels.
struct CGradElement {
    COLORREF color;
    int length;
};
typedef std::vector<CGradElement> CGradElementArray;

// A multi-colour linear gradient painted as one band per colour step (not a line per pixel).
// It can paint a window [start, end) of its length, shift itself cyclically, run in four
// directions, keeps to 236 bands on palette displays and paints one solid colour below 8 bits
// per pixel. A derived class may replace any of the three band makers.
class CGradient {
public:
    enum { kLeftToRight = 0, kRightToLeft = 1, kTopToBottom = 2, kBottomToTop = 3 };
    static constexpr UINT kNoBandLimit = UINT_MAX;
    static constexpr UINT kPaletteBands = 236;

    CGradient() = default;
    virtual ~CGradient();
    CGradient(const CGradient&) = delete;
    CGradient& operator=(const CGradient&) = delete;

    // Start and end are positions along the length (end -1 = the whole length); offset is a
    // cyclic shift in pixels.
    virtual void Draw(CDC* dc, const RECT& rect, int start, int end, int offset);
    // Appends the bands of the window [start, end) of the gradient shifted by `offset`.
    virtual void MakeEntries(CGradElementArray& bands, int offset, int length, int start, int end, UINT limit);
    // Appends the bands of the window [start, end) of the unshifted gradient.
    virtual void MakeSegmentEntries(CGradElementArray& bands, int length, int start, int end, UINT limit);
    // Appends the bands of the window [start, end) of one segment between two colours.
    virtual void InterpolateEntries(CGradElementArray& bands, COLORREF first, COLORREF second, int length, int start,
                                    int end, UINT limit);

    // `count` colours spread evenly (at least two; fewer leave the gradient empty, which
    // paints nothing).
    void SetColors(int count, COLORREF first, COLORREF second, ...);
    void SetDirection(int direction) { m_nDirection = direction; }
    int GetDirection() const { return m_nDirection; }
    void SetUsePalette(bool use) { m_bUsePalette = use; }
    const std::vector<COLORREF>& GetColors() const { return m_colors; }
    HPALETTE GetPalette() const { return m_palette; }

    // The rectangle of the band from `start` to `end` (-1 = the whole length) along the direction.
    CRect GetBandRect(const RECT& rect, int start, int end) const;
    // Builds the palette of the gradient (palette displays, with the palette switched on).
    void BuildPalette();

private:
    void DeletePalette();
    bool IsVertical() const { return m_nDirection == kTopToBottom || m_nDirection == kBottomToTop; }

    std::vector<COLORREF> m_colors;
    bool m_bUsePalette = false;
    HPALETTE m_palette = nullptr; // owned
    std::vector<double> m_stops; // percent of the length per pair of neighbouring colours
    int m_nDirection = kLeftToRight;
};
