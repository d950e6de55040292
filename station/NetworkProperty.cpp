#include "NetworkProperty.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/PropertyView.h"
#include "base/ShellServices.h"
#include "base/TraceLog.h"
#include "classlib/CDataExchange.h"
#include "classlib/CWinApp.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "station/DialogTemplateForm.h"
#include "station/ProfileEditorRules.h"
#include "station/ProfileEditorTables.h"
#include "station/TextFormat.h"
#include "station/WLanProfilePage.h"

IMPLEMENT_DYNCREATE(CNetworkProperty, CPropertyViewPage)

BEGIN_MESSAGE_MAP(CNetworkProperty, CPropertyViewPage)
    ON_CBN_SELCHANGE(IDC_NETPROP_KEY_INDEX, OnSelchangeKeyIndex)
    ON_BN_CLICKED(IDC_NETPROP_ASCII, OnClickedAscii)
    ON_BN_CLICKED(IDC_NETPROP_PASSPHRASE, OnClickedPassphrase)
    ON_EN_CHANGE(IDC_NETPROP_KEY_TEXT, OnChangePassphrase)
    ON_CBN_SELCHANGE(IDC_NETPROP_KEY_LENGTH, OnSelchangeKeyLength)
    ON_BN_CLICKED(IDC_NETPROP_ADHOC, OnClickedAdHoc)
    ON_CBN_SELCHANGE(IDC_NETPROP_AUTH, OnSelchangeAuthentication)
    ON_CBN_SELCHANGE(IDC_NETPROP_ENCRYPTION, OnSelchangeEncryption)
    ON_EN_SETFOCUS(IDC_NETPROP_WPA_KEY, OnSetfocusKey)
    ON_CBN_SELCHANGE(IDC_NETPROP_EAP, OnSelchangeEapType)
    ON_CBN_SELCHANGE(IDC_NETPROP_CERT, OnSelchangeCertificate)
    ON_CBN_SELCHANGE(IDC_NETPROP_TUNNEL, OnSelchangeTunnel)
    ON_BN_CLICKED(IDC_NETPROP_USE_CERT, OnClickedUseCertificate)
    ON_BN_CLICKED(IDC_NETPROP_ASTERISKED, OnClickedAsterisked)
    ON_BN_CLICKED(IDC_NETPROP_AUTO_CHANNEL, OnClickedAutoChannel)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

const char kSection[] = "NetworkProperty";

struct Caption {
    int id;
    const char* section;
    const char* key;
    const char* defaultText;
};

const Caption kCaptions[] = {
    {IDOK, "BUTTON", "IDOK", "&OK"},
    {IDCANCEL, "BUTTON", "IDCANCEL", "&Cancel"},
    {IDC_NETPROP_NAME_LABEL, kSection, "ProfileName", "Profile Name:"},
    {IDC_NETPROP_SSID_LABEL, kSection, "NetworkName", "Network Name(SSID):"},
    {IDC_NETPROP_ADHOC, kSection, "AD_HOC",
     "This is a computer-to-computer(ad hoc) network; wireless access points are not used."},
    {IDC_NETPROP_CHANNEL_LABEL, kSection, "Channel", "Channel:"},
    {IDC_NETPROP_AUTO_CHANNEL, kSection, "AUTO_Channel", "AUTO Channel"},
    {IDC_NETPROP_SECURITY_GROUP, kSection, "Wireless_network_security", "Wireless network security"},
    {IDC_NETPROP_KEY_TEXT_LABEL, kSection, "TEXT_Key", "This network requires a key for the following:"},
    {IDC_NETPROP_AUTH_LABEL, kSection, "Network_Authentication", "Network Authentication:"},
    {IDC_NETPROP_ENCRYPTION_LABEL, kSection, "Data_encryption", "Data encryption:"},
    {IDC_NETPROP_ASCII, kSection, "ASCII", "ASCII"},
    {IDC_NETPROP_PASSPHRASE, kSection, "PASSPHRASE", "PASSPHRASE"},
    {IDC_NETPROP_KEY_LENGTH_LABEL, kSection, "KEYLENGTH", "Key Length:"},
    {IDC_NETPROP_KEY_INDEX_LABEL, kSection, "Key_index", "Key index (advanced):"},
    {IDC_NETPROP_ASTERISKED, kSection, "ASTERISKED", "Asterisked Network Key"},
    {IDC_NETPROP_KEY_LABEL, kSection, "Network_key", "Network key:"},
    {IDC_NETPROP_CONFIRM_LABEL, kSection, "Confirm_network_key", "Confirm network key:"},
    {IDC_NETPROP_8021X_GROUP, kSection, "8021x", "802.1x configure"},
    {IDC_NETPROP_EAP_LABEL, kSection, "EAP_TYPE", "EAP TYPE :"},
    {IDC_NETPROP_TUNNEL_LABEL, kSection, "TUNNEL", "Tunnel :"},
    {IDC_NETPROP_USERNAME_LABEL, kSection, "UserName", "Username :"},
    {IDC_NETPROP_IDENTITY_LABEL, kSection, "Identity", "Identity :"},
    {IDC_NETPROP_PASSWORD_LABEL, kSection, "Password", "Password :"},
    {IDC_NETPROP_CERT_LABEL, kSection, "Certificate", "Certificate :"},
};

// A string resource of the program, or "1" when it has none (the switch is then on).
CString SwitchDefault(UINT id)
{
    char text[16] = {};
    if (::LoadStringA(AfxGetResourceHandle(), id, text, sizeof text) <= 0) return "1";
    return text;
}

// A stored text field may lack its terminator; it is cut at the field's end.
template <size_t N>
void TerminateField(char (&field)[N])
{
    field[N - 1] = '\0';
}

// The text of a field that may lack its terminator, cut at the field's end.
template <size_t N>
CString FieldText(const char (&field)[N])
{
    return CString(field, static_cast<int>(strnlen(field, N)));
}

// The lists the window was made with: their entries are the editor's, not a record's.
std::vector<HWND> FilledLists(HWND dialog)
{
    std::vector<HWND> lists;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char type[16] = {};
        ::GetClassNameA(child, type, sizeof type);
        if (lstrcmpiA(type, "ComboBox") == 0 && ::SendMessageA(child, CB_GETCOUNT, 0, 0) > 0) lists.push_back(child);
    }
    return lists;
}

// Every control as if no record had been shown: edits empty, boxes unchecked, the lists the
// window was made with on their first entry and the lists a record fills empty. Whatever a
// record has is set again from it, so nothing of the record shown before stays (an 802.1X
// password under an open profile, the inner methods of another EAP type).
void EmptyControls(HWND dialog, const std::vector<HWND>& startLists)
{
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char type[16] = {};
        ::GetClassNameA(child, type, sizeof type);
        if (lstrcmpiA(type, "Edit") == 0) {
            ::SetWindowTextA(child, "");
        } else if (lstrcmpiA(type, "Button") == 0) {
            ::SendMessageA(child, BM_SETCHECK, BST_UNCHECKED, 0);
        } else if (lstrcmpiA(type, "ComboBox") == 0) {
            if (std::find(startLists.begin(), startLists.end(), child) != startLists.end())
                ::SendMessageA(child, CB_SETCURSEL, 0, 0);
            else
                ::SendMessageA(child, CB_RESETCONTENT, 0, 0);
        }
    }
}

} // namespace

CNetworkProperty::CNetworkProperty() : CPropertyViewPage(IDD, 0), m_pProfile(&m_Profile)
{
    std::memset(&m_Profile, 0, sizeof m_Profile);
    std::memset(m_szKeyTable, 0, sizeof m_szKeyTable);
    std::memset(m_Channels, 0, sizeof m_Channels);
}

CNetworkProperty::CNetworkProperty(ProfileRecord* record, BOOL apMode, BOOL nameEditable, BOOL ssidEditable,
                                   CWnd* parent)
    : CNetworkProperty()
{
    m_pParentWnd = parent;
    m_pCallerProfile = record;
    m_bModalForm = true;
    m_bApMode = apMode ? 1 : 0;
    m_bNameEditable = nameEditable ? 1 : 0;
    m_bSsidEditable = ssidEditable ? 1 : 0;
}

CNetworkProperty::~CNetworkProperty()
{
    ReleaseEditionParts();
    std::memset(m_szKeyTable, 0, sizeof m_szKeyTable);
    std::memset(&m_Profile, 0, sizeof m_Profile);
    std::memset(&m_LoadedProfile, 0, sizeof m_LoadedProfile);
}

INT_PTR CNetworkProperty::DoModal()
{
    // The template is laid out as a tab page (a child without caption); on its own it needs a
    // caption and a frame.
    std::vector<unsigned char> popup;
    HINSTANCE resources = AfxGetResourceHandle();
    if (HRSRC found = ::FindResourceA(resources, MAKEINTRESOURCEA(IDD), reinterpret_cast<LPCSTR>(RT_DIALOG))) {
        HGLOBAL loaded = ::LoadResource(resources, found);
        const void* data = loaded ? ::LockResource(loaded) : nullptr;
        popup = PopupFormOfDialogTemplate(data, ::SizeofResource(resources, found));
    }
    if (!popup.empty()) InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(popup.data()));
    const INT_PTR result = CPropertyViewPage::DoModal();
    m_templateIndirect = nullptr;
    return result;
}

void CNetworkProperty::DoDataExchange(CDataExchange* dx)
{
    CPropertyViewPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_NETPROP_NAME_LABEL, m_NameLabel);
    DDX_Control(dx, IDC_NETPROP_NAME, m_NameEdit);
    DDX_Control(dx, IDC_NETPROP_SSID, m_SsidEdit);
    DDX_Control(dx, IDC_NETPROP_ADHOC, m_AdHocCheck);
    DDX_Control(dx, IDC_NETPROP_CHANNEL_LABEL, m_ChannelLabel);
    DDX_Control(dx, IDC_NETPROP_CHANNEL, m_ChannelCombo);
    DDX_Control(dx, IDC_NETPROP_AUTO_CHANNEL, m_AutoChannelCheck);
    DDX_Control(dx, IDC_NETPROP_AUTH, m_AuthCombo);
    DDX_Control(dx, IDC_NETPROP_ENCRYPTION, m_EncryptionCombo);
    DDX_Control(dx, IDC_NETPROP_ASCII, m_AsciiCheck);
    DDX_Control(dx, IDC_NETPROP_PASSPHRASE, m_PassphraseCheck);
    DDX_Control(dx, IDC_NETPROP_KEY_TEXT, m_KeyTextEdit);
    DDX_Control(dx, IDC_NETPROP_KEY_LENGTH_LABEL, m_KeyLengthLabel);
    DDX_Control(dx, IDC_NETPROP_KEY_LENGTH, m_KeyLengthCombo);
    DDX_Control(dx, IDC_NETPROP_KEY_INDEX_LABEL, m_KeyIndexLabel);
    DDX_Control(dx, IDC_NETPROP_KEY_INDEX, m_KeyIndexCombo);
    DDX_Control(dx, IDC_NETPROP_ASTERISKED, m_AsteriskCheck);
    DDX_Control(dx, IDC_NETPROP_WPA_KEY, m_WpaKeyEdit);
    DDX_Control(dx, IDC_NETPROP_WPA_CONFIRM, m_WpaConfirmEdit);
    DDX_Control(dx, IDC_NETPROP_EAP, m_EapCombo);
    DDX_Control(dx, IDC_NETPROP_TUNNEL, m_TunnelCombo);
    DDX_Control(dx, IDC_NETPROP_USERNAME, m_UserNameEdit);
    DDX_Control(dx, IDC_NETPROP_IDENTITY, m_IdentityEdit);
    DDX_Control(dx, IDC_NETPROP_PASSWORD, m_PasswordEdit);
    DDX_Control(dx, IDC_NETPROP_CERT, m_CertificateCombo);
    DDX_Control(dx, IDC_NETPROP_USE_CERT, m_UseCertificateCheck);
}

BOOL CNetworkProperty::OnInitDialog()
{
    CPropertyViewPage::OnInitDialog();
    // A page only counts as in use while it is the active tab (OnSetActive).
    if (m_bModalForm) g_bProfileEditorOpen = 1;

    m_NameEdit.LimitText(49);
    m_SsidEdit.LimitText(32);
    // No box takes more than its record field keeps: OK would store the text cut.
    m_KeyTextEdit.LimitText(kKeyTextSize - 1);
    m_UserNameEdit.LimitText(static_cast<int>(sizeof m_Profile.szUserName) - 1);
    m_IdentityEdit.LimitText(static_cast<int>(sizeof m_Profile.szIdentity) - 1);
    m_PasswordEdit.LimitText(static_cast<int>(sizeof m_Profile.szPassword) - 1);
    m_AsteriskCheck.SetCheck(BST_CHECKED);
    ShowAsteriskBox();
    std::memset(m_szKeyTable, 0, sizeof m_szKeyTable);

    SetCaptions();
    LoadSecurityNameTexts();
    ReadProfileEditorSwitches(SwitchDefault(IDS_NETPROP_WPA2_DEFAULT), SwitchDefault(IDS_NETPROP_AP_WPA_PSK_DEFAULT));
    FillChannelList();

    const char* const keyIndexes[] = {"1", "2", "3", "4"};
    for (const char* text : keyIndexes) m_KeyIndexCombo.AddString(text);
    m_KeyLengthCombo.AddString("64 Bits");
    m_KeyLengthCombo.AddString("128 Bits");
    m_KeyLengthCombo.SetCurSel(0);
    for (int i = 1; i < 6; ++i) m_EapCombo.AddString(EapTypeNames[i]);
    m_EapCombo.SetCurSel(0);

    m_HexKeyEdit.SubclassDlgItem(IDC_NETPROP_HEX_KEY, this);
    m_HexConfirmEdit.SubclassDlgItem(IDC_NETPROP_HEX_CONFIRM, this);
    InitEditionControls();
    m_StartLists = FilledLists(m_hWnd);

    if (m_bModalForm && m_pCallerProfile)
        LoadProfile(m_pCallerProfile, m_bApMode, m_bNameEditable, m_bSsidEditable);
    else
        LoadBlankProfile();
    NotifyProfileEditorWindowMade();
    return TRUE;
}

void CNetworkProperty::SetCaptions()
{
    SetWindowText(ReadStringIni("EzsetupApASet", "StepName", "Wireless Network Properties"));
    for (const Caption& caption : kCaptions)
        SetDlgItemText(caption.id, ReadStringIni(caption.section, caption.key, caption.defaultText));
}

void CNetworkProperty::FillChannelList()
{
    m_ChannelCombo.ResetContent();
    BYTE channels[256] = {};
    int count = ZX_GetChannelList(channels);
    if (count < 0) count = 0;
    if (count > kMaxChannels) count = kMaxChannels;
    std::memcpy(m_Channels, channels, static_cast<size_t>(count));
    m_nChannelCount = count;
    for (int i = 0; i < count; ++i)
        m_ChannelCombo.AddString(
            ChannelEntryText(m_Channels[i], ChannelToFrequency(m_Channels[i]), g_LangTable.IDS_VAL_MHZ));
}

void CNetworkProperty::ShowAsteriskBox()
{
    m_AsteriskCheck.EnableWindow(g_bEnableAsterisked ? TRUE : FALSE);
    m_AsteriskCheck.ShowWindow(g_bEnableAsterisked ? SW_SHOW : SW_HIDE);
}

int CNetworkProperty::FindChannelIndex(int channel) const
{
    return FindChannelPosition(m_Channels, m_nChannelCount, channel);
}

void CNetworkProperty::LoadBlankProfile()
{
    ProfileRecord blank;
    std::memset(&blank, 0, sizeof blank);
    blank.dwFlags = ProfileFlags::Infrastructure;
    LoadProfile(&blank, FALSE, TRUE, TRUE);
}

void CNetworkProperty::SetStoredTwin(int place)
{
    char name[sizeof m_Profile.szProfileName + 1] = {};
    std::memcpy(name, m_Profile.szProfileName, sizeof m_Profile.szProfileName);
    m_strStoredName = name;
    m_nStoredTwin = place;
}

void CNetworkProperty::LoadProfile(const ProfileRecord* record, BOOL apMode, BOOL nameEditable, BOOL ssidEditable)
{
    if (!record) return;
    // 1. Start from empty controls and a copy of the record.
    EmptyControls(m_hWnd, m_StartLists);
    std::memcpy(&m_LoadedProfile, record, sizeof m_LoadedProfile);
    if (record != &m_Profile) std::memcpy(&m_Profile, record, sizeof m_Profile);
    m_pProfile = &m_Profile;
    m_strStoredName.Empty();
    m_nStoredTwin = 0;
    m_bApMode = apMode ? 1 : 0;
    m_bNameEditable = nameEditable ? 1 : 0;
    m_bSsidEditable = ssidEditable ? 1 : 0;
    m_AsteriskCheck.SetCheck(BST_CHECKED);
    ShowAsteriskBox();
    std::memset(m_szKeyTable, 0, sizeof m_szKeyTable);

    // 2, 3. Name and SSID.
    LoadNameAndSsid();

    // 4. Channel.
    LoadChannel();

    // 5, 6. Network type; the key edits are repainted.
    m_AdHocCheck.SetCheck((m_Profile.dwFlags & ProfileFlags::Infrastructure) ? BST_UNCHECKED : BST_CHECKED);
    const CWnd* keyEdits[] = {&m_HexKeyEdit, &m_HexConfirmEdit, &m_WpaKeyEdit, &m_WpaConfirmEdit};
    for (const CWnd* edit : keyEdits)
        if (edit->m_hWnd) ::InvalidateRect(edit->m_hWnd, nullptr, TRUE);

    // 7. Key index and WEP keys into the key table.
    LoadWepKeys();

    // 8. Authentication list and the entry of the record.
    BuildAuthenticationList();
    if (m_Profile.wKeyIndex == kProfileKeyIndexFromSurvey)
        SelectAuthenticationForSurveyRecord();
    else
        SelectAuthenticationForStoredRecord();

    // 9. The WPA key and the 802.1X texts.
    LoadTypedTexts();

    // 10. Dependent controls.
    OnClickedAdHoc();
    OnSelchangeAuthentication();
    // The scanned record's cipher is chosen now; from here on it is key 1 like any other.
    if (m_Profile.wKeyIndex == kProfileKeyIndexFromSurvey) m_Profile.wKeyIndex = 0;
    OnSelchangeEapType();
    m_UseCertificateCheck.SetCheck(m_Profile.dwUseCertificate ? BST_CHECKED : BST_UNCHECKED);
    OnClickedUseCertificate();

    // 11. Windows 7's hosted network has fixed settings.
    ApplyHostedNetworkForm(IsHostedNetworkProfile(m_Profile.szProfileName, g_nOSVersion));

    // 12. Certificates.
    LoadCertificateChoice();

    // 13. The edition's own fields.
    LoadEditionFields();
}

void CNetworkProperty::LoadNameAndSsid()
{
    // Each is editable again as soon as its reason to lock is gone, so a record shown after an
    // ad hoc one can be named.
    const bool infrastructure = (m_Profile.dwFlags & ProfileFlags::Infrastructure) != 0;
    m_NameEdit.LimitText(49);
    m_SsidEdit.LimitText(32);
    TerminateField(m_Profile.szProfileName);
    TerminateField(m_Profile.szSsid);
    m_NameEdit.SetWindowText(m_Profile.szProfileName);
    m_SsidEdit.SetWindowText(m_Profile.szSsid);
    // A network that hides its SSID is named by the user: the name opens with the SSID.
    const bool hiddenNetwork = !m_bSsidEditable && m_Profile.szSsid[0] == '\0';
    const bool nameOpen = (m_bNameEditable || hiddenNetwork) && infrastructure;
    const bool ssidOpen = m_bSsidEditable || hiddenNetwork;
    m_NameEdit.EnableWindow(nameOpen);
    m_SsidEdit.EnableWindow(ssidOpen);
    // Shown again after an ad hoc record, which hides them (the access point's form keeps them).
    m_NameLabel.ShowWindow(SW_SHOW);
    m_NameEdit.ShowWindow(SW_SHOW);
    // The scan told the hidden network's type.
    m_AdHocCheck.EnableWindow(nameOpen && ssidOpen && !hiddenNetwork);
}

void CNetworkProperty::LoadTypedTexts()
{
    // A stored WPA key is shown without asking for the confirmation again.
    TerminateField(m_Profile.szKeyText);
    m_WpaKeyEdit.SetWindowText(m_Profile.szKeyText);
    m_WpaConfirmEdit.SetWindowText(m_Profile.szKeyText);
    m_WpaKeyEdit.LimitText(64);
    m_WpaConfirmEdit.LimitText(64);
    m_WpaConfirmEdit.EnableWindow(m_Profile.szKeyText[0] == '\0');
    // The 802.1X texts of every record, so that a record without 802.1X shows its own (mostly
    // none), never those of the record shown before.
    m_IdentityEdit.SetWindowText(FieldText(m_Profile.szIdentity));
    m_PasswordEdit.SetWindowText(FieldText(m_Profile.szPassword));
    m_UserNameEdit.SetWindowText(FieldText(m_Profile.szUserName));
}

void CNetworkProperty::LoadCertificateChoice()
{
    FillCertificateList();
    const int certificates = m_CertificateCombo.GetCount();
    if ((m_Profile.dwFlags & ProfileFlags::Ieee8021x) &&
        m_Profile.dwCertificateIndex < static_cast<uint32_t>(certificates))
        m_CertificateCombo.SetCurSel(static_cast<int>(m_Profile.dwCertificateIndex));
}

void CNetworkProperty::LoadChannel()
{
    if (AdapterInApMode() && g_nChipType == 2) {
        int plan = 0;
        int channel = 0;
        ZX_GetStatusChannelInfo(&plan, &channel);
        m_Profile.wChannel = static_cast<uint16_t>(channel);
        const bool automatic = ZX_GetAUTOChannel() != 0;
        m_AutoChannelCheck.SetCheck(automatic ? BST_CHECKED : BST_UNCHECKED);
        m_ChannelCombo.EnableWindow(!automatic);
        m_AutoChannelCheck.ShowWindow(SW_SHOW);
    } else {
        m_ChannelCombo.EnableWindow(TRUE);
        m_AutoChannelCheck.ShowWindow(SW_HIDE);
        m_AutoChannelCheck.SetCheck(BST_UNCHECKED);
    }
    m_ChannelCombo.SetCurSel(FindChannelIndex(m_Profile.wChannel));
}

void CNetworkProperty::LoadWepKeys()
{
    // A stored index outside 0-3 (the survey mark or a damaged value) shows key 1.
    m_nKeyIndex = KeyIndexToShow(m_Profile.wKeyIndex);
    m_KeyIndexCombo.SetCurSel(m_nKeyIndex);
    if (m_Profile.dwFlags & ProfileFlags::Privacy) {
        for (int i = 0; i < 4; ++i) {
            const int length = m_Profile.wWepKeyLength[i];
            if (length <= 0) continue;
            const int bytes = length > 16 ? 16 : length; // a key slot holds 16 bytes
            BytesToHexString(m_Profile.wepKey[i], bytes, m_szKeyTable[i], length == kWep64KeyLength ? 10 : 26, false);
        }
    }
    ShowHexKeys(m_szKeyTable[m_nKeyIndex]);
}

void CNetworkProperty::ShowHexKeys(const char* text)
{
    m_HexKeyEdit.SetWindowText(text);
    m_HexConfirmEdit.SetWindowText(text);
}

void CNetworkProperty::ApplyHostedNetworkForm(bool hosted)
{
    m_bHostedForm = hosted ? 1 : 0;
    const int show = hosted ? SW_HIDE : SW_SHOW;
    // Shown again for any other record, so the next profile has its channel and key controls.
    const int ids[] = {IDC_NETPROP_ADHOC,     IDC_NETPROP_CHANNEL_LABEL,   IDC_NETPROP_CHANNEL,
                       IDC_NETPROP_KEY_INDEX, IDC_NETPROP_KEY_INDEX_LABEL, IDC_NETPROP_PASSPHRASE,
                       IDC_NETPROP_ASCII,     IDC_NETPROP_KEY_TEXT};
    for (int id : ids) {
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show);
    }
    m_AuthCombo.EnableWindow(!hosted);
    m_EncryptionCombo.EnableWindow(!hosted);
    if (!hosted) return;
    m_AutoChannelCheck.ShowWindow(SW_HIDE);
    m_KeyLengthLabel.ShowWindow(SW_HIDE);
    m_KeyLengthCombo.ShowWindow(SW_HIDE);
}

void CNetworkProperty::OnClickedAutoChannel()
{
    m_ChannelCombo.EnableWindow(m_AutoChannelCheck.GetCheck() == BST_CHECKED ? FALSE : TRUE);
}

void CNetworkProperty::OnClickedAsterisked()
{
    const char mask = m_AsteriskCheck.GetCheck() == BST_CHECKED ? '*' : '\0';
    CEdit* edits[] = {&m_HexKeyEdit, &m_HexConfirmEdit, &m_WpaKeyEdit, &m_WpaConfirmEdit};
    for (CEdit* edit : edits) {
        if (!edit->m_hWnd) continue;
        edit->SetPasswordChar(mask);
        ::InvalidateRect(edit->m_hWnd, nullptr, TRUE);
    }
}

void CNetworkProperty::OnCancel()
{
    g_bProfileEditorOpen = 0;
    if (m_bModalForm) EndDialog(IDCANCEL);
}

void CNetworkProperty::Close()
{
    if (m_bModalForm)
        OnCancel();
    else
        g_bProfileEditorOpen = 0;
}

void CNetworkProperty::OnPageOk()
{
    OnOK();
    if (!m_bLastOkStored) return; // a check refused: its box said why, the editor stays
    std::memcpy(&m_LoadedProfile, m_pProfile, sizeof m_LoadedProfile);
    CWLanProfilePage* profiles = g_pStationProfilePage;
    if (!m_bApMode && profiles && profiles->GetOwnerView() && profiles->GetOwnerView() == GetOwnerView()) {
        // The saved record stands last in the list.
        profiles->ShowSavedProfile(profiles->ProfileList.count - 1);
        return;
    }
    ReturnToOpener();
}

void CNetworkProperty::OnPageCancel()
{
    OnCancel();
    // What was typed goes: the record shown last comes back, still known as the stored one.
    const CString storedName = m_strStoredName;
    const int storedTwin = m_nStoredTwin;
    ProfileRecord loaded = m_LoadedProfile;
    LoadProfile(&loaded, m_bApMode, m_bNameEditable, m_bSsidEditable);
    SecureZeroMemory(&loaded, sizeof loaded);
    m_strStoredName = storedName;
    m_nStoredTwin = storedTwin;
    ReturnToOpener();
}

void CNetworkProperty::ReturnToOpener()
{
    CPropertyView* view = GetOwnerView();
    if (!view || view->GetActivePage() != this) return;
    if (m_pOpenerPage && m_pOpenerPage != this && view->GetPageIndex(m_pOpenerPage) >= 0 &&
        view->SetActivePage(m_pOpenerPage))
        return;
    view->SetActivePage(0);
}

BOOL CNetworkProperty::OnSetActive()
{
    // The tab shown until now, which OK and Cancel go back to.
    if (CPropertyView* view = GetOwnerView())
        if (CPropertyViewPage* shown = view->GetActivePage(); shown && shown != this) m_pOpenerPage = shown;
    const BOOL active = CPropertyViewPage::OnSetActive();
    if (active) g_bProfileEditorOpen = 1;
    return active;
}

BOOL CNetworkProperty::OnKillActive()
{
    const BOOL leave = CPropertyViewPage::OnKillActive();
    if (leave) g_bProfileEditorOpen = 0;
    return leave;
}

void CNetworkProperty::OnDestroy()
{
    // A modal run that ends without Cancel or OK (the window is taken down) is no longer in use.
    if (m_bModalForm) g_bProfileEditorOpen = 0;
    CPropertyViewPage::OnDestroy();
}

BOOL CNetworkProperty::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam && OnEditionCommand(LOWORD(wParam), HIWORD(wParam))) return TRUE;
    // The page's own OK and Cancel (their buttons, Enter and Esc); the skinned pages that use
    // the editor as their engine call OnOK themselves and stay where they are.
    if (!m_bModalForm && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDOK) {
            OnPageOk();
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            OnPageCancel();
            return TRUE;
        }
    }
    return CPropertyViewPage::OnCommand(wParam, lParam);
}

bool CNetworkProperty::SelectText(CComboBox& combo, const char* text)
{
    const int position = combo.FindStringExact(-1, text);
    combo.SetCurSel(position);
    return position >= 0;
}

bool CNetworkProperty::AdapterInApMode() const { return ZX_AP_GetIsAPMode() != 0; }

int CNetworkProperty::SelectedKind(bool adHoc) const
{
    const int position = m_AuthCombo.GetCurSel();
    if (position < 0) return kSecurityUnknown;
    if constexpr (kXpEdition) return position < m_nAuthEntries ? m_AuthEntryKinds[position] : kSecurityUnknown;
    CString text;
    m_AuthCombo.GetLBText(position, text);
    return SecurityKindFromText(text, adHoc, AuthenticationNames[0], AuthenticationNames[1]);
}

uint32_t CNetworkProperty::Flag(uint32_t mask, int shift) const
{
    return GetProfileFlagField(m_pProfile->dwFlags, mask, shift);
}

void CNetworkProperty::SetFlag(uint32_t mask, int shift, uint32_t value)
{
    m_pProfile->dwFlags = SetProfileFlagField(m_pProfile->dwFlags, mask, shift, value);
}

void CNetworkProperty::SelectStoredCertificate()
{
    // An index beyond the list clears the selection rather than keeping the previous one.
    const uint32_t index = m_pProfile->dwCertificateIndex;
    const bool listed = index < static_cast<uint32_t>(m_CertificateCombo.GetCount());
    m_CertificateCombo.SetCurSel(listed ? static_cast<int>(index) : -1);
}
