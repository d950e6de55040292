/*
 * Checks how bitmaps loaded ahead of the window change hands. A start is given the skin library's
 * folder, a take passes one bitmap to the caller, who must then delete it, and a drop deletes
 * those still held. What is held is state shared by the whole process, so the fixture drops it
 * after each test. The tests compare pixels with LoadBitmapA's, ask when there is nothing to take,
 * and watch the GDI handles across a drop.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/tests/TestFolder.h"
#include "classlib/tests/TestSupport.h"
#include "skinui/SkinBackgroundPrefetch.h"
#include "skinui/SkinLibrary.h"

namespace {

class SkinBackgroundPrefetch : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so bitmaps left by one test cannot turn the next test's
    // start into a start that does nothing.
    void TearDown() override { DropSkinBackgroundPrefetch(); }
};

TEST_F(SkinBackgroundPrefetch, EachBackgroundIsTakenOnceWithTheSystemLoadersPixels)
{
    HMODULE library = LoadSkinLibraryFrom(SkinLibraryFolder());
    ASSERT_NE(nullptr, library);
    StartSkinBackgroundPrefetch(SkinLibraryFolder());
    EXPECT_EQ(nullptr, TakePrefetchedSkinBackground(9999)) << "not one of the window's backgrounds";
    for (UINT id : kMainWindowBackgroundIds) {
        HBITMAP ahead = TakePrefetchedSkinBackground(id);
        HBITMAP system = ::LoadBitmapA(library, MAKEINTRESOURCEA(id));
        ASSERT_NE(nullptr, ahead) << id;
        const std::vector<DWORD> aheadPixels = BitmapPixels(ahead);
        // Two failed pixel reads would compare equal as empty vectors, so the pixels must also be
        // there.
        EXPECT_TRUE(!aheadPixels.empty() && aheadPixels == BitmapPixels(system)) << id;
        EXPECT_EQ(nullptr, TakePrefetchedSkinBackground(id)) << id << " is the caller's now";
        ::DeleteObject(ahead);
        ::DeleteObject(system);
    }
    ::FreeLibrary(library);
}

TEST_F(SkinBackgroundPrefetch, WithoutAWorkerOrASkinLibraryTheWindowLoadsItsOwn)
{
    EXPECT_EQ(nullptr, TakePrefetchedSkinBackground(kMainWindowBackgroundIds[0])) << "nothing started";
    TestFolder empty;
    StartSkinBackgroundPrefetch(empty.path().c_str());
    for (UINT id : kMainWindowBackgroundIds) EXPECT_EQ(nullptr, TakePrefetchedSkinBackground(id)) << id;
}

TEST_F(SkinBackgroundPrefetch, WhatNobodyTookGoesWithTheDrop)
{
    StartSkinBackgroundPrefetch(SkinLibraryFolder());
    HBITMAP left[kMainWindowBackgroundCount] = {};
    for (size_t i = 0; i < kMainWindowBackgroundCount; ++i) {
        // A peek leaves the bitmap with the prefetch, so the handles noted here can be tested
        // after the drop.
        left[i] = PeekPrefetchedSkinBackgroundForTests(kMainWindowBackgroundIds[i]);
        ASSERT_EQ(OBJ_BITMAP, static_cast<int>(::GetObjectType(left[i]))) << i;
    }
    StartSkinBackgroundPrefetch(SkinLibraryFolder()); // a second start while one is held: nothing
    EXPECT_EQ(left[1], PeekPrefetchedSkinBackgroundForTests(kMainWindowBackgroundIds[1]));
    HBITMAP first = TakePrefetchedSkinBackground(kMainWindowBackgroundIds[0]);
    EXPECT_EQ(left[0], first);
    DropSkinBackgroundPrefetch();
    EXPECT_EQ(OBJ_BITMAP, static_cast<int>(::GetObjectType(first))) << "the taken one is the caller's";
    // GetObjectType gives 0 for a handle that no longer names a GDI object. The loop starts at 1
    // because bitmap 0 was taken.
    for (size_t i = 1; i < kMainWindowBackgroundCount; ++i) EXPECT_EQ(0u, ::GetObjectType(left[i])) << i;
    EXPECT_EQ(nullptr, TakePrefetchedSkinBackground(kMainWindowBackgroundIds[1]));
    ::DeleteObject(first);
}

} // namespace
