/*
 * Checks the two routes by which a skin picture is fetched: SharedModuleBitmap, which hands out
 * one kept handle for a module and id, and the two loaders whose bitmaps the caller has to delete.
 * The first test compares handles, the second compares shape and pixels with what LoadBitmapA
 * gives for the same id. Both depend on SkinLibrary, so they stop at once if that library did not
 * load.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SkinTestSupport.h"
#include "classlib/ResourceBitmap.h"
#include "classlib/tests/TestSupport.h"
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
    // A repeated request has to give the very same handle, not an equal copy. The handles are
    // shared, so this test deletes none of them.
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

BOOL CALLBACK CollectBitmapName(HMODULE, LPCSTR, LPSTR name, LONG_PTR names)
{
    // For a numbered resource the name pointer holds the id in its low word and points at no text,
    // so it must not be read as a string. Pictures with a text name are skipped.
    if (IS_INTRESOURCE(name)) reinterpret_cast<std::vector<WORD>*>(names)->push_back(LOWORD(name));
    // FALSE would end the enumeration after the first picture.
    return TRUE;
}

} // namespace

TEST(SharedBitmaps, EverySkinPictureLoadsWithTheSystemLoadersPixelsBothWays)
{
    ASSERT_NE(nullptr, SkinLibrary());
    std::vector<WORD> ids;
    ::EnumResourceNamesA(SkinLibrary(), RT_BITMAP, &CollectBitmapName, reinterpret_cast<LONG_PTR>(&ids));
    // Without this floor an enumeration that found nothing would leave the loops below empty, and
    // the test would pass without a single comparison.
    ASSERT_GT(ids.size(), 50u);
    const struct {
        const char* way;
        HBITMAP (*load)(HMODULE, LPCSTR);
        bool section; // memory of its own (written without the drawing lock), 32 bits a pixel
    } ways[] = {{"screen bitmap", &KvaLoadResourceBitmap, false}, {"section", &KvaLoadResourceBitmapSection, true}};
    for (const auto& way : ways) {
        for (WORD id : ids) {
            EXPECT_TRUE(KvaIsPlainBitmapResource(SkinLibrary(), MAKEINTRESOURCEA(id))) << id; // no display needed
            HBITMAP ours = way.load(SkinLibrary(), MAKEINTRESOURCEA(id));
            HBITMAP system = ::LoadBitmapA(SkinLibrary(), MAKEINTRESOURCEA(id));
            ASSERT_TRUE(ours && system) << way.way << " " << id; // the skin's pictures have 24 bits a pixel
            BITMAP ourShape = {}, systemShape = {};
            const std::vector<DWORD> ourPixels = BitmapPixels(ours, &ourShape);
            const std::vector<DWORD> systemPixels = BitmapPixels(system, &systemShape);
            EXPECT_EQ(systemShape.bmWidth, ourShape.bmWidth) << way.way << " " << id;
            EXPECT_EQ(systemShape.bmHeight, ourShape.bmHeight) << way.way << " " << id;
            EXPECT_EQ(way.section ? 32 : systemShape.bmBitsPixel, ourShape.bmBitsPixel) << way.way << " " << id;
            // A device-dependent bitmap, as the system's, or the section's own memory.
            EXPECT_EQ(way.section, ourShape.bmBits != nullptr) << way.way << " " << id;
            // Two empty vectors compare equal, so an empty read is ruled out before the pixels are
            // compared.
            EXPECT_TRUE(!systemPixels.empty() && ourPixels == systemPixels) << way.way << " " << id;
            ::DeleteObject(ours);
            ::DeleteObject(system);
        }
        EXPECT_EQ(nullptr, way.load(SkinLibrary(), MAKEINTRESOURCEA(kMissing))) << way.way;
        EXPECT_EQ(nullptr, way.load(nullptr, MAKEINTRESOURCEA(kMissing))) << way.way;
    }
}
