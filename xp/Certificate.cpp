/*
 * Moves server-verification settings between a profile record and the dialog's controls. Opening
 * loads the record into the check boxes and edit field, runs the click handlers once to set what
 * is shown and enabled, then fills the list from the driver library's linked list. While the
 * dialog is open the handlers keep g_dwCertValidateState and the ticks up to date, but the record
 * stays untouched until OK writes it. Rows and linked-list entries are matched by position alone,
 * so both must keep the same order.
 */
#include "xp/Certificate.h"

#include <commctrl.h>

#include "base/AppConfig.h"
#include "classlib/CommonControls.h"
#include "classlib/MessageMap.h"
#include "classlib/ScopedFlag.h"
#include "xp/XpDialogIds.h"
#include "xp/XpProfileStore.h"

uint32_t g_dwCertValidateState = 0;

namespace {

// The size passed to the library for a URL; the buffers are one byte longer, to hold a closing
// NUL.
constexpr int kCaUrlSize = 100;
constexpr int kCaColumnWidth = 300;
constexpr int kServerNamesMaxChars = 99;

bool ItemChecked(HWND list, int index) { return ListView_GetCheckState(list, index) != 0; }

} // namespace

BEGIN_MESSAGE_MAP(CCertificate, CDialog)
    ON_BN_CLICKED(IDC_XP_CERT_VALIDATE, OnClickedValidate)
    ON_BN_CLICKED(IDC_XP_CERT_SERVERS_CHECK, OnClickedConnectServers)
    ON_NOTIFY(NM_DBLCLK, IDC_XP_CERT_CA_LIST, OnDblclkCaList)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_XP_CERT_CA_LIST, OnItemchangedCaList)
END_MESSAGE_MAP()

CCertificate::CCertificate(CWnd* parent) : CDialog(static_cast<UINT>(IDD_XP_CERTIFICATE), parent) {}

bool CCertificate::IsChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; }

BOOL CCertificate::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDOK, ReadStringIni("BUTTON", "IDOK", "&OK"));
    SetDlgItemText(IDCANCEL, ReadStringIni("BUTTON", "IDCANCEL", "&Cancel"));
    SetWindowText(ReadStringIni("Certificate", "TitleName", "Certificate"));
    SetDlgItemText(IDC_XP_CERT_VALIDATE,
                   ReadStringIni("Certificate", "ValidateServerCertificate", "Validate Server Certificate"));
    SetDlgItemText(IDC_XP_CERT_SERVERS_CHECK,
                   ReadStringIni("Certificate", "ConnectServer", "Connect to these servers:"));
    SetDlgItemText(IDC_XP_CERT_LIST_LABEL,
                   ReadStringIni("Certificate", "ListName", "Trusted Root Certification Authorities:"));

    HWND list = ::GetDlgItem(m_hWnd, IDC_XP_CERT_CA_LIST);
    // The check boxes are an extended style, added to the styles already set so that none of those
    // is lost.
    ListView_SetExtendedListViewStyle(list, ListView_GetExtendedListViewStyle(list) | LVS_EX_CHECKBOXES);
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<char*>("Name");
    column.cx = kCaColumnWidth;
    ::SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));

    if (m_pRecord != nullptr) {
        ::CheckDlgButton(m_hWnd, IDC_XP_CERT_VALIDATE,
                         m_pRecord->bValidateServerCert != 0 ? BST_CHECKED : BST_UNCHECKED);
        char names[sizeof m_pRecord->serverVerification.serverNames + 1] = {};
        CopyTextToField(names, m_pRecord->serverVerification.serverNames);
        const bool haveNames = names[0] != '\0';
        ::CheckDlgButton(m_hWnd, IDC_XP_CERT_SERVERS_CHECK, haveNames ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemText(IDC_XP_CERT_SERVERS_EDIT, haveNames ? names : "");
    }
    // Setting a box with CheckDlgButton sends no click notification, so the handlers are called
    // directly to bring visibility and the global state in line with the boxes.
    OnClickedValidate();
    OnClickedConnectServers();
    FillCaList();
    return TRUE;
}

void CCertificate::FillCaList()
{
    // The head is kept because CaEntryAt walks the same entries later; this class never frees
    // them.
    m_pCaListHead = ZX_Get_Cert_CA_List();
    HWND list = ::GetDlgItem(m_hWnd, IDC_XP_CERT_CA_LIST);
    ListView_DeleteAllItems(list);
    // sizeof does not evaluate its operand, so this line is valid even when m_pRecord is null; the
    // text then stays empty and no row is matched.
    char recordCa[sizeof m_pRecord->serverVerification.trustedRootCa + 1] = {};
    if (m_pRecord != nullptr) CopyTextToField(recordCa, m_pRecord->serverVerification.trustedRootCa);
    int matched = -1;
    int position = 0;
    // Position advances with each entry and is used as the row number, which is what lets
    // CaEntryAt turn a row back into its entry. Sorting the rows or skipping an entry here would
    // break that.
    for (const ZxCaCertEntry* entry = m_pCaListHead; entry != nullptr; entry = entry->next, ++position) {
        char url[kCaUrlSize + 1] = {};
        ZX_Get_Cert_CA_URL(entry, url, kCaUrlSize);
        url[kCaUrlSize] = '\0';
        char name[sizeof entry->name + 1] = {};
        CopyTextToField(name, entry->name);
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = position;
        item.pszText = name;
        ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        // The record holds a URL, not a name, so rows are compared by URL, ignoring case. The
        // first match wins, and an empty URL on either side never matches.
        if (matched < 0 && recordCa[0] != '\0' && url[0] != '\0' && lstrcmpiA(recordCa, url) == 0) matched = position;
    }
    if (matched >= 0) ListView_SetCheckState(list, matched, TRUE);
}

// Copies the box into g_dwCertValidateState, which OnOK tests instead of the box itself. Switching
// validation off also clears each tick in the list, so switching it on again starts with no CA
// chosen.
void CCertificate::OnClickedValidate()
{
    HWND list = ::GetDlgItem(m_hWnd, IDC_XP_CERT_CA_LIST);
    HWND serversBox = ::GetDlgItem(m_hWnd, IDC_XP_CERT_SERVERS_CHECK);
    if (IsChecked(IDC_XP_CERT_VALIDATE)) {
        g_dwCertValidateState = 1;
        ::ShowWindow(serversBox, SW_SHOW);
        ::ShowScrollBar(list, SB_HORZ, TRUE);
    } else {
        g_dwCertValidateState = 0;
        ::ShowWindow(serversBox, SW_HIDE);
        ::ShowScrollBar(list, SB_HORZ, FALSE);
        const int count = ListView_GetItemCount(list);
        for (int i = 0; i < count; ++i) ListView_SetCheckState(list, i, FALSE);
    }
    OnClickedConnectServers();
    ::EnableWindow(list, g_dwCertValidateState != 0);
}

// Unticking the box erases the typed names as well as hiding them, so ticking it again shows an
// empty field.
void CCertificate::OnClickedConnectServers()
{
    HWND edit = ::GetDlgItem(m_hWnd, IDC_XP_CERT_SERVERS_EDIT);
    if (IsChecked(IDC_XP_CERT_SERVERS_CHECK)) {
        ::ShowWindow(edit, SW_SHOW);
    } else {
        ::ShowWindow(edit, SW_HIDE);
        ::SetWindowTextA(edit, "");
    }
}

const ZxCaCertEntry* CCertificate::CaEntryAt(int position) const
{
    const ZxCaCertEntry* entry = m_pCaListHead;
    for (int i = 0; entry != nullptr && i < position; ++i) entry = entry->next;
    // A negative position skips the loop and would leave the head selected, so it is turned into
    // null here. A position past the end gives null because the walk runs out of entries.
    return position >= 0 ? entry : nullptr;
}

void CCertificate::OnDblclkCaList(NMHDR*, LRESULT* result)
{
    *result = 0;
    HWND list = ::GetDlgItem(m_hWnd, IDC_XP_CERT_CA_LIST);
    const int selected = ListView_GetNextItem(list, -1, LVNI_SELECTED);
    if (selected < 0) return;
    if (const ZxCaCertEntry* entry = CaEntryAt(selected)) ZX_UIDlgView_Cert(entry);
}

void CCertificate::OnItemchangedCaList(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if (change->iItem < 0 || (change->uChanged & LVIF_STATE) == 0) return;
    // The check box is kept in the state-image bits: 0x1000 is unticked and 0x2000 ticked, so a
    // tick gives an XOR of 0x3000. A change of selection or focus leaves these bits equal and
    // stops here.
    if (((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) == 0) return;
    // Unchecking the others raises this notification for each of them: without the guard
    // their notifications would uncheck the item just checked.
    if (m_bUncheckingOthers) return;
    CScopedFlag guard(m_bUncheckingOthers);
    HWND list = ::GetDlgItem(m_hWnd, IDC_XP_CERT_CA_LIST);
    const int count = ListView_GetItemCount(list);
    for (int i = 0; i < count; ++i) {
        if (i != change->iItem && ItemChecked(list, i)) ListView_SetCheckState(list, i, FALSE);
    }
}

// Requires a non-null m_pRecord, which OnOK checks first. The stored CA is cleared at the start,
// so it stays empty when no row is ticked or the ticked entry has no URL.
void CCertificate::StoreCheckedCaUrl()
{
    ServerVerification& verification = m_pRecord->serverVerification;
    CopyTextToField(verification.trustedRootCa, "");
    HWND list = ::GetDlgItem(m_hWnd, IDC_XP_CERT_CA_LIST);
    const int count = ListView_GetItemCount(list);
    int checked = -1;
    for (int i = 0; i < count && checked < 0; ++i) {
        if (ItemChecked(list, i)) checked = i;
    }
    // With no row ticked, checked is still -1 and CaEntryAt returns null.
    const ZxCaCertEntry* entry = CaEntryAt(checked);
    if (entry == nullptr) return;
    char url[kCaUrlSize + 1] = {};
    ZX_Get_Cert_CA_URL(entry, url, kCaUrlSize);
    // The last byte is set by hand, so the text ends within the buffer even if the library fills
    // all 100 bytes.
    url[kCaUrlSize] = '\0';
    if (url[0] != '\0') CopyTextToField(verification.trustedRootCa, url);
}

// Without a record, OK just closes the dialog. Otherwise the validation state decides whether the
// settings are taken from the controls or wiped.
void CCertificate::OnOK()
{
    if (m_pRecord != nullptr) {
        ServerVerification& verification = m_pRecord->serverVerification;
        if (g_dwCertValidateState == 1) {
            m_pRecord->bValidateServerCert = 1;
            StoreCheckedCaUrl();
            if (IsChecked(IDC_XP_CERT_SERVERS_CHECK)) {
                // Holds 99 characters and the NUL; GetDlgItemTextA cuts a longer entry to fit.
                char names[kServerNamesMaxChars + 1] = {};
                ::GetDlgItemTextA(m_hWnd, IDC_XP_CERT_SERVERS_EDIT, names, sizeof names);
                if (names[0] != '\0') CopyTextToField(verification.serverNames, names);
            } else {
                CopyTextToField(verification.serverNames, "");
            }
        } else {
            m_pRecord->bValidateServerCert = 0;
            // With validation off the names and the CA are emptied too, so no earlier choice stays
            // in the record behind a cleared flag.
            CopyTextToField(verification.serverNames, "");
            CopyTextToField(verification.trustedRootCa, "");
            CopyTextToField(verification.reserved104, "");
            verification.zero0 = 0;
            verification.zero204 = 0;
            verification.zero308 = 0;
        }
    }
    EndDialog(IDOK);
}
