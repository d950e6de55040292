/*
 * Checks a gradient in two stages: MakeEntries cuts a length into bands of one colour each, and
 * Draw paints such bands for a given direction, window and offset. The band tests compare lengths
 * and colours as numbers. The drawing tests paint into a Capture and compare pixels, where
 * kSentinel marks what was not painted. Displays with few colours or a palette are played through
 * a device-capabilities hook that stays installed as long as a PlayedDisplay object lives.
 */
#include <gtest/gtest.h>

#include "SkinTestSupport.h"
#include "classlib/DeviceCaps.h"
#include "skinkit/Gradient.h"

namespace {

// A COLORREF holds red in its lowest byte and blue in its third, so 0x0000FF is red and 0x00FFFF
// yellow.
const COLORREF kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0x0000FF, kYellow = 0x00FFFF, kGreen = 0x00FF00;

// A band stores only its length; its start is the sum of the lengths before it, so lengths 30, 30,
// 30 start at 0, 30 and 60.
std::vector<int> BandStarts(const CGradElementArray& bands)
{
    std::vector<int> starts;
    int p = 0;
    for (const CGradElement& band : bands) {
        starts.push_back(p);
        p += band.length;
    }
    return starts;
}

int TotalLength(const CGradElementArray& bands)
{
    int total = 0;
    for (const CGradElement& band : bands) total += band.length;
    return total;
}

// The defaults ask for the whole gradient: an end of -1 means up to the full length. Note that
// MakeEntries takes the offset before the length.
CGradElementArray Bands(CGradient& gradient, int length, int start = 0, int end = -1, int offset = 0,
                        UINT limit = CGradient::kNoBandLimit)
{
    CGradElementArray bands;
    gradient.MakeEntries(bands, offset, length, start, end, limit);
    return bands;
}

TEST(Gradient, BlackToWhiteOverAThousandPixelsGivesOneBandPerGreyStep)
{
    CGradient gradient;
    gradient.SetColors(2, kBlack, kWhite);
    const CGradElementArray bands = Bands(gradient, 1000);
    ASSERT_EQ(255u, bands.size());
    EXPECT_EQ(kBlack, bands.front().color);
    const std::vector<int> starts = BandStarts(bands);
    // The start is rounded down afresh for each band: band 1 begins at 3, band 2 at 7, band 3 at
    // 11. Rounding errors therefore do not add up, and the lengths still total 1000.
    for (int i = 0; i < 255; ++i) EXPECT_EQ(i * 1000 / 255, starts[i]) << "band " << i;
    EXPECT_EQ(1000, TotalLength(bands));
}

TEST(Gradient, RedToYellowStepsGreenBySinglePrecisionSteps)
{
    CGradient gradient;
    gradient.SetColors(2, kRed, kYellow);
    const CGradElementArray bands = Bands(gradient, 100);
    ASSERT_EQ(100u, bands.size());
    for (const CGradElement& band : bands) EXPECT_EQ(1, band.length);
    // In exact arithmetic band 20 would have green 255 * 20 / 100 = 51 and band 40 would have 102.
    // The step 2.55 lies slightly lower in single precision, so cutting off the fraction gives 50
    // and 101.
    const struct {
        int band;
        int green;
    } cases[] = {{0, 0}, {20, 50}, {21, 53}, {40, 101}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.green, GetGValue(bands[c.band].color)) << "band " << c.band;
        EXPECT_EQ(0xFF, GetRValue(bands[c.band].color));
        EXPECT_EQ(0, GetBValue(bands[c.band].color));
    }
}

TEST(Gradient, SegmentsOfTheProgressColoursAndEqualColours)
{
    // Equal colours need no steps, so the whole length becomes one band.
    CGradient equal;
    equal.SetColors(2, kGreen, kGreen);
    const CGradElementArray one = Bands(equal, 77);
    ASSERT_EQ(1u, one.size());
    EXPECT_EQ(77, one[0].length);
    EXPECT_EQ(kGreen, one[0].color);

    CGradient progress;
    // Four colours make three segments of 90 / 3 = 30 pixels each. The middle one has equal ends
    // and collapses into a single band, so band 31 starts at pixel 60.
    progress.SetColors(4, kRed, kYellow, kYellow, kGreen);
    const CGradElementArray bands = Bands(progress, 90);
    ASSERT_EQ(61u, bands.size()); // 30 one-pixel steps, one yellow band, 30 steps
    EXPECT_EQ(kRed, bands[0].color);
    EXPECT_EQ(kYellow, bands[30].color);
    EXPECT_EQ(30, bands[30].length);
    EXPECT_EQ(kYellow, bands[31].color); // the last segment begins with its first colour itself
    EXPECT_EQ(90, TotalLength(bands));
    EXPECT_EQ(60, BandStarts(bands)[31]);
}

// Draws into a fresh 100 x 10 capture and returns the colours of row 5.
std::vector<COLORREF> DrawRow(CGradient& gradient, int start, int end, int offset)
{
    Capture capture(100, 10);
    CDC* dc = CDC::FromHandle(capture.dc());
    gradient.Draw(dc, CRect(0, 0, 100, 10), start, end, offset);
    std::vector<COLORREF> row;
    for (int x = 0; x < 100; ++x) row.push_back(capture.At(x, 5));
    return row;
}

TEST(Gradient, WindowsDirectionsAndOffsetsPaintTheWholeGradientsColours)
{
    CGradient gradient;
    gradient.SetColors(2, kRed, kYellow);
    const std::vector<COLORREF> whole = DrawRow(gradient, 0, -1, 0);
    ASSERT_EQ(kRed, whole[0]);
    // If the colours did not differ along the row, the mirrored and shifted comparisons below
    // would prove nothing.
    ASSERT_NE(whole[10], whole[60]);

    // A window cuts a piece out of the full gradient; it does not squeeze all the colours into its
    // 40 pixels.
    const std::vector<COLORREF> window = DrawRow(gradient, 0, 40, 0);
    for (int x = 0; x < 100; ++x) EXPECT_EQ(x < 40 ? whole[x] : kSentinel, window[x]) << "window x " << x;

    gradient.SetDirection(CGradient::kRightToLeft);
    const std::vector<COLORREF> mirrored = DrawRow(gradient, 0, 40, 0);
    // Position 0 now lies at the right edge, so x 99 shows whole[0], x 60 shows whole[39], and the
    // pixels left of 60 stay unpainted.
    for (int x = 0; x < 100; ++x) EXPECT_EQ(x >= 60 ? whole[99 - x] : kSentinel, mirrored[x]) << "mirrored x " << x;
    EXPECT_EQ(kRed, mirrored[99]);

    gradient.SetDirection(CGradient::kLeftToRight);
    const std::vector<COLORREF> shifted = DrawRow(gradient, 0, -1, 25);
    // The offset moves the colours to the right and wraps them round: x 25 shows whole[0] and x 0
    // shows whole[75].
    for (int x = 0; x < 100; ++x) EXPECT_EQ(whole[(x + 75) % 100], shifted[x]) << "shifted x " << x;
    // Offsets count modulo the length, so -75 on 100 pixels equals 25.
    const std::vector<COLORREF> shiftedBack = DrawRow(gradient, 0, -1, -75);
    EXPECT_EQ(shifted, shiftedBack);
}

TEST(Gradient, VerticalDirectionsRunDownAndUp)
{
    CGradient gradient;
    gradient.SetColors(2, kBlack, kWhite);
    const CRect rect(10, 20, 30, 120);
    gradient.SetDirection(CGradient::kTopToBottom);
    // The rectangle is 100 pixels high from y 20. Positions 5 to 25 are counted down from the top
    // here, giving 25 to 45, and up from the bottom at 120 below, giving 95 to 115.
    EXPECT_EQ(CRect(10, 25, 30, 45), gradient.GetBandRect(rect, 5, 25));
    gradient.SetDirection(CGradient::kBottomToTop);
    EXPECT_EQ(CRect(10, 95, 30, 115), gradient.GetBandRect(rect, 5, 25));
    EXPECT_EQ(CRect(10, 20, 30, 120), gradient.GetBandRect(rect, 0, -1));
}

// Plays a display of a given kind for the device queries of one test.
struct PlayedDisplay {
    // The hook is a plain function with no object to carry its state, so the played values sit in
    // statics, and two objects alive at once would share them.
    static int& Bits()
    {
        static int bits = 0;
        return bits;
    }
    static bool& Palette()
    {
        static bool palette = false;
        return palette;
    }
    // With bits at 0 the real depth is passed on. Otherwise planes are answered as 1, so that bits
    // times planes equals the played depth. The palette flag is forced either way, which keeps the
    // tests independent of the machine's display.
    static int Answer(HDC, int index, int real)
    {
        if (index == BITSPIXEL && Bits()) return Bits();
        if (index == PLANES && Bits()) return 1;
        if (index == RASTERCAPS) return Palette() ? (real | RC_PALETTE) : (real & ~RC_PALETTE);
        return real;
    }
    PlayedDisplay(int bits, bool palette)
    {
        Bits() = bits;
        Palette() = palette;
        m_previous = KvaSetDeviceCapsHook(&Answer);
    }
    ~PlayedDisplay() { KvaSetDeviceCapsHook(m_previous); }
    KvaDeviceCapsHook m_previous;
};

TEST(Gradient, BelowEightBitsOneRectangleOfTheFirstColour)
{
    CGradient gradient;
    gradient.SetColors(2, kRed, kGreen);
    // Four bits per pixel give sixteen colours, too few for bands; the window from 10 to 50 must
    // still be respected.
    PlayedDisplay display(4, false);
    const std::vector<COLORREF> row = DrawRow(gradient, 10, 50, 0);
    for (int x = 0; x < 100; ++x) EXPECT_EQ(x >= 10 && x < 50 ? kRed : kSentinel, row[x]) << x;
}

TEST(Gradient, FewerThanTwoColoursPaintNothing)
{
    CGradient gradient;
    gradient.SetColors(2, kRed, kGreen);
    // The count decides, not the number of arguments passed: one colour is too few and also
    // discards the two set before.
    gradient.SetColors(1, kRed, kGreen);
    EXPECT_TRUE(gradient.GetColors().empty());
    // Covers both ways of drawing, the real depth and the solid rectangle used below eight bits.
    for (int bits : {0, 4}) {
        PlayedDisplay display(bits, false);
        const std::vector<COLORREF> row = DrawRow(gradient, 0, -1, 0);
        for (int x = 0; x < 100; ++x) EXPECT_EQ(kSentinel, row[x]) << bits << " bits, x " << x;
    }
}

// Records what Draw asked the band maker for.
class RecordingGradient : public CGradient {
public:
    void MakeEntries(CGradElementArray& bands, int offset, int length, int start, int end, UINT limit) override
    {
        // The base has to run first, since the number of bands is known only once it has filled
        // the array.
        CGradient::MakeEntries(bands, offset, length, start, end, limit);
        m_limits.push_back(limit);
        m_bandCounts.push_back(bands.size());
    }
    std::vector<UINT> m_limits;
    std::vector<size_t> m_bandCounts;
};

TEST(Gradient, APaletteDisplayKeepsTo236BandsAndBuildsItsPalette)
{
    RecordingGradient gradient;
    // Three segments share the 236 bands: 236 / 3 rounds down to 78 each, 234 in all. Without the
    // limit each black and white segment could use up to 255 steps.
    gradient.SetColors(4, kBlack, kWhite, kBlack, kWhite);
    gradient.SetUsePalette(true);
    PlayedDisplay display(0, true);
    Capture capture(1000, 4);
    gradient.Draw(CDC::FromHandle(capture.dc()), CRect(0, 0, 1000, 4), 0, -1, 0);
    ASSERT_FALSE(gradient.m_limits.empty());
    EXPECT_EQ(CGradient::kPaletteBands, gradient.m_limits.back());
    EXPECT_EQ(3u * 78u, gradient.m_bandCounts.back());
    ASSERT_NE(nullptr, gradient.GetPalette());
    // With a null buffer GetPaletteEntries copies nothing and returns the number of entries in the
    // palette.
    EXPECT_EQ(3 * 78, ::GetPaletteEntries(gradient.GetPalette(), 0, 0, nullptr));
    EXPECT_NE(kSentinel, capture.At(999, 2)); // painted to the end
    gradient.SetColors(2, kBlack, kWhite);
    EXPECT_EQ(nullptr, gradient.GetPalette()); // made again on the next palette draw
}

} // namespace
