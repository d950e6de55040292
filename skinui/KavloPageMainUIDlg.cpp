#include "KavloPageMainUIDlg.h"

#include "base/AppConfig.h"
#include "base/ShellServices.h"
#include "classlib/CWinApp.h"
#include "classlib/DialogTemplate.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SecurityNames.h"

BEGIN_MESSAGE_MAP(CKavloPageMainUIDlg, CDialog)
    ON_MESSAGE(WM_SITESURVEY_DONE, OnSiteSurveyDone)
END_MESSAGE_MAP()

CKavloPageMainUIDlg::CKavloPageMainUIDlg(CWnd* parent)
    : CDialog(static_cast<UINT>(IDD), parent), m_profilePage(std::make_unique<CKavloPageProfileDlg>()),
      m_securityNames(std::make_unique<CString[]>(kSecurityNameCount))
{
    m_pProfilePage = m_profilePage.get();
    FillSecurityNameTable(m_securityNames.get());
    g_pSecurityNames = m_securityNames.get();
}

CKavloPageMainUIDlg::~CKavloPageMainUIDlg()
{
    if (g_pMainUIDlg == this) g_pMainUIDlg = nullptr;
    if (g_pSecurityNames == m_securityNames.get()) g_pSecurityNames = nullptr;
}

LRESULT CKavloPageMainUIDlg::OnSiteSurveyDone(WPARAM, LPARAM)
{
    // The skin's network pages are not here yet: nothing is visible to pass the notice to.
    return 0;
}

BOOL CKavloPageMainUIDlg::CreateMainWindow(CWnd* parent)
{
    if (::FindResourceA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDD), reinterpret_cast<LPCSTR>(RT_DIALOG)))
        return Create(static_cast<UINT>(IDD), parent);
    // Stand-in until the skin's own template is there: an empty window with the title.
    const CString title =
        g_LangTable.IDS_KVA4410_NUSB_UTILITY.IsEmpty() ? CString("Wireless LAN") : g_LangTable.IDS_KVA4410_NUSB_UTILITY;
    KvaDialogTemplate window(title, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 320, 200);
    return CreateIndirect(window.Get(), parent);
}

void CKavloPageMainUIDlg::ReadApType()
{
    m_nApMode = ReadAppRegText("nAPtype") == "1" ? 1 : 0;
}

BOOL CKavloPageMainUIDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    g_pMainUIDlg = this;
    ReadApType();
    return TRUE;
}
