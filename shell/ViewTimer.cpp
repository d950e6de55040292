// The adapter view's polling timer (789, 800 ms; 500 ms in the XP edition) and the page
// refresh it runs every fourth tick.
#include "ZxWLanView.h"

#include <cstdlib>
#include <cstring>

#include "MainFrame.h"
#include "ShellResources.h"
#include "WLanAPSetView.h"
#include "WLanMeshSetView.h"
#include "WLanSetView.h"
#include "base/AppConfig.h"
#include "base/BenchTiming.h"
#include "base/Edition.h"
#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/RestartRequest.h"
#include "base/TitledWindowWatch.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "classlib/Clock.h"
#include "classlib/ScopedFlag.h"
#include "sim/include/ZxlLib.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/KavloPageWpsLinkStatusDlg.h"
#include "station/DefaultProfileLink.h"
#include "station/LinkStatusText.h"

namespace {

// One page of a set view and how the page refresh refreshes it.
struct PageRefresh {
    CPropertyViewPage* page;
    void (*refresh)(CPropertyViewPage* page, BOOL force); // null: the page has an empty refresh
    bool shown; // its feature switch is on
};

// Gives member functions of different page classes the one plain signature that PageRefresh
// stores. The cast is unchecked, so a table entry must pair a page with its own class.
template <typename Page, void (Page::*Method)(BOOL)>
void Call(CPropertyViewPage* page, BOOL force)
{
    (static_cast<Page*>(page)->*Method)(force);
}

bool HasWindow(const CPropertyViewPage* page) { return page->m_hWnd && ::IsWindow(page->m_hWnd); }

void RunRefresh(const PageRefresh& entry, BOOL force)
{
    if (entry.refresh) entry.refresh(entry.page, force);
}

// Forced: every page that has a window and is switched on, in table order. Otherwise, on
// every second call, only the active tab's page.
void RefreshTable(CPropertyView& view, const PageRefresh* table, size_t count, BOOL force, CPropertyViewPage* always)
{
    // The page passed as `always` is refreshed on every call, whatever tab is active and whatever
    // the phase, as long as it has a window. The test for active >= 0 keeps "no active tab" from
    // matching a page.
    const int active = view.GetActiveIndex();
    for (size_t i = 0; i < count; ++i) {
        const PageRefresh& entry = table[i];
        if (!entry.shown) continue;
        if (entry.page == always) {
            if (HasWindow(entry.page)) RunRefresh(entry, force);
        } else if (force) {
            // g_bPageRefreshPhase flips at the end of RefreshPages. With calls from the 800 ms
            // timer alone, the active page is refreshed every eighth tick, about every 6.4 s.
            if (HasWindow(entry.page)) RunRefresh(entry, force);
        } else if (active >= 0 && g_bPageRefreshPhase && view.GetPageIndex(entry.page) == active) {
            RunRefresh(entry, force);
        }
    }
}

void PollHardwarePushButton()
{
    if (ZX_Get_HW_PBCStatus()) ZX_Set_HW_PBCStatus();
}

// The counter runs 4, 3, 2, 1, 4, ...; the fourth-tick work runs on 3, so on the first tick
// and then every fourth.
const int kTicksPerRound = 4;
const int kFourthTickCount = 3;
// Retries past this many in a row end the program.
const int kMostStartRetries = 5;

void WriteRestartRequest(RestartRequest request)
{
    char text[16];
    wsprintfA(text, "%d", static_cast<int>(request));
    WriteAppRegString(kAppRegKey, kRestartValueName, text);
}

} // namespace

// Each tick serves outside requests first, then a pending resume, then the tray icon, and last the
// work done once a round. A false result from either of the first two ends the tick: after OnQuit
// nothing more may run, and an unfinished resume is tried again on the next tick.
void CZxWLanView::OnTimer(UINT_PTR)
{
    // Other programs' ReStart requests are the main edition's; the XP edition watches the
    // 802.1X port of a linked profile instead.
    if constexpr (!kXpEdition) {
        if (!ServeRestartRequest()) return;
    }
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    if (g_pStationSetView) g_pStationSetView->CheckPortAuthState();
#endif
    if (g_bResumePending && !FinishResume()) return;

    ShowLinkStateInTray();

    // The wrap happens within the same tick: 1 drops to 0 and becomes 4 at once, so the test below
    // sees only 1 to 4.
    if (--g_nTickCounter == 0) g_nTickCounter = kTicksPerRound;
    DropUnpluggedMainUIDlg();

    // g_bTimerBusy is held while RunFourthTickWork runs, so a tick delivered in the middle of it
    // does not start a second round.
    if (g_bTimerBusy || bIsUnplug || g_nTickCounter != kFourthTickCount) return;
    RunFourthTickWork();
}

void CZxWLanView::RefreshLinkState()
{
    // Only the low byte counts: a status of 0x100 would read as no mismatch. While the adapter is
    // stopped or unplugged the flag keeps its last value.
    if (bProtocolDriverInitialized && !bIsUnplug) g_bWepKeyMismatch = (ZX_GetStatusWEPKeyMisMatch() & 0xFF) ? 1 : 0;
    const int wasConnected = g_bConnected;
    // Copied first because GetLinkStatusText writes the new name into g_szLinkSsid. A change of
    // g_abLinkBssid alone is not marked as a new link state.
    char previousSsid[sizeof g_szLinkSsid];
    std::memcpy(previousSsid, g_szLinkSsid, sizeof previousSsid);
    g_bConnected = GetLinkStatusText(g_szLinkStatusText, g_szLinkNetType, g_szLinkSsid, g_abLinkBssid) ? 1 : 0;
    if (g_bConnected != wasConnected || std::memcmp(previousSsid, g_szLinkSsid, sizeof previousSsid) != 0)
        BenchMark("connect: view read a new link state");
}

void CZxWLanView::ShowLinkStateInTray()
{
    RefreshLinkState();
    UpdateTrayIcon();
}

// Takes one request from the registry and resets it to kRestartNone, so it is served once. A
// missing or empty value means no request; values without a case are left in place, among them
// kRestartGaveUpStarting from RetryAdapterStart. Returns false only after OnQuit.
bool CZxWLanView::ServeRestartRequest()
{
    const CString restart = ReadAppRegTextPolled(kRestartValueName, 100);
    const int request = restart.IsEmpty() ? kRestartNone : std::atoi(restart);
    switch (request) {
    case kRestartHideIcon:
        WriteRestartRequest(kRestartNone);
        RemoveTrayIcon();
        g_bShowTrayIcon = 0;
        break;
    case kRestartReadShowIcon: {
        WriteRestartRequest(kRestartNone);
        const CString showIcon = ReadAppRegText("ShowIcon", 100);
        // "1" shows the icon, other text hides it, and an empty value leaves the flag as it was.
        if (!showIcon.IsEmpty()) g_bShowTrayIcon = std::atoi(showIcon) == 1 ? 1 : 0;
        break;
    }
    case kRestartShowWindow:
        // Reset before the message goes out: SendMessage returns only when the handler is done,
        // and a tick during that time must not find the request again.
        WriteRestartRequest(kRestartNone);
        kva::ClockSleep(100);
        SendMessage(WM_TRAY_NOTIFY, 1024, WM_LBUTTONDBLCLK);
        break;
    case kRestartQuit:
        DbgLogText("ReStart ==4 ,QUIT UI");
        g_bShowTrayIcon = 0;
        RemoveTrayIcon();
        WriteRestartRequest(kRestartNone);
        OnQuit();
        return false;
    default:
        break;
    }
    return true;
}

// Completes what OnPowerBroadcast began. While the UI is busy it returns false and leaves
// g_bResumePending set, so a later tick comes back here.
bool CZxWLanView::FinishResume()
{
    if (g_bUIBusy) {
        g_bTimerBusy = 0;
        return false;
    }
    {
        CScopedFlag busy(g_bTimerBusy);
        kva::ClockSleep(3000);
        // When this test fails the relink is skipped, not postponed: the frame is still restored
        // and g_bResumePending is still cleared below.
        if (!bWZCSVCRunning && !g_bHwRadioOff && !g_bRadioOff) {
            bool hostedWasRunning = false;
            // A running soft AP is stopped before the device check and the relink, and started
            // again afterwards only if it ran before and the switches still allow it.
            if (!kXpEdition && g_bSoftApRunning) {
                ZX_ACM_SoftAP_Stop();
                hostedWasRunning = true;
            }
            CheckDeviceChange();
            UILinkDefaultProfile();
            if (g_bShowVWiFi && g_bSoftApEnabled && !g_bAdapterApMode && hostedWasRunning) ZX_ACM_SoftAP_Start();
        }
        CMainFrame* frame = MainFrame();
        if (frame && g_bRestoreFrame) frame->ShowWindow(SW_SHOWNORMAL);
    }
    g_bResumePending = 0;
    return true;
}

void CZxWLanView::DropUnpluggedMainUIDlg()
{
    // After an unplug the skinned window goes; a new one comes with the next start.
    if (bIsUnplug && m_pMainUIDlg) {
        // The window has to go before its object is deleted; the pointer is then cleared so that
        // the next tick does not delete it again.
        if (m_pMainUIDlg->IsWindow()) m_pMainUIDlg->DestroyWindow();
        delete m_pMainUIDlg;
        m_pMainUIDlg = nullptr;
    }
}

void CZxWLanView::RunFourthTickWork()
{
    CScopedFlag busy(g_bTimerBusy);
    // Served before the busy test, so a busy UI does not delay hiding. Without a frame the request
    // stays set for the next round.
    if (g_bHideFramePending) {
        if (CMainFrame* frame = MainFrame()) {
            frame->ShowWindow(SW_HIDE);
            g_bHideFramePending = 0;
        }
    }
    if (g_bUIBusy || g_bLinkThreadBusy) return;
    if (bProtocolDriverInitialized)
        ServeStartedAdapter();
    else if (g_nStartAttempts)
        RetryAdapterStart();
}

void CZxWLanView::ServeStartedAdapter()
{
    if (g_bChangeIpRequest && g_nOSVersion < kOsWin2000) {
        // The WDS page asked for a new address: the adapter is turned off and on, and
        // started again by a later device check.
        g_bDisableAdapterRunning = 1;
        g_bUIBusy = 1;
        DbgLogText("ChangeIP");
        g_bChangeIpRequest = 0;
        // With this at 0, later rounds take the RetryAdapterStart branch as long as
        // g_nStartAttempts is not zero.
        bProtocolDriverInitialized = 0;
        ZX_NicChangeState(g_szAdapterName, 0);
        ZX_NicChangeState(g_szAdapterName, 1);
        g_bUIBusy = 0;
        g_bDisableAdapterRunning = 0;
    } else {
        RefreshPages(FALSE);
    }
    if (g_bCompanionNotify) {
        // The request comes either from the registry or from g_bLinkDefaultRequest, which the /S
        // start switch sets. Both are reset, so the profile is linked once per request.
        if (ReadAppRegTextPolled("DoLinkProfile", 2) == "1") g_bLinkDefaultRequest = 1;
        if (g_bLinkDefaultRequest) {
            WriteAppRegString(kAppRegKey, "DoLinkProfile", "0");
            UILinkDefaultProfile();
            g_bLinkDefaultRequest = 0;
        }
        // While the companion is not running this search comes every fourth tick.
        static TitledWindowWatch companionWatch;
        if (HWND companion = companionWatch.Find(g_strCompanionTitle)) {
            if (bProtocolDriverInitialized) ::PostMessageA(companion, WM_COMPANION_REFRESH, 0, 0);
            // Cleared once the window is found, even if nothing was posted. That also ends the
            // polling of DoLinkProfile until the flag is set again.
            g_bCompanionNotify = 0;
        }
    }
    // Tested again because the address change above may have stopped the adapter. The count covers
    // failures in a row only.
    if (bProtocolDriverInitialized) g_nStartRetryCount = 0;
}

void CZxWLanView::RetryAdapterStart()
{
    CheckDeviceChange();
    if (bProtocolDriverInitialized) {
        g_nStartRetryCount = 0;
        return;
    }
    ++g_nStartRetryCount;
    // A false result starts the count afresh, so only rounds in which the tree update succeeds but
    // the adapter does not start add up. At 800 ms a round takes 3.2 s, which puts the sixth
    // failure about 16 s after the first, plus the time the work takes.
    if (!UpdateTree()) {
        g_nStartRetryCount = 0;
        return;
    }
    SelectAdapterItem();
    // The XP edition keeps trying while the start attempts last.
    if (!kXpEdition && g_nStartRetryCount > kMostStartRetries) {
        // Six failed retries in a row: the program ends and says why.
        RemoveTrayIcon();
        g_bShowTrayIcon = 0;
        WriteRestartRequest(kRestartGaveUpStarting);
        OnQuit();
    }
}

void CZxWLanView::RefreshPages(BOOL force)
{
    CMainFrame* frame = MainFrame();
    if (!frame || g_bUIBusy) return;
    // Taken only after the busy test, so a forced refresh asked for while the UI is busy is kept
    // for a later call.
    if (m_bForceRefresh) {
        force = TRUE;
        m_bForceRefresh = 0;
    }
    const bool frameHidden = !frame->IsWindowVisible();
    // A pending ICS setup lets a hidden frame through, because m_IcsPage is the `always` page of
    // the access-point table and is refreshed without being visible.
    if (frameHidden && !force && !g_bIcsSetupPending) {
        frame->RefreshModeState(force);
        return;
    }
    // Phase 0 keeps the active tab from being refreshed while hidden. The flip at the end makes it
    // 1, so the first call after the frame appears refreshes that tab at once.
    if (frameHidden) g_bPageRefreshPhase = 0;

    const bool apState = IsAccessPointMode(g_nOpMode);
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    // The XP edition's mesh general page shows the mesh link.
    if (bProtocolDriverInitialized && g_bMeshActive) {
        if (auto* mesh = dynamic_cast<CWLanMeshSetView*>(frame->GetView(CMainFrame::kMeshView)))
            mesh->m_GeneralMeshPage.RefreshStatus();
    }
#endif
    if (bProtocolDriverInitialized) {
        if (!apState) {
            // The profile tab belongs there only while WZCSVC is not running. If the service
            // starts, the wanted value is 0 while g_bProfileTabShown is still 1, and the tabs are
            // rebuilt before the table looks up their indexes.
            if (g_nOSVersion < kOsVistaX86 && g_bXPOrLater && g_bProfileTabShown != (bWZCSVCRunning ? 0 : 1))
                frame->UpdateStationViewKeepFirst();
            if (auto* view = dynamic_cast<CWLanSetView*>(frame->GetView(CMainFrame::kStationView))) {
                // Built anew on each call so that the feature switches are read as they are now.
                // The profile page, m_NormalSCPage and the editor have no entry and are not
                // refreshed from here.
                const PageRefresh table[] = {
                    {&view->m_GeneralPage, Call<CWLanGeneralPage, &CWLanGeneralPage::RefreshStatus>, true},
                    {&view->m_AvailableNetworkPage,
                     [](CPropertyViewPage* page, BOOL) {
                         static_cast<CWLanAvailableNetworkPage*>(page)->RefreshButtons();
                     },
                     true},
                    {&view->m_AdvancedPage, Call<CWLanAdvancedPage, &CWLanAdvancedPage::RefreshSettings>,
                     g_bShowAdvancedPage != 0},
                    {&view->m_StatusPage, Call<CWLanStatusPage, &CWLanStatusPage::RefreshStatus>, true},
                    {&view->m_StatisticsPage, Call<CWLanStatisticsPage, &CWLanStatisticsPage::RefreshCounters>, true},
                    {&view->m_EzConfigPage, Call<CWLanEzConfigPage, &CWLanEzConfigPage::Refresh>,
                     g_bShowEzConfigPage != 0},
                    {&view->m_SimpleConfigPage, nullptr, g_bShowSimpleConfigPage != 0},
                    {&view->m_DbgWndPage, Call<CWLanDbgWndPage, &CWLanDbgWndPage::RefreshMonitor>,
                     g_bShowDebugPage != 0},
                    {&view->m_VirtualWiFiPage, Call<CWLanAPGeneralPage, &CWLanAPGeneralPage::RefreshStatus>,
                     g_bShowVWiFi != 0},
                };
                RefreshTable(*view, table, sizeof table / sizeof table[0], force, nullptr);
            }
            // The push button has one handler at a time: the WPS page's dialog if it exists, else
            // the plain poll.
            if (CKavloPageMainUIDlg* mainUi = MainUIDlg()) {
                if (mainUi->m_pWpsLinkStatusPage && bProtocolDriverInitialized)
                    mainUi->m_pWpsLinkStatusPage->OnHardwarePushButton();
            } else {
                PollHardwarePushButton();
            }
        } else {
            if (auto* view = dynamic_cast<CWLanAPSetView*>(frame->GetView(CMainFrame::kApView))) {
                const PageRefresh table[] = {
                    {&view->m_GeneralPage, Call<CWLanAPGeneralPage, &CWLanAPGeneralPage::RefreshStatus>, true},
                    {&view->m_AdvancedPage, Call<CWLanAPAdvancedPage, &CWLanAPAdvancedPage::Refresh>, true},
                    {&view->m_StatisticsPage, Call<CWLanStatisticsPage, &CWLanStatisticsPage::RefreshCounters>, true},
                    {&view->m_IcsPage, Call<WLanSoft, &WLanSoft::Refresh>, true},
                    {&view->m_WdsPage, Call<WlanAPWDS, &WlanAPWDS::Refresh>, true},
                };
                RefreshTable(*view, table, sizeof table / sizeof table[0], force, &view->m_IcsPage);
            }
            PollHardwarePushButton();
        }
        frame->UpdateCommandBar(TRUE);
    } else {
        const int pane = apState ? CMainFrame::kApView : CMainFrame::kStationView;
        if (auto* view = dynamic_cast<CPropertyView*>(frame->GetView(pane))) {
            // Backwards, because removing a page moves the later ones down: with three pages,
            // going up would remove 0, then the old 2, and leave one behind.
            for (int page = view->GetPageCount() - 1; page >= 0; --page) view->RemovePage(page);
        }
        frame->ShowView(CMainFrame::kNoAdapterView);
        frame->UpdateCommandBar(FALSE);
        g_bForceRelink = 1;
    }
    g_bPageRefreshPhase = g_bPageRefreshPhase ? 0 : 1;
    frame->RefreshModeState(force);
}
