/*
 * Lets the user choose between configuring an access point and adding a device, then takes the PIN
 * for either. One dialog serves as two pages: ShowPinEntry swaps the choice buttons for the PIN
 * controls, after an access point was selected in configure mode or directly in add mode. OnNext
 * checks the PIN and branches on g_bWpsRegistrarConfig, to CWLanNSC_RegSecInput or, with a
 * credential made from the linked network, to CWLanNSC_RegCfgPage. PIN, mode and SSID travel in
 * globals that those dialogs read.
 */
#include "WLanNscRegistrarSelect.h"

#include <cstring>
#include <vector>

#include "WLanNscRegCfgPage.h"
#include "WLanNscRegSecInput.h"
#include "WLanNscSelectApPage.h"
#include "WpsDefinitions.h"
#include "WpsMessageBox.h"
#include "WpsPageIds.h"
#include "WpsRegistrarCredential.h"
#include "base/AppConfig.h"
#include "base/Globals.h"
#include "classlib/CWinApp.h"
#include "station/ProfileStore.h"

// 1 while the PIN page is showing; PreTranslateMessage uses it to decide what Enter does.
BYTE g_bWpsRegistrarPinShown = 0;

namespace {
HWND MainWindowOr(HWND fallback)
{
    CWnd* main = AfxGetMainWnd();
    return main && main->m_hWnd ? main->m_hWnd : fallback;
}
} // namespace

BEGIN_MESSAGE_MAP(CWLanNSC_RegistrarSelect, CDialog)
    ON_BN_CLICKED(IDC_REGSEL_CONFIG, OnConfigNetwork)
    ON_BN_CLICKED(IDC_REGSEL_ADD, OnAddDevice)
    ON_BN_CLICKED(IDC_REGSEL_NEXT, OnNext)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CWLanNSC_RegistrarSelect::CWLanNSC_RegistrarSelect(CWnd* parent) : CDialog(IDD_WPS_REG_SELECT, parent) {}

BOOL CWLanNSC_RegistrarSelect::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int id : {IDC_REGSEL_PIN_LABEL, IDC_REGSEL_PIN_EDIT, IDC_REGSEL_NEXT})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    for (int id : {IDC_REGSEL_CONFIG, IDC_REGSEL_ADD}) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_SHOW);
    // The flag is global and outlives the dialog, so a value left by an earlier use has to be
    // cleared here.
    g_bWpsRegistrarPinShown = 0;
    SetWindowText(ReadStringIni("Registrar", "NSC_Reg_Title", "External Registrar Select"));
    SetDlgItemText(IDC_REGSEL_HELP,
                   ReadStringIni("Registrar", "NSC_Reg_SelHelp",
                                 "Before you add a new network device , please make sure your AP support UPnP "
                                 "Service of WPS."));
    SetDlgItemText(IDC_REGSEL_CONFIG, ReadStringIni("Registrar", "NSC_Reg_SelBtn_1", "Config Wireless Network"));
    SetDlgItemText(IDC_REGSEL_ADD,
                   ReadStringIni("Registrar", "NSC_Reg_SelBtn_2", "Add an other device to my wireless network"));
    SetDlgItemText(IDC_REGSEL_PIN_LABEL, ReadStringIni("WLanNormalSCPage", "NSC_PIN_CODE", "PIN Code :"));
    SetDlgItemText(IDC_REGSEL_NEXT, ReadStringIni("WLanEzConfigPage", "Start", "Start"));
    SendDlgItemMessage(IDC_REGSEL_PIN_EDIT, EM_LIMITTEXT, kWpsPinLength, 0);
    SetTimer(IDT_WPS_REGSELECT_WATCH, kWpsWatchMs);
    return TRUE;
}

void CWLanNSC_RegistrarSelect::ShowPinEntry()
{
    SetWindowText(ReadStringIni("Registrar", "NSC_Reg_Title_2", "External Registrar input PIN Code"));
    SetDlgItemText(IDC_REGSEL_HELP,
                   ReadStringIni("Registrar", "NSC_Reg_Error_4", "Please enter the PIN code of your device."));
    for (int id : {IDC_REGSEL_PIN_LABEL, IDC_REGSEL_PIN_EDIT, IDC_REGSEL_NEXT})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_SHOW);
    g_bWpsRegistrarPinShown = 1;
    for (int id : {IDC_REGSEL_ADD, IDC_REGSEL_CONFIG}) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_REGSEL_PIN_EDIT));
}

void CWLanNSC_RegistrarSelect::OnConfigNetwork()
{
    // If the selection is cancelled the mode stays 1, but the choice page remains and either
    // button sets it anew before the PIN can be entered.
    g_bWpsRegistrarConfig = 1;
    CWLanNSC_SelectAPPage select(this);
    select.m_bPinMode = 0;
    select.m_bRegistrar = 1;
    if (select.DoModal() == IDOK) ShowPinEntry();
}

void CWLanNSC_RegistrarSelect::OnAddDevice()
{
    g_bWpsRegistrarConfig = 0;
    ShowPinEntry();
}

BOOL CWLanNSC_RegistrarSelect::PreTranslateMessage(MSG* msg)
{
    // On the PIN page Enter acts as the Next button, and returning TRUE keeps the key from the
    // dialog's default handling. On the choice page it passes through.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && g_bWpsRegistrarPinShown) {
        OnNext();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CWLanNSC_RegistrarSelect::OnNext()
{
    char pin[kWpsPinLength + 1] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_REGSEL_PIN_EDIT, pin, sizeof pin);
    // Clearing the whole buffer first leaves the copy terminated and removes the tail of a longer
    // earlier PIN.
    std::memset(g_szWpsRegistrarPin, 0, sizeof g_szWpsRegistrarPin);
    std::memcpy(g_szWpsRegistrarPin, pin, strnlen(pin, kWpsPinLength));
    const CString errorCaption = ReadStringIni("Registrar", "NSC_Reg_Error_3", "Error");
    // The length is tested first, so a PIN that is too short never reaches ZX_VERIFY_PIN. Of that
    // result only the low byte counts.
    if (std::strlen(g_szWpsRegistrarPin) != kWpsPinLength || !(ZX_VERIFY_PIN(g_szWpsRegistrarPin) & 0xFF)) {
        ShowWpsMessageBox(MainWindowOr(m_hWnd),
                          ReadStringIni("Registrar", "NSC_Reg_Error_4", "Invalid format for PIN Code"),
                          errorCaption, MB_ICONERROR);
        SetDlgItemText(IDC_REGSEL_PIN_EDIT, "");
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_REGSEL_PIN_EDIT));
        return;
    }
    if (g_bWpsRegistrarConfig) {
        // Stopped before the nested modal dialog, whose message loop would otherwise still run
        // this watch and end the dialog again with IDCANCEL.
        KillTimer(IDT_WPS_REGSELECT_WATCH);
        EndDialog(IDOK);
        CWLanNSC_RegSecInput input(GetParent());
        input.DoModal();
        return;
    }
    // Only add mode needs a link, since the new device is to join the network the adapter is on.
    // The dialog stays open, so the user can connect and press Next again.
    if (!(ZX_GetStatusMediaStatus() & 0xFF)) {
        ShowWpsMessageBox(m_hWnd, ReadStringIni("Registrar", "NSC_Reg_Error_5", "This device have not link to any AP!"),
                          errorCaption, MB_ICONERROR);
        return;
    }
    int state = 0, type = 0;
    char ssid[33] = {};
    unsigned char bssid[6] = {};
    ZX_GetStatusLinkInfo(&state, &type, ssid, bssid);
    // Keeps the name a valid string even if all 32 characters are used.
    ssid[32] = '\0';
    // The linked network's name replaces the global, which the run's status line shows in add
    // mode.
    std::memset(g_szWpsApSsid, 0, sizeof g_szWpsApSsid);
    std::memcpy(g_szWpsApSsid, ssid, strnlen(ssid, kWpsSsidMax));
    // The list is allocated on the heap at its full capacity; count tells how many records were
    // loaded.
    std::vector<ProfileRecord> profiles(kMaxProfiles);
    const int count = LoadProfileList(profiles.data(), kMaxProfiles);
    WpsCredential credential;
    const AddDeviceCredentialVerdict verdict =
        BuildAddDeviceCredential(g_szWpsApSsid, profiles.data(), count, &credential);
    // Stored profiles can hold network keys, so the records are wiped as soon as the credential is
    // built, before the verdict is looked at and on either outcome.
    SecureZeroMemory(profiles.data(), profiles.size() * sizeof(ProfileRecord));
    if (verdict == AddDeviceCredentialVerdict::SecurityNotSupported) {
        ShowWpsMessageBox(m_hWnd, "Security not support!!", "Error", MB_ICONERROR);
        return;
    }
    // The credential must be with the library before the run page opens, because its start tick
    // passes only the PIN.
    ZX_WPS_Registrar_APConfig(credential);
    SecureZeroMemory(&credential, sizeof credential);
    KillTimer(IDT_WPS_REGSELECT_WATCH);
    EndDialog(IDOK);
    CWLanNSC_RegCfgPage run(GetParent());
    run.DoModal();
}

void CWLanNSC_RegistrarSelect::OnTimer(UINT_PTR id)
{
    if (id == IDT_WPS_REGSELECT_WATCH && bIsUnplug) {
        KillTimer(IDT_WPS_REGSELECT_WATCH);
        EndDialog(IDCANCEL);
        return;
    }
    // Other timers, and ticks with the adapter still present, get the default handling.
    Default();
}
