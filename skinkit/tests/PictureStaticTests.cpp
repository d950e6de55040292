#include <gtest/gtest.h>

#include "SkinTestSupport.h"
#include "skinkit/FloatStatic.h"
#include "skinkit/PictureStatic.h"
#include "skinkit/ProcessStatic.h"
#include "skinkit/SignalStatic.h"

namespace {

const WORD kStaticId = 1500;

class PictureStaticTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, SkinLibrary());
        m_dialog.Add("STATIC", "", kStaticId, SS_LEFT, 10, 10, 60, 20);
        ASSERT_TRUE(m_dialog.Open());
    }
    void Bind(CWnd& control, int width, int height)
    {
        m_dialog.Place(kStaticId, 10, 10, width, height);
        m_dialog.Bind(kStaticId, control);
    }
    static void Print(CWnd& control, Capture& capture)
    {
        control.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(capture.dc()), PRF_CLIENT);
    }
    TestDialog m_dialog;
};

TEST_F(PictureStaticTest, SignalSegmentsStartWhereTheTwoReductionsPutThem)
{
    CSignalStatic bar;
    Bind(bar, 100, 9);
    bar.SetBitmaps(1007, 1052, SkinLibrary());
    const int expected[] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(expected[k], bar.SegmentX(k)) << k;
}

TEST_F(PictureStaticTest, SignalLevelsAreTakenModuloElevenAndLightTheFirstSegments)
{
    CSignalStatic bar;
    Bind(bar, 100, 9);
    bar.SetBitmaps(1007, 1052, SkinLibrary());
    const SkinPicture on(1007), off(1052);
    ASSERT_NE(on.At(4, 4), off.At(4, 4));
    const struct {
        UINT level;
        int lit;
    } cases[] = {{11, 0}, {10, 10}, {4294967295u, 3}, {4, 4}};
    for (const auto& c : cases) {
        bar.SetLevel(c.level);
        Capture capture(100, 9);
        Print(bar, capture);
        for (int k = 0; k < 10; ++k) {
            const COLORREF expected = k < c.lit ? on.At(4, 4) : off.At(4, 4);
            EXPECT_EQ(expected, capture.At(bar.SegmentX(k) + 4, 4)) << c.level << " segment " << k;
        }
    }
}

TEST_F(PictureStaticTest, TheSameLevelTwiceRepaintsOnce)
{
    m_dialog.Show();
    CSignalStatic bar;
    Bind(bar, 100, 9);
    bar.SetBitmaps(1007, 1052, SkinLibrary());
    ValidateAll(bar.m_hWnd);
    bar.SetLevel(5);
    EXPECT_TRUE(NeedsRepaint(bar.m_hWnd));
    ValidateAll(bar.m_hWnd);
    bar.SetLevel(16); // 16 modulo 11
    EXPECT_FALSE(NeedsRepaint(bar.m_hWnd));
}

TEST_F(PictureStaticTest, ProgressFillsFromTheLeftMarginBetweenTheFillTopAndBottom)
{
    CProcessStatic bar;
    Bind(bar, 60, 20);
    bar.SetBitmaps(318, 319, SkinLibrary());
    ASSERT_TRUE(bar.IsReady());
    RECT r;
    bar.GetWindowRect(&r);
    EXPECT_EQ(349, r.right - r.left);
    EXPECT_EQ(25, r.bottom - r.top);
    const struct {
        UINT position;
        int right;
    } cases[] = {{0, 4}, {50, 4 + 171}, {100, 4 + 343}, {101, 4}, {150, 4 + 168}};
    for (const auto& c : cases) {
        bar.SetPos(c.position, 0);
        const RECT fill = bar.FillRect();
        EXPECT_EQ(4, fill.left);
        EXPECT_EQ(6, fill.top);
        EXPECT_EQ(c.right, fill.right) << c.position;
        EXPECT_EQ(19, fill.bottom);
    }
}

TEST_F(PictureStaticTest, ProgressPaintsTheFillOverTheBackground)
{
    CProcessStatic bar;
    Bind(bar, 60, 20);
    bar.SetBitmaps(318, 319, SkinLibrary());
    const SkinPicture fill(318), background(319);
    ASSERT_NE(fill.At(2, 2), background.At(6, 8));

    bar.SetPos(101, 1); // 0 %: no fill, no text
    Capture empty(349, 25);
    Print(bar, empty);
    for (int x = 0; x < 349; x += 7) ASSERT_EQ(background.At(x, 12), empty.At(x, 12)) << x;

    bar.SetPos(100, 1);
    Capture full(349, 25);
    Print(bar, full);
    EXPECT_EQ(fill.At(2, 2), full.At(6, 8));
    EXPECT_EQ(fill.At(330, 2), full.At(334, 8));
    EXPECT_EQ(background.At(348, 12), full.At(348, 12)); // the right margin
}

TEST_F(PictureStaticTest, ProgressRepaintsOnlyForRedrawFlagOne)
{
    m_dialog.Show();
    CProcessStatic bar;
    Bind(bar, 60, 20);
    bar.SetBitmaps(318, 319, SkinLibrary());
    const struct {
        int redraw;
        bool repaints;
    } cases[] = {{1, true}, {2, false}, {0, false}};
    for (const auto& c : cases) {
        ValidateAll(bar.m_hWnd);
        bar.SetPos(40, c.redraw);
        EXPECT_EQ(40u, bar.GetPos());
        EXPECT_EQ(c.repaints, NeedsRepaint(bar.m_hWnd)) << c.redraw;
    }
}

TEST_F(PictureStaticTest, ProgressWithoutItsBitmapsStaysNotReady)
{
    CProcessStatic bar;
    Bind(bar, 60, 20);
    bar.SetBitmaps(318, 9999, SkinLibrary());
    EXPECT_FALSE(bar.IsReady());
    bar.SetBitmaps(318, 319, nullptr);
    EXPECT_FALSE(bar.IsReady());
}

TEST_F(PictureStaticTest, GraphPointsRunFromTheRightEdgeOnTheBottomLine)
{
    CPictureStatic graph;
    Bind(graph, 208, 114);
    graph.SetBitmap(1101, SkinLibrary());
    const auto& points = graph.GetPoints();
    ASSERT_EQ(81u, points.size());
    const int first[] = {208, 204, 202, 200};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(first[i], points[i].x) << i;
    EXPECT_EQ(0, points[79].x);
    for (const POINT& p : points) EXPECT_EQ(113, p.y);
}

TEST_F(PictureStaticTest, GraphValuesOnALogScaleOfSixDecades)
{
    CPictureStatic graph;
    Bind(graph, 208, 114);
    const struct {
        double value;
        int y;
    } cases[] = {{0.5, 113}, {0, 113}, {1, 113}, {1000, 56}, {1e6, -1}};
    for (const auto& c : cases) {
        graph.SetValue(c.value);
        EXPECT_EQ(c.y, graph.GetNewestY()) << c.value;
    }
}

TEST_F(PictureStaticTest, AValueShowsAtTheNextTickAndOneReplacedBeforeItNever)
{
    CPictureStatic graph;
    Bind(graph, 208, 114);
    graph.SetValue(1000);
    EXPECT_EQ(113, graph.GetPoints()[0].y);
    graph.Tick();
    EXPECT_EQ(56, graph.GetPoints()[0].y);
    EXPECT_EQ(56, graph.GetPoints()[1].y);
    EXPECT_EQ(113, graph.GetPoints()[2].y);

    graph.SetValue(1e5);
    graph.SetValue(10);
    graph.Tick();
    for (const POINT& p : graph.GetPoints()) EXPECT_NE(18, p.y); // 1e5 never shows
    EXPECT_EQ(94, graph.GetPoints()[0].y);
    EXPECT_EQ(56, graph.GetPoints()[2].y);
}

TEST_F(PictureStaticTest, TheGraphTimerRunsUntilTheWindowGoes)
{
    CPictureStatic graph;
    Bind(graph, 208, 114);
    // Killing it succeeds only while it exists.
    EXPECT_TRUE(::KillTimer(graph.m_hWnd, CPictureStatic::kTimerId));
    graph.SetTimer(CPictureStatic::kTimerId, CPictureStatic::kTickMs);
    graph.SendMessage(WM_DESTROY);
    EXPECT_FALSE(::KillTimer(graph.m_hWnd, CPictureStatic::kTimerId));
}

TEST_F(PictureStaticTest, GraphDrawsTheBackgroundAndAWhiteLine)
{
    CPictureStatic graph;
    Bind(graph, 208, 114);
    graph.SetBitmap(1101, SkinLibrary());
    const SkinPicture background(1101);
    Capture capture(208, 114);
    Print(graph, capture);
    EXPECT_EQ(background.At(100, 50), capture.At(100, 50));
    EXPECT_EQ(RGB(0xFF, 0xFF, 0xFF), capture.At(100, 113));
}

TEST_F(PictureStaticTest, FloatStaticShowsTheHoverPictureOnePixelUpAndLeft)
{
    CFloatStatic picture;
    Bind(picture, 27, 31);
    EXPECT_TRUE(picture.GetStyle() & SS_NOTIFY);
    picture.SetBitmaps(1044, 1046, SkinLibrary());
    const SkinPicture hover(1044), normal(1046);
    Capture plain(27, 31);
    Print(picture, plain);
    EXPECT_EQ(normal.At(0, 0), plain.At(0, 0));
    EXPECT_EQ(normal.At(13, 15), plain.At(13, 15));

    picture.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_TRUE(picture.IsHoverShown());
    Capture hovered(27, 31);
    Print(picture, hovered);
    EXPECT_EQ(hover.At(13, 15), hovered.At(12, 14));
    EXPECT_EQ(kSentinel, hovered.At(26, 30));

    picture.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(picture.IsHoverShown());
}

} // namespace
