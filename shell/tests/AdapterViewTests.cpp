#include <gtest/gtest.h>

#include <windows.h>
#include <wlanapi.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/RestartRequest.h"
#include "base/SharedStateReset.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/CDocTemplate.h"
#include "classlib/CDocument.h"
#include "classlib/Clock.h"
#include "classlib/tests/TestSupport.h"
#include "shell/MainFrame.h"
#include "shell/ShellResources.h"
#include "shell/tests/TrayClickRestore.h"
#include "shell/TrayNotify.h"
#include "shell/ZxWLanDoc.h"
#include "shell/ZxWLanView.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/SkinBackgroundPrefetch.h"
#include "skinui/SkinLibrary.h"
#include "station/LinkThread.h"
#include "station/tests/LinkTestSupport.h"
#include "wlanwrap/Pellum.h"

// The adapter view on the simulated adapter: the adapter start, the polling timer's requests
// and retries, the tray icon, power events and plug changes. The timer is driven tick by tick
// (OnTimer), and the shell's notification area is watched through its seam.
namespace {

const char kGuid[] = "{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}";

struct ShellCall {
    DWORD message;
    DWORD size;
    HWND window;
    UINT id;
    UINT flags;
    UINT callback;
    HICON icon;
    std::string tip;
};

std::vector<ShellCall> g_shellCalls;
BOOL g_shellAnswer = TRUE;

BOOL RecordShellCall(DWORD message, NOTIFYICONDATAA* data)
{
    g_shellCalls.push_back({message, data->cbSize, data->hWnd, data->uID, data->uFlags, data->uCallbackMessage,
                            data->hIcon, std::string(data->szTip, strnlen(data->szTip, sizeof data->szTip))});
    return g_shellAnswer;
}

std::string Journal(const char* prefix = "ZX_") { return SimAirJournalText(prefix); }

std::string ProgramFolderFile(const char* name)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(GetModuleHandleA("SimAir.dll"), path, sizeof path);
    std::string folder(path);
    return folder.substr(0, folder.rfind('\\') + 1) + name;
}

// The test drives the view's timer itself: pumps leave timer ticks queued.
void PumpAllButTimers() { PumpMessages(PumpTimers::Skip); }

// The simulated libraries tell plug changes from a thread of their own, by messages sent to
// this thread's windows: handles them until `done` holds (false after a guard time).
bool PumpUntilSeen(const std::function<bool()>& done) { return PumpUntil(done, 10000, PumpTimers::Skip); }

// A window of its own that counts the plug changes this process hears of.
class DeviceChangeListener {
public:
    DeviceChangeListener()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KvaDeviceChangeListener";
        RegisterClassA(&wc);
        m_window =
            CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
        s_count = 0;
    }
    ~DeviceChangeListener() { DestroyWindow(m_window); }
    bool WaitForOne()
    {
        return PumpUntilSeen([] { return s_count > 0; });
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_DEVICECHANGE) ++s_count;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    static int s_count;
    HWND m_window = nullptr;
};
int DeviceChangeListener::s_count = 0;

// A ReStart request as other programs write it: its decimal number.
std::string RequestText(RestartRequest request) { return std::to_string(static_cast<int>(request)); }

// Takes a message posted to `window` out of the queue; TRUE when there was one.
bool TakePosted(HWND window, UINT message)
{
    MSG msg;
    return PeekMessageA(&msg, window, message, message, PM_REMOVE) != FALSE;
}

class AdapterView : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedOs = g_nOSVersion;
        m_savedProduct = g_LangTable.IDS_KVA4410_NUSB_UTILITY;
        g_nOSVersion = kOsWin7X64;
        kva::SetClockDivisor(1000);
        ResetViewState();
        // A start of the skin backgrounds' worker that an earlier test left held would swallow
        // this test's own start, and the view's drop of it would go unseen.
        DropSkinBackgroundPrefetch();
        g_shellCalls.clear();
        g_shellAnswer = TRUE;
        SetShellNotifyIconForTests(RecordShellCall);
        m_ini.WriteUiConfig("[WLan Utility]\n");
        m_ini.WriteStrings("");
        // Values of this test's own key, so that none of the base key is read.
        m_registry.Set(kRestartValueName, RequestText(kRestartNone).c_str());
        m_registry.Set("DoLinkProfile", "0");
        LoadScenario(ProgramFolderFile("SimAir.ini"));
    }
    void TearDown() override
    {
        Close();
        DropSkinBackgroundPrefetch();
        SetShellNotifyIconForTests(nullptr);
        SetTrayMenuTrackerForTests(nullptr);
        kva::SetClockDivisor(1);
        ResetViewState();
        g_nOSVersion = m_savedOs;
        g_LangTable.IDS_KVA4410_NUSB_UTILITY = m_savedProduct;
        PumpAllButTimers();
    }

    // The program's start state, plus what these tests want different: the tray icon is
    // wanted and the frame is hidden, as after a normal start.
    static void ResetViewState()
    {
        ResetSharedStateToStart();
        g_bAdapterPresent = 0;
        g_bShowTrayIcon = 1;
        g_bFrameHidden = 1;
    }

    void LoadScenario(const std::string& path)
    {
        ASSERT_TRUE(SimAir_LoadScenario(path.c_str())) << path;
        SimAir_ClearJournal();
    }
    void LoadScenarioText(const std::string& text)
    {
        m_scenarioFolder.write("Scenario.ini", text);
        LoadScenario(m_scenarioFolder.file("Scenario.ini"));
    }

    CMainFrame* Open()
    {
        m_template = std::make_unique<CSingleDocTemplate>(IDR_MAINFRAME, RUNTIME_CLASS(CZxWLanDoc),
                                                          RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CZxWLanView));
        CDocument* doc = m_template->OpenDocumentFile(nullptr, FALSE);
        if (!doc || doc->GetViews().empty()) return nullptr;
        m_frame = dynamic_cast<CMainFrame*>(doc->GetViews().front()->GetParentFrame());
        m_ini.Repoint();
        return m_frame;
    }
    void Close()
    {
        if (m_frame) m_frame->DestroyWindow();
        m_frame = nullptr;
        m_template.reset();
    }
    CZxWLanView* View() const { return dynamic_cast<CZxWLanView*>(m_frame->GetView(CMainFrame::kTreeView)); }
    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) View()->OnTimer(CZxWLanView::kPollTimerId);
    }
    // Leaves a request as another program does, and waits until the system has reported the
    // change, as it has by the time the timer's next tick comes. `bufferSize`: the one the timer
    // reads the value through.
    void Request(const char* name, const std::string& text, DWORD bufferSize = 100)
    {
        m_registry.Set(name, text.c_str());
        ASSERT_TRUE(PumpUntilSeen([&] { return ReadAppRegTextPolled(name, bufferSize) == text.c_str(); }))
            << name << "=" << text;
    }
    bool PaneShown(int index) const { return HasVisibleStyle(m_frame->GetView(index)); }
    const ShellCall* LastShellCall() const { return g_shellCalls.empty() ? nullptr : &g_shellCalls.back(); }

    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    TestFolder m_scenarioFolder;
    std::unique_ptr<CSingleDocTemplate> m_template;
    CMainFrame* m_frame = nullptr;
    int m_savedOs = 0;
    CString m_savedProduct;
};

TEST_F(AdapterView, StartsTheFirstPresentAdapterAndShowsItsWindow)
{
    StartSkinBackgroundPrefetch(SkinLibraryFolder());
    // The start's own wait for the read-ahead is in program time, a few real milliseconds here.
    ASSERT_TRUE(linktest::WaitUntil(SkinBackgroundPrefetchSettledForTests)) << "the backgrounds were not read ahead";
    ASSERT_NE(nullptr, Open());
    const std::string journal = Journal();
    const size_t select = journal.find("ZX_SetDefaultAdapterIndex(0)\n");
    ASSERT_NE(std::string::npos, select) << journal;
    EXPECT_NE(std::string::npos, journal.find("ZX_Initialize(0)\n", select)) << journal;
    EXPECT_EQ(1, bProtocolDriverInitialized);
    EXPECT_EQ(0, g_bAdapterDisabled);
    EXPECT_STREQ(kGuid, g_szAdapterName);
    EXPECT_EQ(kGuid, m_registry.Get("NicGuid"));
    EXPECT_EQ(13, g_nChipType); // zxx432u.sys
    EXPECT_EQ(1, g_bUsbChip);
    EXPECT_STREQ("ZXK_0012", g_szDriverPath);
    EXPECT_EQ(kOpModeStation, g_nOpMode); // no nAPtype
    ASSERT_NE(nullptr, View()->m_pMainUIDlg);
    EXPECT_EQ(View()->m_pMainUIDlg, g_pMainUIDlg);
    EXPECT_TRUE(HasVisibleStyle(g_pMainUIDlg));
    // Its backgrounds are the ones loaded ahead (sections with memory of their own).
    BITMAP background = {};
    ASSERT_TRUE(::GetObjectA(View()->m_pMainUIDlg->m_hbmLinkInfo, sizeof background, &background));
    EXPECT_NE(nullptr, background.bmBits);
    // It was painted as it was shown, before the start-up went on and before any message was
    // handled: nothing of it waits to be painted.
    RECT waiting = {1, 1, 2, 2};
    EXPECT_FALSE(::GetUpdateRect(g_pMainUIDlg->m_hWnd, &waiting, FALSE));
    EXPECT_TRUE(::IsRectEmpty(&waiting));

    // The started adapter is drawn as the selected adapter; a rebuilt tree with one adapter
    // draws it so when selected.
    CTreeCtrl& tree = View()->GetTreeCtrl();
    EXPECT_EQ(nullptr, reinterpret_cast<HWND>(::SendMessageA(tree.m_hWnd, TVM_GETTOOLTIPS, 0, 0)));
    int image = -1, selected = -1;
    ASSERT_TRUE(tree.GetItemImage(tree.GetChildItem(tree.GetRootItem()), image, selected));
    EXPECT_EQ(kTreeImageAdapterSelected, image);
    EXPECT_EQ(kTreeImageAdapterSelected, selected);
    EXPECT_EQ(1, View()->UpdateTree());
    ASSERT_TRUE(tree.GetItemImage(tree.GetChildItem(tree.GetRootItem()), image, selected));
    EXPECT_EQ(kTreeImageAdapter, image);
    EXPECT_EQ(kTreeImageAdapterSelected, selected);
    EXPECT_EQ(1, g_bAdapterPresent);

    // The first tick runs the fourth-tick work: the station switch is finished.
    Tick();
    EXPECT_TRUE(PaneShown(CMainFrame::kStationView));
    EXPECT_FALSE(PaneShown(CMainFrame::kNoAdapterView));
    EXPECT_EQ(0, g_bStationSwitchDone);
}

TEST_F(AdapterView, TheTrayIconIsAddedWithItsRecordAndThenModified)
{
    ASSERT_NE(nullptr, Open());
    Tick();
    ASSERT_NE(nullptr, LastShellCall());
    const ShellCall add = *LastShellCall();
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), add.message);
    EXPECT_EQ(offsetof(NOTIFYICONDATAA, hBalloonIcon), add.size);
    EXPECT_EQ(View()->m_hWnd, add.window);
    EXPECT_EQ(9000u, add.id);
    EXPECT_EQ(7u, add.flags);
    EXPECT_EQ(static_cast<UINT>(WM_USER + 1), add.callback);
    EXPECT_NE(nullptr, add.icon);
    EXPECT_NE(std::string::npos, add.tip.find(" is Disconnected")) << add.tip;
    EXPECT_EQ(1, g_bTrayIconShown);

    // A change of state is a modify; when the shell refuses it, the next tick adds the icon anew.
    // The start links the open network on its own: settling the association is the change.
    ASSERT_TRUE(linktest::LinkThreadEnds());
    SimAir_Settle();
    g_shellCalls.clear();
    g_shellAnswer = FALSE;
    Tick();
    ASSERT_EQ(1u, g_shellCalls.size());
    EXPECT_EQ(static_cast<DWORD>(NIM_MODIFY), g_shellCalls[0].message);
    EXPECT_NE(std::string::npos, g_shellCalls[0].tip.find(" is connected to KvaCafe")) << g_shellCalls[0].tip;
    EXPECT_EQ(0, g_bTrayIconShown);
    g_shellAnswer = TRUE;
    Tick();
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), LastShellCall()->message);
    EXPECT_EQ(1, g_bTrayIconShown);

    // Nothing changed: the shell is not asked again.
    g_shellCalls.clear();
    Tick(3);
    EXPECT_TRUE(g_shellCalls.empty());
}

// A removed adapter of the computer listed before the simulated one.
const char kRemovedFirstScenario[] = "[OtherAdapter:Old]\n"
                                     "Description = Old Wireless Adapter\n"
                                     "Guid = {11111111-2222-3333-4444-555555555555}\n"
                                     "Removed = 1\n"
                                     "[Adapter]\n";
const char kRemovedGuid[] = "{11111111-2222-3333-4444-555555555555}";

bool HasDisabledOverlay(CTreeCtrl& tree, HTREEITEM item)
{
    return (tree.SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_OVERLAYMASK) &
            INDEXTOOVERLAYMASK(kTreeOverlayDisabled)) != 0;
}

TEST_F(AdapterView, ARemovedAdapterListedFirstIsPassedOverAndNeverStarted)
{
    LoadScenarioText(kRemovedFirstScenario);
    ASSERT_NE(nullptr, Open());

    // The start takes the simulated adapter, second in the library's adapter list.
    const std::string journal = Journal();
    const size_t select = journal.find("ZX_SetDefaultAdapterIndex(1)\n");
    ASSERT_NE(std::string::npos, select) << journal;
    EXPECT_NE(std::string::npos, journal.find("ZX_Initialize(0)\n", select)) << journal;
    EXPECT_EQ("ZX_SetDefaultAdapterIndex(1)\n", Journal("ZX_SetDefaultAdapterIndex"));
    EXPECT_EQ("ZX_Initialize(0)\n", Journal("ZX_Initialize"));
    EXPECT_EQ(1, bProtocolDriverInitialized);
    EXPECT_EQ(0, g_bAdapterDisabled);
    EXPECT_STREQ(kGuid, g_szAdapterName);
    EXPECT_EQ(kGuid, m_registry.Get("NicGuid"));

    CTreeCtrl& tree = View()->GetTreeCtrl();
    HTREEITEM root = tree.GetRootItem();
    HTREEITEM removed = tree.GetChildItem(root);
    ASSERT_NE(nullptr, removed);
    HTREEITEM simulated = tree.GetNextSiblingItem(removed);
    ASSERT_NE(nullptr, simulated);
    EXPECT_EQ("Old Wireless Adapter", std::string(tree.GetItemText(removed)));
    EXPECT_TRUE(HasDisabledOverlay(tree, removed));
    EXPECT_FALSE(HasDisabledOverlay(tree, simulated));
    EXPECT_EQ(simulated, tree.GetSelectedItem());

    // Started again from the root: the same adapter, after the running session ended.
    SimAir_ClearJournal();
    tree.SelectItem(root);
    LRESULT result = -1;
    View()->OnDblclk(nullptr, &result);
    EXPECT_EQ(0, result);
    EXPECT_EQ(simulated, tree.GetSelectedItem());
    const std::string again = Journal();
    const size_t reselect = again.find("ZX_SetDefaultAdapterIndex(1)\n");
    const size_t stop = again.find("ZX_Stop()\n");
    ASSERT_NE(std::string::npos, reselect) << again;
    ASSERT_NE(std::string::npos, stop) << again;
    EXPECT_LT(reselect, stop);
    EXPECT_NE(std::string::npos, again.find("ZX_Initialize(0)\n", stop)) << again;
    EXPECT_EQ(1, bProtocolDriverInitialized);

    // The removed one chosen itself: nothing is started, it is remembered and counts as unusable.
    SimAir_ClearJournal();
    tree.SelectItem(removed);
    View()->OnDblclk(nullptr, &result);
    EXPECT_EQ("", Journal("ZX_SetDefaultAdapterIndex"));
    EXPECT_EQ("", Journal("ZX_Initialize"));
    EXPECT_EQ(1, g_bAdapterDisabled);
    EXPECT_STREQ(kRemovedGuid, g_szAdapterName);
    EXPECT_EQ(kRemovedGuid, m_registry.Get("NicGuid"));
}

TEST_F(AdapterView, RegistryRequestsOfOtherPrograms)
{
    ASSERT_NE(nullptr, Open());
    Tick();
    ASSERT_EQ(1, g_bTrayIconShown);
    // The start's link settles first: a link coming up later changes the tray's tooltip.
    ASSERT_TRUE(PumpUntilSeen([] { return !IsLinkThreadRunning(); }));
    SimAir_Settle();
    Tick();

    // An unknown request stays where it is and changes nothing.
    Request(kRestartValueName, "7");
    g_shellCalls.clear();
    Tick();
    EXPECT_EQ("7", m_registry.Get(kRestartValueName));
    EXPECT_TRUE(g_shellCalls.empty());
    EXPECT_EQ(1, g_bTrayIconShown);
    EXPECT_EQ(1, g_bShowTrayIcon);

    // Hide: the icon goes and stays away.
    Request(kRestartValueName, RequestText(kRestartHideIcon));
    Tick();
    EXPECT_EQ(RequestText(kRestartNone), m_registry.Get(kRestartValueName));
    EXPECT_EQ(0, g_bShowTrayIcon);
    EXPECT_EQ(0, g_bTrayIconShown);
    bool deleted = false;
    for (const ShellCall& call : g_shellCalls) deleted = deleted || call.message == NIM_DELETE;
    EXPECT_TRUE(deleted);
    g_shellCalls.clear();
    Tick(2);
    EXPECT_TRUE(g_shellCalls.empty());

    // ShowIcon is read again.
    m_registry.Set("ShowIcon", "1");
    Request(kRestartValueName, RequestText(kRestartReadShowIcon));
    Tick();
    EXPECT_EQ(RequestText(kRestartNone), m_registry.Get(kRestartValueName));
    EXPECT_EQ(1, g_bShowTrayIcon);
    ASSERT_NE(nullptr, LastShellCall());
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), LastShellCall()->message);

    // The main window is shown.
    ASSERT_NE(nullptr, g_pMainUIDlg);
    g_pMainUIDlg->ShowWindow(SW_HIDE);
    Request(kRestartValueName, RequestText(kRestartShowWindow));
    Tick();
    EXPECT_EQ(RequestText(kRestartNone), m_registry.Get(kRestartValueName));
    EXPECT_TRUE(HasVisibleStyle(g_pMainUIDlg));

    // The program quits.
    Request(kRestartValueName, RequestText(kRestartQuit));
    Tick();
    EXPECT_EQ(RequestText(kRestartNone), m_registry.Get(kRestartValueName));
    EXPECT_TRUE(TakePosted(m_frame->m_hWnd, WM_MY_CLOSE));
    EXPECT_EQ(0, g_bTrayIconShown);
    EXPECT_EQ(0, bProtocolDriverInitialized);
}

TEST_F(AdapterView, SixFailedStartRetriesInARowWriteNineAndQuit)
{
    ASSERT_TRUE(ZX_NicChangeState(kGuid, 0)); // the adapter is listed but disabled
    ASSERT_NE(nullptr, Open());
    EXPECT_EQ(0, bProtocolDriverInitialized);
    EXPECT_EQ(1, g_bAdapterDisabled);
    // Fourth-tick work runs on ticks 1, 5, 9, 13, 17 and 21.
    Tick(17);
    EXPECT_EQ(5, g_nStartRetryCount);
    EXPECT_EQ(RequestText(kRestartNone), m_registry.Get(kRestartValueName));
    EXPECT_FALSE(TakePosted(m_frame->m_hWnd, WM_MY_CLOSE));
    Tick(4);
    EXPECT_EQ(RequestText(kRestartGaveUpStarting), m_registry.Get(kRestartValueName));
    EXPECT_EQ(0, g_bShowTrayIcon);
    EXPECT_TRUE(TakePosted(m_frame->m_hWnd, WM_MY_CLOSE));
    EXPECT_EQ("", Journal("ZX_Initialize"));
}

TEST_F(AdapterView, AnAdapterThatStartsEndsTheRetryCount)
{
    ASSERT_TRUE(ZX_NicChangeState(kGuid, 0));
    ASSERT_NE(nullptr, Open());
    Tick(9);
    EXPECT_EQ(3, g_nStartRetryCount);
    ASSERT_TRUE(ZX_NicChangeState(kGuid, 1));
    Tick(4);
    EXPECT_EQ(1, bProtocolDriverInitialized);
    EXPECT_EQ(0, g_nStartRetryCount);
    Tick(20);
    EXPECT_NE(RequestText(kRestartGaveUpStarting), m_registry.Get(kRestartValueName));
}

// One open network whose name holds an ampersand.
const char kAmpersandScenario[] = "[Adapter]\n"
                                  "Guid = {6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}\n"
                                  "[Network:Cafe]\n"
                                  "SSID = Kva&Cafe\n"
                                  "BSSID = 00:24:01:AA:30:03\n"
                                  "Channel = 11\n"
                                  "Signal = 20\n"
                                  "Security = open\n";

void ConnectToCafe()
{
    ZX_SetNetworkType(1);
    ZX_SetPrivacy(0, 64);
    ZX_SetAuthenticaionMode(0);
    ZX_SetSSID("Kva&Cafe");
    SimAir_Settle();
}

TEST_F(AdapterView, ConnectedTooltipNamesTheNetworkAndIsCutBeforeVista)
{
    LoadScenarioText(kAmpersandScenario);
    // A product name longer than the 49 characters the tooltip takes.
    g_LangTable.IDS_KVA4410_NUSB_UTILITY = "Kva Wireless LAN Utility With A Very Long Product Name";
    ASSERT_NE(nullptr, Open());
    ConnectToCafe();
    Tick();
    ASSERT_NE(nullptr, LastShellCall());
    const std::string product = std::string(g_LangTable.IDS_KVA4410_NUSB_UTILITY).substr(0, 49);
    // The shell gets the ampersand doubled once, so that one shows.
    EXPECT_EQ(product + " is connected to Kva&&Cafe", LastShellCall()->tip);
    EXPECT_EQ(1, g_bConnected);
    const HICON signal = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_TRAY_SIGNAL), IMAGE_ICON, 16, 16, LR_SHARED));
    EXPECT_EQ(signal, LastShellCall()->icon);

    g_nOSVersion = kOsWinXP;
    Tick();
    EXPECT_EQ((product + " is connected to Kva&&Cafe").substr(0, 63), LastShellCall()->tip);

    // Not connected any more: the disconnected picture.
    ZX_Disassociate();
    Tick();
    const HICON disconnected = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_TRAY_DISCONNECTED), IMAGE_ICON, 16, 16, LR_SHARED));
    EXPECT_EQ(disconnected, LastShellCall()->icon);
    EXPECT_EQ(0, g_bConnected);
}

TEST_F(AdapterView, TheTrayPainterShowsTheLinkStateTheTickReadAndReadsNone)
{
    LoadScenarioText(kAmpersandScenario);
    ASSERT_NE(nullptr, Open());
    Tick();
    ASSERT_NE(nullptr, LastShellCall());
    ASSERT_EQ(0, g_bConnected);
    const std::string disconnectedTip = LastShellCall()->tip;

    // Connected meanwhile: painting alone (as a restarted taskbar asks) reads nothing of the
    // adapter's link and shows what the last tick read.
    ConnectToCafe();
    SimAir_ClearJournal();
    g_bTrayIconShown = 0;
    View()->UpdateTrayIcon();
    EXPECT_EQ(0, g_bConnected);
    EXPECT_EQ(disconnectedTip, LastShellCall()->tip);
    for (const char* read : {"ZX_GetStatusLinkInfo", "ZX_GetStatusMediaStatus", "ZX_GetStatusWEPKeyMisMatch"})
        EXPECT_EQ(std::string::npos, Journal().find(read)) << read << "\n" << Journal();

    // The next tick reads the link, and the tray shows it.
    Tick();
    EXPECT_EQ(1, g_bConnected);
    EXPECT_NE(std::string::npos, LastShellCall()->tip.find("Kva&&Cafe")) << LastShellCall()->tip;
}

TEST_F(AdapterView, ARepeatedSuspendEventOnlyAsksForARelink)
{
    ASSERT_NE(nullptr, Open());
    Tick();
    ASSERT_EQ(1, bProtocolDriverInitialized);

    // The frame hands the system's power events to the view. The adapter's use is stopped
    // (the frame's removal handling lists the adapter again and restarts it while it is there).
    SimAir_ClearJournal();
    m_frame->SendMessage(WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, 0);
    EXPECT_EQ(1, g_bSuspended);
    EXPECT_EQ(1, g_bUIBusy);
    EXPECT_EQ(0, g_bShowTrayIcon);
    EXPECT_EQ(1, g_bTrayIconWasShown);
    EXPECT_NE("", Journal("ShowDeviceX410"));

    // Marks that a second full suspend would overwrite.
    g_bForceRelink = 0;
    g_bUIBusy = 0;
    g_bTrayIconWasShown = 7;
    g_bRestoreFrame = 7;
    SimAir_ClearJournal();
    m_frame->SendMessage(WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
    EXPECT_EQ(1, g_bForceRelink);
    EXPECT_EQ(0, g_bUIBusy);
    EXPECT_EQ(7, g_bTrayIconWasShown);
    EXPECT_EQ(7, g_bRestoreFrame);
    EXPECT_EQ("", Journal(""));
    g_bTrayIconWasShown = 1;
    g_bRestoreFrame = 0;

    // Resume: the icon is wanted again and the timer finishes the resume.
    m_frame->SendMessage(WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
    EXPECT_EQ(0, g_bSuspended);
    EXPECT_EQ(1, g_bResumePending);
    EXPECT_EQ(1, g_bShowTrayIcon);
    EXPECT_EQ(60, g_nStartAttempts);
    EXPECT_EQ(0, g_bUIBusy);
    Tick();
    EXPECT_EQ(0, g_bResumePending);

    // A second resume without a suspend changes nothing but the busy flag.
    g_nStartAttempts = 5;
    m_frame->SendMessage(WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
    EXPECT_EQ(0, g_bResumePending);
    EXPECT_EQ(5, g_nStartAttempts);
}

TEST_F(AdapterView, AnIconHiddenByTheUserStaysHiddenAfterResume)
{
    ASSERT_NE(nullptr, Open());
    g_bShowTrayIcon = 0;
    // Sentinels the handler must turn over: an empty handler leaves them as they are.
    g_bTrayIconWasShown = 1;
    g_bSuspended = 0;
    g_bResumePending = 0;
    View()->OnPowerBroadcast(PBT_APMSUSPEND, 0);
    EXPECT_EQ(1, g_bSuspended);
    EXPECT_EQ(0, g_bTrayIconWasShown);
    View()->OnPowerBroadcast(PBT_APMRESUMESUSPEND, 0);
    EXPECT_EQ(0, g_bSuspended);
    EXPECT_EQ(1, g_bResumePending);
    EXPECT_EQ(0, g_bShowTrayIcon);
}

TEST_F(AdapterView, UnplugShowsTheNoAdapterViewAndReplugStartsTheAdapterAgain)
{
    ASSERT_NE(nullptr, Open());
    Tick();
    ASSERT_TRUE(PaneShown(CMainFrame::kStationView));

    ASSERT_TRUE(SimAir_FireEvent("Unplug"));
    ASSERT_TRUE(PumpUntilSeen([] { return bIsUnplug != 0; }));
    EXPECT_EQ(0, bProtocolDriverInitialized);
    EXPECT_TRUE(PaneShown(CMainFrame::kNoAdapterView));
    EXPECT_FALSE(PaneShown(CMainFrame::kStationView));
    Tick();
    EXPECT_EQ(static_cast<DWORD>(NIM_DELETE), LastShellCall()->message);
    EXPECT_EQ(nullptr, View()->m_pMainUIDlg);
    EXPECT_EQ(nullptr, g_pMainUIDlg);

    SimAir_ClearJournal();
    ASSERT_TRUE(SimAir_FireEvent("Replug"));
    ASSERT_TRUE(PumpUntilSeen([] { return bIsUnplug == 0; }));
    EXPECT_EQ(1, g_nStartAttempts);
    for (int tick = 0; tick < 4 && !bProtocolDriverInitialized; ++tick) Tick();
    EXPECT_EQ(1, bProtocolDriverInitialized);
    EXPECT_NE(std::string::npos, Journal().find("ZX_Initialize(0)\n"));
    EXPECT_NE(nullptr, g_pMainUIDlg);
    Tick(4);
    EXPECT_TRUE(PaneShown(CMainFrame::kStationView));
    // The icon is back.
    ASSERT_NE(nullptr, LastShellCall());
    EXPECT_NE(static_cast<DWORD>(NIM_DELETE), LastShellCall()->message);
    EXPECT_EQ(1, g_bTrayIconShown);
}

TEST_F(AdapterView, AnAdapterPluggedInLaterIsStarted)
{
    {
        DeviceChangeListener listener;
        ASSERT_TRUE(SimAir_FireEvent("unplug"));
        ASSERT_TRUE(listener.WaitForOne());
    }
    SimAir_ClearJournal();
    StartSkinBackgroundPrefetch(SkinLibraryFolder());
    ASSERT_NE(nullptr, Open());
    EXPECT_EQ(nullptr, PeekPrefetchedSkinBackgroundForTests(kMainWindowBackgroundIds[0]))
        << "no skin window soon: the backgrounds loaded ahead are not kept";
    EXPECT_EQ(0, bProtocolDriverInitialized);
    EXPECT_EQ(1, g_bAwaitingPlug);
    EXPECT_TRUE(PaneShown(CMainFrame::kNoAdapterView));
    EXPECT_EQ("", Journal("ZX_Initialize"));
    EXPECT_EQ(nullptr, g_pMainUIDlg);

    ASSERT_TRUE(SimAir_FireEvent("replug"));
    EXPECT_TRUE(PumpUntilSeen([] { return bProtocolDriverInitialized != 0; }));
    EXPECT_NE(std::string::npos, Journal().find("ZX_Initialize(0)\n"));
}

TEST_F(AdapterView, TheIconIsAddedAgainWhenTheTaskbarIsCreated)
{
    ASSERT_NE(nullptr, Open());
    Tick(2);
    ASSERT_EQ(1, g_bTrayIconShown);
    g_shellCalls.clear();
    // The shell broadcasts to top-level windows: the hidden frame hands it on.
    m_frame->SendMessage(g_uTaskbarCreatedMessage, 0, 0);
    ASSERT_EQ(1u, g_shellCalls.size());
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), g_shellCalls[0].message);
    EXPECT_EQ(1, g_bTrayIconShown);
}

struct MenuSeen {
    int count = -1;
    UINT id = 0;
    std::string text;
};
MenuSeen g_menuSeen;

void SeeMenu(HMENU popup, HWND)
{
    g_menuSeen.count = GetMenuItemCount(popup);
    g_menuSeen.id = GetMenuItemID(popup, 0);
    char text[64] = {};
    GetMenuStringA(popup, 0, text, sizeof text, MF_BYPOSITION);
    g_menuSeen.text = text;
}

TEST_F(AdapterView, ClicksOnTheIcon)
{
    ASSERT_NE(nullptr, Open());
    ASSERT_NE(nullptr, g_pMainUIDlg);
    ExpectTrayClickBringsTheWindowBack(*View(), *g_pMainUIDlg);

    g_menuSeen = MenuSeen();
    SetTrayMenuTrackerForTests(SeeMenu);
    View()->SendMessage(WM_TRAY_NOTIFY, 0, WM_RBUTTONDOWN);
    EXPECT_EQ(1, g_menuSeen.count);
    EXPECT_EQ(static_cast<UINT>(ID_VIEW_QUIT), g_menuSeen.id);
    EXPECT_EQ(std::string(g_LangTable.IDS_TRAY_EXIT), g_menuSeen.text);
    EXPECT_EQ(0, g_bTrayMenuOpen);

    // The menu's command quits.
    View()->SendMessage(WM_COMMAND, ID_VIEW_QUIT, 0);
    EXPECT_TRUE(TakePosted(m_frame->m_hWnd, WM_MY_CLOSE));
}

TEST_F(AdapterView, TheCompanionWindowIsToldAndTheLinkRequestServed)
{
    g_nUIType = kUiTypeCompanion;
    // The companion's title as the INI file can name it, of this process alone: a frame of
    // another test program must not find this window, nor this frame another program's.
    const CString savedTitle = g_strCompanionTitle;
    g_strCompanionTitle.Format("Trelvo S1 Utility %lu", ::GetCurrentProcessId());
    HWND companion =
        CreateWindowExA(0, "STATIC", g_strCompanionTitle, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, companion);
    Request("DoLinkProfile", "1", 2);
    ASSERT_NE(nullptr, Open());
    EXPECT_EQ(1, g_bCompanionNotify);
    Tick();
    EXPECT_EQ("0", m_registry.Get("DoLinkProfile"));
    EXPECT_EQ(0, g_bCompanionNotify);
    EXPECT_TRUE(TakePosted(companion, WM_USER + 30));
    DestroyWindow(companion);
    g_strCompanionTitle = savedTitle;
}

TEST_F(AdapterView, AConsoleDisconnectStopsTheAdapter)
{
    ASSERT_NE(nullptr, Open());
    ASSERT_EQ(1, bProtocolDriverInitialized);
    g_bForceRelink = 0;
    SimAir_ClearJournal();
    View()->SendMessage(WM_WTSSESSION_CHANGE, WTS_CONSOLE_DISCONNECT, 0);
    EXPECT_EQ(0, bProtocolDriverInitialized);
    EXPECT_EQ(1, g_bForceRelink);
    EXPECT_EQ("ZX_Stop()\n", Journal("ZX_Stop"));

    // With no adapter started there is nothing to stop.
    SimAir_ClearJournal();
    View()->SendMessage(WM_WTSSESSION_CHANGE, WTS_CONSOLE_DISCONNECT, 0);
    EXPECT_EQ("", Journal("ZX_Stop"));
    View()->SendMessage(WM_WTSSESSION_CHANGE, WTS_CONSOLE_CONNECT, 0);
    EXPECT_EQ("", Journal("ZX_"));
}

TEST_F(AdapterView, HideTakesTheIconAwayAndUnchecksItsBox)
{
    ASSERT_NE(nullptr, Open());
    Tick();
    ASSERT_EQ(1, g_bTrayIconShown);
    m_frame->m_wndDlgBar.CheckDlgButton(IDC_SHOW_TRAY_ICON, BST_CHECKED);
    g_bHideFramePending = 0;
    View()->SendMessage(WM_COMMAND, ID_VIEW_HIDE_UI, 0);
    EXPECT_EQ(0, g_bShowTrayIcon);
    EXPECT_EQ(0, g_bTrayIconShown);
    EXPECT_EQ(static_cast<DWORD>(NIM_DELETE), LastShellCall()->message);
    EXPECT_EQ(1, g_bHideFramePending);
    EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), m_frame->m_wndDlgBar.IsDlgButtonChecked(IDC_SHOW_TRAY_ICON));
    // The registry keeps what the user chose in the box.
    EXPECT_EQ("1", m_registry.Get("ShowIcon"));
}

TEST_F(AdapterView, RefreshAsksTheTimerForOneMoreStart)
{
    ASSERT_TRUE(ZX_NicChangeState(kGuid, 0));
    ASSERT_NE(nullptr, Open());
    g_nStartAttempts = 0;
    Tick(5);
    EXPECT_EQ(0, g_nStartRetryCount); // no attempts left: no retries
    View()->SendMessage(WM_COMMAND, ID_VIEW_REFRESH, 0);
    EXPECT_EQ(1, g_nStartAttempts);
    ASSERT_TRUE(ZX_NicChangeState(kGuid, 1));
    Tick(4);
    EXPECT_EQ(1, bProtocolDriverInitialized);
}

size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

TEST_F(AdapterView, TheFirstStartSelectsTheAdapterInTheWrapperLibraryOnce)
{
    ASSERT_NE(nullptr, Open());
    const std::string journal = Journal("");
    const size_t initialized = journal.find("ZX_Initialize(0)\n");
    ASSERT_NE(std::string::npos, initialized) << journal;
    // The wrapper library's session (client version 2); the skin's link page keeps a client of its own.
    for (const char* call : {"WlanOpenHandle(2, ", "WlanRegisterNotification("}) {
        EXPECT_EQ(1u, Occurrences(journal, call)) << call << "\n" << journal;
        EXPECT_GT(journal.find(call), initialized) << call;
    }

    // The service's notices of the adapter's interface reach the view.
    HANDLE client = nullptr;
    DWORD version = 0;
    ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), WlanOpenHandle(2, nullptr, &version, &client));
    const GUID adapter = {0x6B3D2A10, 0x4410, 0x4C1E, {0x9A, 0x7B, 0x0D, 0x1E, 0x2F, 0x30, 0x44, 0x10}};
    ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), WlanScan(client, &adapter, nullptr, nullptr, nullptr));
    MSG msg = {};
    bool reached = false;
    for (int i = 0; i < 200 && !reached; ++i) {
        reached = PeekMessageA(&msg, View()->m_hWnd, WM_PEL_SCAN_COMPLETE, WM_PEL_SCAN_COMPLETE, PM_REMOVE) != FALSE;
        if (!reached) MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_POSTMESSAGE);
    }
    WlanCloseHandle(client, nullptr);
    EXPECT_TRUE(reached);

    // A connection notice shares the tray message's number: with lParam 0 it changes nothing.
    const size_t shellCalls = g_shellCalls.size();
    const bool shown = HasVisibleStyle(g_pMainUIDlg);
    View()->SendMessage(WM_PEL_CONNECTED, 0, 0);
    View()->SendMessage(WM_PEL_CONNECTED, 1, 0);
    EXPECT_EQ(shellCalls, g_shellCalls.size());
    EXPECT_EQ(shown, HasVisibleStyle(g_pMainUIDlg));
    EXPECT_EQ(0, g_bTrayMenuOpen);

    // A second start in the same run leaves the wrapper library's session alone.
    SimAir_ClearJournal();
    LRESULT result = -1;
    View()->OnDblclk(nullptr, &result);
    ASSERT_NE(std::string::npos, Journal().find("ZX_Initialize(0)\n"));
    EXPECT_EQ("", Journal("Wlan"));
}

// A stored WPA2 802.1X profile of the scenario's KvaCorp: PEAP with MSCHAPv2 for alice.
ProfileRecord CorpPeapRecord(const char* password)
{
    ProfileRecord r = linktest::Record("KvaCorp", "KvaCorp", true, 99);
    r.dwFlags |= ProfileFlags::Privacy | ProfileFlags::Ieee8021x;
    linktest::SetField(r, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift,
                       ProfileIeee8021xMode::Wpa2);
    linktest::SetField(r, ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Aes);
    linktest::SetField(r, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift, ProfileEapType::Peap);
    linktest::SetField(r, ProfileFlags::PeapInnerMask, ProfileFlags::PeapInnerShift, ProfilePeapInner::MschapV2);
    std::strcpy(r.szIdentity, "alice");
    std::strcpy(r.szUserName, "alice");
    std::strcpy(r.szPassword, password);
    return r;
}

// The wrapper library's connected notices to the view until the attempt's outcome (real-time guard).
std::vector<WPARAM> ConnectedNotices(HWND view)
{
    std::vector<WPARAM> notices;
    for (int round = 0; round < 200; ++round) {
        MSG msg;
        while (PeekMessageA(&msg, view, WM_PEL_CONNECTED, WM_PEL_CONNECTED, PM_REMOVE)) notices.push_back(msg.wParam);
        if (!notices.empty() ||
            PeekMessageA(&msg, view, WM_PEL_CONNECT_ATTEMPT_FAILED, WM_PEL_CONNECT_ATTEMPT_FAILED, PM_REMOVE))
            return notices;
        SimAir_Settle();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 25, QS_POSTMESSAGE);
    }
    return notices;
}

TEST_F(AdapterView, AStored8021xProfileLinksThroughTheWrapperLibraryOnce)
{
    ASSERT_NE(nullptr, Open());
    for (const char* password : {"wonderland", "wrong"}) {
        const bool right = std::string(password) == "wonderland";
        const ProfileRecord corp = CorpPeapRecord(password);
        ASSERT_TRUE(WriteProfile(&corp, 1));
        SimAir_ClearJournal();
        ASSERT_NE(nullptr, StartLinkProfile(&corp, 1, "KvaCorp"));
        ASSERT_TRUE(linktest::LinkThreadEnds()) << "an 802.1X profile is not linked again by the thread";
        const std::vector<WPARAM> notices = ConnectedNotices(View()->m_hWnd);
        const std::string wlan = Journal("Wlan");
        size_t at = 0;
        for (const char* step :
             {"WlanSetProfile(", "0x00000000, {name=\"KvaCorp\" ssid=\"KvaCorp\" auth=\"WPA2\"", ", NULL, 1, NULL, &)",
              "WlanSetProfileEapXmlUserData(", "{user=\"alice\" password=(hidden ", "WlanSetProfilePosition(",
              "\"KvaCorp\", 0, NULL)", "WlanConnect(", "{mode=0 profile=\"KvaCorp\""}) {
            at = wlan.find(step, at);
            ASSERT_NE(std::string::npos, at) << password << ": " << step << "\n" << wlan;
        }
        EXPECT_EQ(1u, Occurrences(wlan, "WlanConnect(")) << password;
        EXPECT_EQ(std::string::npos, Journal("").find(password)) << "the journal never shows the password";
        const bool linked = Journal("#").find("link to 'KvaCorp' up") != std::string::npos;
        EXPECT_EQ(right, linked) << password << "\n" << Journal("#");
        EXPECT_EQ(right ? std::vector<WPARAM>{1} : std::vector<WPARAM>{}, notices) << password;
    }
}

} // namespace
