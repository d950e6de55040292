/*
 * Loads the stored MAC filter type and address list into the page's controls and writes changes
 * back. Adding and deleting go to the stored list at once, and RefreshList then reads that list
 * again, so the table follows what is stored and not what was typed. The filter type waits in the
 * combo box until OnApply writes it and relinks the current profile.
 */
#include "WLanMeshFilter.h"

#include <cstdio>

#include "base/AppConfig.h"
#include "classlib/CDataExchange.h"
#include "base/TraceLog.h"
#include "classlib/CRegKey.h"
#include "station/DefaultProfileLink.h"
#include "station/ProfileStore.h"
#include "wpsap/MacFilterRules.h"

IMPLEMENT_DYNCREATE(CWLanMeshFilter, CPropertyViewPage)

BEGIN_MESSAGE_MAP(CWLanMeshFilter, CPropertyViewPage)
    ON_BN_CLICKED(IDC_FILTER_ADD, OnAdd)
    ON_BN_CLICKED(IDC_FILTER_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_FILTER_APPLY, OnApply)
    ON_CBN_SELCHANGE(IDC_FILTER_TYPE, OnSelchangeFilterType)
END_MESSAGE_MAP()

namespace {
const char kFilterTypeValue[] = "LOCKED_STA_Type";
constexpr int kMacEditReadSize = 20; // the 17-character address and room to notice a longer text
constexpr int kStoredTypeSize = 6;
} // namespace

CWLanMeshFilter::CWLanMeshFilter() : CPropertyViewPage(static_cast<UINT>(IDD), 0) {}

CWLanMeshFilter::~CWLanMeshFilter()
{
    // The destructor body runs before the members and the base class are destroyed, so each
    // control object still exists while its window goes.
    CWnd* controls[] = {&m_FilterType, &m_MacEdit,      &m_MacList, &m_ApplyButton,
                        &m_AddButton,  &m_DeleteButton, &m_Prompt};
    // A page that was never shown has null handles, and a window destroyed earlier fails IsWindow;
    // both are skipped.
    for (CWnd* control : controls)
        if (control->m_hWnd && ::IsWindow(control->m_hWnd)) control->DestroyWindow();
    m_MacTexts.clear();
}

void CWLanMeshFilter::DoDataExchange(CDataExchange* dx)
{
    CPropertyViewPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_FILTER_TYPE, m_FilterType);
    DDX_Control(dx, IDC_FILTER_MAC, m_MacEdit);
    DDX_Control(dx, IDC_FILTER_LIST, m_MacList);
    DDX_Control(dx, IDC_FILTER_APPLY, m_ApplyButton);
    DDX_Control(dx, IDC_FILTER_ADD, m_AddButton);
    DDX_Control(dx, IDC_FILTER_DELETE, m_DeleteButton);
    DDX_Control(dx, IDC_FILTER_PROMPT, m_Prompt);
}

BOOL CWLanMeshFilter::OnInitDialog()
{
    // Must come first: the lines below use the control members, which DoDataExchange binds to
    // their windows.
    CPropertyViewPage::OnInitDialog();
    m_Prompt.SetWindowText(ReadStringIni("WLanAdvancedPage", "WOL_TEXT1", "Please Input MAC Address:"));
    m_AddButton.SetWindowText(ReadStringIni("WLanProfilePage", "ADD", "Add"));
    m_DeleteButton.SetWindowText(ReadStringIni("WLanProfilePage", "REMOVE", "Remove"));
    m_ApplyButton.SetWindowText(ReadStringIni("WLanAdvancedPage", "APPLY", "Apply"));

    m_MacList.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_MacList.InsertColumn(0, ReadStringIni("WLanAPGeneralPage", "MacAddress", "Mac Address"), LVCFMT_LEFT, 170);

    // Positions matter here: OnApply stores the selected index as text, so an item at index 2 is
    // written as "2".
    for (const char* item : {"Disabled", "Accept", "Reject"}) m_FilterType.AddString(item);
    char stored[kStoredTypeSize] = {};
    ULONG chars = sizeof stored;
    CRegKey key;
    const bool read = key.Open(HKEY_LOCAL_MACHINE, GetAdapterSettingsKey(), KEY_READ) == ERROR_SUCCESS &&
                      key.QueryStringValue(kFilterTypeValue, stored, &chars) == ERROR_SUCCESS;
    // A key or value that cannot be read arrives as nullptr, which leaves the choice to
    // MacFilterTypeFromStored.
    m_FilterType.SetCurSel(MacFilterTypeFromStored(read ? stored : nullptr));
    RefreshList();
    return TRUE;
}

void CWLanMeshFilter::RefreshList()
{
    const int count = ReadMeshFilterList(nullptr, 0);
    m_MacList.DeleteAllItems();
    m_MacTexts.clear();
    for (int index = 0; index < count; ++index) {
        const CString text = GetMeshFilterEntry(index);
        // An empty entry gets no row but keeps its place in m_MacTexts. With entries A, empty, C
        // the table has two rows and the vector three, so a row number is not an entry index.
        if (!text.IsEmpty()) m_MacList.InsertItem(index, text);
        m_MacTexts.push_back(text);
    }
}

void CWLanMeshFilter::OnAdd()
{
    char text[kMacEditReadSize] = {};
    m_MacEdit.GetWindowText(text, sizeof text);
    BYTE address[6];
    // Only a whole address is stored: the skinned page may set any text into the edit.
    if (!ParseMacFilterAddress(text, address)) return;
    AddMeshFilterEntry(address);
    RefreshList();
}

void CWLanMeshFilter::OnDelete()
{
    // Takes the first selected row; -1 means that nothing is selected.
    const int row = m_MacList.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    BYTE address[6];
    // The entry is found by the address in the row, since row numbers can differ from stored
    // positions.
    if (!ParseMacFilterAddress(m_MacList.GetItemText(row, 0), address)) return;
    DeleteMeshFilterEntry(address);
    RefreshList();
}

BOOL CWLanMeshFilter::OnApply()
{
    char type[8] = {};
    const int selected = m_FilterType.GetCurSel();
    // With no selection GetCurSel is negative and the type is written as an empty string.
    if (selected >= 0) std::snprintf(type, sizeof type, "%d", selected);

    CRegKey filterKey;
    if (filterKey.Open(HKEY_LOCAL_MACHINE, GetMeshFilterKey(), KEY_ALL_ACCESS) != ERROR_SUCCESS)
        filterKey.Create(HKEY_LOCAL_MACHINE, GetMeshFilterKey());
    CRegKey adapterKey;
    if (adapterKey.Open(HKEY_LOCAL_MACHINE, GetAdapterSettingsKey(), KEY_ALL_ACCESS) == ERROR_SUCCESS) {
        adapterKey.SetStringValue(kFilterTypeValue, type);
        adapterKey.Flush();
    }
    // Comes after the write, because linking hands the stored type to the driver.
    RelinkCurrentProfile();
    return TRUE;
}

void CWLanMeshFilter::OnSelchangeFilterType()
{
    // Clears the view alone: the stored addresses stay, and choosing another type reads them back.
    if (m_FilterType.GetCurSel() == kMacFilterDisabled)
        m_MacList.DeleteAllItems();
    else
        RefreshList();
}
