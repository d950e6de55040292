// The XP edition's look of the one progress dialog.
#include <gtest/gtest.h>

#include "base/tests/BaseTestSupport.h"
#include "classlib/Clock.h"
#include "classlib/tests/TestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "shell/ProgressDlg.h"
#include "shell/ShellResources.h"

namespace {

// Checks the progress dialog on its real window: frame style, font, progress range, background
// brush and text line. Each test gets a fresh dialog, and SetUp points g_pProgressDlg at it so
// that the free function ShowProgress works on the window the assertions read. TearDown clears
// that pointer and resets the clock divisor, both shared with the rest of the test program.
class XpProgressDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        kva::SetClockDivisor(1000);
        ASSERT_TRUE(m_dialog.Create(CProgressDig::IDD, nullptr));
        g_pProgressDlg = &m_dialog;
    }
    void TearDown() override
    {
        // Cleared before the fixture destroys m_dialog, so the global does not outlive the dialog
        // it points to.
        g_pProgressDlg = nullptr;
        kva::SetClockDivisor(1);
    }
    CString ShownText() const
    {
        char text[128] = {};
        GetDlgItemTextA(m_dialog.m_hWnd, IDC_PROGRESS_TEXT, text, sizeof text);
        return CString(text);
    }
    CProgressDig m_dialog;
};

TEST_F(XpProgressDialog, IsAFramedBoxWithoutSystemMenuInBoldTahoma)
{
    const LONG style = ::GetWindowLongA(m_dialog.m_hWnd, GWL_STYLE);
    EXPECT_EQ(0, style & WS_SYSMENU);
    EXPECT_EQ(static_cast<LONG>(DS_MODALFRAME | DS_3DLOOK), style & (DS_MODALFRAME | DS_3DLOOK));

    LOGFONTA font = {};
    ASSERT_NE(0, ::GetObjectA(m_dialog.m_text.GetFontHandle(), sizeof font, &font));
    EXPECT_STREQ("Tahoma", font.lfFaceName);
    // A negative lfHeight gives the character height, here 11 pixels, rather than the height of
    // the whole cell.
    EXPECT_EQ(-11, font.lfHeight);
    EXPECT_EQ(800, font.lfWeight);

    int low = -1, high = -1;
    m_dialog.m_progress.GetRange(low, high);
    EXPECT_EQ(0, low);
    EXPECT_EQ(1000, high);
}

TEST_F(XpProgressDialog, PaintsItsBackgroundWithItsOwnBrush)
{
    HDC dc = ::GetDC(m_dialog.m_hWnd);
    const auto brush = reinterpret_cast<HBRUSH>(
        m_dialog.SendMessage(WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_dialog.m_hWnd)));
    ::ReleaseDC(m_dialog.m_hWnd, dc);
    // The brush stays the dialog's own: the test only reads it and must not delete it.
    ASSERT_NE(nullptr, brush);
    LOGBRUSH look = {};
    ASSERT_NE(0, ::GetObjectA(brush, sizeof look, &look));
    EXPECT_EQ(static_cast<UINT>(BS_SOLID), look.lbStyle);
    EXPECT_EQ(RGB(253, 253, 253), look.lbColor);
}

TEST_F(XpProgressDialog, AnEmptyTextShowsTheCaption)
{
    struct Case {
        const char* caption;
        const char* text;
        const char* shown;
    };
    // The first row has no text, so the caption takes its place; in the second the text wins over
    // the same caption.
    for (const Case& c : {Case{"Waiting Setup Up...", "", "Waiting Setup Up..."},
                          Case{"Waiting Setup Up...", "Switching to Mesh mode(MAP)..", "Switching to Mesh mode(MAP).."}}) {
        ShowProgress(c.caption, c.text, 5);
        EXPECT_STREQ(c.shown, ShownText().GetString());
    }
    KeepWindowPicture(m_dialog.m_hWnd, "xp_progress");
}

} // namespace
