/*
 * Paints a list control cell by cell from data that the parent window supplies on request. For
 * each cell GetCellInfo fills one shared record with the list's own state and sends it to the
 * parent to complete. The geometry methods then divide the cell from left to right into check box,
 * image and text or progress bar, and the colour methods choose between the record's colours and
 * the system's. DrawCell joins these steps for custom drawing, while OnGetDispInfo answers the
 * control's own queries from the same record.
 */
#include "QuickList.h"

#include <algorithm>

#include "classlib/Gdi.h"

// The cell record, cell geometry, colours and the custom drawing of the virtual list. The
// keyboard, clicks, find and tool tips are in QuickListNavigation.cpp.

namespace {

// CLR_DEFAULT stands for the system colour. CLR_NONE passes through unchanged, so callers that
// fill or set a background have to test for it.
COLORREF SystemOr(COLORREF color, int systemIndex) { return color == CLR_DEFAULT ? ::GetSysColor(systemIndex) : color; }

// CLR_NONE leaves the pixels below as they are.
void FillUnlessNone(CDC* dc, const CRect& area, COLORREF color)
{
    if (color != CLR_NONE) dc->FillSolidRect(area, color);
}

} // namespace

IMPLEMENT_DYNAMIC(CQuickList, CListCtrl)

BEGIN_MESSAGE_MAP(CQuickList, CListCtrl)
    ON_WM_PAINT()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFOA, OnGetDispInfo)
    ON_NOTIFY_REFLECT_EX(NM_CLICK, OnClick)
    ON_NOTIFY_REFLECT_EX(LVN_ODFINDITEMA, OnOdFindItem)
    ON_NOTIFY_REFLECT_EX(LVN_ODFINDITEMW, OnOdFindItem)
    ON_NOTIFY_REFLECT(LVN_HOTTRACK, OnHotTrack)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFFFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, OnToolTipText)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CQuickList::CQuickList() : m_pGradient(new CGradient), m_pCellInfo(new CQuickListCellInfo)
{
    // The characters of a US keyboard layout, whatever the user's layout is.
    static const struct {
        UINT key;
        const char* plain;
        const char* shifted;
    } punctuation[] = {
        {VK_OEM_3, "`", "~"},     {VK_OEM_MINUS, "-", "_"},  {VK_OEM_PLUS, "=", "+"}, {VK_OEM_4, "[", "{"},
        {VK_OEM_6, "]", "}"},     {VK_OEM_5, "\\", "|"},     {VK_OEM_1, ";", ":"},    {VK_OEM_7, "'", "\""},
        {VK_OEM_COMMA, ",", "<"}, {VK_OEM_PERIOD, ".", ">"}, {VK_OEM_2, "/", "?"},
    };
    // Both maps are indexed by virtual-key code, one for the plain character and one for the
    // character with Shift.
    for (const auto& p : punctuation) {
        m_mapUnshifted[p.key] = p.plain;
        m_mapShifted[p.key] = p.shifted;
    }
    static const char digitsShifted[] = ")!@#$%^&*(";
    // The virtual-key codes of the digits equal their characters, and the string is ordered by
    // digit: index 0 gives ')' for '0', index 1 gives '!' for '1'.
    for (UINT digit = 0; digit < 10; ++digit) m_mapShifted['0' + digit] = CString(&digitsShifted[digit], 1);
}

CQuickList::~CQuickList() = default;

int CQuickList::GetHeaderItemCount() const
{
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    // Without a header the count is 0, which makes GetCellRect refuse every column.
    return header ? static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

// Returns the one record of the list, so the result holds only until the next call; a caller that
// may trigger another call has to copy it first. The parent is asked last and by a synchronous
// message, so it sees the prepared fields and its changes are in place on return.
CQuickListCellInfo* CQuickList::GetCellInfo(int item, int subItem)
{
    CQuickListCellInfo& cell = *m_pCellInfo;
    cell.Reset();
    cell.m_nItem = item;
    cell.m_nSubItem = subItem;
    // A cell counts as selected only where the selection is visible: in column 0, or in each
    // column with full-row selection, and without the focus only if the list has
    // LVS_SHOWSELALWAYS.
    cell.m_bSelected = (GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) != 0 &&
                       (subItem == 0 || IsFullRowSelect()) && (HasFocus() || (GetStyle() & LVS_SHOWSELALWAYS) != 0);
    cell.m_bHot = static_cast<int>(SendMessage(LVM_GETHOTITEM)) == item;
    cell.m_pImageList = reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, LVSIL_SMALL));

    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    HDITEMA column = {};
    column.mask = HDI_FORMAT;
    if (header &&
        ::SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(subItem), reinterpret_cast<LPARAM>(&column))) {
        // The column's alignment is added to the flags that Reset left, before the parent is
        // asked, so the parent can still replace it. If the header gives no answer, those flags
        // stay alone.
        switch (column.fmt & HDF_JUSTIFYMASK) {
        case HDF_LEFT:
            cell.m_nFormat |= DT_LEFT;
            break;
        case HDF_CENTER:
            cell.m_nFormat |= DT_CENTER;
            break;
        default:
            cell.m_nFormat |= DT_RIGHT;
            break;
        }
    }
    if (CWnd* parent = GetParent())
        parent->SendMessage(QLM_GETCELLINFO, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&cell));
    return &cell;
}

// ---- Geometry ----

BOOL CQuickList::GetCellRect(int item, int subItem, CRect& bounds) const
{
    // On failure the caller's rectangle is left untouched. The check covers an empty list and
    // columns past the header's last one.
    if (item < 0 || item >= GetItemCount() || subItem < 0 || subItem >= GetHeaderItemCount()) return FALSE;
    // The message reads its request from the rectangle itself, the wanted part in left and the
    // column in top, and then overwrites it with the answer.
    RECT rect = {LVIR_BOUNDS, subItem, 0, 0};
    if (!SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect))) return FALSE;
    bounds = rect;
    if (subItem == 0) {
        // Column 0's sub-item rectangle is the whole row: keep to the first column.
        RECT first = {};
        HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
        ::SendMessageA(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
        // The header item is measured from the header's own left edge, so the row's left edge is
        // added to follow horizontal scrolling. Scrolled by 30, a first column from 0 to 100 lies
        // at -30 to 70.
        bounds.left = first.left + rect.left;
        bounds.right = first.right + rect.left;
    }
    return TRUE;
}

// The box is a square as high as the row. With area set, the result is the strip to clear and to
// keep free of other parts: it starts at the cell's left edge even when the box is centred.
BOOL CQuickList::GetCheckBoxRect(const CQuickListCellInfo& cell, const CRect& bounds, bool area, CRect& box) const
{
    if (!cell.m_bCheckBox) return FALSE;
    const int side = bounds.Height();
    box = CRect(bounds.left, bounds.top, bounds.left + side, bounds.bottom);
    if (cell.m_bCheckCentered) {
        // For a cell from 0 to 100 with a height of 17, the middle is 50 and the box runs from 42
        // to 59. Rounding the right half up keeps the full 17 pixels of an odd side.
        const int middle = (bounds.left + bounds.right) / 2;
        box.left = middle - side / 2;
        box.right = middle + (side + 1) / 2;
    }
    if (area) box.left = bounds.left;
    return TRUE;
}

// Fails when the cell has no image or image list, when the check box leaves no width, or when the
// image list does not know the index. With area set, the result is the background strip up to the
// image's right edge; otherwise it is the place of the picture itself, cut to the space.
BOOL CQuickList::GetImageRect(const CQuickListCellInfo& cell, const CRect& bounds, bool area, CRect& image) const
{
    if (cell.m_nImage < 0 || !cell.m_pImageList) return FALSE;
    CRect space = bounds;
    // One pixel separates the image from the cell's edge; after a check box the gap is dropped.
    int pad = 1;
    CRect check;
    if (GetCheckBoxRect(cell, bounds, true, check)) {
        space.left = check.right;
        pad = 0;
    }
    if (space.Width() <= 0) return FALSE;
    IMAGEINFO info = {};
    if (!ImageList_GetImageInfo(cell.m_pImageList, cell.m_nImage, &info)) return FALSE;
    const int width = info.rcImage.right - info.rcImage.left;
    const int height = info.rcImage.bottom - info.rcImage.top;
    // An image higher than the row starts at the row's top instead of above it.
    const int top =
        std::max(static_cast<int>((space.top + space.bottom) / 2 - height / 2), static_cast<int>(space.top));
    const int left = (cell.m_bImageCentered ? (space.left + space.right) / 2 - width / 2 : space.left) + pad;
    if (area) {
        image = space;
        image.right = left + width;
    } else {
        // An image 16 high is cut to 14 in a row of 14, but keeps its 16 in a row of 15: a single
        // missing pixel does not cut it.
        const int shownHeight = space.Height() < height - 1 ? space.Height() : height;
        image = CRect(left, top, left + std::min(static_cast<int>(space.Width()), width), top + shownHeight);
    }
    return TRUE;
}

CRect CQuickList::GetTextRect(const CQuickListCellInfo& cell, const CRect& bounds) const
{
    CRect text = bounds;
    CRect part;
    // The image strip already begins after the check box, so the image is tried first and the box
    // matters only when there is no image.
    if (GetImageRect(cell, bounds, true, part))
        text.left = part.right;
    else if (GetCheckBoxRect(cell, bounds, true, part))
        text.left = part.right;
    return text;
}

// The bar lies inside the text rectangle, five pixels from top and bottom. In a row 20 high it is
// 10 high, and its inner part is 6 high when an edge is drawn, since the edge takes two pixels on
// each side. A maximum of zero or less means that the cell has no bar.
BOOL CQuickList::GetProgressRect(const CQuickListCellInfo& cell, const CRect& bounds, bool inner, CRect& bar) const
{
    if (cell.m_nProgressMax <= 0) return FALSE;
    const CRect text = GetTextRect(cell, bounds);
    bar = CRect(text.left + 1, text.top + 5, text.right - 2, text.bottom - 5);
    if (inner && cell.m_nProgressEdge != 0) bar = CRect(bar.left + 2, bar.top + 2, bar.right - 2, bar.bottom - 2);
    return TRUE;
}

int CQuickList::GetProgressWidth(const CQuickListCellInfo& cell, int innerWidth)
{
    // These tests rule out a division by zero and limit the result to 0 up to the inner width.
    // With a width of 98, position 25 of 50 gives 49.
    if (cell.m_nProgressPos <= 0 || cell.m_nProgressMax <= 0) return 0;
    if (cell.m_nProgressPos >= cell.m_nProgressMax) return innerWidth;
    return innerWidth * cell.m_nProgressPos / cell.m_nProgressMax;
}

// ---- Colours ----

bool CQuickList::IsFocusedCell(const CQuickListCellInfo& cell) const
{
    return m_bColumnNavigation && cell.m_bSelected && cell.m_nSubItem == m_nFocusColumn;
}

// With unselected set, the colour is the one the cell would have without the selection. Otherwise
// the focused cell comes first, then the record's own selection colour, then the system's. The hot
// colour applies only to text not drawn as selected.
COLORREF CQuickList::GetCellTextColor(const CQuickListCellInfo& cell, bool unselected) const
{
    if (cell.m_bSelected && !unselected) {
        if (IsFocusedCell(cell) && HasFocus()) return SystemOr(cell.m_crFocusText, COLOR_HIGHLIGHTTEXT);
        if (cell.m_crSelText != CLR_DEFAULT) return cell.m_crSelText;
        return ::GetSysColor(HasFocus() ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    }
    if (cell.m_bHot) return SystemOr(cell.m_crHotText, COLOR_HOTLIGHT);
    return SystemOr(cell.m_crText, COLOR_WINDOWTEXT);
}

// The choice follows the same order as the text colour, but the record has separate selection
// backgrounds with and without the focus. The result can be CLR_NONE, for which nothing may be
// filled.
COLORREF CQuickList::GetCellBackColor(const CQuickListCellInfo& cell, bool unselected) const
{
    if (cell.m_bSelected && !unselected) {
        if (IsFocusedCell(cell) && HasFocus()) return SystemOr(cell.m_crFocusBack, COLOR_HOTLIGHT);
        if (HasFocus() && cell.m_crSelBack != CLR_DEFAULT) return cell.m_crSelBack;
        if (!HasFocus() && cell.m_crSelBackNoFocus != CLR_DEFAULT) return cell.m_crSelBackNoFocus;
        // Under column navigation this colour is left out, because there it is the default mark of
        // the focused cell.
        if (!m_bColumnNavigation && cell.m_bHot) return ::GetSysColor(COLOR_HOTLIGHT);
        return ::GetSysColor(HasFocus() ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    }
    return SystemOr(cell.m_crBack, COLOR_WINDOW);
}

COLORREF CQuickList::GetAreaBackColor(const CQuickListCellInfo& cell) const
{
    // The space around the text takes the selection colour only with full-row selection; otherwise
    // just the text's own background shows it.
    return GetCellBackColor(cell, !(IsFullRowSelect() && !cell.m_bNoSelection));
}

// ---- Drawing ----

void CQuickList::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    // Each stage has to ask for the next one: without these answers the control would send no
    // notification per item and then per sub-item, and DrawCell would not be reached.
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *result = CDRF_NOTIFYITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT:
        *result = CDRF_NOTIFYSUBITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        // The cell is drawn completely here, so the control is told to skip its own drawing, which
        // would otherwise paint over it.
        DrawCell(CDC::FromHandle(draw->nmcd.hdc), static_cast<int>(draw->nmcd.dwItemSpec), draw->iSubItem);
        *result = CDRF_SKIPDEFAULT;
        break;
    default:
        *result = 0;
        break;
    }
}

void CQuickList::DrawCell(CDC* dc, int item, int subItem)
{
    // A copy: drawing may ask for other cells, which refills the one record.
    const CQuickListCellInfo cell = *GetCellInfo(item, subItem);
    CRect bounds;
    if (!GetCellRect(item, subItem, bounds)) return;
    if (cell.m_bCheckBox) DrawCellCheckBox(dc, cell, bounds);
    if (cell.m_nImage != -1) DrawCellImage(dc, cell, bounds);
    if (cell.m_nProgressMax > 0) DrawCellProgress(dc, cell, bounds);
    // The text step runs last and even for an empty text: it goes over the progress bar, fills the
    // remaining background and draws the focus rectangle.
    DrawCellText(dc, cell, bounds);
}

void CQuickList::DrawCellCheckBox(CDC* dc, const CQuickListCellInfo& cell, const CRect& bounds)
{
    CRect area, box;
    GetCheckBoxRect(cell, bounds, true, area);
    GetCheckBoxRect(cell, bounds, false, box);
    // The whole strip is filled before the box is drawn, so no old pixels remain beside a centred
    // box.
    FillUnlessNone(dc, area, GetCellBackColor(cell, cell.m_bCheckNoSelection || cell.m_bNoSelection));
    ::DrawFrameControl(dc->m_hDC, &box, DFC_BUTTON, cell.m_nCheckState);
}

void CQuickList::DrawCellImage(CDC* dc, const CQuickListCellInfo& cell, const CRect& bounds)
{
    CRect area, image;
    if (!GetImageRect(cell, bounds, true, area) || !GetImageRect(cell, bounds, false, image)) return;
    const COLORREF blend = GetCellBackColor(cell, false);
    const COLORREF areaColor = GetCellBackColor(cell, cell.m_bImageNoSelection || cell.m_bNoSelection);
    // The drawing below uses CLR_DEFAULT as background, which means the image list's own colour.
    // That colour is therefore set for this cell and put back at the end, since other cells may
    // draw from the same list.
    const COLORREF savedBack = ImageList_SetBkColor(cell.m_pImageList, areaColor);
    FillUnlessNone(dc, area, areaColor);

    IMAGELISTDRAWPARAMS draw = {};
    draw.cbSize = sizeof draw;
    draw.himl = cell.m_pImageList;
    draw.i = cell.m_nImage;
    draw.hdcDst = dc->m_hDC;
    draw.x = image.left;
    draw.y = image.top;
    draw.cx = image.Width();
    draw.cy = image.Height();
    draw.rgbBk = CLR_DEFAULT;
    draw.rgbFg = CLR_DEFAULT;
    draw.fStyle = ILD_NORMAL;
    draw.dwRop = SRCCOPY;
    // The blend needs a real colour, so a selected cell whose background is CLR_NONE draws its
    // image plainly.
    if (!cell.m_bNoSelection && cell.m_bSelected && cell.m_nImageBlendStyle != 0 && blend != CLR_NONE) {
        draw.fStyle = cell.m_nImageBlendStyle;
        draw.rgbFg = blend;
    }
    ImageList_DrawIndirect(&draw);
    ImageList_SetBkColor(cell.m_pImageList, savedBack);
}

void CQuickList::DrawCellProgress(CDC* dc, const CQuickListCellInfo& cell, const CRect& bounds)
{
    CRect outer, inner;
    GetProgressRect(cell, bounds, false, outer);
    GetProgressRect(cell, bounds, true, inner);
    const COLORREF area = GetAreaBackColor(cell);
    if (area != CLR_NONE) {
        // The bar is clipped out while its surroundings are filled, and the saved state has to be
        // restored before the edge and the bar can be drawn.
        const int saved = dc->SaveDC();
        dc->ExcludeClipRect(outer);
        dc->FillSolidRect(GetTextRect(cell, bounds), area);
        dc->RestoreDC(saved);
    }
    if (cell.m_nProgressEdge != 0) {
        CRect edge = outer;
        dc->DrawEdge(edge, cell.m_nProgressEdge, BF_RECT);
    }
    // The inside of the bar keeps the unselected background, so a selected row does not tint its
    // empty part.
    FillUnlessNone(dc, inner, GetCellBackColor(cell, true));
    if (cell.m_nProgressPos > 0) {
        // The colours span the whole bar: a short bar shows only its red end.
        m_pGradient->SetColors(4, RGB(0xFF, 0, 0), RGB(0xFF, 0xFF, 0), RGB(0xFF, 0xFF, 0), RGB(0, 0xFF, 0));
        m_pGradient->Draw(dc, inner, 0, GetProgressWidth(cell, inner.Width()), 0);
    }
}

CString CQuickList::DoubleAmpersands(const CString& text)
{
    CString shown;
    for (int i = 0; i < text.GetLength(); ++i) {
        // "A&B" becomes "A&&B", which DrawText shows as "A&B" when it processes prefixes.
        if (text[i] == '&') shown += '&';
        shown += text[i];
    }
    return shown;
}

void CQuickList::DrawCellText(CDC* dc, const CQuickListCellInfo& cell, const CRect& bounds)
{
    CRect rect;
    const bool progress = GetProgressRect(cell, bounds, true, rect);
    if (!progress) rect = GetTextRect(cell, bounds);
    // Kept apart because rect is indented further down, while the background fill and the focus
    // rectangle need the full width.
    const CRect area = rect;

    if (cell.m_strText.IsEmpty()) {
        // With a progress bar the surroundings were already filled by DrawCellProgress, and a fill
        // here would erase the bar.
        if (!progress) FillUnlessNone(dc, area, GetAreaBackColor(cell));
    } else {
        CFont styled;
        HGDIOBJ previousFont = nullptr;
        if (cell.m_bBold || cell.m_bItalic) {
            // The styled font is derived from the one now selected in the device context, so it
            // keeps that font's face and size.
            LOGFONTA font = {};
            ::GetObjectA(::GetCurrentObject(dc->m_hDC, OBJ_FONT), sizeof font, &font);
            if (cell.m_bBold) font.lfWeight = FW_BOLD;
            if (cell.m_bItalic) font.lfItalic = TRUE;
            styled.CreateFontIndirect(&font);
            previousFont = dc->SelectObject(static_cast<HGDIOBJ>(styled.m_hObject));
        }
        // Ampersands show as typed instead of underlining the next letter.
        const CString shown = DoubleAmpersands(cell.m_strText);
        if (progress) {
            dc->SetBkMode(TRANSPARENT);
            // The text is drawn twice in the same place, first clipped to the filled part and then
            // to the rest. A letter crossing the end of the fill changes colour there: in a bar
            // 100 wide at 40 percent, the split is at pixel 40.
            CRect filled = rect;
            filled.right = filled.left + GetProgressWidth(cell, rect.Width());
            int saved = dc->SaveDC();
            dc->IntersectClipRect(filled);
            dc->SetTextColor(SystemOr(cell.m_crProgressText, COLOR_HIGHLIGHTTEXT));
            CRect drawn = rect;
            dc->DrawText(shown, drawn, cell.m_nFormat);
            dc->RestoreDC(saved);
            saved = dc->SaveDC();
            dc->ExcludeClipRect(filled);
            dc->SetTextColor(GetCellTextColor(cell, true));
            // The second pass starts from the full rectangle again, so both passes place the text
            // alike.
            drawn = rect;
            dc->DrawText(shown, drawn, cell.m_nFormat);
            dc->RestoreDC(saved);
        } else {
            // Only the text is indented; the background still reaches the cell's edge.
            rect.left += 2;
            dc->SetTextColor(GetCellTextColor(cell, cell.m_bNoSelection));
            FillUnlessNone(dc, area, GetAreaBackColor(cell));
            // This colour can differ from the surrounding area: without full-row selection, a
            // selected text gets its highlight from the opaque background behind the letters
            // alone.
            const COLORREF textBack = GetCellBackColor(cell, cell.m_bNoSelection);
            if (textBack == CLR_NONE) {
                dc->SetBkMode(TRANSPARENT);
            } else {
                dc->SetBkMode(OPAQUE);
                dc->SetBkColor(textBack);
            }
            dc->DrawText(shown, rect, cell.m_nFormat);
        }
        // The earlier font goes back in before the styled one leaves its scope, so the device
        // context does not keep it selected.
        if (previousFont) dc->SelectObject(previousFont);
    }
    // Column navigation marks a single cell, where the focused row and the focused column meet,
    // and only while the list has the focus.
    if (m_bColumnNavigation && cell.m_nSubItem == m_nFocusColumn && HasFocus() && cell.m_nItem == GetFocusedItem()) {
        ::DrawFocusRect(dc->m_hDC, &area);
    }
}

// ---- Display information and the empty-list text ----

void CQuickList::OnGetDispInfo(NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(header);
    LVITEMA& item = info->item;
    // The parent is asked only when text or image is wanted; other requests leave the item
    // unchanged.
    if (item.mask & (LVIF_TEXT | LVIF_IMAGE)) {
        const CQuickListCellInfo& cell = *GetCellInfo(item.iItem, item.iSubItem);
        // The copy is cut to the control's buffer including the terminating zero: a size of 260
        // takes at most 259 characters.
        if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0)
            ::lstrcpynA(item.pszText, cell.m_strText, item.cchTextMax);
        if (item.mask & LVIF_IMAGE) {
            item.iImage = cell.m_nImage;
            if (cell.m_bCheckBox) {
                // The state is added to the mask so that the control takes it along with the
                // image. State image 2 stands for checked and 1 for unchecked.
                item.mask |= LVIF_STATE;
                item.stateMask = LVIS_STATEIMAGEMASK;
                item.state = INDEXTOSTATEIMAGEMASK((cell.m_nCheckState & DFCS_CHECKED) ? 2 : 1);
            }
        }
    }
    *result = 0;
}

void CQuickList::OnPaint()
{
    // The control paints first; the text for an empty list is then drawn over its finished
    // background.
    Default();
    if (GetItemCount() != 0 || m_strEmptyText.IsEmpty()) return;
    CRect rect;
    // The window rectangle is converted to client coordinates, and its top is then moved below the
    // header and ten pixels further, so the text does not cover the column titles.
    GetWindowRect(rect);
    ScreenToClient(rect);
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    RECT first = {};
    if (header && ::SendMessageA(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first)))
        rect.top += first.bottom;
    rect.top += 10;
    CClientDC dc(this);
    const int saved = dc.SaveDC();
    dc.SetTextColor(static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)));
    dc.SetBkMode(TRANSPARENT);
    dc.SelectObject(::GetStockObject(ANSI_VAR_FONT));
    dc.DrawText(m_strEmptyText, rect, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP);
    // Restoring the state also takes the stock font and the text colour out of the device context
    // before it is released.
    dc.RestoreDC(saved);
}
