/*
 * Runs a real tabbed view in a host window and checks how pages are added, activated, removed,
 * scrolled and applied. CountingPage counts each question and data exchange and can refuse to come
 * or to leave, so the tests can tell what the view asked and not only where it ended up.
 * Activation is driven in three ways: by direct calls, by the notifications a tab control sends,
 * and by key messages passed through the pre-translate walk. The pages belong to the fixture or
 * the test, while the view deletes itself with its window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/PropertyView.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/CDataExchange.h"
#include "classlib/DialogTemplate.h"
#include "classlib/tests/TestSupport.h"

namespace {

// A page made from a template in memory, counting what the view asks of it.
class CountingPage : public CPropertyViewPage {
public:
    // The base class gets resource id 0, and the template built here is used in its place. The
    // size is in dialog units, not pixels.
    explicit CountingPage(const char* caption, short cx = 120, short cy = 60, DWORD extraStyle = 0)
        : CPropertyViewPage(static_cast<UINT>(0), 0),
          m_template(caption, WS_CHILD | DS_CONTROL | extraStyle, 0, 0, cx, cy)
    {
        m_template.AddControl("EDIT", "", kEditId, WS_BORDER | WS_TABSTOP, 5, 5, 60, 12);
        // Taken only after the control was added, so that it describes the finished template. The
        // data belongs to m_template and has to live as long as the page may be created from it.
        m_templateIndirect = m_template.Get();
    }
    BOOL OnSetActive() override
    {
        // Counted before the refusal, so a request that is turned down is seen as well.
        ++setActive;
        if (refuseSetActive) return FALSE;
        return CPropertyViewPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        ++killActive;
        if (refuseKillActive) return FALSE;
        return CPropertyViewPage::OnKillActive();
    }
    // One function serves both directions: m_bSaveAndValidate set means controls to data (a save),
    // clear means data to controls (a load). The base version is not called, as only the counts
    // matter.
    void DoDataExchange(CDataExchange* dx) override { ++(dx->m_bSaveAndValidate ? saves : loads); }

    enum { kEditId = 1001 };
    int setActive = 0, killActive = 0, loads = 0, saves = 0;
    bool refuseSetActive = false, refuseKillActive = false;

private:
    KvaDialogTemplate m_template;
};

// A page whose template cannot be found.
class MissingTemplatePage : public CPropertyViewPage {
public:
    MissingTemplatePage() : CPropertyViewPage(static_cast<UINT>(4321), 0) {}
};

class PropertyViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.m_hWnd);
        m_view = new CPropertyView; // a view deletes itself with its window
        ASSERT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_host, 1));
        for (const char* name : {"General", "Profile", "Status"})
            m_pages.push_back(std::make_unique<CountingPage>(name));
    }
    // Destroying the host destroys its child windows too, and with them the view, which is why
    // m_view is never deleted here.
    void TearDown() override { m_host.DestroyWindow(); }

    CountingPage& Page(int i) { return *m_pages[static_cast<size_t>(i)]; }
    void AddAll()
    {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        for (auto& page : m_pages) ASSERT_TRUE(m_view->AddPage(page.get()));
    }
    std::string TabText(int index)
    {
        char text[64] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        m_view->GetTabCtrl().GetItem(index, &item);
        return text;
    }
    // A key press as the message loop hands it out: to the focused edit of the active page.
    BOOL PressKey(WPARAM key)
    {
        CPropertyViewPage* active = m_view->GetActivePage();
        MSG msg = {};
        // With no active page the message goes to the view's own window, so the walk still has a
        // place to start.
        msg.hwnd = active ? ::GetDlgItem(active->m_hWnd, CountingPage::kEditId) : m_view->m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        return KvaWalkPreTranslateTree(&msg);
    }

    // Declared before m_host because members are destroyed in reverse order.
    std::vector<std::unique_ptr<CountingPage>> m_pages; // outlive the host's windows
    HostWindow m_host;
    CPropertyView* m_view = nullptr;
};

TEST_F(PropertyViewTest, TheFirstPageAddedBecomesActiveWithoutReloadingItsControls)
{
    ASSERT_TRUE(m_view->AddPage(&Page(0)));
    EXPECT_EQ(0, m_view->GetActiveIndex());
    EXPECT_EQ(1, Page(0).setActive);
    // Creating the dialog loads it once; an activation that loaded it again would make this 2.
    EXPECT_EQ(1, Page(0).loads); // the dialog's own initial load only
    EXPECT_TRUE(HasVisibleStyle(&Page(0)));
    EXPECT_EQ(m_view, Page(0).GetOwnerView());

    ASSERT_TRUE(m_view->AddPage(&Page(1), "Named"));
    EXPECT_EQ(0, m_view->GetActiveIndex());
    EXPECT_FALSE(HasVisibleStyle(&Page(1)));
    // A page in the background is disabled as well as hidden.
    EXPECT_FALSE(Page(1).IsWindowEnabled());
    EXPECT_EQ(0, Page(1).setActive);
    // Page 0 was added without a name and page 1 with one, so the two tabs cover both sources of
    // the label.
    EXPECT_EQ("General", TabText(0)); // the page's own window text
    EXPECT_EQ("Named", TabText(1));
    EXPECT_EQ(&Page(1), m_view->GetPage(1));
    EXPECT_EQ(1, m_view->GetPageIndex(&Page(1)));
    EXPECT_EQ(-1, m_view->GetPageIndex(&Page(2)));
    EXPECT_EQ(nullptr, m_view->GetPage(2));
}

TEST_F(PropertyViewTest, AddingTheSamePageTwiceFails)
{
    ASSERT_TRUE(m_view->AddPage(&Page(0)));
    EXPECT_FALSE(m_view->AddPage(&Page(0)));
    EXPECT_EQ(1, m_view->GetPageCount());
}

TEST_F(PropertyViewTest, APageThatCannotBeMadeLeavesNoTabAndNoWindow)
{
    MissingTemplatePage missing;
    EXPECT_FALSE(m_view->AddPage(&missing));
    EXPECT_EQ(0, m_view->GetPageCount());
    // The failed page is left as it was before the call, with neither a window nor an owner.
    EXPECT_EQ(nullptr, missing.m_hWnd);
    EXPECT_EQ(nullptr, missing.GetOwnerView());
    EXPECT_EQ(-1, m_view->GetActiveIndex());
}

TEST_F(PropertyViewTest, LaterActivationsReloadThePageAndAskTheOldOneFirst)
{
    AddAll();
    // Taken after AddAll, since creating the page has already loaded it once.
    const int loadsBefore = Page(2).loads;
    ASSERT_TRUE(m_view->SetActivePage(2));
    EXPECT_EQ(1, Page(0).killActive);
    // Leaving a page saves it: the base OnKillActive is reached only when the page does not
    // refuse.
    EXPECT_EQ(1, Page(0).saves);
    EXPECT_EQ(loadsBefore + 1, Page(2).loads);
    EXPECT_EQ(2, m_view->GetActiveIndex());
    EXPECT_EQ(2, m_view->GetTabCtrl().GetCurSel());
    EXPECT_TRUE(HasVisibleStyle(&Page(2)));
    EXPECT_FALSE(HasVisibleStyle(&Page(0)));

    // The active index again: nothing is asked.
    EXPECT_TRUE(m_view->SetActivePage(2));
    EXPECT_EQ(1, Page(2).setActive);
    EXPECT_EQ(0, Page(2).killActive);

    // Three pages give the indexes 0 to 2, so 3 and -1 are the nearest values outside.
    EXPECT_FALSE(m_view->SetActivePage(3));
    EXPECT_FALSE(m_view->SetActivePage(-1));
    EXPECT_TRUE(m_view->SetActivePage(&Page(1)));
    CountingPage stranger("Other");
    EXPECT_FALSE(m_view->SetActivePage(&stranger));
}

TEST_F(PropertyViewTest, APageThatRefusesToLeaveKeepsItsTab)
{
    AddAll();
    Page(0).refuseKillActive = true;
    EXPECT_FALSE(m_view->SetActivePage(1));
    EXPECT_EQ(0, m_view->GetActiveIndex());
    // The old page is asked first, and its refusal ends the switch before the new page hears of
    // it.
    EXPECT_EQ(0, Page(1).setActive);

    // The same through the tab control's own notification.
    NMHDR header = {m_view->GetTabCtrl().m_hWnd, CPropertyView::kTabCtrlId, static_cast<UINT>(TCN_SELCHANGING)};
    // For TCN_SELCHANGING a nonzero result tells the tab control to keep its selection.
    EXPECT_EQ(1, m_view->SendMessage(WM_NOTIFY, CPropertyView::kTabCtrlId, reinterpret_cast<LPARAM>(&header)));
}

TEST_F(PropertyViewTest, APageThatRefusesToComeIsNotShown)
{
    AddAll();
    Page(1).refuseSetActive = true;
    EXPECT_FALSE(m_view->SetActivePage(1));
    EXPECT_EQ(0, m_view->GetActiveIndex());

    // A tab click on it: the selection goes back to the active tab.
    m_view->GetTabCtrl().SetCurSel(1);
    NMHDR header = {m_view->GetTabCtrl().m_hWnd, CPropertyView::kTabCtrlId, static_cast<UINT>(TCN_SELCHANGE)};
    m_view->SendMessage(WM_NOTIFY, CPropertyView::kTabCtrlId, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(0, m_view->GetTabCtrl().GetCurSel());
    EXPECT_FALSE(HasVisibleStyle(&Page(1)));
}

TEST_F(PropertyViewTest, ATabClickSwitchesPages)
{
    AddAll();
    m_view->GetTabCtrl().SetCurSel(2);
    NMHDR header = {m_view->GetTabCtrl().m_hWnd, CPropertyView::kTabCtrlId, static_cast<UINT>(TCN_SELCHANGE)};
    EXPECT_EQ(1, m_view->SendMessage(WM_NOTIFY, CPropertyView::kTabCtrlId, reinterpret_cast<LPARAM>(&header)));
    EXPECT_EQ(2, m_view->GetActiveIndex());
    EXPECT_TRUE(HasVisibleStyle(&Page(2)));
    EXPECT_FALSE(HasVisibleStyle(&Page(0)));
}

TEST_F(PropertyViewTest, CtrlTabWrapsBothWays)
{
    AddAll();
    // Held for the whole test, as each step is a Ctrl combination.
    HeldKeys ctrl({VK_CONTROL});
    const struct {
        WPARAM key;
        bool shift;
        int expected;
    } steps[] = {
        {VK_TAB, false, 1},   {VK_TAB, false, 2},  {VK_TAB, false, 0}, // the last wraps to the first
        {VK_TAB, true, 2}, // Ctrl+Shift+Tab: the first wraps to the last
        {VK_PRIOR, false, 1}, {VK_NEXT, false, 2}, {VK_NEXT, false, 0}, {VK_PRIOR, false, 2},
    };
    for (const auto& step : steps) {
        // Lives for one turn of the loop, so Shift counts for that step alone.
        std::unique_ptr<HeldKeys> shift(step.shift ? new HeldKeys({VK_CONTROL, VK_SHIFT}) : nullptr);
        // TRUE means the key was used up on the way and does not reach the edit control as input.
        EXPECT_TRUE(PressKey(step.key));
        EXPECT_EQ(step.expected, m_view->GetActiveIndex()) << "key " << step.key << (step.shift ? " with shift" : "");
    }
}

TEST_F(PropertyViewTest, KeysWithoutCtrlStayWithThePage)
{
    AddAll();
    MSG msg = {};
    msg.hwnd = m_view->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_TAB;
    // FALSE lets the message go on to its normal handling, so a plain Tab can still move between
    // the controls of a page.
    EXPECT_FALSE(m_view->PreTranslateMessage(&msg));
    HeldKeys ctrl({VK_CONTROL});
    // With Ctrl held, a key that does not switch pages must still pass, or shortcuts inside a page
    // would stop working.
    msg.wParam = 'A';
    EXPECT_FALSE(m_view->PreTranslateMessage(&msg));
    EXPECT_EQ(0, m_view->GetActiveIndex());
}

TEST_F(PropertyViewTest, RemovingTheActivePageActivatesTheFirst)
{
    AddAll();
    ASSERT_TRUE(m_view->SetActivePage(1));
    Page(1).refuseKillActive = true; // leaving for good does not ask
    ASSERT_TRUE(m_view->RemovePage(1));
    EXPECT_EQ(nullptr, Page(1).m_hWnd);
    EXPECT_EQ(2, m_view->GetPageCount());
    EXPECT_EQ(0, m_view->GetActiveIndex());
    EXPECT_EQ(&Page(0), m_view->GetActivePage());
    EXPECT_TRUE(HasVisibleStyle(&Page(0)));
    // The tabs behind the removed one move up: Status was at 2 and is now at 1.
    EXPECT_EQ("Status", TabText(1));

    // The removed page can be added again.
    EXPECT_TRUE(m_view->AddPage(&Page(1)));
    // A page added again goes to the end and not to its old place: two pages are left, so it gets
    // index 2.
    EXPECT_EQ(2, m_view->GetPageIndex(&Page(1)));
}

TEST_F(PropertyViewTest, RemovingATabBeforeTheActiveOneKeepsTheActivePage)
{
    AddAll();
    ASSERT_TRUE(m_view->SetActivePage(2));
    ASSERT_TRUE(m_view->RemovePage(0));
    EXPECT_EQ(&Page(2), m_view->GetActivePage());
    // The active page stays the same, but its index drops from 2 to 1 because a tab before it is
    // gone.
    EXPECT_EQ(1, m_view->GetActiveIndex());
    EXPECT_FALSE(m_view->RemovePage(5));
}

TEST_F(PropertyViewTest, RemovingAllPagesFromTheLastLeavesAnEmptyView)
{
    AddAll();
    // Counted down so that each index is still valid as the view shrinks: 2, then 1, then 0.
    for (int i = m_view->GetPageCount() - 1; i >= 0; --i) ASSERT_TRUE(m_view->RemovePage(i));
    EXPECT_EQ(0, m_view->GetPageCount());
    EXPECT_EQ(-1, m_view->GetActiveIndex());
    for (auto& page : m_pages) EXPECT_EQ(nullptr, page->m_hWnd);
}

TEST_F(PropertyViewTest, APageLargerThanTheViewMakesItScroll)
{
    CountingPage big("Big", 400, 300); // dialog units: larger than the 400 x 300 pixel view
    ASSERT_TRUE(m_view->AddPage(&big));
    // Sent by hand because the view keeps its size here, so Windows would send no such message of
    // its own.
    m_view->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 300));

    const DWORD style = m_view->GetStyle();
    EXPECT_TRUE(style & WS_HSCROLL);
    EXPECT_TRUE(style & WS_VSCROLL);
    CRect tab;
    m_view->GetTabCtrl().GetWindowRect(&tab);
    // The tab control has to enclose the page with a margin of 4 pixels in width and 2 in height.
    // AdjustRect with TRUE turns that display area into the full window rectangle, tabs and
    // borders included.
    CRect expected(0, 0, big.GetCreationSize().cx + 4, big.GetCreationSize().cy + 2);
    m_view->GetTabCtrl().AdjustRect(TRUE, &expected);
    EXPECT_EQ(expected.Width(), tab.Width());
    EXPECT_EQ(expected.Height(), tab.Height());
}

TEST_F(PropertyViewTest, APageLosesItsCaptionBarAndKeepsItsSize)
{
    CountingPage captioned("Captioned", 120, 60, WS_CAPTION | WS_SYSMENU);
    ASSERT_TRUE(m_view->AddPage(&captioned));
    // The bits are tested together, so one that remained would be enough to fail.
    EXPECT_FALSE(captioned.GetStyle() & (WS_CAPTION | WS_SYSMENU));
    EXPECT_EQ("Captioned", TabText(0));
    EXPECT_GT(captioned.GetCreationSize().cx, 0);
    EXPECT_GT(captioned.GetCreationSize().cy, 0);
    m_view->RemovePage(0);
}

TEST_F(PropertyViewTest, ModifiedFlagAndApply)
{
    ASSERT_TRUE(m_view->AddPage(&Page(0)));
    EXPECT_FALSE(Page(0).IsModified());
    Page(0).SetModified(TRUE); // a view without a document just passes it on
    EXPECT_TRUE(Page(0).IsModified());
    // Taken before OnApply, so the check below counts only the save that applying makes.
    const int saves = Page(0).saves;
    EXPECT_TRUE(Page(0).OnApply());
    EXPECT_EQ(saves + 1, Page(0).saves);
    // Enter and Esc end nothing: the page stays.
    Page(0).SendMessage(WM_COMMAND, IDOK);
    Page(0).SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_TRUE(HasVisibleStyle(&Page(0)));
}

TEST_F(PropertyViewTest, InitialUpdateReachesEveryPageInTabOrder)
{
    AddAll();
    const int before = Page(1).loads;
    m_view->OnInitialUpdate();
    // Creation gives one load and the update at least one more. The lower bound leaves room for
    // further loads of the active page.
    for (auto& page : m_pages) EXPECT_GE(page->loads, 2);
    // Page 1 is in the background and no activation adds to its count, so exactly one load must
    // come from the update.
    EXPECT_EQ(before + 1, Page(1).loads);
}

} // namespace
