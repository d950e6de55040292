#pragma once
// The VureDerodu wizard: by method, the question-answer page, the access-point selection and
// the progress page. The pages hand their results on through the sheet's members. When the
// wizard closes while the adapter is still on a set-up network, the normal link comes back.
#include <windows.h>

#include <vector>

#include "classlib/CPropertySheet.h"
#include "classlib/CString.h"

enum { kEzWizardPushButton = 1, kEzWizardQuestionAnswer = 2 };
// Modes sent to the partner access point.
enum { kEzModePushButton = 1, kEzModeQaFirstTime = 2, kEzModeQa = 6 };

// A set-up network name from the string resources (IDS_EZCONFIG_*).
CString LoadEzSetupSsid(UINT id);

class CEzConfigWizard : public CPropertySheet {
public:
    CEzConfigWizard(int type, LPCSTR caption, CWnd* parent, UINT firstPage);
    ~CEzConfigWizard() override;

    void AddPages(int type);
    BOOL OnInitDialog() override;
    BOOL DestroyWindow() override;
    void OnWizBack();
    void OnWizNext();

    int m_nType;
    int m_nMode = 0;
    CString m_strSsid;
    BYTE m_Bssid[6] = {};
    BYTE m_byChannel = 0;
    BYTE m_Digest[16] = {};
    std::vector<CPropertyPage*> m_Pages;

protected:
    DECLARE_MESSAGE_MAP()
};
