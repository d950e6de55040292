/*
 * Lays out a fixed grid of child windows that are found by control id and not kept in a list.
 * CreateStatic sets the grid size and creates the splitter window, after which CreateView can fill
 * the panes. SetColumnInfo and SetRowInfo only record sizes; RecalcLayout, called directly or by
 * OnSize, turns them into positions through Lay and moves the panes. Commands and notifications
 * not handled here are sent to the parent window.
 */
#include "CSplitterWnd.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, DWORD style, UINT id)
{
    // Ids are spaced 16 to a row, so column 16 of row 0 would share its id with column 0 of row 1.
    if (!parent || rows < 1 || columns < 1 || rows > 16 || columns > 16) return FALSE;
    m_rows.assign(static_cast<size_t>(rows), Track());
    m_columns.assign(static_cast<size_t>(columns), Track());
    CRect area;
    parent->GetClientRect(&area);
    const char* className =
        RegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CreateEx(0, className, nullptr, style | WS_CHILD | WS_CLIPCHILDREN, area, parent, id);
}

BOOL CSplitterWnd::CreateView(int row, int column, const CRuntimeClass* viewClass, SIZE initialSize,
                              CCreateContext* context)
{
    if (!m_hWnd || !viewClass || row < 0 || column < 0 || row >= GetRowCount() || column >= GetColumnCount())
        return FALSE;
    // The cast is unchecked: viewClass must describe a class derived from CWnd.
    auto* view = static_cast<CWnd*>(viewClass->CreateObject());
    if (!view) return FALSE;
    // This size is provisional; the next RecalcLayout replaces it.
    const CRect rect(CPoint(0, 0), initialSize);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, this,
                      static_cast<UINT>(IdFromRowCol(row, column)), context)) {
        delete view;
        return FALSE;
    }
    return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int column) const
{
    if (!m_hWnd) return nullptr;
    // Looking up by id means that a window given a pane's id later counts as that pane.
    HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, column));
    return pane ? FromHandle(pane) : nullptr;
}

void CSplitterWnd::SetColumnInfo(int column, int ideal, int minimum)
{
    if (column < 0 || column >= GetColumnCount()) return;
    m_columns[static_cast<size_t>(column)] = Track{ideal, minimum};
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum)
{
    if (row < 0 || row >= GetRowCount()) return;
    m_rows[static_cast<size_t>(row)] = Track{ideal, minimum};
}

// Places tracks from 0 with kBarSize pixels between them; the last takes what is left. With a
// total of 300 and two tracks of ideal 100 and minimum 20, the result is (0, 100) and (104, 196).
std::vector<std::pair<int, int>> CSplitterWnd::Lay(const std::vector<Track>& tracks, int total)
{
    std::vector<std::pair<int, int>> placed;
    int start = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const bool last = i + 1 == tracks.size();
        int size = last ? total - start : std::max(tracks[i].ideal, tracks[i].minimum);
        // Tracks that no longer fit are cut to the remaining length, down to 0, so a size is never
        // negative even when start has passed total.
        size = std::max(0, std::min(size, total - start));
        placed.emplace_back(start, size);
        start += size + kBarSize;
    }
    return placed;
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    const auto rows = Lay(m_rows, client.Height());
    const auto columns = Lay(m_columns, client.Width());
    for (int r = 0; r < GetRowCount(); ++r) {
        for (int c = 0; c < GetColumnCount(); ++c) {
            HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(r, c));
            if (!pane) continue;
            ::MoveWindow(pane, columns[static_cast<size_t>(c)].first, rows[static_cast<size_t>(r)].first,
                         columns[static_cast<size_t>(c)].second, rows[static_cast<size_t>(r)].second, TRUE);
        }
    }
}

void CSplitterWnd::OnSize(UINT, int, int)
{
    // The default handling comes first; the panes are then placed by the client area read afresh.
    Default();
    RecalcLayout();
}

BOOL CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The splitter's own handling goes first. Otherwise the parent receives the command, and it
    // counts as handled whatever the parent answers.
    if (CWnd::OnCommand(wParam, lParam)) return TRUE;
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) return FALSE;
    ::SendMessageA(parent, WM_COMMAND, wParam, lParam);
    return TRUE;
}

BOOL CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (CWnd::OnNotify(wParam, lParam, result)) return TRUE;
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) return FALSE;
    *result = ::SendMessageA(parent, WM_NOTIFY, wParam, lParam);
    return TRUE;
}
