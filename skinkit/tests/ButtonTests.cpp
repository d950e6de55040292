#include <gtest/gtest.h>

#include "SkinTestSupport.h"
#include "classlib/CDC.h"
#include "classlib/DeviceCaps.h"
#include "skinkit/BitmapRadioButton.h"
#include "skinkit/FloatButton.h"
#include "skinkit/RadioButton.h"

namespace {

const WORD kButtonId = 1400;
const WORD kCloseHover = 1050, kCloseNormal = 1049; // 20 x 20
const WORD kChecked = 1108, kUnchecked = 1109; // 19 x 19
const WORD kMissing = 9999;

class FloatButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, SkinLibrary());
        m_dialog.Add("BUTTON", "OK", kButtonId, BS_PUSHBUTTON, 10, 10, 40, 20);
        ASSERT_TRUE(m_dialog.Open());
    }
    void PlaceAndBind(int width, int height)
    {
        m_dialog.Place(kButtonId, 10, 10, width, height);
        m_dialog.Bind(kButtonId, m_button);
    }
    SIZE WindowSize()
    {
        RECT r;
        m_button.GetWindowRect(&r);
        return {r.right - r.left, r.bottom - r.top};
    }
    void Draw(Capture& capture, UINT action, UINT state = 0)
    {
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_BUTTON;
        item.CtlID = kButtonId;
        item.itemAction = action;
        item.itemState = state;
        item.hwndItem = m_button.m_hWnd;
        item.hDC = capture.dc();
        item.rcItem = {0, 0, capture.width(), capture.height()};
        m_button.DrawItem(&item);
    }
    TestDialog m_dialog;
    CFloatButton m_button;
};

TEST_F(FloatButtonTest, OffsetOneMovesTheHoverPictureUpLeftAndThePressedOneDownRight)
{
    PlaceAndBind(40, 30);
    m_button.SetBitmaps(kCloseHover, kCloseNormal, SkinLibrary(), 0);
    ASSERT_EQ(1, m_button.GetOffset());
    const SIZE size = WindowSize();
    EXPECT_EQ(20, size.cx);
    EXPECT_EQ(20, size.cy);
    EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), m_button.GetStyle() & BS_TYPEMASK);
    const SkinPicture hover(kCloseHover), normal(kCloseNormal);

    m_button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(m_button.IsHovered());
    Capture hovered(20, 20);
    Draw(hovered, ODA_DRAWENTIRE);
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x) ASSERT_EQ(hover.At(x + 1, y + 1), hovered.At(x, y)) << x << "," << y;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(kSentinel, hovered.At(19, i));
        EXPECT_EQ(kSentinel, hovered.At(i, 19));
    }

    Capture pressed(20, 20);
    Draw(pressed, ODA_SELECT, ODS_SELECTED);
    for (int y = 1; y < 20; ++y)
        for (int x = 1; x < 20; ++x) ASSERT_EQ(hover.At(x - 1, y - 1), pressed.At(x, y)) << x << "," << y;
    EXPECT_EQ(kSentinel, pressed.At(0, 0));

    m_button.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(m_button.IsHovered());
    Capture plain(20, 20);
    Draw(plain, ODA_DRAWENTIRE);
    EXPECT_EQ(normal.At(0, 0), plain.At(0, 0));
    EXPECT_EQ(normal.At(19, 19), plain.At(19, 19));
    EXPECT_EQ(normal.At(10, 10), plain.At(10, 10));
}

TEST_F(FloatButtonTest, OffsetZeroCropsTheBorderAndFramesThePressedPicture)
{
    PlaceAndBind(20, 20);
    m_button.SetBitmaps(kCloseHover, kCloseNormal, SkinLibrary(), CFloatButton::kKeepWidthMode);
    ASSERT_EQ(0, m_button.GetOffset());
    const SkinPicture normal(kCloseNormal);
    Capture pressed(20, 20);
    Draw(pressed, ODA_SELECT, ODS_SELECTED);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(kSentinel, pressed.At(i, 0));
        EXPECT_EQ(kSentinel, pressed.At(0, i));
    }
    int framed = 0;
    for (int x = 1; x < 19; ++x) framed += pressed.At(x, 1) != normal.At(x, 1);
    EXPECT_GE(framed, 6); // the dotted frame one pixel inside
    for (int y = 3; y < 17; ++y)
        for (int x = 3; x < 17; ++x) ASSERT_EQ(normal.At(x, y), pressed.At(x, y)) << x << "," << y;
    // Unshifted hover.
    m_button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    const SkinPicture hover(kCloseHover);
    Capture hovered(20, 20);
    Draw(hovered, ODA_DRAWENTIRE);
    EXPECT_EQ(hover.At(0, 0), hovered.At(0, 0));
    EXPECT_EQ(hover.At(19, 19), hovered.At(19, 19));
}

TEST_F(FloatButtonTest, KeepWidthModeScalesTheHeightFromTheWidth)
{
    const struct {
        int width, expected;
    } cases[] = {{20, 20}, {40, 40}};
    for (const auto& c : cases) {
        TestDialog dialog;
        dialog.Add("BUTTON", "x", kButtonId, BS_PUSHBUTTON, 10, 10, 40, 20);
        ASSERT_TRUE(dialog.Open());
        dialog.Place(kButtonId, 10, 10, c.width, 13);
        CFloatButton button;
        dialog.Bind(kButtonId, button);
        button.SetBitmaps(kCloseHover, kCloseNormal, SkinLibrary(), CFloatButton::kKeepWidthMode);
        RECT r;
        button.GetWindowRect(&r);
        EXPECT_EQ(c.expected, r.right - r.left);
        EXPECT_EQ(c.expected, r.bottom - r.top);
    }
}

TEST_F(FloatButtonTest, ButtonsShowingTheSamePicturesShareThemAndOneGoingLeavesTheOthersPicture)
{
    PlaceAndBind(20, 20);
    m_button.SetBitmaps(kCloseHover, kCloseNormal, SkinLibrary(), 0);
    ASSERT_NE(nullptr, m_button.GetNormalBitmap());
    {
        TestDialog other;
        other.Add("BUTTON", "x", kButtonId, BS_PUSHBUTTON, 10, 10, 20, 20);
        ASSERT_TRUE(other.Open());
        CFloatButton second;
        other.Bind(kButtonId, second);
        second.SetBitmaps(kCloseHover, kCloseNormal, SkinLibrary(), 0);
        EXPECT_EQ(m_button.GetHoverBitmap(), second.GetHoverBitmap()) << "one load per picture";
        EXPECT_EQ(m_button.GetNormalBitmap(), second.GetNormalBitmap());
        second.SetBitmaps(kChecked, kUnchecked, SkinLibrary(), 0); // replacing its pictures
    } // and going away
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), ::GetObjectType(m_button.GetNormalBitmap()));
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), ::GetObjectType(m_button.GetHoverBitmap()));
    const SkinPicture normal(kCloseNormal);
    Capture plain(20, 20);
    Draw(plain, ODA_DRAWENTIRE);
    for (const POINT at : {POINT{0, 0}, POINT{10, 10}, POINT{19, 19}})
        EXPECT_EQ(normal.At(at.x, at.y), plain.At(at.x, at.y)) << at.x << "," << at.y;
}

TEST_F(FloatButtonTest, AMissingNormalBitmapLeavesNoPictureAndTheTemplateSize)
{
    PlaceAndBind(40, 30);
    m_button.SetBitmaps(kCloseHover, kMissing, SkinLibrary(), 0);
    EXPECT_EQ(nullptr, m_button.GetHoverBitmap());
    EXPECT_EQ(nullptr, m_button.GetNormalBitmap());
    const SIZE size = WindowSize();
    EXPECT_EQ(40, size.cx);
    EXPECT_EQ(30, size.cy);
    EXPECT_EQ(static_cast<DWORD>(BS_PUSHBUTTON), m_button.GetStyle() & BS_TYPEMASK);
    Capture capture(40, 30);
    Draw(capture, ODA_DRAWENTIRE);
    EXPECT_EQ(kSentinel, capture.At(10, 10));
}

TEST_F(FloatButtonTest, TheHandCursorStaysOnAndADisabledButtonLooksTheSame)
{
    PlaceAndBind(20, 20);
    m_button.SetBitmaps(kCloseHover, kCloseNormal, SkinLibrary(), 0);
    EXPECT_FALSE(m_button.HasHandCursor());
    m_button.SetOptions(1, 100, 0);
    m_button.SetOptions(1, 0, 0);
    EXPECT_TRUE(m_button.HasHandCursor());
    EXPECT_TRUE(m_button.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_button.m_hWnd),
                                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));

    Capture enabled(20, 20), disabled(20, 20);
    Draw(enabled, ODA_DRAWENTIRE);
    m_button.EnableWindow(FALSE);
    Draw(disabled, ODA_DRAWENTIRE, ODS_DISABLED);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(enabled.At(x, y), disabled.At(x, y));
}

class RadioButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dialog.Add("BUTTON", "Station", kButtonId, BS_AUTORADIOBUTTON, 10, 10, 80, 12);
        ASSERT_TRUE(m_dialog.Open());
    }
    void TearDown() override { KvaSetFixedPixelsPerInch(0); }
    TestDialog m_dialog;
};

TEST_F(RadioButtonTest, DefaultFontThenScaledFontsWithTheReplacedOneDeleted)
{
    CRadioButton radio;
    m_dialog.Bind(kButtonId, radio);
    LOGFONTA font = FontOf(radio.m_hWnd);
    EXPECT_STREQ("MS Sans Serif", font.lfFaceName);
    EXPECT_EQ(14, font.lfHeight);
    EXPECT_EQ(FW_LIGHT, font.lfWeight);

    HGDIOBJ first = radio.GetFontHandle();
    LOGFONTA record = {};
    record.lfHeight = -13;
    lstrcpyA(record.lfFaceName, "Tahoma");
    KvaSetFixedPixelsPerInch(144);
    radio.SetFont(&record, RGB(0x4F, 0x4F, 0x4F));
    EXPECT_EQ(-19, FontOf(radio.m_hWnd).lfHeight);
    EXPECT_EQ(-13, record.lfHeight);
    EXPECT_FALSE(IsLiveFont(first));
    EXPECT_TRUE(IsLiveFont(reinterpret_cast<HGDIOBJ>(radio.SendMessage(WM_GETFONT))));

    CClientDC dc(&m_dialog.dialog());
    HBRUSH brush = reinterpret_cast<HBRUSH>(m_dialog.dialog().SendMessage(
        WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(radio.m_hWnd)));
    EXPECT_EQ(::GetStockObject(NULL_BRUSH), brush);
    EXPECT_EQ(RGB(0x4F, 0x4F, 0x4F), ::GetTextColor(dc.m_hDC));
    radio.SetBkColor(RGB(0xFC, 0xFC, 0xFC));
    LOGBRUSH info = {};
    brush = reinterpret_cast<HBRUSH>(m_dialog.dialog().SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc.m_hDC),
                                                                   reinterpret_cast<LPARAM>(radio.m_hWnd)));
    ASSERT_TRUE(::GetObjectA(brush, sizeof info, &info));
    EXPECT_EQ(RGB(0xFC, 0xFC, 0xFC), info.lbColor);
}

class BitmapRadioTest : public RadioButtonTest {
protected:
    void Bind()
    {
        m_dialog.Place(kButtonId, 20, 30, 120, 24);
        m_dialog.Bind(kButtonId, m_radio);
    }
    CBitmapRadioButton m_radio;
};

TEST_F(BitmapRadioTest, ShrinksToTheBitmapAndPutsItsCaptionLabelBeside)
{
    Bind();
    m_radio.SetBitmaps(kChecked, kUnchecked, kChecked, SkinLibrary());
    RECT r;
    m_radio.GetWindowRect(&r);
    EXPECT_EQ(19, r.right - r.left);
    EXPECT_EQ(19, r.bottom - r.top);
    CTransparentStatic& label = m_radio.GetCaptionLabel();
    ASSERT_TRUE(label.m_hWnd);
    EXPECT_EQ(kChecked, label.GetDlgCtrlID());
    EXPECT_EQ(m_dialog.dialog().m_hWnd, ::GetParent(label.m_hWnd));
    RECT placed;
    label.GetWindowRect(&placed);
    m_dialog.dialog().ScreenToClient(&placed);
    EXPECT_EQ(20 + 19 + 2, placed.left);
    EXPECT_EQ(30 + 3, placed.top);
    EXPECT_EQ(20 + 120, placed.right);
    EXPECT_EQ(30 + 24, placed.bottom);

    m_radio.SetText("Access Point");
    char text[64] = {};
    label.GetWindowText(text, sizeof text);
    EXPECT_STREQ("Access Point", text);
}

TEST_F(BitmapRadioTest, TheStateChoosesTheBitmapAndClicksNeverCheck)
{
    Bind();
    m_radio.SetBitmaps(kChecked, kUnchecked, kChecked, SkinLibrary());
    const SkinPicture checked(kChecked), unchecked(kUnchecked);
    const struct {
        int state;
        const SkinPicture* picture;
    } cases[] = {{1, &checked}, {0, &unchecked}};
    for (const auto& c : cases) {
        m_radio.SetCheck(c.state);
        Capture capture(19, 19);
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_BUTTON;
        item.itemAction = ODA_DRAWENTIRE;
        item.hDC = capture.dc();
        m_radio.DrawItem(&item);
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 19; ++x) ASSERT_EQ(c.picture->At(x, y), capture.At(x, y)) << c.state;
    }
    m_radio.SendMessage(BM_CLICK);
    PumpMessages();
    EXPECT_EQ(0, m_radio.GetCheck());
}

TEST_F(BitmapRadioTest, SetFontBeforeTheBitmapsChangesOnlyTheButton)
{
    Bind();
    LOGFONTA record = {};
    record.lfHeight = 15;
    record.lfWeight = 700;
    lstrcpyA(record.lfFaceName, "Arial");
    HGDIOBJ first = m_radio.GetCaptionFont();
    m_radio.SetFont(RGB(0xFF, 0xFF, 0xFF), &record);
    EXPECT_FALSE(IsLiveFont(first));
    EXPECT_TRUE(IsLiveFont(m_radio.GetCaptionFont()));
    m_radio.SetBitmaps(kChecked, kUnchecked, kChecked, SkinLibrary());
    CTransparentStatic& label = m_radio.GetCaptionLabel();
    EXPECT_EQ(RGB(0, 0, 0), label.GetTextColor());
    EXPECT_EQ(12, FontOf(label.m_hWnd).lfHeight); // the label's own default

    HGDIOBJ held = m_radio.GetCaptionFont();
    HGDIOBJ labelFont = label.GetFontHandle();
    m_radio.SetFont(RGB(0xFF, 0xFF, 0xFF), nullptr);
    EXPECT_FALSE(IsLiveFont(held));
    EXPECT_FALSE(IsLiveFont(labelFont));
    EXPECT_EQ(RGB(0xFF, 0xFF, 0xFF), label.GetTextColor());
    EXPECT_EQ(14, FontOf(label.m_hWnd).lfHeight);
    LOGFONTA own = {};
    ::GetObjectA(m_radio.GetCaptionFont(), sizeof own, &own);
    EXPECT_STREQ("Tahoma", own.lfFaceName);
    EXPECT_EQ(-11, own.lfHeight);
    EXPECT_EQ(800, own.lfWeight);
}

TEST_F(BitmapRadioTest, AMissingBitmapKeepsTheTemplateLookAndMakesNoLabel)
{
    Bind();
    m_radio.SetBitmaps(kChecked, kMissing, kChecked, SkinLibrary());
    EXPECT_EQ(nullptr, m_radio.GetCaptionLabel().m_hWnd);
    EXPECT_EQ(static_cast<DWORD>(BS_AUTORADIOBUTTON), m_radio.GetStyle() & BS_TYPEMASK);
    RECT r;
    m_radio.GetWindowRect(&r);
    EXPECT_EQ(120, r.right - r.left);
}

TEST_F(BitmapRadioTest, HidingRepaintsTheParentTwentyPixelsWider)
{
    m_dialog.Show();
    Bind();
    m_radio.SetBitmaps(kChecked, kUnchecked, kChecked, SkinLibrary());
    ValidateAll(m_dialog.dialog().m_hWnd);
    m_radio.SetDrawEnabled(FALSE);
    EXPECT_FALSE(HasVisibleStyle(&m_radio));
    RECT update = {};
    ASSERT_TRUE(::GetUpdateRect(m_dialog.dialog().m_hWnd, &update, FALSE));
    EXPECT_LE(update.left, 20);
    EXPECT_GE(update.right, 20 + 19 + 20);
}

} // namespace
