/*
 * Keeps the dialog pages of one host window in a list: AddPage creates each page hidden, and
 * ShowPage reveals one and hides the rest. The host and the page rectangle are inherited state and
 * must be set first, because a page is placed only when it is added.
 */
#include "skinkit/DialogTab.h"

#include "classlib/CDialog.h"

BOOL CDialogTab::AddPage(CWnd** page, UINT templateId, const CRuntimeClass* pageClass)
{
    if (!m_pHost) return FALSE;
    CCmdTarget* object = pageClass ? pageClass->CreateObject() : nullptr;
    auto* dialog = dynamic_cast<CDialog*>(object);
    if (page) *page = dialog;
    if (!dialog) {
        // Either nothing was created, and deleting null does nothing, or the object is not a
        // dialog.
        delete object;
        return FALSE;
    }
    dialog->Create(templateId, m_pHost);
    if (dialog->m_hWnd)
        ::SetWindowPos(dialog->m_hWnd, nullptr, m_rcPage.left, m_rcPage.top, m_rcPage.right - m_rcPage.left,
                       m_rcPage.bottom - m_rcPage.top, SWP_HIDEWINDOW | SWP_NOZORDER);
    m_pages.push_back(dialog);
    return TRUE;
}

BOOL CDialogTab::ShowPage(CWnd* page)
{
    BOOL found = FALSE;
    for (CWnd* each : m_pages) {
        if (each != page) {
            if (each->m_hWnd) ::ShowWindow(each->m_hWnd, SW_HIDE);
            continue;
        }
        found = TRUE;
        if (each->m_hWnd) ::ShowWindow(each->m_hWnd, SW_SHOW);
        if (m_pHost && m_pHost->m_hWnd) ::InvalidateRect(m_pHost->m_hWnd, nullptr, TRUE);
    }
    return found;
}
