/*
 * Drives a real virtual list with keys, clicks and notifications and checks which row is selected,
 * which column has the focus and what the parent is told. Each test builds its own ListOnDialog
 * and sets the rows before any input, because a search or a click needs items to land on. Results
 * are read from the list or from the vectors in which TableParent records its messages. Sent
 * messages are done on return, whereas posted ones take effect only once PumpMessages has run.
 */
#include <gtest/gtest.h>

#include "QuickListTestSupport.h"

namespace {

// Column 1 of each row begins with the character a search looks for.
std::vector<std::vector<std::string>> SearchRows()
{
    // The tests expect rows by their position here, so a new text belongs at the end: b matches
    // rows 1 and 10, and the texts that begin with a digit or a sign are rows 3 to 9.
    const char* column1[] = {"Alpha",  "bravo",  "Golf", "!bang", "1one",      ";semi",
                             ":colon", "(paren", "%pct", "'apos", "Bravo two", "zulu"};
    std::vector<std::vector<std::string>> rows;
    int i = 0;
    for (const char* text : column1) rows.push_back({"row " + std::to_string(i++), text, ""});
    return rows;
}

void Key(CWnd& list, UINT message, UINT key) { list.SendMessage(message, key, 1); }

// Shift goes down before the key and up after it. Sent messages do not change the state that
// GetKeyState reports, so these two messages are the list's only sign that shift is held.
void Type(CWnd& list, UINT key, bool shift)
{
    if (shift) Key(list, WM_KEYDOWN, VK_SHIFT);
    Key(list, WM_KEYDOWN, key);
    Key(list, WM_KEYUP, key);
    if (shift) Key(list, WM_KEYUP, VK_SHIFT);
}

TEST(QuickListNavigation, TypingALetterSelectsTheNextRowWhoseColumnOneBeginsWithIt)
{
    ListOnDialog<CQuickList> view;
    view.list.SetColumnNavigation(false);
    view.SetRows(SearchRows());
    Type(view.list, 0x42, false);
    EXPECT_EQ(std::vector<int>{1}, view.SelectedRows());
    EXPECT_EQ(-1, view.list.GetFocusedItem()); // the focus does not move
    // The focus is still at -1, so this search must take its start from elsewhere; going on after
    // row 1, it finds Bravo two in row 10.
    Type(view.list, 0x42, false);
    EXPECT_EQ(std::vector<int>{10}, view.SelectedRows());
    Type(view.list, 0x42, false); // wraps to the top
    EXPECT_EQ(std::vector<int>{1}, view.SelectedRows());
    Type(view.list, 0x51, false); // no row begins with q
    EXPECT_EQ(std::vector<int>{1}, view.SelectedRows());
}

// The arrows search because their key codes equal character codes: VK_LEFT is 0x25, the percent
// sign, and VK_RIGHT is 0x27, the apostrophe. Shift picks the upper character of a US key, so 0x31
// finds the exclamation mark in row 3 with shift and the digit in row 4 without.
TEST(QuickListNavigation, KeysSearchForTheirUsLayoutCharacters)
{
    const struct {
        bool shift;
        UINT key;
        int row;
    } cases[] = {
        {true, 0x31, 3},     {false, 0x31, 4},    {true, 'A', 0},       {false, VK_OEM_1, 5},
        {true, VK_OEM_1, 6}, {false, VK_LEFT, 8}, {false, VK_RIGHT, 9}, {true, 0x39, 7},
    };
    for (const auto& c : cases) {
        ListOnDialog<CQuickList> view;
        view.list.SetColumnNavigation(false);
        view.SetRows(SearchRows());
        Type(view.list, c.key, c.shift);
        EXPECT_EQ(std::vector<int>{c.row}, view.SelectedRows()) << "key " << c.key << " shift " << c.shift;
        EXPECT_TRUE(view.parent.columnChanges.empty());
    }
}

// VK_DOWN is 0x28, which is also the code of the opening parenthesis, so a single key press both
// searches and moves.
TEST(QuickListNavigation, DownSearchesForAParenthesisThenMovesDown)
{
    ListOnDialog<CQuickList> view;
    view.list.SetColumnNavigation(false);
    view.SetRows(SearchRows());
    view.list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    std::vector<int> selectedDuring;
    view.parent.decorate = [&](CQuickListCellInfo&) {};
    Key(view.list, WM_KEYDOWN, VK_DOWN);
    // The search selected row 7 first; the list view's own Down then moved to row 1.
    EXPECT_EQ(1, view.list.GetFocusedItem());
    EXPECT_EQ(std::vector<int>{1}, view.SelectedRows());
    // The end state looks just like a plain Down, so the request for column 1 of row 7 serves as
    // the sign that the search took place.
    bool askedForRow7 = false;
    for (const auto& request : view.parent.cellRequests)
        if (request == std::make_pair(7, 1)) askedForRow7 = true;
    EXPECT_TRUE(askedForRow7);
}

// Column navigation is left at its default here. From column 0, Right proposes column 1: consent
// gives 1, refusal keeps 0, and a parent that rewrites the proposal to 2 gives 2. A redirect of -1
// leaves the proposal alone.
TEST(QuickListNavigation, LeftAndRightMoveTheFocusColumnAsTheParentAllows)
{
    const struct {
        bool allow;
        int redirect;
        int expected;
    } cases[] = {{true, -1, 1}, {false, -1, 0}, {true, 2, 2}};
    for (const auto& c : cases) {
        ListOnDialog<CQuickList> view;
        view.SetRows(SearchRows());
        view.parent.allowColumnChange = c.allow;
        view.parent.redirectColumn = c.redirect;
        Type(view.list, VK_RIGHT, false);
        ASSERT_EQ(1u, view.parent.columnChanges.size());
        EXPECT_EQ(0, view.parent.columnChanges[0].oldColumn);
        // This is 1 even when the parent redirects to 2, because TableParent copies the structure
        // before it changes it.
        EXPECT_EQ(1, view.parent.columnChanges[0].newColumn);
        EXPECT_EQ(c.expected, view.list.GetFocusColumn());
        EXPECT_TRUE(view.SelectedRows().empty()); // swallowed: no search for the apostrophe
    }
    ListOnDialog<CQuickList> view;
    view.SetRows(SearchRows());
    Type(view.list, VK_LEFT, false); // no column -1: the parent is not asked
    EXPECT_TRUE(view.parent.columnChanges.empty());
    EXPECT_EQ(0, view.list.GetFocusColumn());
}

TEST(QuickListNavigation, EnterReachesTheListNotTheDefaultButton)
{
    ListOnDialog<CQuickList> view;
    view.SetRows(SearchRows());
    view.list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Posted, so that the key comes out of the message queue; a sent one would go straight to the
    // list and could not show whether dialog keyboard handling takes it.
    view.list.PostMessage(WM_KEYDOWN, VK_RETURN, 1);
    PumpMessages();
    EXPECT_EQ(1, view.parent.returns);
    EXPECT_EQ(0, view.parent.okPresses);
}

// The point is in client coordinates of the list. Both messages are queued before either is
// handled, because a list view follows the mouse inside its button-down handling until the button
// is released.
void Click(ListOnDialog<CQuickList>& view, CPoint point)
{
    const LPARAM at = MAKELPARAM(point.x, point.y);
    view.list.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    view.list.PostMessage(WM_LBUTTONUP, 0, at);
    PumpMessages();
}

TEST(QuickListNavigation, AClickTellsTheCellAndPassesTheClickOn)
{
    for (bool navigation : {false, true}) {
        ListOnDialog<CQuickList> view;
        view.list.SetColumnNavigation(navigation);
        view.SetRows(SearchRows());
        Click(view, view.Cell(2, 2).CenterPoint());
        ASSERT_EQ(1u, view.parent.cellClicks.size()) << navigation;
        EXPECT_EQ(2, view.parent.cellClicks[0].item);
        EXPECT_EQ(2, view.parent.cellClicks[0].subItem);
        EXPECT_FALSE(view.parent.cellClicks[0].onCheckBox);
        EXPECT_EQ(1, view.parent.clicks);
        // The focus column starts at 0, so with navigation on a click in column 2 is also a column
        // change, and the parent is asked about that before it hears of the cell.
        const std::vector<UINT> expected =
            navigation ? std::vector<UINT>{QLM_COLUMNCHANGING, QLM_CELLCLICK, static_cast<UINT>(NM_CLICK)}
                       : std::vector<UINT>{QLM_CELLCLICK, static_cast<UINT>(NM_CLICK)};
        EXPECT_EQ(expected, view.parent.order) << navigation;
        EXPECT_EQ(navigation ? 2 : 0, view.list.GetFocusColumn());
    }
}

TEST(QuickListNavigation, ARightClickOnTheHeaderTellsTheColumnUnderTheCursor)
{
    ListOnDialog<CQuickList> view;
    view.SetRows(SearchRows());
    HWND header = reinterpret_cast<HWND>(view.list.SendMessage(LVM_GETHEADER));
    RECT second = {};
    ::SendMessageA(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    const struct {
        CPoint at;
        // The three columns are 100 wide each and end at x 300, so x 350 is over the header but
        // over no column, which gives -1.
        int column;
    } cases[] = {{CPoint(second.left + 5, 4), 1}, {CPoint(350, 4), -1}};
    for (const auto& c : cases) {
        view.parent.headerClicks.clear();
        const CPoint screen = view.ScreenPoint(c.at, header);
        ASSERT_TRUE(MovePointerTo(screen));
        ::PostMessageA(header, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(c.at.x, c.at.y));
        ::PostMessageA(header, WM_RBUTTONUP, 0, MAKELPARAM(c.at.x, c.at.y));
        PumpMessages();
        ASSERT_EQ(1u, view.parent.headerClicks.size()) << c.column;
        EXPECT_EQ(c.column, view.parent.headerClicks[0].column);
        EXPECT_EQ(screen, CPoint(view.parent.headerClicks[0].point));
    }
}

LRESULT SendFind(ListOnDialog<CQuickList>& view, const char* text, int start)
{
    NMLVFINDITEMA find = {};
    find.hdr.hwndFrom = view.list.m_hWnd;
    find.hdr.idFrom = kListId;
    find.hdr.code = LVN_ODFINDITEMA;
    find.iStart = start;
    find.lvfi.flags = LVFI_STRING | LVFI_PARTIAL;
    find.lvfi.psz = text;
    return view.parent.SendMessage(WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&find));
}

// A search for b from row 2 passes cherry and apricot and stops at blue, row 4; BAN from row 4
// wraps and finds Banana, row 1, although SendFind does not set LVFI_WRAP. A start of 99 or -3
// gives the same result as a start at the top.
TEST(QuickListNavigation, TheFindRequestIsACaseInsensitivePrefixSearchThatWraps)
{
    ListOnDialog<CQuickList> view;
    view.SetRows({{"apple"}, {"Banana"}, {"cherry"}, {"apricot"}, {"blue"}});
    const struct {
        const char* text;
        int start;
        LRESULT row;
    } cases[] = {
        {"b", 0, 1},  {"b", 2, 4},    {"BAN", 4, 1},     {"ap", 99, 0},
        {"ap", 1, 3}, {"zzz", 0, -1}, {"apples", 0, -1}, {"ap", -3, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.row, SendFind(view, c.text, c.start)) << c.text << " from " << c.start;
}

TEST(QuickListNavigation, TypedCharactersFindInTheFocusColumn)
{
    ListOnDialog<CQuickList> view;
    view.SetRows({{"apple"}, {"Banana"}, {"cherry"}});
    // An owner-data list view holds no texts, so it turns the typed character into a find request
    // to its parent.
    view.list.SendMessage(WM_CHAR, 'c', 1);
    EXPECT_EQ(std::vector<int>{2}, view.SelectedRows());
}

CPoint CellPointOnScreen(ListOnDialog<CQuickList>& view, int item, int subItem)
{
    view.list.EnsureVisible(item, FALSE);
    return view.ScreenPoint(view.Cell(item, subItem).CenterPoint(), view.list.m_hWnd);
}

// Moves the cursor and lets the thread take a message there, so that GetMessagePos reports it.
void CursorTo(ListOnDialog<CQuickList>& view, CPoint screen)
{
    ASSERT_TRUE(MovePointerTo(screen));
    view.list.PostMessage(WM_NULL);
    PumpMessages();
}

TEST(QuickListNavigation, ToolTipsAreOneToolPerCellWithTheCellsText)
{
    ListOnDialog<CQuickList> view;
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 80; ++i) rows.push_back({"r" + std::to_string(i), "a", "b"});
    view.parent.decorate = [](CQuickListCellInfo& cell) {
        if (cell.m_nItem == 70) cell.m_strTooltip.Format("tip %d.%d", cell.m_nItem, cell.m_nSubItem);
        if (cell.m_nItem == 71) cell.m_strTooltip = CString('x', 100);
    };
    view.SetRows(rows);
    const CPoint screen = CellPointOnScreen(view, 70, 2);
    POINT client = screen;
    view.list.ScreenToClient(&client);
    TTTOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    // The tool id holds row and column: 70 * 1000 + 2 + 1 = 70003. The ids for rows 71 and 72
    // below follow the same sum.
    EXPECT_EQ(70003, view.list.OnToolHitTest(client, &tool));
    EXPECT_EQ(view.list.m_hWnd, tool.hwnd);
    EXPECT_EQ(70003u, tool.uId);
    EXPECT_EQ(LPSTR_TEXTCALLBACKA, tool.lpszText);
    EXPECT_EQ(-1, view.list.OnToolHitTest(CPoint(350, 150), &tool)); // right of the columns

    const struct {
        int row;
        UINT id;
        const char* text; // null: left unhandled or without text
    } cases[] = {{70, 70003, "tip 70.2"}, {71, 71003, nullptr}, {72, 72003, nullptr}, {70, 0, nullptr}};
    for (const auto& c : cases) {
        CursorTo(view, CellPointOnScreen(view, c.row, 2));
        for (UINT code : {TTN_NEEDTEXTA, TTN_NEEDTEXTW}) {
            NMTTDISPINFOW wide;
            // The pattern shows whether a text was written: if the first character still holds it,
            // got stays empty. One wide structure serves both codes, since it is larger than the
            // ANSI one and its text starts at the same offset.
            std::memset(&wide, 0xCC, sizeof wide);
            wide.hdr.hwndFrom = nullptr;
            wide.hdr.idFrom = c.id;
            wide.hdr.code = code;
            view.list.SendMessage(WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&wide));
            std::string got;
            if (code == TTN_NEEDTEXTA) {
                auto* narrow = reinterpret_cast<NMTTDISPINFOA*>(&wide);
                if (narrow->szText[0] != static_cast<char>(0xCC)) got = narrow->szText;
            } else if (wide.szText[0] != 0xCCCC) {
                for (const WCHAR* w = wide.szText; *w; ++w) got += static_cast<char>(*w);
            }
            SCOPED_TRACE(testing::Message() << "row " << c.row << " id " << c.id << " code " << code);
            if (c.row == 71 && c.id != 0)
                EXPECT_EQ(std::string(79, 'x'), got);
            else
                EXPECT_EQ(c.text ? c.text : "", got);
        }
    }
}

TEST(QuickListNavigation, MouseMovesNeverReachTheListViewAndHotTrackingNeverSelects)
{
    ListOnDialog<CQuickList> view;
    view.list.SetExtendedStyle(LVS_EX_TRACKSELECT);
    view.SetRows(SearchRows());
    const CPoint at = view.Cell(3, 1).CenterPoint();
    view.list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(-1, static_cast<int>(view.list.SendMessage(LVM_GETHOTITEM)));
    NMLISTVIEW hot = {};
    hot.hdr.hwndFrom = view.list.m_hWnd;
    hot.hdr.idFrom = kListId;
    hot.hdr.code = LVN_HOTTRACK;
    hot.iItem = 3;
    // A non-zero answer to LVN_HOTTRACK tells the list view to leave out its track selection.
    EXPECT_EQ(-1, view.parent.SendMessage(WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&hot)));
}

} // namespace
