/*
 * Lets the program work with image lists, list views, tree views and tabs through objects instead
 * of raw handles and messages. The control classes add no data to CWnd: their methods send a
 * message to the window, which must therefore exist first, and pass its answer back. Overloads
 * taking a system structure are the base for the simpler ones taking text and indexes. CImageList
 * stands apart as an owner of a handle; SetImageList lends that handle to a control, so the object
 * must live as long as the control draws from it.
 */
#pragma once
#include <windows.h>

#include <commctrl.h>

#include "CWnd.h"

// Thin wrappers over the list view, tree view and tab controls, and image lists.

// Owns an image list (destroyed with the object unless detached).
class CImageList {
public:
    // Null while no list is held. Create, Attach and Detach keep it in step with the flags below;
    // a direct assignment would leak the old list and leave its flags behind.
    HIMAGELIST m_hImageList = nullptr;
    UINT m_nCreateFlags = 0; // the ILC_ flags of Create; 0 for a list attached from elsewhere

    CImageList() = default;
    ~CImageList() { DeleteImageList(); }
    // A copy would hold the same handle, and both destructors would destroy it.
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // Lends the handle for a system call; ownership stays with this object.
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    // The bitmap may be a strip of several images, as many as its width holds. Returns the index
    // of the first new one, or -1. The list copies the pixels, so the caller still deletes both
    // bitmaps.
    int Add(HBITMAP bitmap, HBITMAP mask) { return ImageList_Add(m_hImageList, bitmap, mask); }
    // Pixels of `maskColor` become transparent, which saves the caller a separate mask bitmap. The
    // list needs ILC_MASK for this.
    int Add(HBITMAP bitmap, COLORREF maskColor) { return ImageList_AddMasked(m_hImageList, bitmap, maskColor); }
    // Adds a copy of the icon. One drawn at the list's image size goes in from its own bitmaps
    // when the list has a mask (the same images, without ImageList_AddIcon's reload of the icon
    // from its resource and its two drawings); any other goes through ImageList_AddIcon.
    int Add(HICON icon);
    // Adds icon resource `id` of `module` at the list's image size; the list keeps a copy and
    // the loaded icon is freed. -1 when it cannot be loaded.
    int AddIconResource(HINSTANCE module, UINT id);
    // ImageList_ReplaceIcon returns an index, where 0 is a success; the comparison keeps image 0
    // from reading as FALSE.
    BOOL Replace(int index, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, index, icon) != -1; }
    // Later images move down by one, so indexes stored in items may need adjusting. Index -1
    // removes all images.
    BOOL Remove(int index) { return ImageList_Remove(m_hImageList, index); }
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    COLORREF SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }
};

// The list view control. Rows are addressed by an index from 0 that shifts with inserts, deletes
// and sorting; column 0 is the item itself and its subitems count from 1.
class CListCtrl : public CWnd {
    // The class has no access label of its own, so the members below take the access this macro
    // ends on.
    DECLARE_DYNAMIC(CListCtrl)

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(WC_LISTVIEWA, nullptr, style, rect, parent, id);
    }

    int InsertColumn(int column, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column)
    {
        return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column)));
    }
    int GetColumnWidth(int column) const
    {
        return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
    }
    // `width` is in pixels, or LVSCW_AUTOSIZE or LVSCW_AUTOSIZE_USEHEADER to fit the column to its
    // content.
    BOOL SetColumnWidth(int column, int width)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), width));
    }

    // Creates a row, so iSubItem must be 0; the texts of further columns are set afterwards with
    // SetItemText. Returns the new index, or -1.
    int InsertItem(const LVITEMA* item)
    {
        return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(item)));
    }
    int InsertItem(int index, LPCSTR text, int image = -1);
    // The rows below move up by one, so a loop that deletes several should run from the last to
    // the first.
    BOOL DeleteItem(int index) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    // The caller fills in mask, iItem and iSubItem, and for text also a buffer and its size.
    BOOL GetItem(LVITEMA* item) const
    {
        return static_cast<BOOL>(SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(item)));
    }
    BOOL SetItem(const LVITEMA* item)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(item)));
    }
    BOOL SetItemText(int index, int subItem, LPCSTR text);
    CString GetItemText(int index, int subItem) const;
    int GetItemText(int index, int subItem, LPSTR buffer, int size) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    BOOL SetItemState(int index, UINT state, UINT mask);
    UINT GetItemState(int index, UINT mask) const
    {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(index), mask));
    }
    // The search begins after `start`, and -1 includes the first row. With rows 2 and 5 selected
    // and LVNI_SELECTED, -1 gives 2, 2 gives 5, and 5 gives -1, which ends the loop.
    int GetNextItem(int start, int flags) const
    {
        return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), flags));
    }
    UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
    // The mark is the row a range selection starts from, which need not be selected; use
    // GetNextItem to find selected rows.
    int GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
    int SetSelectionMark(int index) { return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, index)); }
    // With `partialOK` TRUE a row that is partly in view is not scrolled.
    BOOL EnsureVisible(int index, BOOL partialOK)
    {
        return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOK));
    }
    // wParam 0 makes the message replace the whole set: a style missing from `styles` is switched
    // off. Combine with GetExtendedStyle to add one. These are LVS_EX_ styles, and the previous
    // set is returned.
    DWORD SetExtendedStyle(DWORD styles)
    {
        return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, styles));
    }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    // A list view destroys its image lists along with itself unless it has the LVS_SHAREIMAGELISTS
    // style, so a list still owned by a CImageList needs that style. Returns the list used before;
    // a null `list` removes it.
    HIMAGELIST SetImageList(CImageList* list, int which)
    {
        return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(which),
                                                        reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr)));
    }
    BOOL SetBkColor(COLORREF color)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(color)));
    }
    BOOL SetTextColor(COLORREF color)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(color)));
    }
    BOOL SetTextBkColor(COLORREF color)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(color)));
    }
    BOOL GetItemRect(int index, LPRECT rect, UINT code) const;
    int HitTest(CPoint point, UINT* flags = nullptr) const;
    // `compare` receives the item data of two rows, not their indexes, with `data` as its third
    // argument. SetItemData must therefore have given the rows something to compare by.
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data)
    {
        return static_cast<BOOL>(
            SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)));
    }
    CWnd* GetHeaderCtrl() const { return FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER))); }
};

// The tree view control. Items are named by handles, which stay valid until the item is deleted,
// wherever other items are added or removed.
class CTreeCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(WC_TREEVIEWA, nullptr, style, rect, parent, id);
    }

    // Returns null on failure. Pass the result as the parent of further items to build a branch.
    HTREEITEM InsertItem(const TVINSERTSTRUCTA* insert)
    {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(insert)));
    }
    HTREEITEM InsertItem(LPCSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(LPCSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    // Takes the item's whole branch with it, so handles of its descendants become invalid too.
    BOOL DeleteItem(HTREEITEM item)
    {
        return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)));
    }
    // TVI_ROOT is a special handle standing for the invisible root, whose branch is the entire
    // tree.
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
    // The base of the navigation methods below, which return null when there is no such item. The
    // root and the selection do not depend on a starting item, so those two pass null.
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const
    {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
    }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    // Gives the first child only; the others follow through GetNextSiblingItem until it returns
    // null.
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    // Null clears the selection. The parent window gets the usual selection notifications, as if
    // the user had chosen the item.
    BOOL SelectItem(HTREEITEM item)
    {
        return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)));
    }
    // Looks for a child that is really in the tree. An item that merely shows an expand button
    // through cChildren gives FALSE.
    BOOL ItemHasChildren(HTREEITEM item) const { return GetChildItem(item) != nullptr; }
    BOOL Expand(HTREEITEM item, UINT code)
    {
        return static_cast<BOOL>(SendMessage(TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)));
    }
    BOOL GetItem(TVITEMA* item) const
    {
        return static_cast<BOOL>(SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(item)));
    }
    BOOL SetItem(const TVITEMA* item)
    {
        return static_cast<BOOL>(SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(item)));
    }
    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, LPCSTR text);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
    // Unlike a list view, the tree does not destroy the list, which remains its owner's to free.
    HIMAGELIST SetImageList(CImageList* list, int which)
    {
        return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(which),
                                                        reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr)));
    }
    HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;
    BOOL EnsureVisible(HTREEITEM item)
    {
        return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item)));
    }
};

// The tab control draws only the row of tabs; showing the page that belongs to a tab is up to the
// program.
class CTabCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(WC_TABCONTROLA, nullptr, style, rect, parent, id);
    }

    LONG InsertItem(int index, const TCITEMA* item)
    {
        return static_cast<LONG>(
            SendMessage(TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
    }
    LONG InsertItem(int index, LPCSTR text);
    LONG InsertItem(UINT mask, int index, LPCSTR text, int image, LPARAM param);
    BOOL DeleteItem(int index) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
    int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
    BOOL GetItem(int index, TCITEMA* item) const
    {
        return static_cast<BOOL>(SendMessage(TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
    }
    // Changes only the fields named in the item's mask.
    BOOL SetItem(int index, const TCITEMA* item)
    {
        return static_cast<BOOL>(SendMessage(TCM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
    }
    int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
    // Returns the tab selected before, or -1. The parent gets no TCN_SELCHANGE, so the caller must
    // switch the page itself.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index))); }
    // TRUE: display rectangle -> window rectangle; FALSE: the reverse.
    void AdjustRect(BOOL larger, LPRECT rect) { SendMessage(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(rect)); }
    BOOL GetItemRect(int index, LPRECT rect) const
    {
        return static_cast<BOOL>(
            SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
    }
    HIMAGELIST SetImageList(CImageList* list)
    {
        return reinterpret_cast<HIMAGELIST>(
            SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr)));
    }
    // The caller sets `info->pt` in client coordinates; the control fills in the flags and returns
    // the tab, or -1.
    int HitTest(TCHITTESTINFO* info) const
    {
        return static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
    }
};
