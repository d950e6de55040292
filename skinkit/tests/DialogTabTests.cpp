#include <gtest/gtest.h>

#include "classlib/CWinApp.h"
#include "skinkit/DialogTab.h"
#include "skinkit/SkinPage.h"
#include "skinkit/tests/SkinTestSupport.h"

// The XP edition's page host: pages made straight into the host, shown one at a time.
namespace {

class TabPage : public CSkinPage {
    DECLARE_DYNCREATE(TabPage)

public:
    TabPage() : CSkinPage(1000) { ++Alive(); }
    ~TabPage() override { --Alive(); }
    static int& Alive()
    {
        static int alive = 0;
        return alive;
    }
};
IMPLEMENT_DYNCREATE(TabPage, CSkinPage)

CWnd* Fake(int n) { return reinterpret_cast<CWnd*>(static_cast<UINT_PTR>(0x2000 + n)); }

class DialogTabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, SkinLibrary());
        EnsureCommonControls();
        window.ShowWindow(SW_SHOW);
        host.SetHost(&window);
        host.SetPageRect(RECT{12, 30, 212, 130});
        ScopedResourceHandle skin(SkinLibrary());
        for (CWnd*& slot : slots) {
            slot = Fake(0xCC);
            ASSERT_TRUE(host.AddPage(&slot, 1000, RUNTIME_CLASS(TabPage)));
        }
    }

    HostWindow window;
    CDialogTab host;
    CWnd* slots[2] = {};
};

TEST(DialogTab, WithoutAHostAddPageFailsAndWritesNothing)
{
    CDialogTab host;
    ScopedResourceHandle skin(SkinLibrary());
    CWnd* slot = Fake(0xCC);
    EXPECT_FALSE(host.AddPage(&slot, 1000, RUNTIME_CLASS(TabPage)));
    EXPECT_EQ(Fake(0xCC), slot);
    EXPECT_EQ(0, TabPage::Alive());
    EXPECT_TRUE(host.Pages().empty());
}

TEST(DialogTab, AClassWithoutFactoryFailsWithAnEmptySlot)
{
    HostWindow window;
    CDialogTab host;
    host.SetHost(&window);
    static const CRuntimeClass noFactory = {"NoFactory", nullptr, nullptr};
    CWnd* slot = Fake(0xCC);
    EXPECT_FALSE(host.AddPage(&slot, 1000, &noFactory));
    EXPECT_EQ(nullptr, slot);
    EXPECT_TRUE(host.Pages().empty());
}

TEST_F(DialogTabTest, PagesAreHiddenChildDialogsOfTheHostOnThePageRectangle)
{
    for (CWnd* page : slots) {
        ASSERT_NE(Fake(0xCC), page);
        ASSERT_TRUE(page && page->IsWindow());
        EXPECT_EQ(window.m_hWnd, ::GetParent(page->m_hWnd));
        EXPECT_FALSE(HasVisibleStyle(page));
        RECT r = {};
        ::GetWindowRect(page->m_hWnd, &r);
        ::MapWindowPoints(nullptr, window.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(12, r.left);
        EXPECT_EQ(30, r.top);
        EXPECT_EQ(200, r.right - r.left);
        EXPECT_EQ(100, r.bottom - r.top);
    }
}

TEST_F(DialogTabTest, ShowPageShowsItsPageAndRepaintsOnlyWhenItFoundIt)
{
    ::ValidateRect(window.m_hWnd, nullptr);
    EXPECT_TRUE(host.ShowPage(slots[1]));
    EXPECT_FALSE(HasVisibleStyle(slots[0]));
    EXPECT_TRUE(HasVisibleStyle(slots[1]));
    EXPECT_TRUE(NeedsRepaint(window.m_hWnd));

    // A page of another host: every page hidden, the host left as it is.
    HostWindow otherWindow;
    CDialogTab other;
    other.SetHost(&otherWindow);
    CWnd* foreign = nullptr;
    {
        ScopedResourceHandle skin(SkinLibrary());
        ASSERT_TRUE(other.AddPage(&foreign, 1000, RUNTIME_CLASS(TabPage)));
    }
    PumpMessages();
    ::ValidateRect(window.m_hWnd, nullptr);
    EXPECT_FALSE(host.ShowPage(foreign));
    for (CWnd* page : slots) EXPECT_FALSE(HasVisibleStyle(page));
    PumpMessages();
    ::ValidateRect(window.m_hWnd, nullptr); // hiding a child invalidates what lay under it
    EXPECT_FALSE(host.ShowPage(nullptr));
    EXPECT_FALSE(NeedsRepaint(window.m_hWnd)) << "no page found, nothing repainted";
}

TEST_F(DialogTabTest, HistoryPopsBackwardsAndClearAnswersTheFirstPage)
{
    host.PushHistory(slots[0]);
    host.PushHistory(slots[1]);
    EXPECT_EQ(slots[1], host.PopHistory());
    EXPECT_EQ(slots[0], host.PopHistory());
    EXPECT_EQ(nullptr, host.PopHistory());
    host.PushHistory(slots[0]);
    host.PushHistory(slots[1]);
    EXPECT_EQ(slots[0], host.ClearHistory());
    EXPECT_EQ(0u, host.HistoryDepth());
    EXPECT_EQ(nullptr, host.ClearHistory());
}

TEST_F(DialogTabTest, DestroyPagesAndTheDestructorEndEveryPage)
{
    EXPECT_EQ(2, TabPage::Alive());
    const HWND first = slots[0]->m_hWnd;
    host.PushHistory(slots[0]);
    host.DestroyPages();
    EXPECT_EQ(0, TabPage::Alive());
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_TRUE(host.Pages().empty());
    EXPECT_EQ(nullptr, host.PopHistory()) << "the history never points at a deleted page";
    {
        CDialogTab scoped;
        scoped.SetHost(&window);
        ScopedResourceHandle skin(SkinLibrary());
        CWnd* slot = nullptr;
        ASSERT_TRUE(scoped.AddPage(&slot, 1000, RUNTIME_CLASS(TabPage)));
        EXPECT_EQ(1, TabPage::Alive());
    }
    EXPECT_EQ(0, TabPage::Alive());
}

} // namespace
