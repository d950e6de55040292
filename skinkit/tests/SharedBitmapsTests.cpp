#include <gtest/gtest.h>

#include "SkinTestSupport.h"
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
