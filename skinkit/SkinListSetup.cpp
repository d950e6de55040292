/*
 * Gives the lists of the skin pages their common look. SetUpSkinList needs the list's window to
 * exist: it adds the extended styles, fills and attaches the caller's image list when icons are
 * wanted, then turns the column shares into pixel widths and inserts the columns.
 * FillSearchingCell works apart from that, on the data of one cell at a time.
 */
#include "skinkit/SkinListSetup.h"

#include "classlib/ListRowRoom.h"
#include "skinkit/SkinDrawing.h"

namespace {

constexpr UINT kNetworkIconsBitmap = 317;
constexpr WORD kHeaderBitmap = 316;
constexpr int kIconWidth = 45, kIconHeight = 22;

void LoadNetworkIcons(HMODULE art, CImageList& icons)
{
    HBITMAP strip = LoadModuleBitmap(art, kNetworkIconsBitmap);
    if (!strip) return;
    icons.Create(kIconWidth, kIconHeight, ILC_COLOR24 | ILC_MASK, 0, 24);
    // White pixels become the transparent mask, and the strip is cut into images 45 pixels wide.
    // The image list keeps a copy, so the strip can be deleted afterwards.
    icons.Add(strip, static_cast<COLORREF>(0xFFFFFF));
    ::DeleteObject(strip);
}

} // namespace

std::vector<int> SkinListColumnWidths(int room, const std::vector<double>& shares)
{
    std::vector<int> widths;
    widths.reserve(shares.size());
    // The cast drops the fraction: a room of 301 with two shares of 0.5 gives 150 and 150, leaving
    // one pixel over.
    for (double share : shares) widths.push_back(static_cast<int>(room * share));
    return widths;
}

void SetUpSkinList(CImageQuickList& list, CImageList* icons, const SkinListLook& look,
                   const std::vector<SkinListColumn>& columns)
{
    DWORD style = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
    if (look.headerDragDrop) style |= LVS_EX_HEADERDRAGDROP;
    list.SetExtendedStyle(list.GetExtendedStyle() | style);
    if (look.icons != SkinListIcons::None && icons) {
        LoadNetworkIcons(look.art, *icons);
        list.SetImageList(icons, look.icons == SkinListIcons::Small ? LVSIL_SMALL : LVSIL_STATE);
    }
    list.SetColumnNavigation(false);
    list.EnableToolTips(TRUE);
    std::vector<double> shares;
    for (const SkinListColumn& column : columns) shares.push_back(column.share);
    const std::vector<int> widths = SkinListColumnWidths(ListRowRoom(list.m_hWnd), shares);
    for (size_t i = 0; i < columns.size(); ++i)
        list.InsertColumn(static_cast<int>(i), columns[i].caption, LVCFMT_CENTER, widths[i]);
    list.KeepColumnShares(shares);
    // From the resource module the page is made from, as every skin bitmap of its controls.
    list.SetHeaderBitmap(kHeaderBitmap);
}

void FillSearchingCell(CQuickListCellInfo& cell, const char* text, int columns)
{
    cell.m_strTooltip = "";
    if (cell.m_nSubItem == 0) cell.m_strText = "";
    // Columns from the third on keep the text they came with.
    if (cell.m_nSubItem == 1) cell.m_strText = text;
    if (cell.m_nSubItem >= 0 && cell.m_nSubItem < columns) cell.m_bNoSelection = true;
}
