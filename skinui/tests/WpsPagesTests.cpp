// The skin's WPS popups and status page on the simulated adapter: the popups' contract and what
// Start hands the status page; the status page's sessions driven tick by tick (the test calls
// the timer handler itself), their ends, the received profile and the adapter's WPS button.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/ShellServices.h"
#include "base/ViewGlobals.h"
#include "base/tests/BaseTestSupport.h"
#include "base/tests/TestFolder.h"
#include "classlib/CDialog.h"
#include "classlib/CRegKey.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/QuickListCellInfo.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/ApConfigRules.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/KavloPageWpsAuthenDlg.h"
#include "skinui/KavloPageWpsLinkStatusDlg.h"
#include "skinui/KavloPageWpsListViewDlg.h"
#include "skinui/KavloPageWpsPBCDlg.h"
#include "skinui/KavloPageWpsPinApDlg.h"
#include "skinui/KavloPageWpsPinDeviceDlg.h"
#include "skinui/MacFilterSlotRules.h"
#include "skinui/SecurityKeyRules.h"
#include "skinui/SkinLibrary.h"
#include "skinui/WpsAuthProfile.h"
#include "skinui/WpsRegistrarRules.h"
#include "skinui/WpsSessionRules.h"
#include "station/ProfileStore.h"
#include "station/SurveyRecords.h"
#include "station/WLanProfilePage.h"
#include "station/crypto/Pbkdf2.h"
#include "station/tests/LinkTestSupport.h"
#include "wpsap/WpsDefinitions.h"

namespace {

using namespace linktest;
using Page = CKavloPageWpsLinkStatusDlg;

std::string Text(HWND window, int id)
{
    // Texts longer than 511 characters come back cut, which is ample for the lines and boxes
    // compared here.
    char text[512] = {};
    ::GetDlgItemTextA(window, id, text, sizeof text);
    return text;
}

// Reads the control's own visible bit. IsWindowVisible would also need every parent to be shown,
// so a control on a hidden page can still count as shown here. An id that does not exist gives
// false.
bool Shown(HWND window, int id) { return (::GetWindowLongA(::GetDlgItem(window, id), GWL_STYLE) & WS_VISIBLE) != 0; }

// The boxes the code showed instead of showing them.
struct Box {
    std::string text, caption;
};
// Filled by RecordBox in the order the boxes would have appeared. Tests clear it just before the
// step whose boxes they count.
std::vector<Box> g_boxes;
// The button RecordBox reports as pressed. SetUp puts it back to IDOK, and a test that wants the
// other branch sets IDCANCEL.
int g_boxAnswer = IDOK;
// Stands in for the message box, which would otherwise block the test until someone answered it.
// Null text or caption is stored as an empty string, because a std::string cannot be built from
// null.
int RecordBox(HWND, const char* text, const char* caption, UINT)
{
    g_boxes.push_back({text ? text : "", caption ? caption : ""});
    return g_boxAnswer;
}

// What a popup's modal run does once its window is up: the test's "user".
std::function<void(CDialog&)> g_user;
// The hook is called for more than one stage of a modal run, and the test's user acts at Running
// only, when the window and its controls exist. The same value goes back at every stage, with or
// without a user.
INT_PTR RunUser(CDialog& dialog, KvaModalStage stage)
{
    if (stage == KvaModalStage::Running && g_user) g_user(dialog);
    return KVA_MODAL_RUN;
}

// Sends the notification a button would send its parent. SendMessage returns after the handler has
// finished, so results can be checked on the next line. The button itself is not asked, so being
// hidden or disabled does not stop the click.
void Click(CWnd& window, int id)
{
    window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window.m_hWnd, id)));
}

// Holds the main window and puts hooks in place of message boxes and of the user in modal dialogs.
// A test that needs its own networks calls LoadScenario before Open. After Open it fills the
// status page's fields and then calls ShowStatus, or lets a popup or the list page do so.
class WpsPages : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        g_boxes.clear();
        g_boxAnswer = IDOK;
        g_user = nullptr;
        // SetUp keeps the hooks it replaces, and TearDown puts them back in reverse order.
        m_previousBoxHook = KvaSetMessageBoxHook(RecordBox);
        m_previousModalHook = KvaSetModalDialogHook(RunUser);
        // Short texts of the test's own, each different, so that a comparison of the whole string
        // also shows which table entry was used.
        g_LangTable.IDS_MSG_PINCODE_INVALID = "PIN invalid";
        g_LangTable.IDS_MSG_PINCODE_ERROR = "PIN error";
        g_LangTable.IDS_VAL_WPS_STATUS_PIN = "PIN timed out. ";
        g_LangTable.IDS_VAL_WPS_STATUS_PBC = "PBC timed out. ";
        g_LangTable.IDS_VAL_WPS_STATUS_TIPS_33 = "Try again.";
        g_LangTable.IDS_KVA4410_CONNECT_TO = "Connect to";
        g_LangTable.IDS_KVA4410_SUCCESSFUL = "successful";
        g_LangTable.IDS_LAB_WPS_STATUS_CURRENTPIN = "Current PIN:";
        // These flags are global and outlive a window, so each test begins with no session running
        // and no button press being served.
        g_bHwPbcActive = 0;
        g_bDoing_WPS = 0;
    }
    void TearDown() override
    {
        // The window goes while the hooks are still in place, so a box shown during its
        // destruction is recorded and does not block. The profile page, made before the window in
        // Open, goes after it.
        m_main.reset();
        m_profiles.reset();
        g_user = nullptr;
        KvaSetModalDialogHook(m_previousModalHook);
        KvaSetMessageBoxHook(m_previousBoxHook);
        // A test that stops at a failed ASSERT may leave the adapter marked as unplugged, which
        // would end the sessions of the tests after it.
        bIsUnplug = 0;
        g_bHwPbcActive = 0;
        LinkTest::TearDown();
    }

    // Replaces the simulated networks by the given ones and then selects and initialises adapter 0
    // again. It must come before Open, so that the window starts on the new scene.
    void LoadScenario(const std::string& text)
    {
        m_files.write("wps.ini", text);
        const std::string path = m_files.file("wps.ini");
        ASSERT_TRUE(SimAir_LoadScenario(path.c_str()));
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        // Removes the calls made by the initialisation, so that a test's counts and call orders
        // begin with its own steps.
        SimAir_ClearJournal();
    }

    // May be called again within a test. The new object is then built before reset destroys the
    // old one, and references to the old window or its pages are no longer valid. Creation is
    // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    CKavloPageMainUIDlg& Open()
    {
        m_profiles.reset(new CWLanProfilePage);
        m_main.reset(new CKavloPageMainUIDlg(&m_parent));
        EXPECT_TRUE(m_main->Create(CKavloPageMainUIDlg::IDD, &m_parent));
        return *m_main;
    }
    // Needs Open to have run. The reference lasts until m_main is reset or Open is called again.
    Page& Status() { return *m_main->m_pWpsLinkStatusPage; }
    // Shows the status page as its callers do: mode and fields first.
    Page& ShowStatus(int mode)
    {
        Page& page = Status();
        page.m_nMode = mode;
        m_main->OnAdapter();
        // Showing the page arms the start timer of its mode, such as IDT_WPS_PBC_START for push
        // button. The tests do not wait for it but call OnTimer with that id, which begins the
        // session at a known point.
        g_pTabSerial->ShowPage(&page);
        return page;
    }

    // Polls until the session delivers (the simulation's WPS steps settled between polls).
    void PollUntilDone(Page& page, UINT_PTR pollTimer)
    {
        // The page stops its poll timer when the session ends, and that is the sign looked for
        // here. The limit of 20 keeps a session that never delivers from hanging the run. Reaching
        // the limit reports nothing by itself, so the caller's checks must show it.
        for (int i = 0; i < 20 && page.IsTimerRunning(pollTimer); ++i) {
            SimAir_Settle();
            page.OnTimer(pollTimer);
        }
    }

    TestFolder m_files;
    // Declared before the pages, so it is destroyed after them: it is the parent of the main
    // window.
    HostWindow m_parent;
    std::unique_ptr<CWLanProfilePage> m_profiles;
    std::unique_ptr<CKavloPageMainUIDlg> m_main;
    KvaMessageBoxHook m_previousBoxHook = nullptr;
    KvaModalDialogHook m_previousModalHook = nullptr;
};

// Waits until the profile writer is idle, since a list read earlier could lack the profile just
// added. The buffer has room for the largest list and is then cut to the number of records read.
std::vector<ProfileRecord> Stored()
{
    EXPECT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
    std::vector<ProfileRecord> records(kMaxProfiles);
    records.resize(static_cast<size_t>(LoadProfileList(records.data(), kMaxProfiles)));
    return records;
}

// Gives the first record of that name, or null. The pointer leads into `records`, so the vector
// must be kept as long as the result is used; a temporary will do only for a comparison with null
// in the same statement.
const ProfileRecord* Find(const std::vector<ProfileRecord>& records, const char* name)
{
    for (const ProfileRecord& r : records)
        if (std::strcmp(r.szProfileName, name) == 0) return &r;
    return nullptr;
}

// The popups' templates lie in the skin library, so its handle is made the resource source for the
// whole modal run and put back on return. The result is the popup's own: 0 after an accepted
// start, -1 after a close.
INT_PTR RunPopup(CDialog& popup)
{
    ScopedResourceHandle skin(g_hKavloIMG);
    return popup.DoModal();
}

// ---- Popups -----------------------------------------------------------------------------------

TEST_F(WpsPages, ApPinPopupStartsOnlyWithAValidPinAndHandsModeFlagsAndPinToTheStatusPage)
{
    Open();
    // A WPS PIN is valid when its digits, weighted 3, 1, 3, 1 and so on, add up to a multiple of
    // 10. 12345670 gives 3+2+9+4+15+6+21+0 = 60, while ending in 8 gives 68. The last two rows
    // fail earlier, on length and on a character that is no digit.
    const struct {
        const char* typed;
        INT_PTR result;
        const char* box;
    } cases[] = {
        {"12345670", 0, nullptr},
        {"12345678", -1, "PIN error"},
        {"1234567", -1, "PIN invalid"},
        {"1234567a", -1, "PIN invalid"}, // pasted past the digits-only edit
    };
    for (const auto& c : cases) {
        Page& page = Status();
        // Start values that an accepted PIN replaces, so both a change and the lack of one can be
        // seen afterwards.
        page.m_nMode = 3;
        page.m_bApPin = 0;
        page.m_bSelectAp = 0;
        std::memset(page.m_szPin, 'x', sizeof page.m_szPin);
        g_boxes.clear();
        bool openAfterStart = false;
        LRESULT limit = 0;
        g_user = [&](CDialog& dialog) {
            // The limit holds for typing only. Setting the text from code passes by it and by a
            // digits-only style, which is how the case with the letter gets into the box.
            limit = ::SendDlgItemMessageA(dialog.m_hWnd, CKavloPageWpsPinApDlg::kPinEdit, EM_GETLIMITTEXT, 0, 0);
            ::SetDlgItemTextA(dialog.m_hWnd, CKavloPageWpsPinApDlg::kPinEdit, c.typed);
            Click(dialog, CKavloPageWpsPinApDlg::kStartButton);
            // Noted before the close click, because a refused PIN must leave the popup standing.
            // That click is then needed, or the modal run would not end.
            openAfterStart = ::IsWindow(dialog.m_hWnd) != FALSE;
            if (c.result != 0) Click(dialog, CKavloPageWpsPinApDlg::kCloseButton);
        };
        CKavloPageWpsPinApDlg popup;
        EXPECT_EQ(c.result, RunPopup(popup)) << c.typed;
        EXPECT_EQ(8, limit);
        if (c.box) {
            ASSERT_EQ(1u, g_boxes.size()) << c.typed;
            EXPECT_EQ(c.box, g_boxes[0].text);
            EXPECT_EQ("WPS", g_boxes[0].caption);
            EXPECT_TRUE(openAfterStart) << "the popup stays for another try";
            EXPECT_EQ(3, page.m_nMode) << "a refused PIN changes nothing";
            EXPECT_EQ('x', page.m_szPin[0]);
        } else {
            EXPECT_TRUE(g_boxes.empty());
            EXPECT_EQ(1, page.m_nMode);
            EXPECT_EQ(1, page.m_bApPin);
            EXPECT_EQ(1, page.m_bSelectAp);
            // Compares the eight digits by length, since the earlier fill means that no terminator
            // need follow them.
            EXPECT_EQ(0, std::memcmp(page.m_szPin, "12345670", 8));
        }
    }
}

// The shipped texts must say what is wrong with the PIN typed: the popup picks the text by the
// fault, so texts that belong to the other fault tell the user the opposite.
TEST_F(WpsPages, ApPinPopupMessagesOfTheShippedLanguageFilesNameWhatIsWrong)
{
    // The folder name is appended directly, so GetAppDirectory has to end in a backslash.
    const std::string languages = std::string(GetAppDirectory()) + "Languages\\";
    const char kLength[] = "must be 8 digits";
    const char kCheckDigit[] = "not valid";
    // Too few digits and no digits at all are the same fault, one of length. Only a full eight
    // digits get as far as the check digit, so 12345678 must bring the other text. Each row also
    // names the other fault's phrase, so two exchanged texts fail.
    const struct {
        const char* typed;
        const char* says;
        const char* mustNotSay;
    } cases[] = {
        {"1234", kLength, kCheckDigit},
        {"", kLength, kCheckDigit},
        {"1234567", kLength, kCheckDigit},
        {"12345678", kCheckDigit, kLength}, // eight digits, wrong check digit
    };
    Open();
    for (const char* file : {"Lang.ini", "Lang0409.ini"}) {
        CLanguageTable shipped;
        shipped.LoadFrom((languages + file).c_str());
        // Just the two PIN texts come from the shipped file. The fixture's own texts stay in the
        // rest of the table.
        g_LangTable.IDS_MSG_PINCODE_INVALID = shipped.IDS_MSG_PINCODE_INVALID;
        g_LangTable.IDS_MSG_PINCODE_ERROR = shipped.IDS_MSG_PINCODE_ERROR;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(file) + " \"" + c.typed + "\"");
            g_boxes.clear();
            g_user = [&](CDialog& dialog) {
                ::SetDlgItemTextA(dialog.m_hWnd, CKavloPageWpsPinApDlg::kPinEdit, c.typed);
                Click(dialog, CKavloPageWpsPinApDlg::kStartButton);
                // Every PIN here is refused and leaves the popup open, so the close button ends
                // the run, with -1.
                Click(dialog, CKavloPageWpsPinApDlg::kCloseButton);
            };
            CKavloPageWpsPinApDlg popup;
            EXPECT_EQ(-1, RunPopup(popup));
            ASSERT_EQ(1u, g_boxes.size());
            EXPECT_NE(std::string::npos, g_boxes[0].text.find(c.says)) << g_boxes[0].text;
            EXPECT_EQ(std::string::npos, g_boxes[0].text.find(c.mustNotSay)) << g_boxes[0].text;
        }
    }
}

TEST_F(WpsPages, DevicePinPopupShowsTheLibrarysPinAndTheAutomaticChoiceDecidesTheAccessPointChoice)
{
    Open();
    for (bool automatic : {false, true}) {
        Page& page = Status();
        // Each field starts with a value the popup must replace. For m_bSelectAp that is 7,
        // because both 0 and 1 are expected results in one pass or the other.
        page.m_nMode = 0;
        page.m_bApPin = 1;
        page.m_bSelectAp = 7;
        std::string shown;
        int checkAtStart = -1;
        g_user = [&](CDialog& dialog) {
            // The PIN and the box's first state are read while the popup exists and before the box
            // is changed, as its controls are gone once RunPopup returns.
            shown = Text(dialog.m_hWnd, CKavloPageWpsPinDeviceDlg::kPinEdit);
            checkAtStart = static_cast<int>(::IsDlgButtonChecked(dialog.m_hWnd, CKavloPageWpsPinDeviceDlg::kAutoSelect));
            ::CheckDlgButton(dialog.m_hWnd, CKavloPageWpsPinDeviceDlg::kAutoSelect,
                             automatic ? BST_CHECKED : BST_UNCHECKED);
            Click(dialog, CKavloPageWpsPinDeviceDlg::kStartButton);
        };
        SimAir_ClearJournal();
        CKavloPageWpsPinDeviceDlg popup;
        EXPECT_EQ(0, RunPopup(popup));
        // One PIN is made for one popup, so the PIN shown to the user and the one handed to the
        // status page can be the same.
        EXPECT_EQ(1, CountCalls("ZX_GEN_PIN"));
        ASSERT_EQ(8u, shown.size());
        EXPECT_EQ(kPinValid, CheckPinText(shown.c_str())) << shown;
        EXPECT_EQ(BST_UNCHECKED, checkAtStart);
        EXPECT_EQ(2, page.m_nMode);
        EXPECT_EQ(0, page.m_bApPin);
        // With the automatic choice checked the user picks no access point, so the flag is 0;
        // unchecked, it is 1.
        EXPECT_EQ(automatic ? 0 : 1, page.m_bSelectAp);
        // The PIN is taken as exactly eight characters, without relying on a terminator behind it.
        EXPECT_EQ(shown, std::string(page.m_szPin, 8));
    }
}

TEST_F(WpsPages, PushButtonPopupSetsModeZeroAndEveryCloseButtonEndsWithMinusOneChangingNothing)
{
    Open();
    Page& page = Status();
    page.m_nMode = 2;
    g_user = [](CDialog& dialog) { Click(dialog, CKavloPageWpsPBCDlg::kStartButton); };
    CKavloPageWpsPBCDlg start;
    EXPECT_EQ(0, RunPopup(start));
    EXPECT_EQ(0, page.m_nMode);

    // Mode 2 and choice 5 must both survive each of the three closes.
    page.m_nMode = 2;
    page.m_bSelectAp = 5;
    // The lambda below holds these by reference: closeId is set before each run, and the rectangle
    // and cursor result are read after it.
    int closeId = 0;
    RECT popupRect = {}, mainRect = {};
    int fit = -1;
    g_user = [&](CDialog& dialog) {
        ::GetWindowRect(dialog.m_hWnd, &popupRect);
        // The cast is unchecked, so this user may be run only with popups that derive from
        // CWpsPopup.
        auto& popup = static_cast<CWpsPopup&>(dialog);
        fit = popup.m_btnClose.HasHandCursor() ? 1 : 0;
        Click(dialog, closeId);
    };
    ::GetWindowRect(m_main->m_hWnd, &mainRect);
    const std::pair<std::unique_ptr<CDialog>, int> popups[] = {
        {std::make_unique<CKavloPageWpsPBCDlg>(), CKavloPageWpsPBCDlg::kCloseButton},
        {std::make_unique<CKavloPageWpsPinApDlg>(), CKavloPageWpsPinApDlg::kCloseButton},
        {std::make_unique<CKavloPageWpsPinDeviceDlg>(), CKavloPageWpsPinDeviceDlg::kCloseButton},
    };
    for (const auto& p : popups) {
        closeId = p.second;
        EXPECT_EQ(-1, RunPopup(*p.first));
        EXPECT_EQ(2, page.m_nMode);
        EXPECT_EQ(5, page.m_bSelectAp);
        EXPECT_EQ(1, fit) << "close buttons take SetOptions(1, 100, 0)";
        // Halving an odd sum drops half a pixel, so the two centres may differ by one.
        EXPECT_NEAR((mainRect.left + mainRect.right) / 2, (popupRect.left + popupRect.right) / 2, 1);
        EXPECT_NEAR((mainRect.top + mainRect.bottom) / 2, (popupRect.top + popupRect.bottom) / 2, 1);
    }
}

TEST_F(WpsPages, DevicePinPopupFromTheAdapterPageLeadsToTheStatusPageOrFirstToTheListPage)
{
    Open();
    for (bool automatic : {true, false}) {
        // The pass before left another page in front, so each pass returns to the adapter page
        // first.
        m_main->OnAdapter();
        CKavloPageAdapterDlg& adapter = *m_main->m_pAdapterPage;
        g_user = [&](CDialog& dialog) {
            ::CheckDlgButton(dialog.m_hWnd, CKavloPageWpsPinDeviceDlg::kAutoSelect,
                             automatic ? BST_CHECKED : BST_UNCHECKED);
            Click(dialog, CKavloPageWpsPinDeviceDlg::kStartButton);
        };
        // SetCheck changes the mark without a notification, so the click for control 1009 is sent
        // separately to run the page's handler.
        adapter.m_chkWps.SetCheck(BST_CHECKED);
        Click(adapter, 1009);
        // The popup opens inside this click and g_user answers it there. The modal run is over
        // when Click returns, so the page that follows can be checked at once.
        Click(adapter, adapter.m_radioPinDevice.GetDlgCtrlID());
        if (automatic) {
            EXPECT_TRUE(Status().IsWindowVisible());
            // Ends the session page before the next pass, which has to start from the adapter page
            // again.
            Click(Status(), Page::kCancelButton);
        } else {
            EXPECT_TRUE(m_main->m_pWpsListViewPage->IsWindowVisible());
            EXPECT_FALSE(Status().IsWindowVisible());
        }
    }
}

// ---- Status page ------------------------------------------------------------------------------

const char kQuietRouter[] = "[Network:Router]\nSSID = KvaRouterWPS\nBSSID = 00:24:01:AA:60:06\nChannel = 6\n"
                            "Security = wpa2-psk\nCipher = aes\nPassphrase = wps handed this out\nWps = pbc,pin\n"
                            "WpsPbcArmed = 0\nWpsApPin = 12345670\nWpsAcceptsDevicePin = 1\n";

TEST_F(WpsPages, PushButtonWithoutAnArmedAccessPointTimesOutAtTheTick124KeepingTheButtonPoll)
{
    // The router knows push button but is not armed, so nothing delivers a credential and the tick
    // limit alone ends the session.
    LoadScenario(kQuietRouter);
    Open();
    Page& page = ShowStatus(Page::kModePushButton);
    EXPECT_FALSE(m_main->m_tabLinkInfo.IsWindowEnabled()) << "no tab change while the page is in front";
    EXPECT_FALSE(m_main->m_tabAdapter.IsWindowEnabled());
    EXPECT_TRUE(page.IsTimerRunning(Page::IDT_WPS_PBC_START));
    page.OnTimer(Page::IDT_WPS_PBC_START);
    EXPECT_TRUE(CallsInOrder({"ZX_Debug_Methodflag(2)", "ZX_GetPIN_WS2"}));
    EXPECT_EQ(1, g_bDoing_WPS);
    EXPECT_EQ(0, g_bUIBusy) << "raised only around the method code";
    for (UINT_PTR id : {IDT_WPS_CONNECT_POLL, IDT_WPS_BUTTON_POLL, IDT_WPS_TIMEOUT}) EXPECT_TRUE(page.IsTimerRunning(id));
    // The bar shows tick * 100 / 123 in whole numbers: tick 1 gives 0, tick 62 gives 50 and tick
    // 123 gives 100. The full bar is not yet the end, which comes with the tick after it.
    for (int tick = 1; tick <= Page::kTickLimit; ++tick) {
        page.OnTimer(IDT_WPS_TIMEOUT);
        ASSERT_EQ(static_cast<UINT>(tick * 100 / 123), page.m_progress.GetPos()) << tick;
    }
    EXPECT_EQ(1, g_bDoing_WPS) << "still running after 123 ticks";
    // The stop counted below must come from the last tick alone, not from the start of the
    // session.
    SimAir_ClearJournal();
    page.OnTimer(IDT_WPS_TIMEOUT);
    // The line is two table texts joined: the one for push button and the general advice.
    EXPECT_EQ("PBC timed out. Try again.", Text(page.m_hWnd, Page::kStatusLine));
    EXPECT_EQ(0u, page.m_progress.GetPos());
    EXPECT_EQ(0, g_bDoing_WPS);
    EXPECT_EQ(0, page.m_nTicks);
    EXPECT_EQ(1, CountCalls("ZX_WS2_stop"));
    // The button poll stays on after a time-out, so a press of the adapter's button can still be
    // noticed while this page is in front. Leaving the page stops it, as the last check shows.
    EXPECT_TRUE(page.IsTimerRunning(IDT_WPS_BUTTON_POLL));
    EXPECT_FALSE(page.IsTimerRunning(IDT_WPS_TIMEOUT));
    EXPECT_FALSE(page.IsTimerRunning(IDT_WPS_CONNECT_POLL));
    EXPECT_TRUE(Shown(page.m_hWnd, Page::kCancelButton)) << "only a credential brings Exit";

    Click(page, Page::kCancelButton);
    EXPECT_TRUE(m_main->m_pAdapterPage->IsWindowVisible());
    EXPECT_TRUE(m_main->m_tabLinkInfo.IsWindowEnabled());
    EXPECT_FALSE(page.IsTimerRunning(IDT_WPS_BUTTON_POLL));
}

TEST_F(WpsPages, TwoArmedAccessPointsEndThePushButtonSessionInOverlapWithBothFlagsDown)
{
    std::string scenario = std::string(kQuietRouter) + "[Network:Other]\nSSID = KvaOther\nBSSID = 00:24:01:AA:60:07\n"
                                                       "Channel = 1\nWps = pbc\nWpsPbcArmed = 1\n";
    // The text searched for is 15 characters long, and its first match belongs to the router,
    // which comes first in the scenario. Both networks are then armed at once, and the session
    // cannot tell which one is meant.
    scenario.replace(scenario.find("WpsPbcArmed = 0"), 15, "WpsPbcArmed = 1");
    LoadScenario(scenario);
    Open();
    Page& page = ShowStatus(Page::kModePushButton);
    page.OnTimer(Page::IDT_WPS_PBC_START);
    int polls = 0;
    // Watches the status text, because the overlap shows only after some polls. The limit of 20
    // ends the loop if it never shows.
    while (polls < 20 && Text(page.m_hWnd, Page::kStatusLine) != "Session Overlap") {
        SimAir_Settle();
        page.OnTimer(IDT_WPS_CONNECT_POLL);
        ++polls;
    }
    EXPECT_EQ("Session Overlap", Text(page.m_hWnd, Page::kStatusLine));
    EXPECT_EQ(0, g_bDoing_WPS);
    EXPECT_EQ(0, g_bHwPbcActive);
    EXPECT_EQ(0u, page.m_progress.GetPos());
    // Unlike a time-out, an overlap stops the button poll as well.
    for (UINT_PTR id : {IDT_WPS_CONNECT_POLL, IDT_WPS_BUTTON_POLL, IDT_WPS_TIMEOUT}) EXPECT_FALSE(page.IsTimerRunning(id));
}

TEST_F(WpsPages, PushButtonWithTheArmedRouterStoresLinksAndShowsTheFirstFreeNumberedProfile)
{
    std::vector<ProfileRecord> taken;
    // Numbers 00 to 03 and 05 are in use, so the first free one is 04. Going by the count of
    // profiles would give 05, which is taken, and going by the highest number would give 06.
    for (const char* name : {"WpsProfile_00", "WpsProfile_01", "WpsProfile_02", "WpsProfile_03", "WpsProfile_05"})
        taken.push_back(PskRecord(name, "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "x1234567", 6));
    ASSERT_TRUE(WriteProfile(taken.data(), static_cast<int>(taken.size())));
    Open();
    Page& page = ShowStatus(Page::kModePushButton);
    page.OnTimer(Page::IDT_WPS_PBC_START);
    PollUntilDone(page, IDT_WPS_CONNECT_POLL);
    EXPECT_EQ(100u, page.m_progress.GetPos());
    EXPECT_EQ(0, g_bDoing_WPS);
    EXPECT_EQ("KvaRouterWPS", Text(page.m_hWnd, Page::kSsidValue));
    EXPECT_EQ("WPA2-PSK", Text(page.m_hWnd, Page::kSecurityValue));
    // Built from the table's two texts with the SSID between them; the spaces and the exclamation
    // mark are added by the page.
    EXPECT_EQ("Connect to KvaRouterWPS successful!", Text(page.m_hWnd, Page::kStatusLine));
    // A received credential replaces Cancel by Exit. After a time-out Cancel stays.
    EXPECT_TRUE(Shown(page.m_hWnd, Page::kExitButton));
    EXPECT_FALSE(Shown(page.m_hWnd, Page::kCancelButton));
    EXPECT_FALSE(Shown(page.m_hWnd, Page::kPinLine)) << "push button has no PIN line";

    const std::vector<ProfileRecord> stored = Stored();
    const ProfileRecord* record = Find(stored, "WpsProfile_04");
    ASSERT_NE(nullptr, record);
    EXPECT_STREQ("KvaRouterWPS", record->szSsid);
    // Authentication and cipher share one flags word, so each is masked out and shifted down
    // before it is compared with its enumeration.
    EXPECT_EQ(ProfileAuthMode::Wpa2Psk, (record->dwFlags & ProfileFlags::AuthModeMask) >> ProfileFlags::AuthModeShift);
    EXPECT_EQ(ProfileCipher::Aes, (record->dwFlags & ProfileFlags::CipherMask) >> ProfileFlags::CipherShift);
    EXPECT_NE(0u, record->dwFlags & ProfileFlags::Default);
    BYTE pmk[40] = {};
    // WPA derives the key from the passphrase with the SSID as salt; 19 and 12 are the lengths of
    // the two texts. The key is 32 bytes, so the rest of the 40-byte buffer is not compared.
    ASSERT_TRUE(WpaPassphraseToPsk("wps handed this out", 19, "KvaRouterWPS", 12, pmk));
    EXPECT_EQ(0, std::memcmp(pmk, record->pmk, 32));
    // The link comes up after the profile is stored, so messages are pumped and the simulation is
    // moved on until the adapter reports a connection. The journal is printed if it never does.
    EXPECT_TRUE(PumpUntil([] {
        SimAir_Settle();
        return ZX_GetStatusMediaStatus() != 0;
    })) << SimAirJournalText("# ");

    Click(page, Page::kExitButton);
    EXPECT_TRUE(m_main->m_pAdapterPage->IsWindowVisible());
}

TEST_F(WpsPages, PinSessionWithTheAccessPointsPinShowsThePinLineAndAddsTheProfile)
{
    Open();
    Page& page = Status();
    // All fields are set before ShowStatus, since the page puts the PIN on its line as it is
    // shown.
    page.m_bApPin = 1;
    page.m_bSelectAp = 1;
    // Only the 12 letters of the name are copied next, so the zero fill supplies the terminator.
    std::memset(page.m_szApSsid, 0, sizeof page.m_szApSsid);
    std::memcpy(page.m_szApSsid, "KvaRouterWPS", 12);
    const BYTE bssid[6] = {0x00, 0x24, 0x01, 0xAA, 0x60, 0x06};
    std::memcpy(page.m_abApBssid, bssid, 6);
    std::memcpy(page.m_szPin, "12345670", 8);
    ShowStatus(Page::kModeApPin);
    EXPECT_EQ("Current PIN:12345670", Text(page.m_hWnd, Page::kPinLine));
    page.OnTimer(IDT_WPS_START);
    // The library is initialised first, then told the method, and the session starts last.
    EXPECT_TRUE(CallsInOrder({"ZX_WS2_init", "ZX_Debug_Methodflag(6)", "ZX_WPS"}));
    EXPECT_TRUE(page.IsTimerRunning(IDT_WPS_PIN_TIMEOUT));
    PollUntilDone(page, IDT_WPS_CONNECT_POLL);
    EXPECT_EQ(100u, page.m_progress.GetPos());
    EXPECT_EQ("KvaRouterWPS", Text(page.m_hWnd, Page::kSsidValue));
    EXPECT_TRUE(Shown(page.m_hWnd, Page::kPinLine));
    // The PIN session's time-out must stop with the success, or later ticks could end a session
    // that has already delivered.
    EXPECT_FALSE(page.IsTimerRunning(IDT_WPS_PIN_TIMEOUT));
    EXPECT_NE(nullptr, Find(Stored(), "WpsProfile_00"));
}

TEST_F(WpsPages, MethodCodesFollowModeAndChoiceOfTheAccessPoint)
{
    Open();
    // The device's PIN gives code 1 when no access point is chosen and 3 when one is. The access
    // point's own PIN gives 6, and configuring the access point gives 4.
    const struct {
        int mode;
        BYTE selectAp, apPin;
        const char* code;
    } cases[] = {
        {Page::kModeDevicePin, 0, 0, "ZX_Debug_Methodflag(1)"},
        {Page::kModeDevicePin, 1, 0, "ZX_Debug_Methodflag(3)"},
        {Page::kModeApPin, 1, 1, "ZX_Debug_Methodflag(6)"},
        {Page::kModeApConfig, 1, 1, "ZX_Debug_Methodflag(4)"},
    };
    for (const auto& c : cases) {
        Page& page = Status();
        page.m_bSelectAp = c.selectAp;
        page.m_bApPin = c.apPin;
        std::memcpy(page.m_szPin, "12345670", 8);
        ShowStatus(c.mode);
        SimAir_ClearJournal();
        // Configuring an access point has its own start timer. The casts give both arms of the
        // choice the same type.
        page.OnTimer(c.mode == Page::kModeApConfig ? static_cast<UINT_PTR>(Page::IDT_WPS_REG_START)
                                                    : static_cast<UINT_PTR>(IDT_WPS_START));
        EXPECT_EQ(1, CountCalls(c.code)) << c.code;
        EXPECT_EQ(1, g_bDoing_WPS);
        EXPECT_EQ(0, g_bUIBusy);
        // Ends this case's session before the next begins. The loop below also asks for timers
        // this mode may not have started, so none of any kind may be left.
        Click(page, Page::kCancelButton);
        EXPECT_EQ(0, g_bDoing_WPS) << c.code;
        for (UINT_PTR id : {IDT_WPS_CONNECT_POLL, IDT_WPS_PIN_TIMEOUT, IDT_WPS_REG_POLL, IDT_WPS_REG_PROGRESS,
                            IDT_WPS_REG_TIMEOUT})
            EXPECT_FALSE(page.IsTimerRunning(id)) << c.code << " " << id;
    }
}

TEST_F(WpsPages, HardwareButtonBringsThePageInFrontAndASecondPressRestartsTheSession)
{
    Open();
    // Puts another page in front, so that the status page coming forward can be seen.
    m_main->OnLinkInfo();
    Page& page = Status();
    page.m_nMode = Page::kModeDevicePin;
    page.OnHardwarePushButton();
    EXPECT_FALSE(page.IsWindowVisible()) << "no press pending: nothing";
    // The handler acts on a press the adapter reports, not on being called: the same call did
    // nothing before this event.
    ASSERT_TRUE(SimAir_FireEvent("wps-button"));
    page.OnHardwarePushButton();
    EXPECT_TRUE(page.IsWindowVisible());
    EXPECT_EQ(Page::kModePushButton, page.m_nMode);
    EXPECT_EQ(1, g_bHwPbcActive);
    // The page has no tab of its own. It is shown under the adapter tab, whose caption turns white
    // and whose background the window takes.
    EXPECT_EQ(0xFFFFFFu, m_main->m_tabAdapter.GetInner().GetTextColor());
    EXPECT_EQ(CKavloPageMainUIDlg::kTabColor, m_main->m_tabLinkInfo.GetInner().GetTextColor());
    EXPECT_EQ(m_main->m_hbmAdapter, m_main->GetBackground());
    page.OnTimer(Page::IDT_WPS_PBC_START);
    // The journal has not been cleared since the press, so this order covers both the handler and
    // the start timer.
    EXPECT_TRUE(CallsInOrder({"ZX_Set_HW_PBCStatus", "ZX_Debug_Methodflag(2)", "ZX_GetPIN_WS2"}));

    // Two ticks raise the count above 0, so that the restart below can be seen in its return to 0.
    page.OnTimer(IDT_WPS_TIMEOUT);
    page.OnTimer(IDT_WPS_TIMEOUT);
    EXPECT_EQ(2, page.m_nTicks);
    ASSERT_TRUE(SimAir_FireEvent("wps-button"));
    SimAir_ClearJournal();
    page.OnHardwarePushButton();
    EXPECT_EQ(0, CountCalls("ZX_Set_HW_PBCStatus")) << "a button session runs: the page's own poll takes the press";
    // The session's own button poll finds the second press and begins again with the same three
    // calls. The time-out timer keeps running but counts its ticks from 0.
    page.OnTimer(IDT_WPS_BUTTON_POLL);
    EXPECT_TRUE(CallsInOrder({"ZX_Set_HW_PBCStatus", "ZX_Debug_Methodflag(2)", "ZX_GetPIN_WS2"}));
    EXPECT_EQ(0, page.m_nTicks);
    EXPECT_TRUE(page.IsTimerRunning(IDT_WPS_TIMEOUT));
    PollUntilDone(page, IDT_WPS_CONNECT_POLL);
    EXPECT_EQ(0, g_bHwPbcActive);
    EXPECT_EQ(0, g_bDoing_WPS);
}

TEST_F(WpsPages, HardwareButtonDuringAPinSessionOnThePageStopsItAndRunsAPushButtonSession)
{
    Open();
    Page& page = Status();
    page.m_bSelectAp = 0;
    std::memcpy(page.m_szPin, "12345670", 8);
    ShowStatus(Page::kModeDevicePin);
    page.OnTimer(IDT_WPS_START);
    // The PIN session has to be running here, or the checks below would pass without anything
    // having been stopped.
    ASSERT_TRUE(page.IsTimerRunning(IDT_WPS_PIN_TIMEOUT));
    ASSERT_TRUE(SimAir_FireEvent("wps-button"));
    SimAir_ClearJournal();
    // During a PIN session this call does switch the page over, where it leaves a button session
    // alone. Mode, PIN timer and PIN line change at once, while the new session waits for the
    // start timer.
    page.OnHardwarePushButton();
    EXPECT_EQ(Page::kModePushButton, page.m_nMode);
    EXPECT_FALSE(page.IsTimerRunning(IDT_WPS_PIN_TIMEOUT)) << "no PIN timer runs on under mode 0";
    EXPECT_FALSE(Shown(page.m_hWnd, Page::kPinLine));
    ASSERT_TRUE(page.IsTimerRunning(Page::IDT_WPS_PBC_START));
    page.OnTimer(Page::IDT_WPS_PBC_START);
    // The PIN session must be stopped before the new method code is sent. The journal was cleared
    // before the press, so this order covers the switch and the start together.
    EXPECT_TRUE(CallsInOrder({"ZX_WS2_stop", "ZX_Set_HW_PBCStatus", "ZX_Debug_Methodflag(2)", "ZX_GetPIN_WS2"}));
    PollUntilDone(page, IDT_WPS_CONNECT_POLL);
    EXPECT_EQ("KvaRouterWPS", Text(page.m_hWnd, Page::kSsidValue));
    EXPECT_EQ(0, g_bHwPbcActive);
    EXPECT_EQ(0, g_bDoing_WPS);
}

TEST_F(WpsPages, AnUnplugEndsEverySessionWithBothFlagsDownAlsoWhenThePagesAreDestroyed)
{
    // `start` begins the session of the mode, and `watch` is the timer whose next tick has to
    // notice that the adapter is gone.
    const struct {
        int mode;
        UINT_PTR start, watch;
    } cases[] = {
        {Page::kModePushButton, Page::IDT_WPS_PBC_START, IDT_WPS_BUTTON_POLL},
        {Page::kModeDevicePin, IDT_WPS_START, IDT_WPS_PIN_TIMEOUT},
        {Page::kModeApConfig, Page::IDT_WPS_REG_START, IDT_WPS_REG_PROGRESS},
    };
    for (const auto& c : cases) {
        // Each mode is run twice: once the page's own tick finds the adapter gone, and once the
        // window is destroyed before such a tick comes.
        for (bool destroyed : {false, true}) {
            Open();
            m_main->OnLinkInfo();
            Page& page = Status();
            page.m_bSelectAp = 1;
            std::memcpy(page.m_szPin, "12345670", 8);
            // This session begins with a press of the adapter's button, so that g_bHwPbcActive is
            // up and its fall can be checked.
            if (c.mode == Page::kModePushButton) {
                ASSERT_TRUE(SimAir_FireEvent("wps-button"));
                page.OnHardwarePushButton();
            } else {
                ShowStatus(c.mode);
            }
            page.OnTimer(c.start);
            ASSERT_EQ(1, g_bDoing_WPS);
            bIsUnplug = 1;
            SimAir_ClearJournal();
            // Once the window is destroyed `page` refers to nothing. The checks after this use the
            // global flags and the journal, and touch the page only in the other pass.
            if (destroyed)
                m_main.reset();
            else
                page.OnTimer(c.watch);
            EXPECT_EQ(0, g_bDoing_WPS) << c.mode << destroyed;
            EXPECT_EQ(0, g_bHwPbcActive) << c.mode << destroyed;
            EXPECT_GE(CountCalls("ZX_WS2_stop"), 1) << c.mode << destroyed;
            if (!destroyed) {
                EXPECT_FALSE(page.IsTimerRunning(c.watch));
            }
            // The next pass opens a new window and must find the adapter present.
            bIsUnplug = 0;
        }
    }
}

TEST_F(WpsPages, StatusLineOfTheLibraryAndBoundedLanguageTexts)
{
    Open();
    Page& page = ShowStatus(Page::kModePushButton);
    page.ShowSessionStatus(256, "KvaRouterWPS");
    EXPECT_EQ("Connect to KvaRouterWPS successful!", Text(page.m_hWnd, Page::kStatusLine));
    // The line takes at most 199 characters. The first text alone is longer than that, so neither
    // the SSID nor the second text is reached and the result is 199 times Q.
    const std::string longText(511, 'Q');
    g_LangTable.IDS_KVA4410_CONNECT_TO = longText.c_str();
    g_LangTable.IDS_KVA4410_SUCCESSFUL = longText.c_str();
    page.ShowSessionStatus(256, "KvaRouterWPS");
    EXPECT_EQ(std::string(199, 'Q'), Text(page.m_hWnd, Page::kStatusLine));
}

// ---- The received credential ------------------------------------------------------------------

WpsCredential Credential(const char* ssid, uint32_t auth, uint32_t encryption, const char* key)
{
    WpsCredential c;
    // strncpy adds no terminator when the source fills the whole count, as a key of 64 digits
    // does, so the zero fill supplies it where the field has room. It also leaves the WEP fields
    // empty.
    std::memset(&c, 0, sizeof c);
    std::strncpy(c.ssid, ssid, 32);
    c.authType = auth;
    c.encryptionType = encryption;
    std::strncpy(c.networkKey, key, 64);
    return c;
}

TEST_F(WpsPages, CredentialsBecomeProfilesByTheSharedConversionOfEachSessionKind)
{
    Open();
    Page& page = ShowStatus(Page::kModePushButton);
    // WPS numbers its ciphers as bits, TKIP 4 and AES 8, so 12 offers both, and the profile gets
    // AES. The next call passes the same kind of credential through the access point's conversion,
    // which stores no cipher.
    page.AddWpsProfile(Credential("KvaA", WpsAuthType::Wpa2Psk, 12, "passphrase1"));
    page.AddApConfigWpsProfile(Credential("KvaB", WpsAuthType::Wpa2Psk, 12, "passphrase2"));
    WpsCredential wep = Credential("KvaC", WpsAuthType::Open, WpsEncryptionType::Wep, "");
    std::memcpy(wep.wepKeys[0], "0102030405", 10);
    // Key text is present but its stated length is 0. The length decides, so all four stored keys
    // are empty.
    wep.wepKeyLength = 0;
    page.AddWpsProfile(wep);
    // 64 hexadecimal digits are taken as the key itself with no derivation: each pair "aa" becomes
    // the byte 0xAA, 32 in all.
    const std::string hex(64, 'a');
    page.AddWpsProfile(Credential("KvaD", WpsAuthType::Wpa2Psk, WpsEncryptionType::Aes, hex.c_str()));
    // A WPA passphrase has at most 63 characters, so 64 can only be a key in hexadecimal. One 'g'
    // among them leaves no valid reading, and the credential is refused.
    std::string notHex = hex;
    notHex[10] = 'g';
    page.AddWpsProfile(Credential("KvaE", WpsAuthType::Wpa2Psk, WpsEncryptionType::Aes, notHex.c_str()));

    const std::vector<ProfileRecord> stored = Stored();
    // The names follow the order of the calls above, starting at 00 as no numbered profile was
    // there before.
    const ProfileRecord* a = Find(stored, "WpsProfile_00");
    const ProfileRecord* b = Find(stored, "WpsProfile_01");
    const ProfileRecord* c = Find(stored, "WpsProfile_02");
    const ProfileRecord* d = Find(stored, "WpsProfile_03");
    ASSERT_TRUE(a && b && c && d);
    EXPECT_STREQ("KvaA", a->szSsid);
    EXPECT_EQ(ProfileCipher::Aes, (a->dwFlags & ProfileFlags::CipherMask) >> ProfileFlags::CipherShift);
    EXPECT_EQ(0u, b->dwFlags & ProfileFlags::CipherMask) << "no cipher after an access-point configuration";
    EXPECT_EQ(0u, b->dwPairwiseCipher);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(0, c->wWepKeyLength[i]) << "WepKeyLength 0 gives four empty keys";
    BYTE expected[32];
    std::memset(expected, 0xAA, sizeof expected);
    EXPECT_EQ(0, std::memcmp(expected, d->pmk, 32)) << "64 hexadecimal digits are the PMK";
    EXPECT_EQ(nullptr, Find(stored, "WpsProfile_04")) << "a key that is neither passphrase nor PMK is not stored";
    ASSERT_FALSE(g_boxes.empty());
}

TEST_F(WpsPages, AWepNetworkReceivedByPushButtonGivesAProfileThatConnects)
{
    LoadScenario("[Network:Wep]\nSSID = KvaOldWep\nBSSID = 00:24:01:AA:70:01\nChannel = 3\nSecurity = wep64\n"
                 "WepKey0 = 1A2B3C4D5E\nWepKeyIndex = 0\nWps = pbc\nWpsPbcArmed = 1\n");
    Open();
    Page& page = ShowStatus(Page::kModePushButton);
    page.OnTimer(Page::IDT_WPS_PBC_START);
    PollUntilDone(page, IDT_WPS_CONNECT_POLL);
    const std::vector<ProfileRecord> stored = Stored();
    const ProfileRecord* record = Find(stored, "WpsProfile_00");
    ASSERT_NE(nullptr, record);
    // The length counts bytes, not characters: the ten digits 1A2B3C4D5E make five bytes.
    EXPECT_EQ(5, record->wWepKeyLength[0]);
    const BYTE key[5] = {0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    EXPECT_EQ(0, std::memcmp(key, record->wepKey[0], 5));
    // With open authentication a WEP link can come up even with a wrong key, so the mismatch
    // report must be clear as well.
    EXPECT_TRUE(PumpUntil([] {
        SimAir_Settle();
        return ZX_GetStatusMediaStatus() != 0 && ZX_GetStatusWEPKeyMisMatch() == 0;
    })) << SimAirJournalText("# ");
}

} // namespace

// ---- WPS list and registrar pages ------------------------------------------------------------

NetworkListEntry Row(const char* ssid, int wps, int current, unsigned char last)
{
    NetworkListEntry row;
    row.ssid = ssid;
    row.wps = wps;
    row.current = current;
    // The rows differ in the last byte only; 6 gives the BSSID of the router in kQuietRouter.
    const unsigned char bssid[6] = {0x00, 0x24, 0x01, 0xAA, 0x60, last};
    std::memcpy(row.bssid, bssid, 6);
    return row;
}

// Asks the page for a cell with the message the list itself sends. Image -7 and colour 0x123456
// are marks: where they come back unchanged, the page did not set that value.
CQuickListCellInfo Cell(CKavloPageWpsListViewDlg& page, int item, int column)
{
    CQuickListCellInfo cell;
    cell.m_nItem = item;
    cell.m_nSubItem = column;
    cell.m_nImage = -7;
    cell.m_crBack = 0x123456;
    page.SendMessage(QLM_GETCELLINFO, 0, reinterpret_cast<LPARAM>(&cell));
    return cell;
}

TEST_F(WpsPages, ListKeepsOnlyWpsNetworksInOrderWithTheLinkedRowMarked)
{
    Open();
    CKavloPageWpsListViewDlg& list = *m_main->m_pWpsListViewPage;
    g_pTabSerial->ShowPage(&list);
    EXPECT_EQ(0, list.m_bSurveyDone);
    // Until a survey is done the list has one placeholder row, which says that the search is on
    // and cannot be selected.
    ASSERT_EQ(1u, list.m_WpsNetworks.size());
    g_LangTable.IDS_VAL_SEARCHING = "Searching";
    EXPECT_EQ("Searching", std::string(Cell(list, 0, 1).m_strText));
    EXPECT_TRUE(Cell(list, 0, 0).m_bNoSelection);

    // The first entry has no WPS and is left out, so the second and third become rows 0 and 1 in
    // the order they had.
    g_NetworkListEntries = {Row("KvaOpen", 0, 0, 1), Row("KvaRouterWPS", 1, 1, 6), Row("KvaOther", 1, 0, 7)};
    // The message makes the page rebuild its rows from g_NetworkListEntries, so the entries must
    // be set first.
    list.SendMessage(WM_SITESURVEY_DONE, 0, 0);
    ASSERT_EQ(2u, list.m_WpsNetworks.size());
    EXPECT_EQ(2, list.m_list.GetItemCount());
    EXPECT_EQ("KvaRouterWPS", std::string(Cell(list, 0, 1).m_strText));
    EXPECT_EQ("00:24:01:AA:60:06", std::string(Cell(list, 0, 2).m_strText));
    // The linked network gets image 5 and its own background. Another WPS network gets image 4 and
    // keeps the background it came with.
    EXPECT_EQ(5, Cell(list, 0, 0).m_nImage);
    EXPECT_EQ(0xF7F5EAu, Cell(list, 0, 1).m_crBack);
    EXPECT_EQ(4, Cell(list, 1, 0).m_nImage);
    EXPECT_EQ(0x123456u, Cell(list, 1, 1).m_crBack);
    EXPECT_EQ(-7, Cell(list, 2, 0).m_nImage); // beyond the rows: nothing filled

    // No WPS network: an empty list, and Next stays on the page.
    g_NetworkListEntries = {Row("KvaOpen", 0, 0, 1)};
    list.SendMessage(WM_SITESURVEY_DONE, 0, 0);
    EXPECT_EQ(0, list.m_list.GetItemCount());
    Click(list, CKavloPageWpsListViewDlg::kNextButton);
    EXPECT_TRUE(list.IsWindowVisible());
    // The list is global and would otherwise be carried into the next test.
    g_NetworkListEntries.clear();
}

TEST_F(WpsPages, NextInApPinModeAsksAndCancelRunsThePinSessionWhileOkOpensTheRegistrarPage)
{
    Open();
    CKavloPageWpsListViewDlg& list = *m_main->m_pWpsListViewPage;
    for (int answer : {IDCANCEL, IDOK}) {
        // As the access point's PIN popup leaves the status page.
        Status().m_nMode = Page::kModeApPin;
        Status().m_bApPin = 1;
        Status().m_bSelectAp = 1;
        std::memcpy(Status().m_szPin, "12345670", 8);
        g_pTabSerial->ShowPage(&list);
        g_NetworkListEntries = {Row("KvaRouterWPS", 1, 0, 6)};
        list.SendMessage(WM_SITESURVEY_DONE, 0, 0);
        // Next works on the selected row, so the test has to make the selection a user would make
        // with the mouse.
        list.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        g_boxes.clear();
        g_boxAnswer = answer;
        Click(list, CKavloPageWpsListViewDlg::kNextButton);
        ASSERT_EQ(1u, g_boxes.size());
        EXPECT_EQ("Do you want to config this AP?", g_boxes[0].text);
        // The row's SSID and BSSID are handed to the status page whichever answer is given, as
        // both ways need to know the access point.
        EXPECT_STREQ("KvaRouterWPS", Status().m_szApSsid);
        EXPECT_EQ(0x06, Status().m_abApBssid[5]);
        // Cancel leaves the access point as it is and runs a session with its PIN, method 6. OK
        // leads to the page where the new settings are entered.
        if (answer == IDCANCEL) {
            ASSERT_TRUE(Status().IsWindowVisible());
            SimAir_ClearJournal();
            Status().OnTimer(IDT_WPS_START);
            EXPECT_TRUE(CallsInOrder({"ZX_WS2_init", "ZX_Debug_Methodflag(6)", "ZX_WPS"}));
            // Ends the session, so that the pass with the other answer starts with none running.
            Status().OnCancelSession();
        } else {
            EXPECT_TRUE(m_main->m_pWpsAuthenPage->IsWindowVisible());
        }
    }
    g_NetworkListEntries.clear();
}

class WpsRegistrarPage : public WpsPages {
protected:
    void SetUp() override
    {
        WpsPages::SetUp();
        std::strcpy(g_szDriverPath, "\\\\.\\0012");
        // Texts for the faults the registrar page can report, worded so that one cannot be taken
        // for another.
        g_LangTable.IDS_ADHOCINPUTSSID = "SSID please";
        g_LangTable.IDS_MSG_WEPKEY_ERROR2 = "WEP key length";
        g_LangTable.IDS_MSG_PREKEY_ERROR = "PSK length";
    }
    CKavloPageWpsAuthenDlg& ShowRegistrar()
    {
        // Going by the adapter page makes this a fresh showing even if the registrar page was
        // already in front. The page loads its stored entries when it is shown.
        m_main->OnAdapter();
        g_pTabSerial->ShowPage(m_main->m_pWpsAuthenPage);
        return *m_main->m_pWpsAuthenPage;
    }
    // As a member it is in place before SetUp runs and lasts until TearDown has finished.
    PrivateInstallFolder m_folder;
};

TEST_F(WpsRegistrarPage, RestoreSelectsTheStoredEntriesKeyAndDefaultSsid)
{
    Open();
    // -2 and null mark what a case does not check; -1 would not do, because GetCurSel gives it
    // when nothing is selected. WEP has a key index but no encryption to check, and WPA the
    // reverse. An empty stored SSID brings the default name.
    const struct {
        WpsCredential stored;
        const char* ssid;
        int security, encryption, keyIndex;
        const char* key;
    } cases[] = {
        {BuildRegistrarPageCredential("KvaNet", 3, 1, 0, "registrar-pass-9"), "KvaNet", 3, 1, -2, "registrar-pass-9"},
        {BuildRegistrarPageCredential("KvaWep", 1, 0, 0, "abcde"), "KvaWep", 1, -2, 0, "abcde"},
        {BuildRegistrarPageCredential("", 0, 0, 0, ""), "Kavlo_WLAN", -2, -2, -2, nullptr},
    };
    for (const auto& c : cases) {
        CKavloPageWpsAuthenDlg::SaveAuthProfile(c.stored);
        CKavloPageWpsAuthenDlg& page = ShowRegistrar();
        EXPECT_EQ(c.ssid, Text(page.m_hWnd, CKavloPageWpsAuthenDlg::kSsidEdit));
        if (c.security != -2) {
            EXPECT_EQ(c.security, page.m_cmbSecurity.GetCurSel());
        }
        if (c.encryption != -2) {
            EXPECT_EQ(c.encryption, page.m_cmbEncryption.GetCurSel());
        }
        if (c.keyIndex != -2) {
            EXPECT_EQ(c.keyIndex, page.m_cmbKeyIndex.GetCurSel());
        }
        if (c.key) {
            EXPECT_EQ(c.key, Text(page.m_hWnd, CKavloPageWpsAuthenDlg::kKeyEdit));
        }
    }
    // A value too short to be this program's restores nothing.
    CRegKey key;
    ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_LOCAL_MACHINE, GetProfileStoreKey()));
    const char shortValue[20] = "WpsAuthProfile";
    // Replaces the value the last case stored by one of 20 bytes. It is not accepted, and the SSID
    // box then stays empty without even the default name.
    key.SetBinaryValue(kWpsAuthProfileValue, shortValue, sizeof shortValue);
    EXPECT_EQ("", Text(ShowRegistrar().m_hWnd, CKavloPageWpsAuthenDlg::kSsidEdit));
}

TEST_F(WpsRegistrarPage, NextChecksTheInputThenStoresSendsAndRunsTheRegistrarSession)
{
    Open();
    CKavloPageWpsAuthenDlg& page = ShowRegistrar();
    ::SetDlgItemTextA(page.m_hWnd, CKavloPageWpsAuthenDlg::kSsidEdit, "");
    Click(page, CKavloPageWpsAuthenDlg::kNextButton);
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ("SSID please", g_boxes[0].text);
    EXPECT_TRUE(page.IsWindowVisible());

    Page& status = Status();
    // 13 bytes are the 12 letters and the terminator, so what the field held before does not
    // matter.
    std::memcpy(status.m_szApSsid, "KvaRouterWPS", 13);
    std::memcpy(status.m_szPin, "12345670", 8);
    status.m_bSelectAp = 1;
    status.m_bApPin = 1;
    ::SetDlgItemTextA(page.m_hWnd, CKavloPageWpsAuthenDlg::kSsidEdit, "KvaNewName");
    // SetCurSel sends no notification, so the page's handler for a changed security type is called
    // by hand, before the encryption is picked, in the order a user would choose.
    page.m_cmbSecurity.SetCurSel(3);
    page.OnSelchangeSecurityType();
    page.m_cmbEncryption.SetCurSel(1);
    ::SetDlgItemTextA(page.m_hWnd, CKavloPageWpsAuthenDlg::kKeyEdit, "registrar-pass-9");
    SimAir_ClearJournal();
    Click(page, CKavloPageWpsAuthenDlg::kNextButton);
    // Still the one box from the empty SSID: the second Next had nothing to object to.
    EXPECT_EQ(1u, g_boxes.size());
    EXPECT_EQ(1, CountCalls("ZX_WPS_Registrar_APConfig"));
    // A find result of 0 means that the journal line starts with this text. The boxes' positions 3
    // and 1 have become the values 32 and 8 that are sent.
    EXPECT_EQ(0u, JournalText("ZX_WPS_Registrar_APConfig").find("ZX_WPS_Registrar_APConfig({ssid=\"KvaNewName\" auth=32 encryption=8"))
        << JournalText("ZX_WPS_Registrar_APConfig");
    EXPECT_EQ(Page::kModeApConfig, status.m_nMode);
    ASSERT_TRUE(status.IsWindowVisible());
    // Next has only shown the status page. The session itself begins with this timer.
    status.OnTimer(Page::IDT_WPS_REG_START);
    EXPECT_TRUE(CallsInOrder({"ZX_Debug_Methodflag(4)", "ZX_WPS_External_Registrar"}));
    WpsCredential stored;
    ASSERT_TRUE(CKavloPageWpsAuthenDlg::LoadAuthProfile(&stored));
    // 0x20 is the 32 seen in the journal, so the stored credential and the one sent agree.
    EXPECT_EQ(0x20u, stored.authType);
    EXPECT_STREQ("registrar-pass-9", stored.networkKey);
    status.OnCancelSession();
}

// Every check and every run's end shows a text of the shipped language file picked by its
// verdict: the text must name that case, and not the case of another verdict. The WEP key and
// MAC filter checks are asked through the rules the pages show their texts by; the registrar
// page and the WPS status page are walked.
class ShippedMessages : public WpsRegistrarPage {};

TEST_F(ShippedMessages, EachVerdictShowsATextOfTheShippedLanguageFilesThatNamesItsCase)
{
    Open();
    auto wizardWep = [](const char* key, int lengthIndex) {
        const CString* text = WepKeyProblemText(CheckWepKey(key, lengthIndex), g_LangTable);
        return std::string(text ? text->GetString() : "<none>");
    };
    // The soft AP page's WEP row: a typed key, or keys made from a pass phrase (`passphrase`
    // not null; the page empties the key box with the pass phrase box).
    auto apWep = [](const char* key, int wepLength, const char* passphrase = nullptr) {
        ApConfigInput input;
        // The SSID and channel are marked as given, so that the WEP row is the one part of the
        // input that can be refused.
        input.ssidEmpty = false;
        input.channelSelected = true;
        input.securityKind = kApSecurityWep;
        input.wepLength = wepLength;
        input.wepFromPassphrase = passphrase != nullptr;
        input.passphrase = passphrase ? passphrase : "";
        input.wepKey = key;
        const CString* text = ApInputVerdictText(CheckApConfigInput(input), g_LangTable);
        return std::string(text ? text->GetString() : "<none>");
    };
    // Builds the verdict by hand to test its wording alone. Slots count from 0 and the texts from
    // 1, so slots 8 and 15 read "No.9 and No.16".
    auto macFilter = [](MacSlotFault fault, int slot, int other) {
        MacSlotVerdict verdict;
        verdict.fault = fault;
        verdict.slot = slot;
        verdict.other = other;
        return std::string(MacSlotFaultText(verdict, g_LangTable).GetString());
    };
    // One filled entry, checked as the page checks its slots.
    auto macEntry = [](int slot, const char* address) {
        // The other slots stay empty, so the verdict can only be about this address.
        // FF:FF:FF:FF:FF:FF has the multicast bit set like 01:00:5E:00:00:01, yet must be called
        // broadcast, so that kind has to be recognised first.
        std::vector<std::string> slots(kMacFilterSlots);
        slots[static_cast<size_t>(slot)] = address;
        return std::string(MacSlotFaultText(CheckMacFilterSlots(slots), g_LangTable).GetString());
    };
    auto registrarWep = [&](const char* key) {
        CKavloPageWpsAuthenDlg& page = ShowRegistrar();
        ::SetDlgItemTextA(page.m_hWnd, CKavloPageWpsAuthenDlg::kSsidEdit, "KvaNet");
        page.m_cmbSecurity.SetCurSel(kRegistrarWep);
        page.OnSelchangeSecurityType();
        ::SetDlgItemTextA(page.m_hWnd, CKavloPageWpsAuthenDlg::kKeyEdit, key);
        // Cleared right before Next, so boxes of earlier cases do not count. Any number other than
        // one gives a text with that number, which then shows in the failure.
        g_boxes.clear();
        Click(page, CKavloPageWpsAuthenDlg::kNextButton);
        return g_boxes.size() == 1 ? g_boxes[0].text : "<" + std::to_string(g_boxes.size()) + " boxes>";
    };
    // A session of `mode` that runs out of time: the start timer, then one tick past the limit.
    auto timeOut = [&](int mode, UINT_PTR start, UINT_PTR tick) {
        Page& page = Status();
        page.m_bSelectAp = 1;
        page.m_bApPin = mode == Page::kModeApPin ? 1 : 0;
        std::memcpy(page.m_szApSsid, "KvaRouterWPS", 13);
        std::memcpy(page.m_szPin, "12345670", 8);
        ShowStatus(mode);
        ::SetDlgItemTextA(page.m_hWnd, Page::kStatusLine, "<sentinel>");
        // The line was just set to a sentinel, so text left by an earlier case cannot pass for
        // this one's. The loop then runs from 0 through the limit: 124 ticks for a limit of 123.
        page.OnTimer(start);
        for (int i = 0; i <= Page::kTickLimit; ++i) page.OnTimer(tick);
        const std::string line = Text(page.m_hWnd, Page::kStatusLine);
        // The line is read before the session is cancelled, since it must be what the last tick
        // wrote.
        page.OnCancelSession();
        return line;
    };
    // A session of `mode` that delivers the access point's settings.
    auto succeed = [&](int mode, UINT_PTR start) {
        Page& page = Status();
        page.m_bSelectAp = 1;
        page.m_bApPin = 1;
        std::memcpy(page.m_szApSsid, "KvaRouterWPS", 13);
        const BYTE bssid[6] = {0x00, 0x24, 0x01, 0xAA, 0x60, 0x06};
        std::memcpy(page.m_abApBssid, bssid, 6);
        std::memcpy(page.m_szPin, "12345670", 8);
        ShowStatus(mode);
        ::SetDlgItemTextA(page.m_hWnd, Page::kStatusLine, "<sentinel>");
        page.OnTimer(start);
        PollUntilDone(page, IDT_WPS_CONNECT_POLL);
        const std::string line = Text(page.m_hWnd, Page::kStatusLine);
        // A delivered credential has put Exit in the place of Cancel, so this session is left by
        // that button.
        Click(page, Page::kExitButton);
        return line;
    };

    struct Case {
        const char* what;
        // Called later, once for each language file, so it reads whatever table is in g_LangTable
        // at that moment. Every phrase in `says` must occur in the result and no phrase in
        // `mustNotSay` may.
        std::function<std::string()> shown;
        std::vector<const char*> says, mustNotSay;
    };
    // A WEP key can fail in two ways. GGGGGGGGGG has the 10 characters of a 64-bit key, so its
    // digits are at fault; 1234567 fits no length, so its length is. The text must name the right
    // one of these.
    const std::vector<const char*> k64Hex = {"64-bit", "10 characters must be hexadecimal digits"};
    const std::vector<const char*> k64Length = {"64-bit WEP key must be 5 characters or 10 hexadecimal digits"};
    const std::vector<const char*> k128Hex = {"128-bit", "26 characters must be hexadecimal digits"};
    const std::vector<const char*> k128Length = {"128-bit WEP key must be 13 characters or 26 hexadecimal digits"};
    const std::vector<const char*> notHexCase = {"must be 5 characters", "must be 13 characters", "empty"};
    const std::vector<const char*> notLengthCase = {"must be hexadecimal", "empty", "transmit"};
    // Some keys would be right for the other size: "thirteen chr!" has the 13 characters of a
    // 128-bit key and 1234567890 the 10 digits of a 64-bit one. The text must then speak of the
    // size that was chosen.
    const Case cases[] = {
        {"wizard, 64 bits, GGGGGGGGGG", [&] { return wizardWep("GGGGGGGGGG", 0); }, k64Hex, notHexCase},
        {"wizard, 64 bits, 12345678zz", [&] { return wizardWep("12345678zz", 0); }, k64Hex, notHexCase},
        {"wizard, 64 bits, 13 characters",
         [&] { return wizardWep("thirteen chr!", 0); },
         k64Length,
         {"128-bit WEP key must", "must be 5 or 13", "must be hexadecimal", "empty"}},
        {"wizard, 64 bits, 7 characters", [&] { return wizardWep("1234567", 0); }, k64Length, notLengthCase},
        {"wizard, 128 bits, 1234567890",
         [&] { return wizardWep("1234567890", 1); },
         k128Length,
         {"64-bit WEP key must", "must be hexadecimal", "empty", "transmit"}},
        {"wizard, 128 bits, 20 characters", [&] { return wizardWep("12345678901234567890", 1); }, k128Length,
         notLengthCase},
        {"wizard, 128 bits, 26 characters with a G", [&] { return wizardWep("00112233445566778899AABBCG", 1); },
         k128Hex, notHexCase},
        {"wizard, empty key", [&] { return wizardWep("", 0); }, {"enter the WEP key"}, {"64-bit", "128-bit"}},
        {"access point, 64 bits, GGGGGGGGGG", [&] { return apWep("GGGGGGGGGG", kApWep64); }, k64Hex, notHexCase},
        {"access point, 64 bits, 13 characters",
         [&] { return apWep("thirteen chr!", kApWep64); },
         k64Length,
         {"128-bit WEP key must", "must be hexadecimal"}},
        {"access point, 64 bits, empty",
         [&] { return apWep("", kApWep64); },
         {"Please enter the WEP key."},
         {"64-bit", "128-bit"}},
        {"access point, pass phrase chosen and empty",
         [&] { return apWep("", kApWep64, ""); },
         {"Please enter the pass phrase."},
         {"WEP key", "64-bit", "128-bit"}},
        {"access point, 128 bits, 1234567890",
         [&] { return apWep("1234567890", kApWep128); },
         k128Length,
         {"64-bit WEP key must", "must be hexadecimal", "empty"}},
        {"access point, 128 bits, empty",
         [&] { return apWep("", kApWep128); },
         {"Please enter the WEP key."},
         {"64-bit", "128-bit"}},
        {"access point, 128 bits, 26 characters with a z",
         [&] { return apWep("0011223344556677889900aabz", kApWep128); }, k128Hex, notHexCase},
        // The registrar takes all four lengths; its refusal must not hide two of them.
        {"registrar, 7 characters",
         [&] { return registrarWep("1234567"); },
         {"5 characters or 10 hexadecimal digits", "13 characters or 26 digits"},
         {"must be hexadecimal", "empty"}},
        {"registrar, empty key", [&] { return registrarWep(""); }, {"Please enter the WEP key."}, {"64-bit"}},
        {"MAC filter, malformed entry 1",
         [&] { return macFilter(MacSlotFault::BadForm, 0, -1); },
         {"No.1: The MAC address is not valid."},
         {"twice", "Filter The"}},
        {"MAC filter, entries 9 and 16 alike",
         [&] { return macFilter(MacSlotFault::Duplicate, 8, 15); },
         {"No.9 and No.16: The same MAC address is entered twice."},
         {"not valid", "Filter is"}},
        // A well-formed address that is no single device's says which kind it is, in its slot.
        {"MAC filter, multicast address in entry 3",
         [&] { return macEntry(2, "01:00:5E:00:00:01"); },
         {"No.3: A multicast MAC address cannot be added."},
         {"not valid", "twice"}},
        {"MAC filter, broadcast address in entry 8",
         [&] { return macEntry(7, "FF:FF:FF:FF:FF:FF"); },
         {"No.8: The broadcast MAC address cannot be added."},
         {"not valid", "multicast", "twice"}},
        {"MAC filter, all-zero address in entry 16",
         [&] { return macEntry(15, "00:00:00:00:00:00"); },
         {"No.16: The all-zero MAC address cannot be added."},
         {"not valid", "multicast", "twice"}},
        {"push button, time-out",
         [&] { return timeOut(Page::kModePushButton, Page::IDT_WPS_PBC_START, IDT_WPS_TIMEOUT); },
         {"PBC: ", "in time"},
         {"PIN"}},
        {"device PIN, time-out",
         [&] { return timeOut(Page::kModeDevicePin, IDT_WPS_START, IDT_WPS_PIN_TIMEOUT); },
         {"PIN: ", "in time"},
         {"PBC"}},
        {"access point's PIN, time-out",
         [&] { return timeOut(Page::kModeApPin, IDT_WPS_START, IDT_WPS_PIN_TIMEOUT); },
         {"PIN: ", "in time"},
         {"PBC"}},
        {"registrar, time-out",
         [&] { return timeOut(Page::kModeApConfig, Page::IDT_WPS_REG_START, IDT_WPS_REG_TIMEOUT); },
         {"PIN: ", "in time"},
         {"PBC"}},
        {"push button, success",
         [&] { return succeed(Page::kModePushButton, Page::IDT_WPS_PBC_START); },
         {"KvaRouterWPS succeeded"},
         {"in progress"}},
        {"access point's PIN, success",
         [&] { return succeed(Page::kModeApPin, IDT_WPS_START); },
         {"KvaRouterWPS succeeded"},
         {"in progress"}},
    };
    // The loop replaces the whole table, so the fixture's texts are kept here and put back at the
    // end.
    const CLanguageTable stubs = g_LangTable;
    const std::string languages = std::string(GetAppDirectory()) + "Languages\\";
    for (const char* file : {"Lang.ini", "Lang0409.ini"}) {
        CLanguageTable shipped;
        shipped.LoadFrom((languages + file).c_str());
        // Must come before the cases run, as they look their texts up in g_LangTable when called.
        g_LangTable = shipped;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(file) + ": " + c.what);
            // Runs the case anew for each file. Cases that walk the pages start and end their own
            // session, so the next one finds none running.
            const std::string shown = c.shown();
            for (const char* part : c.says)
                EXPECT_NE(std::string::npos, shown.find(part)) << "\"" << shown << "\" lacks \"" << part << "\"";
            for (const char* part : c.mustNotSay)
                EXPECT_EQ(std::string::npos, shown.find(part)) << "\"" << shown << "\" says \"" << part << "\"";
        }
    }
    g_LangTable = stubs;
}
