#pragma once
#include <windows.h>

#include <vector>

class CWnd;

// What both editions' page hosts of the skin main window share: the host window the pages sit
// in, the page rectangle, the pages (owned) and the history of pages for the wizard-like
// sequences' Back and Exit (not owned). How a page is created and shown is each host's own.
class CSkinPageHost {
public:
    CSkinPageHost() = default;
    virtual ~CSkinPageHost();
    CSkinPageHost(const CSkinPageHost&) = delete;
    CSkinPageHost& operator=(const CSkinPageHost&) = delete;

    void SetHost(CWnd* host) { m_pHost = host; }
    CWnd* GetHost() const { return m_pHost; }
    void SetPageRect(int left, int top, int right, int bottom) { m_rcPage = {left, top, right, bottom}; }
    void SetPageRect(RECT rect) { m_rcPage = rect; }
    const RECT& GetPageRect() const { return m_rcPage; }

    void PushHistory(CWnd* page) { m_history.push_back(page); }
    // The page pushed last, taken off the stack; null when it is empty.
    CWnd* PopHistory();
    // Empties the stack and answers its bottom (the first page pushed); null when empty.
    CWnd* ClearHistory();
    size_t HistoryDepth() const { return m_history.size(); }

    // Destroys the windows that still exist and deletes every page object, in the order they
    // were added; the history, which could only point at them, is emptied too.
    void DestroyPages();
    const std::vector<CWnd*>& Pages() const { return m_pages; }

protected:
    CWnd* m_pHost = nullptr;
    RECT m_rcPage = {0, 0, 100, 100};
    std::vector<CWnd*> m_pages;
    std::vector<CWnd*> m_history;
};
