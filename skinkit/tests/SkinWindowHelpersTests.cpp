/*
 * Checks the warning boxes, the security name table, the combo box selection and the window
 * centring. A hook stands in for the real message box: it notes the call in g_boxes and answers
 * kAnswer, so a test can tell a box that was shown from a result the code made up itself. The
 * language table and the main window pointer are globals, so the tests that change them put the
 * old values back. The combo box and centring tests act on real windows and read the outcome from
 * those.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Globals.h"
#include "classlib/Controls.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SecurityNames.h"
#include "skinkit/WarningMessage.h"
#include "skinkit/WindowPlacement.h"

namespace {

// --- Warning boxes --------------------------------------------------------------------------

struct BoxSeen {
    HWND owner;
    std::string text, caption;
    UINT type;
};
std::vector<BoxSeen> g_boxes;
const int kAnswer = 77; // what the "user" pressed: a value no code path makes up itself

int AnswerBox(HWND owner, const char* text, const char* caption, UINT type)
{
    // A null caption is noted as "(null)" so that it stays distinct from an empty one; a null text
    // is noted as empty.
    g_boxes.push_back({owner, text ? text : "", caption ? caption : "(null)", type});
    return kAnswer;
}

// Each test starts with no noted boxes, the hook in place and a known caption. The caption is read
// from the language table, so the fixture sets it to a text that the tests can expect whatever
// language file was loaded.
class WarningMessage : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_boxes.clear();
        // Setting a hook returns the one before it, which TearDown needs to restore.
        m_previousHook = KvaSetMessageBoxHook(&AnswerBox);
        m_savedMain = g_pMainUIDlg;
        m_savedCaption = g_LangTable.IDS_KVA4410_NUSB_UTILITY;
        g_LangTable.IDS_KVA4410_NUSB_UTILITY = "Utility Caption";
    }
    void TearDown() override
    {
        KvaSetMessageBoxHook(m_previousHook);
        g_pMainUIDlg = m_savedMain;
        g_LangTable.IDS_KVA4410_NUSB_UTILITY = m_savedCaption;
    }
    KvaMessageBoxHook m_previousHook = nullptr;
    CWnd* m_savedMain = nullptr;
    CString m_savedCaption;
};

TEST_F(WarningMessage, WithoutAMainWindowObjectOneBoxWithoutOwner)
{
    g_pMainUIDlg = nullptr;
    const struct {
        bool ex;
        BOOL ask;
        UINT type;
    } cases[] = {
        {false, FALSE, MB_ICONWARNING | MB_OK},
        {true, FALSE, MB_ICONWARNING | MB_OK},
        {true, TRUE, MB_ICONWARNING | MB_OKCANCEL},
    };
    // ShowWarningMessage has no ask parameter, so the ask value of the first case is not used.
    for (const auto& c : cases) {
        // Emptied for each case, so that the count of one below belongs to this case alone.
        g_boxes.clear();
        EXPECT_EQ(kAnswer, c.ex ? ShowWarningMessageEx("Check the key.", c.ask) : ShowWarningMessage("Check the key."));
        ASSERT_EQ(1u, g_boxes.size());
        EXPECT_EQ(nullptr, g_boxes[0].owner);
        EXPECT_EQ("Check the key.", g_boxes[0].text);
        EXPECT_EQ("Utility Caption", g_boxes[0].caption);
        EXPECT_EQ(c.type, g_boxes[0].type);
    }
}

TEST_F(WarningMessage, OwnedByTheMainWindowWhileItExists)
{
    HostWindow main;
    g_pMainUIDlg = &main;
    EXPECT_EQ(kAnswer, ShowWarningMessageEx("Delete it?", TRUE));
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ(main.m_hWnd, g_boxes[0].owner);
    EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING | MB_OKCANCEL), g_boxes[0].type);
}

// A main window object whose window is missing is a different case from a null pointer: there a
// box without owner appears, here none does. The question then answers IDCANCEL, so a caller that
// asks before deleting does not go ahead, and a plain notice answers 0. Neither value is kAnswer,
// and g_boxes stays empty.
TEST_F(WarningMessage, MainWindowObjectWithoutItsWindowShowsNothingAndNeverConsents)
{
    // Two ways to have an object without a window: one was never created, the other was created
    // and then destroyed.
    CWnd neverCreated;
    HostWindow destroyed;
    destroyed.DestroyWindow();
    for (CWnd* main : {&neverCreated, static_cast<CWnd*>(&destroyed)}) {
        g_pMainUIDlg = main;
        EXPECT_EQ(IDCANCEL, ShowWarningMessageEx("Delete it?", TRUE));
        EXPECT_EQ(0, ShowWarningMessageEx("Done.", FALSE));
        EXPECT_EQ(0, ShowWarningMessage("Done."));
    }
    EXPECT_TRUE(g_boxes.empty());
}

// --- Security names -------------------------------------------------------------------------

TEST(SecurityNameTable, FixedTextsAndTheThreeLanguageTexts)
{
    const CString savedOpen = g_LangTable.IDS_VAL_OPEN, savedShare = g_LangTable.IDS_VAL_SHARE,
                  savedDisable = g_LangTable.IDS_VAL_DISABLE;
    g_LangTable.IDS_VAL_OPEN = "lang open";
    g_LangTable.IDS_VAL_SHARE = "lang share";
    g_LangTable.IDS_VAL_DISABLE = "lang disable";

    // One entry more than the table needs, to catch a write past its end.
    CString table[kSecurityNameCount + 1];
    for (CString& entry : table) entry = "\xCC sentinel";
    FillSecurityNameTable(table);

    // The position is what counts, since texts repeat: "WEP" stands at 2, 9 and 13. Entries 0, 1
    // and 12 come from the language table, the others are fixed.
    const char* const expected[kSecurityNameCount] = {
        "lang open", "lang share", "WEP",    "WPA", "WPA-PSK",      "WPA2", "WPA2-PSK",  "802.1X",
        "None",      "WEP",        "TKIP",   "AES", "lang disable", "WEP",  "WPA-PSK",   "WPA",
        "WPA2-PSK",  "WPA2",       "802.1X", "TLS", "PEAP",         "TLS",  "MS-CHAPII",
    };
    for (int i = 0; i < kSecurityNameCount; ++i) EXPECT_STREQ(expected[i], table[i]) << "entry " << i;
    EXPECT_STREQ("\xCC sentinel", table[kSecurityNameCount]); // nothing past the 23 entries

    // The checks above are EXPECTs, which carry on after a failure, so these lines are reached and
    // later tests see the real texts.
    g_LangTable.IDS_VAL_OPEN = savedOpen;
    g_LangTable.IDS_VAL_SHARE = savedShare;
    g_LangTable.IDS_VAL_DISABLE = savedDisable;
}

// --- Combo boxes and window placement -------------------------------------------------------

TEST(SelectComboItemByText, FirstExactMatchOrNothing)
{
    HostWindow host;
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 120, 200), &host, 100));

    SelectComboItemByText(&combo, CString("WEP")); // empty box: nothing happens
    EXPECT_EQ(CB_ERR, combo.GetCurSel());

    // The box has no CBS_SORT style, so the items keep this order: None 0, WEP 1, TKIP 2, WEP 3.
    for (const char* item : {"None", "WEP", "TKIP", "WEP"}) combo.AddString(item);
    const struct {
        const char* text;
        // Item 2 is selected before each call and no case asks for its text, so 2 means the
        // selection was left alone. Case, a trailing blank, a mere prefix and an empty text all
        // count as no match; "WEP" gives 1, not the second one at 3.
        int selected;
    } cases[] = {{"wep", 2}, {"WEP ", 2}, {"WE", 2}, {"", 2}, {"WEP", 1}, {"None", 0}};
    for (const auto& c : cases) {
        combo.SetCurSel(2);
        SelectComboItemByText(&combo, CString(c.text));
        EXPECT_EQ(c.selected, combo.GetCurSel()) << "'" << c.text << "'";
        combo.SetCurSel(2);
        SelectComboItemBySz(&combo, c.text);
        EXPECT_EQ(c.selected, combo.GetCurSel()) << "'" << c.text << "' (plain text)";
    }
}

TEST(CenterWindowOver, CentresAndTruncatesTowardZero)
{
    // The offset is half the difference of the sizes, cut toward zero: (200 - 101) / 2 = 49 and
    // (100 - 201) / 2 = -50. Rounding down, as an arithmetic shift does, would give -51 in the
    // second case.
    const struct {
        int width, height, referenceWidth, referenceHeight;
        int dx, dy; // from the reference's top left corner
    } cases[] = {
        {101, 51, 200, 100, 49, 24},
        {201, 101, 100, 50, -50, -25},
        {100, 50, 100, 50, 0, 0},
    };
    for (const auto& c : cases) {
        CWnd reference, moved;
        // Pop-up windows are placed in screen coordinates, the same ones GetWindowRect reports, so
        // the numbers can be compared directly.
        reference.CreateEx(0, nullptr, "reference", WS_POPUP, 300, 200, c.referenceWidth, c.referenceHeight, nullptr,
                           nullptr);
        // Starts away from every expected position, so a call that moves nothing fails the test.
        moved.CreateEx(0, nullptr, "moved", WS_POPUP, 10, 10, c.width, c.height, nullptr, nullptr);
        CenterWindowOver(moved.m_hWnd, reference.m_hWnd);
        RECT rect = {};
        ::GetWindowRect(moved.m_hWnd, &rect);
        EXPECT_EQ(300 + c.dx, rect.left) << c.width << " over " << c.referenceWidth;
        EXPECT_EQ(200 + c.dy, rect.top) << c.height << " over " << c.referenceHeight;
        EXPECT_EQ(c.width, rect.right - rect.left); // size kept
        EXPECT_EQ(c.height, rect.bottom - rect.top);
        moved.DestroyWindow();
        reference.DestroyWindow();
    }
}

} // namespace
