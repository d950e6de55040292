/*
 * Runs the external registrar exchange behind a modal dialog, driven entirely by timers. A start
 * tick launches the library call for the mode in g_bWpsRegistrarConfig, then a poll tick asks for
 * the result and a progress tick moves the bar and watches for a lost adapter. The credential to
 * send must already have been given to the library, and g_szWpsRegistrarPin filled, before the
 * dialog opens. Success, failure, time-out, cancel and adapter loss each stop the timers and end
 * the dialog.
 */
#include "WLanNscRegCfgPage.h"

#include <cstring>

#include "WpsCredentialProfile.h"
#include "WpsRunDialog.h"
#include "WpsMessageBox.h"
#include "WpsPageIds.h"
#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/Globals.h"
#include "base/ShellServices.h"
#include "station/WLanProfilePage.h"
#include "classlib/CDC.h"

namespace {
// The access point's name in brackets before the status text; the XP edition pads it.
constexpr const char* kApNameOpen = kXpEdition ? "[ " : "[";
constexpr const char* kApNameClose = kXpEdition ? " ] " : "] ";

CString Bracketed(const char* name, const CString& text)
{
    CString line = kApNameOpen;
    line += name;
    line += kApNameClose;
    line += text;
    return line;
}
} // namespace

// Configure mode shows the bare initial text for Initial and the bracketed name for every other
// state: "Home" gives "[Home] WPS Protocol Communication ...", or "[ Home ] WPS ..." in the XP
// edition. Add mode ignores apName and brackets g_szWpsApSsid, the network the adapter is linked
// to, once the UPnP and waiting states are ruled out.
CString RegistrarStatusLine(bool configure, int status, const char* apName)
{
    if (configure)
        return status == WpsStatus::Initial ? WpsStatusTextByKey("WPS_Status_1", "Initial WPS ...")
                                            : Bracketed(apName, WpsStatusTextByKey("WPS_Status_5",
                                                                                   "WPS Protocol Communication ..."));
    if (status >= WpsStatus::UpnpInit && status <= 43)
        return WpsStatusTextByKey("WPS_Status_40", "UPnP initialization ...");
    if (status == WpsStatus::WaitSelectedRegistrar)
        return WpsStatusTextByKey("WPS_Status_44", "Set Selected Registrar and wait for message ...");
    return Bracketed(g_szWpsApSsid, WpsStatusTextByKey("WPS_Status_5", "WPS Protocol Communication ..."));
}

BEGIN_MESSAGE_MAP(CWLanNSC_RegCfgPage, CDialog)
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CWLanNSC_RegCfgPage::CWLanNSC_RegCfgPage(CWnd* parent) : CDialog(IDD_WPS_REG_RUN, parent) {}

BOOL CWLanNSC_RegCfgPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Progress.SubclassDlgItem(IDC_REGRUN_PROGRESS, this);
    // The run is started from a timer rather than here, so the library is first called after this
    // handler has returned and the texts are in place.
    SetTimer(IDT_WPS_START, kWpsStartMs);
    SetDlgItemText(IDC_REGRUN_TITLE,
                   ReadStringIni("Registrar", "NSC_Reg_RunTitle", "External Registrar - Config Wireless Network"));
    SetDlgItemText(IDC_REGRUN_HELP, ReadStringIni("Registrar", "NSC_Reg_RunHelp",
                                                  "It will configure your wireless AP to be the security setting."));
    g_szWpsRegistrarPin[kWpsPinLength] = '\0';
    CString pin = ReadStringIni("WLanNormalSCPage", "NSC_PIN_CODE", "PIN Code :");
    pin += " ";
    pin += g_szWpsRegistrarPin;
    SetDlgItemText(IDC_REGRUN_PIN, pin);
    SetDlgItemText(IDC_REGRUN_STATUS_LABEL, ReadStringIni("PBCPage", "PBC_Status", "Status :"));
    SetDlgItemText(IDC_REGRUN_STATUS, "");
    SetDlgItemText(IDCANCEL, ReadStringIni("BUTTON", "IDCANCEL", "&Cancel"));
    m_TitleFont.CreateFont(16, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    m_PinFont.CreateFont(20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    if (CWnd* item = GetDlgItem(IDC_REGRUN_TITLE)) item->SetFont(&m_TitleFont);
    if (CWnd* item = GetDlgItem(IDC_REGRUN_PIN)) item->SetFont(&m_PinFont);
    return TRUE;
}

HBRUSH CWLanNSC_RegCfgPage::OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor)
{
    // The base class picks the brush, which is returned unchanged; only the text colour of the PIN
    // line is replaced. The control pointer is tested first because it may be null.
    HBRUSH brush = CDialog::OnCtlColor(dc, control, ctlColor);
    if (control && ::GetDlgCtrlID(control->m_hWnd) == IDC_REGRUN_PIN) dc->SetTextColor(RGB(0, 0, 255));
    return brush;
}

void CWLanNSC_RegCfgPage::OnTimer(UINT_PTR id)
{
    if (id == IDT_WPS_START)
        StartTick();
    else if (id == IDT_WPS_REG_POLL)
        PollTick();
    else if (id == IDT_WPS_REG_PROGRESS)
        ProgressTick();
    else if (id == IDT_WPS_REG_TIMEOUT)
        TimeoutTick();
}

void CWLanNSC_RegCfgPage::StartTick()
{
    // Window timers repeat, so this one is killed at once to make the start happen a single time.
    KillTimer(IDT_WPS_START);
    g_szWpsRegistrarPin[kWpsPinLength] = '\0';
    if (g_bWpsRegistrarConfig) {
        // The target access point must be set before the registrar call. Add mode has no such
        // step, as it works through the existing link.
        ZX_WS2_init(g_szWpsApSsid, g_WpsApBssid);
        AnnounceWpsMethod(WPS_METHOD_EXT_REG_CONFIG_AP, true);
        ZX_WPS_External_Registrar(g_szWpsRegistrarPin);
    } else {
        AnnounceWpsMethod(WPS_METHOD_EXT_REG_ADD_DEVICE, false);
        ZX_WPS_External_Registrar_Add_New_Device(g_szWpsRegistrarPin);
    }
    SetTimer(IDT_WPS_REG_POLL, kWpsRegPollMs);
    SetTimer(IDT_WPS_REG_PROGRESS, kWpsRegProgressMs);
    // TimeoutTick therefore never runs in add mode, which goes on until the library reports an
    // end, the user cancels or the adapter is lost.
    if (g_bWpsRegistrarConfig) SetTimer(IDT_WPS_REG_TIMEOUT, kWpsRegTimeoutTickMs);
}

void CWLanNSC_RegCfgPage::PollTick()
{
    WpsCredential credential;
    std::memset(&credential, 0, sizeof credential);
    char apName[33] = {};
    int status = 0;
    // A low byte of 1 means the exchange is finished. Any other value leaves the outcome to
    // status: an error from RegistrarUpnpFailure up, otherwise a state to display until the next
    // poll.
    if ((ZX_WSC_Connect(&credential, &status, apName) & 0xFF) == 1) {
        // Timers stop before the profile is saved, so no new poll is raised if saving takes a
        // while or shows a window.
        KillRunTimers();
        if (g_bWpsRegistrarConfig) {
            SaveWpsCredentialAsProfile(credential, WpsCredentialVariant::Registrar, m_hWnd);
            SelectSetViewTab(kStationSetViewIndex, 0);
        }
        // Wipes the network key from the stack; unlike memset, this call is not optimized away.
        SecureZeroMemory(&credential, sizeof credential);
        // Success ends with IDCANCEL as well, so the value of DoModal does not tell a caller
        // whether the run worked.
        EndDialog(IDCANCEL);
        return;
    }
    if (status >= WpsStatus::RegistrarUpnpFailure) {
        EndInError(status);
        return;
    }
    apName[sizeof apName - 1] = '\0';
    ShowStatus(status, apName);
}

// Reports a final library error. The poll and time-out timers go first, so the open box is not
// followed by a second one, but the progress timer runs on until the box returns: through it
// ProgressTick can still notice a lost adapter and let EndInAdapterLoss close the box.
void CWLanNSC_RegCfgPage::EndInError(int status)
{
    KillTimer(IDT_WPS_REG_POLL);
    KillTimer(IDT_WPS_REG_TIMEOUT);
    m_nTicks = 0;
    m_nProgress = 0;
    if (status == WpsStatus::RegistrarMessageTimeout)
        ShowWpsMessageBox(m_hWnd, ReadStringIni("Registrar", "NSC_Reg_Error_1", "Message exchange timeout !"),
                          ReadStringIni("Registrar", "NSC_Reg_Error", "Timeout"), MB_ICONERROR);
    else
        ShowWpsMessageBox(m_hWnd, ReadStringIni("Registrar", "NSC_Reg_Error_2", "UPnP initialization fail !"),
                          ReadStringIni("Registrar", "NSC_Reg_Error_3", "Error"), MB_ICONERROR);
    KillTimer(IDT_WPS_REG_PROGRESS);
    EndDialog(IDCANCEL);
}

void CWLanNSC_RegCfgPage::ProgressTick()
{
    if (bIsUnplug) {
        EndInAdapterLoss();
        return;
    }
    m_nProgress += kWpsProgressStep;
    // Past the maximum the bar starts again at 0; it shows activity, not a share of the work done.
    if (m_nProgress > kWpsProgressMax) m_nProgress = 0;
    if (m_Progress.m_hWnd) m_Progress.SetPos(m_nProgress);
}

void CWLanNSC_RegCfgPage::TimeoutTick()
{
    // With a limit of N the first N ticks pass and tick N + 1 ends the run.
    if (++m_nTicks <= kWpsRegistrarTickLimit) return;
    KillRunTimers();
    ZX_WS2_stop();
    ShowWpsMessageBox(m_hWnd, WpsStatusTextByKey("WPS_Status_Error_3", "TimeOut!!Please retry again"),
                      ReadStringIni("Registrar", "NSC_Reg_Error", "Timeout"), MB_ICONERROR);
    EndDialog(IDCANCEL);
}

// Also covers the start timer, so a cancel before the first tick keeps the run from starting.
// Killing a timer that was not set does no harm.
void CWLanNSC_RegCfgPage::KillRunTimers()
{
    KillTimer(IDT_WPS_START);
    KillTimer(IDT_WPS_REG_POLL);
    KillTimer(IDT_WPS_REG_PROGRESS);
    KillTimer(IDT_WPS_REG_TIMEOUT);
    m_nTicks = 0;
    m_nProgress = 0;
}

void CWLanNSC_RegCfgPage::EndInAdapterLoss()
{
    KillRunTimers();
    ZX_WS2_stop();
    g_bDoing_WPS = 0;
    // Error boxes of this run that are still open go with it.
    const char* captions[] = {"NSC_Reg_Error", "NSC_Reg_Error_3"};
    // Each entry pairs with the key at the same index above. Keys and defaults must stay equal to
    // the captions used in EndInError, because the box is found by its caption alone.
    const char* defaults[] = {"Timeout", "Error"};
    for (int i = 0; i < 2; ++i)
        if (HWND box = ::FindWindowA(nullptr, ReadStringIni("Registrar", captions[i], defaults[i])))
            ::PostMessageA(box, WM_CLOSE, 0, 0);
    EndDialog(IDCANCEL);
}

void CWLanNSC_RegCfgPage::ShowStatus(int status, const char* apName)
{
    SetDlgItemText(IDC_REGRUN_STATUS, RegistrarStatusLine(g_bWpsRegistrarConfig != 0, status, apName));
}

void CWLanNSC_RegCfgPage::OnCancel()
{
    KillRunTimers();
    ZX_WS2_stop();
    g_bDoing_WPS = 0;
    EndDialog(IDCANCEL);
}
