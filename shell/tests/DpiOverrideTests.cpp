/*
 * Checks that the pixels-per-inch answer can be pinned while other capabilities still come from
 * the real screen, and that the class library's device contexts and point fonts follow the pin.
 */
#include <gtest/gtest.h>

#include "classlib/CDC.h"
#include "classlib/DeviceCaps.h"
#include "classlib/Gdi.h"
#include "shell/DpiOverride.h"

namespace {

class DpiAnswer : public ::testing::Test {
protected:
    void SetUp() override { m_screen = GetDC(nullptr); }
    void TearDown() override
    {
        // The pin is shared by the whole process, so it is set back to 0 before the next test.
        KvaSetFixedPixelsPerInch(0);
        ReleaseDC(nullptr, m_screen);
    }
    HDC m_screen = nullptr;
};

TEST_F(DpiAnswer, PixelsPerInchArePinnedAndEverythingElseIsReal)
{
    KvaSetFixedPixelsPerInch(120); // a pin other than the screen's, to see which one answers
    EXPECT_EQ(120, KvaGetDeviceCaps(m_screen, LOGPIXELSY));
    InstallDpiOverride();
    EXPECT_EQ(96, KvaGetDeviceCaps(m_screen, LOGPIXELSX));
    EXPECT_EQ(96, KvaGetDeviceCaps(m_screen, LOGPIXELSY));
    EXPECT_EQ(GetDeviceCaps(m_screen, HORZRES), KvaGetDeviceCaps(m_screen, HORZRES));
    EXPECT_EQ(GetDeviceCaps(m_screen, BITSPIXEL), KvaGetDeviceCaps(m_screen, BITSPIXEL));
}

TEST_F(DpiAnswer, TheClassLibraryAsksThroughTheSameFunction)
{
    KvaSetFixedPixelsPerInch(144);
    CDC* dc = CDC::FromHandle(m_screen);
    EXPECT_EQ(144, dc->GetDeviceCaps(LOGPIXELSY));
    EXPECT_EQ(GetDeviceCaps(m_screen, VERTRES), dc->GetDeviceCaps(VERTRES));

    // A point font's height follows the pinned answer: 10 pt at 144 pixels per inch is 20.
    CFont font;
    // The size is in tenths of a point, so 100 is 10 pt, and 10 * 144 / 72 gives 20 pixels. The
    // height is negative because it measures the characters, not the cell.
    ASSERT_TRUE(font.CreatePointFont(100, "Arial"));
    LOGFONTA info = {};
    font.GetLogFont(&info);
    EXPECT_EQ(-20, info.lfHeight);
}

} // namespace
