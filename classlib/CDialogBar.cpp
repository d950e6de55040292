/*
 * Runs a modeless dialog as a bar inside a frame window. Create makes the window, turns it into a
 * child and registers it with the frame, and m_pFrame links the two until the destructor takes the
 * bar off again.
 */
#include "CDialogBar.h"

#include "CFrameWnd.h"

CDialogBar::~CDialogBar()
{
    if (m_pFrame) m_pFrame->RemoveControlBar(this);
}

BOOL CDialogBar::Create(CFrameWnd* frame, UINT templateId, UINT barStyle, UINT id)
{
    if (!frame || !CDialog::Create(templateId, frame)) return FALSE;
    m_pFrame = frame;
    m_barStyle = barStyle;
    ::SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(id));
    ModifyStyle(WS_POPUP | WS_CAPTION, WS_CHILD);
    CRect client;
    // Measured before the bar is docked, since the frame's layout may resize it.
    GetClientRect(&client);
    m_sizeDefault = client.Size();
    ShowWindow(SW_SHOW);
    frame->AddControlBar(this);
    frame->RecalcLayout();
    return TRUE;
}

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The bar's own handlers come first. What they leave goes to the frame and then counts as
    // handled, whatever the frame answers.
    if (CDialog::OnCommand(wParam, lParam)) return TRUE;
    if (!m_pFrame || !m_pFrame->m_hWnd) return FALSE;
    m_pFrame->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}

BOOL CDialogBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (CDialog::OnNotify(wParam, lParam, result)) return TRUE;
    if (!m_pFrame || !m_pFrame->m_hWnd) return FALSE;
    *result = m_pFrame->SendMessage(WM_NOTIFY, wParam, lParam);
    return TRUE;
}
