// The hexadecimal key edit as a real control: what typing and pasting let in.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <memory>
#include <string>

#include "classlib/Clipboard.h"
#include "classlib/tests/TestSupport.h"
#include "station/HexEdit.h"

namespace {

bool PutOnClipboard(HWND owner, const char* text) { return WriteClipboardText(owner, text); }

class HexEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = std::make_unique<HostWindow>(300, 100);
        ASSERT_TRUE(
            m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(5, 5, 280, 30), m_host.get(), 100));
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, so either window may be missing.
        // The edit goes first because destroying the host would destroy its child along with it.
        if (m_edit.m_hWnd) m_edit.DestroyWindow();
        if (m_host && m_host->m_hWnd) m_host->DestroyWindow();
        PumpMessages();
    }

    std::string Text() const
    {
        char text[128] = {};
        m_edit.GetWindowText(text, sizeof text);
        return text;
    }
    void Type(const char* characters)
    {
        // The cast keeps characters above 0x7F from being sign-extended into a huge WPARAM.
        // SendMessage returns only after the control has handled the character, so Text() can be
        // read at once.
        for (const char* p = characters; *p; ++p) m_edit.SendMessage(WM_CHAR, static_cast<unsigned char>(*p), 1);
    }
    void SetTextWithCaretAtEnd(const char* text)
    {
        m_edit.SetWindowText(text);
        const int end = static_cast<int>(std::strlen(text));
        // Setting the text leaves the caret at the start, where typed or pasted digits would go in
        // front of the existing ones.
        m_edit.SetSel(end, end);
    }

    std::unique_ptr<HostWindow> m_host;
    CHexEdit m_edit;
};

} // namespace

TEST_F(HexEditTest, TypingLetsInHexDigitsUpToTwentySix)
{
    // Twenty-six hexadecimal digits spell 13 bytes.
    EXPECT_EQ(26, m_edit.m_nMaxLength);
    Type("g0a-B z9F");
    EXPECT_EQ("0aB9F", Text()) << "lower case stays as typed, other characters are dropped";

    SetTextWithCaretAtEnd("0123456789ABCDEF0123456789");
    Type("7");
    EXPECT_EQ("0123456789ABCDEF0123456789", Text()) << "a 27th digit is dropped";

    // The field is full here, so the limit has to count the text without the selection: 26 - 1 + 1
    // is still 26.
    m_edit.SetSel(0, 1);
    Type("f");
    EXPECT_EQ("f123456789ABCDEF0123456789", Text()) << "a selected digit is replaced";

    SetTextWithCaretAtEnd("0123456789ABCDEF0123456789");
    // Backspace arrives as character 0x08. It is no hex digit and the field is full, yet it must
    // get past both the filter and the limit.
    Type("\b");
    EXPECT_EQ("0123456789ABCDEF012345678", Text()) << "backspace still deletes";
}

TEST_F(HexEditTest, ProgramSetTextIsNotFiltered)
{
    // Only typing and pasting are filtered, so code that sets the text gets no check from the
    // control.
    m_edit.SetWindowText("zz 12");
    EXPECT_EQ("zz 12", Text());
}

TEST_F(HexEditTest, PasteInsertsOnlyTheDigitsAndStopsAtTheLimit)
{
    // Near the limit, 24 digits leave room for two, so "abcdef" adds just "ab": a paste is cut and
    // not refused as a whole.
    struct Case {
        const char* name;
        const char* before;
        const char* clip;
        const char* after;
    } const cases[] = {
        {"mixed text", "", "12zz34", "1234"},
        {"near the limit", "0123456789ABCDEF01234567", "abcdef", "0123456789ABCDEF01234567ab"},
        {"full", "0123456789ABCDEF0123456789", "77", "0123456789ABCDEF0123456789"},
        {"no digits", "12", "zz-zz", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PutOnClipboard(m_host->m_hWnd, c.clip));
        SetTextWithCaretAtEnd(c.before);
        m_edit.SendMessage(WM_PASTE);
        EXPECT_EQ(c.after, Text()) << "WM_PASTE";

        SetTextWithCaretAtEnd(c.before);
        // Ctrl+V reaches an edit control as character 0x16, a different way in from WM_PASTE.
        // Pasting leaves the clipboard as it was, so one fill serves both ways.
        m_edit.SendMessage(WM_CHAR, 0x16, 1);
        EXPECT_EQ(c.after, Text()) << "Ctrl+V";
    }
}
