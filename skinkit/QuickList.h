#pragma once
#include <windows.h>

#include <commctrl.h>

#include <map>
#include <memory>

#include "classlib/CDC.h"
#include "classlib/CString.h"
#include "classlib/CommonControls.h"
#include "skinkit/Gradient.h"
#include "skinkit/QuickListCellInfo.h"

// A report-view owner-data list that keeps no rows: for every cell it paints, displays,
// searches or shows a tip for, it fills its one cell record and asks the parent
// (QLM_GETCELLINFO), then paints the cell itself (check box, image, progress bar, text). It
// tells the parent about cell clicks, focus-column changes and header right clicks. The
// selection is the list view's own state per row index.
class CQuickList : public CListCtrl {
    DECLARE_DYNAMIC(CQuickList)

    CQuickList();
    ~CQuickList() override;

    // The list's one record, filled for this cell; valid until the next call.
    virtual CQuickListCellInfo* GetCellInfo(int item, int subItem);

    void SetColumnNavigation(bool on) { m_bColumnNavigation = on; }
    bool GetColumnNavigation() const { return m_bColumnNavigation; }
    int GetFocusColumn() const { return m_nFocusColumn; }
    int GetFocusedItem() const { return GetNextItem(-1, LVNI_FOCUSED); }
    // Asks the parent (QLM_COLUMNCHANGING), then moves the focus column.
    void SetFocusColumn(int column);
    // The text drawn while the list has no rows.
    void SetEmptyText(LPCSTR text) { m_strEmptyText = text; }

    // Cell geometry (client coordinates); FALSE / empty when the cell or part does not exist.
    BOOL GetCellRect(int item, int subItem, CRect& bounds) const;
    BOOL GetCheckBoxRect(const CQuickListCellInfo& cell, const CRect& bounds, bool area, CRect& box) const;
    BOOL GetImageRect(const CQuickListCellInfo& cell, const CRect& bounds, bool area, CRect& image) const;
    CRect GetTextRect(const CQuickListCellInfo& cell, const CRect& bounds) const;
    BOOL GetProgressRect(const CQuickListCellInfo& cell, const CRect& bounds, bool inner, CRect& bar) const;
    static int GetProgressWidth(const CQuickListCellInfo& cell, int innerWidth);
    // The text as DrawText must get it so that every "&" shows as typed.
    static CString DoubleAmpersands(const CString& text);

    // Whether `point` is on a cell; which, and whether on its check box or image.
    bool HitTestCell(CPoint point, int& item, int& subItem, bool* onCheckBox = nullptr, bool* onImage = nullptr);
    void InvalidateCells(int firstItem, int lastItem, int subItem, BOOL erase);

    INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* info) const override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void PreSubclassWindow() override {}

    afx_msg void OnPaint();
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    afx_msg void OnGetDispInfo(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnClick(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnOdFindItem(NMHDR* header, LRESULT* result);
    afx_msg void OnHotTrack(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnMouseMove(UINT flags, CPoint point);

    // Cell drawing, each part painting its own area.
    void DrawCell(CDC* dc, int item, int subItem);
    void DrawCellCheckBox(CDC* dc, const CQuickListCellInfo& cell, const CRect& bounds);
    void DrawCellImage(CDC* dc, const CQuickListCellInfo& cell, const CRect& bounds);
    void DrawCellProgress(CDC* dc, const CQuickListCellInfo& cell, const CRect& bounds);
    void DrawCellText(CDC* dc, const CQuickListCellInfo& cell, const CRect& bounds);

    // The colours of a cell; `unselected` asks for the colours of an unselected row.
    COLORREF GetCellTextColor(const CQuickListCellInfo& cell, bool unselected) const;
    COLORREF GetCellBackColor(const CQuickListCellInfo& cell, bool unselected) const;
    // The background of the text, empty-text and progress areas.
    COLORREF GetAreaBackColor(const CQuickListCellInfo& cell) const;
    bool HasFocus() const { return ::GetFocus() == m_hWnd; }
    bool IsFullRowSelect() const { return (GetExtendedStyle() & LVS_EX_FULLROWSELECT) != 0; }
    bool IsFocusedCell(const CQuickListCellInfo& cell) const;
    int GetHeaderItemCount() const;

    void EnsureColumnVisible(int column);
    bool ClipToVisibleRows(int& first, int& last) const;
    // Type-to-find: the character a key searches for, and the search over column 1.
    bool SearchKeyFor(UINT key, CString& search) const;
    void SelectNextMatch(const CString& search);

    std::unique_ptr<CGradient> m_pGradient;
    bool m_bShiftDown = false;
    std::map<UINT, CString> m_mapShifted;
    std::map<UINT, CString> m_mapUnshifted;
    int m_nFindColumn = -1; // -1 the focus column, -2 the find request is the parent's
    bool m_bColumnNavigation = true;
    int m_nFocusColumn = 0;
    CString m_strEmptyText;
    std::unique_ptr<CQuickListCellInfo> m_pCellInfo;

    DECLARE_MESSAGE_MAP()
};

// The row height type-to-find scrolls by, whatever the real height.
const int kQuickListSearchRowHeight = 25;
// The longest tool tip shown (the notification's own 80-character field, with its terminator).
const int kQuickListTipChars = 79;
