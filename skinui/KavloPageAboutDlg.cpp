/*
 * Fills the About box and closes it. DoDataExchange binds the controls, SetupSkin gives them
 * bitmaps, fonts and language texts, and OnInitDialog then applies the layout and adds the two
 * version texts. The driver's version is asked for each time the box opens, while the utility's is
 * a constant of the class.
 */
#include "skinui/KavloPageAboutDlg.h"

#include "classlib/CDataExchange.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/DpiLayout.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SkinDrawing.h"
#include "skinui/SkinLibrary.h"

namespace {

LOGFONTA AboutFont(const char* face, int height, int weight)
{
    LOGFONTA font = {};
    // A negative height asks Windows for a character height, without the internal leading that a
    // positive cell height includes.
    font.lfHeight = height;
    font.lfWeight = weight;
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    return font;
}

} // namespace

IMPLEMENT_DYNCREATE(CKavloPageAboutDlg, CSkinPopup)

BEGIN_MESSAGE_MAP(CKavloPageAboutDlg, CSkinPopup)
    ON_BN_CLICKED(1007, OnClose)
END_MESSAGE_MAP()

CKavloPageAboutDlg::CKavloPageAboutDlg(CWnd*) : CSkinPopup(IDD) {}

void CKavloPageAboutDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPopup::DoDataExchange(dx);
    DDX_Control(dx, 1000, m_stcTitle);
    DDX_Control(dx, 1001, m_stcLegal1);
    DDX_Control(dx, 1002, m_stcLegal2);
    DDX_Control(dx, 1003, m_stcDriverCaption);
    DDX_Control(dx, 1004, m_stcUtilityCaption);
    DDX_Control(dx, 1005, m_stcDriverVersion);
    DDX_Control(dx, 1006, m_stcUtilityVersion);
    DDX_Control(dx, 1007, m_btnClose);
}

void CKavloPageAboutDlg::SetupSkin()
{
    LoadPopupBackground(g_hKavloIMG, 1048);
    m_btnClose.SetBitmaps(1050, 1049, g_hKavloIMG, 0);
    m_btnClose.SetOptions(1, 100, 0);
    const LOGFONTA value = AboutFont("Tahoma", -11, FW_SEMIBOLD);
    m_stcDriverVersion.SetFont(0xAD3D00, &value);
    m_stcUtilityVersion.SetFont(0xAD3D00, &value);
    const LOGFONTA label = AboutFont("Tahoma", -11, 800);
    for (CTransparentStatic* text : {&m_stcLegal1, &m_stcLegal2, &m_stcDriverCaption, &m_stcUtilityCaption})
        text->SetFont(0x4F4F4F, &label);
    const LOGFONTA title = AboutFont("Arial", -15, 1000);
    m_stcTitle.SetFont(0x4F4F4F, &title);
    m_stcTitle.SetText(g_LangTable.IDS_KVA4410_NUSB_UTILITY);
    m_stcLegal1.SetText(g_LangTable.IDS_LAB_VoUI_COPYRIGHT_00);
    m_stcLegal2.SetText(g_LangTable.IDS_LAB_VoUI_COPYRIGHT_01);
    m_stcDriverCaption.SetText(g_LangTable.IDS_LAB_VoUI_DRIVERVERSION);
    m_stcUtilityCaption.SetText(g_LangTable.IDS_LAB_VoUI_UTILITYVERSION);
}

BOOL CKavloPageAboutDlg::OnInitDialog()
{
    CSkinPopup::OnInitDialog(); // base, centring, SetupSkin
    // This replaces the mode 0 that SetupSkin gave the button, so it must stay after the base call
    // that runs SetupSkin.
    m_btnClose.SetBitmaps(1050, 1049, g_hKavloIMG, CFloatButton::kKeepWidthMode);
    ApplyDpiLayout(this, "_dpiFileAbout");
    char version[kDriverInfoSize] = {};
    int upTime = 0;
    ZX_GetStatusDriverInfo(version, &upTime);
    // The last byte is forced to null so that SetText finds an end even if the driver fills the
    // buffer, leaving at most 139 characters.
    version[kDriverInfoSize - 1] = '\0';
    m_stcDriverVersion.SetText(version);
    m_stcUtilityVersion.SetText(kUtilityVersion);
    // The base call centred the box before the layout was applied; centring again here takes the
    // final size into account.
    CenterOverMainWindow();
    return TRUE;
}

void CKavloPageAboutDlg::OnClose() { EndDialog(IDCANCEL); }
