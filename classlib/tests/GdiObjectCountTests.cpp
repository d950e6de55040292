#include <gtest/gtest.h>

#include <windows.h>

#include "classlib/Gdi.h"

// The live count of GDI objects that the wrappers hold: what leak tests compare before and
// after work that must give back every object it made.
namespace {

TEST(GdiObjectCount, FollowsTheHandlesTheWrappersTakeAndGiveUp)
{
    const long start = KvaLiveGdiObjects();
    {
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(90, "Arial"));
        CBrush brush(RGB(1, 2, 3));
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 32, nullptr));
        EXPECT_EQ(start + 3, KvaLiveGdiObjects());

        // A new object in a wrapper that holds one replaces it: the old one is deleted.
        ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 32, nullptr));
        EXPECT_EQ(start + 3, KvaLiveGdiObjects());
        // A failed creation takes nothing.
        EXPECT_FALSE(CBitmap().LoadBitmap(GetModuleHandleA(nullptr), 0xFFF0));
        EXPECT_EQ(start + 3, KvaLiveGdiObjects());

        // Temporary wrappers hold nothing of their own.
        HBRUSH raw = CreateSolidBrush(RGB(4, 5, 6));
        ASSERT_NE(nullptr, CBrush::FromHandle(raw));
        EXPECT_EQ(start + 3, KvaLiveGdiObjects());
        KvaDeleteTempGdiObjects();
        EXPECT_EQ(start + 3, KvaLiveGdiObjects());

        // A handle given away leaves the count; one taken over enters it.
        HGDIOBJ given = brush.Detach();
        EXPECT_EQ(start + 2, KvaLiveGdiObjects());
        DeleteObject(given);
        ASSERT_TRUE(brush.Attach(raw));
        EXPECT_EQ(start + 3, KvaLiveGdiObjects());

        EXPECT_TRUE(font.DeleteObject());
        EXPECT_FALSE(font.DeleteObject()) << "nothing left to delete";
        EXPECT_EQ(start + 2, KvaLiveGdiObjects());
    } // the destructors delete the rest
    EXPECT_EQ(start, KvaLiveGdiObjects());
}

} // namespace
