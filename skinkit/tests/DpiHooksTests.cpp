#include <gtest/gtest.h>

#include <string>

#include "SkinTestSupport.h"
#include "skinkit/ComboBoxSuper.h"
#include "skinkit/DpiEdit.h"
#include "skinkit/FingerStatic.h"
#include "skinkit/FloatButton.h"
#include "skinkit/FloatStatic.h"
#include "skinkit/ImageQuickList.h"
#include "skinkit/PictureStatic.h"
#include "skinkit/ProcessStatic.h"
#include "skinkit/RadioButton.h"
#include "skinkit/SignalStatic.h"
#include "skinkit/TransparentEdit.h"
#include "skinkit/TransparentStatic.h"
#include "skinkit/WindowPlacement.h"

// The hooks the layout replay uses: class tests on the skin controls and the controls' own
// re-layout after someone else has sized them.
namespace {

const WORD kControlId = 1700;
const WORD kSignalOn = 1007, kSignalOff = 1052; // 9 pixels wide
const WORD kCloseHover = 1050, kCloseNormal = 1049; // 20 x 20
const WORD kFloatHover = 1044, kFloatNormal = 1046;

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

template <class Control>
bool KindOf(const CRuntimeClass* cls)
{
    Control control;
    return control.IsKindOf(cls) != FALSE;
}

TEST(DpiControlClasses, EachControlIsOfItsOwnClassAndItsBasesOnly)
{
    const struct {
        const CRuntimeClass* own;
        const CRuntimeClass* base;
        const char* name;
    } records[] = {
        {RUNTIME_CLASS(CFloatButton), RUNTIME_CLASS(CButton), "CFloatButton"},
        {RUNTIME_CLASS(CQuickList), RUNTIME_CLASS(CListCtrl), "CQuickList"},
        {RUNTIME_CLASS(CImageQuickList), RUNTIME_CLASS(CQuickList), "CImageQuickList"},
        {RUNTIME_CLASS(CFingerStatic), RUNTIME_CLASS(CStatic), "CFingerStatic"},
        {RUNTIME_CLASS(CTransparentStatic), RUNTIME_CLASS(CStatic), "CTransparentStatic"},
        {RUNTIME_CLASS(CSignalStatic), RUNTIME_CLASS(CStatic), "CSignalStatic"},
        {RUNTIME_CLASS(CProcessStatic), RUNTIME_CLASS(CStatic), "CProcessStatic"},
        {RUNTIME_CLASS(CPictureStatic), RUNTIME_CLASS(CStatic), "CPictureStatic"},
        {RUNTIME_CLASS(CFloatStatic), RUNTIME_CLASS(CStatic), "CFloatStatic"},
        {RUNTIME_CLASS(CRadioButton), RUNTIME_CLASS(CButton), "CRadioButton"},
        {RUNTIME_CLASS(CTransparentEdit), RUNTIME_CLASS(CEdit), "CTransparentEdit"},
        {RUNTIME_CLASS(CComboBoxSuper), RUNTIME_CLASS(CComboBox), "CComboBoxSuper"},
        {RUNTIME_CLASS(CRussianFontComboBox), RUNTIME_CLASS(CComboBoxSuper), "CRussianFontComboBox"},
        {RUNTIME_CLASS(CDpiEdit), RUNTIME_CLASS(CEdit), "CDpiEdit"},
    };
    for (const auto& r : records) {
        EXPECT_STREQ(r.name, r.own->m_lpszClassName);
        EXPECT_EQ(r.base, r.own->m_pBaseClass) << r.name;
        EXPECT_EQ(nullptr, r.own->m_pfnCreateObject) << r.name; // no dynamic creation
        EXPECT_TRUE(r.own->IsDerivedFrom(RUNTIME_CLASS(CWnd))) << r.name;
    }
    // Objects answer through their own record.
    EXPECT_TRUE(KindOf<CRussianFontComboBox>(RUNTIME_CLASS(CComboBoxSuper)));
    EXPECT_TRUE(KindOf<CRussianFontComboBox>(RUNTIME_CLASS(CComboBox)));
    EXPECT_FALSE(KindOf<CComboBoxSuper>(RUNTIME_CLASS(CRussianFontComboBox)));
    EXPECT_TRUE(KindOf<CImageQuickList>(RUNTIME_CLASS(CQuickList)));
    EXPECT_FALSE(KindOf<CTransparentEdit>(RUNTIME_CLASS(CDpiEdit)));
    EXPECT_FALSE(KindOf<CDpiEdit>(RUNTIME_CLASS(CTransparentEdit)));
    EXPECT_FALSE(KindOf<CFloatStatic>(RUNTIME_CLASS(CButton)));
    // A window wrapper of no skin class is a window and nothing more.
    CWnd plain;
    EXPECT_TRUE(plain.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_FALSE(plain.IsKindOf(RUNTIME_CLASS(CStatic)));
}

class DpiRelayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, SkinLibrary());
        m_dialog.Add("STATIC", "", kControlId, SS_LEFT, 10, 10, 60, 20);
        m_dialog.Add("BUTTON", "OK", kControlId + 1, BS_PUSHBUTTON, 10, 40, 40, 20);
        ASSERT_TRUE(m_dialog.Open());
    }
    void Bind(WORD id, CWnd& control, int width, int height)
    {
        m_dialog.Place(id, 7, 9, width, height);
        m_dialog.Bind(id, control);
    }
    static RECT PlaceOf(HWND window)
    {
        RECT rect;
        ::GetWindowRect(window, &rect);
        ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    void Resize(CWnd& control, int width, int height)
    {
        ::SetWindowPos(control.m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    }
    TestDialog m_dialog;
};

TEST_F(DpiRelayoutTest, SignalGapIsWhatTheTenUnscaledSegmentsLeaveOfTheNewWidth)
{
    const struct {
        int width;
        double gap;
    } cases[] = {{100, 10.0 / 9}, {80, -10.0 / 9}, {90, 0.0}};
    for (const auto& c : cases) {
        CSignalStatic bar;
        Bind(kControlId, bar, 60, 9);
        bar.SetBitmaps(kSignalOn, kSignalOff, SkinLibrary());
        Resize(bar, c.width, 9);
        ASSERT_TRUE(bar.Relayout());
        EXPECT_NEAR(c.gap, bar.GetGap(), 1e-9) << c.width;
        EXPECT_EQ(9, bar.GetSegment().right);
        EXPECT_EQ(static_cast<int>((9 + c.gap) * 3), bar.SegmentX(3)) << c.width;
        bar.UnsubclassWindow();
    }
}

TEST_F(DpiRelayoutTest, WithoutBitmapsNoControlRelaysOutAndNothingChanges)
{
    CSignalStatic bar;
    Bind(kControlId, bar, 100, 9);
    EXPECT_FALSE(bar.Relayout());
    EXPECT_EQ(0.0, bar.GetGap());
    bar.UnsubclassWindow();

    CFloatStatic picture;
    Bind(kControlId, picture, 33, 17);
    EXPECT_FALSE(picture.Relayout());
    const RECT place = PlaceOf(picture.m_hWnd);
    EXPECT_EQ(33, place.right - place.left);
    picture.UnsubclassWindow();

    CFloatButton button;
    Bind(kControlId + 1, button, 41, 23);
    EXPECT_FALSE(button.Relayout());
    EXPECT_EQ(23, PlaceOf(button.m_hWnd).bottom - PlaceOf(button.m_hWnd).top);
    button.UnsubclassWindow();

    CPictureStatic unmade; // no window, so no samples
    EXPECT_FALSE(unmade.Relayout());
}

TEST_F(DpiRelayoutTest, FloatButtonAndFloatStaticTakeTheirHoverBitmapsSizeInPlace)
{
    CFloatButton button;
    Bind(kControlId + 1, button, 40, 30);
    button.SetBitmaps(kCloseHover, kCloseNormal, SkinLibrary(), CFloatButton::kKeepWidthMode);
    Resize(button, 57, 44);
    ASSERT_TRUE(button.Relayout());
    EXPECT_EQ("7,9,27,29", Text(PlaceOf(button.m_hWnd)));

    CFloatStatic picture;
    Bind(kControlId, picture, 60, 50);
    picture.SetBitmaps(kFloatHover, kFloatNormal, SkinLibrary());
    const SkinPicture hover(kFloatHover);
    ASSERT_TRUE(picture.Relayout());
    EXPECT_EQ(Text({7, 9, 7 + hover.width(), 9 + hover.height()}), Text(PlaceOf(picture.m_hWnd)));
    // It draws the hover picture's full size into its new client area.
    Capture capture(hover.width(), hover.height());
    picture.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(capture.dc()), PRF_CLIENT);
    const SkinPicture normal(kFloatNormal);
    EXPECT_EQ(normal.At(hover.width() - 1, hover.height() - 1), capture.At(hover.width() - 1, hover.height() - 1));
}

TEST_F(DpiRelayoutTest, GraphLaysItsSamplesOutAgainInTheSameArrayAndRestartsItsTimer)
{
    CPictureStatic graph;
    Bind(kControlId, graph, 208, 114);
    graph.SetValue(1000);
    graph.Tick();
    const POINT* before = graph.GetPoints().data();
    Resize(graph, 104, 60);
    ASSERT_TRUE(graph.Relayout());
    const auto& points = graph.GetPoints();
    ASSERT_EQ(81u, points.size());
    EXPECT_EQ(before, points.data());
    EXPECT_EQ(104, points[0].x);
    EXPECT_EQ(0, points[79].x);
    for (const POINT& p : points) EXPECT_EQ(59, p.y);
    // The timer runs again: killing it succeeds.
    EXPECT_TRUE(::KillTimer(graph.m_hWnd, CPictureStatic::kTimerId));
}

TEST(CenterWindowWithFactor, CentresAcrossAndPutsTheWindowAtTheFactorOfTheFreeHeight)
{
    HostWindow over(1024, 768);
    HostWindow moved(300, 200);
    const struct {
        int overLeft, overTop;
        double factor;
        POINT expected;
    } cases[] = {{0, 0, 0.2, {362, 56}}, {0, 0, 0.5, {362, 142}}, {100, 50, 0.2, {462, 106}}};
    for (const auto& c : cases) {
        ::SetWindowPos(over.m_hWnd, nullptr, c.overLeft, c.overTop, 1024, 768, SWP_NOZORDER | SWP_NOACTIVATE);
        ::SetWindowPos(moved.m_hWnd, nullptr, 5, 5, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_TRUE(CenterWindowWithFactor(moved.m_hWnd, over.m_hWnd, c.factor));
        RECT rect;
        ::GetWindowRect(moved.m_hWnd, &rect);
        EXPECT_EQ(c.expected.x, rect.left) << c.factor;
        EXPECT_EQ(c.expected.y, rect.top) << c.factor;
        EXPECT_EQ(300, rect.right - rect.left);
    }
}

} // namespace
