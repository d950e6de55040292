#include "skinui/KavloPageWpsPBCDlg.h"
#include "skinui/SkinLibrary.h"

#include "base/Globals.h"
#include "classlib/CDataExchange.h"
#include "skinkit/SkinDrawing.h"

IMPLEMENT_DYNCREATE(CKavloPageWpsPBCDlg, CSkinPopup)

BEGIN_MESSAGE_MAP(CKavloPageWpsPBCDlg, CSkinPopup)
    ON_BN_CLICKED(kCloseButton, OnClose)
END_MESSAGE_MAP()

CKavloPageWpsPBCDlg::CKavloPageWpsPBCDlg(CWnd*) : CSkinPopup(IDD) {}

void CKavloPageWpsPBCDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPopup::DoDataExchange(dx);
    DDX_Control(dx, kCloseButton, m_btnClose);
}

void CKavloPageWpsPBCDlg::SetupSkin()
{
    m_hbmBackground = LoadModuleBitmap(g_hKavloIMG, 1053);
    m_btnClose.SetBitmaps(1050, 1049, g_hKavloIMG, 0);
    m_btnClose.SetOptions(1, 100, 0);
}

void CKavloPageWpsPBCDlg::OnClose() { EndDialog(-1); }
