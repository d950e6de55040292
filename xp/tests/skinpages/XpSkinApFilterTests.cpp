// The XP edition's skin MAC filter page over the access-point view's classic filter page: the
// shared slot checks with the XP edition's one-line refusals in the skin's warning box; a
// refused SAVE stores nothing and leaves the cursor in the entry at fault.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/OpModes.h"
#include "base/OsVersion.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SkinPage.h"
#include "skinui/KavloPageApConfigDlg.h"
#include "skinui/KavloPageApMacFilter.h"
#include "skinui/SkinLibrary.h"
#include "station/ProfileStore.h"
#include "wpsap/SoftApViewPages.h"
#include "wpsap/WLanMeshFilter.h"
#include "xp/tests/XpTestSupport.h"

namespace {

// Puts the classic filter page and the skin's filter page side by side in one host window, with
// the system set to Windows XP and access-point mode, and drives the skin page through its window
// messages. SetUp stores two addresses before the classic page exists, so that page starts with
// two rows; the skin page reaches the classic one through the global g_pApMacFilterPage. The tests
// fill the slot edits, send the button's command and then read the recorded boxes, the focus, the
// selection and the classic rows. The settings page test borrows only the host window and the skin
// library.
class XpSkinApFilter : public xptest::XpTest {
protected:
    void SetUp() override
    {
        XpTest::SetUp();
        g_nOSVersion = kOsWinXP;
        g_nOpMode = kOpModeAccessPoint;
        EnsureCommonControls();
        g_LangTable.IDS_AP_FILTER = "MAC Filter";
        g_LangTable.IDS_INVALIDMACADDR = "invalid address";
        g_LangTable.IDS_AP_INVALID_MAC = "not a station address";
        g_LangTable.IDS_AP_MULTICAST_MAC = "multicast";
        g_LangTable.IDS_AP_BROADCAST_MAC = "broadcast";
        g_LangTable.IDS_AP_ZERO_MAC = "all-zero";
        g_LangTable.IDS_AP_AND = "and";
        g_LangTable.IDS_AP_DUPLICATED_MAC = "duplicated";
        g_LangTable.IDS_KVA4410_NUSB_UTILITY = "Utility";
        RecordedBoxes().clear();
        // Boxes are recorded instead of shown, since a real one would wait for a user. The earlier
        // hook is kept so that TearDown can put it back.
        m_previousBoxes = KvaSetMessageBoxHook(RecordMessageBox);
        // The library handle is global and stays loaded after a test, so only the first test that
        // finds it empty loads it.
        if (!g_hKavloIMG) g_hKavloIMG = LoadSkinLibraryFrom(SkinLibraryFolder());
        ASSERT_NE(nullptr, g_hKavloIMG);
        // These entries must be stored before the classic page is created below, because the
        // refusal test expects that page to list exactly two rows.
        for (BYTE last : {0x30, 0x31}) {
            const BYTE mac[6] = {0x00, 0x1B, 0x77, 0x10, 0x20, last};
            ASSERT_TRUE(AddMeshFilterEntry(mac));
        }
        m_host = std::make_unique<HostWindow>(700, 500);
        m_classic = std::make_unique<CWLanMeshFilter>();
        ASSERT_TRUE(m_classic->CreatePage(m_host.get()));
        // Set while the classic page is alive and before the skin page is created; TearDown clears
        // it before either page goes.
        g_pApMacFilterPage = m_classic.get();
        m_page = std::make_unique<CKavloPageApMacFilter>();
        {
            // Resources come from the skin library only inside this block, which is where the
            // page's dialog template is looked up.
            ScopedResourceHandle skin(g_hKavloIMG);
            ASSERT_TRUE(m_page->Create(CKavloPageApMacFilter::IDD, m_host.get()));
        }
        m_page->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // The global is cleared first so that nothing run during the teardown can follow it to a
        // page that is being destroyed.
        g_pApMacFilterPage = nullptr;
        // A failed ASSERT in SetUp still leads here, so a page may be missing or have no window.
        // The window goes before its C++ object.
        if (m_page && m_page->m_hWnd) m_page->DestroyWindow();
        m_page.reset();
        if (m_classic && m_classic->m_hWnd) m_classic->DestroyWindow();
        m_classic.reset();
        // The host goes last because both pages are its child windows.
        m_host.reset();
        KvaSetMessageBoxHook(m_previousBoxes);
        XpTest::TearDown();
    }

    // Entries count from 1 while the control ids run on from kFirstSlotEdit, so Slot(3) is the
    // control kFirstSlotEdit + 2.
    HWND Slot(int number) const
    {
        return ::GetDlgItem(m_page->m_hWnd, CKavloPageApMacFilter::kFirstSlotEdit + number - 1);
    }
    std::vector<std::string> ClassicRows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < m_classic->m_MacList.GetItemCount(); ++i)
            rows.push_back(static_cast<const char*>(m_classic->m_MacList.GetItemText(i, 0)));
        return rows;
    }

    std::unique_ptr<HostWindow> m_host;
    std::unique_ptr<CWLanMeshFilter> m_classic;
    std::unique_ptr<CKavloPageApMacFilter> m_page;
    KvaMessageBoxHook m_previousBoxes = nullptr;
};

TEST_F(XpSkinApFilter, RefusedEntriesAreToldOnOneLineSaveNothingAndTakeTheCursor)
{
    const struct {
        const char* what;
        std::vector<std::pair<int, const char*>> slots; // entry number (from 1), text
        const char* box;
        // The entry expected to hold the focus with its whole text selected; for a duplicate it is
        // the lower of the two numbers.
        int focused;
    } cases[] = {
        {"same address in entries 2 and 5, other case",
         {{2, "00:0a:95:9d:68:16"}, {5, "00:0A:95:9D:68:16"}},
         "MAC Filter No.2 and No.5: duplicated",
         2},
        {"multicast address", {{3, "01:00:5E:00:00:01"}}, "MAC Filter No.3: multicast", 3},
        {"broadcast address", {{12, "ff:ff:ff:ff:ff:ff"}}, "MAC Filter No.12: broadcast", 12},
        {"all-zero address", {{7, "00:00:00:00:00:00"}}, "MAC Filter No.7: all-zero", 7},
        {"16 characters", {{1, "00:11:22:33:44:5"}}, "MAC Filter No.1: invalid address", 1},
        // Set past the edit's limit: the entry's own refusal, no box of the length check before it.
        {"18 characters", {{16, "00:11:22:33:44:550"}}, "MAC Filter No.16: invalid address", 16},
        {"first fault wins",
         {{4, "00-11-22-33-44-55"}, {9, "01:00:5E:00:00:01"}},
         "MAC Filter No.4: invalid address",
         4},
    };
    const std::vector<std::string> before = ClassicRows();
    ASSERT_EQ(2u, before.size());
    for (const auto& c : cases) {
        // All sixteen edits are emptied so that no text of the case before is left. Empty entries
        // are no fault, or the cases that fill a single slot would name another one.
        for (int number = 1; number <= 16; ++number) ::SetWindowTextA(Slot(number), "");
        // Setting the text from code is not held back by the edit's length limit, which applies to
        // typing; so the 18-character entry arrives whole.
        for (const auto& slot : c.slots) ::SetWindowTextA(Slot(slot.first), slot.second);
        RecordedBoxes().clear();
        // SendMessage returns only after the page has handled the click, so the checks below need
        // no waiting.
        m_page->SendMessage(WM_COMMAND, MAKEWPARAM(1017, BN_CLICKED),
                            reinterpret_cast<LPARAM>(::GetDlgItem(m_page->m_hWnd, 1017)));
        // This must be an ASSERT, as the next lines read element 0.
        ASSERT_EQ(1u, RecordedBoxes().size()) << c.what;
        EXPECT_EQ(c.box, RecordedBoxes()[0].text) << c.what;
        EXPECT_EQ("Utility", RecordedBoxes()[0].caption) << c.what << ": the skin's warning box";
        EXPECT_EQ(Slot(c.focused), ::GetFocus()) << c.what;
        // The starting values are wrong on purpose: a full selection runs from 0 to the text
        // length, so a pair the edit never filled in fails both checks.
        DWORD start = 1, end = 0;
        ::SendMessageA(Slot(c.focused), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(0u, start) << c.what;
        EXPECT_EQ(static_cast<DWORD>(::GetWindowTextLengthA(Slot(c.focused))), end) << c.what;
        EXPECT_EQ(before, ClassicRows()) << c.what << ": nothing saved";
    }
}

TEST_F(XpSkinApFilter, TheSettingsPageOffersHideSsidPowerAndModeAndNumbersItsKeyLabel)
{
    g_LangTable.IDS_LAB_KEY = "Key "; // as shipped: the main edition's WEP label relies on the blank
    g_LangTable.IDS_AP_LAB_PASSPHRASE = "AP passphrase";
    g_LangTable.IDS_LAB_PASSPHRASE = "Passphrase";
    g_LangTable.IDS_AP_HIDE_SSID = "Hide SSID";
    CKavloPageApConfigDlg settings;
    {
        ScopedResourceHandle skin(g_hKavloIMG);
        ASSERT_TRUE(settings.Create(CKavloPageApConfigDlg::IDD, m_host.get()));
    }
    auto text = [&](int id) {
        char buffer[128];
        // The fill and the forced zero at the end keep the string bounded even if the call leaves
        // the buffer untouched.
        std::memset(buffer, 0xCC, sizeof buffer);
        ::GetDlgItemTextA(settings.m_hWnd, id, buffer, sizeof buffer);
        buffer[sizeof buffer - 1] = 0;
        return std::string(buffer);
    };
    EXPECT_EQ("Key 1:", text(1011));
    EXPECT_EQ("AP passphrase", text(1008));
    EXPECT_EQ("Hide SSID", text(1001));
    for (int id : {1001, 1018, 1003, 1023, 1040, 1039, 1041})
        EXPECT_TRUE(HasVisibleStyle(::GetDlgItem(settings.m_hWnd, id))) << id;
    ::SendDlgItemMessageA(settings.m_hWnd, 1010, CB_SETCURSEL, 2, 0);
    // CB_SETCURSEL sends no notification of its own, so the page has to be told of the change by
    // hand. Index 2 then gives the label "Key 3:".
    settings.SendMessage(WM_COMMAND, MAKEWPARAM(1010, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(::GetDlgItem(settings.m_hWnd, 1010)));
    EXPECT_EQ("Key 3:", text(1011));
    // The page is a local object, so its window is destroyed here, before the object goes out of
    // scope and before TearDown removes the host.
    settings.DestroyWindow();
}

} // namespace
