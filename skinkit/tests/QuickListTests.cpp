/*
 * Checks what the list asks of its parent for a cell, where it places the parts of that cell and
 * how it paints them. The parent answers from a table of texts, and a decorate function can set
 * further fields such as colours or a progress position. Painting is checked by counting pixels of
 * exact colours, either in a printed Capture or in the window itself. The message map of
 * TableParent also stands here, and the navigation tests record through it too, so both sources
 * belong in one program.
 */
#include <gtest/gtest.h>

#include "QuickListTestSupport.h"

// Stands outside the unnamed namespace, because the class comes from the shared header and its map
// may be defined only once in the program. The two notifications are taken only from the control
// with kListId.
BEGIN_MESSAGE_MAP(TableParent, CDialog)
    ON_MESSAGE(QLM_GETCELLINFO, OnCellInfo)
    ON_MESSAGE(QLM_COLUMNCHANGING, OnColumnChanging)
    ON_MESSAGE(QLM_CELLCLICK, OnCellClick)
    ON_MESSAGE(QLM_HEADERRCLICK, OnHeaderClick)
    ON_NOTIFY(NM_CLICK, kListId, OnListClick)
    ON_NOTIFY(NM_RETURN, kListId, OnListReturn)
END_MESSAGE_MAP()

namespace {

const COLORREF kBack = RGB(0xF0, 0xE0, 0xD0), kSelBack = RGB(0x20, 0x40, 0x90), kText = RGB(0x80, 0, 0),
               kSelText = RGB(0xFF, 0xFF, 0xF0), kProgressText = RGB(0xFF, 0, 0xFF);

std::vector<std::vector<std::string>> Rows(int count)
{
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({"WWWW " + std::to_string(i), "MMMM " + std::to_string(i), "row " + std::to_string(i)});
    return rows;
}

// Distinct colours for every cell, so that pixels tell which rule painted them.
void DistinctColours(CQuickListCellInfo& cell)
{
    cell.m_crBack = kBack;
    cell.m_crText = kText;
    cell.m_crSelBack = kSelBack;
    // The same colour as with the focus, so the pixel counts do not depend on which window has the
    // focus.
    cell.m_crSelBackNoFocus = kSelBack;
    cell.m_crSelText = kSelText;
}

TEST(QuickListCellInfo, ResetGivesTheDefaults)
{
    CQuickListCellInfo cell;
    cell.m_strText = "x";
    cell.m_nImage = 4;
    cell.m_crBack = 0x123456;
    cell.m_bSelected = true;
    cell.m_nProgressMax = 9;
    cell.Reset();
    EXPECT_TRUE(cell.m_strText.IsEmpty());
    EXPECT_EQ(0x8024u, cell.m_nFormat);
    EXPECT_EQ(-1, cell.m_nImage);
    EXPECT_EQ(static_cast<UINT>(ILD_BLEND50), cell.m_nImageBlendStyle);
    EXPECT_EQ(static_cast<UINT>(EDGE_SUNKEN), cell.m_nProgressEdge);
    EXPECT_EQ(-1, cell.m_nProgressMax);
    EXPECT_EQ(CLR_DEFAULT, cell.m_crBack);
    EXPECT_TRUE(cell.m_bImageNoSelection);
    EXPECT_TRUE(cell.m_bCheckNoSelection);
    EXPECT_FALSE(cell.m_bSelected);
}

TEST(QuickList, AmpersandsAreDoubledForDrawing)
{
    EXPECT_STREQ("A&&B", CQuickList::DoubleAmpersands("A&B"));
    // Each ampersand is doubled by itself, even next to another one: three in the text become six.
    EXPECT_STREQ("&&&&x&&", CQuickList::DoubleAmpersands("&&x&"));
    EXPECT_STREQ("plain", CQuickList::DoubleAmpersands("plain"));
}

TEST(QuickList, GetCellInfoAsksTheParentWithTheColumnsAlignment)
{
    ListOnDialog<CQuickList> view;
    view.list.InsertColumn(3, "right", LVCFMT_RIGHT, 60);
    view.SetRows(Rows(5));
    // The table can be changed after SetRows, because the parent looks the text up at each request
    // and the number of rows stays the same.
    view.parent.rows[2].push_back("fourth");
    const CQuickListCellInfo* cell = view.list.GetCellInfo(2, 1);
    EXPECT_STREQ("MMMM 2", cell->m_strText);
    EXPECT_EQ(0x8024u | DT_LEFT, cell->m_nFormat);
    EXPECT_EQ(2, cell->GetItem());
    EXPECT_EQ(1, cell->GetSubItem());
    EXPECT_EQ(0x8024u | DT_RIGHT, view.list.GetCellInfo(2, 3)->m_nFormat);
    EXPECT_TRUE(view.list.GetCellInfo(0, 0)->m_strTooltip.IsEmpty());
}

// A selected row shows as selected only if two conditions hold: the column is 0 or full row select
// is on, and the list has the focus or LVS_SHOWSELALWAYS. So column 1 without full row select
// stays unselected even with the focus, and column 0 without either focus or the style does too.
TEST(QuickList, SelectionShowsByFullRowSelectFocusAndShowSelAlways)
{
    const struct {
        DWORD style;
        bool fullRow;
        int column;
        bool focus;
        bool selected;
    } cases[] = {
        {LVS_SHOWSELALWAYS, false, 0, false, true},
        {LVS_SHOWSELALWAYS, false, 1, true, false},
        {LVS_SHOWSELALWAYS, true, 1, false, true},
        {0, true, 0, false, false},
        {0, true, 1, true, true},
        {0, false, 0, true, true},
    };
    for (const auto& c : cases) {
        // The argument replaces the default style, which contains LVS_SHOWSELALWAYS, so
        // LVS_SINGLESEL has to be named again here.
        ListOnDialog<CQuickList> view(LVS_SINGLESEL | c.style);
        if (c.fullRow) view.list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        view.SetRows(Rows(4));
        view.list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        if (c.focus)
            view.list.SetFocus();
        else
            ::SetFocus(nullptr);
        // Stops the test if the focus did not go where the case needs it, since the expected value
        // would then mean nothing.
        ASSERT_EQ(c.focus, ::GetFocus() == view.list.m_hWnd);
        EXPECT_EQ(c.selected, view.list.GetCellInfo(1, c.column)->IsSelected())
            << "style " << c.style << " full row " << c.fullRow << " column " << c.column << " focus " << c.focus;
        EXPECT_FALSE(view.list.GetCellInfo(2, c.column)->IsSelected());
    }
}

// A list view reports the whole row as the rectangle of subitem 0, so column 0 needs a right edge
// of its own, which must meet the left edge of column 1. With three rows and three columns, index
// 3 is the first one refused.
TEST(QuickList, ColumnZerosCellIsAsWideAsTheFirstColumn)
{
    ListOnDialog<CQuickList> view;
    view.list.SetColumnWidth(0, 77);
    view.SetRows(Rows(3));
    const CRect cell = view.Cell(1, 0);
    EXPECT_EQ(77, cell.Width());
    EXPECT_EQ(view.Cell(1, 1).left, cell.right);
    CRect none;
    EXPECT_FALSE(view.list.GetCellRect(3, 0, none));
    EXPECT_FALSE(view.list.GetCellRect(0, 3, none));
}

// Without full row select the selected background lies behind the text of column 0 only; with it,
// the background covers the whole row. A cell with m_bNoSelection keeps its own colours even in a
// selected row with full row select.
TEST(QuickList, SelectedRowPaintsByTheFullRowAndNoSelectionRules)
{
    const struct {
        bool fullRow;
        bool noSelection;
        bool column0Text; // the selected background behind column 0's text
        bool column0Area; // ... over column 0's area beyond the text
        bool column1Area;
    } cases[] = {
        {false, false, true, false, false},
        {true, false, true, true, true},
        {true, true, false, false, false},
    };
    for (const auto& c : cases) {
        ListOnDialog<CQuickList> view;
        view.list.SetColumnNavigation(false); // as the skin lists: no focused cell of its own colours
        view.SetRowHeight(24);
        if (c.fullRow) view.list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        view.parent.decorate = [&](CQuickListCellInfo& cell) {
            DistinctColours(cell);
            cell.m_bNoSelection = c.noSelection;
        };
        view.SetRows(Rows(4));
        view.list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        Capture capture(400, 300);
        view.Print(capture);
        const CRect cell0 = view.Cell(1, 0), cell1 = view.Cell(1, 1);
        const CRect text0(cell0.left, cell0.top, cell0.left + 20, cell0.bottom);
        // A strip 7 pixels wide near the right edge, 92 to 98 in a column of 100. The short text
        // must end before it, because the check below wants the strip filled without a gap.
        const CRect beyond0(cell0.right - 8, cell0.top, cell0.right - 1, cell0.bottom);
        SCOPED_TRACE(testing::Message() << "full row " << c.fullRow << " no selection " << c.noSelection);
        EXPECT_EQ(c.column0Text, CountColor(capture, text0, kSelBack) > 0);
        EXPECT_EQ(c.column0Area, CountColor(capture, beyond0, kSelBack) == beyond0.Width() * beyond0.Height());
        // More than half is enough here, since the text of this cell covers part of the
        // background.
        EXPECT_EQ(c.column1Area, CountColor(capture, cell1, kSelBack) > cell1.Width() * cell1.Height() / 2);
        if (!c.column0Area) {
            EXPECT_GT(CountColor(capture, beyond0, kBack), 0);
        }
        const CRect other = view.Cell(2, 0);
        EXPECT_EQ(0, CountColor(capture, other, kSelBack));
        EXPECT_GT(CountColor(capture, other, kText), 0); // unselected rows in their text colour
    }
}

// Text drawing takes a single ampersand as a prefix mark and shows nothing for it, unless it is
// doubled first. The empty row 1 is the counter-check: it has no pixels in the text colour, so
// those in row 0 come from the character.
TEST(QuickList, AnAmpersandShowsAsTyped)
{
    ListOnDialog<CQuickList> view;
    view.parent.decorate = DistinctColours;
    view.SetRows({{"&", "", ""}, {"", "", ""}});
    Capture capture(400, 300);
    view.Print(capture);
    EXPECT_GT(CountColor(capture, view.Cell(0, 0), kText), 0);
    EXPECT_EQ(0, CountColor(capture, view.Cell(1, 0), kText));
}

// The filled part is the position as a share of the maximum, and a position above the maximum
// counts as full: 150 of 100 fills the bar just as 100 does. Text over the filled part takes the
// progress colour, and text over the rest keeps the cell's own.
TEST(QuickList, ProgressFillsByPositionWithTheGradientAndTextInTwoColours)
{
    const struct {
        int pos;
        int filledPercent;
    } cases[] = {{100, 100}, {150, 100}, {50, 50}, {0, 0}};
    for (const auto& c : cases) {
        ListOnDialog<CQuickList> view;
        view.SetRowHeight(30);
        view.list.SetColumnWidth(1, 200);
        view.parent.decorate = [&](CQuickListCellInfo& cell) {
            DistinctColours(cell);
            if (cell.m_nSubItem != 1) return;
            cell.m_nProgressMax = 100;
            cell.m_nProgressPos = c.pos;
            cell.m_crProgressText = kProgressText;
            // Long enough to run across the whole bar, so that both the filled part and the rest
            // have text pixels to count.
            cell.m_strText = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
            cell.m_nFormat |= DT_CENTER;
        };
        view.SetRows(Rows(2));
        Capture capture(400, 300);
        view.Print(capture);
        CQuickListCellInfo cell = *view.list.GetCellInfo(0, 1);
        CRect inner;
        ASSERT_TRUE(view.list.GetProgressRect(cell, view.Cell(0, 1), true, inner));
        // The same share in whole pixels: an inner width of 190 at 50 percent gives 95. At 0 the
        // fill is empty and its checks are skipped.
        const int filled = inner.Width() * c.filledPercent / 100;
        SCOPED_TRACE(testing::Message() << "position " << c.pos);
        const CRect fill(inner.left, inner.top, inner.left + filled, inner.bottom);
        const CRect rest(inner.left + filled, inner.top, inner.right, inner.bottom);
        if (filled > 0) {
            EXPECT_EQ(RGB(0xFF, 0, 0), capture.At(inner.left, inner.top)); // red at the left end
            EXPECT_GT(CountColor(capture, fill, kProgressText), 0);
            EXPECT_EQ(0, CountColor(capture, fill, kText));
            EXPECT_EQ(0, CountColor(capture, fill, kBack));
        }
        if (c.filledPercent == 100) {
            const COLORREF rightEnd = capture.At(inner.right - 1, inner.top); // one step short of green
            EXPECT_LT(GetRValue(rightEnd), 0x10);
            EXPECT_EQ(0xFF, GetGValue(rightEnd));
            EXPECT_EQ(0, GetBValue(rightEnd));
        }
        if (c.filledPercent == 50) {
            // The gradient belongs to the whole bar and is not squeezed into the filled part, so a
            // half-full bar ends near yellow, the middle of the way from red to green.
            const COLORREF lastFilled = capture.At(fill.right - 1, inner.top);
            EXPECT_EQ(0xFF, GetRValue(lastFilled)); // red to yellow: no green end yet
            EXPECT_GT(GetGValue(lastFilled), 0xE0);
            EXPECT_EQ(0, GetBValue(lastFilled));
        }
        if (filled < inner.Width()) {
            EXPECT_GT(CountColor(capture, rest, kBack), 0);
            EXPECT_GT(CountColor(capture, rest, kText), 0);
            EXPECT_EQ(0, CountColor(capture, rest, kProgressText));
        }
    }
}

// The box is a square as high as the row, whatever the column width. In a row 18 high, a column of
// 6 leaves 12 pixels of the box outside; centring spreads them over both sides, and without
// centring they all lie on the right.
TEST(QuickList, ACentredCheckBoxOverhangsANarrowColumn)
{
    ListOnDialog<CQuickList> view;
    view.SetRows(Rows(2));
    view.list.SetColumnWidth(1, 6);
    CQuickListCellInfo cell;
    cell.m_bCheckBox = true;
    cell.m_bCheckCentered = true;
    const CRect bounds = view.Cell(0, 1);
    ASSERT_LT(bounds.Width(), bounds.Height());
    CRect box;
    ASSERT_TRUE(view.list.GetCheckBoxRect(cell, bounds, false, box));
    EXPECT_LT(box.left, bounds.left);
    EXPECT_GT(box.right, bounds.right);
    EXPECT_EQ(bounds.Height(), box.Width());
    cell.m_bCheckCentered = false;
    view.list.GetCheckBoxRect(cell, bounds, false, box);
    EXPECT_EQ(CRect(bounds.left, bounds.top, bounds.left + bounds.Height(), bounds.bottom), box);
}

TEST(QuickList, AnImageHigherThanTheRowIsCutToIt)
{
    // Declared before the view and so destroyed after it, because cells of the view refer to this
    // image list.
    CImageList tall;
    ASSERT_TRUE(tall.Create(12, 60, ILC_COLOR24, 1, 1));
    {
        HDC screen = ::GetDC(nullptr);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 12, 60);
        HDC dc = ::CreateCompatibleDC(screen);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        RECT all = {0, 0, 12, 60};
        HBRUSH green = ::CreateSolidBrush(RGB(0, 0x80, 0));
        ::FillRect(dc, &all, green);
        ::DeleteObject(green);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        ::ReleaseDC(nullptr, screen);
        // By now the bitmap is no longer selected into the device context, as adding it requires.
        // The image list keeps a copy of the pixels, so the bitmap is still ours to delete.
        tall.Add(bitmap, static_cast<HBITMAP>(nullptr));
        ::DeleteObject(bitmap);
    }
    ListOnDialog<CQuickList> view;
    view.parent.decorate = [&](CQuickListCellInfo& cell) {
        DistinctColours(cell);
        if (cell.m_nSubItem == 0 && cell.m_nItem == 1) {
            cell.m_pImageList = tall;
            cell.m_nImage = 0;
        }
    };
    view.SetRows(Rows(3));
    const CRect bounds = view.Cell(1, 0);
    ASSERT_LT(bounds.Height(), 59);
    const CQuickListCellInfo cell = *view.list.GetCellInfo(1, 0);
    CRect image;
    ASSERT_TRUE(view.list.GetImageRect(cell, bounds, false, image));
    EXPECT_EQ(bounds.top, image.top);
    EXPECT_EQ(bounds.bottom, image.bottom);
    EXPECT_EQ(bounds.left + 1, image.left);
    EXPECT_EQ(12, image.Width());
    Capture capture(400, 300);
    view.Print(capture);
    EXPECT_EQ(RGB(0, 0x80, 0), capture.At(image.left + 3, bounds.top));
    EXPECT_EQ(RGB(0, 0x80, 0), capture.At(image.left + 3, bounds.bottom - 1));
    EXPECT_EQ(0, CountColor(capture, view.Cell(2, 0), RGB(0, 0x80, 0)));
    // The text begins where the image ends: 1 pixel of margin and 12 of image put it 13 pixels
    // from the left edge of the cell.
    EXPECT_EQ(image.left + 12, view.list.GetTextRect(cell, bounds).left);
}

TEST(QuickList, DisplayInformationComesFromTheCellBoundedByTheBuffer)
{
    ListOnDialog<CQuickList> view;
    view.SetRows(Rows(3));
    view.parent.rows[1][1] = "a rather long text";
    char buffer[8];
    std::memset(buffer, 0xCC, sizeof buffer);
    LVITEMA item = {};
    item.iSubItem = 1;
    item.pszText = buffer;
    // The limit includes the terminator, so four characters arrive and buffer[4] ends them. The
    // fill pattern in buffer[5] shows that nothing was written past the limit, although the buffer
    // itself is larger.
    item.cchTextMax = 5;
    view.list.SendMessage(LVM_GETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ("a ra", buffer);
    EXPECT_EQ(static_cast<char>(0xCC), buffer[5]);
    EXPECT_STREQ("MMMM 2", view.list.GetItemText(2, 1));
}

TEST(QuickList, APaintAsksOnlyForTheVisibleRowsOfAHundredThousand)
{
    ListOnDialog<CQuickList> view;
    // Only 100 rows have texts, while the list is told of 100000. Requests near row 50000 fall
    // outside the table, so the parent records them and leaves the text as it is, which is enough
    // for counting.
    view.parent.rows = Rows(100);
    view.list.SendMessage(LVM_SETITEMCOUNT, 100000, 0);
    view.list.EnsureVisible(50000, FALSE);
    const int top = static_cast<int>(view.list.SendMessage(LVM_GETTOPINDEX));
    const int perPage = static_cast<int>(view.list.SendMessage(LVM_GETCOUNTPERPAGE));
    ASSERT_GT(top, 40000);
    CRect client;
    view.list.GetClientRect(client);
    // Scrolling may have asked for cells already, and only the requests of the paint below are to
    // be counted.
    view.parent.cellRequests.clear();
    // A picture of the list's own size: the list view draws the rows the device context's clip
    // box reaches, so a larger one would take in rows below the list.
    Capture capture(client.Width(), client.Height());
    view.Print(capture);
    ASSERT_FALSE(view.parent.cellRequests.empty());
    std::map<std::pair<int, int>, int> perCell;
    for (const auto& request : view.parent.cellRequests) {
        CRect row, common;
        view.list.GetItemRect(request.first, row, LVIR_BOUNDS);
        EXPECT_TRUE(::IntersectRect(&common, &row, &client)) << "row " << request.first;
        // The count per page holds only whole rows, so one more row may show in part. With a top
        // row of 49990 and 15 per page, rows 49990 to 50004 are whole and 50005 is the last one
        // allowed.
        EXPECT_LE(request.first, top + perPage);
        ++perCell[request];
    }
    EXPECT_GE(perCell.size(), static_cast<size_t>(perPage * 3));
    // The drawing asks once per cell; the list view asks once more for the item's display information.
    for (const auto& cell : perCell) EXPECT_LE(cell.second, 2) << cell.first.first << "," << cell.first.second;
}

// The selection belongs to the index and not to the text: setting a new item count of 12 leaves
// row 5 selected, and its cells then show the new table.
TEST(QuickList, AParentThatReplacesItsRowsKeepsTheSelectedIndex)
{
    ListOnDialog<CQuickList> view;
    view.SetRows(Rows(10));
    view.list.SetItemState(5, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    std::vector<std::vector<std::string>> replaced = Rows(12);
    for (auto& row : replaced) row[1] = "new " + row[1];
    view.SetRows(replaced);
    EXPECT_EQ(std::vector<int>{5}, view.SelectedRows());
    const CQuickListCellInfo* cell = view.list.GetCellInfo(5, 0);
    EXPECT_TRUE(cell->IsSelected());
    EXPECT_STREQ("new MMMM 5", view.list.GetCellInfo(5, 1)->m_strText);
}

TEST(QuickList, TheEmptyTextIsDrawnOnlyWithoutRows)
{
    ListOnDialog<CQuickList> view;
    // A hidden window has no visible area to draw to or read from, and this test reads the pixels
    // from the window itself.
    view.host.ShowWindow(SW_SHOW);
    view.list.SetEmptyText("Nothing here");
    // A colour that serves only to find the text: the pixels counted below must match it exactly.
    view.list.SendMessage(LVM_SETTEXTCOLOR, 0, RGB(0x10, 0x90, 0x10));
    view.SetRows({});
    view.list.RedrawWindow();
    PumpMessages();
    HDC dc = ::GetDC(view.list.m_hWnd);
    RECT client;
    view.list.GetClientRect(&client);
    int textPixels = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            if (::GetPixel(dc, x, y) == RGB(0x10, 0x90, 0x10)) ++textPixels;
    ::ReleaseDC(view.list.m_hWnd, dc);
    EXPECT_GT(textPixels, 0);
}

} // namespace
