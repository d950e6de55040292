/*
 * Checks the page host: how it builds pages from a dialog template, shows one at a time, remembers
 * the pages visited and deletes them at the end. A host needs its window and page rectangle set
 * before AddPage, and the skin library must be the resource source while the page is built.
 * AddPage writes the new page into the caller's slot, but the host owns the object, so the slots
 * are no longer valid after DestroyPages. CountedPage keeps a shared count of living objects, by
 * which the tests see the deletion.
 */
#include <gtest/gtest.h>

#include "classlib/CWinApp.h"
#include "skinkit/SkinPage.h"
#include "skinkit/TabSerialDialog.h"
#include "skinkit/tests/SkinTestSupport.h"

namespace {

// A skin page that counts its objects, so a test sees which were deleted.
class CountedPage : public CSkinPage {
    DECLARE_DYNCREATE(CountedPage)

public:
    CountedPage() : CSkinPage(1000) { ++Alive(); }
    ~CountedPage() override { --Alive(); }
    // The counter lives inside the function, so it needs no separate definition and is ready for
    // the first constructor that asks for it.
    static int& Alive()
    {
        static int alive = 0;
        return alive;
    }
};
IMPLEMENT_DYNCREATE(CountedPage, CSkinPage)

// A class whose factory makes nothing.
struct NoFactory {
    static const CRuntimeClass record;
};
const CRuntimeClass NoFactory::record = {"NoFactory", nullptr, nullptr};

// Makes a distinct non-null address, such as 0x1001 for 1, with no object behind it. It serves for
// storing and comparing only; using it as a window would read invalid memory.
CWnd* Fake(int n) { return reinterpret_cast<CWnd*>(static_cast<UINT_PTR>(0x1000 + n)); }

// A host with three real pages from the skin library's template 1000.
class PageHostFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, SkinLibrary());
        EnsureCommonControls();
        // A hidden window collects no update region, and the ShowPage test reads the one of this
        // window.
        window.ShowWindow(SW_SHOW);
        host.SetHost(&window);
        host.SetPageRect(10, 20, 210, 120);
        // Template 1000 is looked up in the current resource module. The skin library takes that
        // place until SetUp ends, then the former handle returns.
        ScopedResourceHandle skin(SkinLibrary());
        for (CWnd*& slot : slots) {
            // A non-null start value proves that AddPage really writes the slot.
            slot = Fake(0xCC);
            ASSERT_TRUE(host.AddPage(&slot, 1000, RUNTIME_CLASS(CountedPage)));
        }
    }

    // Members are destroyed in reverse order, so the host deletes its pages while their parent
    // window still exists. Swapping these two would reverse that.
    HostWindow window;
    CTabSerialDialog host;
    CWnd* slots[3] = {};
};

} // namespace

TEST(PageHostHistory, PopsInReverseOrderAndClearAnswersTheBottom)
{
    CTabSerialDialog host;
    EXPECT_EQ(nullptr, host.PopHistory());
    EXPECT_EQ(nullptr, host.ClearHistory());
    host.PushHistory(Fake(1));
    host.PushHistory(Fake(2));
    host.PushHistory(Fake(3));
    EXPECT_EQ(Fake(3), host.PopHistory());
    EXPECT_EQ(Fake(2), host.PopHistory());
    // The stack now holds 1, 2, 2, so the bottom that ClearHistory answers differs from the top,
    // and a repeated page is not merged.
    host.PushHistory(Fake(2));
    host.PushHistory(Fake(2));
    EXPECT_EQ(Fake(1), host.ClearHistory()) << "the bottom of the stack";
    EXPECT_EQ(0u, host.HistoryDepth());
    EXPECT_EQ(nullptr, host.ClearHistory()) << "a second clear finds nothing";
    host.PushHistory(Fake(4));
    host.PushHistory(Fake(4));
    EXPECT_EQ(Fake(4), host.PopHistory());
    EXPECT_EQ(Fake(4), host.PopHistory()) << "a page pushed twice comes back twice";
    EXPECT_EQ(nullptr, host.PopHistory());
}

TEST_F(PageHostFixture, PagesAreHiddenChildrenOnThePageRectangle)
{
    for (CWnd* page : slots) {
        ASSERT_NE(nullptr, page);
        ASSERT_NE(Fake(0xCC), page);
        ASSERT_TRUE(page->IsWindow());
        EXPECT_FALSE(HasVisibleStyle(page)) << "none shown right after building";
        EXPECT_EQ(window.m_hWnd, ::GetParent(page->m_hWnd));
        EXPECT_NE(0, ::GetWindowLongA(page->m_hWnd, GWL_STYLE) & WS_CHILD);
        // The rectangle arrives in screen coordinates and is mapped into the host's client area.
        // The page rectangle 10, 20, 210, 120 gives edges, not sizes: 200 wide and 100 high.
        RECT r = {};
        ::GetWindowRect(page->m_hWnd, &r);
        ::MapWindowPoints(nullptr, window.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(10, r.left);
        EXPECT_EQ(20, r.top);
        EXPECT_EQ(200, r.right - r.left);
        EXPECT_EQ(100, r.bottom - r.top);
    }
    EXPECT_EQ(3u, host.Pages().size());
}

TEST_F(PageHostFixture, ShowPageShowsExactlyOneAndUnknownPagesHideAll)
{
    EXPECT_TRUE(host.ShowPage(slots[1]));
    EXPECT_FALSE(HasVisibleStyle(slots[0]));
    EXPECT_TRUE(HasVisibleStyle(slots[1]));
    EXPECT_FALSE(HasVisibleStyle(slots[2]));
    ::ValidateRect(window.m_hWnd, nullptr);
    // The update region was emptied just before, so whatever is found below comes from this call,
    // even though the page does not change.
    EXPECT_TRUE(host.ShowPage(slots[1])) << "the page already shown";
    EXPECT_TRUE(HasVisibleStyle(slots[1]));
    RECT dirty = {};
    EXPECT_TRUE(::GetUpdateRect(window.m_hWnd, &dirty, FALSE)) << "the host is repainted under the pages";
    EXPECT_FALSE(host.ShowPage(nullptr));
    // An unknown page is refused by its address, without being used as a window, and the page
    // shown before is hidden as well.
    EXPECT_FALSE(host.ShowPage(Fake(7)));
    for (CWnd* page : slots) EXPECT_FALSE(HasVisibleStyle(page));
}

TEST_F(PageHostFixture, DestroyPagesDeletesObjectsAndDestroysWhatWindowsRemain)
{
    EXPECT_EQ(3, CountedPage::Alive());
    // Kept apart, because the page object that holds the handle is gone after DestroyPages.
    HWND first = slots[0]->m_hWnd;
    // These two pages lose their windows first while their objects live on, so DestroyPages must
    // delete objects with and without a window.
    slots[1]->DestroyWindow();
    slots[2]->DestroyWindow();
    // The history holds plain pointers. It has to be emptied along with the pages, or a later pop
    // would return a deleted one.
    host.PushHistory(slots[0]);
    host.DestroyPages();
    EXPECT_EQ(0, CountedPage::Alive());
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_TRUE(host.Pages().empty());
    EXPECT_EQ(0u, host.HistoryDepth());
}

TEST(PageHost, AClassWithoutFactoryLeavesTheSlotEmpty)
{
    CTabSerialDialog host;
    CWnd* slot = Fake(0xCC);
    EXPECT_FALSE(host.AddPage(&slot, 1000, &NoFactory::record));
    EXPECT_EQ(nullptr, slot);
    EXPECT_TRUE(host.Pages().empty());
}

TEST(PageHost, TheDestructorDeletesThePages)
{
    HostWindow window;
    {
        CTabSerialDialog host;
        host.SetHost(&window);
        ScopedResourceHandle skin(SkinLibrary());
        CWnd* slot = nullptr;
        ASSERT_TRUE(host.AddPage(&slot, 1000, RUNTIME_CLASS(CountedPage)));
        EXPECT_EQ(1, CountedPage::Alive());
    }
    EXPECT_EQ(0, CountedPage::Alive());
}

TEST(SkinPage, EnterAndEscDoNotEndThePage)
{
    HostWindow window;
    CTabSerialDialog host;
    host.SetHost(&window);
    CWnd* page = nullptr;
    {
        ScopedResourceHandle skin(SkinLibrary());
        EXPECT_EQ(SkinLibrary(), AfxGetResourceHandle());
        ASSERT_TRUE(host.AddPage(&page, 1000, RUNTIME_CLASS(CountedPage)));
    }
    EXPECT_NE(SkinLibrary(), AfxGetResourceHandle()) << "the handle is restored";
    // Pages are built hidden, so without this call the visibility check below could not tell
    // whether a command had closed the page.
    host.ShowPage(page);
    // The answer 1 shows that the page takes the command itself. EndDialog would hide the page,
    // which the check after both commands would notice.
    EXPECT_EQ(1, page->SendMessage(WM_COMMAND, IDOK, 0));
    EXPECT_EQ(1, page->SendMessage(WM_COMMAND, IDCANCEL, 0));
    EXPECT_TRUE(HasVisibleStyle(page));
    // TRUE tells the system that the background is dealt with, so it does no erasing of its own.
    EXPECT_EQ(TRUE, page->SendMessage(WM_ERASEBKGND, 0, 0));
}
