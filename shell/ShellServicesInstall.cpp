/*
 * Connects the function slots of g_shellServices to the main frame, the progress window, the set
 * views and the adapter tree view, so that code in the base layer can reach them without including
 * their headers. The handlers that need the frame fetch it with GetMainFrame() on each call
 * instead of keeping a pointer; when that gives null they do nothing or answer FALSE, false or
 * null. The skin and wizard slots are filled at the end by their own installers.
 */
#include "ShellServicesInstall.h"

#include "MainFrame.h"
#include "ProgressDlg.h"
#include "SharingWorker.h"
#include "ShellResources.h"
#include "WLanAPSetView.h"
#include "WLanSetView.h"
#include "ZxWLanView.h"
#include "base/PropertyView.h"
#include "base/ShellServices.h"
#include "skinui/NetworkForProfileSecurity.h"
#include "wizards/EzsetupWNetwork.h"

// The skin window has its own constants for these three numbers; if one side is renumbered, the
// build stops here instead of the frame missing its commands at run time.
static_assert(kFrameCloseMessage == WM_MY_CLOSE && kFrameStationModeCommand == ID_STATION_MODE &&
                  kFrameApModeCommand == ID_AP_MODE,
              "the skin window sends the frame its own message and commands");

void InstallShellServices()
{
    g_shellServices.adapterRemoved = [] {
        if (CMainFrame* frame = GetMainFrame()) frame->OnAdapterRemoved();
    };
    g_shellServices.loadUIConfig = [] {
        if (CMainFrame* frame = GetMainFrame()) frame->LoadUIConfig();
    };
    g_shellServices.showProgress = [](const char* caption, const char* text, int count) {
        ShowProgress(caption, text, count);
    };
    g_shellServices.hideProgress = [] { HideProgress(); };
    // dynamic_cast gives null both for an empty view and for one that is no property view, so such
    // a view index is ignored. The tab index is handed on as it is.
    g_shellServices.selectSetViewTab = [](int view, int tab) {
        CMainFrame* frame = GetMainFrame();
        if (auto* setView = frame ? dynamic_cast<CPropertyView*>(frame->GetView(view)) : nullptr)
            setView->SetActivePage(tab);
    };
    g_shellServices.showFrame = [](bool show) {
        if (CMainFrame* frame = GetMainFrame()) frame->ShowFrame(show);
    };
    g_shellServices.onStation = [] {
        if (CMainFrame* frame = GetMainFrame()) frame->OnStation();
    };
    g_shellServices.onAccessPoint = [] {
        if (CMainFrame* frame = GetMainFrame()) frame->OnAccessPoint();
    };
    g_shellServices.startStationSwitch = [] {
        CMainFrame* frame = GetMainFrame();
        return frame ? frame->StartStationSwitch() : FALSE;
    };
    g_shellServices.startAccessPointSwitch = [] {
        CMainFrame* frame = GetMainFrame();
        return frame ? frame->StartApSwitch() : FALSE;
    };
    g_shellServices.startMeshSwitch = [] {
        CMainFrame* frame = GetMainFrame();
        return frame ? frame->StartMeshSwitch() : FALSE;
    };
    g_shellServices.startSetPublicNicThread = [](const char* publicName) { StartSetPublicNicThread(publicName); };
    g_shellServices.frameWindow = []() -> HWND {
        CMainFrame* frame = GetMainFrame();
        return frame ? frame->m_hWnd : nullptr;
    };
    // The pages are members of the set views, so a returned pointer is good only while that view
    // lives. The access-point pages are looked up before the station view is tested and so can be
    // had without it; an unknown index gives null.
    g_shellServices.classicPage = [](int index) -> CPropertyViewPage* {
        if (index == kClassicApGeneralPage) return g_pApSetView ? &g_pApSetView->m_GeneralPage : nullptr;
        if (index == kClassicApSharingPage) return g_pApSetView ? &g_pApSetView->m_IcsPage : nullptr;
        if (!g_pStationSetView) return nullptr;
        if (index == kClassicSurveyPage) return &g_pStationSetView->m_AvailableNetworkPage;
        if (index == kClassicProfilePage) return &g_pStationSetView->m_ProfilePage;
        if (index == kClassicAdvancedPage) return &g_pStationSetView->m_AdvancedPage;
        return nullptr;
    };
    // The dialog bar's window must exist before its box can be asked; until then the box counts as
    // unchecked.
    g_shellServices.zeroConfigBoxChecked = [] {
        CMainFrame* frame = GetMainFrame();
        return frame && frame->m_wndDlgBar.m_hWnd &&
               frame->m_wndDlgBar.IsDlgButtonChecked(IDC_ZERO_CONFIG) == BST_CHECKED;
    };
    g_shellServices.uncheckZeroConfigBox = [] {
        CMainFrame* frame = GetMainFrame();
        if (frame && frame->m_wndDlgBar.m_hWnd) frame->m_wndDlgBar.CheckDlgButton(IDC_ZERO_CONFIG, BST_UNCHECKED);
    };
    g_shellServices.refreshAdapterPages = [] {
        CMainFrame* frame = GetMainFrame();
        if (auto* view = frame ? dynamic_cast<CZxWLanView*>(frame->GetView(CMainFrame::kTreeView)) : nullptr)
            view->RefreshPages(TRUE);
    };
    InstallSkinShellServices();
    InstallWizardShellServices();
}
