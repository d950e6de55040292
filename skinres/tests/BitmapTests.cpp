// The library's 75 bitmaps: ids, pixel sizes, format, and what the skin draws them for.
#include <gtest/gtest.h>

#include <set>

#include "SkinLibrary.h"

namespace {

struct BitmapSize {
    std::vector<int> ids;
    LONG width, height;
};

const BitmapSize kSizes[] = {
    {{1000, 1001, 1002, 1003, 1100, 1110, 1111, 1112}, 750, 460},
    {{1037}, 595, 317},
    {{1053}, 540, 317},
    {{1048}, 386, 278},
    {{1101}, 208, 114},
    {{319}, 349, 25},
    {{318}, 338, 12},
    {{317}, 271, 22},
    {{316}, 10, 10},
    {{315}, 10, 9},
    {{1007, 1052}, 9, 9},
    {{1044, 1045, 1046, 1047}, 27, 31},
    {{1049, 1050}, 20, 20},
    {{1106, 1107, 1108, 1109}, 19, 19},
    {{1038, 1039, 1040, 1041}, 97, 21},
    {{1005, 1006, 1009, 1010, 1042, 1043}, 80, 21},
    {{1011, 1012, 1014, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1023, 1024, 1026, 1027,
      1028, 1029, 1030, 1031, 1033, 1034, 1035, 1036, 1102, 1103, 1104, 1105, 1113, 1114},
     66,
     21},
    {{1004, 1008, 1013, 1022, 1025, 1032, 1051, 1054}, 585, 307},
};

// Hover image, normal image.
const std::pair<int, int> kHoverPairs[] = {{1006, 1005}, {1010, 1009}, {1012, 1011}, {1015, 1014}, {1017, 1016},
                                           {1019, 1018}, {1024, 1023}, {1027, 1026}, {1031, 1030}, {1034, 1033},
                                           {1036, 1035}, {1102, 1103}, {1104, 1105}, {1113, 1114}, {1039, 1038},
                                           {1041, 1040}, {1044, 1046}, {1045, 1047}, {1050, 1049}};

// A stored DIB: header, then rows bottom-up, each padded to four bytes.
struct Dib {
    const BITMAPINFOHEADER* header = nullptr;
    const BYTE* pixels = nullptr;
    DWORD size = 0;

    LONG Stride() const { return (header->biWidth * 3 + 3) & ~3; }
    // Colour of the pixel at (x, y) counted from the top, as 0xRRGGBB.
    DWORD At(LONG x, LONG y) const
    {
        const BYTE* p = pixels + (header->biHeight - 1 - y) * Stride() + x * 3;
        return (p[2] << 16) | (p[1] << 8) | p[0];
    }
    double MeanLuminance() const
    {
        double sum = 0;
        for (LONG y = 0; y < header->biHeight; ++y)
            for (LONG x = 0; x < header->biWidth; ++x) {
                DWORD c = At(x, y);
                sum += 0.299 * (c >> 16) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * (c & 0xFF);
            }
        return sum / (header->biWidth * header->biHeight);
    }
};

Dib LoadDib(int id)
{
    Dib dib;
    ResourceBytes bytes = FindSkinResource(reinterpret_cast<LPCSTR>(RT_BITMAP), MAKEINTRESOURCEA(id));
    if (bytes.data == nullptr) return dib;
    dib.header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data);
    dib.pixels = bytes.data + dib.header->biSize;
    dib.size = bytes.size;
    return dib;
}

double Luminance(DWORD c) { return 0.299 * (c >> 16) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * (c & 0xFF); }

BOOL CALLBACK CountName(HMODULE, LPCSTR, LPSTR, LONG_PTR count)
{
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

} // namespace

TEST(SkinBitmaps, LibraryHoldsExactlyTheSeventyFiveBitmaps)
{
    ASSERT_NE(SkinLibrary(), nullptr);
    int count = 0;
    ::EnumResourceNamesA(SkinLibrary(), reinterpret_cast<LPCSTR>(RT_BITMAP), CountName,
                         reinterpret_cast<LONG_PTR>(&count));
    EXPECT_EQ(count, 75);
    std::set<int> listed;
    for (const BitmapSize& group : kSizes) listed.insert(group.ids.begin(), group.ids.end());
    EXPECT_EQ(listed.size(), 75u);
}

TEST(SkinBitmaps, EachIsAnUncompressedBottomUpTwentyFourBitDibOfItsSize)
{
    for (const BitmapSize& group : kSizes)
        for (int id : group.ids) {
            SCOPED_TRACE(id);
            Dib dib = LoadDib(id);
            ASSERT_NE(dib.header, nullptr);
            EXPECT_EQ(dib.header->biSize, sizeof(BITMAPINFOHEADER));
            EXPECT_EQ(dib.header->biWidth, group.width);
            EXPECT_EQ(dib.header->biHeight, group.height); // positive: bottom-up
            EXPECT_EQ(dib.header->biPlanes, 1);
            EXPECT_EQ(dib.header->biBitCount, 24);
            EXPECT_EQ(dib.header->biCompression, static_cast<DWORD>(BI_RGB));
            EXPECT_EQ(dib.header->biClrUsed, 0u);
            EXPECT_GE(dib.size, sizeof(BITMAPINFOHEADER) + dib.Stride() * group.height);

            HBITMAP loaded = ::LoadBitmapA(SkinLibrary(), MAKEINTRESOURCEA(id));
            ASSERT_NE(loaded, nullptr);
            BITMAP info = {};
            ::GetObjectA(loaded, sizeof(info), &info);
            EXPECT_EQ(info.bmWidth, group.width);
            EXPECT_EQ(info.bmHeight, group.height);
            ::DeleteObject(loaded);
        }
}

TEST(SkinBitmaps, NoneIsOneFlatColour)
{
    for (const BitmapSize& group : kSizes)
        for (int id : group.ids) {
            Dib dib = LoadDib(id);
            ASSERT_NE(dib.header, nullptr) << id;
            std::set<DWORD> colours;
            for (LONG y = 0; y < dib.header->biHeight && colours.size() < 3; ++y)
                for (LONG x = 0; x < dib.header->biWidth; ++x) colours.insert(dib.At(x, y));
            EXPECT_GE(colours.size(), 3u) << id;
        }
}

TEST(SkinBitmaps, HoverImagesAreLighterThanTheirNormalImages)
{
    for (const auto& [hover, normal] : kHoverPairs) {
        Dib lit = LoadDib(hover);
        Dib plain = LoadDib(normal);
        ASSERT_NE(lit.header, nullptr) << hover;
        ASSERT_NE(plain.header, nullptr) << normal;
        ASSERT_EQ(lit.header->biWidth, plain.header->biWidth) << hover;
        ASSERT_EQ(lit.header->biHeight, plain.header->biHeight) << hover;
        EXPECT_GT(lit.MeanLuminance(), plain.MeanLuminance() + 8) << hover << "/" << normal;
    }
}

TEST(SkinBitmaps, IconStripHoldsSixImagesOnTheWhiteMask)
{
    Dib strip = LoadDib(317);
    ASSERT_NE(strip.header, nullptr);
    for (LONG y = 0; y < 22; ++y) EXPECT_EQ(strip.At(270, y), 0xFFFFFFu) << y;
    for (int image = 0; image < 6; ++image) {
        SCOPED_TRACE(image);
        LONG left = 45 * image;
        EXPECT_EQ(strip.At(left, 0), 0xFFFFFFu);
        EXPECT_EQ(strip.At(left + 44, 21), 0xFFFFFFu);
        int drawn = 0;
        for (LONG y = 0; y < 22; ++y)
            for (LONG x = left; x < left + 45; ++x) drawn += strip.At(x, y) != 0xFFFFFF;
        EXPECT_GT(drawn, 60);
    }
}

TEST(SkinBitmaps, EachWindowBackgroundShowsItsOwnTabSelected)
{
    // Tab captions of the main window (dialog units x, width at y 24, height 32; 1.5 across, 2 down).
    const int tabX[] = {155, 225, 297, 365};
    const int tabWidth[] = {63, 64, 62, 65};
    const std::pair<int, int> selected[] = {{1000, 0}, {1001, 1}, {1002, 2}, {1003, 3},
                                            {1100, 2}, {1110, 0}, {1111, 1}, {1112, 2}};
    for (const auto& [id, tab] : selected) {
        Dib background = LoadDib(id);
        ASSERT_NE(background.header, nullptr) << id;
        for (int i = 0; i < 4; ++i) {
            DWORD centre = background.At(static_cast<LONG>((tabX[i] + tabWidth[i] / 2) * 1.5), 80);
            if (i == tab) {
                EXPECT_LT(Luminance(centre), 110) << id << " tab " << i;
            } else {
                EXPECT_GT(Luminance(centre), 180) << id << " tab " << i;
            }
        }
    }
}

TEST(SkinBitmaps, BulletAndHeaderMarkAreDrawnOnTheirPanels)
{
    // The bullet is drawn opaque on the page panel, so its corners carry the panel colour.
    Dib bullet = LoadDib(315);
    ASSERT_NE(bullet.header, nullptr);
    EXPECT_EQ(bullet.At(0, 0), 0xFAFAFAu);
    EXPECT_EQ(bullet.At(9, 8), 0xFAFAFAu);
    EXPECT_LT(Luminance(bullet.At(4, 4)), 200);
}

namespace {

// The colours of a bitmap inside [left, right) x [top, bottom).
std::set<DWORD> ColoursIn(const Dib& dib, RECT area)
{
    std::set<DWORD> colours;
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x) colours.insert(dib.At(x, y));
    return colours;
}

} // namespace

// Opaque things stand on art of their own colour, so none shows as a box: the mode radios'
// pictures (and, where the program hides them, nothing) on the window body below the adapter
// picture, the device-PIN popup's check box and PIN box, which paint 0xFAFAFA behind them, on
// the popup body.
TEST(SkinBitmaps, OpaqueControlsStandOnTheirOwnColour)
{
    Dib radio = LoadDib(1108);
    ASSERT_NE(radio.header, nullptr);
    const DWORD underRadios = radio.At(0, 0);
    EXPECT_EQ(underRadios, LoadDib(1109).At(18, 18));
    // The left column from below the adapter picture to the footer line.
    const RECT modeSwitch = {0, 330, 157, 436};
    for (int id : {1000, 1001, 1002, 1003, 1100, 1110, 1111, 1112}) {
        Dib background = LoadDib(id);
        ASSERT_NE(background.header, nullptr) << id;
        EXPECT_EQ(ColoursIn(background, modeSwitch), std::set<DWORD>{underRadios}) << id;
    }

    Dib popup = LoadDib(1053);
    ASSERT_NE(popup.header, nullptr);
    // Popup units (1.5 x 2 pixels): the check box at (29, 102, 200 x 10), the PIN box at
    // (122, 84, 90 x 12).
    for (RECT place : {RECT{43, 204, 344, 224}, RECT{183, 168, 318, 192}})
        EXPECT_EQ(ColoursIn(popup, place), std::set<DWORD>{0xFAFAFA}) << place.left << "," << place.top;
}

// The WPS status page, which has no title, paints bitmap 1004 at its own size from the page's
// top left (158, 116) over the adapter background: it is that background's page panel, pixel
// for pixel, except where the background draws the title band (page units 4 to 226 across, 17
// to 34 down), which it leaves as the plain panel.
TEST(SkinBitmaps, WpsStatusPictureIsTheAdapterPanelWithoutTheTitleBand)
{
    Dib adapter = LoadDib(1003);
    Dib picture = LoadDib(1004);
    ASSERT_NE(adapter.header, nullptr);
    ASSERT_NE(picture.header, nullptr);
    const LONG left = 158, top = 116;
    const RECT band = {164, 150, 497, 184}; // in the window
    int bandPixels = 0;
    for (LONG y = 0; y < picture.header->biHeight; ++y)
        for (LONG x = 0; x < picture.header->biWidth; ++x) {
            const LONG wx = x + left, wy = y + top;
            const bool inBand = wx >= band.left && wx < band.right && wy >= band.top && wy < band.bottom;
            if (!inBand) {
                ASSERT_EQ(picture.At(x, y), adapter.At(wx, wy)) << x << "," << y;
                continue;
            }
            ASSERT_EQ(picture.At(x, y), 0xFAFAFAu) << x << "," << y;
            bandPixels += adapter.At(wx, wy) != 0xFAFAFA;
        }
    EXPECT_GT(bandPixels, (band.right - band.left) * (band.bottom - band.top) / 2) << "the background's band";
}
