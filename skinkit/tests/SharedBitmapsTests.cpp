#include <gtest/gtest.h>

#include <vector>

#include "SkinTestSupport.h"
#include "classlib/ResourceBitmap.h"
#include "skinkit/SharedBitmaps.h"
#include "skinkit/SkinDrawing.h"

namespace {

const UINT kCloseHover = 1050, kCloseNormal = 1049; // 20 x 20
const UINT kMissing = 9999;

TEST(SharedBitmaps, EachPictureIsLoadedOnceAndAMissingOneIsNull)
{
    ASSERT_NE(nullptr, SkinLibrary());
    HBITMAP hover = SharedModuleBitmap(SkinLibrary(), kCloseHover);
    HBITMAP normal = SharedModuleBitmap(SkinLibrary(), kCloseNormal);
    ASSERT_NE(nullptr, hover);
    ASSERT_NE(nullptr, normal);
    EXPECT_NE(hover, normal);
    EXPECT_EQ(hover, SharedModuleBitmap(SkinLibrary(), kCloseHover));
    EXPECT_EQ(normal, SharedModuleBitmap(SkinLibrary(), kCloseNormal));
    const RECT size = BitmapRect(hover);
    EXPECT_EQ(20, size.right);
    EXPECT_EQ(20, size.bottom);

    EXPECT_EQ(nullptr, SharedModuleBitmap(SkinLibrary(), kMissing));
    EXPECT_EQ(nullptr, SharedModuleBitmap(nullptr, kMissing));
    // The program's own module has no skin pictures: the key is the module and the id.
    EXPECT_EQ(nullptr, SharedModuleBitmap(::GetModuleHandleA(nullptr), kCloseHover));
}

} // namespace

namespace {

// The picture's pixels as 32-bit rows, read back through the same device context.
std::vector<DWORD> Pixels(HBITMAP bitmap, BITMAP* shape)
{
    std::vector<DWORD> pixels;
    if (!::GetObjectA(bitmap, sizeof *shape, shape)) return pixels;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = shape->bmWidth;
    info.bmiHeader.biHeight = -shape->bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels.assign(static_cast<size_t>(shape->bmWidth) * shape->bmHeight, 0xDEADBEEF);
    HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, bitmap, 0, shape->bmHeight, pixels.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

BOOL CALLBACK CollectBitmapName(HMODULE, LPCSTR, LPSTR name, LONG_PTR names)
{
    if (IS_INTRESOURCE(name)) reinterpret_cast<std::vector<WORD>*>(names)->push_back(LOWORD(name));
    return TRUE;
}

} // namespace

TEST(SharedBitmaps, EverySkinPictureLoadsAsTheSystemLoaderMakesIt)
{
    ASSERT_NE(nullptr, SkinLibrary());
    std::vector<WORD> ids;
    ::EnumResourceNamesA(SkinLibrary(), RT_BITMAP, &CollectBitmapName, reinterpret_cast<LONG_PTR>(&ids));
    ASSERT_GT(ids.size(), 50u);
    for (WORD id : ids) {
        EXPECT_TRUE(KvaIsPlainBitmapResource(SkinLibrary(), MAKEINTRESOURCEA(id))) << id; // no display needed
        HBITMAP ours = KvaLoadResourceBitmap(SkinLibrary(), MAKEINTRESOURCEA(id));
        HBITMAP system = ::LoadBitmapA(SkinLibrary(), MAKEINTRESOURCEA(id));
        ASSERT_TRUE(ours && system) << id;
        BITMAP ourShape = {}, systemShape = {};
        const std::vector<DWORD> ourPixels = Pixels(ours, &ourShape);
        const std::vector<DWORD> systemPixels = Pixels(system, &systemShape);
        EXPECT_EQ(systemShape.bmWidth, ourShape.bmWidth) << id;
        EXPECT_EQ(systemShape.bmHeight, ourShape.bmHeight) << id;
        EXPECT_EQ(systemShape.bmBitsPixel, ourShape.bmBitsPixel) << id;
        EXPECT_EQ(nullptr, ourShape.bmBits) << id; // a device-dependent bitmap, as the system's
        EXPECT_TRUE(!systemPixels.empty() && ourPixels == systemPixels) << id;
        ::DeleteObject(ours);
        ::DeleteObject(system);
    }
    EXPECT_EQ(nullptr, KvaLoadResourceBitmap(SkinLibrary(), MAKEINTRESOURCEA(kMissing)));
}

TEST(SharedBitmaps, EverySkinPictureLoadsAsASectionWithTheSystemLoadersPixels)
{
    ASSERT_NE(nullptr, SkinLibrary());
    std::vector<WORD> ids;
    ::EnumResourceNamesA(SkinLibrary(), RT_BITMAP, &CollectBitmapName, reinterpret_cast<LONG_PTR>(&ids));
    ASSERT_GT(ids.size(), 50u);
    for (WORD id : ids) {
        HBITMAP ours = KvaLoadResourceBitmapSection(SkinLibrary(), MAKEINTRESOURCEA(id));
        HBITMAP system = ::LoadBitmapA(SkinLibrary(), MAKEINTRESOURCEA(id));
        ASSERT_TRUE(ours && system) << id; // the skin's pictures all have 24 bits a pixel
        BITMAP ourShape = {}, systemShape = {};
        const std::vector<DWORD> ourPixels = Pixels(ours, &ourShape);
        const std::vector<DWORD> systemPixels = Pixels(system, &systemShape);
        EXPECT_EQ(systemShape.bmWidth, ourShape.bmWidth) << id;
        EXPECT_EQ(systemShape.bmHeight, ourShape.bmHeight) << id;
        EXPECT_EQ(32, ourShape.bmBitsPixel) << id;
        EXPECT_NE(nullptr, ourShape.bmBits) << id; // memory of its own, written without the drawing lock
        EXPECT_TRUE(!systemPixels.empty() && ourPixels == systemPixels) << id;
        ::DeleteObject(ours);
        ::DeleteObject(system);
    }
    EXPECT_EQ(nullptr, KvaLoadResourceBitmapSection(SkinLibrary(), MAKEINTRESOURCEA(kMissing)));
    EXPECT_EQ(nullptr, KvaLoadResourceBitmapSection(nullptr, MAKEINTRESOURCEA(kMissing)));
}
