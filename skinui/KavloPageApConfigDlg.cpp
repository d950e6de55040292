/*
 * Shows the stored soft-AP profile for editing and puts it into force on SAVE. A load hands the
 * record to the access-point view's profile editor and copies that editor's controls into the
 * page. A save runs the other way: check the input, fill the editor, let its OnOK build the
 * record, store it, relink, and only then change the bridge. The page therefore needs the editor's
 * window, and a load that comes too early is repeated by OnEditorWindowMade. The kind of security
 * crosses between page and editor by entry text, while m_SecurityKinds translates the page's own
 * list positions.
 */
#include "skinui/KavloPageApConfigDlg.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/Edition.h"
#include "classlib/CDataExchange.h"
#include "classlib/Controls.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TextConversion.h"
#include "skinkit/WarningMessage.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/ProfileWizardFlow.h"
#include "skinui/SkinLibrary.h"
#include "skinui/WepPassphraseKeys.h"
#include "station/LinkSteps.h"
#include "station/LinkThread.h"
#include "station/NetworkProperty.h"
#include "station/ProfileEditorRules.h"
#include "station/ProfileEditorTables.h"
#include "station/SoftApProfiles.h"
#include "station/WepKeyFormValue.h"
#include "station/TextFormat.h"
#include "wpsap/BridgeTool.h"
#include "wpsap/NetAdapterList.h"
#include "wpsap/SoftApViewPages.h"

namespace {

// Security rows that ShowSecurityRows shows and hides together.
const int kWepRows[] = {1024, 1019, 1007, 1032, 1031, 1030, 1022, 1017, 1010, 1008, 1009, 1011, 1012};
// A control added here also needs a pair in kWpaPlaces, or it stays where the template put it
// instead of moving onto a WEP row.
const int kWpaRows[] = {1038, 1037, 1036, 1035, 1034, 1033};
// The WPA rows take the places of the first six WEP rows.
const int kWpaPlaces[][2] = {{1038, 1024}, {1037, 1019}, {1036, 1007}, {1035, 1032}, {1034, 1031}, {1033, 1030}};
// The main edition offers no output power, wireless mode or Hide SSID.
const int kHiddenForGood[] = {1001, 1018, 1003, 1040, 1039, 1041, 1023};
// OnInitDialog shows this row to administrators and hides it from everyone else, in step with the
// SAVE button.
const int kBridgeRow[] = {1029, 1005, 1004};

// Each save writes this name into the editor's name box, so the record carries it whatever name
// the loaded profile had.
constexpr char kApProfileName[] = "Access Point Mode";

CString TextOf(const CWnd& window)
{
    CString text;
    window.GetWindowText(text);
    return text;
}

// The entries of the editor's authentication list, in order.
std::vector<std::string> AuthenticationEntries(const CNetworkProperty& editor)
{
    const std::vector<CString> items = ComboBoxItems(editor.m_AuthCombo);
    return std::vector<std::string>(items.begin(), items.end());
}

// The text of the editor's selected authentication entry; empty without a selection.
std::string SelectedAuthentication(const CNetworkProperty& editor)
{
    const int position = editor.m_AuthCombo.GetCurSel();
    // GetCurSel gives -1 without a selection, and GetLBText has no entry for that position.
    if (position < 0) return std::string();
    CString text;
    editor.m_AuthCombo.GetLBText(position, text);
    return text.GetString();
}

// Read anew for each bind, so the names are those of the adapters present at that moment and not
// at the last load. The description stays an empty string if the driver call writes nothing.
struct BridgePartners {
    char description[260] = {};
    std::vector<CString> names;
};

// The own driver's description and the other adapters, as the bridge tool needs them.
BridgePartners ReadBridgePartners()
{
    BridgePartners partners;
    BYTE mac[6] = {};
    // The own address must be known before the enumeration, which uses it to tell the own adapter
    // from the others.
    ZX_GetMacAddress(mac);
    ZX_GetDriverDescription(partners.description);
    EnumOtherAdaptersByMac(partners.names, mac);
    return partners;
}

} // namespace

IMPLEMENT_DYNCREATE(CKavloPageApConfigDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageApConfigDlg, CSkinPage)
    ON_BN_CLICKED(1013, OnSave)
    ON_BN_CLICKED(1014, OnCancelButton)
    ON_CBN_SELCHANGE(1006, OnSelchangeSecurityType)
    ON_CBN_SELCHANGE(1030, OnSelchangeWepLength)
    ON_CBN_SELCHANGE(1010, OnSelchangeKeyIndex)
    ON_EN_CHANGE(1009, OnChangePassphrase)
    ON_BN_CLICKED(1008, OnKeyFormatClicked)
    ON_BN_CLICKED(1011, OnKeyFormatClicked)
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(kEditorWindowMadeMessage, OnEditorWindowMade)
END_MESSAGE_MAP()

CKavloPageApConfigDlg::CKavloPageApConfigDlg() : CSkinPage(IDD)
{
    // OnSelchangeKeyIndex judges by the length of the first generated key whether keys exist, so
    // the buffers must start as empty strings.
    std::memset(m_GeneratedKeys, 0, sizeof m_GeneratedKeys);
    std::memset(&m_Profile, 0, sizeof m_Profile);
}

// The ids here are the ones the row tables, ShowControl calls and message map use, so a changed id
// has to change in all of them.
void CKavloPageApConfigDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    DDX_Control(dx, 1000, m_editSsid);
    DDX_Control(dx, 1009, m_editPassphrase);
    DDX_Control(dx, 1033, m_editPreSharedKey);
    DDX_Control(dx, 1012, m_editKey);
    DDX_Control(dx, 1001, m_checkHideSsid);
    DDX_Control(dx, 1004, m_checkBridge);
    DDX_Control(dx, 1002, m_cmbChannel);
    DDX_Control(dx, 1003, m_cmbPower);
    DDX_Control(dx, 1005, m_cmbBridge);
    DDX_Control(dx, 1007, m_cmbAuthentication);
    DDX_Control(dx, 1006, m_cmbSecurity);
    DDX_Control(dx, 1030, m_cmbWepLength);
    DDX_Control(dx, 1036, m_cmbEncryption);
    DDX_Control(dx, 1010, m_cmbKeyIndex);
    DDX_Control(dx, 1039, m_cmbMode);
    DDX_Control(dx, 1015, m_stcWirelessTitle);
    DDX_Control(dx, 1026, m_stcSecurityTitle);
    DDX_Control(dx, 1016, m_stcSsidLabel);
    DDX_Control(dx, 1017, m_stcKeyIndexLabel);
    DDX_Control(dx, 1018, m_stcPowerLabel);
    DDX_Control(dx, 1019, m_stcAuthenticationLabel);
    DDX_Control(dx, 1020, m_stcChannelLabel);
    DDX_Control(dx, 1027, m_stcSecurityLabel);
    DDX_Control(dx, 1031, m_stcWepLabel);
    DDX_Control(dx, 1037, m_stcEncryptionLabel);
    DDX_Control(dx, 1034, m_stcPreSharedKeyLabel);
    DDX_Control(dx, 1040, m_stcModeLabel);
    DDX_Control(dx, 1008, m_radioPassphrase);
    DDX_Control(dx, 1011, m_radioKey);
    DDX_Control(dx, 1013, m_btnSave);
    DDX_Control(dx, 1014, m_btnCancel);
}

// Fonts, colours, bitmaps and most captions are common to both editions. The XP edition then sets
// its remaining captions and returns before the hiding loop, so kHiddenForGood takes effect in the
// main edition alone.
void CKavloPageApConfigDlg::SetupSkin()
{
    const LOGFONTA title = WizardFont("Arial", -12, 800);
    m_stcWirelessTitle.SetFont(0xFFFFFF, &title);
    m_stcSecurityTitle.SetFont(0xFFFFFF, &title);
    const LOGFONTA label = WizardFont("Tahoma", -11, 800);
    for (CTransparentStatic* s :
         {&m_stcSsidLabel, &m_stcKeyIndexLabel, &m_stcPowerLabel, &m_stcAuthenticationLabel, &m_stcChannelLabel,
          &m_stcSecurityLabel, &m_stcWepLabel, &m_stcEncryptionLabel, &m_stcPreSharedKeyLabel, &m_stcModeLabel}) {
        s->SetFont(0x4F4F4F, &label);
        s->SetBkColor(0xFDFDFD);
    }
    for (CRadioButton* radio : {&m_radioPassphrase, &m_radioKey, &m_checkBridge}) {
        radio->SetFont(&label, 0x4F4F4F);
        radio->SetBkColor(0xFAFAFA);
    }
    m_checkHideSsid.SetFont(&label, 0x4F4F4F);
    m_checkHideSsid.SetBkColor(0xFCFCFC);
    m_btnSave.SetBitmaps(1024, 1023, g_hKavloIMG, 0);
    m_btnSave.SetOptions(1, 0, 1);
    m_btnCancel.SetBitmaps(1102, 1103, g_hKavloIMG, 0);
    m_btnCancel.SetOptions(1, 0, 1);

    m_stcWirelessTitle.SetText(g_LangTable.IDS_AP_WIRELESS_SETTING);
    m_stcSecurityTitle.SetText(g_LangTable.IDS_AP_SECURITY_SETTING);
    m_stcSsidLabel.SetText(g_LangTable.IDS_LAB_SSID);
    m_stcKeyIndexLabel.SetText(g_LangTable.IDS_LAB_TRANS_KEY);
    m_stcPowerLabel.SetText(g_LangTable.IDS_AP_OUTPUT_POWER);
    m_stcAuthenticationLabel.SetText(g_LangTable.IDS_AP_AUTHENTICATION_TYPE);
    m_stcChannelLabel.SetText(g_LangTable.IDS_AP_CHANNEL);
    m_stcPreSharedKeyLabel.SetText(g_LangTable.IDS_AP_PRE_KEY);
    m_stcWepLabel.SetText(g_LangTable.IDS_AP_LAB_WEP);
    m_stcModeLabel.SetText(g_LangTable.IDS_AP_WIRELESS_MODE);
    m_stcSecurityLabel.SetText(g_LangTable.IDS_AP_LAB_SECURITY);
    m_stcEncryptionLabel.SetText(g_LangTable.IDS_LAB_ENC_TYPE);
    m_checkBridge.SetWindowText(g_LangTable.IDS_AP_BRIDGE);
    if constexpr (kXpEdition) {
        // The XP edition offers Hide SSID, output power and wireless mode.
        SetKeyRadioCaption(0);
        m_radioPassphrase.SetWindowText(g_LangTable.IDS_AP_LAB_PASSPHRASE);
        m_checkHideSsid.SetWindowText(g_LangTable.IDS_AP_HIDE_SSID);
        return;
    }
    // The caption starts without a key number; SetKeyRadioCaption adds it once a WEP key is loaded
    // or another index is chosen.
    m_radioKey.SetWindowText(g_LangTable.IDS_LAB_KEY);
    m_radioPassphrase.SetWindowText(g_LangTable.IDS_LAB_PASSPHRASE);
    for (int id : kHiddenForGood) ShowControl(id, false);
}

// Brings the page into its state without a profile: security disabled, the key typed directly,
// first entries selected. The profile itself is loaded when the page is shown. Lists get their
// entries before SetCurSel, because a selection in an empty list does not take.
BOOL CKavloPageApConfigDlg::OnInitDialog()
{
    CSkinPage::OnInitDialog();
    for (const auto& place : kWpaPlaces) {
        CWnd* moved = GetDlgItem(place[0]);
        CWnd* target = GetDlgItem(place[1]);
        if (!moved || !target) continue;
        // GetWindowRect gives screen coordinates, but a child window is placed in its parent's,
        // hence ScreenToClient. Control 1038, for example, lands on the top left corner of 1024
        // and keeps its own size, since SWP_NOSIZE makes the two zeros meaningless.
        RECT bounds = {};
        target->GetWindowRect(&bounds);
        ScreenToClient(&bounds);
        moved->SetWindowPos(nullptr, bounds.left, bounds.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_editPassphrase.LimitText(64);
    m_editKey.LimitText(26);
    // 802.11 allows at most 32 bytes for a network name. The 64 on the next line fits a WPA key
    // given as 64 hexadecimal digits; a WPA passphrase ends at 63 characters.
    m_editSsid.LimitText(32);
    m_editPreSharedKey.LimitText(64);

    const bool administrator = g_bIsAdministrator != 0;
    for (int id : kBridgeRow) ShowControl(id, administrator);
    // Without administrator rights both buttons stay disabled and OnShowWindow loads nothing, so
    // the page keeps the state set up here.
    m_btnSave.EnableWindow(administrator);
    m_btnCancel.EnableWindow(administrator);

    // The kinds the editor offers; the editor's list is known once a load has reached it.
    CNetworkProperty* editor = ApEditorWithWindow();
    FillSecurityKinds(ApSecurityKindsOffered(editor ? AuthenticationEntries(*editor) : std::vector<std::string>(),
                                             AuthenticationNames));
    // Position 0 must stay open and position 1 shared: LoadFromApProfile selects by these numbers
    // and ApplyToProfileEditor tests for them.
    m_cmbAuthentication.AddString(g_LangTable.IDS_VAL_OPEN);
    m_cmbAuthentication.AddString(g_LangTable.IDS_VAL_SHARE);
    // The order must match kApWep64 and kApWep128, which are compared directly with this list's
    // position.
    m_cmbWepLength.AddString("64 bits");
    m_cmbWepLength.AddString("128 bits");
    // Positions are copied to and from the editor's encryption list unchanged, so TKIP and AES
    // must stand in the editor's order for the WPA kinds.
    m_cmbEncryption.AddString("TKIP");
    m_cmbEncryption.AddString("AES");
    for (CComboBox* list : {&m_cmbSecurity, &m_cmbAuthentication, &m_cmbWepLength, &m_cmbEncryption})
        list->SetCurSel(0);

    m_radioKey.SetCheck(BST_CHECKED);
    m_radioPassphrase.SetCheck(BST_UNCHECKED);
    // SetCheck sends no click, so the handler is called directly to open the key box and lock the
    // passphrase box.
    OnKeyFormatClicked();

    for (int i = 1; i <= 4; ++i) {
        char index[8];
        std::snprintf(index, sizeof index, "%d", i);
        m_cmbKeyIndex.AddString(index);
    }
    m_cmbKeyIndex.SetCurSel(0);

    ShowSecurityRows(kApSecurityDisable);
    ShowControl(1001, kXpEdition);

    m_cmbMode.AddString("2.4G");
    m_cmbMode.SetCurSel(0);
    m_cmbPower.AddString("100%");
    m_cmbPower.SetCurSel(0);
    m_cmbPower.EnableWindow(FALSE);
    return TRUE;
}

void CKavloPageApConfigDlg::ShowControl(int id, bool show)
{
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Each kind must lie within kKindTexts, 0 to 3. The first slot is null because the entry for
// Disable takes its text from the language table.
void CKavloPageApConfigDlg::FillSecurityKinds(const std::vector<int>& kinds)
{
    // Must be read before m_SecurityKinds is replaced, because the position is translated through
    // the old vector. If that held Disable, WEP and WPA2-PSK, position 2 means WPA2-PSK; when
    // WPA-PSK joins before it, SelectSecurityKind finds the same kind again at position 3.
    const int chosen = SelectedSecurityKind();
    m_cmbSecurity.ResetContent();
    m_SecurityKinds = kinds;
    static const char* const kKindTexts[] = {nullptr, "WEP", "WPA-PSK", "WPA2-PSK"};
    for (int kind : kinds)
        m_cmbSecurity.AddString(kind == kApSecurityDisable ? g_LangTable.IDS_VAL_DISABLE.GetString()
                                                           : kKindTexts[kind]);
    SelectSecurityKind(chosen);
}

int CKavloPageApConfigDlg::SelectedSecurityKind() const
{
    const int position = m_cmbSecurity.GetCurSel();
    // Covers a list without a selection and also the first fill, when m_SecurityKinds is still
    // empty.
    if (position < 0 || position >= static_cast<int>(m_SecurityKinds.size())) return -1;
    return m_SecurityKinds[static_cast<size_t>(position)];
}

void CKavloPageApConfigDlg::SelectSecurityKind(int kind)
{
    // The -1 that stands for no earlier choice matches no kind, so the first fill ends at position
    // 0.
    int position = 0;
    for (size_t i = 0; i < m_SecurityKinds.size(); ++i)
        if (m_SecurityKinds[i] == kind) position = static_cast<int>(i);
    m_cmbSecurity.SetCurSel(position);
}

void CKavloPageApConfigDlg::ShowSecurityRows(unsigned kind)
{
    // The -1 of SelectedSecurityKind arrives here as 4294967295 after the cast and stops, leaving
    // the rows as they are.
    if (kind > 4) return;
    const bool wep = kind == kApSecurityWep;
    // WEP and WPA controls lie on the same places, so only one of the two flags may be true. For
    // Disable both are false and both sets are hidden.
    const bool wpa = kind >= kApSecurityWpaPsk;
    for (int id : kWepRows) ShowControl(id, wep);
    for (int id : kWpaRows) ShowControl(id, wpa);
}

void CKavloPageApConfigDlg::OnSelchangeSecurityType()
{
    ShowSecurityRows(static_cast<unsigned>(SelectedSecurityKind()));
    // The main window paints the background under the page.
    if (CWnd* parent = GetParent()) parent->Invalidate(TRUE);
}

void CKavloPageApConfigDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    // Every show loads again for an administrator, so edits left unsaved on an earlier visit are
    // dropped.
    if (show && g_bIsAdministrator) LoadFromApProfile();
}

LRESULT CKavloPageApConfigDlg::OnEditorWindowMade(WPARAM, LPARAM)
{
    // The message tells of a profile editor's window, not of a need to load. Without this test it
    // would overwrite what the user has typed since the last load.
    if (m_bLoadWaiting) LoadFromApProfile();
    return 0;
}

// Cancelling is a fresh load: the stored profile replaces the edited controls, the bridge choice
// included.
void CKavloPageApConfigDlg::OnCancelButton() { LoadFromApProfile(); }

void CKavloPageApConfigDlg::SetKeyRadioCaption(int index)
{
    // The key's number after one blank (the shipped text ends with one already); the XP
    // edition adds a colon.
    char number[16];
    // The list position counts from 0 and the key number from 1, so index 0 gives "1", or "1:" in
    // the XP edition.
    std::snprintf(number, sizeof number, kXpEdition ? "%d:" : "%d", index + 1);
    m_radioKey.SetWindowText(JoinedWithOneBlank(g_LangTable.IDS_LAB_KEY, number));
}

// Goes from the store to the editor and from there to the page. The editor must be loaded before
// its controls are read, and the security list refilled before a kind is selected in it.
void CKavloPageApConfigDlg::LoadFromApProfile()
{
    CNetworkProperty* editor = ApEditorWithWindow();
    // A load that succeeds also clears the flag, so the next editor window does not load a second
    // time.
    m_bLoadWaiting = editor == nullptr;
    if (!editor) return;
    // The XP edition's Hide SSID box shows the stored choice, which the link applies.
    if constexpr (kXpEdition) m_checkHideSsid.SetCheck(ReadHiddenSsid() ? BST_CHECKED : BST_UNCHECKED);
    GetDefaultApProfile(&m_Profile);
    editor->LoadProfile(&m_Profile, TRUE, FALSE, TRUE);
    m_bLoaded = true;

    m_editSsid.SetWindowText(TextOf(editor->m_SsidEdit));
    // ApplyToProfileEditor hands the channel back by position, which is right only because this
    // list is a copy of the editor's.
    CopyComboBoxItems(editor->m_ChannelCombo, m_cmbChannel);

    // The page offers what the editor's list holds, and reads the editor's choice by its text.
    FillSecurityKinds(ApSecurityKindsOffered(AuthenticationEntries(*editor), AuthenticationNames));
    const int authentication = EditorEntryOfText(SelectedAuthentication(*editor), AuthenticationNames);
    const int encryption = editor->m_EncryptionCombo.GetCurSel();
    if (authentication == kSecurityWpaPsk || authentication == kSecurityWpa2Psk) {
        // The editor's number serves as the page's kind without translation, so kSecurityWpaPsk
        // and kSecurityWpa2Psk must equal their kApSecurity counterparts.
        SelectSecurityKind(authentication);
        ShowSecurityRows(static_cast<unsigned>(authentication));
        m_cmbEncryption.SetCurSel(encryption);
        m_editPreSharedKey.SetWindowText(TextOf(editor->m_WpaKeyEdit));
    } else if (authentication == kSecurityShared) {
        // Shared authentication means WEP whatever the encryption entry is. For the entries left
        // after this branch the encryption decides: position 0 is no security, position 1 is WEP
        // with open authentication.
        SelectSecurityKind(kApSecurityWep);
        ShowSecurityRows(kApSecurityWep);
        m_cmbAuthentication.SetCurSel(1);
        LoadWepKeyFromEditor();
    } else if (encryption == 0) {
        SelectSecurityKind(kApSecurityDisable);
        ShowSecurityRows(kApSecurityDisable);
    } else if (encryption == 1) {
        SelectSecurityKind(kApSecurityWep);
        ShowSecurityRows(kApSecurityWep);
        m_cmbAuthentication.SetCurSel(0);
        LoadWepKeyFromEditor();
    }
    // The list has to be filled first, because ShowBridgeFromProfile looks for the stored adapter
    // among its entries.
    FillBridgeAdapterList();
    ShowBridgeFromProfile();
}

void CKavloPageApConfigDlg::LoadWepKeyFromEditor()
{
    CNetworkProperty* editor = ApEditorWithWindow();
    if (!editor) return;
    const int index = editor->m_KeyIndexCombo.GetCurSel();
    m_cmbKeyIndex.SetCurSel(index);
    SetKeyRadioCaption(index);
    // Room for 26 digits and the terminator, which is a 13-byte key; a 5-byte key takes 10 digits.
    // The number of digits then decides the length entry.
    char hex[27] = {};
    editor->m_HexKeyEdit.GetWindowText(hex, sizeof hex);
    m_cmbWepLength.SetCurSel(WepLengthForKeyText(std::strlen(hex)));
    // The key shows in the form SAVE stored beside it; a key stored otherwise, by its bytes.
    const int form = ReadWepKeyForm(DefaultApProfileValueName(), index);
    m_editKey.SetWindowText(WepKeyShownFromHex(hex, WepKeyShownAsDigits(hex, form)).c_str());
    // Wipes the key from the stack. A plain memset could be optimized away here, since the buffer
    // is not read again.
    SecureZeroMemory(hex, sizeof hex);
}

// Runs on each change of the passphrase and again when the WEP length changes. It makes the keys
// for all four indexes at once, so a later change of index only has to pick one.
void CKavloPageApConfigDlg::OnChangePassphrase()
{
    const CString passphrase = TextOf(m_editPassphrase);
    m_strPassphrase = passphrase;
    if (passphrase.IsEmpty()) {
        m_editKey.SetWindowText("");
        return;
    }
    if (m_cmbWepLength.GetCurSel() == kApWep64) {
        BYTE keys[20] = {};
        Wep40KeysFromPassphrase(passphrase, keys);
        // Each key takes its own five bytes, written as 10 digits: for i = 2 they are bytes 10 to
        // 14 of the 20.
        for (int i = 0; i < 4; ++i) BytesToHexString(keys + 5 * i, 5, m_GeneratedKeys[i], 10, false);
        SecureZeroMemory(keys, sizeof keys);
    } else if (m_cmbWepLength.GetCurSel() == kApWep128) {
        BYTE digest[16] = {};
        Wep104KeyFromPassphrase(passphrase, digest);
        // At this length all four indexes get the same key: the first 13 of the digest's 16 bytes,
        // written as 26 digits. These 104 bits and WEP's 24-bit initialization vector make up the
        // 128.
        for (int i = 0; i < 4; ++i) BytesToHexString(digest, 13, m_GeneratedKeys[i], 26, false);
        SecureZeroMemory(digest, sizeof digest);
    }
    const int index = m_cmbKeyIndex.GetCurSel();
    if (index >= 0 && index < 4) m_editKey.SetWindowText(m_GeneratedKeys[index]);
}

void CKavloPageApConfigDlg::OnSelchangeWepLength()
{
    if (m_cmbWepLength.GetCurSel() == kApWep64) {
        m_editKey.LimitText(40);
        const CString key = TextOf(m_editKey);
        // LimitText restrains typing only, so text that is already longer has to be cut here.
        if (key.GetLength() > 40) m_editKey.SetWindowText(key.Left(40));
    } else {
        m_editKey.LimitText(64);
    }
    // Keys made from a passphrase follow the length; a typed key stays for the check on SAVE.
    if (m_radioPassphrase.GetCheck() == BST_CHECKED) OnChangePassphrase();
}

void CKavloPageApConfigDlg::OnSelchangeKeyIndex()
{
    const int index = m_cmbKeyIndex.GetCurSel();
    SetKeyRadioCaption(index);
    const size_t generated = std::strlen(m_GeneratedKeys[0]);
    // The four keys are filled together, so the first one speaks for all: 10 digits after a 64-bit
    // run, 26 after a 128-bit run, 0 when none was made. Without generated keys the box is
    // emptied, since the key shown belonged to the previous index.
    if ((generated == 10 || generated == 26) && index >= 0 && index < 4)
        m_editKey.SetWindowText(m_GeneratedKeys[index]);
    else
        m_editKey.SetWindowText("");
}

// Serves both radios and asks which one is checked. One box is open at a time, and the text of the
// closed one is cleared so that it cannot be taken for the user's choice.
void CKavloPageApConfigDlg::OnKeyFormatClicked()
{
    if (m_radioPassphrase.GetCheck() == BST_CHECKED) {
        m_editPassphrase.EnableWindow(TRUE);
        m_editKey.EnableWindow(FALSE);
        m_editKey.SetWindowText("");
    } else if (m_radioKey.GetCheck() == BST_CHECKED) {
        m_editPassphrase.EnableWindow(FALSE);
        m_editPassphrase.SetWindowText("");
        m_editKey.EnableWindow(TRUE);
    }
}

void CKavloPageApConfigDlg::ShowInputVerdict(ApInputVerdict verdict)
{
    // ValidateInput passes its verdict on without looking at it, so a verdict that has no text
    // must stay silent.
    if (const CString* text = ApInputVerdictText(verdict, g_LangTable)) ShowWarningMessage(*text);
}

BOOL CKavloPageApConfigDlg::ValidateInput()
{
    ApConfigInput input;
    input.ssidEmpty = m_editSsid.GetWindowTextLength() == 0;
    input.channelSelected = m_cmbChannel.GetCurSel() >= 0;
    input.securityKind = SelectedSecurityKind();
    // Anything but the 64-bit entry counts as 128 bits, even a list without a selection.
    // ApplyToProfileEditor follows the same rule, so check and conversion work with one length.
    input.wepLength = m_cmbWepLength.GetCurSel() == kApWep64 ? kApWep64 : kApWep128;
    input.wepFromPassphrase = m_radioPassphrase.GetCheck() == BST_CHECKED;
    input.passphrase = TextOf(m_editPassphrase).GetString();
    input.wepKey = TextOf(m_editKey).GetString();
    input.preSharedKey = TextOf(m_editPreSharedKey).GetString();
    const ApInputVerdict verdict = CheckApConfigInput(input);
    ShowInputVerdict(verdict);
    return verdict == ApInputVerdict::Passes;
}

namespace {

// How the WEP key was typed goes beside the record, bound to the key just stored; settings without
// a WEP key keep no form.
void StoreWepKeyForm(bool wep, bool typedAsHex, int keyIndex)
{
    const int form = !wep ? kWepKeyFormUnknown : typedAsHex ? kWepKeyFormDigits : kWepKeyFormCharacters;
    WriteWepKeyForm(DefaultApProfileValueName(), keyIndex, form);
}

} // namespace

// What the page itself can refuse is settled before the first write to the editor: a missing
// authentication entry or a key that does not convert returns with the editor untouched. After
// that only the editor's own check can stop the save.
bool CKavloPageApConfigDlg::ApplyToProfileEditor()
{
    CNetworkProperty* editor = ApEditorWithWindow();
    if (!editor) return false;
    const int kind = SelectedSecurityKind();
    // The editor's entry is chosen by its text: its list holds only what its mode and switches
    // allow, so positions differ between configurations.
    const bool wepShared = kind == kApSecurityWep && m_cmbAuthentication.GetCurSel() != 0;
    // A list without a selection is saved as Disable.
    const int editorEntry = EditorEntryForApSecurity(kind < 0 ? kApSecurityDisable : kind, wepShared);
    const int authPosition = editor->m_AuthCombo.FindStringExact(-1, AuthenticationNames[editorEntry]);
    if (authPosition < 0) return false;
    std::string hexKey;
    bool typedAsHex = false;
    if (kind == kApSecurityWep) {
        const int length = m_cmbWepLength.GetCurSel() == kApWep64 ? kApWep64 : kApWep128;
        const ApInputVerdict verdict = WepKeyToEditorHex(TextOf(m_editKey).GetString(), length, hexKey, typedAsHex);
        if (verdict != ApInputVerdict::Passes) {
            ShowInputVerdict(verdict);
            return false;
        }
    }

    const bool wpaPersonal = kind == kApSecurityWpaPsk || kind == kApSecurityWpa2Psk;
    editor->m_SsidEdit.SetWindowText(TextOf(m_editSsid));
    editor->m_ChannelCombo.SetCurSel(m_cmbChannel.GetCurSel());
    editor->m_AuthCombo.SetCurSel(authPosition);
    // SetCurSel sends no CBN_SELCHANGE, so the editor's handlers are called directly.
    // Authentication and its handler come first, so the handler cannot disturb an encryption entry
    // chosen for the new setting.
    editor->OnSelchangeAuthentication();
    // Open WEP takes position 1, because with open authentication position 0 means no encryption,
    // which is how LoadFromApProfile reads it back. Shared WEP takes 0, and the WPA kinds take the
    // page's own choice.
    editor->m_EncryptionCombo.SetCurSel(kind == kApSecurityWep ? (wepShared ? 0 : 1)
                                        : wpaPersonal          ? m_cmbEncryption.GetCurSel()
                                                               : 0);
    editor->OnSelchangeEncryption();
    if (kind == kApSecurityWep) {
        editor->m_KeyIndexCombo.SetCurSel(m_cmbKeyIndex.GetCurSel());
        editor->OnSelchangeKeyIndex();
        // Written after the index handler has run, so whatever that handler leaves in the key
        // boxes is replaced. Key and confirmation get the same text, as the page has no second box
        // to compare.
        editor->m_HexKeyEdit.SetWindowText(hexKey.c_str());
        editor->m_HexConfirmEdit.SetWindowText(hexKey.c_str());
        SecureZeroMemory(&hexKey[0], hexKey.size());
    } else if (wpaPersonal) {
        const CString key = TextOf(m_editPreSharedKey);
        editor->m_WpaKeyEdit.SetWindowText(key);
        editor->m_WpaConfirmEdit.SetWindowText(key);
    }
    editor->m_NameEdit.SetWindowText(kApProfileName);

    // The bridge choice is not the editor's: it rides beside it, from the stored profile.
    ProfileRecord stored;
    // Has to be read before SaveDefaultApProfile replaces the stored record. The old bridge word
    // is carried over as it is; OnSave changes it only after the adapters have been bound or
    // unbound.
    GetDefaultApProfile(&stored);
    const uint32_t bridgeWord = GetBridgeMarker(stored);
    editor->OnOK();
    if (!editor->m_bLastOkStored) return false;
    std::memset(m_Profile.szIdentity, 0, sizeof m_Profile.szIdentity);
    SetBridgeMarker(m_Profile, bridgeWord);
    SaveDefaultApProfile(&m_Profile);
    StoreWepKeyForm(kind == kApSecurityWep, typedAsHex, m_cmbKeyIndex.GetCurSel());
    return true;
}

void CKavloPageApConfigDlg::OnSave()
{
    // Before the first load the controls hold only the start values of OnInitDialog, and a save
    // would put those in place of the stored profile.
    if (!m_bLoaded || !ApEditorWithWindow()) return;
    if (!ValidateInput()) return;
    if (!ApplyToProfileEditor()) return;
    if constexpr (kXpEdition) WriteHiddenSsid(m_checkHideSsid.GetCheck() == BST_CHECKED);
    StartLinkProfile(&m_Profile, 1, m_Profile.szProfileName);

    const bool checked = m_checkBridge.GetCheck() == BST_CHECKED;
    const int selection = m_cmbBridge.GetCurSel();
    CKavloPageMainUIDlg* main = MainUIDlg();
    // The adapter counts only while the box is checked. With the bridge on at position 1, choosing
    // position 2 leads to a new bind; with the bridge off and the box unchecked, a different
    // selection changes nothing.
    if (checked == (m_bBridgeOn != 0) && (!checked || selection == m_nBridgeIndex)) {
        if (main) main->OnLinkInfo();
        return;
    }
    m_nBridgeIndex = selection;
    m_bBridgeOn = checked ? 1 : 0;
    if (checked) {
        if (BindBridgeAdapter(static_cast<unsigned>(selection)) == -1) {
            m_checkBridge.SetCheck(BST_UNCHECKED);
            // The stored profile still holds the previous bridge word, so loading it again
            // restores the box, the selection and both bridge fields after a failed bind.
            LoadFromApProfile();
        } else {
            m_checkBridge.SetCheck(BST_CHECKED);
            // StoreBridgeInProfile reads the box and the list, so the box must have its final
            // state before this call.
            StoreBridgeInProfile();
        }
    } else if (UnbindBridge() == -1) {
        m_checkBridge.SetCheck(BST_CHECKED);
    } else {
        m_checkBridge.SetCheck(BST_UNCHECKED);
        StoreBridgeInProfile();
    }
    if (main) main->OnLinkInfo();
}

void CKavloPageApConfigDlg::FillBridgeAdapterList()
{
    BYTE mac[6] = {};
    ZX_GetMacAddress(mac);
    std::vector<CString> names;
    // With no other adapter the list is left as it was, and nothing is selected anew.
    if (EnumOtherAdaptersByMac(names, mac) <= 0) return;
    m_cmbBridge.ResetContent();
    for (const CString& name : names) m_cmbBridge.AddString(name);
    m_cmbBridge.SetCurSel(0);
}

void CKavloPageApConfigDlg::ShowBridgeFromProfile()
{
    ProfileRecord stored;
    GetDefaultApProfile(&stored);
    // The profile keeps a word made from the adapter's name and not its position, so the bridge is
    // found again when the adapters are listed in another order.
    const int found = FindBridgeAdapter(ComboBoxItems(m_cmbBridge), GetBridgeMarker(stored));
    if (found >= 0) {
        m_checkBridge.SetCheck(BST_CHECKED);
        m_cmbBridge.SetCurSel(found);
        m_bBridgeOn = 1;
        m_nBridgeIndex = found;
    } else {
        m_checkBridge.SetCheck(BST_UNCHECKED);
        m_bBridgeOn = 0;
        m_nBridgeIndex = -1;
    }
}

// Starts from a fresh copy of the stored record, so that the bridge choice is all this step adds
// to the settings just saved.
void CKavloPageApConfigDlg::StoreBridgeInProfile()
{
    m_bBridgeOn = m_checkBridge.GetCheck() == BST_CHECKED ? 1 : 0;
    GetDefaultApProfile(&m_Profile);
    // Emptied in either case; with the box unchecked no marker is written afterwards.
    std::memset(m_Profile.szIdentity, 0, sizeof m_Profile.szIdentity);
    m_nBridgeIndex = m_cmbBridge.GetCurSel();
    if (m_bBridgeOn && m_nBridgeIndex >= 0) {
        CString name;
        m_cmbBridge.GetLBText(m_nBridgeIndex, name);
        SetBridgeMarker(m_Profile, BridgeWordForName(name));
    }
    SaveDefaultApProfile(&m_Profile);
}

int CKavloPageApConfigDlg::BindBridgeAdapter(unsigned index)
{
    const BridgePartners partners = ReadBridgePartners();
    if (partners.names.empty()) return -1;
    // The index comes from the page's list but is applied to a new enumeration, so both must have
    // the same order. An index past the end, such as -1 made unsigned, binds nothing and gives 0.
    if (index < partners.names.size()) return BridgeBind(partners.names[index], partners.description);
    return 0;
}

int CKavloPageApConfigDlg::UnbindBridge() { return BridgeUnbindAll(); }
