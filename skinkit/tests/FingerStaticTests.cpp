/*
 * Binds a CFingerStatic to a static control and checks how it hands its caption to an inner label,
 * then how that label is placed, styled, given a font and repainted. The tests look at the label
 * through GetInner. The fixture makes the dialog the global main window before binding, because
 * changes to the tab repaint that window, and TearDown puts the pointer back and resets the pixels
 * per inch.
 */
#include <gtest/gtest.h>

#include <string>

#include "SkinTestSupport.h"
#include "base/Globals.h"
#include "classlib/DeviceCaps.h"
#include "skinkit/FingerStatic.h"

namespace {

const WORD kTabId = 1700;

class FingerStaticTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedMain = g_pMainUIDlg;
        m_dialog.Add("STATIC", "Link+Info", kTabId, SS_LEFT, 10, 10, 60, 30);
        ASSERT_TRUE(m_dialog.Open());
        // A height of 45 divides evenly by nine, which makes the label exactly 20 pixels high. The
        // tab spans x 20 to 110.
        m_dialog.Place(kTabId, 20, 20, 90, 45);
        g_pMainUIDlg = &m_dialog.dialog();
        m_dialog.Bind(kTabId, m_tab);
    }
    void TearDown() override
    {
        g_pMainUIDlg = m_savedMain;
        KvaSetFixedPixelsPerInch(0);
    }
    std::string InnerText()
    {
        char text[64] = {};
        m_tab.GetInner().GetWindowText(text, sizeof text);
        return text;
    }
    CWnd* m_savedMain = nullptr;
    TestDialog m_dialog;
    CFingerStatic m_tab;
};

TEST_F(FingerStaticTest, TheTemplateCaptionMovesToAnInnerLabelInTheLowerFourNinths)
{
    EXPECT_STREQ("Link+Info", m_tab.GetCaption());
    // The buffer starts filled, so an empty string afterwards was really written by the call.
    char own[32] = "sentinel";
    m_tab.GetWindowText(own, sizeof own);
    EXPECT_STREQ("", own);
    EXPECT_TRUE(m_tab.GetStyle() & SS_NOTIFY);
    CFingerInnerStatic& inner = m_tab.GetInner();
    ASSERT_TRUE(inner.m_hWnd);
    EXPECT_EQ(CFingerInnerStatic::kControlId, inner.GetDlgCtrlID());
    // A static without SS_NOTIFY is transparent to hit tests, so the mouse reaches the tab beneath
    // the label.
    EXPECT_FALSE(inner.GetStyle() & SS_NOTIFY);
    EXPECT_TRUE(HasVisibleStyle(&inner));
    // SS_CENTER is a value within the type bits and not a separate flag, hence the mask.
    EXPECT_EQ(static_cast<DWORD>(SS_CENTER), inner.GetStyle() & SS_TYPEMASK);
    RECT r;
    inner.GetWindowRect(&r);
    m_tab.ScreenToClient(&r);
    EXPECT_EQ(25, r.top); // 45 * 5 / 9
    EXPECT_EQ(45, r.bottom);
    EXPECT_EQ(90, r.right - r.left);
}

TEST_F(FingerStaticTest, APlusStartsANewLineAndOnlyASmallCaptionIsCentredVertically)
{
    m_tab.SetText("Link+Info");
    EXPECT_EQ("Link\nInfo", InnerText());
    EXPECT_STREQ("Link+Info", m_tab.GetCaption());
    EXPECT_FALSE(m_tab.GetInner().GetStyle() & SS_CENTERIMAGE); // two lines fill the 20-pixel label

    // SS_CENTERIMAGE also keeps a static on a single line, so a caption that has to wrap must go
    // without it.
    m_tab.SetText("AP");
    EXPECT_TRUE(m_tab.GetInner().GetStyle() & SS_CENTERIMAGE);
    m_tab.SetText("A caption much wider than the tab");
    EXPECT_FALSE(m_tab.GetInner().GetStyle() & SS_CENTERIMAGE);
    EXPECT_TRUE(m_tab.GetInner().GetStyle() & SS_CENTER);
}

TEST_F(FingerStaticTest, SetFontLeavesTheCallersHeightAndModernFamilyAndDeletesTheReplacedFont)
{
    LOGFONTA record = {};
    record.lfHeight = 15;
    record.lfWeight = 700;
    lstrcpyA(record.lfFaceName, "Arial");
    // 192 is twice the usual 96 pixels per inch, so the label gets height 30 while the record
    // stays at 15.
    KvaSetFixedPixelsPerInch(192);
    m_tab.SetFont(&record);
    EXPECT_EQ(15, record.lfHeight);
    EXPECT_EQ(FF_MODERN, record.lfPitchAndFamily);
    EXPECT_EQ(30, FontOf(m_tab.GetInner().m_hWnd).lfHeight);
    HGDIOBJ first = m_tab.GetFontHandle();
    // Only a second call replaces a font. The old handle must then be gone and the one the label
    // reports alive, or the label would draw with a deleted font.
    m_tab.SetFont(&record);
    EXPECT_FALSE(IsLiveFont(first));
    EXPECT_TRUE(IsLiveFont(reinterpret_cast<HGDIOBJ>(m_tab.GetInner().SendMessage(WM_GETFONT))));
}

TEST_F(FingerStaticTest, TextAndColourChangesRepaintTheMainWindowBehindTheTab)
{
    m_dialog.Show();
    // Clears pending painting, so the update region found next can only come from SetText.
    ValidateAll(m_dialog.dialog().m_hWnd);
    m_tab.SetText("Profile");
    RECT update = {};
    ASSERT_TRUE(::GetUpdateRect(m_dialog.dialog().m_hWnd, &update, FALSE));
    EXPECT_LE(update.left, 20);
    EXPECT_GE(update.right, 110);
    ValidateAll(m_dialog.dialog().m_hWnd);
    m_tab.SetTextColor(RGB(0xFF, 0xFF, 0xFF));
    EXPECT_TRUE(NeedsRepaint(m_dialog.dialog().m_hWnd));
    EXPECT_EQ(RGB(0xFF, 0xFF, 0xFF), m_tab.GetInner().GetTextColor());
}

TEST_F(FingerStaticTest, TheHandCursorEveryTime)
{
    EXPECT_TRUE(
        m_tab.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_tab.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(::LoadCursorA(nullptr, IDC_HAND), ::GetCursor());
}

} // namespace
