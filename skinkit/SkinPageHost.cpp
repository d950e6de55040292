/*
 * Keeps the stack of visited pages and frees the pages; the history calls only hand back pointers,
 * as the pages belong to m_pages.
 */
#include "skinkit/SkinPageHost.h"

#include "classlib/CWnd.h"

CSkinPageHost::~CSkinPageHost() { DestroyPages(); }

CWnd* CSkinPageHost::PopHistory()
{
    if (m_history.empty()) return nullptr;
    CWnd* top = m_history.back();
    m_history.pop_back();
    return top;
}

CWnd* CSkinPageHost::ClearHistory()
{
    CWnd* bottom = m_history.empty() ? nullptr : m_history.front();
    m_history.clear();
    return bottom;
}

void CSkinPageHost::DestroyPages()
{
    for (CWnd*& page : m_pages) {
        // The window goes first, while its page object still exists to handle the messages of its
        // destruction.
        if (page->m_hWnd && ::IsWindow(page->m_hWnd)) page->DestroyWindow();
        delete page;
        page = nullptr;
    }
    m_pages.clear();
    m_history.clear();
}
