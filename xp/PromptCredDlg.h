#pragma once
#include "classlib/CDialog.h"
#include "classlib/CString.h"

// "Enter User Credential" (template 210): asks for user name, password and domain when a
// profile's credentials come from the user at link time. Owner-less: the link thread may
// show it. Closed any way but OK, the three texts stay empty.
class CPromptCredDlg : public CDialog {
public:
    CPromptCredDlg();

    // At most this many characters each.
    static constexpr int kMaxChars = 255;

    CString m_strUserName;
    CString m_strPassword;
    CString m_strDomain;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
