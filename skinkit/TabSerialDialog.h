#pragma once
#include <windows.h>

#include <vector>

#include "classlib/RuntimeClass.h"

class CWnd;

// Stacks the skin pages of the main window in one rectangle of a host window: creates each
// page from its run-time class and template, shows one at a time, and keeps a history of
// pages for the wizard-like sequences' Back and Exit. Callers name pages by the pointers
// that AddPage handed out; the host owns the pages.
class CTabSerialDialog {
public:
    CTabSerialDialog() = default;
    virtual ~CTabSerialDialog();
    CTabSerialDialog(const CTabSerialDialog&) = delete;
    CTabSerialDialog& operator=(const CTabSerialDialog&) = delete;

    void SetHost(CWnd* host) { m_pHost = host; }
    CWnd* GetHost() const { return m_pHost; }
    void SetPageRect(int left, int top, int right, int bottom) { m_rcPage = {left, top, right, bottom}; }
    const RECT& GetPageRect() const { return m_rcPage; }

    // Creates the page object into *slot (null when that fails: FALSE), its window from
    // template `templateId` of the current resource handle, makes it a hidden child of the
    // host placed on the page rectangle, and appends it.
    BOOL AddPage(CWnd** slot, UINT templateId, const CRuntimeClass* pageClass);
    // Shows `page` and hides every other page, then repaints the host under them (pages draw
    // no background). FALSE, with every page hidden, when `page` is not one of the pages.
    BOOL ShowPage(CWnd* page);

    void PushHistory(CWnd* page) { m_history.push_back(page); }
    // The page pushed last, taken off the stack; null when it is empty.
    CWnd* PopHistory();
    // Empties the stack and answers its bottom (the first page pushed); null when empty.
    CWnd* ClearHistory();
    size_t HistoryDepth() const { return m_history.size(); }

    // Destroys the windows that still exist and deletes every page object.
    void DestroyPages();
    const std::vector<CWnd*>& Pages() const { return m_pages; }

private:
    CWnd* m_pHost = nullptr;
    RECT m_rcPage = {0, 0, 100, 100};
    std::vector<CWnd*> m_pages;
    std::vector<CWnd*> m_history;
};

// The page host of the skin main window's current mode; null before the first build.
extern CTabSerialDialog* g_pTabSerial;
