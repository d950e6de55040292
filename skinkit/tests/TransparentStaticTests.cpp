#include <gtest/gtest.h>

#include "classlib/CDC.h"
#include "classlib/CWnd.h"
#include "classlib/DeviceCaps.h"
#include "skinkit/TransparentStatic.h"

namespace {

class TransparentStaticTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(m_label.Create("start", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 30), &m_parent, 100));
    }
    void TearDown() override
    {
        KvaSetFixedPixelsPerInch(0);
        m_parent.DestroyWindow();
    }
    LOGFONTA FontOfLabel()
    {
        LOGFONTA info = {};
        HFONT font = reinterpret_cast<HFONT>(m_label.SendMessage(WM_GETFONT));
        GetObjectA(font, sizeof info, &info);
        return info;
    }
    CWnd m_parent;
    CTransparentStatic m_label;
};

TEST_F(TransparentStaticTest, AFontIsScaledByThePixelsPerInchAnswerAndTheRecordIsKept)
{
    LOGFONTA record = {};
    record.lfHeight = -12;
    record.lfWeight = 800;
    lstrcpyA(record.lfFaceName, "Arial");

    KvaSetFixedPixelsPerInch(96);
    m_label.SetFont(RGB(79, 79, 79), &record);
    EXPECT_EQ(-12, FontOfLabel().lfHeight);
    EXPECT_EQ(800, FontOfLabel().lfWeight);
    EXPECT_EQ(RGB(79, 79, 79), m_label.GetTextColor());

    KvaSetFixedPixelsPerInch(192);
    m_label.SetFont(RGB(0, 0, 0), &record);
    EXPECT_EQ(-24, FontOfLabel().lfHeight);
    EXPECT_EQ(-12, record.lfHeight);
}

TEST_F(TransparentStaticTest, WithoutARecordTheFontIsArial14Weight600)
{
    m_label.SetFont(RGB(1, 2, 3), nullptr);
    const LOGFONTA info = FontOfLabel();
    EXPECT_EQ(14, info.lfHeight);
    EXPECT_EQ(600, info.lfWeight);
    EXPECT_STREQ("Arial", info.lfFaceName);
}

TEST_F(TransparentStaticTest, ColoursComeFromTheLabel)
{
    m_label.SetFont(RGB(10, 20, 30), nullptr);
    CClientDC dc(&m_parent);
    // Without a background colour the parent shows through.
    HBRUSH brush = reinterpret_cast<HBRUSH>(m_parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                                                 reinterpret_cast<LPARAM>(m_label.m_hWnd)));
    EXPECT_EQ(GetStockObject(NULL_BRUSH), brush);
    EXPECT_EQ(RGB(10, 20, 30), GetTextColor(dc.m_hDC));
    EXPECT_EQ(TRANSPARENT, GetBkMode(dc.m_hDC));

    m_label.SetBkColor(RGB(253, 253, 253));
    brush = reinterpret_cast<HBRUSH>(m_parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                                          reinterpret_cast<LPARAM>(m_label.m_hWnd)));
    LOGBRUSH info = {};
    ASSERT_TRUE(GetObjectA(brush, sizeof info, &info));
    EXPECT_EQ(RGB(253, 253, 253), info.lbColor);
}

TEST_F(TransparentStaticTest, SetTextChangesTheText)
{
    m_label.SetText("Please wait....");
    char text[64] = {};
    m_label.GetWindowText(text, sizeof text);
    EXPECT_STREQ("Please wait....", text);
    m_label.SetText(nullptr);
    m_label.GetWindowText(text, sizeof text);
    EXPECT_STREQ("", text);
}

} // namespace
