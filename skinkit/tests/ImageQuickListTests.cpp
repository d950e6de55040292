#include <gtest/gtest.h>

#include "QuickListTestSupport.h"
#include "classlib/CWinApp.h"
#include "skinkit/ImageQuickList.h"
#include "skinkit/LanguageTable.h"

namespace {

const WORD kHeaderBitmap = 316;

class ImageQuickListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, SkinLibrary());
        m_savedLanguage = g_LangTable.IDS_UI_LANGUAGE;
        m_savedResources = AfxGetResourceHandle();
        AfxSetResourceHandle(SkinLibrary());
    }
    void TearDown() override
    {
        g_LangTable.IDS_UI_LANGUAGE = m_savedLanguage;
        AfxSetResourceHandle(m_savedResources);
    }
    static HWND HeaderOf(CWnd& list) { return reinterpret_cast<HWND>(list.SendMessage(LVM_GETHEADER)); }
    static RECT ItemRect(HWND header, int column)
    {
        RECT rect = {};
        ::SendMessageA(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    static int ItemFormat(HWND header, int column)
    {
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        ::SendMessageA(header, HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item));
        return item.fmt;
    }

    CString m_savedLanguage;
    HINSTANCE m_savedResources = nullptr;
};

TEST_F(ImageQuickListTest, TheFontsCharacterSetFollowsTheUiLanguage)
{
    const struct {
        const char* language;
        int charSet; // -1: the dialog's own font
    } cases[] = {{"russian", 204}, {"POLISH", 238}, {"tchinese", 136}, {"English", -1}};
    for (const auto& c : cases) {
        g_LangTable.IDS_UI_LANGUAGE = c.language;
        ListOnDialog<CImageQuickList> view;
        const HGDIOBJ dialogFont = reinterpret_cast<HGDIOBJ>(view.parent.SendMessage(WM_GETFONT));
        const HGDIOBJ listFont = reinterpret_cast<HGDIOBJ>(view.list.SendMessage(WM_GETFONT));
        if (c.charSet < 0) {
            EXPECT_EQ(dialogFont, listFont) << c.language;
        } else {
            EXPECT_NE(dialogFont, listFont) << c.language;
            EXPECT_EQ(c.charSet, FontOf(view.list.m_hWnd).lfCharSet) << c.language;
            EXPECT_STREQ(FontOf(view.parent.m_hWnd).lfFaceName, FontOf(view.list.m_hWnd).lfFaceName);
        }
    }
}

TEST_F(ImageQuickListTest, TheHeaderBitmapMakesTheColumnsPresentOwnerDrawn)
{
    ListOnDialog<CImageQuickList> view;
    HWND header = HeaderOf(view.list);
    EXPECT_TRUE(view.list.SetHeaderBitmap(kHeaderBitmap));
    EXPECT_EQ(header, view.list.GetHeader().m_hWnd);
    ASSERT_NE(nullptr, view.list.GetHeader().GetBitmap());
    for (int column = 0; column < 3; ++column) EXPECT_TRUE(ItemFormat(header, column) & HDF_OWNERDRAW) << column;
    view.list.InsertColumn(3, "later", LVCFMT_LEFT, 50);
    EXPECT_FALSE(ItemFormat(header, 3) & HDF_OWNERDRAW);
    // A second call replaces the bitmap and keeps the one subclassing.
    EXPECT_TRUE(view.list.SetHeaderBitmap(kHeaderBitmap));
    EXPECT_EQ(header, view.list.GetHeader().m_hWnd);
    EXPECT_NE(nullptr, view.list.GetHeader().GetBitmap());
}

TEST_F(ImageQuickListTest, TheBitmapSitsByTheItemsHeight)
{
    const struct {
        int height;
        int top;
        int fromRight;
    } cases[] = {{20, 5, 12}, {8, 1, 12}, {16, 3, 11}, {10, 1, 12}, {11, 0, 10}};
    for (const auto& c : cases) {
        const RECT item = {100, 0, 180, c.height};
        const CPoint place = CHeaderCtrlEx::BitmapPlace(item, 10, 10);
        EXPECT_EQ(c.top, place.y) << c.height;
        EXPECT_EQ(180 - c.fromRight, place.x) << c.height;
    }
}

TEST_F(ImageQuickListTest, HeaderItemsArePushButtonsWithTheBitmapRightOfEveryCaptionButTheFirst)
{
    const SkinPicture mark(kHeaderBitmap);
    ASSERT_TRUE(mark.loaded());
    ASSERT_EQ(10, mark.width());
    for (int height : {20, 8}) {
        ListOnDialog<CImageQuickList> view;
        view.list.SetHeaderBitmap(kHeaderBitmap);
        HWND header = HeaderOf(view.list);
        ::SetWindowPos(header, nullptr, 0, 0, 300, height, SWP_NOZORDER | SWP_NOMOVE);
        Capture capture(320, height);
        ::SendMessageA(header, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(capture.dc()), PRF_CLIENT);
        for (int column = 0; column < 3; ++column) {
            const RECT item = ItemRect(header, column);
            ASSERT_EQ(height, item.bottom - item.top);
            const int top = item.top + (height == 20 ? 5 : 1), left = item.right - 12;
            int same = 0, compared = 0;
            for (int y = 0; y < 10 && top + y < height; ++y)
                for (int x = 0; x < 10; ++x, ++compared)
                    if (capture.At(left + x, top + y) == mark.At(x, y)) ++same;
            SCOPED_TRACE(testing::Message() << "height " << height << " column " << column);
            if (column == 0)
                EXPECT_LT(same, compared);
            else
                EXPECT_EQ(compared, same);
            EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), capture.At(item.left + 4, height - 3)); // a push button
        }
    }
}

// Past the last column the header continues as an empty push button in the items' colour. (The
// header paints that strip itself with its visual style, white in Wine's default theme, while
// the items are classic buttons in the button face colour.)
TEST_F(ImageQuickListTest, TheStripPastTheLastColumnIsAnEmptyPushButton)
{
    ListOnDialog<CImageQuickList> view; // three columns of 100
    view.list.SetHeaderBitmap(kHeaderBitmap);
    HWND header = HeaderOf(view.list);
    const int height = 20;
    ::SetWindowPos(header, nullptr, 0, 0, 420, height, SWP_NOZORDER | SWP_NOMOVE);
    ASSERT_EQ(300, ItemRect(header, 2).right);
    Capture capture(420, height);
    ::SendMessageA(header, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(capture.dc()), PRF_CLIENT);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(face, capture.At(ItemRect(header, 2).left + 4, height - 3)) << "an item, below its caption";
    for (int x : {310, 360, 410}) EXPECT_EQ(face, capture.At(x, height / 2)) << x;
    // Its edges are the items' edges: light at the left and top, dark at the right and bottom.
    EXPECT_EQ(capture.At(ItemRect(header, 2).left, height / 2), capture.At(300, height / 2));
    EXPECT_EQ(capture.At(ItemRect(header, 2).right - 1, height / 2), capture.At(419, height / 2));
    EXPECT_EQ(capture.At(250, height - 1), capture.At(350, height - 1));
}

TEST_F(ImageQuickListTest, DividersNeitherDragNorFitAndTheRightClickStillReachesTheParent)
{
    ListOnDialog<CImageQuickList> view;
    view.SetRows({{"a very long text in the first column that is wider than it", "b", "c"}});
    view.list.SetHeaderBitmap(kHeaderBitmap);
    HWND header = HeaderOf(view.list);
    const RECT first = ItemRect(header, 0);
    const LPARAM divider = MAKELPARAM(first.right, 5);
    ::PostMessageA(header, WM_LBUTTONDBLCLK, MK_LBUTTON, divider);
    PumpMessages();
    EXPECT_EQ(100, view.list.GetColumnWidth(0));
    ::PostMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, divider);
    ::PostMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(first.right + 40, 5));
    ::PostMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(first.right + 40, 5));
    PumpMessages();
    EXPECT_EQ(100, view.list.GetColumnWidth(0));
    NMHEADERA track = {};
    track.hdr.hwndFrom = header;
    track.hdr.code = HDN_BEGINTRACKA;
    EXPECT_EQ(1, view.list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&track)));

    const RECT second = ItemRect(header, 1);
    const CPoint at(second.left + 5, 4);
    const CPoint screen = view.ScreenPoint(at, header);
    ASSERT_TRUE(MovePointerTo(screen));
    ::PostMessageA(header, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    ::PostMessageA(header, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    PumpMessages();
    ASSERT_EQ(1u, view.parent.headerClicks.size());
    EXPECT_EQ(1, view.parent.headerClicks[0].column);
}

TEST_F(ImageQuickListTest, APlainVirtualListLetsTheUserFitAColumn)
{
    // The counterpart of the refusal above: the same double click does fit the column.
    ListOnDialog<CQuickList> view;
    view.SetRows({{"a very long text in the first column that is wider than it", "b", "c"}});
    HWND header = HeaderOf(view.list);
    const RECT first = ItemRect(header, 0);
    ::PostMessageA(header, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(first.right, 5));
    PumpMessages();
    EXPECT_NE(100, view.list.GetColumnWidth(0));
}

} // namespace
