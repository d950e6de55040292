/*
 * Tests CTransparentStatic from the outside, on a static control bound from a dialog template and
 * on one created in a plain window. The results are read where other code would see them: the
 * window text, the repaint state of the ancestors, the tool tip, the font and the answer to
 * WM_CTLCOLORSTATIC. Three small structs put a counting procedure in front of a window's own and
 * pass every message on. Their state is static, so a test sets it before it relies on a count.
 */
#include <gtest/gtest.h>

#include <string>

#include "SkinTestSupport.h"
#include "classlib/CDC.h"
#include "classlib/DeviceCaps.h"
#include "skinkit/TransparentStatic.h"

namespace {

const WORD kLabelId = 1300;

// SetUp opens the dialog but leaves binding the label to each test, because some must first turn
// on truncation or put a counter in front of the control.
class TransparentStaticTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureCommonControls();
        m_dialog.Add("STATIC", "template", kLabelId, 0, 10, 10, 150, 12);
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs against a
        // dialog that did not open.
        ASSERT_TRUE(m_dialog.Open());
    }
    // Runs even when a test stopped at an ASSERT, so the 192 set by the font test does not carry
    // over into the next one.
    void TearDown() override { KvaSetFixedPixelsPerInch(0); }

    // Nothing is waiting to be repainted in the label's ancestors.
    void ValidateAncestors()
    {
        ValidateAll(m_dialog.dialog().m_hWnd);
        ValidateAll(m_dialog.host().m_hWnd);
    }
    // Both ancestors must be waiting. Its negation would still hold with one of them dirty, so
    // tests that expect no repaint use AnyAncestorRepaints.
    bool AncestorsRepaint() { return NeedsRepaint(m_dialog.dialog().m_hWnd) && NeedsRepaint(m_dialog.host().m_hWnd); }
    bool AnyAncestorRepaints()
    {
        return NeedsRepaint(m_dialog.dialog().m_hWnd) || NeedsRepaint(m_dialog.host().m_hWnd);
    }
    std::string WindowText()
    {
        char text[256] = {};
        m_label.GetWindowText(text, sizeof text);
        return text;
    }
    // Asks as the static control itself does, through its parent, so the answer also proves that
    // the request gets from the dialog to the label.
    HBRUSH AskColours(HDC dc)
    {
        return reinterpret_cast<HBRUSH>(m_dialog.dialog().SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                                      reinterpret_cast<LPARAM>(m_label.m_hWnd)));
    }

    // Declared before the label, so the label is destroyed first, while the dialog object still
    // exists.
    TestDialog m_dialog;
    CTransparentStatic m_label;
};

TEST_F(TransparentStaticTest, TruncationCutsAtTheMaximumAndKeepsADoubleByteCharacterWhole)
{
    const std::string nineteen(19, 'a');
    const std::string twenty = "abcdefghijklmnopqrst";
    const std::string sixty(60, 'x');
    // The lead byte 0x93 is the 20th byte and 0x4E its second half. A cut at 20 would split the
    // pair, so 21 bytes are expected before the dots.
    std::string leadAt19(25, 'b');
    leadAt19[19] = '\x93';
    leadAt19[20] = '\x4E';
    // A text that only reaches the maximum is cut too: 19 characters stay whole, 20 get the dots
    // and a tip. The tip holds the whole text, and is empty when nothing was cut.
    const struct {
        std::string text, shown, tip;
    } cases[] = {
        {nineteen, nineteen, ""},
        {twenty, twenty + "...", twenty},
        {sixty, sixty.substr(0, 20) + "...", sixty},
        {leadAt19, leadAt19.substr(0, 21) + "...", leadAt19},
        {"", "", ""},
    };
    m_label.EnableTruncate(20);
    m_dialog.Bind(kLabelId, m_label);
    ASSERT_NE(nullptr, m_label.GetToolTip());
    m_label.SetText(sixty.c_str()); // makes the tip
    ASSERT_NE(nullptr, m_label.GetToolTip()->m_hWnd);
    for (const auto& c : cases) {
        // The tip is shared by all cases. Without the sentinel, an empty tip could not be told
        // from one that SetText never touched.
        m_label.GetToolTip()->UpdateTipText("sentinel", &m_label);
        m_label.SetText(c.text.c_str());
        EXPECT_EQ(c.shown, WindowText()) << c.text;
        EXPECT_STREQ(c.tip.c_str(), m_label.GetToolTip()->GetText(&m_label)) << c.text;
    }
}

// The tip object is there once the label is bound, but its window waits for a text over the limit:
// with a maximum of 16, "short" makes none and 30 characters do.
TEST_F(TransparentStaticTest, ATruncatingLabelMakesItsBalloonTipWithTheFirstCutText)
{
    m_label.EnableTruncate(16);
    m_dialog.Bind(kLabelId, m_label);
    EXPECT_TRUE(m_label.GetStyle() & SS_NOTIFY);
    CToolTipCtrl* tip = m_label.GetToolTip();
    ASSERT_NE(nullptr, tip);
    m_label.SetText("short");
    EXPECT_EQ(nullptr, tip->m_hWnd); // no text to show yet
    const std::string whole(30, 'w');
    m_label.SetText(whole.c_str());
    ASSERT_NE(nullptr, tip->m_hWnd);
    EXPECT_STREQ(whole.c_str(), tip->GetText(&m_label));
    const DWORD styles = TTS_ALWAYSTIP | TTS_NOFADE | TTS_BALLOON | TTS_CLOSE;
    // Masked, so the tip may carry further styles without failing here.
    EXPECT_EQ(styles, tip->GetStyle() & styles);
    EXPECT_EQ(1, tip->GetToolCount());
    EXPECT_EQ(150, tip->GetDelayTime(TTDT_INITIAL));
    // Show is not called in this test, so the default font has to be found without the label
    // having been painted.
    const LOGFONTA font = FontOf(m_label.m_hWnd);
    EXPECT_STREQ("Arial", font.lfFaceName);
    EXPECT_EQ(12, font.lfHeight);
    EXPECT_EQ(600, font.lfWeight);
}

TEST_F(TransparentStaticTest, APlainLabelHasNoTipAndNoNotifyStyle)
{
    m_dialog.Bind(kLabelId, m_label);
    EXPECT_EQ(nullptr, m_label.GetToolTip());
    EXPECT_FALSE(m_label.GetStyle() & SS_NOTIFY);
    m_label.SetText(std::string(60, 'x').c_str());
    EXPECT_EQ(std::string(60, 'x'), WindowText());
}

// Ancestors are validated before each step that is judged, since showing the dialog or an earlier
// text would otherwise leave them dirty and hide what SetText did.
TEST_F(TransparentStaticTest, TheSameTextTwiceKeepsTheWindowTextAndRepaintsTheAncestorsOnce)
{
    m_dialog.Show();
    m_dialog.Bind(kLabelId, m_label);
    ValidateAncestors();
    m_label.SetText("Connected");
    EXPECT_TRUE(AncestorsRepaint());
    ValidateAncestors();
    // Puts the window out of step with the last SetText. The next call must restore the text, and
    // neither call may leave an ancestor waiting.
    m_label.SetWindowText("changed behind its back");
    m_label.SetText("Connected");
    EXPECT_EQ("Connected", WindowText());
    EXPECT_FALSE(AnyAncestorRepaints());
    // An empty text is a change like any other: the old words have to vanish, so what lies behind
    // must be repainted.
    m_label.SetText("");
    EXPECT_TRUE(AncestorsRepaint());
}

// Counts the colour requests a label makes of its dialog: the static control asks for its
// colours each time it draws itself.
struct LabelDrawCounter {
    // A window procedure gets no object pointer, so its state has to be static.
    static inline HWND label = nullptr;
    static inline WNDPROC dialogProc = nullptr;
    static inline int draws = 0;
    static LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The control's handle comes in lParam; comparing it keeps the dialog's other static
        // controls out of the count.
        if (message == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lParam) == label) ++draws;
        return ::CallWindowProcA(dialogProc, window, message, wParam, lParam);
    }
};

TEST_F(TransparentStaticTest, TheTextItShowsAlreadyDoesNotDrawTheLabelAgain)
{
    m_dialog.Show();
    m_dialog.Bind(kLabelId, m_label);
    m_label.SetText("Connected");
    HWND dialog = m_dialog.dialog().m_hWnd;
    LabelDrawCounter::label = m_label.m_hWnd;
    LabelDrawCounter::dialogProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelDrawCounter::DialogProc)));
    // The draws made by showing the dialog and by the first text are not part of the check.
    LabelDrawCounter::draws = 0;
    m_label.SetText("Connected");
    m_label.SetWindowText("Connected");
    EXPECT_EQ(0, LabelDrawCounter::draws) << "the same text draws nothing";
    EXPECT_EQ("Connected", WindowText());
    // Nothing here pumps messages or calls UpdateWindow, so the count rises only if the label is
    // drawn within SetText itself.
    m_label.SetText("Disconnected");
    EXPECT_LT(0, LabelDrawCounter::draws) << "a new text is drawn";
    EXPECT_EQ("Disconnected", WindowText());
    ::SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LabelDrawCounter::dialogProc));
}

// Counts the text messages that reach a label: sending or reading its text.
struct LabelTextMessages {
    static inline WNDPROC labelProc = nullptr;
    static inline int count = 0;
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Reads count as well as writes, so a count of zero means the label knew its text without
        // asking the window.
        if (message == WM_SETTEXT || message == WM_GETTEXT || message == WM_GETTEXTLENGTH) ++count;
        return ::CallWindowProcA(labelProc, window, message, wParam, lParam);
    }
};

TEST_F(TransparentStaticTest, ARefreshWithTheTextTheLabelShowsSendsItNoMessage)
{
    m_dialog.Show();
    m_dialog.Bind(kLabelId, m_label);
    m_label.SetText("Connected");
    // Put in after Bind, so it stands in front of the label's own procedure and sees each message
    // first.
    LabelTextMessages::labelProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(m_label.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelTextMessages::Proc)));
    LabelTextMessages::count = 0;
    m_label.SetText("Connected");
    EXPECT_EQ(0, LabelTextMessages::count);
    // Changed by other code, through the window: the label's next refresh sets it back.
    ::SetWindowTextA(m_label.m_hWnd, "Disconnected");
    // The count is no longer checked, as this refresh has to send the text.
    m_label.SetText("Connected");
    EXPECT_EQ("Connected", WindowText());
    ::SetWindowLongPtrA(m_label.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LabelTextMessages::labelProc));
}

// Counts the fonts given to a label.
struct LabelFontMessages {
    static inline WNDPROC labelProc = nullptr;
    static inline int count = 0;
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_SETFONT) ++count;
        return ::CallWindowProcA(labelProc, window, message, wParam, lParam);
    }
    // Returns the handle it was given, so a test can wrap it round GetDlgItem. Called before Bind,
    // it also counts a font given during binding.
    static HWND Watch(HWND label)
    {
        count = 0;
        labelProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelFontMessages::Proc)));
        return label;
    }
};

TEST_F(TransparentStaticTest, ALabelGivenAFontOfItsOwnAtOnceGetsNoDefaultFont)
{
    m_dialog.Show();
    HWND label = LabelFontMessages::Watch(::GetDlgItem(m_dialog.dialog().m_hWnd, kLabelId));
    m_dialog.Bind(kLabelId, m_label);
    // Without a record the label takes a built-in font 14 high, which differs from the default of
    // 12, so the height below shows which one was set.
    m_label.SetFont(RGB(1, 2, 3), nullptr);
    ::UpdateWindow(label);
    EXPECT_EQ(1, LabelFontMessages::count);
    EXPECT_EQ(14, FontOf(label).lfHeight);
    // Counted again because reading the font must not bring in the default one either.
    EXPECT_EQ(1, LabelFontMessages::count);
}

TEST_F(TransparentStaticTest, ALabelWithoutAFontOfItsOwnDrawsInTheDefaultOne)
{
    HWND label = LabelFontMessages::Watch(::GetDlgItem(m_dialog.dialog().m_hWnd, kLabelId));
    m_dialog.Bind(kLabelId, m_label);
    // Binding alone gives no font, which leaves the caller time to set one of its own.
    EXPECT_EQ(0, LabelFontMessages::count);
    m_dialog.Show();
    ::UpdateWindow(label);
    EXPECT_EQ(1, LabelFontMessages::count) << "given as it is drawn";
    const LOGFONTA font = FontOf(label);
    EXPECT_STREQ("Arial", font.lfFaceName);
    EXPECT_EQ(12, font.lfHeight);
    EXPECT_EQ(1, LabelFontMessages::count);
}

TEST_F(TransparentStaticTest, AFontGivenFromOutsideIsKeptWhenTheLabelDraws)
{
    HWND label = LabelFontMessages::Watch(::GetDlgItem(m_dialog.dialog().m_hWnd, kLabelId));
    m_dialog.Bind(kLabelId, m_label);
    CFont outside;
    outside.CreatePointFont(100, "Tahoma");
    // The label's own SetFont takes a colour and a record and hides the base class overload, so
    // the cast is needed to reach it.
    static_cast<CWnd&>(m_label).SetFont(&outside);
    m_dialog.Show();
    ::UpdateWindow(label);
    EXPECT_EQ(1, LabelFontMessages::count);
    EXPECT_EQ(outside.m_hObject, reinterpret_cast<HGDIOBJ>(::SendMessageA(label, WM_GETFONT, 0, 0)));
    EXPECT_EQ(1, LabelFontMessages::count);
    ::SendMessageA(label, WM_SETFONT, 0, FALSE); // before the font object goes
}

TEST_F(TransparentStaticTest, ALabelOffScreenRepaintsNothingButKeepsItsText)
{
    m_dialog.Show();
    m_dialog.Bind(kLabelId, m_label);
    m_label.ShowWindow(SW_HIDE); // as on a page that is not in front
    // Hiding the label makes its parent repaint, so that is cleared before the text is set. The
    // same holds after it is shown again.
    ValidateAncestors();
    m_label.SetText("Connected");
    EXPECT_EQ("Connected", WindowText());
    EXPECT_FALSE(AnyAncestorRepaints());
    m_label.ShowWindow(SW_SHOW);
    ValidateAncestors();
    m_label.SetText("Disconnected");
    EXPECT_TRUE(AncestorsRepaint()) << "on screen again, a new text repaints";
}

// A label with a background colour covers its old text itself, so nothing behind it needs drawing.
TEST_F(TransparentStaticTest, WithABackgroundColourAChangedTextLeavesTheAncestorsAlone)
{
    m_dialog.Show();
    m_dialog.Bind(kLabelId, m_label);
    m_label.SetBkColor(RGB(0xFD, 0xFD, 0xFD));
    ValidateAncestors();
    m_label.SetText("Disconnected");
    EXPECT_EQ("Disconnected", WindowText());
    EXPECT_FALSE(AnyAncestorRepaints());
}

TEST_F(TransparentStaticTest, FontsAreScaledAndTheReplacedOneIsDeleted)
{
    m_dialog.Bind(kLabelId, m_label);
    LOGFONTA record = {};
    record.lfHeight = -12;
    record.lfWeight = 800;
    lstrcpyA(record.lfFaceName, "Arial");

    HGDIOBJ before = m_label.GetFontHandle();
    ASSERT_TRUE(IsLiveFont(before));
    // Twice the usual 96 pixels per inch, so the record's height of -12 becomes -24.
    KvaSetFixedPixelsPerInch(192);
    m_label.SetFont(RGB(79, 79, 79), &record);
    EXPECT_EQ(-24, FontOf(m_label.m_hWnd).lfHeight);
    // The caller's record stays as it was, so it can be used again without being scaled twice.
    EXPECT_EQ(-12, record.lfHeight);
    // The label owns the font it made and deletes it once a new one takes its place.
    EXPECT_FALSE(IsLiveFont(before));
    EXPECT_EQ(RGB(79, 79, 79), m_label.GetTextColor());

    HGDIOBJ scaled = m_label.GetFontHandle();
    m_label.SetFont(RGB(1, 2, 3), nullptr);
    const LOGFONTA font = FontOf(m_label.m_hWnd);
    EXPECT_STREQ("Arial", font.lfFaceName);
    EXPECT_EQ(14, font.lfHeight); // not scaled
    EXPECT_EQ(600, font.lfWeight);
    EXPECT_FALSE(IsLiveFont(scaled));
    EXPECT_TRUE(IsLiveFont(reinterpret_cast<HGDIOBJ>(m_label.SendMessage(WM_GETFONT))));
}

TEST_F(TransparentStaticTest, ColoursComeFromTheLabel)
{
    m_dialog.Bind(kLabelId, m_label);
    m_label.SetFont(RGB(10, 20, 30), nullptr);
    // The sentinel colour set on this DC next makes sure that the text colour read back was put
    // there by the label.
    CClientDC dc(&m_dialog.dialog());
    ::SetTextColor(dc.m_hDC, kSentinel);
    EXPECT_EQ(::GetStockObject(NULL_BRUSH), AskColours(dc.m_hDC));
    EXPECT_EQ(RGB(10, 20, 30), ::GetTextColor(dc.m_hDC));
    EXPECT_EQ(TRANSPARENT, ::GetBkMode(dc.m_hDC));

    m_label.SetBkColor(RGB(0xFD, 0xFD, 0xFD));
    LOGBRUSH info = {};
    // GetObject fails on a handle that is no GDI object, so the colour is compared only once a
    // real brush has come back.
    ASSERT_TRUE(::GetObjectA(AskColours(dc.m_hDC), sizeof info, &info));
    EXPECT_EQ(RGB(0xFD, 0xFD, 0xFD), info.lbColor);
}

} // namespace

namespace {

// The parent here is no dialog, so the colour request must reach the label through an ordinary
// window as well. The host is declared first and so outlives the label.
TEST(TransparentStaticMadeInCode, ALabelCreatedInAPlainWindowAnswersItsColours)
{
    HostWindow host;
    CTransparentStatic label;
    ASSERT_TRUE(label.Create("start", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 30), &host, 100));
    label.SetFont(RGB(10, 20, 30), nullptr);
    CClientDC dc(&host);
    HBRUSH brush = reinterpret_cast<HBRUSH>(host.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                                             reinterpret_cast<LPARAM>(label.m_hWnd)));
    EXPECT_EQ(::GetStockObject(NULL_BRUSH), brush);
    EXPECT_EQ(RGB(10, 20, 30), ::GetTextColor(dc.m_hDC));
}

} // namespace
