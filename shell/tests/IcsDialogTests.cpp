// The "Setting ICS" dialog and the sharing page's connection list on the simulated adapter:
// what is listed, what OK shares, and an empty list read again.
#include <functional>

#include "ModeTestSupport.h"
#include "classlib/Controls.h"
#include "shell/SetIcsDlg.h"
#include "shell/WLanAPSetView.h"

namespace {

using namespace modetest;

// What a test does while the dialog is open. IDCANCEL as its result ends the dialog, and
// KVA_MODAL_RUN lets it go on as usual. It must be set before a dialog opens, because calling an
// empty std::function throws.
std::function<INT_PTR(CDialog&)> g_whileRunning;
int g_dialogsRun = 0;

INT_PTR RunHook(CDialog& dialog, KvaModalStage stage)
{
    // Stages other than Running pass through uncounted, so one dialog raises the count once.
    if (stage != KvaModalStage::Running) return KVA_MODAL_RUN;
    // Counted before the callback runs, so the callback already sees 1 for the first dialog.
    ++g_dialogsRun;
    return g_whileRunning(dialog);
}

std::vector<std::string> ComboItems(HWND combo)
{
    std::vector<std::string> items;
    const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[200];
        // Filled with a non-zero pattern so that an item the combo box did not copy shows up as
        // garbage rather than as an empty name. The last byte is set to 0 below to bound the
        // string.
        memset(text, 0xCC, sizeof text);
        ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        text[sizeof text - 1] = 0;
        items.push_back(text);
    }
    return items;
}

class IcsDialog : public ModeFrameTest {
protected:
    void SetUp() override
    {
        ModeFrameTest::SetUp();
        g_dialogsRun = 0;
        m_savedModalHook = KvaSetModalDialogHook(RunHook);
    }
    void TearDown() override
    {
        // The hook goes before the callback is emptied, so no dialog can reach RunHook with
        // nothing to call. The callbacks capture test locals by reference and must not outlive the
        // test.
        KvaSetModalDialogHook(m_savedModalHook);
        g_whileRunning = nullptr;
        ModeFrameTest::TearDown();
    }
    // The adapter itself is the access point, as after a finished switch.
    void EnterAccessPointState()
    {
        ASSERT_TRUE(ZX_AP_SwitchToAPMode());
        // The soft AP's address, which the sharing worker waits for.
        ASSERT_TRUE(ZX_SetNicTcpipAddr(kGuid, 0, "192.168.100.1", "255.255.255.0", "", ""));
        // The switch above went straight to the driver, so the program's mode globals are set by
        // hand to match it.
        g_nOpMode = kOpModeAccessPoint;
        g_nAPType = kApTypePlain;
        // As after the switch's sharing run: the page reads its list at the next refresh.
        g_bIcsListStale = 1;
        // Counts of ZxlICS calls in the tests start from here.
        SimAir_ClearJournal();
    }
    WLanSoft& Page() const { return dynamic_cast<CWLanAPSetView*>(m_frame->GetView(CMainFrame::kApView))->m_IcsPage; }
    // Makes the list empty over garbage. Code that reads entries beyond the count of 0 shows 0xCC
    // bytes, and a count above 0 afterwards proves that the list was read. A selection of -1 means
    // nothing is chosen.
    void SpoilPage()
    {
        memset(Page().m_Entries, 0xCC, sizeof Page().m_Entries);
        Page().m_nEntryCount = 0;
        Page().m_nSelected = -1;
    }
    std::vector<std::string> PageDevices() const
    {
        std::vector<std::string> devices;
        for (int i = 0; i < Page().m_nEntryCount; ++i) devices.push_back(Page().m_Entries[i].deviceName);
        return devices;
    }

    KvaModalDialogHook m_savedModalHook = nullptr;
};

// The tests compare these with the first two entries only, so the list may hold more connections
// after them.
const std::vector<std::string> kScenarioDevices = {"Gigabit Ethernet Controller", "Standard 56000 bps Modem"};

TEST_F(IcsDialog, ListsTheDeviceNamesAndOkSharesTheChosenConnection)
{
    ASSERT_NE(nullptr, Open());
    EnterAccessPointState();
    Page().Refresh(TRUE);
    ASSERT_LE(2, Page().m_nEntryCount);
    // Starts as a value no real list gives, and stillOpen starts as the failing answer, so a
    // callback that never ran cannot pass the test.
    std::vector<std::string> listed = {"\xCC"};
    bool stillOpen = true;
    g_whileRunning = [&](CDialog& dialog) -> INT_PTR {
        HWND combo = ::GetDlgItem(dialog.m_hWnd, IDC_SET_ICS_COMBO);
        listed = ComboItems(combo);
        // The wired adapter of the scenario, by its device name.
        ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        stillOpen = dialog.GetModalResult() != IDOK;
        // If OK closed the dialog, it may finish with its own result; if not, IDCANCEL ends it so
        // that the test does not hang.
        return stillOpen ? IDCANCEL : KVA_MODAL_RUN;
    };
    View()->OnSetIcs();
    EXPECT_EQ(1, g_dialogsRun);
    // The order matters because the index in the combo box is taken as the index in the page's
    // list: choosing item 0 makes m_nSelected 0.
    EXPECT_EQ(PageDevices(), listed) << "every connection of the page, in its order";
    ASSERT_LE(2u, listed.size());
    EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + 2), kScenarioDevices);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(0, Page().m_nSelected);
    // The sharing runs on a worker, so the journal is read only after its idle event is signalled.
    ASSERT_TRUE(WaitIdle(SetPublicNicIdleEvent));
    // Comparing the whole vector also proves that there was exactly one such call.
    EXPECT_EQ(std::vector<std::string>{std::string("ZxlICS#2(1, \"") + kGuid + "\", \"Local Area Connection\")"},
              JournalLines("ZxlICS#2(1, "))
        << SimAirJournalText("");
}

TEST_F(IcsDialog, OkWithNothingChosenSharesNothingAndStaysOpen)
{
    ASSERT_NE(nullptr, Open());
    EnterAccessPointState();
    Page().Refresh(TRUE);
    // Reading the list must not choose anything by itself, or the OK below would have something to
    // share.
    ASSERT_EQ(-1, Page().m_nSelected);
    bool stillOpen = false;
    g_whileRunning = [&](CDialog& dialog) -> INT_PTR {
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        stillOpen = dialog.GetModalResult() != IDOK;
        // OK is expected to leave the dialog open, so the callback ends it.
        return IDCANCEL;
    };
    View()->OnSetIcs();
    EXPECT_TRUE(stillOpen);
    // No sharing worker was started, so there is nothing to wait for before counting the calls.
    EXPECT_TRUE(IsIdle(SetPublicNicIdleEvent));
    EXPECT_EQ(0, CountCalls("ZxlICS#2("));
}

TEST_F(IcsDialog, OkOnAnEmptyListReadsItAgainAndStaysOpen)
{
    ASSERT_NE(nullptr, Open());
    EnterAccessPointState();
    SpoilPage();
    // 99 is no expected size, so both values must have been set by the callback.
    size_t listedBefore = 99, listedAfter = 99;
    int pressed = 0;
    std::vector<bool> openAfter;
    g_whileRunning = [&](CDialog& dialog) -> INT_PTR {
        HWND combo = ::GetDlgItem(dialog.m_hWnd, IDC_SET_ICS_COMBO);
        listedBefore = ComboItems(combo).size();
        // Two presses show that the list is read on each OK while it was empty at opening: two
        // presses, two ZxlICS#1 calls.
        for (pressed = 0; pressed < 2; ++pressed) {
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
            openAfter.push_back(dialog.GetModalResult() != IDOK);
        }
        listedAfter = ComboItems(combo).size();
        return IDCANCEL;
    };
    View()->OnSetIcs();
    EXPECT_EQ(0u, listedBefore);
    EXPECT_EQ(0u, listedAfter) << "the dialog keeps what it listed when it opened";
    EXPECT_EQ((std::vector<bool>{true, true}), openAfter);
    EXPECT_EQ(2, CountCalls("ZxlICS#1(")) << "each OK reads the list";
    EXPECT_EQ(0, CountCalls("ZxlICS#2("));
    // The page's list was filled by those reads even though the open combo box stayed empty.
    std::vector<std::string> devices = PageDevices();
    ASSERT_LE(2u, devices.size());
    EXPECT_EQ(std::vector<std::string>(devices.begin(), devices.begin() + 2), kScenarioDevices);
}

TEST_F(IcsDialog, ASecondRequestWhileItIsOpenOpensNothing)
{
    ASSERT_NE(nullptr, Open());
    g_whileRunning = [this](CDialog&) -> INT_PTR {
        // The condition keeps a wrongly opened second dialog from opening a third and so on; the
        // count would then be 2 and the test would fail instead of recursing.
        if (g_dialogsRun == 1) View()->OnSetIcs();
        return IDCANCEL;
    };
    View()->OnSetIcs();
    EXPECT_EQ(1, g_dialogsRun);
}

using IcsPage = IcsDialog;

TEST_F(IcsPage, ReadsTheListOnlyWhenForcedAndTheAdapterIsTheAccessPoint)
{
    ASSERT_NE(nullptr, Open());
    // The first row meets all the conditions; each later row breaks the one it is named after and
    // must cause no read.
    const struct {
        const char* what;
        BOOL force;
        bool adapterAp;
        int opMode;
        int apType;
        BYTE driver;
        bool reads;
    } cases[] = {
        {"forced, access point", TRUE, true, kOpModeAccessPoint, kApTypePlain, 1, true},
        {"not forced", FALSE, true, kOpModeAccessPoint, kApTypePlain, 1, false},
        {"station", TRUE, false, kOpModeStation, kApTypePlain, 1, false},
        {"WDS access point", TRUE, true, kOpModeAccessPointWds, kApTypeWds, 1, false},
        {"driver not started", TRUE, true, kOpModeAccessPoint, kApTypePlain, 0, false},
    };
    for (const auto& c : cases) {
        if (c.adapterAp)
            ASSERT_TRUE(ZX_AP_SwitchToAPMode()) << c.what;
        else
            ZX_AP_SwitchToStationMode();
        g_nOpMode = c.opMode;
        g_nAPType = c.apType;
        bProtocolDriverInitialized = c.driver;
        // Marked stale in every case, so a list that is not read is due to the case's own
        // condition and not to a list that counts as fresh.
        g_bIcsListStale = 1;
        SpoilPage();
        SimAir_ClearJournal();
        Page().Refresh(c.force);
        // Restored before the checks, because a failing ASSERT leaves the test at once.
        bProtocolDriverInitialized = 1;
        EXPECT_EQ(c.reads ? 1 : 0, CountCalls("ZxlICS#1(")) << c.what;
        if (c.reads) {
            std::vector<std::string> devices = PageDevices();
            ASSERT_LE(2u, devices.size()) << c.what;
            EXPECT_EQ(std::vector<std::string>(devices.begin(), devices.begin() + 2), kScenarioDevices) << c.what;
            EXPECT_EQ("Local Area Connection", std::string(Page().m_Entries[0].connectionName)) << c.what;
        } else {
            // SpoilPage set the count to 0, so 0 means that nothing was filled in.
            EXPECT_EQ(0, Page().m_nEntryCount) << c.what;
        }
    }
}

TEST_F(IcsPage, AFailedReadIsTriedOnceMoreAndKeepsTheListAndChoice)
{
    TestFolder folder;
    folder.write("Scenario.ini", "[Sharing]\nServiceReady = 0\n");
    // Loaded before the frame opens. With ServiceReady = 0 the reads of the connection list fail.
    ASSERT_TRUE(SimAir_LoadScenario(folder.file("Scenario.ini").c_str()));
    ASSERT_NE(nullptr, Open());
    EnterAccessPointState();
    IcsConnectionEntry kept;
    memset(&kept, 0, sizeof kept);
    strcpy(kept.connectionName, "Kept Connection");
    strcpy(kept.deviceName, "Kept Device");
    Page().m_Entries[0] = kept;
    Page().m_nEntryCount = 1;
    Page().m_nSelected = 0;
    Page().Refresh(TRUE);
    // One read and one retry, then the page gives up and leaves the old entry and the choice as
    // they were.
    EXPECT_EQ(2, CountCalls("ZxlICS#1("));
    EXPECT_EQ(1, Page().m_nEntryCount);
    EXPECT_EQ(0, Page().m_nSelected);
    EXPECT_STREQ("Kept Device", Page().m_Entries[0].deviceName);
}

} // namespace
