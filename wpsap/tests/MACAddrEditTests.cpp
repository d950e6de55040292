// The MAC address edit as a real edit control with the real clipboard: typing, Backspace,
// Delete and Cut, Copy and Paste on its mask.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <memory>
#include <string>

#include "classlib/Clipboard.h"
#include "classlib/tests/TestSupport.h"
#include "wpsap/MACAddrEdit.h"
#include "wpsap/MacAddressMask.h"

namespace {

// The owner window is the one the clipboard is opened for, and the tests pass the host window, so
// the edit under test never puts this text there itself.
bool PutOnClipboard(HWND owner, const char* text) { return WriteClipboardText(owner, text); }

std::string ClipboardText(HWND owner)
{
    std::string text = "<none>";
    ReadClipboardText(owner, text);
    return text;
}

// Each test gets a new host window and an empty edit in it. The tests drive the edit with
// SendMessage, which returns only after the edit has handled the message, so text and caret can be
// read right after each step.
class MacAddrEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = std::make_unique<HostWindow>(300, 100);
        // A failed assertion here skips the test body, but TearDown still runs, which is why it
        // checks both window handles first.
        ASSERT_TRUE(
            m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(5, 5, 280, 30), m_host.get(), 100));
    }
    void TearDown() override
    {
        if (m_edit.m_hWnd) m_edit.DestroyWindow();
        if (m_host && m_host->m_hWnd) m_host->DestroyWindow();
        PumpMessages();
    }

    std::string Text() const
    {
        char text[128];
        // The fill makes a call that writes nothing visible as garbage instead of an empty text.
        std::memset(text, 0xCC, sizeof text);
        m_edit.GetWindowText(text, sizeof text);
        return text;
    }
    int Caret() const
    {
        int start = -1, end = -1;
        m_edit.GetSel(start, end);
        // A caret position has a meaning only without a selection. A mismatch is recorded, and the
        // start is still returned.
        EXPECT_EQ(start, end);
        return start;
    }
    void Type(const char* characters)
    {
        // WM_CHAR goes straight to the edit without a key-down before it. The cast keeps a
        // character above 127 from being sign-extended in the message parameter.
        for (const char* p = characters; *p; ++p) m_edit.SendMessage(WM_CHAR, static_cast<unsigned char>(*p), 1);
    }
    void Key(UINT key) { m_edit.SendMessage(WM_KEYDOWN, key, 1); }
    // The selection comes after the text because setting the text resets it. Equal start and end
    // place only the caret.
    void Set(const char* text, int start, int end)
    {
        m_edit.SetWindowText(text);
        m_edit.SetSel(start, end);
    }
    // SendMessage does not change the thread's keyboard state, so the edit learns of Ctrl from
    // these messages alone. The key-up at the end keeps Ctrl from staying down for the keys that
    // follow.
    void CtrlKey(UINT key)
    {
        m_edit.SendMessage(WM_KEYDOWN, VK_CONTROL, 1);
        m_edit.SendMessage(WM_KEYDOWN, key, 1);
        m_edit.SendMessage(WM_KEYUP, VK_CONTROL, 1);
    }

    std::unique_ptr<HostWindow> m_host;
    CMACAddrEdit m_edit;
};

TEST_F(MacAddrEdit, TypedDigitsFillTheMaskInUpperCase)
{
    // The separators at positions 2 and 5 appear by themselves: six digits make eight characters.
    // No colon follows the last pair until another digit needs it.
    Type("000A1B");
    EXPECT_EQ("00:0A:1B", Text());
    EXPECT_EQ(8, Caret());

    Set("", 0, 0);
    Type("a");
    EXPECT_EQ("A", Text());
}

TEST_F(MacAddrEdit, OtherCharactersChangeNothingAndAColonStepsOverItsSeparator)
{
    Set("00:0A", 5, 5);
    // The entries build on each other: the first three must leave text and caret alone so that
    // ":0" still starts at position 5. It does change the text, so it is checked after the loop.
    for (const char* typed : {"G", " ", "-", ":0"}) {
        Type(typed);
        if (typed[0] != ':') {
            EXPECT_EQ("00:0A", Text()) << typed;
            EXPECT_EQ(5, Caret()) << typed;
        }
    }
    // ':' at the separator position 5, then '0' at 6.
    EXPECT_EQ("00:0A:0", Text());
    EXPECT_EQ(7, Caret());

    // A colon over a digit position is not taken.
    Set("00", 1, 1);
    Type(":");
    EXPECT_EQ("00", Text());
    EXPECT_EQ(1, Caret());
}

TEST_F(MacAddrEdit, AnEighteenthDigitIsIgnored)
{
    // Twelve digits and five separators fill the 17 positions of the mask, so one more digit has
    // nowhere to go.
    Type("001122334455");
    EXPECT_EQ("00:11:22:33:44:55", Text());
    Type("6");
    EXPECT_EQ("00:11:22:33:44:55", Text());
    EXPECT_EQ(17, Caret());
}

TEST_F(MacAddrEdit, TextSetLongerThanTheMaskIsNotWrittenPastIt)
{
    // SetWindowText goes around the typing rules, so the edit can hold 20 characters although the
    // mask ends after 17.
    Set("00:11:22:33:44:55:66", 18, 18);
    Type("7");
    EXPECT_EQ("00:11:22:33:44:55:66", Text());
    // Backspace inside, past the mask: the position has no mask character and stays.
    m_edit.SendMessage(WM_CHAR, 8, 1);
    EXPECT_EQ("00:11:22:33:44:55:66", Text());
    Set("00:11:22:33:44:55:66", 20, 20);
    m_edit.SendMessage(WM_CHAR, 8, 1);
    EXPECT_EQ("00:11:22:33:44:55:6", Text());
    // Positions 16 to 18 are selected, but only 16 lies in the mask. Its 5 becomes 0, and the
    // colon and the 6 behind it stay.
    Set("00:11:22:33:44:55:66", 16, 19);
    m_edit.SendMessage(WM_CLEAR);
    EXPECT_EQ("00:11:22:33:44:50:66", Text());
}

TEST_F(MacAddrEdit, BackspaceShortensAtTheEndAndZeroesInside)
{
    Set("00:0A", 5, 5);
    m_edit.SendMessage(WM_CHAR, 8, 1);
    EXPECT_EQ("00:0", Text());
    EXPECT_EQ(4, Caret());

    // Inside the text, Backspace puts 0 over the 1 at position 3 and moves the caret there.
    // Removing the character would shift later digits off their mask positions.
    Set("00:1A", 4, 4);
    m_edit.SendMessage(WM_CHAR, 8, 1);
    EXPECT_EQ("00:0A", Text());
    EXPECT_EQ(3, Caret());
}

TEST_F(MacAddrEdit, DeleteAndCutClearWithoutTouchingTheClipboard)
{
    ASSERT_TRUE(PutOnClipboard(m_host->m_hWnd, "untouched"));
    // Positions 1 to 3 hold "2:3". Both digits become 0, the colon stays, and so does the
    // selection.
    Set("12:34:56", 1, 4);
    Key(VK_DELETE);
    EXPECT_EQ("10:04:56", Text());
    int start = -1, end = -1;
    m_edit.GetSel(start, end);
    EXPECT_EQ(1, start);
    EXPECT_EQ(4, end);

    // This selection reaches the end of the text, so the characters are removed instead of zeroed.
    Set("12:34:56", 3, 8);
    CtrlKey('X');
    EXPECT_EQ("12:", Text());
    EXPECT_EQ("untouched", ClipboardText(m_host->m_hWnd));
}

TEST_F(MacAddrEdit, CtrlCCopiesTheSelection)
{
    ASSERT_TRUE(PutOnClipboard(m_host->m_hWnd, "before"));
    Set("12:34:56", 3, 5);
    CtrlKey('C');
    EXPECT_EQ("34", ClipboardText(m_host->m_hWnd));
    EXPECT_EQ("12:34:56", Text());
}

TEST_F(MacAddrEdit, PasteLinesUpWithTheMask)
{
    ASSERT_TRUE(PutOnClipboard(m_host->m_hWnd, "00:0a:1B:2C:3D:4E"));
    CtrlKey('V');
    EXPECT_EQ("00:0A:1B:2C:3D:4E", Text());

    // Full, no selection: no room, nothing changes.
    ASSERT_TRUE(PutOnClipboard(m_host->m_hWnd, "FF:FF:FF:FF:FF:FF"));
    Set("00:0A:1B:2C:3D:4E", 3, 3);
    m_edit.SendMessage(WM_PASTE);
    EXPECT_EQ("00:0A:1B:2C:3D:4E", Text());

    // Over a selection: in place, non-digits become 0, separators stay.
    ASSERT_TRUE(PutOnClipboard(m_host->m_hWnd, "9xZZ7"));
    // The five selected positions take one character each: 9 stays, x becomes 0, the first Z falls
    // on the colon and is lost, the second becomes 0, and 7 stays, which gives "90:07".
    Set("00:0A:1B:2C:3D:4E", 3, 8);
    m_edit.SendMessage(WM_PASTE);
    EXPECT_EQ("00:90:07:2C:3D:4E", Text());

    // Without separators the characters on separator positions are used up.
    ASSERT_TRUE(PutOnClipboard(m_host->m_hWnd, "001122"));
    // The third and sixth characters, 1 and 2, fall on positions 2 and 5, where the mask puts its
    // colons.
    Set("", 0, 0);
    m_edit.SendMessage(WM_PASTE);
    EXPECT_EQ("00:12:", Text());
}

TEST_F(MacAddrEdit, InsertIsSwallowed)
{
    // The digit typed at the separator steps over it and overwrites the 0 at position 3, so the
    // text keeps its length after Insert too.
    Set("00:0A", 2, 2);
    Key(VK_INSERT);
    Type("1");
    EXPECT_EQ("00:1A", Text());
}

TEST(MacAddressMask, PasteIntoAnEmptyTextSelectsTheRoomItFilled)
{
    MacEditState state;
    const MacEditState pasted = MacPaste(state, "00:0A:1B:2C:3D:4E");
    EXPECT_EQ("00:0A:1B:2C:3D:4E", pasted.text);
    EXPECT_EQ(0, pasted.start);
    // The end is 16 although the text has 17 characters, so it must not be read as the text
    // length.
    EXPECT_EQ(16, pasted.end);
}

} // namespace
