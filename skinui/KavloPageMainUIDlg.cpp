#include "KavloPageMainUIDlg.h"

#include "base/AppConfig.h"
#include "classlib/CWinApp.h"
#include "classlib/DialogTemplate.h"
#include "skinkit/LanguageTable.h"

CKavloPageMainUIDlg::CKavloPageMainUIDlg(CWnd* parent) : CDialog(static_cast<UINT>(IDD), parent) {}

CKavloPageMainUIDlg::~CKavloPageMainUIDlg()
{
    if (g_pMainUIDlg == this) g_pMainUIDlg = nullptr;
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
