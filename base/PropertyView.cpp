/*
 * Runs a tabbed view in which each tab's item data points to its page. Switching comes by two
 * routes: SetActivePage, used by code and the keyboard, and the pair of tab notifications sent
 * when the user picks a tab. Both ask the old page through OnKillActive and the new one through
 * OnSetActive before they swap windows with ShowPage and move m_nActiveIndex. ShowPage and OnSize
 * end in Layout, which sizes the scroll range, the tab control and the page together.
 */
#include "PropertyView.h"

#include <algorithm>

#include "classlib/CDC.h"
#include "classlib/CDocument.h"

BEGIN_MESSAGE_MAP(CPropertyView, CScrollView)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_NOTIFY(TCN_SELCHANGING, CPropertyView::kTabCtrlId, OnTabSelChanging)
    ON_NOTIFY(TCN_SELCHANGE, CPropertyView::kTabCtrlId, OnTabSelChange)
END_MESSAGE_MAP()

int CPropertyView::OnCreate(LPCREATESTRUCT cs)
{
    if (CScrollView::OnCreate(cs) == -1) return -1;
    // A provisional extent; Layout replaces it with the real one.
    SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    DWORD style = TCS_FOCUSNEVER | TCS_FORCELABELLEFT;
    CRect rect;
    GetClientRect(&rect);
    OnCreateTabCtrl(rect, style);
    // Added after the hook, so an override that rewrites the style cannot lose these two bits.
    style |= WS_CHILD | WS_VISIBLE;
    if (!m_tabCtrl.Create(style, rect, this, kTabCtrlId)) return -1;
    m_tabCtrl.SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))), FALSE);
    return 0;
}

void CPropertyView::OnCreateTabCtrl(CRect&, DWORD&) {}

BOOL CPropertyView::OnEraseBkgnd(CDC*) { return TRUE; } // the tab control and the page cover it

void CPropertyView::OnSetFocus(CWnd*)
{
    Default();
    if (CPropertyViewPage* page = GetActivePage())
        if (page->m_hWnd) page->SetFocus();
}

int CPropertyView::GetActiveIndex() const
{
    // Without both windows the answer is -1, which GetPage rejects, so GetActivePage then gives
    // null.
    if (!m_hWnd || !m_tabCtrl.m_hWnd) return -1;
    return m_nActiveIndex;
}

int CPropertyView::GetPageCount() const
{
    if (!m_hWnd || !m_tabCtrl.m_hWnd) return 0;
    return m_tabCtrl.GetItemCount();
}

CPropertyViewPage* CPropertyView::GetPage(int index) const
{
    if (!m_tabCtrl.m_hWnd || index < 0 || index >= m_tabCtrl.GetItemCount()) return nullptr;
    TCITEMA item = {};
    item.mask = TCIF_PARAM;
    if (!m_tabCtrl.GetItem(index, &item)) return nullptr;
    return reinterpret_cast<CPropertyViewPage*>(item.lParam);
}

int CPropertyView::GetPageIndex(CPropertyViewPage* page) const
{
    const int count = GetPageCount();
    for (int i = 0; i < count; ++i)
        if (GetPage(i) == page) return i;
    return -1;
}

BOOL CPropertyView::AddPage(CPropertyViewPage* page, LPCSTR text, int image)
{
    if (!page || page->m_hWnd || !m_tabCtrl.m_hWnd) return FALSE;
    // Set before the window exists, so that a SetModified call made during creation already
    // reaches the view.
    page->m_pOwnerView = this;
    page->m_bActivatedByAdd = FALSE;
    if (!page->CreatePage(&m_tabCtrl)) {
        page->m_pOwnerView = nullptr;
        return FALSE;
    }

    // Without a text the tab takes the page window's title, which the page's OnCreate may have
    // loaded from its caption resource.
    CString caption;
    if (text)
        caption = text;
    else
        page->GetWindowText(caption);
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_PARAM | (image != -1 ? TCIF_IMAGE : 0);
    item.pszText = const_cast<LPSTR>(caption.GetString());
    item.iImage = image != -1 ? image : 0;
    item.lParam = reinterpret_cast<LPARAM>(page);
    if (m_tabCtrl.InsertItem(m_tabCtrl.GetItemCount(), &item) == -1) {
        page->DestroyWindow();
        if (page->m_hWnd) page->Detach();
        return FALSE;
    }

    // Before the first layout in OnSize this is skipped; afterwards the new tab can change the
    // room the tab row takes.
    if (m_bLayoutDone) {
        CRect client;
        GetClientRect(&client);
        Layout(client.Width(), client.Height(), GetActivePage());
    }
    if (m_nActiveIndex == -1) {
        m_tabCtrl.SetCurSel(0);
        m_nActiveIndex = 0;
        // Makes the page's base OnSetActive skip its transfer to the controls this once.
        page->m_bActivatedByAdd = TRUE;
        page->OnSetActive();
        ShowPage(page, TRUE);
    } else {
        ShowPage(page, FALSE);
    }
    return TRUE;
}

BOOL CPropertyView::RemovePage(int index)
{
    CPropertyViewPage* page = GetPage(index);
    return page ? RemovePage(page, index) : FALSE;
}

// The index must be the tab of this page, as the one-argument overload ensures by looking the page
// up.
BOOL CPropertyView::RemovePage(CPropertyViewPage* page, int index)
{
    if (index == m_nActiveIndex) {
        page->OnKillActive(); // leaving for good: its answer does not matter
        page->DestroyWindow();
        m_tabCtrl.DeleteItem(index);
        // Must be reset before SetActivePage(0): if tab 0 was removed, the index would still be 0
        // and the call would return early without showing the new first page.
        m_nActiveIndex = -1;
        if (m_tabCtrl.GetItemCount() > 0) SetActivePage(0);
    } else {
        page->DestroyWindow();
        m_tabCtrl.DeleteItem(index);
        // The active page keeps its tab: a tab before it moves it one place left.
        if (index < m_nActiveIndex) --m_nActiveIndex;
    }
    return TRUE;
}

BOOL CPropertyView::SetActivePage(int index)
{
    if (!m_hWnd || !m_tabCtrl.m_hWnd || index < 0 || index >= m_tabCtrl.GetItemCount()) return FALSE;
    if (index == m_nActiveIndex) return TRUE;
    CPropertyViewPage* oldPage = GetPage(m_nActiveIndex);
    CPropertyViewPage* newPage = GetPage(index);
    // A refusal by either page returns before any window, tab or index has changed.
    if (oldPage && !oldPage->OnKillActive()) return FALSE;
    if (!newPage || !newPage->OnSetActive()) return FALSE;
    ShowPage(oldPage, FALSE);
    ShowPage(newPage, TRUE);
    // Selecting a tab by code sends no selection notifications, so the two handlers below do not
    // ask the pages a second time.
    m_tabCtrl.SetCurSel(index);
    m_nActiveIndex = index;
    return TRUE;
}

BOOL CPropertyView::SetActivePage(CPropertyViewPage* page)
{
    const int index = GetPageIndex(page);
    return index == -1 ? FALSE : SetActivePage(index);
}

void CPropertyView::ShowPage(CPropertyViewPage* page, BOOL show)
{
    // Null is expected here: GetPage(-1) returns it when no page was active.
    if (!page || !page->m_hWnd) return;
    page->ShowWindow(show ? SW_SHOW : SW_HIDE);
    page->EnableWindow(show);
    if (show) {
        // Comes after EnableWindow, because a disabled window cannot take the focus.
        page->SetFocus();
        LayoutPage(page);
    }
}

void CPropertyView::Layout(int cx, int cy, CPropertyViewPage* page)
{
    if (!m_tabCtrl.m_hWnd) return;
    // With no page to fit, the tab control simply fills the client area.
    if (!page || !page->m_hWnd) {
        SetScrollSizes(MM_TEXT, CSize(cx, cy));
        m_tabCtrl.MoveWindow(0, 0, cx, cy);
        return;
    }
    const CSize pageSize = page->GetCreationSize();
    // AdjustRect with TRUE turns a display area into the whole control's size. A 300 x 200 page
    // asks for a 304 x 202 area, and the tab row and borders are added to that.
    CRect tab(0, 0, pageSize.cx + 4, pageSize.cy + 2);
    m_tabCtrl.AdjustRect(TRUE, &tab);
    SetScrollSizes(MM_TEXT, CSize(std::max<LONG>(cx, tab.Width()), std::max<LONG>(cy, tab.Height())));

    CRect client;
    // Read again because SetScrollSizes can show or hide scroll bars and so change the client
    // area.
    GetClientRect(&client);
    const CPoint scroll = GetScrollPosition();
    CRect tabRect(0, 0, std::max<LONG>(client.Width(), tab.Width()), std::max<LONG>(client.Height(), tab.Height()));
    // The tab control is a child window, so scrolling means placing it at a negative offset.
    tabRect.OffsetRect(-scroll.x, -scroll.y);
    m_tabCtrl.MoveWindow(&tabRect);

    CRect display = tabRect;
    m_tabCtrl.AdjustRect(FALSE, &display);
    // Takes off the 4 and 2 added above: a 304 x 202 display area gives the page 300 x 200 again.
    display.DeflateRect(2, 0, 2, 2);
    // The page is a child of the tab control, so its position counts from that control's corner;
    // adding the scroll offset back removes the shift made for the view.
    display.OffsetRect(scroll.x, scroll.y);
    page->MoveWindow(&display);
}

CSize CPropertyView::GetSizeForAllPages()
{
    const int count = GetPageCount();
    if (!m_tabCtrl.m_hWnd || count == 0) return CSize(0, 0);
    // As Layout fits the tab control to the active page, for the largest of them.
    CSize largest(0, 0);
    for (int i = 0; i < count; ++i)
        if (CPropertyViewPage* page = GetPage(i)) {
            // Width and height are maximised separately: pages of 300 x 200 and 250 x 260 give 300
            // x 260.
            largest.cx = std::max(largest.cx, page->GetCreationSize().cx);
            largest.cy = std::max(largest.cy, page->GetCreationSize().cy);
        }
    CRect tab(0, 0, largest.cx + 4, largest.cy + 2);
    m_tabCtrl.AdjustRect(TRUE, &tab);
    // The captions in one row: the last one's right edge and the control's border after it.
    CRect last;
    // Stays 0 when the last tab's rectangle cannot be read, and the page width then decides.
    LONG captions = 0;
    if (m_tabCtrl.GetItemRect(count - 1, &last)) captions = last.right + 4;
    return CSize(std::max<LONG>(tab.Width(), captions), tab.Height());
}

void CPropertyView::OnSize(UINT, int cx, int cy)
{
    Default();
    Layout(cx, cy, GetActivePage());
    // Runs once, at the first resize that finds a tab; until then the flag also keeps AddPage from
    // laying out.
    if (!m_bLayoutDone && m_tabCtrl.m_hWnd && m_tabCtrl.GetItemCount() > 0) {
        m_bLayoutDone = TRUE;
        if (CPropertyViewPage* page = GetActivePage())
            ::SetWindowPos(page->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void CPropertyView::LayoutPage(CPropertyViewPage* page)
{
    // Scrolled back first, so that Layout places the newly shown page with a zero offset.
    ScrollToPosition(CPoint(0, 0));
    CRect client;
    GetClientRect(&client);
    Layout(client.Width(), client.Height(), page);
}

void CPropertyView::OnTabSelChanging(NMHDR*, LRESULT* result)
{
    *result = 0;
    // During this notification the selection is still the old tab; a result of 1 stops the change.
    const int current = m_tabCtrl.GetCurSel();
    CPropertyViewPage* page = current != -1 ? GetPage(current) : nullptr;
    if (page && !page->OnKillActive()) *result = 1;
}

void CPropertyView::OnTabSelChange(NMHDR*, LRESULT* result)
{
    // The selection is now the new tab, while m_nActiveIndex still names the old one. OnKillActive
    // was already asked in OnTabSelChanging.
    const int index = m_tabCtrl.GetCurSel();
    if (index == -1) return;
    CPropertyViewPage* page = GetPage(index);
    if (page && page->OnSetActive()) {
        ShowPage(GetPage(m_nActiveIndex), FALSE);
        ShowPage(page, TRUE);
        m_nActiveIndex = index;
        *result = 1;
    } else {
        // The new page refused, so the tab selection goes back to the page still on show.
        m_tabCtrl.SetCurSel(m_nActiveIndex);
    }
}

BOOL CPropertyView::PreTranslateMessage(MSG* msg)
{
    if (CScrollView::PreTranslateMessage(msg)) return TRUE;
    if (!m_hWnd || !m_tabCtrl.m_hWnd || m_tabCtrl.GetItemCount() == 0) return FALSE;
    if (msg->message != WM_KEYDOWN || !IsCtrlKeyDown()) return FALSE;

    const int count = m_tabCtrl.GetItemCount();
    const int current = m_nActiveIndex;
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    int target;
    switch (msg->wParam) {
    case VK_TAB:
        target = shift ? current - 1 : current + 1;
        break;
    case VK_PRIOR:
        target = current - 1;
        break;
    case VK_NEXT:
        target = current + 1;
        break;
    default:
        return FALSE;
    }
    // Adding the count keeps the remainder from going negative. With 3 pages, going back from 0
    // gives (-1 + 3) % 3 = 2, and going on from 2 gives (3 + 3) % 3 = 0.
    SetActivePage((target + count) % count);
    // The key counts as handled even when a page refused the switch.
    return TRUE;
}

void CPropertyView::OnInitialUpdate()
{
    // Hidden pages are included, so their controls are filled before they are first shown.
    const int count = GetPageCount();
    for (int i = 0; i < count; ++i)
        if (CPropertyViewPage* page = GetPage(i)) page->OnInitialUpdate();
}

void CPropertyView::OnUpdate(CView* sender, LPARAM hint, CCmdTarget* hintObject)
{
    const int count = GetPageCount();
    for (int i = 0; i < count; ++i)
        if (CPropertyViewPage* page = GetPage(i)) page->OnUpdate(sender, hint, hintObject);
}

void CPropertyView::SetModified(BOOL modified)
{
    if (CDocument* doc = GetDocument()) doc->SetModifiedFlag(modified);
}
