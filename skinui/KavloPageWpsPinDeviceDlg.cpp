#include "skinui/KavloPageWpsPinDeviceDlg.h"
#include "skinui/SkinLibrary.h"

#include "base/Globals.h"
#include "classlib/CDataExchange.h"
#include "skinkit/SkinDrawing.h"

IMPLEMENT_DYNCREATE(CKavloPageWpsPinDeviceDlg, CSkinPopup)

BEGIN_MESSAGE_MAP(CKavloPageWpsPinDeviceDlg, CSkinPopup)
    ON_BN_CLICKED(kCloseButton, OnClose)
END_MESSAGE_MAP()

CKavloPageWpsPinDeviceDlg::CKavloPageWpsPinDeviceDlg(CWnd*) : CSkinPopup(IDD) {}

void CKavloPageWpsPinDeviceDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPopup::DoDataExchange(dx);
    DDX_Control(dx, kCloseButton, m_btnClose);
}

void CKavloPageWpsPinDeviceDlg::SetupSkin()
{
    m_hbmBackground = LoadModuleBitmap(g_hKavloIMG, 1053);
    m_btnClose.SetBitmaps(1050, 1049, g_hKavloIMG, 0);
    m_btnClose.SetOptions(1, 100, 0);
}

void CKavloPageWpsPinDeviceDlg::OnClose() { EndDialog(-1); }
