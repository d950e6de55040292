#pragma once
#include <windows.h>

#include <commctrl.h>

#include "classlib/CString.h"

// What the virtual list asks its parent for each cell it paints, displays, searches or shows
// a tip for (QLM_GETCELLINFO), and the records of its three other messages to the parent. A
// colour left at CLR_DEFAULT means the system colour of the field; a colour that resolves to
// CLR_NONE paints nothing (the area keeps what is beneath, text goes transparent).
class CQuickListCellInfo {
public:
    CQuickListCellInfo() { Reset(); }

    // Every field back to its default, both texts emptied.
    void Reset();

    int GetItem() const { return m_nItem; }
    int GetSubItem() const { return m_nSubItem; }
    bool IsSelected() const { return m_bSelected; }
    bool IsHot() const { return m_bHot; }

    CString m_strText;
    CString m_strTooltip;
    bool m_bNoSelection;
    bool m_bBold;
    bool m_bItalic;
    UINT m_nFormat;
    int m_nImage;
    HIMAGELIST m_pImageList; // not owned
    bool m_bImageNoSelection;
    bool m_bImageCentered;
    UINT m_nImageBlendStyle;
    UINT m_nCheckState;
    bool m_bCheckBox;
    bool m_bCheckCentered;
    bool m_bCheckNoSelection;
    int m_nProgressMax;
    int m_nProgressPos;
    COLORREF m_crProgressText;
    UINT m_nProgressEdge;
    COLORREF m_crText;
    COLORREF m_crBack;
    COLORREF m_crHotText;
    COLORREF m_crSelText;
    COLORREF m_crSelBack;
    COLORREF m_crSelBackNoFocus;
    COLORREF m_crFocusText;
    COLORREF m_crFocusBack;
    // Read by the parent: which cell, and how the list shows its row.
    int m_nItem;
    int m_nSubItem;
    bool m_bSelected;
    bool m_bHot;
};

// The messages to the parent: wParam the list's window, lParam the record (valid during the
// call only); the answer is not looked at.
enum : UINT {
    QLM_GETCELLINFO = WM_USER + 1979,
    QLM_COLUMNCHANGING = WM_USER + 1980,
    QLM_CELLCLICK = WM_USER + 1981,
    QLM_HEADERRCLICK = WM_USER + 1982,
};

// QLM_COLUMNCHANGING: clear `allow` to keep the old column, or change `newColumn`.
struct QuickListColumnChange {
    int oldColumn;
    int newColumn;
    bool allow;
};

// QLM_CELLCLICK: the cell clicked.
struct QuickListCellHit {
    int item;
    int subItem;
    bool onImage;
    bool onCheckBox;
};

// QLM_HEADERRCLICK: the column under the cursor (-1 for none) and the cursor on the screen.
struct QuickListHeaderHit {
    int column;
    POINT point;
};
