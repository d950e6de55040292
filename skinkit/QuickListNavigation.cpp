/*
 * Turns keys, clicks and list view notifications into a moved focus column, a new selection, a tip
 * text or a message to the parent. Arrow keys and clicks both go through SetFocusColumn, where the
 * parent may refuse or redirect the move before the list scrolls and marks cells for repainting.
 * HitTestCell maps a point to a cell for clicks and tip texts. Cell contents come from
 * GetCellInfo, whose one record the next call refills, so callers copy what they keep.
 */
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "skinkit/QuickList.h"

// The interaction side of the virtual list: the focus column, type-to-find, Enter, clicks,
// header right clicks, the list view's find request and the per-cell tool tips.

void CQuickList::OnKeyDown(UINT key, UINT, UINT)
{
    if (m_bColumnNavigation && (key == VK_LEFT || key == VK_RIGHT)) {
        const int old = m_nFocusColumn;
        SetFocusColumn(key == VK_LEFT ? old - 1 : old + 1);
        // The parent may have refused or redirected the move, so the member is compared, not the
        // requested column. SetFocusColumn marks selected rows only; the focused row need not be
        // selected and is marked here.
        if (m_nFocusColumn != old) {
            const int focused = GetFocusedItem();
            InvalidateCells(focused, focused, old, FALSE);
            InvalidateCells(focused, focused, m_nFocusColumn, FALSE);
        }
        return; // the list view never sees Left and Right here
    }
    if (key == VK_SHIFT) m_bShiftDown = true;
    CString search;
    if (SearchKeyFor(key, search)) SelectNextMatch(search);
    Default();
}

void CQuickList::OnKeyUp(UINT key, UINT, UINT)
{
    if (key == VK_SHIFT) m_bShiftDown = false;
    Default();
}

// Every key code from 32 to 126 counts, non-character keys too (Down searches for "(").
bool CQuickList::SearchKeyFor(UINT key, CString& search) const
{
    // A key outside 32 to 126 counts only with an entry in m_mapShifted, and its m_mapUnshifted
    // entry is used only beside that one. Without entries the code itself is the character: the A
    // key gives "A" (65) with or without Shift, and SelectNextMatch ignores case.
    const auto shifted = m_mapShifted.find(key);
    if (!(key >= 32 && key <= 126) && shifted == m_mapShifted.end()) return false;
    const char asCharacter = static_cast<char>(key);
    if (m_bShiftDown) {
        search = shifted != m_mapShifted.end() ? shifted->second : CString(asCharacter);
    } else {
        const auto plain = m_mapUnshifted.find(key);
        search =
            (plain != m_mapUnshifted.end() && shifted != m_mapShifted.end()) ? plain->second : CString(asCharacter);
    }
    return true;
}

void CQuickList::SelectNextMatch(const CString& search)
{
    const int count = GetItemCount();
    const int selected = GetNextItem(-1, LVNI_SELECTED);
    auto matches = [&](int row) {
        const CString text = GetItemText(row, 1);
        return !text.IsEmpty() && text.Left(1).CompareNoCase(search) == 0;
    };
    // The rows after the selection come first, then the search restarts at the top, so the
    // selected row can match again. With 5 rows and row 3 selected the order is 4, 0, 1, 2, 3; no
    // selection (-1) starts at row 0.
    int found = -1;
    for (int row = selected + 1; row < count && found < 0; ++row)
        if (matches(row)) found = row;
    for (int row = 0; row < count && found < 0; ++row)
        if (matches(row)) found = row;
    if (found < 0) return;
    SetItemState(found, LVIS_SELECTED, LVIS_SELECTED);
    // In report view the scroll bar counts rows while LVM_SCROLL takes pixels: a match in row 12
    // with row 4 on top scrolls by (12 - 4) * 25 = 200, and a match above gives a negative
    // distance.
    const int position = ::GetScrollPos(m_hWnd, SB_VERT);
    SendMessage(LVM_SCROLL, 0, (found - position) * kQuickListSearchRowHeight);
}

BOOL CQuickList::PreTranslateMessage(MSG* msg)
{
    // Enter goes to the list instead of pressing the dialog's default button.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && msg->hwnd == m_hWnd) {
        ::TranslateMessage(msg);
        ::DispatchMessageA(msg);
        return TRUE;
    }
    return CListCtrl::PreTranslateMessage(msg);
}

void CQuickList::SetFocusColumn(int column)
{
    if (!m_bColumnNavigation || column < 0 || column >= GetHeaderItemCount()) return;
    QuickListColumnChange change = {m_nFocusColumn, column, true};
    if (CWnd* parent = GetParent())
        parent->SendMessage(QLM_COLUMNCHANGING, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&change));
    if (!change.allow) return;
    // Scrolling comes first because the cells marked below are measured in client coordinates. The
    // parent may have changed newColumn, so the requested column is not used from here on.
    EnsureColumnVisible(change.newColumn);
    int first = 0, last = GetItemCount() - 1;
    const bool shownSelected = HasFocus() || (GetStyle() & LVS_SHOWSELALWAYS) != 0;
    if (shownSelected && last >= 0 && ClipToVisibleRows(first, last)) {
        for (int row = first; row <= last; ++row) {
            if (!(GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)) continue;
            InvalidateCells(row, row, m_nFocusColumn, FALSE);
            InvalidateCells(row, row, change.newColumn, FALSE);
        }
    }
    // Set last: the loop still needs the old column, and InvalidateRect only queues the painting,
    // which then sees the new one.
    m_nFocusColumn = change.newColumn;
}

void CQuickList::EnsureColumnVisible(int column)
{
    if (column < 0) return;
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    const int columns = GetHeaderItemCount();
    std::vector<int> order(static_cast<size_t>(columns > 0 ? columns : 1));
    if (!header || !::SendMessageA(header, HDM_GETORDERARRAY, columns, reinterpret_cast<LPARAM>(order.data()))) return;
    int x = 0;
    // Widths are summed in display order, which can differ from index order. With widths 100, 80
    // and 120 in a client area 250 wide, column 2 starts at 180 and ends at 300, so the list
    // scrolls by 180. Once scrolled, row.left is negative, and so is x for columns off to the
    // left.
    for (int i = 0; i < columns && order[i] != column; ++i) x += GetColumnWidth(order[i]);
    // Without rows there is no row 0 to measure the horizontal scroll from: leave it.
    CRect row;
    if (!GetItemRect(0, row, LVIR_BOUNDS)) return;
    x += row.left;
    CRect client;
    GetClientRect(client);
    if (x >= 0 && x + GetColumnWidth(column) <= client.right) return;
    SendMessage(LVM_SCROLL, static_cast<WPARAM>(x), 0);
    Invalidate(FALSE);
    UpdateWindow();
}

bool CQuickList::ClipToVisibleRows(int& first, int& last) const
{
    const int top = static_cast<int>(SendMessage(LVM_GETTOPINDEX));
    // LVM_GETCOUNTPERPAGE counts fully visible rows, so top plus count also takes in a partly
    // visible last row: with top 10 and 20 per page, bottom is 30, or 24 in a list of 25 rows.
    const int bottom = std::min(top + static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)), GetItemCount() - 1);
    if (last < top || first > bottom) return false;
    first = std::max(first, top);
    last = std::min(last, bottom);
    return true;
}

void CQuickList::InvalidateCells(int firstItem, int lastItem, int subItem, BOOL erase)
{
    if (GetItemCount() == 0 || !ClipToVisibleRows(firstItem, lastItem)) return;
    CRect first, last;
    if (!GetCellRect(firstItem, subItem, first) || !GetCellRect(lastItem, subItem, last)) return;
    RECT both;
    ::UnionRect(&both, &first, &last);
    InvalidateRect(&both, erase);
}

bool CQuickList::HitTestCell(CPoint point, int& item, int& subItem, bool* onCheckBox, bool* onImage)
{
    LVHITTESTINFO hit = {};
    hit.pt = point;
    if (SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) == -1 || hit.iItem < 0) return false;
    item = hit.iItem;
    subItem = hit.iSubItem;
    if (onCheckBox || onImage) {
        // A copy, as the record is valid only until the next GetCellInfo; the parent is asked only
        // when a part is wanted.
        const CQuickListCellInfo cell = *GetCellInfo(item, subItem);
        CRect bounds, part;
        const bool known = GetCellRect(item, subItem, bounds) != FALSE;
        if (onCheckBox) *onCheckBox = known && GetCheckBoxRect(cell, bounds, false, part) && ::PtInRect(&part, point);
        if (onImage) *onImage = known && GetImageRect(cell, bounds, false, part) && ::PtInRect(&part, point);
    }
    return true;
}

BOOL CQuickList::OnClick(NMHDR* header, LRESULT* result)
{
    const auto* click = reinterpret_cast<NMITEMACTIVATE*>(header);
    QuickListCellHit hit = {-1, -1, false, false};
    if (HitTestCell(click->ptAction, hit.item, hit.subItem, &hit.onCheckBox, &hit.onImage)) {
        // Moved before the message, so the parent finds the new focus column; a refused move does
        // not hold back the click.
        SetFocusColumn(hit.subItem);
        if (CWnd* parent = GetParent())
            parent->SendMessage(QLM_CELLCLICK, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&hit));
    }
    *result = 0;
    return FALSE; // the parent receives the click as well
}

BOOL CQuickList::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    // The header is a child of the list, so its notifications come here and not to the list's
    // parent.
    if (notice && header && notice->hwndFrom == header && notice->code == static_cast<UINT>(NM_RCLICK)) {
        const DWORD position = ::GetMessagePos();
        // The halves are signed: left of the primary monitor x is negative, and 0xFFF6 must become
        // -10, not 65526.
        QuickListHeaderHit hit = {-1, {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))}};
        POINT inHeader = hit.point;
        ::ScreenToClient(header, &inHeader);
        RECT item;
        for (int column = 0; ::SendMessageA(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&item));
             ++column) {
            if (::PtInRect(&item, inHeader)) {
                hit.column = column;
                break;
            }
        }
        if (CWnd* parent = GetParent())
            parent->SendMessage(QLM_HEADERRCLICK, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&hit));
    }
    return CListCtrl::OnNotify(wParam, lParam, result);
}

BOOL CQuickList::OnOdFindItem(NMHDR* header, LRESULT* result)
{
    if (m_nFindColumn == -2) return FALSE;
    const auto* find = reinterpret_cast<const NMLVFINDITEMA*>(header);
    const int column = m_nFindColumn == -1 ? m_nFocusColumn : m_nFindColumn;
    const int count = GetItemCount();
    *result = -1;
    // Only text searches carry a text; a search without one finds nothing.
    if (count <= 0 || !find->lvfi.psz) return TRUE;
    // Some list views ask in the wide form even of an ANSI parent.
    CString wanted(find->lvfi.psz);
    if (header->code == LVN_ODFINDITEMW) {
        const auto* wide = reinterpret_cast<const NMLVFINDITEMW*>(header);
        char narrow[MAX_PATH] = {};
        ::WideCharToMultiByte(CP_ACP, 0, wide->lvfi.psz, -1, narrow, sizeof narrow - 1, nullptr, nullptr);
        wanted = narrow;
    }
    const int start = (find->iStart < 0 || find->iStart >= count) ? 0 : find->iStart;
    // Goes round once from start: with 5 rows and start 3 the order is 3, 4, 0, 1, 2. A prefix is
    // enough whatever the search flags, so "ho" finds "Home".
    int row = start;
    do {
        const CString text = GetCellInfo(row, column)->m_strText;
        if (text.Left(wanted.GetLength()).CompareNoCase(wanted) == 0 && text.GetLength() >= wanted.GetLength()) {
            *result = row;
            break;
        }
        row = (row + 1) % count;
    } while (row != start);
    return TRUE;
}

void CQuickList::OnHotTrack(NMHDR*, LRESULT* result)
{
    *result = -1; // hot tracking never selects a row
}

void CQuickList::OnMouseMove(UINT, CPoint)
{
    // Consumed: the list view keeps no hot row of its own. Tool tips see the moves before dispatch.
}

INT_PTR CQuickList::OnToolHitTest(CPoint point, TTTOOLINFOA* info) const
{
    LVHITTESTINFO hit = {};
    hit.pt = point;
    SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    if (hit.iItem < 0 || !(hit.flags & (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON))) return -1;
    // Each cell its own tool, so moving to another cell asks for the text again.
    const INT_PTR id = static_cast<INT_PTR>(hit.iItem) * 1000 + hit.iSubItem + 1;
    // Row 2, column 3 gives 2004. The added 1 keeps the first cell from getting 0, which
    // OnToolTipText ignores; ids stay distinct up to 1000 columns.
    info->hwnd = m_hWnd;
    info->uId = static_cast<UINT_PTR>(id);
    info->lpszText = LPSTR_TEXTCALLBACKA;
    GetClientRect(&info->rect);
    return id;
}

BOOL CQuickList::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (header->idFrom == 0) return TRUE;
    // The cell is found again from the cursor position, not worked back from the id.
    const DWORD position = ::GetMessagePos();
    CPoint point(static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)));
    ScreenToClient(&point);
    int item = -1, subItem = -1;
    if (!HitTestCell(point, item, subItem)) return FALSE;
    const CString tip = GetCellInfo(item, subItem)->m_strTooltip;
    if (tip.IsEmpty()) return FALSE;
    const CString shown = tip.Left(kQuickListTipChars);
    if (header->code == TTN_NEEDTEXTA) {
        auto* text = reinterpret_cast<NMTTDISPINFOA*>(header);
        ::lstrcpynA(text->szText, shown, kQuickListTipChars + 1);
        text->lpszText = text->szText;
    } else {
        auto* text = reinterpret_cast<NMTTDISPINFOW*>(header);
        ::ZeroMemory(text->szText, sizeof text->szText);
        ::MultiByteToWideChar(CP_ACP, 0, shown, -1, text->szText, kQuickListTipChars + 1);
        text->szText[kQuickListTipChars] = 0;
        text->lpszText = text->szText;
    }
    return TRUE;
}
