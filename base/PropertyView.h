#pragma once
#include <windows.h>

#include "PropertyViewPage.h"
#include "classlib/CScrollView.h"
#include "classlib/CommonControls.h"

// A scrollable view whose client area is one tab control; each tab carries one
// CPropertyViewPage (the tab's item data), in the order the pages were added. The tab
// control grows to the active page's size and the view scrolls when that is larger than the
// view. The view does not own its pages (the derived views hold them as members).
class CPropertyView : public CScrollView {
public:
    enum { kTabCtrlId = 29029 };

    CPropertyView() = default;
    ~CPropertyView() override = default;

    // Creates the page's window in a new last tab; the first page of an empty view becomes
    // the active one. FALSE when the page already has a window or it or its tab cannot be
    // made (nothing is left behind then).
    BOOL AddPage(CPropertyViewPage* page, LPCSTR text = nullptr, int image = -1);
    BOOL RemovePage(int index);
    BOOL RemovePage(CPropertyViewPage* page, int index);
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyViewPage* page);

    int GetActiveIndex() const;
    int GetPageCount() const;
    CPropertyViewPage* GetPage(int index) const;
    int GetPageIndex(CPropertyViewPage* page) const;
    CPropertyViewPage* GetActivePage() const { return GetPage(GetActiveIndex()); }
    CTabCtrl& GetTabCtrl() { return m_tabCtrl; }
    // The client size that shows each page whole without scrolling and every tab caption in one
    // row; 0 x 0 without pages.
    CSize GetSizeForAllPages();

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CCmdTarget* hintObject) override;
    void OnDraw(CDC*) override {}
    BOOL PreTranslateMessage(MSG* msg) override;

    // Passes the flag to the document.
    virtual void SetModified(BOOL modified);
    // May change the tab control's rectangle and style before it is made. Base: nothing.
    virtual void OnCreateTabCtrl(CRect& rect, DWORD& style);

protected:
    int OnCreate(LPCREATESTRUCT cs);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* oldFocus);
    void OnTabSelChanging(NMHDR* header, LRESULT* result);
    void OnTabSelChange(NMHDR* header, LRESULT* result);

    void ShowPage(CPropertyViewPage* page, BOOL show);
    void LayoutPage(CPropertyViewPage* page);

    DECLARE_MESSAGE_MAP()

private:
    // Fits the tab control (and `page` inside it) to a client area of cx x cy.
    void Layout(int cx, int cy, CPropertyViewPage* page);

    CTabCtrl m_tabCtrl;
    BOOL m_bLayoutDone = FALSE;
    int m_nActiveIndex = -1;
};
