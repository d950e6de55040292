/*
 * Drives a splitter that holds several views per pane, in a host window with one row and two
 * columns. Views are added by runtime class and get ids that later calls use to show or find them.
 * The tests follow which view is visible and which carries the pane's control id, since the two
 * must move together when views are switched.
 */
#include <gtest/gtest.h>

#include "base/MultiViewSplitter.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/CView.h"
#include "classlib/tests/TestSupport.h"

namespace {

// The macros give the class a runtime class, from which AddView can make the window by itself.
class PlainView : public CView {
    DECLARE_DYNCREATE(PlainView)
};
IMPLEMENT_DYNCREATE(PlainView, CView)

const CRuntimeClass kNoFactory = {"NoFactory", nullptr, nullptr};

class SplitterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_splitter.CreateStatic(&m_host, 1, 2));
        // The first column is 140 wide; the layout test takes this number off the total width.
        m_splitter.SetColumnInfo(0, 140, 0);
    }
    void TearDown() override { m_host.DestroyWindow(); }
    int AddTo(int column) { return m_splitter.AddView(0, column, RUNTIME_CLASS(PlainView), nullptr); }
    bool Shown(int viewId) { return HasVisibleStyle(m_splitter.GetView(viewId)); }
    int ControlId(int viewId) { return ::GetDlgCtrlID(m_splitter.GetView(viewId)->m_hWnd); }

    HostWindow m_host;
    AW_CMultiViewSplitter m_splitter;
};

TEST_F(SplitterTest, IdsCountFromOneInTheOrderOfAdding)
{
    EXPECT_EQ(1, AddTo(0));
    for (int id = 2; id <= 5; ++id) EXPECT_EQ(id, AddTo(1));
    EXPECT_EQ(nullptr, m_splitter.GetView(6));
    EXPECT_EQ(nullptr, m_splitter.GetView(0));
    int pane = -1;
    ASSERT_TRUE(m_splitter.GetViewPane(3, &pane));
    // The pane is packed with the column in the high word and the row in the low one: column 1,
    // row 0.
    EXPECT_EQ((1 << 16) | 0, pane);
    EXPECT_FALSE(m_splitter.GetViewPane(6, &pane));
}

TEST_F(SplitterTest, OneViewPerPaneIsShownAndCarriesThePaneId)
{
    const int tree = AddTo(0), first = AddTo(1), second = AddTo(1);
    EXPECT_TRUE(Shown(tree));
    EXPECT_FALSE(Shown(first));
    EXPECT_TRUE(Shown(second));
    // A hidden view gives up the pane's id for 0, so that one child at a time answers to it.
    EXPECT_EQ(0, ControlId(first));
    EXPECT_EQ(m_splitter.IdFromRowCol(0, 1), ControlId(second));

    m_splitter.ShowView(first);
    EXPECT_TRUE(Shown(first));
    EXPECT_FALSE(Shown(second));
    EXPECT_EQ(m_splitter.IdFromRowCol(0, 1), ControlId(first));
    int current = 0;
    EXPECT_EQ(m_splitter.GetView(first), m_splitter.GetCurrentView(0, 1, &current));
    EXPECT_EQ(first, current);
    EXPECT_TRUE(Shown(tree)); // the other pane is left alone
}

TEST_F(SplitterTest, ShowingTheShownViewKeepsItShownAndLaysItOut)
{
    AddTo(0);
    const int view = AddTo(1);
    // Made far too small on purpose: only a new layout can bring back the full height and the
    // width that the first column and the bar leave.
    m_splitter.GetView(view)->MoveWindow(0, 0, 5, 5);
    m_splitter.ShowView(view);
    EXPECT_TRUE(Shown(view));
    CRect splitter, pane;
    m_splitter.GetClientRect(&splitter);
    m_splitter.GetView(view)->GetWindowRect(&pane);
    EXPECT_EQ(splitter.Height(), pane.Height());
    EXPECT_EQ(splitter.Width() - 140 - AW_CMultiViewSplitter::kBarSize, pane.Width());
}

TEST_F(SplitterTest, UnknownIdsAndEmptyPanesChangeNothing)
{
    const int view = AddTo(1);
    m_splitter.ShowView(42);
    EXPECT_TRUE(Shown(view));
    // A value that shows whether the call wrote to it although the pane is empty.
    int untouched = 77;
    EXPECT_EQ(nullptr, m_splitter.GetCurrentView(0, 0, &untouched));
    EXPECT_EQ(77, untouched);
    EXPECT_EQ(-1, m_splitter.HideCurrentView(0, 0));
}

TEST_F(SplitterTest, AViewThatCannotBeMadeLeavesThePreviousOneShown)
{
    const int view = AddTo(1);
    // kNoFactory has no way to make an object, so the call gives -1.
    EXPECT_EQ(-1, m_splitter.AddView(0, 1, &kNoFactory, nullptr));
    EXPECT_TRUE(Shown(view));
    EXPECT_EQ(m_splitter.IdFromRowCol(0, 1), ControlId(view));
    EXPECT_EQ(2, AddTo(1)); // the failed attempt used no id
}

} // namespace
