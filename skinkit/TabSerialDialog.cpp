/*
 * Builds the pages of one host window and switches between them. AddPage relies on the host and
 * page rectangle set beforehand, and ShowPage walks through the pages it appended to m_pages.
 */
#include "skinkit/TabSerialDialog.h"

#include "classlib/CDialog.h"

CEditionPageHost* g_pTabSerial = nullptr;

BOOL CTabSerialDialog::AddPage(CWnd** slot, UINT templateId, const CRuntimeClass* pageClass)
{
    CCmdTarget* object = pageClass ? pageClass->CreateObject() : nullptr;
    auto* page = dynamic_cast<CDialog*>(object);
    // Written before the check, so a failed creation leaves null in the caller's slot.
    if (slot) *slot = page;
    if (!page) {
        delete object;
        return FALSE;
    }
    // The skin's page templates are child windows already: they need their parent at creation.
    page->Create(templateId, m_pHost);
    if (page->m_hWnd) {
        ::SetWindowLongA(page->m_hWnd, GWL_STYLE, ::GetWindowLongA(page->m_hWnd, GWL_STYLE) | WS_CHILD);
        ::SetParent(page->m_hWnd, m_pHost ? m_pHost->m_hWnd : nullptr);
        ::SetWindowPos(page->m_hWnd, nullptr, m_rcPage.left, m_rcPage.top, m_rcPage.right - m_rcPage.left,
                       m_rcPage.bottom - m_rcPage.top, SWP_HIDEWINDOW | SWP_NOZORDER);
    }
    // A page whose window could not be made is still appended, so it is deleted with the rest;
    // ShowPage passes over it.
    m_pages.push_back(page);
    return TRUE;
}

BOOL CTabSerialDialog::ShowPage(CWnd* page)
{
    BOOL found = FALSE;
    for (CWnd* each : m_pages) {
        if (each == page) found = TRUE;
        if (!each->m_hWnd) continue;
        ::ShowWindow(each->m_hWnd, each == page ? SW_SHOWNORMAL : SW_HIDE);
    }
    if (m_pHost && m_pHost->m_hWnd) ::InvalidateRect(m_pHost->m_hWnd, nullptr, TRUE);
    return found;
}
