// The classic frame as the skin's More button opens it: large enough that each page of the
// station view shows whole, with its tab captions in one row, on the screen.
#include "ModeTestSupport.h"
#include "base/PropertyView.h"
#include "shell/ClassicFrameSize.h"
#include "shell/tests/ClassicWindowsFit.h"

namespace {

using namespace modetest;

TEST(ClassicFrameSize, GrowsToWhatThePagesNeedPlusWhatLiesAroundThePaneWithinTheScreen)
{
    const struct {
        const char* name;
        ClassicFrameFacts facts;
        SIZE expected;
    } cases[] = {
        {"pages larger than the pane", {{700, 640}, {700, 640}, {520, 500}, {680, 470}, {1280, 994}}, {860, 640}},
        {"pages taller", {{700, 640}, {700, 640}, {520, 500}, {500, 560}, {1280, 994}}, {700, 700}},
        {"pages smaller: the frame keeps its size",
         {{700, 640}, {900, 700}, {720, 560}, {400, 300}, {1280, 994}},
         {900, 700}},
        {"no pages yet", {{700, 640}, {700, 640}, {520, 500}, {0, 0}, {1280, 994}}, {700, 640}},
        {"a small screen bounds it", {{700, 640}, {700, 640}, {520, 500}, {1000, 900}, {1024, 738}}, {1024, 738}},
        {"a frame still smaller than its minimum",
         {{700, 640}, {300, 200}, {120, 60}, {0, 0}, {1280, 994}},
         {700, 640}},
    };
    for (const auto& c : cases) {
        const SIZE size = ClassicFrameSize(c.facts);
        EXPECT_EQ(c.expected.cx, size.cx) << c.name;
        EXPECT_EQ(c.expected.cy, size.cy) << c.name;
    }
}

class ClassicFrame : public ModeFrameTest {};

TEST_F(ClassicFrame, OpensWithEveryStationPageWholeAndEveryTabCaptionInOneRow)
{
    ASSERT_NE(nullptr, Open());
    auto* view = dynamic_cast<CPropertyView*>(m_frame->GetView(CMainFrame::kStationView));
    ASSERT_NE(nullptr, view);
    ASSERT_GE(view->GetPageCount(), 5) << "the station's tabs are built";
    m_frame->ShowFrame(true);
    PumpMessages();

    RECT work = {};
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    CRect frame;
    m_frame->GetWindowRect(&frame);
    EXPECT_LE(frame.right, work.right);
    EXPECT_LE(frame.bottom, work.bottom);

    CRect client;
    view->GetClientRect(&client);
    view->ClientToScreen(&client);
    CTabCtrl& tabs = view->GetTabCtrl();
    for (int i = 0; i < view->GetPageCount(); ++i) {
        ASSERT_TRUE(view->SetActivePage(i));
        PumpMessages();
        CPropertyViewPage* page = view->GetPage(i);
        CRect shown;
        page->GetWindowRect(&shown);
        CRect item;
        tabs.GetItemRect(i, &item);
        EXPECT_TRUE(client.PtInRect(shown.TopLeft()) && shown.right <= client.right && shown.bottom <= client.bottom)
            << "page " << i << " at " << shown.left << "," << shown.top << "-" << shown.right << "," << shown.bottom
            << " in " << client.left << "," << client.top << "-" << client.right << "," << client.bottom;
        CRect first;
        tabs.GetItemRect(0, &first);
        EXPECT_EQ(first.top, item.top) << "caption " << i << " in the first row";
        tabs.ClientToScreen(&item);
        EXPECT_LE(item.right, client.right) << "caption " << i << " shown whole";
    }
    m_frame->ShowFrame(false);
}

// The frame's dialog bar and every page of each view are whole in every mode
// (ClassicWindowsFit.h). Also run at 120 and 144 DPI, where the program lays its dialogs out as at
// 96 and only the system's parts (a check box's square, a combo box's button) grow.
TEST_F(ClassicFrame, EveryControlOfTheDialogBarAndOfEveryPageFitsWithinIt)
{
    const ProgramDpiPin pin;
    ASSERT_NE(nullptr, Open());
    classicfit::ExpectFrameWholeInEveryMode(*m_frame);
}

} // namespace
