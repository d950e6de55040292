// The adapter view's icon in the notification area: picture and tooltip by state, its
// click and its one-item menu.
#include "ZxWLanView.h"

#include <cstring>

#include "MainFrame.h"
#include "ShellResources.h"
#include "TrayLook.h"
#include "TrayNotify.h"
#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "base/ZxAnswer.h"
#include "classlib/CWinApp.h"
#include "classlib/ScopedFlag.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "station/LinkStatusText.h"

namespace {

char g_szHostedSsidBuffer[50] = {};

// The network name as the shell should get it: GetLinkStatusText doubles each "&" for the
// pages (twice while connected); the tooltip does its own doubling.
CString NetworkNameOf(const char* displaySsid, bool connected)
{
    CString name = UndoubleAmpersands(displaySsid);
    if (connected) name = UndoubleAmpersands(name);
    return name;
}

} // namespace

HICON CZxWLanView::TrayIconFor(int picture, int signalStep)
{
    switch (picture) {
    case kTrayAccessPoint:
        if (!m_hApIcon)
            m_hApIcon = static_cast<HICON>(
                ::LoadImageA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, 16, 16, LR_SHARED));
        return m_hApIcon;
    case kTrayMesh:
        return m_hMeshIcon;
    case kTraySignal:
        return m_hSignalIcons[signalStep >= 0 && signalStep < 5 ? signalStep : 4];
    default:
        return m_hDisconnectedIcon;
    }
}

void CZxWLanView::UpdateTrayIcon()
{
    if (g_bTrayUpdating) return;
    CScopedFlag updating(g_bTrayUpdating);

    m_nid.cbSize = kTrayIconDataSize;
    m_nid.hWnd = m_hWnd;
    m_nid.uID = kTrayIconId;
    if (!g_bShowTrayIcon) {
        if (g_bTrayIconShown) NotifyShellIcon(NIM_DELETE, &m_nid);
        g_bTrayIconShown = 0;
        return;
    }
    if (!bProtocolDriverInitialized || bIsUnplug) {
        // Made whether or not the icon is shown; the shown flag keeps its value, so the next
        // add is first tried as a modify.
        NotifyShellIcon(NIM_DELETE, &m_nid);
        m_hShownIcon = nullptr; // whatever comes next is sent
        m_szShownTip[0] = 0;
        return;
    }

    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_nid.uCallbackMessage = WM_TRAY_NOTIFY;
    TrayStatus status;
    status.started = true;
    status.opMode = g_nOpMode;
    status.connected = g_bConnected != 0;
    status.wepKeyMismatch = g_bWepKeyMismatch != 0;
    if (status.connected) {
        int quality = -1;
        ZX_GetStatusSignalInfo(&status.signal, &quality);
    }
    const TrayLook look = ChooseTrayLook(status, g_strTrayTexts);
    m_nid.hIcon = TrayIconFor(look.picture, look.signalStep);
    CString product = g_strUtilityTitle.IsEmpty() ? CString(g_LangTable.IDS_KVA4410_NUSB_UTILITY) : g_strUtilityTitle;
    CString tip =
        BuildTrayTip(look.tipTemplate, product.Left(49), NetworkNameOf(g_szLinkSsid, status.connected), g_nOSVersion);
    AppendHostedNetworkLine(tip);
    CopyTrayTip(m_nid.szTip, tip, g_nOSVersion);

    // A modify that would change nothing is left out: each call is a round trip to the shell,
    // and the icon is looked at every 800 ms.
    const bool unchanged = g_bTrayIconShown && m_nid.hIcon == m_hShownIcon &&
                           std::memcmp(m_nid.szTip, m_szShownTip, sizeof m_szShownTip) == 0;
    if (!unchanged) {
        const BOOL done = NotifyShellIcon(g_bTrayIconShown ? NIM_MODIFY : NIM_ADD, &m_nid);
        g_bTrayIconShown = done ? 1 : 0;
        m_hShownIcon = m_nid.hIcon;
        std::memcpy(m_szShownTip, m_nid.szTip, sizeof m_szShownTip);
    }
}

void CZxWLanView::AppendHostedNetworkLine(CString& tip)
{
    // The hosted network's line (Windows 7) is the main edition's.
    if (kXpEdition || !g_bSoftApRunning || g_bLinkStateFour || bIsUnplug) {
        g_pszHostedSsid = nullptr;
        return;
    }
    std::memset(g_szHostedSsidBuffer, 0, sizeof g_szHostedSsidBuffer);
    g_pszHostedSsid = g_szHostedSsidBuffer;
    int channel = 0, stations = 0, maxStations = 0;
    ZX_ACM_SoftAP_Query_connection(g_szHostedSsidBuffer, &channel, &stations, &maxStations);
    g_szHostedSsidBuffer[sizeof g_szHostedSsidBuffer - 1] = 0;
    const CString label = ReadStringIni("WLanStatusPage", "Channel", "Channel (Frequency)");
    tip.AppendFormat("\n%s [ %s ]  %s : %d", g_strPageNames[kPageSoftAp].GetString(), g_szHostedSsidBuffer,
                     label.GetString(), channel);
}

void CZxWLanView::RemoveTrayIcon()
{
    if (!g_bTrayIconShown) return;
    m_nid.cbSize = kTrayIconDataSize;
    if (m_hWnd) m_nid.hWnd = m_hWnd; // from the destructor: the window the icon was added for
    m_nid.uID = kTrayIconId;
    NotifyShellIcon(NIM_DELETE, &m_nid);
    g_bTrayIconShown = 0;
}

LRESULT CZxWLanView::OnTaskbarCreated(WPARAM, LPARAM)
{
    // The restarted shell has forgotten the icon: add it again.
    g_bTrayIconShown = 0;
    UpdateTrayIcon();
    return 0;
}

LRESULT CZxWLanView::OnTrayNotify(WPARAM, LPARAM lParam)
{
    if (g_bTrayMenuOpen) return 0;
    g_bTrayMenuOpen = 1;
    const UINT mouse = static_cast<UINT>(lParam);
    if (mouse == WM_LBUTTONDOWN || mouse == WM_LBUTTONDBLCLK) {
        if (CMainFrame* frame = MainFrame()) frame->OnShowMainWindow(0, 0);
    } else if (mouse == WM_RBUTTONDOWN) {
        if (HMENU menu = ::LoadMenuA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_TRAY_MENU))) {
            HMENU popup = ::GetSubMenu(menu, 0);
            ::ModifyMenuA(popup, ID_TRAY_EXIT, MF_BYCOMMAND | MF_STRING, ID_VIEW_QUIT, g_LangTable.IDS_TRAY_EXIT);
            if constexpr (kXpEdition) {
                // The Zero Config toggle names the side it switches to; a soft access point
                // has none.
                const CString text = IsZxTrue(ZX_IsXPConfig()) ? g_LangTable.IDS_TRAY_SWITCH_VoCONFIG
                                                               : g_LangTable.IDS_TRAY_SWITCH_ZEROCONFIG;
                ::ModifyMenuA(popup, ID_TRAY_ZERO_CONFIG, MF_BYCOMMAND | MF_STRING, ID_VIEW_TRAY_ZERO_CONFIG, text);
                if (m_pMainUIDlg && m_pMainUIDlg->IsWindow() && m_pMainUIDlg->m_nMode == 1)
                    ::DeleteMenu(popup, ID_VIEW_TRAY_ZERO_CONFIG, MF_BYCOMMAND);
            }
            if (!g_bZxSetEnabled) ::DeleteMenu(popup, ID_VIEW_ZXSET, MF_BYCOMMAND);
            SetForegroundWindow();
            TrackTrayMenu(popup, m_hWnd);
            ::DestroyMenu(menu);
        }
    }
    g_bTrayMenuOpen = 0;
    return 0;
}
