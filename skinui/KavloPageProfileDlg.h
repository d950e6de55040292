#pragma once
#include <windows.h>

#include <vector>

#include "base/SkinListRows.h"
#include "classlib/CommonControls.h"
#include "sim/include/ProfileRecord.h"
#include "skinkit/FloatButton.h"
#include "skinkit/ImageQuickList.h"
#include "skinkit/SkinPage.h"
#include "skinkit/TransparentStatic.h"

// The skin's profile list page (template 1019 of the skin library), the third station tab. It
// stores nothing itself: the classic profile page owns the list, builds this page's rows and
// acts on the profile that the page finds on the classic list by its stored name and, where
// names repeat, its twin place among the records of that name.
class CKavloPageProfileDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageProfileDlg)

public:
    enum { IDD = 1019 };
    // The stored name and SSID of the placeholder default profile ("any network").
    static constexpr const char* kPlaceholderName = kPlaceholderDefaultProfileName;
    static constexpr const char* kPlaceholderSsid = kPlaceholderDefaultSsid;

    CKavloPageProfileDlg() : CSkinPage(IDD) {}

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnApply();
    // Add: the classic page loads an empty record into the editor and the wizard starts.
    void OnAdd();
    void OnDelete();
    void OnEdit();

    // Sets the list's item count to the number of rows and redraws the visible ones.
    void RefreshList();
    int ItemCount() const { return m_nItemCount; }
    // Adds and links the placeholder default profile.
    void CreateDefaultProfile();
    // A row is selected and it is the placeholder (shown by the "default" and "any" texts).
    bool IsDefaultProfileSelected() const;
    CString GetSecurityText(const ProfileListEntry& row) const;

    CImageQuickList m_list;
    CTransparentStatic m_stcListTitle, m_stcInfoTitle;
    // Label and value of SSID, security, channel, transfer rate and network type.
    enum { kInfoCount = 5 };
    CTransparentStatic m_stcLabels[kInfoCount];
    CTransparentStatic m_stcValues[kInfoCount];
    CFloatButton m_btnAdd, m_btnEdit, m_btnDelete, m_btnApply;

    // The first header click sorts ascending.
    int m_bSortAscending = 1;
    // Written by the classic profile page; rebuilt there only on this window's thread.
    std::vector<ProfileListEntry> m_rows;
    // 1 while the profile wizard runs for a new profile, 0 when it edits a stored one.
    int m_bAddMode = 0;

protected:
    void SetupSkin() override;
    void ClearValues();
    // Selects the row of the classic list whose stored name is `name` at that twin place (0 the
    // first of the name); false when there is none.
    bool SelectOnClassicList(const CString& name, int twin) const;
    // The stored name of a row (the placeholder is shown by its meaning).
    CString StoredName(int row) const;

    LRESULT OnGetCellInfo(WPARAM, LPARAM lParam);
    // A row chosen any way (a click, the keys, a refill): the information pane follows it.
    void OnListSelectionChanged(NMHDR* header, LRESULT* result);
    // Fills the information pane from the selected row; empty without one.
    void ShowSelectedInformation();
    void OnColumnClick(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    CImageList m_images;
    int m_nItemCount = 0;
};

// 1 until the first profile list page was set up: the placeholder default profile is offered
// once per process, not at every rebuild of the pages.
extern int g_bCheckDefaultProfile;
