/*
 * Lets the user edit the access-point view's classic MAC filter through skinned slots. Showing the
 * page or pressing Cancel copies the classic page's type and first 16 addresses into the slots,
 * which drops edits not yet saved. SAVE reads the slots, has them checked as a set, and then
 * replays them on the classic page. If that page has no window, loading and saving do nothing.
 */
#include "skinui/KavloPageApMacFilter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/Edition.h"
#include "classlib/CDataExchange.h"
#include "classlib/MessageBox.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/WarningMessage.h"
#include "skinui/ProfileWizardFlow.h"
#include "skinui/SkinLibrary.h"
#include "wpsap/SoftApViewPages.h"
#include "wpsap/WLanMeshFilter.h"

namespace {

constexpr char kBoxCaption[] = "KVA4410";

} // namespace

IMPLEMENT_DYNCREATE(CKavloPageApMacFilter, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageApMacFilter, CSkinPage)
    ON_BN_CLICKED(1017, OnSave)
    ON_BN_CLICKED(1018, OnCancelButton)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

void CKavloPageApMacFilter::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    // Control ids follow the slot index: 16 slots use 1001 to 1016 for the edits and 1024 to 1039
    // for the labels. One slot more would run into the Save button's 1017.
    for (int i = 0; i < kMacFilterSlots; ++i) {
        DDX_Control(dx, kFirstSlotLabel + i, m_stcNumbers[i]);
        DDX_Control(dx, kFirstSlotEdit + i, m_editMacs[i]);
        DDX_Text(dx, kFirstSlotEdit + i, m_strMac[i]);
        // The edit takes no more than an address; a longer text that got in anyway (set, not
        // typed) is refused with the entry's own message at SAVE, not with a second box.
        if (!dx->m_bSaveAndValidate) m_editMacs[i].LimitText(kMacFilterSlotChars);
    }
    DDX_Control(dx, 1019, m_stcTitle);
    DDX_Control(dx, 1020, m_stcTypeLabel);
    DDX_Control(dx, 1021, m_stcAddressLabel);
    DDX_Control(dx, 1017, m_btnSave);
    DDX_Control(dx, 1018, m_btnCancel);
    DDX_Control(dx, 1000, m_cmbFilterType);
}

void CKavloPageApMacFilter::SetupSkin()
{
    m_stcTitle.SetText(g_LangTable.IDS_AP_FILTER);
    m_stcTypeLabel.SetText(g_LangTable.IDS_AP_FILTER_TYPE);
    m_stcAddressLabel.SetText(g_LangTable.IDS_AP_FILTER_MAC_ADDRESS);
    const LOGFONTA caption = WizardFont("Tahoma", -11, 800);
    m_stcTypeLabel.SetFont(0x4F4F4F, &caption);
    m_stcAddressLabel.SetFont(0x4F4F4F, &caption);
    const LOGFONTA number = WizardFont("Tahoma", -11, 300);
    for (CTransparentStatic& label : m_stcNumbers) label.SetFont(0x4F4F4F, &number);
    const LOGFONTA title = WizardFont("Arial", -12, 800);
    m_stcTitle.SetFont(0xFFFFFF, &title);
    m_btnSave.SetBitmaps(1024, 1023, g_hKavloIMG, 0);
    m_btnSave.SetOptions(1, 0, 1);
    m_btnCancel.SetBitmaps(1102, 1103, g_hKavloIMG, 0);
    m_btnCancel.SetOptions(1, 0, 1);
    // The selected index is copied to and from the classic page as it is, so these strings must
    // keep the order of that page's own list.
    m_cmbFilterType.AddString(g_LangTable.IDS_AP_DISABLE);
    m_cmbFilterType.AddString(g_LangTable.IDS_AP_ALLOW_ALL);
    m_cmbFilterType.AddString(g_LangTable.IDS_AP_REJECT_ALL);
    m_cmbFilterType.SetCurSel(0);
}

BOOL CKavloPageApMacFilter::OnInitDialog()
{
    CSkinPage::OnInitDialog();
    UpdateData(TRUE);
    return TRUE;
}

void CKavloPageApMacFilter::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (show) LoadFromFilterPage();
}

void CKavloPageApMacFilter::OnCancelButton() { LoadFromFilterPage(); }

void CKavloPageApMacFilter::LoadFromFilterPage()
{
    CWLanMeshFilter* classic = ApMacFilterWithWindow();
    if (!classic) return;
    m_cmbFilterType.SetCurSel(classic->m_FilterType.GetCurSel());
    const int entries = classic->m_MacList.GetItemCount();
    // Slots the classic list does not fill are emptied: a stale address would be saved again
    // or refused as a duplicate of one that moved up.
    for (int i = 0; i < kMacFilterSlots; ++i)
        m_strMac[i] = i < entries ? classic->m_MacList.GetItemText(i, 0) : CString();
    UpdateData(FALSE);
}

void CKavloPageApMacFilter::ShowSlotFault(const MacSlotVerdict& verdict)
{
    const CString text = MacSlotFaultText(verdict, g_LangTable);
    if constexpr (kXpEdition) {
        // The XP edition shows every refusal in the skin's warning box.
        ShowWarningMessage(text);
        return;
    }
    // Malformed, multicast and broadcast addresses get a message box owned by this page, all-zero
    // and duplicate ones the skin's warning box. None does not arrive here, as ValidateEntries
    // returns before the call.
    switch (verdict.fault) {
    case MacSlotFault::BadForm:
    case MacSlotFault::Multicast:
    case MacSlotFault::Broadcast:
        KvaMessageBox(m_hWnd, text, kBoxCaption, MB_OK | MB_ICONWARNING);
        break;
    case MacSlotFault::AllZero:
    case MacSlotFault::Duplicate:
        ShowWarningMessage(text);
        break;
    case MacSlotFault::None:
        break;
    }
}

BOOL CKavloPageApMacFilter::ValidateEntries()
{
    UpdateData(TRUE);
    std::vector<std::string> slots;
    // Empty slots go in too, so that the verdict's slot number is also the index into m_editMacs.
    for (const CString& text : m_strMac) slots.emplace_back(text.GetString());
    const MacSlotVerdict verdict = CheckMacFilterSlots(slots);
    if (verdict.fault == MacSlotFault::None) return TRUE;
    ShowSlotFault(verdict);
    CSkinPageEdit& edit = m_editMacs[verdict.slot];
    edit.SetFocus();
    edit.SetSel(0, -1);
    edit.SendMessage(EM_SCROLLCARET);
    return FALSE;
}

void CKavloPageApMacFilter::OnSave()
{
    CWLanMeshFilter* classic = ApMacFilterWithWindow();
    if (!classic) return;
    // The check comes before the first change, so a refused entry leaves the classic page's type
    // and list as they were.
    if (!ValidateEntries()) return;
    classic->m_FilterType.SetCurSel(m_cmbFilterType.GetCurSel());
    // Only the entries this page showed are replaced; any beyond the 16 slots stay.
    const int shown = std::min(classic->m_MacList.GetItemCount(), static_cast<int>(kMacFilterSlots));
    // Deletes from the bottom up, since removing a row moves the later ones up: with 20 entries,
    // rows 15 down to 0 go and the last 4 stay.
    for (int row = shown - 1; row >= 0; --row) {
        // Index -1 means all rows: clearing them first leaves this row as the sole selection when
        // OnDelete runs.
        classic->m_MacList.SetItemState(-1, 0, LVIS_SELECTED);
        classic->m_MacList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        classic->m_MacList.EnsureVisible(row, FALSE);
        classic->OnDelete();
    }
    // Gaps close here: with only slots 1 and 3 filled, two addresses are added in a row.
    for (const CString& text : m_strMac) {
        if (text.IsEmpty()) continue;
        classic->m_MacEdit.SetWindowText(text);
        classic->OnAdd();
    }
    // Comes last, so that the rebuilt list is applied and not a partly emptied one.
    classic->OnApply();
}
