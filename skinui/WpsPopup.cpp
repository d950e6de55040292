/*
 * Carries the common behaviour of the WPS popups, from binding their controls to painting the
 * stretched background. DoDataExchange ties the title and the two buttons to the ids given to the
 * constructor, and the skin setup then loads their images and measures the background. Painting
 * relies on that setup, because it stretches the rectangle recorded there over the current client
 * area. Clicks are sorted by id in OnCommand, which hands them to the derived popup's OnStart or
 * to OnClose.
 */
#include "skinui/WpsPopup.h"

#include <cstring>

#include "base/Globals.h"
#include "classlib/CDC.h"
#include "classlib/CDataExchange.h"
#include "skinkit/DpiLayout.h"
#include "skinkit/SkinDrawing.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/SkinLibrary.h"

LOGFONTA WpsSkinFont(const char* face, int height)
{
    LOGFONTA font;
    std::memset(&font, 0, sizeof font);
    font.lfHeight = height;
    font.lfWeight = 800;
    font.lfCharSet = ANSI_CHARSET;
    // The copy stops one byte short of the field, so the zero fill above still terminates a face
    // name that is too long.
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

BEGIN_MESSAGE_MAP(CWpsPopup, CSkinPopup)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CWpsPopup::CWpsPopup(UINT templateId, const char* layoutName, int titleId, int startId, int closeId)
    : CSkinPopup(templateId), m_layoutName(layoutName), m_titleId(titleId), m_startId(startId), m_closeId(closeId)
{
}

void CWpsPopup::DoDataExchange(CDataExchange* dx)
{
    CSkinPopup::DoDataExchange(dx);
    DDX_Control(dx, m_titleId, m_stcTitle);
    DDX_Control(dx, m_startId, m_btnStart);
    DDX_Control(dx, m_closeId, m_btnClose);
}

BOOL CWpsPopup::OnInitDialog()
{
    CSkinPopup::OnInitDialog();
    ApplyDpiLayout(this, m_layoutName);
    ::GetClientRect(m_hWnd, &m_rcClient);
    return TRUE;
}

void CWpsPopup::SetupLabel(CTransparentStatic& label, const char* text)
{
    const LOGFONTA tahoma = WpsSkinFont("Tahoma", -11);
    label.SetFont(0x4F4F4F, &tahoma);
    label.SetText(text);
}

void CWpsPopup::SetupTitleButtonsAndBackground(const char* title)
{
    const LOGFONTA arial = WpsSkinFont("Arial", -12);
    m_stcTitle.SetFont(0xFFFFFF, &arial);
    m_stcTitle.SetText(title);
    m_btnClose.SetBitmaps(1050, 1049, g_hKavloIMG, 0);
    m_btnClose.SetOptions(1, 100, 0);
    m_btnStart.SetBitmaps(1104, 1105, g_hKavloIMG, 0);
    LoadPopupBackground(g_hKavloIMG, kBackgroundBitmap);
    // Cleared first, so a bitmap that is missing or cannot be measured leaves an empty rectangle,
    // not an earlier size.
    m_rcBackground = {0, 0, 0, 0};
    BITMAP info = {};
    if (m_hbmBackground && ::GetObjectA(m_hbmBackground, sizeof info, &info))
        m_rcBackground = {0, 0, info.bmWidth, info.bmHeight};
}

CKavloPageWpsLinkStatusDlg* CWpsPopup::StatusPage()
{
    // A missing main window gives null too, so callers have a single case to test.
    CKavloPageMainUIDlg* main = MainUIDlg();
    return main ? main->m_pWpsLinkStatusPage : nullptr;
}

void CWpsPopup::OnPaint()
{
    // Built before the early return: its constructor calls BeginPaint, which validates the update
    // region. Without it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (!m_hbmBackground) return;
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    HDC memory = ::CreateCompatibleDC(dc.m_hDC);
    // The DC's own bitmap is kept and selected back before DeleteDC, since the background must
    // outlive this paint.
    HGDIOBJ previous = ::SelectObject(memory, m_hbmBackground);
    ::SetStretchBltMode(dc.m_hDC, COLORONCOLOR);
    ::StretchBlt(dc.m_hDC, 0, 0, client.right, client.bottom, memory, 0, 0, m_rcBackground.right,
                 m_rcBackground.bottom, SRCCOPY);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
}

void CWpsPopup::OnClose() { EndDialog(-1); }

BOOL CWpsPopup::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Start and close sit on different ids in the three templates.
    if (HIWORD(wParam) == BN_CLICKED) {
        const int id = LOWORD(wParam);
        if (id == m_startId) {
            OnStart();
            return TRUE;
        }
        if (id == m_closeId) {
            OnClose();
            return TRUE;
        }
    }
    return CSkinPopup::OnCommand(wParam, lParam);
}
