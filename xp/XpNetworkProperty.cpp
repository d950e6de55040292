// The XP edition's profile editor: the controls its template has beyond the main edition's
// (mesh ID, radio measurement, credential source, domain, EAP-FAST provisioning and PAC,
// server-certificate settings), their loading and storing, and the key-format accessors of the
// skin WEP pages.
#include <cstdio>
#include <cstring>

#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/OpModes.h"
#include "sim/include/ZxlLib.h"
#include "station/NetworkProperty.h"
#include "xp/Certificate.h"
#include "xp/XpLinkEngine.h"
#include "xp/XpNetworkPropertyParts.h"

namespace {

// The credential sources in the order of their numbers (the item data).
const char* const kCredentialSourceNames[] = {"Use saved user credential", "Use Windows username and password",
                                              "Automatically prompt user name and password"};

// Lengths the edits allow: one less than their record fields, so that OK never cuts a text.
constexpr int kMeshIdChars = 32, kNameFieldChars = 49;

template <size_t N>
void CopyText(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text, strnlen(text, N - 1));
}

template <size_t N>
CString FieldText(const char (&field)[N])
{
    return CString(field, static_cast<int>(strnlen(field, N)));
}

bool SwitchOn(const char* key) { return ReadUIConfig(key) == "1"; }

} // namespace

bool EditorInMeshMode() { return g_nOpMode == kOpModeMesh; }

void CNetworkProperty::InitEditionControls()
{
    if (!m_pXp) m_pXp = new XpParts;
    XpParts& xp = *m_pXp;
    xp.credentialSource.SubclassDlgItem(IDC_NETPROP_CREDENTIAL_SOURCE, this);
    xp.meshId.SubclassDlgItem(IDC_NETPROP_MESH_ID, this);
    xp.domain.SubclassDlgItem(IDC_NETPROP_DOMAIN, this);
    xp.radioMeasurement.SubclassDlgItem(IDC_NETPROP_RADIO_MEASUREMENT, this);
    xp.provision.SubclassDlgItem(IDC_NETPROP_PROVISION, this);
    xp.pac.SubclassDlgItem(IDC_NETPROP_PAC, this);
    xp.autoPac.SubclassDlgItem(IDC_NETPROP_AUTO_PAC, this);
    xp.settings.SubclassDlgItem(IDC_NETPROP_CERT_SETTINGS, this);

    xp.meshId.LimitText(kMeshIdChars);
    xp.domain.LimitText(kNameFieldChars);

    SetDlgItemText(IDC_NETPROP_MESH_ID_LABEL, ReadStringIni("NetworkProperty", "MeshID", "Mesh ID:"));
    SetDlgItemText(IDC_NETPROP_CERT_SETTINGS, ReadStringIni("Certificate", "Setting", "Setting..."));

    xp.settings.ShowWindow(SwitchOn("CCX_ServerCertificate_SHOW") ? SW_SHOW : SW_HIDE);
    xp.radioMeasurement.ShowWindow(SwitchOn("CCXRM_SHOW") ? SW_SHOW : SW_HIDE);
    xp.credentialSourceShown = ReadUIConfig("CCX_UseMS_SHOW") != "0";
    xp.credentialSource.ShowWindow(xp.credentialSourceShown ? SW_SHOW : SW_HIDE);
    xp.credentialSource.ResetContent();
    for (int i = 0; i < 3; ++i) xp.credentialSource.AddItem(kCredentialSourceNames[i], i);

    // CCX's EAP-FAST and CCKM come together; the station list offers 802.1X from here on.
    xp.cckmShown = SwitchOn("CCX_CCKM_SHOW");
    if (xp.cckmShown) m_EapCombo.AddString("FAST");
    xp.offer8021x = true;
}

void CNetworkProperty::ReleaseEditionParts()
{
    delete m_pXp;
    m_pXp = nullptr;
}

void CNetworkProperty::LoadEditionFields()
{
    if (!m_pXp) return;
    XpParts& xp = *m_pXp;
    const ProfileRecord& r = *m_pProfile;
    // Everything OK stores is shown, so that loading and OK give the record back unchanged.
    xp.meshId.SetWindowText(FieldText(r.szMeshId));
    xp.domain.SetWindowText(FieldText(r.szDomain));
    xp.radioMeasurement.SetCheck(r.bRadioMeasurement ? BST_CHECKED : BST_UNCHECKED);
    xp.credentialSource.SelectIndex(
        r.dwCredentialSource <= CredentialSource::Prompt ? static_cast<int>(r.dwCredentialSource) : -1);
    xp.autoPac.SetCheck(r.dwPacAutomatic ? BST_CHECKED : BST_UNCHECKED);
    // Windows logon or prompted credentials: the saved ones are not typed here (as after a
    // change of the source).
    if ((r.dwFlags & ProfileFlags::Ieee8021x) && xp.credentialSourceShown &&
        r.dwCredentialSource != CredentialSource::Saved) {
        CWnd* credentials[] = {&m_IdentityEdit, &m_PasswordEdit, &m_UserNameEdit, &xp.domain};
        for (CWnd* control : credentials) control->EnableWindow(FALSE);
    }
    const CString reference = FieldText(r.szCertificateName);
    CopyText(m_szUserCertReference, reference);
    // The key text of a WEP key typed as digits starts with its key-format byte: no passphrase to
    // offer, and typing one starts from an empty box, not after that byte.
    if (GetKeyFormat() == 1) {
        m_WpaKeyEdit.SetWindowText("");
        m_WpaConfirmEdit.SetWindowText("");
        m_WpaConfirmEdit.EnableWindow(TRUE);
    }
}

bool CNetworkProperty::OnEditionCommand(UINT id, UINT code)
{
    switch (id) {
    case IDC_NETPROP_CREDENTIAL_SOURCE:
        if (code != CBN_SELCHANGE) return false;
        OnSelchangeCredentialSource();
        return true;
    case IDC_NETPROP_PROVISION:
        if (code != CBN_SELCHANGE) return false;
        OnSelchangeProvisionMode();
        return true;
    case IDC_NETPROP_PAC:
        if (code != CBN_SELCHANGE) return false;
        OnSelchangePac();
        return true;
    case IDC_NETPROP_AUTO_PAC:
        if (code != BN_CLICKED) return false;
        OnClickedAutoSelectPac();
        return true;
    case IDC_NETPROP_CERT_SETTINGS:
        if (code != BN_CLICKED) return false;
        OnClickedCertificateSettings();
        return true;
    default:
        return false;
    }
}

void CNetworkProperty::OnSelchangeCredentialSource()
{
    if (!m_pXp || !m_pXp->credentialSourceShown || !(m_pProfile->dwFlags & ProfileFlags::Ieee8021x)) return;
    XpParts& xp = *m_pXp;
    UpdateSecurityControls();
    const int source = xp.credentialSource.GetSelectedIndex();
    if (source < 0) return;
    m_pProfile->dwCredentialSource = static_cast<uint32_t>(source);
    // Windows logon or a prompt at link time: the saved credentials are not used.
    const BOOL own = source == static_cast<int>(CredentialSource::Saved) ? TRUE : FALSE;
    m_IdentityEdit.EnableWindow(own);
    m_PasswordEdit.EnableWindow(own);
    m_UserNameEdit.EnableWindow(own);
    xp.domain.EnableWindow(own);
    if (source == static_cast<int>(CredentialSource::WindowsLogon)) {
        // The logon texts are shown; the logon password itself never enters the edited record.
        ProfileRecord logon;
        std::memset(&logon, 0, sizeof logon);
        FetchLoginInfo(logon);
        if (logon.szLogonUserName[0] != '\0') {
            xp.domain.SetWindowText(logon.szLogonDomain);
            m_UserNameEdit.SetWindowText(logon.szLogonUserName);
            m_IdentityEdit.SetWindowText(logon.szLogonUserName);
            m_PasswordEdit.SetWindowText(FieldText(m_pProfile->szPassword));
        }
        SecureZeroMemory(&logon, sizeof logon);
    }
    m_UseCertificateCheck.SetCheck(m_pProfile->dwUseCertificate ? BST_CHECKED : BST_UNCHECKED);
    OnClickedUseCertificate();
    xp.autoPac.SetCheck(m_pProfile->dwPacAutomatic ? BST_CHECKED : BST_UNCHECKED);
    OnClickedAutoSelectPac();
}

void CNetworkProperty::OnSelchangeProvisionMode()
{
    if (!m_pXp || !(m_pProfile->dwFlags & ProfileFlags::Ieee8021x)) return;
    const int mode = m_pXp->provision.GetCurSel();
    if (mode >= 0)
        SetFlag(ProfileFlags::FastProvisioningMask, ProfileFlags::FastProvisioningShift, static_cast<uint32_t>(mode));
    OnClickedUseCertificate();
}

void CNetworkProperty::OnSelchangePac()
{
    if (!m_pXp) return;
    const int position = m_pXp->pac.GetCurSel();
    if (position < 0) return;
    m_pProfile->dwPacListPosition = static_cast<uint32_t>(position);
    m_pProfile->dwPacFileIndex = static_cast<uint32_t>(m_pXp->pac.GetItemData(position));
}

void CNetworkProperty::OnClickedAutoSelectPac()
{
    if (!m_pXp || !(m_pProfile->dwFlags & ProfileFlags::Ieee8021x)) return;
    if (Flag(ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift) != ProfileEapType::Fast) return;
    XpParts& xp = *m_pXp;
    if (xp.autoPac.GetCheck() == BST_CHECKED) {
        xp.pac.EnableWindow(FALSE);
        FillPacList();
        xp.pac.SetCurSel(static_cast<int>(m_pProfile->dwPacListPosition));
        m_pProfile->dwPacAutomatic = 1;
    } else {
        xp.pac.EnableWindow(TRUE);
        m_pProfile->dwPacAutomatic = 0;
    }
}

void CNetworkProperty::OnClickedCertificateSettings()
{
    CCertificate dialog(this);
    dialog.m_pRecord = m_pProfile;
    dialog.DoModal();
}

void CNetworkProperty::FillPacList()
{
    if (!m_pXp) return;
    XpParts& xp = *m_pXp;
    ZX_RefreshPacFileNameList();
    xp.pacNames = nullptr;
    xp.pacCount = 0;
    if (!ZX_GetPacFileNameList(&xp.pacNames, &xp.pacCount) || !xp.pacNames || xp.pacCount < 0) xp.pacCount = 0;
    xp.pac.ResetContent();
    for (int i = 0; i < xp.pacCount; ++i) {
        ZxPacFileInfo info;
        std::memset(&info, 0, sizeof info);
        if (!xp.pacNames[i] || !ZX_GetPacFileInfo(xp.pacNames[i], &info) || info.valid != 1) continue;
        info.aid[sizeof info.aid - 1] = '\0';
        info.iid[sizeof info.iid - 1] = '\0';
        char line[300] = {};
        std::snprintf(line, sizeof line, " AID = %s IID = %s ", info.aid, info.iid);
        const int position = xp.pac.AddString(line);
        if (position >= 0) xp.pac.SetItemData(position, static_cast<DWORD_PTR>(i));
    }
    // Without a usable PAC the library provisions one itself.
    if (xp.pac.GetCount() == 0) {
        m_pProfile->dwPacAutomatic = 1;
        xp.autoPac.SetCheck(BST_CHECKED);
    }
}

void CNetworkProperty::FillUserCertList()
{
    m_pXp->userCertHead = ZX_GetUserCertList();
    m_CertificateCombo.ResetContent();
    for (const ZxUserCertEntry* entry = m_pXp->userCertHead; entry; entry = entry->next) {
        char line[300] = {};
        std::snprintf(line, sizeof line, "\"%.*s\" \"%.*s\" ", static_cast<int>(sizeof entry->issuedTo),
                      entry->issuedTo, static_cast<int>(sizeof entry->issuedBy), entry->issuedBy);
        m_CertificateCombo.AddString(line);
    }
}

int CNetworkProperty::GetKeyFormat() const
{
    if (!m_pProfile) return -1;
    const char first = m_pProfile->szKeyText[0];
    return first == 0 ? 0 : first == 1 ? 1 : -1;
}

void CNetworkProperty::SetKeyFormat(char value)
{
    if (m_pProfile) m_pProfile->szKeyText[0] = value;
}
