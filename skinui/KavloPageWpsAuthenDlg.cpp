/*
 * Collects the settings an access point is to be given and passes them on as a WPS credential.
 * Showing the page fills the controls from the stored settings, and a change of the security list
 * rearranges the key and encryption controls. Next checks the input, stores it, hands a converted
 * copy to the driver library, then puts the link status page into its access-point mode and shows
 * it. The list positions are the shared language of these steps: filling, restoring, checking and
 * building the credential all work with them. Local copies of keys and credentials are wiped after
 * use.
 */
#include "skinui/KavloPageWpsAuthenDlg.h"

#include <cstring>

#include "base/Globals.h"
#include "classlib/CDataExchange.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SecurityNames.h"
#include "skinkit/TabSerialDialog.h"
#include "skinkit/WarningMessage.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/KavloPageWpsLinkStatusDlg.h"
#include "skinui/KavloPageWpsListViewDlg.h"
#include "skinui/ProfileWizardFlow.h"
#include "skinui/SkinLibrary.h"
#include "skinui/WpsAuthProfile.h"
#include "skinui/WpsRegistrarRules.h"

namespace {

constexpr COLORREF kLabelBack = 0xFDFDFD;
// Security-name table entries of the two lists.
constexpr int kSecurityNameEntries[] = {12, 13, 14, 16};
// The order matters, because RestoreSettings selects by position: 0 for TKIP and 1 for AES. The
// security entries above are bound in the same way to the kRegistrar constants, which are compared
// with the list's selection.
constexpr int kEncryptionNameEntries[] = {10, 11};

} // namespace

IMPLEMENT_DYNCREATE(CKavloPageWpsAuthenDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageWpsAuthenDlg, CSkinPage)
    ON_CBN_SELCHANGE(kSecurityCombo, OnSelchangeSecurityType)
    ON_BN_CLICKED(kBackButton, OnBack)
    ON_BN_CLICKED(kNextButton, OnNext)
    ON_BN_CLICKED(kExitButton, OnExit)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

void CKavloPageWpsAuthenDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    DDX_Control(dx, kSsidLabel, m_stcSsid);
    DDX_Control(dx, kSsidEdit, m_edtSsid);
    DDX_Control(dx, kEncryptionLabel, m_stcEncryption);
    DDX_Control(dx, kEncryptionCombo, m_cmbEncryption);
    DDX_Control(dx, kSecurityLabel, m_stcSecurity);
    DDX_Control(dx, kSecurityCombo, m_cmbSecurity);
    DDX_Control(dx, kKeyLabel, m_stcKey);
    DDX_Control(dx, kKeyEdit, m_edtKey);
    DDX_Control(dx, kBackButton, m_btnBack);
    DDX_Control(dx, kNextButton, m_btnNext);
    DDX_Control(dx, kExitButton, m_btnExit);
    DDX_Control(dx, kTitle, m_stcTitle);
    DDX_Control(dx, kKeyIndexCombo, m_cmbKeyIndex);
    DDX_Control(dx, kKeyIndexLabel, m_stcKeyIndex);
}

void CKavloPageWpsAuthenDlg::SetupSkin()
{
    const LOGFONTA label = WizardFont("Tahoma", -11, 800);
    for (CTransparentStatic* text : {&m_stcSsid, &m_stcSecurity, &m_stcEncryption, &m_stcKey, &m_stcKeyIndex})
        text->SetFont(0x4F4F4F, &label);
    for (CTransparentStatic* text : {&m_stcEncryption, &m_stcKey, &m_stcKeyIndex}) text->SetBkColor(kLabelBack);
    ShowItem(kEncryptionLabel, true);
    const LOGFONTA title = WizardFont("Arial", -12, 800);
    m_stcTitle.SetFont(0xFFFFFF, &title);

    m_cmbSecurity.ResetContent();
    m_cmbEncryption.ResetContent();
    // Without the name table both lists stay empty, and selecting position 0 below then leaves
    // them with no selection.
    if (g_pSecurityNames) {
        for (int entry : kSecurityNameEntries) m_cmbSecurity.AddString(g_pSecurityNames[entry]);
        for (int entry : kEncryptionNameEntries) m_cmbEncryption.AddString(g_pSecurityNames[entry]);
    }
    m_cmbSecurity.SetCurSel(0);
    m_cmbEncryption.SetCurSel(0);
    m_cmbKeyIndex.ResetContent();
    for (const char* index : {"1", "2", "3", "4"}) m_cmbKeyIndex.AddString(index);
    m_cmbKeyIndex.SetCurSel(0);

    m_btnBack.SetBitmaps(1034, 1033, g_hKavloIMG, 0);
    m_btnNext.SetBitmaps(1031, 1030, g_hKavloIMG, 0);
    m_btnExit.SetBitmaps(1036, 1035, g_hKavloIMG, 0);
}

BOOL CKavloPageWpsAuthenDlg::OnInitDialog()
{
    CSkinPage::OnInitDialog(); // binds the controls, SetupSkin
    // The limits match the buffers of ValidateInput and SendApConfig: 32 characters of SSID fit
    // its 33 bytes and 64 characters of key fit its 65, each with the terminator.
    m_edtSsid.SendMessage(EM_LIMITTEXT, 32, 0);
    m_edtKey.SendMessage(EM_LIMITTEXT, 64, 0);
    return TRUE;
}

void CKavloPageWpsAuthenDlg::ShowItem(int id, bool show)
{
    if (HWND item = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

void CKavloPageWpsAuthenDlg::EnableItem(int id, bool enable)
{
    if (HWND item = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(item, enable ? TRUE : FALSE);
}

// Runs when the user picks an entry. A selection made with SetCurSel sends no change notification,
// so RestoreSettings has to arrange the controls itself; a change to the layout here usually needs
// its counterpart there.
void CKavloPageWpsAuthenDlg::OnSelchangeSecurityType()
{
    switch (m_cmbSecurity.GetCurSel()) {
    case kRegistrarWep:
        // A WEP key has no cipher to choose, so the encryption pair gives way to the key index
        // pair.
        ShowItem(kEncryptionLabel, false);
        ShowItem(kEncryptionCombo, false);
        ShowItem(kKeyIndexCombo, true);
        ShowItem(kKeyIndexLabel, true);
        // The access point gets the first key; the index is shown, not chosen.
        m_cmbKeyIndex.SetCurSel(0);
        EnableItem(kKeyIndexCombo, false);
        m_stcKeyIndex.SetText(g_LangTable.IDS_LAB_TRANS_KEY);
        m_stcKey.SetText(g_LangTable.IDS_LAB_KEY);
        EnableItem(kKeyEdit, true);
        break;
    case kRegistrarWpaPsk:
    case kRegistrarWpa2Psk:
        ShowItem(kKeyIndexCombo, false);
        ShowItem(kKeyIndexLabel, false);
        ShowItem(kEncryptionCombo, true);
        EnableItem(kEncryptionCombo, true);
        ShowItem(kEncryptionLabel, true);
        m_stcEncryption.SetText(g_LangTable.IDS_LAB_ENC_TYPE);
        ShowItem(kKeyLabel, true);
        ShowItem(kKeyEdit, true);
        EnableItem(kKeyLabel, true);
        EnableItem(kKeyEdit, true);
        m_stcKey.SetText(g_LangTable.IDS_LAB_PRE_KEY);
        break;
    default:
        // With no security there is nothing to enter: the key index pair is hidden, while the
        // encryption list and the key field are just disabled.
        ShowItem(kKeyIndexCombo, false);
        ShowItem(kKeyIndexLabel, false);
        EnableItem(kEncryptionCombo, false);
        EnableItem(kKeyEdit, false);
        break;
    }
}

void CKavloPageWpsAuthenDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    // Reloads at each showing, so edits that were not confirmed with Next are replaced by the
    // stored settings.
    if (show) RestoreSettings();
}

void CKavloPageWpsAuthenDlg::RestoreSettings()
{
    for (int id : {kSsidLabel, kSsidEdit, kSecurityLabel, kSecurityCombo}) ShowItem(id, true);
    WpsCredential credential;
    const BOOL loaded = LoadAuthProfile(&credential);
    // Stored settings with an empty SSID do not touch the security controls; they only lead to the
    // default name further down. The authentication type is tested before the encryption type, so
    // the None and WEP branches concern credentials that are neither WPA-PSK nor WPA2-PSK.
    if (loaded && credential.ssid[0]) {
        if (credential.authType == WpsAuthType::WpaPsk || credential.authType == WpsAuthType::Wpa2Psk) {
            m_cmbSecurity.SetCurSel(credential.authType == WpsAuthType::WpaPsk ? kRegistrarWpaPsk : kRegistrarWpa2Psk);
            ShowItem(kKeyIndexLabel, false);
            ShowItem(kEncryptionLabel, true);
            ShowItem(kKeyIndexCombo, false);
            ShowItem(kEncryptionCombo, true);
            if (credential.encryptionType == WpsEncryptionType::Tkip ||
                credential.encryptionType == WpsEncryptionType::Aes) {
                m_cmbEncryption.SetCurSel(credential.encryptionType == WpsEncryptionType::Tkip ? 0 : 1);
                char key[sizeof credential.networkKey] = {};
                // One byte less than the field is copied into a zeroed buffer of the field's size,
                // so the text ends with a terminator even when the field is completely filled.
                std::memcpy(key, credential.networkKey, sizeof credential.networkKey - 1);
                m_edtKey.SetWindowText(key);
                SecureZeroMemory(key, sizeof key);
            }
        } else if (credential.encryptionType == WpsEncryptionType::None) {
            m_cmbSecurity.SetCurSel(kRegistrarDisable);
            EnableItem(kEncryptionCombo, false);
            ShowItem(kKeyIndexCombo, false);
            EnableItem(kKeyEdit, false);
        } else if (credential.encryptionType == WpsEncryptionType::Wep) {
            m_cmbSecurity.SetCurSel(kRegistrarWep);
            ShowItem(kEncryptionLabel, false);
            ShowItem(kKeyIndexLabel, true);
            ShowItem(kEncryptionCombo, false);
            ShowItem(kKeyIndexCombo, true);
            // The stored key index counts from 1 and the list from 0: a stored 1 selects position
            // 0, which shows "1", and a stored 4 selects position 3.
            m_cmbKeyIndex.SetCurSel(static_cast<int>(credential.wepKeyIndex) - 1);
            EnableItem(kKeyEdit, true);
            // A field of 26 characters carries no terminator.
            char key[sizeof credential.wepKeys[0] + 1] = {};
            std::memcpy(key, credential.wepKeys[0], sizeof credential.wepKeys[0]);
            m_edtKey.SetWindowText(key);
            SecureZeroMemory(key, sizeof key);
        }
    }
    if (loaded && !credential.ssid[0]) std::strcpy(credential.ssid, kDefaultSsid);
    // Forces an end on the text before it goes to the edit field, whatever the stored bytes were.
    // If loading failed, the credential's SSID is not used at all and the field is emptied.
    credential.ssid[sizeof credential.ssid - 1] = '\0';
    m_edtSsid.SetWindowText(loaded ? credential.ssid : "");
    // The loaded credential holds the network key in clear, so it is wiped once the controls have
    // their values.
    SecureZeroMemory(&credential, sizeof credential);
}

BOOL CKavloPageWpsAuthenDlg::ValidateInput()
{
    char ssid[33] = {};
    ::GetDlgItemTextA(m_hWnd, kSsidEdit, ssid, sizeof ssid);
    char key[65] = {};
    ::GetDlgItemTextA(m_hWnd, kKeyEdit, key, sizeof key);
    const RegistrarInputVerdict verdict = CheckRegistrarInput(ssid, m_cmbSecurity.GetCurSel(), key);
    // Wiped before the verdict is looked at, so none of the returns below leaves this copy of the
    // key on the stack, nor does it stay there while a warning is open.
    SecureZeroMemory(key, sizeof key);
    switch (verdict) {
    case RegistrarInputVerdict::Accepted:
        return TRUE;
    case RegistrarInputVerdict::SsidEmpty:
        ShowWarningMessage(g_LangTable.IDS_ADHOCINPUTSSID);
        return FALSE;
    case RegistrarInputVerdict::WepKeyEmpty:
        ShowWarningMessage(g_LangTable.IDS_MSG_WPS_WEPKEY_ERROR2);
        return FALSE;
    case RegistrarInputVerdict::WepKeyLength:
        ShowWarningMessage(g_LangTable.IDS_MSG_WEPKEY_ERROR2);
        return FALSE;
    case RegistrarInputVerdict::WepKey64NotHex:
        ShowWarningMessage(g_LangTable.IDS_MSG_WEPKEY_ERROR1);
        return FALSE;
    case RegistrarInputVerdict::WepKey128NotHex:
        ShowWarningMessage(g_LangTable.IDS_MSG_WEPKEY_ERROR3);
        return FALSE;
    case RegistrarInputVerdict::PreSharedKey:
        ShowWarningMessage(g_LangTable.IDS_MSG_PREKEY_ERROR);
        return FALSE;
    }
    // Reached only by a verdict without a case above; such input counts as refused.
    return FALSE;
}

// Reads the fields afresh and checks nothing, so ValidateInput must have accepted them first, as
// OnNext sees to.
int CKavloPageWpsAuthenDlg::SendApConfig()
{
    char ssid[33] = {};
    ::GetDlgItemTextA(m_hWnd, kSsidEdit, ssid, sizeof ssid);
    char key[65] = {};
    ::GetDlgItemTextA(m_hWnd, kKeyEdit, key, sizeof key);
    // The selections go in as list positions; the key index is 0 for the first key.
    WpsCredential credential = BuildRegistrarPageCredential(ssid, m_cmbSecurity.GetCurSel(),
                                                            m_cmbEncryption.GetCurSel(), m_cmbKeyIndex.GetCurSel(), key);
    SecureZeroMemory(key, sizeof key);
    // The page's own form of the credential is stored, since RestoreSettings reads that form back;
    // the library gets a converted copy. Storing comes first, so the settings are kept whatever
    // the library call returns.
    SaveAuthProfile(credential);
    WpsCredential library = ToLibraryCredential(credential);
    const int result = ZX_WPS_Registrar_APConfig(library);
    // Both forms carry the key, so both are wiped.
    SecureZeroMemory(&credential, sizeof credential);
    SecureZeroMemory(&library, sizeof library);
    return result;
}

void CKavloPageWpsAuthenDlg::SaveAuthProfile(const WpsCredential& credential) { SaveWpsAuthProfile(credential); }

BOOL CKavloPageWpsAuthenDlg::LoadAuthProfile(WpsCredential* credential) { return LoadWpsAuthProfile(credential); }

void CKavloPageWpsAuthenDlg::OnBack()
{
    // Neither checks nor stores the input; the next showing starts again from the stored settings.
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (main && g_pTabSerial) g_pTabSerial->ShowPage(main->m_pWpsListViewPage);
}

void CKavloPageWpsAuthenDlg::OnNext()
{
    if (!ValidateInput()) return;
    SendApConfig();
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!main || !main->m_pWpsLinkStatusPage || !g_pTabSerial) return;
    // The mode has to be set before the page is shown, because showing it starts the session, and
    // the mode decides which kind is started.
    main->m_pWpsLinkStatusPage->m_nMode = CKavloPageWpsLinkStatusDlg::kModeApConfig;
    g_pTabSerial->ShowPage(main->m_pWpsLinkStatusPage);
}

void CKavloPageWpsAuthenDlg::OnExit()
{
    if (CKavloPageMainUIDlg* main = MainUIDlg()) main->OnAdapter();
}
