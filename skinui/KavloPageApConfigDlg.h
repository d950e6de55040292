#pragma once
#include <windows.h>

#include <cstring>

#include "sim/include/ProfileRecord.h"
#include "skinkit/SkinPage.h"

// The skin's soft-AP configuration page (template 1022 of the skin library). For now it
// shows its template and keeps the soft-AP record that the soft-AP profile editor's save
// overwrites.
class CKavloPageApConfigDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageApConfigDlg)

public:
    enum { IDD = 1022 };
    CKavloPageApConfigDlg() : CSkinPage(IDD) { std::memset(&m_Profile, 0, sizeof m_Profile); }

    ProfileRecord m_Profile;
};
