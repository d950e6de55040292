// The WPS push-button and PIN dialogs on their templates over the simulated adapter. The
// tests play the dialogs' timers by sending their ticks, so a 121 s or 124 s run takes no
// time and nothing depends on real timing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/OsVersion.h"
#include "base/SharedStateReset.h"
#include "base/ShellServices.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/CDialog.h"
#include "classlib/CRegKey.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "station/LinkThread.h"
#include "station/ProfileStore.h"
#include "station/WLanProfilePage.h"
#include "station/crypto/Pbkdf2.h"
#include "station/tests/LinkTestSupport.h"
#include "wpsap/WLanNscPbcPage.h"
#include "wpsap/WLanNscPinPage.h"
#include "wpsap/WpsCredentialProfile.h"
#include "wpsap/WpsDialogIds.h"

using namespace linktest;

namespace {

// One message box the code under test asked for, kept so that a test can check its words, icon and
// moment without a window appearing.
struct Box {
    std::string text, caption;
    UINT type;
    bool dialogStillRunning; // the dialog's modal loop had not been told to end
};
// Boxes in the order they were asked for. SetUp empties the list, and a test that loops over cases
// empties it per case, so an index such as g_boxes[0] means the first box of that case.
std::vector<Box> g_boxes;
// Optional step run from inside RecordBox, standing in for whatever happens while a real box would
// be waiting for its button.
std::function<void()> g_onBox;
// Set only while g_drive is running. A box raised after g_drive has returned therefore finds null
// here and is recorded as shown with no running dialog.
CWpsRunDialog* g_running = nullptr;
// The test's script for the dialog. It must be set before DoModal, because DriveDialog calls it
// without a check and an empty std::function throws.
std::function<void(CWpsRunDialog&)> g_drive;
// The {view, tab} pairs passed to the shell's selectSetViewTab service, which SetUp replaces with
// a recorder.
std::vector<std::pair<int, int>> g_tabs;

// Message box hook that answers OK at once. A modal result of -1 means nothing has ended the
// dialog yet, so the flag tells a box shown over a live dialog from one shown after it was told to
// close.
int RecordBox(HWND, const char* text, const char* caption, UINT type)
{
    // The box is stored before g_onBox runs, so a step run from within the box already sees it in
    // g_boxes, and boxes it raises itself come later in the list.
    g_boxes.push_back({text, caption, type, g_running && g_running->GetModalResult() == -1});
    if (g_onBox) g_onBox();
    return IDOK;
}

// Modal hook that runs the test's script in place of user input once a WPS dialog reaches its
// Running stage. Other dialogs and stages go through untouched. If the script ended the dialog,
// KVA_MODAL_RUN lets DoModal finish with that result; if not, IDABORT closes it, which keeps a
// test from hanging in a modal loop and shows that the dialog stayed open.
INT_PTR DriveDialog(CDialog& dialog, KvaModalStage stage)
{
    auto* run = dynamic_cast<CWpsRunDialog*>(&dialog);
    if (!run || stage != KvaModalStage::Running) return KVA_MODAL_RUN;
    g_running = run;
    g_drive(*run);
    g_running = nullptr;
    // A dialog that is still open is cancelled by the test's end.
    return run->GetModalResult() == -1 ? IDABORT : KVA_MODAL_RUN;
}

// SendMessage returns only after the handler has finished, so the effects of all the ticks,
// including any box they raise, can be checked on the next line.
void Tick(CWnd& dialog, UINT_PTR id, int times = 1)
{
    for (int i = 0; i < times; ++i) dialog.SendMessage(WM_TIMER, id, 0);
}

// Reads a control's text, cut to 255 characters.
std::string ItemText(CWnd& dialog, int id)
{
    char text[256];
    // The filler makes a call that writes nothing show up as garbage; a zeroed buffer would pass
    // for an empty text.
    std::memset(text, 0xCC, sizeof text);
    ::GetDlgItemTextA(dialog.m_hWnd, id, text, sizeof text);
    // With the filler in place nothing else guarantees a terminator, so the last byte is forced to
    // zero before the buffer becomes a string.
    text[sizeof text - 1] = 0;
    return text;
}

// Asks the progress bar itself for its position, so it checks what the user sees and not the
// dialog's own counter.
int ProgressOf(CWnd& dialog, int id)
{
    return static_cast<int>(::SendDlgItemMessageA(dialog.m_hWnd, id, PBM_GETPOS, 0, 0));
}

// IDCANCEL is the result both of a dialog that closes itself and of one the user cancels. A dialog
// still open has -1 and counts as not ended.
bool Ended(CDialog& dialog) { return dialog.GetModalResult() == IDCANCEL; }

// The stored profile list, read only once the profile writer is idle, since a save still under way
// would give an old or partial list. The buffer starts at the full kMaxProfiles and is then cut to
// the number loaded.
std::vector<ProfileRecord> Stored()
{
    EXPECT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
    std::vector<ProfileRecord> records(kMaxProfiles);
    records.resize(static_cast<size_t>(LoadProfileList(records.data(), kMaxProfiles)));
    return records;
}

// Puts the shared globals, the simulated adapter and the two hooks into a known state for each
// test. The dialogs and the code below them work through process-wide variables, so whatever SetUp
// changes has to be put back in TearDown or it would leak into the next test.
class WpsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedStateToStart();
        ResetWpsRunState();
        SetWorkerIdleEvents();
        g_nOSVersion = kOsWin7X64;
        g_nOpMode = kOpModeStation;
        std::strcpy(g_szDriverPath, "ZXK_0012");
        EnsureCommonControls();
        m_ini.WriteUiConfig("[UI Config]\n");
        m_ini.WriteStrings("");
        // With no scenario file the simulator uses its default air, where the tests that load none
        // find the access point KvaRouterWPS.
        ASSERT_TRUE(SimAir_LoadScenario(nullptr));
        StartAdapter();
        kva::SetClockDivisor(1);
        g_boxes.clear();
        g_onBox = nullptr;
        g_tabs.clear();
        // The hooks go in before the page is created, and the previous ones are kept so that
        // TearDown can put them back.
        m_previousBoxHook = KvaSetMessageBoxHook(RecordBox);
        m_previousModalHook = KvaSetModalDialogHook(DriveDialog);
        m_savedServices = g_shellServices;
        g_shellServices.selectSetViewTab = [](int view, int tab) { g_tabs.push_back({view, tab}); };
        m_host = std::make_unique<HostWindow>(700, 400);
        m_page = std::make_unique<CWLanProfilePage>();
        ASSERT_TRUE(m_page->CreatePage(m_host.get()));
        // Creating the adapter and page leaves calls in the journal; clearing it lets a test count
        // only the calls it causes itself.
        SimAir_ClearJournal();
    }
    void TearDown() override
    {
        // Background work has to end first: the link thread and the profile writer may still use
        // the page, the services and the registry key that the following lines take away.
        EXPECT_TRUE(linktest::LinkThreadStops());
        EXPECT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
        if (m_page && m_page->m_hWnd) m_page->DestroyWindow();
        m_page.reset();
        m_host.reset();
        g_shellServices = m_savedServices;
        KvaSetModalDialogHook(m_previousModalHook);
        KvaSetMessageBoxHook(m_previousBoxHook);
        g_drive = nullptr;
        g_onBox = nullptr;
        ResetWpsRunState();
        ResetSharedStateToStart();
        CRegKey folder;
        if (folder.Open(HKEY_LOCAL_MACHINE, m_registry.Subkey(), KEY_ALL_ACCESS) == ERROR_SUCCESS)
            folder.RecurseDeleteKey("");
        PumpMessages();
    }
    // Selects the adapter before initializing it, then sets the flag that tells the program its
    // driver is ready.
    static void StartAdapter()
    {
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        bProtocolDriverInitialized = 1;
    }
    // Replaces the air with the given networks. The adapter is started again on the new scenario
    // and the journal cleared, so call counts start from zero here as they do after SetUp.
    void LoadScenario(const char* name, const char* text)
    {
        m_ini.folder().write(name, text);
        ASSERT_TRUE(SimAir_LoadScenario(m_ini.folder().file(name).c_str()));
        StartAdapter();
        SimAir_ClearJournal();
    }
    // The dialog's result: IDCANCEL when it closed itself, IDABORT when the test ended it open.
    INT_PTR RunPushButton()
    {
        CWLanNSC_PBCPage dialog(m_host.get());
        return dialog.DoModal();
    }
    // Runs the PIN dialog and expects it to end with IDCANCEL, so the script must cancel it or
    // drive it to its own end; one left open returns IDABORT and fails here.
    void RunPin(BYTE chosenAp)
    {
        CWLanNSC_PINPage dialog(m_host.get());
        // Set before DoModal because the start tick sent inside it picks the WPS method from this
        // value.
        dialog.m_bChosenAp = chosenAp;
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
    }

    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    std::unique_ptr<HostWindow> m_host;
    std::unique_ptr<CWLanProfilePage> m_page;
    KvaMessageBoxHook m_previousBoxHook = nullptr;
    KvaModalDialogHook m_previousModalHook = nullptr;
    ShellServices m_savedServices;
};

// The network supports push-button but has no WpsPbcArmed entry, so a run finds no partner and
// lasts until its time-out.
constexpr char kNoArmedAccessPoint[] = "[Network:Quiet]\nSSID = KvaQuiet\nBSSID = 00:11:22:33:44:01\nWps = pbc\n";

TEST_F(WpsDialogTest, PushButtonTimeOutLeavesTheDialogOpenAndAButtonPressStartsAFreshRun)
{
    LoadScenario("NoArmed.ini", kNoArmedAccessPoint);
    bool open = false;
    g_drive = [&](CWpsRunDialog& d) {
        EXPECT_EQ("Wi-Fi Protected Setup - PBC method", ItemText(d, IDC_PBC_TITLE));
        Tick(d, IDT_WPS_START);
        EXPECT_TRUE(CallsInOrder({"ZX_Debug_Methodflag(2)", "ZX_GetPIN_WS2"}));
        EXPECT_EQ(1, g_bDoing_WPS);
        // Tick 100 is the last one the run survives: the bar stands at 100, with no box and no
        // stop call. The single tick sent further down is the 101st and ends the run.
        Tick(d, IDT_WPS_TIMEOUT, 100);
        EXPECT_TRUE(g_boxes.empty());
        EXPECT_EQ(100, ProgressOf(d, IDC_PBC_PROGRESS)) << "the bar shows the elapsed ticks";
        EXPECT_EQ(0, CountCalls("ZX_WS2_stop"));
        Tick(d, IDT_WPS_TIMEOUT);
        EXPECT_EQ(1, CountCalls("ZX_WS2_stop"));
        ASSERT_EQ(1u, g_boxes.size());
        EXPECT_EQ("TimeOut!!Please Click Cancel or PBC to continue !", g_boxes[0].text);
        EXPECT_EQ("Timeout", g_boxes[0].caption);
        EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), g_boxes[0].type & MB_ICONMASK);
        EXPECT_FALSE(Ended(d));
        EXPECT_EQ(0, g_bDoing_WPS);
        EXPECT_EQ(0, ProgressOf(d, IDC_PBC_PROGRESS));

        // Simulates the adapter's hardware button. The next poll reads the button status, resets
        // it so that one press starts one run, and then starts the run like the first.
        ASSERT_TRUE(SimAir_FireEvent("wps-button"));
        SimAir_ClearJournal();
        Tick(d, IDT_WPS_BUTTON_POLL);
        EXPECT_TRUE(CallsInOrder({"ZX_Get_HW_PBCStatus", "ZX_Set_HW_PBCStatus", "ZX_Debug_Methodflag(2)",
                                  "ZX_GetPIN_WS2"}));
        EXPECT_EQ(1, g_bDoing_WPS);
        EXPECT_EQ(0, d.TickCount());
        Tick(d, IDT_WPS_TIMEOUT);
        EXPECT_EQ(1, d.TickCount()) << "the fresh run counts from 0";
        open = !Ended(d);
    };
    EXPECT_EQ(IDABORT, RunPushButton());
    EXPECT_TRUE(open);
}

TEST_F(WpsDialogTest, ButtonPressWhileTheTimeOutBoxIsOpenLeavesTheNewRunFlagged)
{
    LoadScenario("NoArmed.ini", kNoArmedAccessPoint);
    g_drive = [&](CWpsRunDialog& d) {
        Tick(d, IDT_WPS_START);
        // The box's own loop: the button poll keeps ticking and sees a press.
        g_onBox = [&] {
            g_onBox = nullptr;
            SimAir_FireEvent("wps-button");
            Tick(d, IDT_WPS_BUTTON_POLL);
        };
        // The box opens inside the handler of the 101st tick, so the new run begins before that
        // handler returns. If the handler cleared the flag or the counter after the box, it would
        // wipe the state of the run just started, which the checks below would catch.
        Tick(d, IDT_WPS_TIMEOUT, 101);
        ASSERT_EQ(1u, g_boxes.size());
        EXPECT_EQ(1, g_bDoing_WPS) << "the run started from within the box is a WPS run";
        EXPECT_EQ(0, d.TickCount());
    };
    EXPECT_EQ(IDABORT, RunPushButton());
}

TEST_F(WpsDialogTest, PushButtonOnTheArmedRouterStoresItsNetworkAndLinksIt)
{
    // Set as if a hardware press were being handled, so that the later check for 0 proves that the
    // run clears it.
    g_bHwPbcActive = 1;
    g_drive = [&](CWpsRunDialog& d) {
        Tick(d, IDT_WPS_START);
        // Lets the simulator finish the exchange, so a single connect poll finds the credentials
        // ready.
        SimAir_Settle();
        Tick(d, IDT_WPS_CONNECT_POLL);
        EXPECT_TRUE(Ended(d));
        EXPECT_EQ(100, ProgressOf(d, IDC_PBC_PROGRESS));
    };
    EXPECT_EQ(IDCANCEL, RunPushButton());
    EXPECT_TRUE(g_boxes.empty()) << (g_boxes.empty() ? "" : g_boxes[0].text);
    EXPECT_EQ(0, g_bHwPbcActive);
    EXPECT_EQ(0, g_bDoing_WPS);
    EXPECT_EQ(0, CountCalls("ZX_WS2_stop")) << "the library ends a successful run itself";
    const std::vector<ProfileRecord> stored = Stored();
    ASSERT_EQ(1u, stored.size());
    const ProfileRecord& r = stored[0];
    EXPECT_STREQ("KvaRouterWPS", r.szProfileName);
    // The Default bit is masked out and checked on its own line, so a failure tells a wrong set of
    // flags from a profile that was not made the default.
    EXPECT_EQ(0xC0Fu, r.dwFlags & ~ProfileFlags::Default);
    EXPECT_TRUE(r.dwFlags & ProfileFlags::Default);
    EXPECT_EQ(2u, r.dwWpaInfo);
    EXPECT_EQ(0x10u, r.dwGroupCipher);
    EXPECT_EQ(0x10u, r.dwPairwiseCipher);
    EXPECT_EQ(0x40u, r.dwAkmSuite);
    // PBKDF2 with HMAC-SHA1 yields 20 bytes a block, so two blocks fill 40 bytes, of which the
    // 256-bit key is the first 32; only those are compared. The lengths 19 and 12 are those of the
    // pass phrase and of the SSID that salts it.
    BYTE pmk[40];
    ASSERT_EQ(1, WpaPassphraseToPsk("wps handed this out", 19, "KvaRouterWPS", 12, pmk));
    EXPECT_EQ(0, std::memcmp(pmk, r.pmk, 32));
    ASSERT_FALSE(g_tabs.empty());
    EXPECT_EQ(std::make_pair(static_cast<int>(kStationSetViewIndex), 0), g_tabs.back());
    // Linking goes on after the dialog has closed, so the simulator is settled again on each pass
    // until the journal reports the link, with the journal printed if it never does.
    EXPECT_TRUE(PumpUntil([] {
        SimAir_Settle();
        return SimAirJournalText("# ").find("link to 'KvaRouterWPS' up") != std::string::npos;
    })) << SimAirJournalText("# ");
}

TEST_F(WpsDialogTest, OverlapEndsTheRunWithItsBoxAndStoresNothing)
{
    // Two access points armed at once: push-button setup cannot tell which one is meant, so the
    // run has to stop with a session overlap.
    LoadScenario("TwoArmed.ini", "[Network:A]\nSSID = KvaA\nBSSID = 00:11:22:33:44:01\nWps = pbc\nWpsPbcArmed = 1\n"
                                 "[Network:B]\nSSID = KvaB\nBSSID = 00:11:22:33:44:02\nWps = pbc\nWpsPbcArmed = 1\n");
    g_drive = [&](CWpsRunDialog& d) {
        Tick(d, IDT_WPS_START);
        SimAir_Settle();
        Tick(d, IDT_WPS_CONNECT_POLL);
        EXPECT_TRUE(Ended(d));
    };
    EXPECT_EQ(IDCANCEL, RunPushButton());
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ("Session Overlap", g_boxes[0].text);
    EXPECT_EQ("Session Overlap", g_boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), g_boxes[0].type & MB_ICONMASK);
    EXPECT_EQ(1, g_bHwPbcRearm);
    EXPECT_EQ(0, g_bDoing_WPS);
    EXPECT_TRUE(Stored().empty());
}

TEST_F(WpsDialogTest, OverlapOnTheCredentialsPollStoresAndStillShowsTheBoxAfterClosing)
{
    // Forces one poll to report both credentials and an overlap. The profile must still be stored,
    // and the box must come only once the dialog has been told to close.
    ASSERT_TRUE(SimAir_FireEvent("wps-outcome success+overlap"));
    g_drive = [&](CWpsRunDialog& d) {
        Tick(d, IDT_WPS_START);
        SimAir_Settle();
        Tick(d, IDT_WPS_CONNECT_POLL);
    };
    EXPECT_EQ(IDCANCEL, RunPushButton());
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ("Session Overlap", g_boxes[0].caption);
    EXPECT_FALSE(g_boxes[0].dialogStillRunning);
    const std::vector<ProfileRecord> stored = Stored();
    ASSERT_EQ(1u, stored.size());
    EXPECT_STREQ("KvaRouterWPS", stored[0].szProfileName);
}

TEST_F(WpsDialogTest, NoRunStartedWaitsForPbc)
{
    // With the radio off the start tick cannot begin a run, so the flag stays 0 and the dialog
    // waits for its button. The click sent once the radio is back must start a run just as the
    // tick would have.
    ASSERT_TRUE(SimAir_FireEvent("radio-off"));
    g_drive = [&](CWpsRunDialog& d) {
        Tick(d, IDT_WPS_START);
        EXPECT_EQ(0, g_bDoing_WPS);
        EXPECT_EQ("", ItemText(d, IDC_PBC_STATUS));
        ASSERT_TRUE(SimAir_FireEvent("radio-on"));
        SimAir_ClearJournal();
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PBC_BUTTON, BN_CLICKED), 0);
        EXPECT_TRUE(CallsInOrder({"ZX_Debug_Methodflag(2)", "ZX_GetPIN_WS2"}));
        EXPECT_EQ(1, g_bDoing_WPS);
        Tick(d, IDT_WPS_CONNECT_POLL);
        EXPECT_EQ("Initial WPS ...", ItemText(d, IDC_PBC_STATUS));
        // Cleared so that the single stop call counted below can only come from Cancel.
        SimAir_ClearJournal();
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(Ended(d));
        EXPECT_EQ(1, CountCalls("ZX_WS2_stop"));
    };
    EXPECT_EQ(IDCANCEL, RunPushButton());
    EXPECT_EQ(0, g_bDoing_WPS);
}

TEST_F(WpsDialogTest, PinRunAnnouncesItsMethodAndShowsThePin)
{
    // With no chosen access point the run skips ZX_WS2_init and uses method 1 wherever the PIN
    // came from. With a chosen one it first passes on the SSID and BSSID, then uses method 3 for
    // the adapter's own PIN or 6 for one from the access point.
    struct Case {
        BYTE chosenAp, pinFromAp;
        const char* method;
        bool init;
    } const cases[] = {
        {0, 0, "ZX_Debug_Methodflag(1)", false},
        {0, 1, "ZX_Debug_Methodflag(1)", false},
        {1, 0, "ZX_Debug_Methodflag(3)", true},
        {1, 1, "ZX_Debug_Methodflag(6)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + (c.pinFromAp ? " from AP" : ""));
        SimAir_ClearJournal();
        std::memcpy(g_szWpsPin, "12345670", 8);
        g_szWpsPin[8] = 'X'; // the library writes 8 digits and no terminator
        g_bWpsPinFromAp = c.pinFromAp;
        std::strcpy(g_szWpsApSsid, "KvaRouterWPS");
        const BYTE bssid[6] = {0x00, 0x24, 0x01, 0xAA, 0x60, 0x06};
        std::memcpy(g_WpsApBssid, bssid, 6);
        g_drive = [&](CWpsRunDialog& d) {
            EXPECT_EQ("PIN Code : 12345670", ItemText(d, IDC_PIN_CODE));
            const LONG_PTR helpStyle = ::GetWindowLongPtrA(::GetDlgItem(d.m_hWnd, IDC_PIN_HELP), GWL_STYLE);
            // The help text is shown only when the PIN is the adapter's own; a PIN that came from
            // the access point hides it.
            EXPECT_EQ(!c.pinFromAp, (helpStyle & WS_VISIBLE) != 0);
            Tick(d, IDT_WPS_START);
            EXPECT_EQ(1, g_bDoing_WPS);
            if (c.init)
                EXPECT_TRUE(CallsInOrder({"ZX_WS2_init(\"KvaRouterWPS\", 00:24:01:AA:60:06)", c.method, "ZX_WPS"}));
            else
                EXPECT_TRUE(CallsInOrder({c.method, "ZX_WPS"}));
            EXPECT_EQ(c.init ? 1 : 0, CountCalls("ZX_WS2_init"));
            // Each tick adds 3: after 33 ticks the value is 99, the 34th would make it 102, which
            // is above 100, so it returns to 0. The tick after that shows 3 on the bar.
            Tick(d, IDT_WPS_PROGRESS, 34);
            EXPECT_EQ(0, d.ProgressValue()) << "back to 0 above 100";
            Tick(d, IDT_WPS_PROGRESS);
            EXPECT_EQ(3, ProgressOf(d, IDC_PIN_PROGRESS));
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        };
        RunPin(c.chosenAp);
        EXPECT_EQ(0, g_bDoing_WPS);
    }
}

TEST_F(WpsDialogTest, RefusedPinTimesOutOnTheHundredTwentyFourthTickUnlessTheAdapterWentFirst)
{
    for (const bool unplug : {false, true}) {
        SCOPED_TRACE(unplug ? "unplugged" : "plugged");
        g_boxes.clear();
        // Nine bytes, so the terminator is copied along with the eight digits.
        std::memcpy(g_szWpsPin, "00000000", 9);
        LoadScenario("Refusing.ini", "[Network:R]\nSSID = KvaR\nBSSID = 00:11:22:33:44:01\nWps = pin\n"
                                     "WpsAcceptsDevicePin = 0\n");
        g_drive = [&](CWpsRunDialog& d) {
            Tick(d, IDT_WPS_START);
            // One tick short of the limit. Even after the refusal has been settled and polled, the
            // dialog must stay open without a box, because only the 124th tick ends it.
            Tick(d, IDT_WPS_PIN_TIMEOUT, 123);
            SimAir_Settle();
            Tick(d, IDT_WPS_CONNECT_POLL);
            EXPECT_FALSE(Ended(d));
            EXPECT_TRUE(g_boxes.empty());
            // Set just before the last tick so that both passes run alike up to it. The time-out
            // still stops the run and closes the dialog, but with the adapter gone it shows no
            // box.
            bIsUnplug = unplug ? 1 : 0;
            Tick(d, IDT_WPS_PIN_TIMEOUT);
            EXPECT_TRUE(Ended(d));
        };
        RunPin(0);
        bIsUnplug = 0;
        EXPECT_EQ(1, CountCalls("ZX_WS2_stop"));
        EXPECT_EQ(0, g_bDoing_WPS);
        if (unplug) {
            EXPECT_TRUE(g_boxes.empty());
        } else {
            ASSERT_EQ(1u, g_boxes.size());
            EXPECT_EQ("TimeOut!!Please retry again", g_boxes[0].text);
            EXPECT_EQ("Timeout", g_boxes[0].caption);
            EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), g_boxes[0].type & MB_ICONMASK);
        }
        EXPECT_TRUE(Stored().empty());
    }
}

TEST_F(WpsDialogTest, PinStatusLineNamesTheAccessPoint)
{
    std::memcpy(g_szWpsPin, "00000000", 9);
    g_drive = [&](CWpsRunDialog& d) {
        Tick(d, IDT_WPS_START);
        // The clock is moved by hand to catch two stages of one run: at 1700 the access point has
        // been selected, and at 2500 the protocol exchange has begun.
        SimAir_AdvanceClock(1700);
        Tick(d, IDT_WPS_CONNECT_POLL);
        EXPECT_EQ("Selected AP ...[KvaRouterWPS]", ItemText(d, IDC_PIN_STATUS));
        SimAir_AdvanceClock(800);
        Tick(d, IDT_WPS_CONNECT_POLL);
        EXPECT_EQ("[KvaRouterWPS] WPS Protocol Communication ...", ItemText(d, IDC_PIN_STATUS));
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    };
    RunPin(0);
}

TEST_F(WpsDialogTest, SavingStoresAndLinksOnlyValidKeysAndOnlyPushButtonPinShowsTabZero)
{
    // 64 characters is the length of a key given in hexadecimal, and z is no such digit, so the
    // key must be refused. The 65-character key below is refused for its length, although its
    // digits are valid.
    std::string notHex(64, 'z');
    const struct {
        std::string key;
        WpsCredentialVariant variant;
        bool stored, tab;
    } cases[] = {
        {notHex, WpsCredentialVariant::PushButtonOrPin, false, false},
        {std::string(65, 'a'), WpsCredentialVariant::SimpleConfig, false, false},
        {"office-passphrase-42", WpsCredentialVariant::Registrar, true, false},
        {"office-passphrase-42", WpsCredentialVariant::PushButtonOrPin, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        g_boxes.clear();
        g_tabs.clear();
        SimAir_ClearJournal();
        // Empties the profile list, so the count checked below is 0 or 1 for this case alone.
        WriteProfile(nullptr, 0);
        WpsCredential credential;
        std::memset(&credential, 0, sizeof credential);
        std::strcpy(credential.ssid, "KvaOffice");
        credential.authType = WpsAuthType::WpaPsk;
        credential.encryptionType = WpsEncryptionType::Tkip;
        // Copied without a terminator; for the 20-character pass phrase the zeroed structure
        // supplies it.
        std::memcpy(credential.networkKey, c.key.data(), c.key.size());
        SaveWpsCredentialAsProfile(credential, c.variant, m_host->m_hWnd);
        if (c.stored) {
            // The link thread works in the background, so its first call is awaited. Either of the
            // two calls counts as an attempt to link.
            EXPECT_TRUE(PumpUntil([] { return CountCalls("ZX_ACM_LinkZxlProfileNew") + CountCalls("ZX_SetSSID") > 0; }));
        } else {
            // Nothing to wait for here: a refused key must not even start the link thread.
            EXPECT_FALSE(IsLinkThreadRunning());
            EXPECT_EQ(0, CountCalls("ZX_ACM_LinkZxlProfileNew") + CountCalls("ZX_SetSSID"));
        }
        // The thread is stopped before the results are read and the next case clears the journal,
        // or a late call could be counted for the wrong case.
        EXPECT_TRUE(linktest::LinkThreadStops());
        EXPECT_EQ(c.stored ? 1u : 0u, Stored().size());
        EXPECT_EQ(c.tab, !g_tabs.empty());
        if (c.stored) {
            EXPECT_TRUE(g_boxes.empty());
        } else {
            ASSERT_EQ(1u, g_boxes.size());
            EXPECT_EQ("The network key received is not valid.", g_boxes[0].text);
            EXPECT_EQ("Wi-Fi Protected Setup", g_boxes[0].caption);
        }
    }
}

TEST(WpsStatusLine, PinLineByStatus)
{
    TestIniFiles ini;
    ini.WriteStrings("");
    // Status 100 has a line of its own, while 3 and 7 share the protocol line. The access point's
    // name appears only from status 2 on, and not in the time-out line.
    const struct {
        int status;
        const char* line;
    } cases[] = {
        {0, "Initial WPS ..."},
        {1, "AP Sitesurvey ..."},
        {2, "Selected AP ...[Ap]"},
        {100, "Message Timeout!Restart AP Sitesurvey..."},
        {3, "[Ap] WPS Protocol Communication ..."},
        {7, "[Ap] WPS Protocol Communication ..."},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.line, static_cast<const char*>(PinStatusLine(c.status, "Ap"))) << c.status;
}

} // namespace
