// The frame's tab rebuilds of the station, access-point and mesh set views. The tabs follow
// the pure plans of TabPlan.h; a page that this program does not have yet is skipped.
#include "MainFrame.h"

#include "TabPlan.h"
#include "WLanAPSetView.h"
#include "WLanMeshSetView.h"
#include "WLanSetView.h"
#include "base/Edition.h"
#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "base/XpClientSwitches.h"
#include "classlib/Clock.h"

namespace {

// A rebuild waits this long (program time) for a running mode switch before it goes on.
constexpr DWORD kUIBusyWaitMs = 30000;
constexpr DWORD kUIBusyWaitStepMs = 100;

struct TabPage {
    CPropertyViewPage* page; // null: not in this program yet
    CString caption;
};

// Goes from the last tab down, so a removal never shifts the index of one still to be removed:
// with five tabs and first = 1 it removes 4, 3, 2 and 1 and leaves tab 0. An empty view runs no
// pass.
void RemoveTabsFrom(CPropertyView& view, int first)
{
    for (int index = view.GetPageCount() - 1; index >= first; --index) view.RemovePage(index);
}

// A mode switch tears pages down and builds them anew: the rebuild waits for it to end.
void WaitWhileUIBusy()
{
    // `waited` adds up the sleeps asked for and reads no clock: it passes 0, 100, 200 and so on,
    // and at 30000, after 300 sleeps, the wait gives up if the flag is still set.
    for (DWORD waited = 0; g_bUIBusy; waited += kUIBusyWaitStepMs) {
        if (waited >= kUIBusyWaitMs) {
            DbgLogText("UI still busy after 30 s, tabs rebuilt all the same");
            return;
        }
        kva::ClockSleep(kUIBusyWaitStepMs);
    }
}

// A null page is left out without taking an index, so the tabs after it move up by one.
void AddTab(CPropertyView& view, const TabPage& tab)
{
    if (tab.page) view.AddPage(tab.page, tab.caption);
}

// Turns a plan entry into the view's own page and its caption. An entry without a case here gets a
// null page, which AddTab skips, so it adds no tab.
TabPage StationPage(CWLanSetView& view, SetViewTab tab)
{
    switch (tab) {
    case SetViewTab::General:
        return {&view.m_GeneralPage, g_strPageNames[kPageGeneral]};
    case SetViewTab::Profile:
        return {&view.m_ProfilePage, g_strPageNames[kPageProfile]};
    case SetViewTab::AvailableNetwork:
        return {&view.m_AvailableNetworkPage, g_strPageNames[kPageAvailableNetwork]};
    case SetViewTab::Advanced:
        return {&view.m_AdvancedPage, g_strPageNames[kPageAdvanced]};
    case SetViewTab::Status:
        return {&view.m_StatusPage, g_strPageNames[kPageStatus]};
    case SetViewTab::Statistics:
        return {&view.m_StatisticsPage, g_strPageNames[kPageStatistics]};
    case SetViewTab::EzConfig:
        return {&view.m_EzConfigPage, g_strPageNames[kPageEzConfig]};
    case SetViewTab::SimpleConfig:
        return {&view.m_SimpleConfigPage, g_strPageNames[kPageSimpleConfig]};
    case SetViewTab::NormalSC:
        return {&view.m_NormalSCPage, g_strPageNames[kPageNormalSC]};
    case SetViewTab::Ccx:
        // This page is held by pointer, unlike the others here, so it may be null;
        // RebuildStationTabs reports it as shown only when the pointer is set.
        return {view.m_pCcxPage, g_strPageNames[kPageCcx]};
    case SetViewTab::DbgWnd:
        return {&view.m_DbgWndPage, g_strPageNames[kPageDbgWnd]};
    case SetViewTab::VirtualWiFi:
        return {&view.m_VirtualWiFiPage, g_strPageNames[kPageVWiFi]};
    case SetViewTab::NetworkProperty:
        return {&view.m_NetworkProperty, "NetworkProperty"};
    default:
        return {nullptr, CString()};
    }
}

TabPage ApPage(CWLanAPSetView& view, SetViewTab tab)
{
    switch (tab) {
    case SetViewTab::ApGeneral:
        return {&view.m_GeneralPage, g_strPageNames[kPageGeneral]};
    case SetViewTab::ApAdvanced:
        return {&view.m_AdvancedPage, g_strPageNames[kPageAdvanced]};
    case SetViewTab::Statistics:
        return {&view.m_StatisticsPage, g_strPageNames[kPageStatistics]};
    case SetViewTab::Wds:
        return {&view.m_WdsPage, g_strPageNames[kPageWds]};
    case SetViewTab::Ics:
        return {&view.m_IcsPage, g_strPageNames[kPageIcs]};
    case SetViewTab::MacFilter:
        return {&view.m_MacFilterPage, g_strPageNames[kPageFilter]};
    case SetViewTab::NetworkProperty:
        return {&view.m_NetworkProperty, "NetworkProperty"};
    default:
        return {nullptr, CString()};
    }
}

TabPage MeshPage(CWLanMeshSetView& view, SetViewTab tab)
{
    switch (tab) {
    case SetViewTab::MapGeneral:
        return {&view.m_MapGeneralPage, g_strPageNames[kPageGeneral]};
    case SetViewTab::MeshGeneral:
        return {&view.m_GeneralMeshPage, g_strPageNames[kPageGeneral]};
    case SetViewTab::AvailableNetwork:
        return {&view.m_AvailableNetworkPage, g_strPageNames[kPageAvailableNetwork]};
    case SetViewTab::MacFilter:
        return {&view.m_MacFilterPage, g_strPageNames[kPageFilter]};
    default:
        return {nullptr, CString()};
    }
}

} // namespace

// Empties the access-point view, waits for a running switch, then fills it from ApTabPlan.
// FinishModeSwitch reaches it through OnUpdateApView once the access-point worker has left its
// done flag.
void CMainFrame::UpdateApView()
{
    DbgLogText("************ Update AP View *************\n");
    auto* view = dynamic_cast<CWLanAPSetView*>(GetView(kApView));
    if (!view) return;
    RemoveTabsFrom(*view, 0);
    WaitWhileUIBusy();
    // Read after the wait, as up to 30 s may have passed by then. Without the driver library the
    // view stays without tabs and ShowView is not called.
    if (!bProtocolDriverInitialized) return;
    g_bShowMacFilterPage = 1;
    ApTabFacts facts;
    facts.wds = g_nAPType == kApTypeWds;
    facts.xpOrLater = g_bXPOrLater != 0;
    facts.icsPageShown = g_bShowIcsPage != 0;
    for (SetViewTab tab : ApTabPlan(facts)) AddTab(*view, ApPage(*view, tab));
    view->SetActivePage(0);
    ShowView(kApView);
}

void CMainFrame::RebuildStationTabs(bool keepFirst)
{
    DbgLogText("************ Update Station View *************\n");
    auto* view = dynamic_cast<CWLanSetView*>(GetView(kStationView));
    if (!view) return;
    // An empty view has no first tab to keep: keepFirst then turns into a full rebuild, and the
    // plan is told so through facts.keepsFirstTab.
    const bool keepsFirst = keepFirst && view->GetPageCount() > 0;
    RemoveTabsFrom(*view, keepsFirst ? 1 : 0);
    WaitWhileUIBusy();
    if (!bProtocolDriverInitialized) return;
    g_bShowAdvancedPage = 1;

    // Gathered after the wait, so that the plan sees the flags as a finished switch left them.
    StationTabFacts facts;
    facts.keepsFirstTab = keepsFirst;
    facts.xpOrLater = g_bXPOrLater != 0;
    facts.zeroConfigRunning = bWZCSVCRunning != 0;
    facts.ezConfigShown = g_bShowEzConfigPage != 0;
    facts.simpleConfigShown = g_bShowSimpleConfigPage != 0;
    facts.debugPageShown = g_bShowDebugPage != 0;
    facts.ccxPageShown = kXpEdition && g_bShowCCXPage && view->m_pCcxPage;
    facts.hostedNetworkEnabled = g_bSoftApEnabled != 0;
    const std::vector<SetViewTab> plan = StationTabPlan(facts);

    // Cleared before the loop, so that a plan without the Profile tab does not leave the 1 of an
    // earlier rebuild standing.
    g_bProfileTabShown = 0;
    for (SetViewTab tab : plan) {
        if (tab == SetViewTab::Profile) g_bProfileTabShown = 1;
        // The Virtual WiFi tab's index, or the one it would have.
        if (tab == SetViewTab::VirtualWiFi || (tab == SetViewTab::NetworkProperty && !facts.hostedNetworkEnabled))
            g_nVWiFiTabIndex = view->GetPageCount();
        // Added only after the page count was read above: the count before adding is the
        // zero-based index the page gets. With tab 0 kept and four more added, the count is 5 and
        // the next tab becomes index 5.
        AddTab(*view, StationPage(*view, tab));
    }
    view->SetActivePage(0);
    ShowView(kStationView);
}

void CMainFrame::UpdateStationView() { RebuildStationTabs(false); }

void CMainFrame::UpdateStationViewKeepFirst() { RebuildStationTabs(true); }

// Starts from an empty view each time, since the plan depends on g_nMeshType and another role may
// need other tabs.
void CMainFrame::UpdateMeshView()
{
    DbgLogText("************ Update Mesh View *************\n");
    auto* view = dynamic_cast<CWLanMeshSetView*>(GetView(kMeshView));
    if (!view) return;
    RemoveTabsFrom(*view, 0);
    WaitWhileUIBusy();
    if (!bProtocolDriverInitialized) return;
    for (SetViewTab tab : MeshTabPlan(g_nMeshType)) AddTab(*view, MeshPage(*view, tab));
    view->SetActivePage(2);
    view->SetActivePage(0);
    ShowView(kMeshView);
}

// RefreshVirtualWifiBox calls this when the hosted network's state has changed or a refresh is
// forced. The tabs are rebuilt only when the tab and g_bSoftApEnabled disagree, so a forced call
// with both in step changes nothing.
void CMainFrame::UpdateVirtualWifiTab()
{
    auto* view = dynamic_cast<CWLanSetView*>(GetView(kStationView));
    if (!view || view->GetPageCount() == 0) return;
    // The Virtual WiFi tab stands before the profile editor's tab, which is always last, so it
    // cannot simply be added at or removed from the end: the tabs after the first are rebuilt,
    // which puts it in its place (or leaves it out) and sets g_nVWiFiTabIndex.
    const bool shown = view->GetPage(g_nVWiFiTabIndex) == &view->m_VirtualWiFiPage;
    if (g_bSoftApEnabled && !shown) {
        RebuildStationTabs(true);
        // RebuildStationTabs ends on tab 0, so the new tab is selected afterwards, by the index
        // the rebuild has just set.
        view->SetActivePage(g_nVWiFiTabIndex);
        ShowView(kStationView);
    } else if (!g_bSoftApEnabled && shown) {
        RebuildStationTabs(true);
        view->SetActivePage(0);
        ShowView(kStationView);
    }
}

LRESULT CMainFrame::OnUpdateApView(WPARAM, LPARAM)
{
    UpdateApView();
    return 0;
}

LRESULT CMainFrame::OnUpdateStationView(WPARAM, LPARAM)
{
    UpdateStationView();
    return 0;
}

LRESULT CMainFrame::OnUpdateMeshView(WPARAM, LPARAM)
{
    UpdateMeshView();
    return 0;
}
