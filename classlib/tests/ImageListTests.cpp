#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <vector>

#include "classlib/CommonControls.h"

namespace {

// A size x size icon with alpha: an opaque disc whose rim has alpha `rimAlpha`, on clear
// corners, in colours that change across it; the mask is set where the alpha is zero.
HICON MakeAlphaIcon(int size, uint32_t rimAlpha)
{
    BITMAPV5HEADER header = {};
    header.bV5Size = sizeof header;
    header.bV5Width = size;
    header.bV5Height = -size;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HBITMAP color =
        ::CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    if (!color) return nullptr;
    const int rowBytes = ((size + 15) / 16) * 2; // mask rows are whole 16-bit words
    std::vector<uint8_t> maskBits(static_cast<size_t>(rowBytes * size), 0);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int dx = 2 * x + 1 - size, dy = 2 * y + 1 - size;
            const int distance = dx * dx + dy * dy, rim = size * size;
            const uint32_t alpha = distance >= rim ? 0 : distance >= rim * 3 / 4 ? rimAlpha : 0xFF;
            const uint32_t red = static_cast<uint32_t>(x * 255 / size), green = static_cast<uint32_t>(y * 255 / size);
            pixels[y * size + x] =
                alpha ? (alpha << 24) | (red * alpha / 255 << 16) | (green * alpha / 255 << 8) | 0x40 : 0;
            if (!alpha) maskBits[static_cast<size_t>(y * rowBytes + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    HBITMAP mask = ::CreateBitmap(size, size, 1, 1, maskBits.data());
    ICONINFO info = {};
    info.fIcon = TRUE;
    info.hbmColor = color;
    info.hbmMask = mask;
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(color);
    ::DeleteObject(mask);
    return icon;
}

// Image `index` of the list drawn over a background of `background`, as 0x00RRGGBB pixels.
std::vector<uint32_t> DrawnImage(HIMAGELIST list, int index, COLORREF background)
{
    constexpr int kSize = 16;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kSize;
    info.bmiHeader.biHeight = -kSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP target = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, target);
    HBRUSH brush = ::CreateSolidBrush(background);
    RECT all = {0, 0, kSize, kSize};
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    ImageList_Draw(list, index, dc, 0, 0, ILD_NORMAL);
    ::GdiFlush();
    std::vector<uint32_t> pixels(static_cast<const uint32_t*>(bits),
                                 static_cast<const uint32_t*>(bits) + kSize * kSize);
    for (uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(target);
    return pixels;
}

} // namespace

// The wrapper adds an icon the list's size from its own bitmaps; what the list then draws must
// be what ImageList_AddIcon gives, over any background, in each kind of list the program makes
// and for an icon that has to be scaled down.
TEST(ImageList, AnIconAddedGivesTheImageTheSystemAddMakes)
{
    ::InitCommonControls();
    struct Case {
        UINT flags;
        int iconSize;
        uint32_t rimAlpha; // 0xFF: every pixel clear or opaque, as the program's icons are
    };
    const Case cases[] = {
        {ILC_COLOR24 | ILC_MASK, 16, 0xFF},
        {ILC_COLOR32 | ILC_MASK, 16, 0xFF},
        {ILC_MASK, 16, 0xFF},
        {ILC_COLOR24, 16, 0xFF},
        {ILC_COLOR24 | ILC_MASK, 32, 0xFF},
        {ILC_COLOR24 | ILC_MASK, 16, 0x80},
        {ILC_COLOR32 | ILC_MASK, 16, 0x80},
        {ILC_MASK, 16, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", icon " << c.iconSize << ", rim alpha "
                                        << c.rimAlpha);
        HICON icon = MakeAlphaIcon(c.iconSize, c.rimAlpha);
        ASSERT_NE(nullptr, icon);
        CImageList ours;
        ASSERT_TRUE(ours.Create(16, 16, c.flags, 0, 2));
        HIMAGELIST system = ImageList_Create(16, 16, c.flags, 0, 2);
        ASSERT_NE(nullptr, system);
        EXPECT_EQ(0, ImageList_AddIcon(system, icon));
        EXPECT_EQ(0, ours.Add(icon));
        EXPECT_EQ(1, ours.Add(icon)); // the icon stays usable after the copy
        EXPECT_EQ(2, ours.GetImageCount());
        for (COLORREF background : {RGB(255, 255, 255), RGB(10, 200, 30)}) {
            const std::vector<uint32_t> expected = DrawnImage(system, 0, background);
            const uint32_t plain = (GetRValue(background) << 16) | (GetGValue(background) << 8) | GetBValue(background);
            EXPECT_NE(std::vector<uint32_t>(expected.size(), plain), expected); // the icon shows
            EXPECT_EQ(expected, DrawnImage(ours, 0, background));
            EXPECT_EQ(expected, DrawnImage(ours, 1, background));
        }
        ImageList_Destroy(system);
        ::DestroyIcon(icon);
    }
}

TEST(ImageList, NoIconAndNoListAddNothing)
{
    CImageList ours;
    ASSERT_TRUE(ours.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 2));
    EXPECT_EQ(-1, ours.Add(static_cast<HICON>(nullptr)));
    EXPECT_EQ(0, ours.GetImageCount());
    CImageList none;
    HICON icon = MakeAlphaIcon(16, 0xFF);
    EXPECT_EQ(-1, none.Add(icon));
    ::DestroyIcon(icon);
}
