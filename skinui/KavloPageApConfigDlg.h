#pragma once
#include <windows.h>

#include <cstring>

#include "classlib/CDialog.h"
#include "sim/include/ProfileRecord.h"

// The skin's access-point configuration page, as far as the soft-AP profile editor needs it:
// the soft-AP record that the page stores, which the editor's save overwrites. The page's
// window and controls come with the skin's access-point pages.
class CKavloPageApConfigDlg : public CDialog {
public:
    CKavloPageApConfigDlg() { std::memset(&m_Profile, 0, sizeof m_Profile); }

    ProfileRecord m_Profile;
};
