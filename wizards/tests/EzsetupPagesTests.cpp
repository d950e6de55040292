// The VI-Zed wizard's pages as real modal dialogs under Xvfb on the simulated adapter: the
// modal-dialog hook plays the user on each page (sets its controls, clicks, reads what it
// shows) and the message-box hook answers and records the boxes. With KVA_PAGE_SHOTS set, a
// picture of every page shown is kept.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <objidl.h>

#include <gdiplus.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/SharedStateReset.h"
#include "base/ShellServices.h"
#include "base/TraceLog.h"
#include "base/tests/BaseTestSupport.h"
#include "base/tests/TestFolder.h"
#include "classlib/CDialog.h"
#include "classlib/Clock.h"
#include "classlib/DeviceCaps.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/ListColumnsCheck.h"
#include "classlib/tests/TestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "wizards/EzsetupApAKeySet.h"
#include "wizards/EzsetupApSetPages.h"
#include "wizards/EzsetupApSummaryPages.h"
#include "wizards/EzsetupApUserMode.h"
#include "wizards/EzsetupOpMode.h"
#include "wizards/EzsetupRules.h"
#include "wizards/EzsetupTcpip.h"
#include "wizards/EzsetupWNetwork.h"
#include "wizards/tests/EzRadioPagesCheck.h"
#include "wpsap/SoftApPageIds.h"
#include "wpsap/WLanSoft.h"

namespace {

// What the "user" does on the page once it is up; the page's result when it ended, else
// kStayed (the page was still open when the user stopped).
constexpr INT_PTR kStayed = 0x5157;
// The script lives in a function-local static and is handed out by reference, so a test assigns a
// new lambda before it shows a page and PlayUser reads the same object. It stays in place until
// replaced: a second DoModal without a new assignment is played by the same lambda. The lambdas
// capture locals of the test by reference, so the script must not outlive the test body.
std::function<void(CDialog&)>& UserOnPage()
{
    static std::function<void(CDialog&)> user;
    return user;
}

// The modal hook that SetUp installs for the fixture. Once a page is running it takes the picture,
// checks the lists, plays the script and then decides what DoModal returns. If the script ended
// the page, its own result stands. If the window still exists with the modal result at -1, DoModal
// gives kStayed, which is how tests recognise a refused Next.
INT_PTR PlayUser(CDialog& dialog, KvaModalStage stage)
{
    // The hook is also called at stages other than Running; those are let through so that the page
    // can come up or end by itself before the script touches it.
    if (stage != KvaModalStage::Running) return KVA_MODAL_RUN;
    char name[32];
    // The template id keeps the pictures of different pages apart and labels the list check. The
    // prefix takes 8 characters and a 32-bit id at most 10 digits, so with the terminator 19 of
    // the 32 bytes are used.
    std::snprintf(name, sizeof name, "ezsetup_%u", dialog.GetTemplateId());
    KeepWindowPicture(dialog.m_hWnd, name);
    // Every page any test shows: no list of it scrolls sideways on this screen.
    listfit::ExpectEveryListFits(dialog.m_hWnd, name);
    // Calling an empty std::function throws, hence the test first. A page shown without a script
    // is still pictured and checked, and is then closed as kStayed if it is open.
    if (UserOnPage()) UserOnPage()(dialog);
    // A page that ended has its result; one that is still open is closed as "stayed".
    return ::IsWindow(dialog.m_hWnd) && dialog.GetModalResult() == -1 ? kStayed : KVA_MODAL_RUN;
}

// Sends the page the notification a button would send, without touching the button itself. The
// check mark of a radio therefore does not move, and tests that need it moved set it first with
// CheckDlgButton. The message is sent, not posted, so the page's handler has finished when this
// returns, and it arrives even if the control is disabled or hidden.
void Click(CDialog& dialog, int id)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id)));
}

// Reads up to 1023 characters; longer text is cut. A missing control gives the empty string, since
// the buffer starts zeroed.
std::string Text(const CDialog& dialog, int id)
{
    char text[1024] = {};
    ::GetDlgItemTextA(dialog.m_hWnd, id, text, sizeof text);
    return text;
}

// Returns the items in list order. CB_GETLBTEXT is not told the size of the buffer, so an item may
// have at most 63 characters here. A missing combo box counts 0 items and gives an empty vector.
std::vector<std::string> ComboItems(const CDialog& dialog, int id)
{
    std::vector<std::string> items;
    const int count = static_cast<int>(::SendDlgItemMessageA(dialog.m_hWnd, id, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[64] = {};
        ::SendDlgItemMessageA(dialog.m_hWnd, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

// With nothing selected CB_GETCURSEL gives CB_ERR, which is -1, and the result is "". A test thus
// sees a combo box without a preselection as an empty name, not as its first item.
std::string ComboChoice(const CDialog& dialog, int id)
{
    const LRESULT item = ::SendDlgItemMessageA(dialog.m_hWnd, id, CB_GETCURSEL, 0, 0);
    const std::vector<std::string> items = ComboItems(dialog, id);
    return item >= 0 && item < static_cast<LRESULT>(items.size()) ? items[static_cast<size_t>(item)] : "";
}

// Selects an item by its whole text, searching from the top of the list because the start index is
// -1. Windows sends no CBN_SELCHANGE for a selection made with CB_SETCURSEL, so the notification
// is sent by hand; without it the page would not react, for example by refilling its encryption
// list after a new authentication.
void Choose(CDialog& dialog, int comboId, const char* item)
{
    const LRESULT index = ::SendDlgItemMessageA(dialog.m_hWnd, comboId, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(item));
    // A failed ASSERT returns from this helper alone. The script that called it goes on with the
    // old selection, so a wrong item name can bring further failures after this one.
    ASSERT_NE(CB_ERR, index) << item;
    ::SendDlgItemMessageA(dialog.m_hWnd, comboId, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, comboId)));
}

bool Visible(const CDialog& dialog, int id) { return HasVisibleStyle(::GetDlgItem(dialog.m_hWnd, id)); }

using Strings = std::vector<std::string>;

// Fixes the host name so that the SSID the access-point pages propose can be compared with
// "DESK_AP" on whatever machine the tests run.
std::string FixedHostName() { return "DESK"; }

// Gives each test a fresh shared state, a loaded scenario with adapter 0 initialised, and hooks
// that replace the user. Pages run through their real DoModal; PlayUser plays the script from
// UserOnPage, and message boxes are recorded and answered with RecordedBoxAnswer instead of
// waiting for someone. The previous hooks are kept and put back in TearDown.
class EzsetupPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first so that it cannot wipe what the following lines set up, such as
        // the DPI, the hooks, the adapter state and the shell services.
        ResetSharedStateToStart();
        // As the program's start-up does: its dialogs are laid out as at 96 DPI on any screen.
        KvaSetFixedPixelsPerInch(96);
        // The pages hold list views and IP address controls, whose window classes belong to the
        // common controls library. They must be registered before a dialog containing them can be
        // created.
        EnsureCommonControls();
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_gdiplus, &input, nullptr);
        m_ini.WriteUiConfig("[UI Config]\n");
        m_ini.WriteStrings("");
        LoadScenario("[Adapter]\n");
        RecordedBoxes().clear();
        // OK is the answer unless a test sets another one. A test that wants Cancel assigns it
        // after SetUp, and the next test starts from OK again.
        RecordedBoxAnswer() = IDOK;
        m_previousBoxHook = KvaSetMessageBoxHook(RecordMessageBox);
        m_previousModalHook = KvaSetModalDialogHook(PlayUser);
        m_previousHostName = SetHostNameReader(FixedHostName);
        InstallWizardShellServices();
    }
    // The script goes first, because the locals its lambda refers to ended with the test body. The
    // hooks are put back before the shared state is reset, and messages still queued are pumped
    // while GDI+ is running, so that a late paint does not meet a library that has been shut down.
    void TearDown() override
    {
        UserOnPage() = nullptr;
        KvaSetModalDialogHook(m_previousModalHook);
        KvaSetMessageBoxHook(m_previousBoxHook);
        SetHostNameReader(m_previousHostName);
        SetSharingPageReader(nullptr);
        g_shellServices.ezNetworkScanTarget = nullptr;
        ResetSharedStateToStart();
        PumpMessages();
        Gdiplus::GdiplusShutdown(m_gdiplus);
        KvaSetFixedPixelsPerInch(0);
    }
    // Writes the scenario as an ini file, loads it and starts adapter 0 on it. The adapter index
    // must be chosen before ZX_Initialize. Clearing the journal comes last, so that it starts
    // without the calls made here. A test may call this again to change the simulated
    // surroundings, as the connection list test does between its two halves.
    void LoadScenario(const std::string& scenario)
    {
        m_scenarioFolder.write("Scenario.ini", scenario);
        ASSERT_TRUE(SimAir_LoadScenario(m_scenarioFolder.file("Scenario.ini").c_str()));
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        bProtocolDriverInitialized = 1;
        SimAir_ClearJournal();
    }
    // Returns the texts in the order the boxes appeared. Comparing the whole vector checks the
    // number of boxes along with their wording.
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const RecordedBox& box : RecordedBoxes()) texts.push_back(box.text);
        return texts;
    }

    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    TestFolder m_scenarioFolder;
    ULONG_PTR m_gdiplus = 0;
    // What was installed before this test, as returned by the setters in SetUp; TearDown needs
    // these values to put the earlier hooks and reader back.
    KvaMessageBoxHook m_previousBoxHook = nullptr;
    KvaModalDialogHook m_previousModalHook = nullptr;
    HostNameReader m_previousHostName = nullptr;
};

TEST_F(EzsetupPagesTest, OperationModePageOffersTheAccessPointOnlyWhenEnabled)
{
    for (BYTE enabled : {0, 1}) {
        g_bApModeEnabled = enabled;
        EzsetupOpMode page;
        page.m_strStepName = "Select Operation Mode:";
        page.m_strDescription = "Choice work in AP or Station Mode.";
        // Starts as the opposite of the expected value, so that a script that did not run fails
        // the comparison. The -2 in modeAtStart serves the same end, as 0 is expected there.
        bool apShown = !enabled;
        int modeAtStart = -2;
        std::string caption;
        UserOnPage() = [&](CDialog& dialog) {
            char text[64] = {};
            ::GetWindowTextA(dialog.m_hWnd, text, sizeof text);
            caption = text;
            apShown = Visible(dialog, IDC_EZ_MODE_AP);
            modeAtStart = page.m_nMode;
            Click(dialog, IDC_EZ_MODE_ADHOC);
            Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
        };
        EXPECT_EQ(IDC_BUTTON_EZSETUP_NEXT, page.DoModal());
        EXPECT_EQ("VI-Zed", caption);
        EXPECT_EQ(enabled != 0, apShown);
        EXPECT_EQ(0, modeAtStart);
        EXPECT_EQ(EzsetupOpMode::kModeAdhoc, page.m_nMode);
    }
}

TEST_F(EzsetupPagesTest, EachRadioClickedOrReachedByTheArrowKeysIsChosenAloneAndTaken)
{
    size_t pages = 0;
    // This check installs a modal hook of its own and restores the previous one afterwards, so
    // PlayUser and UserOnPage take no part. It clicks the radios and walks them with the arrow
    // keys on three pages: operation mode, user mode and WEP key.
    ezradios::ExpectEveryWizardRadioChosenAlone(pages);
    // The expectations sit inside the hook and would pass unnoticed if no page came up; the count
    // shows that each of the three was really played.
    EXPECT_EQ(3u, pages);
    // The first box is read only when the expectation fails, and then the list is not empty, so
    // the index is valid.
    EXPECT_TRUE(RecordedBoxes().empty()) << RecordedBoxes()[0].text;
}

// The "EzsetupOpMode" trace lines of one paint of the first page, in their order.
std::vector<std::string> OpModePaintTrace(const std::string& trace)
{
    std::vector<std::string> lines;
    // Each match is cut from its marker to the end of its line, and the search resumes one
    // character further on so that the same match is not found twice. If the last line has no line
    // end, find_first_of gives npos and the length becomes so large that substr takes the rest of
    // the text.
    for (size_t at = trace.find("EzsetupOpMode = "); at != std::string::npos;
         at = trace.find("EzsetupOpMode = ", at + 1))
        lines.push_back(trace.substr(at, trace.find_first_of("\r\n", at) - at));
    return lines;
}

TEST_F(EzsetupPagesTest, OperationModePageTracesItsTextsAndItsLine)
{
    const struct {
        const char* description;
        Strings trace;
    } cases[] = {
        {"Choice work in AP or Station Mode.",
         {"EzsetupOpMode = Draw String1", "EzsetupOpMode = Draw String2", "EzsetupOpMode = Draw Line"}},
        // Without a description there is no second text, but the line is still drawn.
        {"", {"EzsetupOpMode = Draw String1", "EzsetupOpMode = Draw Line"}},
    };
    kva::SetClockDivisor(1000);
    for (const auto& c : cases) {
        // A new folder per case keeps the trace of the previous case out of this one.
        TestFolder folder;
        DbgLogReset();
        ASSERT_EQ(1, DbgLogOpenIn(folder.path().c_str()));
        EzsetupOpMode page;
        page.m_strStepName = "Select Operation Mode:";
        page.m_strDescription = c.description;
        // If the script does not run, this text holds no trace marker, so the comparison fails and
        // the message shows why.
        std::string trace = "(not painted)";
        UserOnPage() = [&](CDialog& dialog) {
            // The trace of exactly one paint.
            ::UpdateWindow(dialog.m_hWnd);
            ::DeleteFileA(folder.file("ZxWlan.LOG").c_str());
            // Painted as the system asks for it, shown or not yet shown.
            ::InvalidateRect(dialog.m_hWnd, nullptr, TRUE);
            // Sending WM_PAINT paints before the call returns, so the log can be read on the next
            // line. The UpdateWindow above has already worked off a pending paint and the deletion
            // has dropped its lines; invalidating the whole client area then keeps this paint from
            // being clipped to nothing.
            dialog.SendMessage(WM_PAINT, 0, 0);
            trace = folder.read("ZxWlan.LOG");
            Click(dialog, IDCANCEL);
        };
        EXPECT_EQ(IDCANCEL, page.DoModal());
        DbgLogReset();
        EXPECT_EQ(c.trace, OpModePaintTrace(trace)) << trace;
    }
    kva::SetClockDivisor(1);
}

TEST_F(EzsetupPagesTest, EnterOnAPageWithoutDefaultButtonGivesOk)
{
    EzsetupOpMode page;
    page.m_strStepName = "Select Operation Mode:";
    page.m_strDescription = "Choice work in AP or Station Mode.";
    // When a dialog has no default button, the dialog manager turns Enter into a WM_COMMAND with
    // IDOK and no control handle. That message is sent here directly.
    UserOnPage() = [](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); };
    EXPECT_EQ(IDOK, page.DoModal());
}

TEST_F(EzsetupPagesTest, ButtonsWithoutAShippedTextReadTheirDefaultCaptions)
{
    EzsetupOpMode page;
    std::string next, cancel;
    UserOnPage() = [&](CDialog& dialog) {
        char text[64] = {};
        ::GetDlgItemTextA(dialog.m_hWnd, IDC_BUTTON_EZSETUP_NEXT, text, sizeof text);
        next = text;
        ::GetDlgItemTextA(dialog.m_hWnd, IDCANCEL, text, sizeof text);
        cancel = text;
        Click(dialog, IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, page.DoModal());
    // The ampersand marks the access key. It is drawn as an underline but remains part of the
    // window text, so the comparison has to include it.
    EXPECT_EQ("&Next >", next);
    EXPECT_EQ("&Cancel", cancel);
}

// For each set of switches both access-point pages are opened and left with Back. The first and
// last cases expect the same lists, which pins the defaults: WPA-PSK is on and WPA2 is off when
// nothing is configured. In the third case WPA-PSK is off and WPA2 on, so TKIP and WPA-PSK
// disappear while AES and WPA2-PSK stay.
TEST_F(EzsetupPagesTest, SecurityListsFollowTheSwitches)
{
    struct Case {
        const char* switches;
        Strings normal;
        Strings authentications;
    } cases[] = {
        {"", {"Disabled", "WEP", "TKIP"}, {"Open System", "Shared Key", "WPA-PSK"}},
        {"AP_WPA2_ENABLE=1\n",
         {"Disabled", "WEP", "TKIP", "AES"},
         {"Open System", "Shared Key", "WPA-PSK", "WPA2-PSK"}},
        {"AP_Mode_WPA_PSK_ENABLE=0\nAP_WPA2_ENABLE=1\n",
         {"Disabled", "WEP", "AES"},
         {"Open System", "Shared Key", "WPA2-PSK"}},
        {"AP_WPA2_ENABLE=0\n", {"Disabled", "WEP", "TKIP"}, {"Open System", "Shared Key", "WPA-PSK"}},
    };
    for (const Case& c : cases) {
        // The switches are written before either page object is made, so they are in place
        // whenever a page reads them.
        m_ini.WriteUiConfig(std::string("[UI Config]\n") + c.switches);
        Strings normal, authentications, advancedEncryptions;
        std::string ssid;
        EzsetupApNset normalPage;
        UserOnPage() = [&](CDialog& dialog) {
            normal = ComboItems(dialog, IDC_EZ_AP_ENCRYPTION);
            ssid = Text(dialog, IDC_EZ_AP_SSID);
            Click(dialog, IDC_BUTTON_EZSETUP_BACK);
        };
        EXPECT_EQ(IDC_BUTTON_EZSETUP_BACK, normalPage.DoModal());
        EzsetupApASet advancedPage;
        UserOnPage() = [&](CDialog& dialog) {
            authentications = ComboItems(dialog, IDC_EZ_AP_AUTH);
            advancedEncryptions = ComboItems(dialog, IDC_EZ_AP_ENCRYPTION);
            Click(dialog, IDC_BUTTON_EZSETUP_BACK);
        };
        EXPECT_EQ(IDC_BUTTON_EZSETUP_BACK, advancedPage.DoModal());
        EXPECT_EQ(c.normal, normal) << c.switches;
        EXPECT_EQ(c.authentications, authentications) << c.switches;
        // The advanced page starts with the short encryption list whatever the switches say; it is
        // the list "Open System" offers in the next test. The extra parentheses are needed because
        // the preprocessor would take the comma inside the braces as a separator of macro
        // arguments.
        EXPECT_EQ((Strings{"Disabled", "WEP"}), advancedEncryptions) << c.switches;
        EXPECT_EQ("DESK_AP", ssid);
    }
}

// Follows a choice from the combo boxes into the page's fields. The authentication decides which
// encryptions are offered and which one is preselected: "Shared Key" leaves just WEP, while
// "WPA2-PSK" offers TKIP and AES and preselects AES although TKIP stands first. The third case
// then picks TKIP to show that the preselection can be changed.
TEST_F(EzsetupPagesTest, AdvancedPageTakesChannelAuthenticationAndEncryption)
{
    m_ini.WriteUiConfig("[UI Config]\nAP_Mode_WPA_PSK_ENABLE=0\nAP_WPA2_ENABLE=1\n");
    struct Case {
        const char* authentication;
        const char* encryption; // null: keep the preselected one
        Strings offered;
        std::string preselected;
        int channelIndex, authenticationValue, encryptionValue;
    } cases[] = {
        {"Shared Key", nullptr, {"WEP"}, "WEP", 5, kEzAuthShared, kEzEncryptionWep},
        {"WPA2-PSK", nullptr, {"TKIP", "AES"}, "AES", 0, kEzAuthWpa2Psk, kEzEncryptionAes},
        {"WPA2-PSK", "TKIP", {"TKIP", "AES"}, "AES", 10, kEzAuthWpa2Psk, kEzEncryptionTkip},
        {"Open System", "WEP", {"Disabled", "WEP"}, "Disabled", 2, kEzAuthOpen, kEzEncryptionWep},
    };
    for (const Case& c : cases) {
        EzsetupApASet page;
        // A value none of the channel cases expects, so that a field the page fails to write on
        // Next is noticed.
        page.m_nChannelIndex = page.m_nAuthentication = page.m_nEncryption = -7;
        Strings offered;
        std::string preselected;
        UserOnPage() = [&](CDialog& dialog) {
            // The list shows channel numbers from 1 while the page keeps an index from 0: index 5
            // is chosen as "6" and index 10 as "11". The authentication must be chosen before the
            // encryption, because it refills the encryption list.
            Choose(dialog, IDC_EZ_AP_CHANNEL, std::to_string(c.channelIndex + 1).c_str());
            Choose(dialog, IDC_EZ_AP_AUTH, c.authentication);
            offered = ComboItems(dialog, IDC_EZ_AP_ENCRYPTION);
            preselected = ComboChoice(dialog, IDC_EZ_AP_ENCRYPTION);
            if (c.encryption) Choose(dialog, IDC_EZ_AP_ENCRYPTION, c.encryption);
            ::SetDlgItemTextA(dialog.m_hWnd, IDC_EZ_AP_SSID, "Garage");
            Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
        };
        EXPECT_EQ(IDC_BUTTON_EZSETUP_NEXT, page.DoModal()) << c.authentication;
        EXPECT_EQ(c.offered, offered) << c.authentication;
        EXPECT_EQ(c.preselected, preselected) << c.authentication;
        EXPECT_EQ(c.channelIndex, page.m_nChannelIndex);
        EXPECT_EQ(c.authenticationValue, page.m_nAuthentication);
        EXPECT_EQ(c.encryptionValue, page.m_nEncryption);
        EXPECT_STREQ("Garage", page.m_szSsid);
    }
}

// Next must refuse both names, show exactly one box and leave the page open, hence kStayed. The
// second name ends in byte 0xE9, which lies above the ASCII range of 0 to 0x7F.
TEST_F(EzsetupPagesTest, SsidMustBeGivenAndPlainAscii)
{
    struct Case {
        const char* ssid;
        const char* text;
        const char* caption;
    } cases[] = {
        {"", "SSID  empty !", "Wireless configuration"},
        {"Caf\xE9", "SSID must is ASCII !\n", "Input SSID"},
    };
    for (const Case& c : cases) {
        RecordedBoxes().clear();
        EzsetupApNset page;
        UserOnPage() = [&](CDialog& dialog) {
            ::SetDlgItemTextA(dialog.m_hWnd, IDC_EZ_AP_SSID, c.ssid);
            Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
        };
        EXPECT_EQ(kStayed, page.DoModal()) << c.ssid;
        ASSERT_EQ(1u, RecordedBoxes().size()) << c.ssid;
        EXPECT_EQ(c.text, RecordedBoxes()[0].text);
        EXPECT_EQ(c.caption, RecordedBoxes()[0].caption);
    }
}

TEST_F(EzsetupPagesTest, WepKeyPage)
{
    struct Case {
        bool ascii;
        const char* length;
        const char* typed;
        INT_PTR result;
        // The expected key in hexadecimal digits. Null means that the digits are not compared,
        // only their number. For refused input and for four keys this field is not looked at.
        const char* keyText;
        bool fourKeys;
        const char* box;
    } cases[] = {
        {true, "64 bits", "ABCDE", IDC_BUTTON_EZSETUP_NEXT, "4142434445", false, nullptr},
        {true, "64 bits", "ABCDEF", kStayed, "", false, "ASCII key length error! It should be 5 or 13."},
        {true, "64 bits", "", kStayed, "", false, "Please enter the WEP key."},
        {false, "64 bits", "my phrase", IDC_BUTTON_EZSETUP_NEXT, "", true, nullptr},
        {false, "128 bits", "my phrase", IDC_BUTTON_EZSETUP_NEXT, nullptr, false, nullptr},
    };
    // A typed key is turned into hexadecimal: the five characters "ABCDE" become 4142434445, two
    // digits per character. A passphrase at 64 bits gives four keys of 10 digits, that is 5 bytes
    // each. At 128 bits it gives a single key of 26 digits, or 13 bytes, so m_bFourWepKeys stays
    // 0.
    for (const Case& c : cases) {
        RecordedBoxes().clear();
        EzsetupApAKeySet page;
        page.m_nEncryption = kEzEncryptionWep;
        bool passphraseEnabled = false, lengthShown = false;
        UserOnPage() = [&](CDialog& dialog) {
            passphraseEnabled = ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, IDC_EZ_KEY_PASSPHRASE)) != 0;
            lengthShown = Visible(dialog, IDC_EZ_KEY_LENGTH);
            // The page starts on the ASCII form, so those cases leave the radios alone. For a
            // passphrase both check marks are set before Click, because Click delivers just the
            // notification and does not move them.
            if (!c.ascii) {
                ::CheckDlgButton(dialog.m_hWnd, IDC_EZ_KEY_ASCII, BST_UNCHECKED);
                ::CheckDlgButton(dialog.m_hWnd, IDC_EZ_KEY_PASSPHRASE, BST_CHECKED);
                Click(dialog, IDC_EZ_KEY_PASSPHRASE);
            }
            Choose(dialog, IDC_EZ_KEY_LENGTH, c.length);
            ::SetDlgItemTextA(dialog.m_hWnd, IDC_EZ_KEY, c.typed);
            Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
        };
        EXPECT_EQ(c.result, page.DoModal()) << c.typed;
        EXPECT_TRUE(passphraseEnabled);
        EXPECT_TRUE(lengthShown);
        EXPECT_EQ(c.fourKeys, page.m_bFourWepKeys != 0) << c.typed;
        if (c.box) {
            ASSERT_EQ(1u, RecordedBoxes().size());
            EXPECT_EQ(c.box, RecordedBoxes()[0].text);
            // Refused input produces no key, so the comparisons below do not apply to it.
            continue;
        }
        EXPECT_TRUE(RecordedBoxes().empty());
        if (c.fourKeys) {
            // Four 10-digit keys shown numbered on one line.
            const std::string display = page.m_szKeyDisplay;
            EXPECT_EQ(std::string("(1)") + page.m_szWepKeys[0] + " (2)" + page.m_szWepKeys[1] + " (3)" +
                          page.m_szWepKeys[2] + " (4)" + page.m_szWepKeys[3],
                      display);
            for (const char* key : page.m_szWepKeys) EXPECT_EQ(10u, std::strlen(key));
        } else if (c.keyText) {
            EXPECT_STREQ(c.keyText, page.m_szKeyText);
            EXPECT_STREQ(c.keyText, page.m_szKeyDisplay);
        } else {
            EXPECT_EQ(26u, std::strlen(page.m_szKeyText));
            EXPECT_STREQ(page.m_szKeyText, page.m_szKeyDisplay);
        }
    }
}

// Walks the limits of the WPA key: 7 characters are too few, 8 are enough, and 65 are too many. At
// exactly 64 the content decides: 64 hexadecimal digits pass, while 64 times 'z' is refused with
// the same length message as 65 characters.
TEST_F(EzsetupPagesTest, WpaKeyPage)
{
    // Round brackets are needed here: with braces, 64 and 'F' would be taken as a list of two
    // characters.
    const std::string hex64(64, 'F');
    struct Case {
        std::string typed;
        INT_PTR result;
        const char* box;
    } cases[] = {
        {"1234567", kStayed, "You must set key with 8 characters at least!"},
        {"12345678", IDC_BUTTON_EZSETUP_NEXT, nullptr},
        {hex64, IDC_BUTTON_EZSETUP_NEXT, nullptr},
        {std::string(64, 'z'), kStayed, "AP mode passphrase length invalid: \nKey length can not be more than 64! \n"},
        {std::string(65, 'a'), kStayed, "AP mode passphrase length invalid: \nKey length can not be more than 64! \n"},
    };
    for (const Case& c : cases) {
        RecordedBoxes().clear();
        EzsetupApAKeySet page;
        page.m_nEncryption = kEzEncryptionAes;
        // Both flags start opposite to what is expected. With AES the page hides the ASCII radio
        // of the WEP form and shows the WPA hint in its place.
        bool asciiShown = true, hintShown = false;
        UserOnPage() = [&](CDialog& dialog) {
            asciiShown = Visible(dialog, IDC_EZ_KEY_ASCII);
            hintShown = Visible(dialog, IDC_EZ_KEY_WPA_HINT);
            ::SetDlgItemTextA(dialog.m_hWnd, IDC_EZ_KEY, c.typed.c_str());
            Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
        };
        EXPECT_EQ(c.result, page.DoModal()) << c.typed;
        EXPECT_FALSE(asciiShown);
        EXPECT_TRUE(hintShown);
        if (c.box) {
            ASSERT_EQ(1u, RecordedBoxes().size()) << c.typed;
            EXPECT_EQ(c.box, RecordedBoxes()[0].text);
            EXPECT_EQ("Wireless configuration", RecordedBoxes()[0].caption);
            // A refused key must leave the page's key field empty, so that nothing half-checked is
            // carried on.
            EXPECT_STREQ("", page.m_szKeyText);
        } else {
            EXPECT_EQ(c.typed, page.m_szKeyText);
            EXPECT_EQ(c.typed, page.m_szKeyDisplay);
        }
    }
}

TEST_F(EzsetupPagesTest, TcpIpPageTexts)
{
    struct Case {
        bool manualAddress, manualDns;
        DWORD ip, dns1, dns2;
        const char *expectIp, *expectMask, *expectDns;
    } cases[] = {
        {false, false, 0, 0, 0, "0.0.0.0", "255.255.255.0", ""},
        {true, true, static_cast<DWORD>(MAKEIPADDRESS(192, 168, 1, 20)), 0,
         static_cast<DWORD>(MAKEIPADDRESS(8, 8, 4, 4)), "192.168.1.20", "255.255.255.0", "8.8.4.4"},
        {true, true, 0, static_cast<DWORD>(MAKEIPADDRESS(1, 1, 1, 1)), static_cast<DWORD>(MAKEIPADDRESS(1, 0, 0, 1)),
         "0.0.0.0", "255.255.255.0", "1.1.1.1,1.0.0.1"},
    };
    for (const Case& c : cases) {
        EzsetupTcpip page;
        std::memset(page.m_szIp, 'x', sizeof page.m_szIp - 1);
        bool addressEnabledAtStart = true;
        UserOnPage() = [&](CDialog& dialog) {
            addressEnabledAtStart = ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, IDC_EZ_IP)) != 0;
            if (c.manualAddress) {
                ::CheckDlgButton(dialog.m_hWnd, IDC_EZ_IP_DHCP, BST_UNCHECKED);
                ::CheckDlgButton(dialog.m_hWnd, IDC_EZ_IP_MANUAL, BST_CHECKED);
                Click(dialog, IDC_EZ_IP_MANUAL);
                if (c.ip) ::SendDlgItemMessageA(dialog.m_hWnd, IDC_EZ_IP, IPM_SETADDRESS, 0, c.ip);
            }
            if (c.manualDns) {
                Click(dialog, IDC_EZ_DNS_MANUAL);
                if (c.dns1) ::SendDlgItemMessageA(dialog.m_hWnd, IDC_EZ_DNS1, IPM_SETADDRESS, 0, c.dns1);
                if (c.dns2) ::SendDlgItemMessageA(dialog.m_hWnd, IDC_EZ_DNS2, IPM_SETADDRESS, 0, c.dns2);
            }
            Click(dialog, IDOK);
        };
        EXPECT_EQ(IDOK, page.DoModal());
        // The page opens with an automatic address, so its address box must be disabled until the
        // manual choice is clicked.
        EXPECT_FALSE(addressEnabledAtStart);
        EXPECT_EQ(c.manualAddress ? 0 : 1, page.m_bIpAuto);
        EXPECT_EQ(c.manualDns ? 0 : 1, page.m_bDnsAuto);
        EXPECT_STREQ(c.expectIp, page.m_szIp);
        EXPECT_STREQ(c.expectMask, page.m_szMask);
        EXPECT_STREQ("0.0.0.0", page.m_szGateway);
        EXPECT_STREQ(c.expectDns, page.m_szDns);
    }
}

TEST_F(EzsetupPagesTest, SummaryAndFinalPagesShowTheSettings)
{
    EzsetupApShowInfo info;
    info.m_pszSsid = "DESK_AP";
    info.m_pszKey = "";
    std::string shown;
    UserOnPage() = [&](CDialog& dialog) {
        shown = Text(dialog, IDC_EZ_SHOWINFO_TEXT);
        Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
    };
    EXPECT_EQ(IDC_BUTTON_EZSETUP_NEXT, info.DoModal());
    // An empty key keeps its heading and is followed by a single space, so the text ends there.
    EXPECT_EQ(" Network Name(SSID) : \r\n DESK_AP \r\n\r\n Network Key : \r\n ", shown);

    EzsetupApFin fin;
    fin.m_strSsid = "DESK_AP";
    fin.m_strKey = "12345678";
    fin.m_strConnection = "Wired Adapter";
    UserOnPage() = [&](CDialog& dialog) {
        shown = Text(dialog, IDC_EZ_FIN_TEXT);
        // Esc as the dialog manager delivers it: Cancel, although the page has no such button.
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    };
    EXPECT_EQ(IDCANCEL, fin.DoModal());
    EXPECT_EQ(" Network Name(SSID) : \r\n DESK_AP \r\n\r\n Network Key : \r\n 12345678 \r\n\r\n The internet "
              "connection : \r\n Wired Adapter ",
              shown);
}

// With one connection the page chooses it and ends before the Running stage, so the script is not
// called. With a second, wired connection the page stays, shows two rows and preselects none; Next
// without a selection then brings the box and leaves m_nSelected at -1.
TEST_F(EzsetupPagesTest, ConnectionListFromTheSharingLibrary)
{
    // Only the adapter's own connection: chosen and ended before anyone sees the page.
    LoadScenario("[Adapter]\n[Sharing]\nServiceReady=1\n");
    {
        EzsetupApInetList page;
        bool seen = false;
        UserOnPage() = [&](CDialog&) { seen = true; };
        EXPECT_EQ(IDC_BUTTON_EZSETUP_NEXT, page.DoModal());
        EXPECT_FALSE(seen);
        EXPECT_EQ(1, page.m_nCount);
        EXPECT_EQ(0, page.m_nSelected);
        EXPECT_EQ("Wireless Network Connection", std::string(page.ChosenConnectionName()));
    }
    LoadScenario("[Adapter]\n[Sharing]\nServiceReady=1\n[Connection:lan]\nName=Local Area Connection\n"
                 "Device=Kestrel Gigabit Adapter\nStatus=2\nWired=1\n");
    {
        EzsetupApInetList page;
        int rows = 0;
        UserOnPage() = [&](CDialog& dialog) {
            rows = static_cast<int>(::SendDlgItemMessageA(dialog.m_hWnd, IDC_EZ_INET_LIST, LVM_GETITEMCOUNT, 0, 0));
            Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
        };
        EXPECT_EQ(kStayed, page.DoModal());
        EXPECT_EQ(2, rows);
        EXPECT_EQ(-1, page.m_nSelected);
        // Boxes are not cleared between the two halves, so this also shows that the first page
        // brought none.
        EXPECT_EQ(Strings{"No internet connection is selected!"}, BoxTexts());
    }
}

// The access-point view's sharing page, as far as the connection page uses it: its rows, its
// choice, its public-network edit and its ICS box, on a plain window.
class SharingPageStandIn {
public:
    SharingPageStandIn()
    {
        // A window of its own: the page binds it as the real page binds its dialog.
        m_host = ::CreateWindowExA(0, "STATIC", "sharing", WS_OVERLAPPED, 0, 0, 400, 200, nullptr, nullptr, nullptr,
                                   nullptr);
        ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_DISABLED, 10, 10, 300, 20, m_host,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_ICS_PUBLIC)), nullptr, nullptr);
        ::CreateWindowExA(0, "BUTTON", "ICS", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 10, 40, 100, 20, m_host,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_ICS_CHECK)), nullptr, nullptr);
        EXPECT_TRUE(m_page.Attach(m_host));
        // The entries are cleared before the two rows are written, so that those beyond
        // m_nEntryCount hold no stray bytes.
        std::memset(m_page.m_Entries, 0, sizeof m_page.m_Entries);
        // The two rows differ in their status on purpose: with 2 the connection page goes on
        // without a question, with 7 it asks about the connection first.
        Row(0, "Local Area Connection", "Kestrel Gigabit Adapter", 2);
        Row(1, "Dial-up Connection", "Plover 56K Modem", 7);
        m_page.m_nEntryCount = 2;
        m_page.m_nSelected = -1;
        Current() = &m_page;
        SetSharingPageReader([] { return Current(); });
    }
    // Undoes the constructor in the reverse direction. The reader is withdrawn before the page
    // goes away, so that a wizard page can no longer reach it, and Detach parts the page object
    // from the window before the window is destroyed.
    ~SharingPageStandIn()
    {
        SetSharingPageReader(nullptr);
        Current() = nullptr;
        m_page.Detach();
        ::DestroyWindow(m_host);
    }
    std::string PublicText() const
    {
        char text[300] = {};
        ::GetDlgItemTextA(m_host, IDC_ICS_PUBLIC, text, sizeof text);
        return text;
    }
    bool PublicEnabled() const { return ::IsWindowEnabled(::GetDlgItem(m_host, IDC_ICS_PUBLIC)) != 0; }
    bool IcsChecked() const { return ::IsDlgButtonChecked(m_host, IDC_ICS_CHECK) == BST_CHECKED; }
    // Puts the sharing page into the state of an earlier choice, with row, text, enabled edit and
    // checked box, so that a test can see all four being cleared.
    void Choose(int row, const char* text)
    {
        m_page.m_nSelected = row;
        ::SetDlgItemTextA(m_host, IDC_ICS_PUBLIC, text);
        ::EnableWindow(::GetDlgItem(m_host, IDC_ICS_PUBLIC), TRUE);
        ::CheckDlgButton(m_host, IDC_ICS_CHECK, BST_CHECKED);
    }
    WLanSoft m_page;

private:
    static WLanSoft*& Current()
    {
        static WLanSoft* current = nullptr;
        return current;
    }
    void Row(int row, const char* name, const char* device, uint32_t status)
    {
        std::strcpy(m_page.m_Entries[row].connectionName, name);
        std::strcpy(m_page.m_Entries[row].deviceName, device);
        m_page.m_Entries[row].status = status;
    }
    HWND m_host = nullptr;
};

// Setting the selected and focused states makes the list view notify its parent as a click on the
// row would, so the page learns of the selection. Rows count from 0.
void SelectRow(CDialog& dialog, int row)
{
    ListView_SetItemState(::GetDlgItem(dialog.m_hWnd, IDC_EZ_INET_LIST), row, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
}

TEST_F(EzsetupPagesTest, ConnectionChoiceIsMirroredIntoTheSharingPage)
{
    SharingPageStandIn sharing;
    EzsetupApInetList page;
    int rows = 0;
    UserOnPage() = [&](CDialog& dialog) {
        rows = static_cast<int>(::SendDlgItemMessageA(dialog.m_hWnd, IDC_EZ_INET_LIST, LVM_GETITEMCOUNT, 0, 0));
        SelectRow(dialog, 0);
        Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
    };
    EXPECT_EQ(IDC_BUTTON_EZSETUP_NEXT, page.DoModal());
    EXPECT_EQ(2, rows);
    EXPECT_EQ(0, page.m_nSelected);
    EXPECT_EQ(0, sharing.m_page.m_nSelected);
    EXPECT_EQ("Local Area Connection Kestrel Gigabit Adapter", sharing.PublicText());
    EXPECT_TRUE(sharing.PublicEnabled());
    EXPECT_TRUE(sharing.IcsChecked());
    EXPECT_TRUE(RecordedBoxes().empty());
}

TEST_F(EzsetupPagesTest, ConnectionNotConnectedAskedAndCancelClearsTheSharingChoice)
{
    SharingPageStandIn sharing;
    // Gives the sharing page an earlier choice, so that the cleared values expected below cannot
    // simply be its starting state.
    sharing.Choose(0, "Local Area Connection Kestrel Gigabit Adapter");
    RecordedBoxAnswer() = IDCANCEL;
    EzsetupApInetList page;
    UserOnPage() = [&](CDialog& dialog) {
        SelectRow(dialog, 1);
        Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
    };
    EXPECT_EQ(kStayed, page.DoModal());
    EXPECT_EQ(-1, page.m_nSelected);
    ASSERT_EQ(1u, RecordedBoxes().size());
    EXPECT_EQ("Check 'Plover 56K Modem' connection status!\n", RecordedBoxes()[0].text);
    EXPECT_EQ("Connection", RecordedBoxes()[0].caption);
    EXPECT_EQ(-1, sharing.m_page.m_nSelected);
    EXPECT_EQ("", sharing.PublicText());
    EXPECT_FALSE(sharing.PublicEnabled());
    EXPECT_FALSE(sharing.IcsChecked());

    // OK takes it all the same.
    RecordedBoxAnswer() = IDOK;
    // A new page object starts without a selection. The script from above is still set, so it
    // selects row 1 and clicks Next again; only the answer to the box has changed.
    EzsetupApInetList again;
    EXPECT_EQ(IDC_BUTTON_EZSETUP_NEXT, again.DoModal());
    EXPECT_EQ(1, again.m_nSelected);
    EXPECT_EQ("Dial-up Connection Plover 56K Modem", sharing.PublicText());
}

TEST_F(EzsetupPagesTest, NetworkPageRefusesEscWhileScanning)
{
    LoadScenario("[Adapter]\n[Network:home]\nSSID=KvaHome\nBSSID=00:50:43:21:00:09\nChannel=6\nSecurity=wpa2-psk\n"
                 "Passphrase=12345678\n");
    EzsetupWNetwork page;
    page.m_nMode = EzsetupOpMode::kModeInfrastructure;
    bool stayedWhileLocked = false;
    int rows = 0;
    UserOnPage() = [&](CDialog& dialog) {
        // The page scans in the background and keeps Cancel disabled meanwhile, so the rows are
        // read once the button is enabled again. A timeout leaves just the script; the page then
        // closes as kStayed and the IDCANCEL expectation below fails too.
        ASSERT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, IDCANCEL)) != 0; }));
        rows = static_cast<int>(::SendDlgItemMessageA(dialog.m_hWnd, IDC_EZ_NETWORK_LIST, LVM_GETITEMCOUNT, 0, 0));
        // The worker's lock on the page, as while it scans: Esc and the close box are refused.
        ::EnableWindow(::GetDlgItem(dialog.m_hWnd, IDCANCEL), FALSE);
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        dialog.SendMessage(WM_CLOSE, 0, 0);
        // A modal result of -1 means that neither message ended the page.
        stayedWhileLocked = dialog.GetModalResult() == -1;
        ::EnableWindow(::GetDlgItem(dialog.m_hWnd, IDCANCEL), TRUE);
        // The same message as before, now with Cancel enabled, must end the page. This shows that
        // the disabled button caused the refusal.
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    };
    EXPECT_EQ(IDCANCEL, page.DoModal());
    EXPECT_TRUE(stayedWhileLocked);
    EXPECT_EQ(1, rows);
}

} // namespace
