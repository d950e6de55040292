#pragma once
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "SkinTestSupport.h"
#include "classlib/CDialog.h"
#include "classlib/DialogTemplate.h"
#include "skinkit/QuickList.h"

// A dialog that answers its virtual list from a table of rows (one text per column) and
// records what the list tells it.
class TableParent : public CDialog {
public:
    std::vector<std::vector<std::string>> rows;
    // Fills further fields of a cell after the table's text (null: text only).
    std::function<void(CQuickListCellInfo&)> decorate;

    std::vector<std::pair<int, int>> cellRequests;
    std::vector<QuickListCellHit> cellClicks;
    std::vector<QuickListColumnChange> columnChanges;
    std::vector<QuickListHeaderHit> headerClicks;
    std::vector<UINT> order; // the QLM_ messages and list notifications in arrival order
    bool allowColumnChange = true;
    int redirectColumn = -1;
    int clicks = 0, returns = 0, okPresses = 0;

    void OnOK() override { ++okPresses; }

protected:
    LRESULT OnCellInfo(WPARAM, LPARAM lParam)
    {
        auto* cell = reinterpret_cast<CQuickListCellInfo*>(lParam);
        cellRequests.emplace_back(cell->m_nItem, cell->m_nSubItem);
        if (cell->m_nItem >= 0 && cell->m_nItem < static_cast<int>(rows.size())) {
            const std::vector<std::string>& row = rows[static_cast<size_t>(cell->m_nItem)];
            if (cell->m_nSubItem >= 0 && cell->m_nSubItem < static_cast<int>(row.size()))
                cell->m_strText = row[static_cast<size_t>(cell->m_nSubItem)].c_str();
        }
        if (decorate) decorate(*cell);
        return 0;
    }
    LRESULT OnColumnChanging(WPARAM, LPARAM lParam)
    {
        auto* change = reinterpret_cast<QuickListColumnChange*>(lParam);
        columnChanges.push_back(*change);
        order.push_back(QLM_COLUMNCHANGING);
        change->allow = allowColumnChange;
        if (redirectColumn >= 0) change->newColumn = redirectColumn;
        return 0;
    }
    LRESULT OnCellClick(WPARAM, LPARAM lParam)
    {
        cellClicks.push_back(*reinterpret_cast<QuickListCellHit*>(lParam));
        order.push_back(QLM_CELLCLICK);
        return 0;
    }
    LRESULT OnHeaderClick(WPARAM, LPARAM lParam)
    {
        headerClicks.push_back(*reinterpret_cast<QuickListHeaderHit*>(lParam));
        return 0;
    }
    void OnListClick(NMHDR*, LRESULT*)
    {
        ++clicks;
        order.push_back(static_cast<UINT>(NM_CLICK));
    }
    void OnListReturn(NMHDR*, LRESULT*) { ++returns; }

    DECLARE_MESSAGE_MAP()
};

const WORD kListId = 1600;

// A real owner-data report list on a TableParent inside a host window.
template <class List>
class ListOnDialog {
public:
    explicit ListOnDialog(DWORD style = LVS_SINGLESEL | LVS_SHOWSELALWAYS, int columns = 3, int width = 400,
                          int height = 300)
        : m_template("list test", WS_CHILD | WS_VISIBLE, 0, 0, 300, 220)
    {
        EnsureCommonControls();
        m_template.AddControl("SysListView32", "", kListId, LVS_REPORT | LVS_OWNERDATA | WS_BORDER | WS_TABSTOP | style,
                              5, 5, 200, 150);
        parent.CreateIndirect(m_template.Get(), &host);
        parent.SetWindowPos(nullptr, 0, 0, 650, 450, SWP_NOZORDER);
        ::SetWindowPos(::GetDlgItem(parent.m_hWnd, kListId), nullptr, 10, 10, width, height, SWP_NOZORDER);
        CDataExchange dx(&parent, FALSE);
        DDX_Control(&dx, kListId, list);
        for (int c = 0; c < columns; ++c)
            list.InsertColumn(c, ("Column " + std::to_string(c)).c_str(), LVCFMT_LEFT, 100);
    }
    // Rows of this height (a small image list sets it; its images are not drawn unless a cell names one).
    void SetRowHeight(int height)
    {
        m_rowImages.Create(1, height, ILC_COLOR24, 1, 1);
        list.SetImageList(&m_rowImages, LVSIL_SMALL);
    }
    ~ListOnDialog()
    {
        if (parent.m_hWnd) parent.DestroyWindow();
    }
    void SetRows(std::vector<std::vector<std::string>> rows)
    {
        parent.rows = std::move(rows);
        list.SendMessage(LVM_SETITEMCOUNT, parent.rows.size(), 0);
    }
    // The client area as printed by the list (custom draw included).
    void Print(Capture& capture)
    {
        list.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(capture.dc()), PRF_CLIENT);
    }
    CRect Cell(int item, int subItem)
    {
        CRect bounds;
        list.GetCellRect(item, subItem, bounds);
        return bounds;
    }
    CPoint ScreenPoint(CPoint client, HWND window)
    {
        POINT point = client;
        ::ClientToScreen(window, &point);
        return CPoint(point);
    }
    std::vector<int> SelectedRows() const
    {
        std::vector<int> selected;
        for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
            selected.push_back(row);
        return selected;
    }

    HostWindow host{700, 500};
    TableParent parent;
    List list;

private:
    KvaDialogTemplate m_template;
    CImageList m_rowImages;
};

// Number of pixels of `color` inside a rectangle of the capture.
inline int CountColor(const Capture& capture, const RECT& rect, COLORREF color)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (capture.At(x, y) == color) ++count;
    return count;
}
