#pragma once
#include <windows.h>

#include <vector>

#include "base/SkinListRows.h"
#include "skinkit/SkinPage.h"

// The skin's profile list page (template 1019 of the skin library). For now it shows its
// template and keeps what the classic profile page and the wizard use: the rows the classic
// page fills, the redraw after a change and the add-mode flag.
class CKavloPageProfileDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageProfileDlg)

public:
    enum { IDD = 1019 };
    CKavloPageProfileDlg() : CSkinPage(IDD) {}

    std::vector<ProfileListEntry> m_rows;
    // 1 while the profile wizard runs for a new profile, 0 when it edits a stored one.
    int m_bAddMode = 0;

    // Add: the classic page loads an empty record into the editor and the wizard starts.
    void OnAdd();

    // Sets the list's item count to the number of rows and redraws the visible ones.
    void RefreshList();
    int ItemCount() const { return m_nItemCount; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    int m_nItemCount = 0;
};

// 1 once a network was found for the placeholder default profile (the profile page's search
// sets it); the link information page then names that profile for the link.
extern BYTE g_bDefaultProfileMatched;
