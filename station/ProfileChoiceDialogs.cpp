/*
 * Runs two small modal dialogs that each leave their answer in a member, to be read once the
 * dialog ends with IDOK. The chooser filters the caller's record array down to one network and
 * shows the matches as rows. Since rows and records are then numbered differently, each row
 * carries its record's index as item data, and that index is the result. The chooser keeps only
 * pointers to the records and the SSID, so both must outlive it.
 */
#include "station/ProfileChoiceDialogs.h"

#include <cstring>

#include "classlib/CDataExchange.h"

BEGIN_MESSAGE_MAP(CChooseMatchProfile, CDialog)
    ON_NOTIFY(NM_DBLCLK, IDC_CHOOSE_PROFILE_LIST, OnListDblClk)
END_MESSAGE_MAP()

CChooseMatchProfile::CChooseMatchProfile(CImageList* images, const ProfileRecord* records, int count, const char* ssid,
                                         bool infrastructure, CWnd* parent)
    : CDialog(static_cast<UINT>(IDD), parent), m_pImages(images), m_pRecords(records), m_nCount(count),
      m_pszSsid(ssid ? ssid : ""), m_bInfrastructure(infrastructure ? 1 : 0)
{}

void CChooseMatchProfile::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CHOOSE_PROFILE_LIST, m_List);
}

BOOL CChooseMatchProfile::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pImages) m_List.SetImageList(m_pImages, LVSIL_SMALL);
    m_List.InsertColumn(0, "Profile Name", LVCFMT_LEFT, 202);
    m_List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    int row = 0;
    for (int j = 0; j < m_nCount; ++j) {
        const ProfileRecord& r = m_pRecords[j];
        const BYTE infrastructure = (r.dwFlags & ProfileFlags::Infrastructure) ? 1 : 0;
        // Comparing the whole field tells "Home" from "Home2"; the kind must match too.
        if (std::strncmp(r.szSsid, m_pszSsid, sizeof r.szSsid) != 0 || infrastructure != m_bInfrastructure) continue;
        // The extra zeroed byte ends the name even when it fills its field.
        char name[sizeof r.szProfileName + 1] = {};
        std::memcpy(name, r.szProfileName, sizeof r.szProfileName);
        // The last argument is the image, so the kind (0 or 1) also selects the icon.
        const int index = m_List.InsertItem(row++, name, infrastructure);
        m_List.SetItemData(index, static_cast<DWORD_PTR>(j));
    }
    return TRUE;
}

void CChooseMatchProfile::OnOK()
{
    const int selected = m_List.GetNextItem(-1, LVNI_SELECTED);
    // Without a selected row the dialog stays open, also after a double click on empty space.
    if (selected < 0) return;
    m_nChosen = static_cast<int>(m_List.GetItemData(selected));
    EndDialog(IDOK);
}

void CChooseMatchProfile::OnListDblClk(NMHDR*, LRESULT* result)
{
    OnOK();
    *result = 0;
}

BEGIN_MESSAGE_MAP(CGetProfileName, CDialog)
END_MESSAGE_MAP()

CGetProfileName::CGetProfileName(CWnd* parent) : CDialog(static_cast<UINT>(IDD), parent) {}

void CGetProfileName::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PROFILE_NAME_EDIT, m_NameEdit);
}

BOOL CGetProfileName::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The name must fit the record's 50-byte name field with its terminator.
    m_NameEdit.SetLimitText(kMaxNameLength);
    m_strName.Empty();
    m_NameEdit.SetWindowText("");
    return TRUE;
}

void CGetProfileName::OnOK()
{
    // The text is taken as typed, so an empty name also ends with IDOK.
    m_NameEdit.GetWindowText(m_strName);
    EndDialog(IDOK);
}
