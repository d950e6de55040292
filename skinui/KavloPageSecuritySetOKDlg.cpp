/*
 * Reports that the profile was stored and offers to link it now or return to the profile list. The
 * Save step fills m_stored before it shows this page, and Activate Now passes that value on, so
 * the page relies on a successful store before it.
 */
#include "skinui/KavloPageSecuritySetOKDlg.h"

#include "classlib/CDC.h"
#include "classlib/CDataExchange.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SkinDrawing.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/ProfileWizardFlow.h"
#include "skinui/SkinLibrary.h"
#include "station/NetworkProperty.h"

IMPLEMENT_DYNCREATE(CKavloPageSecuritySetOKDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageSecuritySetOKDlg, CSkinPage)
    ON_BN_CLICKED(1000, OnActivateNow)
    ON_BN_CLICKED(1001, OnActivateLater)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CKavloPageSecuritySetOKDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    DDX_Control(dx, 1000, m_btnActivateNow);
    DDX_Control(dx, 1001, m_btnActivateLater);
    DDX_Control(dx, 1002, m_stcMessage);
}

void CKavloPageSecuritySetOKDlg::SetupSkin()
{
    m_btnActivateNow.SetBitmaps(1041, 1040, g_hKavloIMG, 0);
    m_btnActivateLater.SetBitmaps(1039, 1038, g_hKavloIMG, 0);
    const LOGFONTA message = WizardFont("Tahoma", -11, 800);
    m_stcMessage.SetFont(0x4F4F4F, &message);
    m_stcMessage.SetText(g_LangTable.IDS_LAB_CONFIG_OK);
    if (HBITMAP done = LoadModuleBitmap(g_hKavloIMG, 1037)) m_bmpDone.Attach(done);
}

void CKavloPageSecuritySetOKDlg::OnPaint()
{
    // Created before the early return, because its BeginPaint validates the window; otherwise
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    HBITMAP done = static_cast<HBITMAP>(m_bmpDone.m_hObject);
    // The bitmap is missing if SetupSkin could not load it; nothing is drawn then.
    if (!done) return;
    RECT client = {};
    GetClientRect(&client);
    const RECT source = BitmapRect(done);
    StretchBitmap(dc.m_hDC, 0, 0, client.right, client.bottom, done, 0, 0, source.right, source.bottom);
}

void CKavloPageSecuritySetOKDlg::OnActivateNow() { LinkStoredProfile(m_stored); }

void CKavloPageSecuritySetOKDlg::OnActivateLater()
{
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!main || !g_pTabSerial) return;
    // The list page gets its own background before it is shown.
    main->SetBackground(main->m_hbmProfile);
    g_pTabSerial->ShowPage(main->m_pProfilePage);
}
