/*
 * Carries out the parts of the image list, list view, tree view and tab wrappers that take more
 * than one plain message. The control methods fill a zeroed item structure, mark the used fields
 * in its mask where the message reads one, and send it directly or through the structure overloads
 * of the header. CImageList keeps one handle together with the flags it was created with. Its Add
 * reads those flags to choose between copying an icon's bitmaps and letting the system draw the
 * icon.
 */
#include "CommonControls.h"

#include <vector>

#include "CDC.h"
#include "ResourceBitmap.h"

// When the system cannot create the new list, Attach refuses the null handle and the object keeps
// its old list and flags.
BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    if (!Attach(ImageList_Create(cx, cy, flags, initial, grow))) return FALSE;
    // Must follow Attach: replacing an old list runs through Detach, which sets the flags to 0.
    m_nCreateFlags = flags;
    return TRUE;
}

namespace {

// True when a 32-bit colour bitmap has pixels that are neither clear nor opaque. Drawn into a
// list without an alpha channel such a pixel is blended with black, which a copy of the bits
// would not do.
bool HasPartialAlpha(HBITMAP color, const BITMAP& shape)
{
    if (shape.bmBitsPixel != 32) return false;
    BITMAPINFO info = KvaTopDown32BitInfo(shape.bmWidth, shape.bmHeight);
    std::vector<DWORD> pixels(static_cast<size_t>(shape.bmWidth) * static_cast<size_t>(shape.bmHeight));
    // A memory device context: one on the display would cost round trips to the window server.
    CDC memory;
    const int rows = memory.CreateCompatibleDC(nullptr)
                         ? ::GetDIBits(memory.m_hDC, color, 0, static_cast<UINT>(shape.bmHeight), pixels.data(), &info,
                                       DIB_RGB_COLORS)
                         : 0;
    if (rows != shape.bmHeight) return true; // unknown: the system's add decides
    for (DWORD pixel : pixels) {
        // The top byte is the alpha: 0x80FF0000 gives 0x80, neither 0 nor 0xFF, so one such pixel
        // decides the answer.
        const DWORD alpha = pixel >> 24;
        if (alpha != 0 && alpha != 0xFF) return true;
    }
    return false;
}

// The icon's own colour and mask bitmaps added as one image; -1 when the icon has no colour
// bitmap of exactly the list's image size (a monochrome icon, or one that needs scaling) or
// has half-clear pixels that a list without alpha would blend.
int AddIconBitmaps(HIMAGELIST list, UINT listFlags, HICON icon)
{
    int cx = 0, cy = 0;
    ICONINFO info = {};
    // GetIconInfo comes last because it creates two bitmaps the caller must delete; the earlier
    // checks can return with nothing to free.
    if (!icon || !ImageList_GetIconSize(list, &cx, &cy) || !::GetIconInfo(icon, &info)) return -1;
    int index = -1;
    BITMAP color = {};
    // ILC_COLORDDB (0xFE) covers the colour depth bits and so serves as their mask: ILC_COLOR32 |
    // ILC_MASK is 0x21, and 0x21 & 0xFE is 0x20, ILC_COLOR32. Such a list keeps alpha, so the
    // pixel scan is skipped.
    if (info.hbmColor && ::GetObjectA(info.hbmColor, sizeof color, &color) == sizeof color && color.bmWidth == cx &&
        color.bmHeight == cy && ((listFlags & ILC_COLORDDB) == ILC_COLOR32 || !HasPartialAlpha(info.hbmColor, color)))
        index = ImageList_Add(list, info.hbmColor, info.hbmMask);
    // The image list holds its own copy of the pixels, so both bitmaps from GetIconInfo are
    // deleted whether or not the add succeeded.
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    return index;
}

} // namespace

// A list taken over with Attach has flags 0 and therefore goes straight to ImageList_AddIcon, even
// if it has a mask. The icon stays the caller's.
int CImageList::Add(HICON icon)
{
    // Without a mask the list keeps no transparency, and ImageList_AddIcon draws the icon over
    // the list's background instead of copying its colours.
    if (m_hImageList && (m_nCreateFlags & ILC_MASK)) {
        const int index = AddIconBitmaps(m_hImageList, m_nCreateFlags, icon);
        // -1 stands both for an icon that does not suit and for a failed add; either way the
        // system's own method gets its turn.
        if (index != -1) return index;
    }
    return ImageList_AddIcon(m_hImageList, icon);
}

int CImageList::AddIconResource(HINSTANCE module, UINT id)
{
    int cx = 0, cy = 0;
    if (!m_hImageList || !ImageList_GetIconSize(m_hImageList, &cx, &cy)) return -1;
    // Loading at the list's size lets Add meet the size test of AddIconBitmaps. Without LR_SHARED
    // the icon belongs to this method, which must destroy it.
    HICON icon = static_cast<HICON>(::LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_ICON, cx, cy, 0));
    if (!icon) return -1;
    const int index = Add(icon);
    ::DestroyIcon(icon);
    return index;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList) return FALSE;
    // Detach empties the member first, so a second call or the destructor finds null and does not
    // destroy the list again.
    return ImageList_Destroy(Detach());
}

// Takes ownership of the list and destroys the one held before. A null handle changes nothing.
BOOL CImageList::Attach(HIMAGELIST list)
{
    if (!list) return FALSE;
    DeleteImageList();
    m_hImageList = list;
    return TRUE;
}

// Passes ownership to the caller, who must destroy the list. The flags go too, since they
// described that list.
HIMAGELIST CImageList::Detach()
{
    HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    m_nCreateFlags = 0;
    return list;
}

// ---- List view ----

int CListCtrl::InsertColumn(int column, LPCSTR heading, int format, int width, int subItem)
{
    LVCOLUMNA col = {};
    col.mask = LVCF_FMT | LVCF_TEXT;
    col.fmt = format;
    col.pszText = const_cast<LPSTR>(heading);
    // -1 keeps the field out of the mask, so the control applies its own default; a width of 0 is
    // a real value and is sent.
    if (width != -1) {
        col.mask |= LVCF_WIDTH;
        col.cx = width;
    }
    if (subItem != -1) {
        col.mask |= LVCF_SUBITEM;
        col.iSubItem = subItem;
    }
    return static_cast<int>(
        SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&col)));
}

// Returns the index the item really got, or -1. A sorting list view may place it elsewhere than
// `index`, so later calls should use the result.
int CListCtrl::InsertItem(int index, LPCSTR text, int image)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | (image != -1 ? LVIF_IMAGE : 0);
    item.iItem = index;
    item.pszText = const_cast<LPSTR>(text);
    item.iImage = image;
    return InsertItem(&item);
}

// The row travels in wParam and the message reads no mask, so only the column and the text are
// filled in. Column 0 is the item's own text.
BOOL CListCtrl::SetItemText(int index, int subItem, LPCSTR text)
{
    LVITEMA item = {};
    item.iSubItem = subItem;
    item.pszText = const_cast<LPSTR>(text);
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

int CListCtrl::GetItemText(int index, int subItem, LPSTR buffer, int size) const
{
    if (!buffer || size <= 0) return 0;
    LVITEMA item = {};
    item.iSubItem = subItem;
    item.pszText = buffer;
    item.cchTextMax = size;
    // Leaves an empty string behind when the message fails, for instance for a row that does not
    // exist.
    buffer[0] = '\0';
    return static_cast<int>(SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int index, int subItem) const
{
    // The control gives no length: grow the buffer until the text fits.
    for (int size = 256;; size *= 2) {
        std::vector<char> buffer(static_cast<size_t>(size));
        int length = GetItemText(index, subItem, buffer.data(), size);
        // A length of size - 1 means a full buffer and perhaps cut text: 255 characters in 256
        // bytes lead to a second try with 512. At 65536 bytes the loop ends and the text is
        // returned as far as it fits.
        if (length < size - 1 || size >= 65536) return CString(buffer.data());
    }
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data)
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = static_cast<LPARAM>(data);
    return SetItem(&item);
}

// 0 is also the answer for a missing item, so a stored 0 cannot be told from a failure.
DWORD_PTR CListCtrl::GetItemData(int index) const
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

// Changes only the bits set in `mask`: state 0 with mask LVIS_SELECTED deselects and leaves the
// focus alone. Index -1 applies the change to all items.
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    LVITEMA item = {};
    item.state = state;
    item.stateMask = mask;
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const
{
    // The message reads the wanted part of the item (an LVIR_ code) from `left` before it
    // overwrites the rectangle.
    rect->left = static_cast<LONG>(code);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

// `point` is in client coordinates. The result is -1 when no item is there; `flags`, if given,
// then tells where the point lies.
int CListCtrl::HitTest(CPoint point, UINT* flags) const
{
    LVHITTESTINFO info = {};
    info.pt = point;
    int index = static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags) *flags = info.flags;
    return index;
}

// ---- Tree view ----

HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPSTR>(text);
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPSTR>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    return InsertItem(&insert);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    // Longer text is cut to 1023 characters plus the terminating zero; unlike the list view's
    // version, this one does not retry with a larger buffer.
    char buffer[1024] = {};
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = buffer;
    tv.cchTextMax = sizeof buffer;
    return GetItem(&tv) ? CString(buffer) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCSTR text)
{
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = const_cast<LPSTR>(text);
    return SetItem(&tv);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    TVITEMA tv = {};
    tv.mask = TVIF_PARAM;
    tv.hItem = item;
    return GetItem(&tv) ? static_cast<DWORD_PTR>(tv.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data)
{
    TVITEMA tv = {};
    tv.mask = TVIF_PARAM;
    tv.hItem = item;
    tv.lParam = static_cast<LPARAM>(data);
    return SetItem(&tv);
}

// Both outputs are written only on success; after FALSE they keep the caller's values.
BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    TVITEMA tv = {};
    tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tv.hItem = item;
    if (!GetItem(&tv)) return FALSE;
    image = tv.iImage;
    selectedImage = tv.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage)
{
    TVITEMA tv = {};
    tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tv.hItem = item;
    tv.iImage = image;
    tv.iSelectedImage = selectedImage;
    return SetItem(&tv);
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const
{
    TVHITTESTINFO info = {};
    info.pt = point;
    auto item = reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags) *flags = info.flags;
    return item;
}

// ---- Tab control ----

LONG CTabCtrl::InsertItem(int index, LPCSTR text) { return InsertItem(TCIF_TEXT, index, text, 0, 0); }

// All fields are copied, but the control reads only those named in `mask`. The text-only overload
// relies on this: its zeros for image and param are ignored.
LONG CTabCtrl::InsertItem(UINT mask, int index, LPCSTR text, int image, LPARAM param)
{
    TCITEMA item = {};
    item.mask = mask;
    item.pszText = const_cast<LPSTR>(text);
    item.iImage = image;
    item.lParam = param;
    return InsertItem(index, &item);
}
