/*
 * Collects the SSID, authentication, encryption and key an access point is to be configured with.
 * The two selection handlers keep the encryption list and the key controls in step with the
 * choices, and OnOK checks the key, builds a credential, gives it to the library and opens
 * CWLanNSC_RegCfgPage for the run. A watch timer closes the dialog when the adapter is unplugged.
 * The combo texts double as values: they are compared literally, so they are not read from the
 * language file.
 */
#include "WLanNscRegSecInput.h"

#include <cstring>

#include "WLanNscRegCfgPage.h"
#include "WpsDefinitions.h"
#include "WpsMessageBox.h"
#include "WpsPageIds.h"
#include "WpsRegistrarCredential.h"
#include "base/AppConfig.h"
#include "base/Globals.h"

BEGIN_MESSAGE_MAP(CWLanNSC_RegSecInput, CDialog)
    ON_CBN_SELCHANGE(IDC_REGSEC_AUTH, OnSelchangeAuthentication)
    ON_CBN_SELCHANGE(IDC_REGSEC_ENC, OnSelchangeEncryption)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CWLanNSC_RegSecInput::CWLanNSC_RegSecInput(CWnd* parent) : CDialog(IDD_WPS_REG_SEC_INPUT, parent) {}

BOOL CWLanNSC_RegSecInput::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Auth.SubclassDlgItem(IDC_REGSEC_AUTH, this);
    m_Encryption.SubclassDlgItem(IDC_REGSEC_ENC, this);
    m_KeyIndex.SubclassDlgItem(IDC_REGSEC_INDEX, this);
    // Ensures the shared name ends within its buffer before it is shown as the starting value of
    // the edit field.
    g_szWpsApSsid[kWpsSsidMax] = '\0';
    SetDlgItemText(IDC_REGSEC_SSID, g_szWpsApSsid);
    // Limits what the user can type, so the name fits the ssid buffer in OnOK with its terminator.
    SendDlgItemMessage(IDC_REGSEC_SSID, EM_LIMITTEXT, kWpsSsidMax, 0);
    for (const char* text : {"Open", "WPA-PSK", "WPA2-PSK"}) m_Auth.AddString(text);
    for (const char* text : {"Disabled", "WEP"}) m_Encryption.AddString(text);
    for (const char* text : {"1", "2", "3", "4"}) m_KeyIndex.AddString(text);
    // The starting state is Open with Disabled, which is why the key field is disabled and the key
    // index hidden below, just as OnSelchangeEncryption would leave them.
    m_Auth.SetCurSel(0);
    m_Encryption.SetCurSel(0);
    m_KeyIndex.SetCurSel(0);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_REGSEC_INDEX), SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_REGSEC_INDEX_LABEL), SW_HIDE);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_REGSEC_KEY), FALSE);
    SetWindowText(ReadStringIni("Registrar", "NSC_Reg_Sec_Title", "External Registrar Security Input"));
    SetDlgItemText(IDC_REGSEC_SSID_LABEL, ReadStringIni("NetworkProperty", "NetworkName", "SSID : "));
    SetDlgItemText(IDC_REGSEC_AUTH_LABEL, ReadStringIni("NetworkProperty", "Network_Authentication", "Authentication :"));
    SetDlgItemText(IDC_REGSEC_ENC_LABEL, ReadStringIni("NetworkProperty", "Data_encryption", "Encryption :"));
    SetDlgItemText(IDC_REGSEC_KEY_LABEL, ReadStringIni("NetworkProperty", "Network_key", "Key :"));
    SetDlgItemText(IDC_REGSEC_INDEX_LABEL, ReadStringIni("NetworkProperty", "Key_index", "Key Index :"));
    SetDlgItemText(IDOK, ReadStringIni("BUTTON", "IDC_BUTTON_EZSETUP_NEXT", "Next >"));
    SetTimer(IDT_WPS_SECINPUT_WATCH, kWpsWatchMs);
    return TRUE;
}

CString CWLanNSC_RegSecInput::SelectedText(int id) const
{
    // Longer text would be cut to 63 characters; the entries added in this dialog are far shorter.
    char text[64] = {};
    ::GetDlgItemTextA(m_hWnd, id, text, sizeof text);
    return text;
}

// Refills the encryption list, since the choices depend on the authentication: Open allows
// Disabled or WEP, both PSK modes TKIP or AES. An earlier encryption choice is lost and the first
// entry is taken.
void CWLanNSC_RegSecInput::OnSelchangeAuthentication()
{
    m_Encryption.ResetContent();
    if (SelectedText(IDC_REGSEC_AUTH) == "Open") {
        for (const char* text : {"Disabled", "WEP"}) m_Encryption.AddString(text);
    } else {
        for (const char* text : {"TKIP", "AES"}) m_Encryption.AddString(text);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_REGSEC_KEY), TRUE);
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_REGSEC_INDEX), SW_HIDE);
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_REGSEC_INDEX_LABEL), SW_HIDE);
    }
    m_Encryption.SetCurSel(0);
    // Selecting an entry from code sends no CBN_SELCHANGE, so the handler is called directly to
    // update the key controls. Going from WPA-PSK to Open, for example, disables the key field
    // again.
    OnSelchangeEncryption();
}

// The key field is usable for everything but Disabled, and the key index is visible for WEP alone.
void CWLanNSC_RegSecInput::OnSelchangeEncryption()
{
    const CString encryption = SelectedText(IDC_REGSEC_ENC);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_REGSEC_KEY), encryption != "Disabled");
    const int show = encryption == "WEP" ? SW_SHOW : SW_HIDE;
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_REGSEC_INDEX), show);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_REGSEC_INDEX_LABEL), show);
}

// Every refusal returns with the dialog still open, so the user can correct the entry; nothing
// reaches the library before the key is accepted.
void CWLanNSC_RegSecInput::OnOK()
{
    const CString authText = SelectedText(IDC_REGSEC_AUTH);
    // Text that matches neither comparison becomes Wpa2Psk, and likewise Aes below. A new list
    // entry needs its own case here or it silently takes that last value.
    const RegistrarAuth auth = authText == "Open"      ? RegistrarAuth::Open
                               : authText == "WPA-PSK" ? RegistrarAuth::WpaPsk
                                                       : RegistrarAuth::Wpa2Psk;
    const CString encryptionText = SelectedText(IDC_REGSEC_ENC);
    const RegistrarEncryption encryption = encryptionText == "Disabled" ? RegistrarEncryption::Disabled
                                           : encryptionText == "WEP"    ? RegistrarEncryption::Wep
                                           : encryptionText == "TKIP"   ? RegistrarEncryption::Tkip
                                                                        : RegistrarEncryption::Aes;
    // Room for 127 characters, well above the 64 named in the length message, so a key of 65 is
    // read whole and can be reported as too long instead of being cut to fit.
    char key[128] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_REGSEC_KEY, key, sizeof key);
    const CString caption = ReadStringIni("MessageBox", "Msg13_Title", "Wireless configuration");
    if (encryption == RegistrarEncryption::Wep) {
        const int answer = ShowWpsMessageBox(
            m_hWnd,
            ReadStringIni("Registrar", "NSC_Reg_WEPWarring",
                          "Some Access Point may not support WEP encryption correctly in Wi-Fi Protected Setup."
                          "There might be a consistency problem.Do you want to continue?"),
            ReadStringIni("WLanNormalSCPage", "NSC_Title", "Wi-Fi Protected Setup"), MB_ICONQUESTION | MB_YESNO);
        // Anything but Yes, including closing the box, goes back to the dialog.
        if (answer != IDYES) return;
    }
    switch (CheckRegistrarKey(auth, encryption, key)) {
    case SecurityKeyVerdict::WepEmpty:
        ShowWpsMessageBox(m_hWnd, ReadStringIni("MessageBox", "Msg27_Value", "Please enter the WEP key."), caption,
                          MB_ICONERROR);
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_REGSEC_KEY));
        return;
    case SecurityKeyVerdict::WepLength:
        ShowWpsMessageBox(m_hWnd,
                          ReadStringIni("MessageBox", "Msg13_Value", "ASCII key length error! It should be 5 or 13."),
                          caption, MB_ICONERROR);
        SecureZeroMemory(key, sizeof key);
        return;
    case SecurityKeyVerdict::WpaTooShort:
        ShowWpsMessageBox(
            m_hWnd, ReadStringIni("MessageBox", "Msg14_Value", "You must set key with 8 characters at least!"),
            caption, MB_ICONERROR);
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_REGSEC_KEY));
        SecureZeroMemory(key, sizeof key);
        return;
    case SecurityKeyVerdict::WpaTooLong: {
        CString text;
        // The casts are needed because Format takes variable arguments, where a CString object
        // would not be converted to a string pointer. The temporaries live until the call ends.
        text.Format("%s \n%s \n",
                    static_cast<const char*>(
                        ReadStringIni("MessageBox", "Msg18_Value1", "STA mode passphrase length invalid:")),
                    static_cast<const char*>(
                        ReadStringIni("MessageBox", "Msg18_Value2", "Key length can not be more than 64!")));
        ShowWpsMessageBox(m_hWnd, text, caption, MB_ICONERROR);
        SecureZeroMemory(key, sizeof key);
        return;
    }
    case SecurityKeyVerdict::Accepted:
        break;
    }
    // The typed name goes into the credential only. g_szWpsApSsid keeps the access point's current
    // name, which the run needs to reach it.
    char ssid[kWpsSsidMax + 1] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_REGSEC_SSID, ssid, sizeof ssid);
    WpsCredential credential;
    // GetCurSel counts from 0, so the entry "2" is passed as 1.
    BuildRegistrarConfigCredential(ssid, auth, encryption, m_KeyIndex.GetCurSel(), key, &credential);
    SecureZeroMemory(key, sizeof key);
    ZX_WPS_Registrar_APConfig(credential);
    SecureZeroMemory(&credential, sizeof credential);
    // The run below is modal inside this handler, and its message loop would still deliver this
    // dialog's timer; left alive, the watch could end this dialog a second time with IDCANCEL.
    KillTimer(IDT_WPS_SECINPUT_WATCH);
    EndDialog(IDOK);
    // Owned by the parent, because this dialog has already been ended.
    CWLanNSC_RegCfgPage run(GetParent());
    run.DoModal();
}

void CWLanNSC_RegSecInput::OnTimer(UINT_PTR id)
{
    if (id == IDT_WPS_SECINPUT_WATCH && bIsUnplug) {
        KillTimer(IDT_WPS_SECINPUT_WATCH);
        EndDialog(IDCANCEL);
        return;
    }
    Default();
}
