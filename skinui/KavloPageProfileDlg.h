#pragma once
#include <vector>

#include "base/SkinListRows.h"

// The skin's profile page as far as the profile list fills it: its rows, which the classic
// profile page clears and refills, and the redraw of its list after a change. The page's own
// window and buttons come with the skin's pages.
class CKavloPageProfileDlg {
public:
    std::vector<ProfileListEntry> m_rows;

    // Sets the list's item count to the number of rows and redraws the visible ones.
    void RefreshList();
    int ItemCount() const { return m_nItemCount; }

private:
    int m_nItemCount = 0;
};
