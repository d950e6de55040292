// A program that pins its pixels per inch gets its dialogs laid out at the pinned DPI, as the
// dialog manager lays them out on a screen of that DPI. On the reference screen (96 DPI) a pin
// at 120 or 144 shows it: the dialog's twin whose point size gives the same pixel font at 96 is
// what the dialog manager makes of the template at that DPI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "classlib/ClassLib.h"
#include "classlib/DeviceCaps.h"
#include "classlib/DialogLayout.h"

namespace {

// A framed popup and a child dialog (a page), each with a label, an edit, a drop-down list, a
// check box and a button.
KvaDialogTemplate MakeTemplate(DWORD style, WORD pointSize)
{
    KvaDialogTemplate t("Layout", style, 10, 6, 200, 100, "Tahoma", pointSize);
    t.AddControl("STATIC", "Network Name(SSID):", 1001, SS_LEFT, 7, 7, 80, 8);
    t.AddControl("EDIT", "", 1002, WS_BORDER | ES_AUTOHSCROLL, 90, 5, 100, 12);
    t.AddControl("COMBOBOX", "", 1003, CBS_DROPDOWNLIST | WS_VSCROLL, 90, 21, 100, 60);
    t.AddControl("BUTTON", "Hide SSID", 1004, BS_AUTOCHECKBOX, 7, 40, 100, 10);
    t.AddControl("BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON, 140, 80, 50, 14);
    return t;
}

struct Layout {
    RECT client = {};
    RECT window = {}; // in the parent's client area; a popup's at 0, 0 (its owner places it)
    std::vector<RECT> controls;
    std::vector<LONG> fontHeights; // of the dialog, then of each control
    RECT mapped = {}; // CDialog::MapDialogRect of 0, 0, 100, 100
};

LONG FontHeight(HWND window)
{
    LOGFONTA font = {};
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

Layout LayOut(const KvaDialogTemplate& t, CWnd* parent)
{
    Layout layout;
    CDialog dialog;
    EXPECT_TRUE(dialog.CreateIndirect(t.Get(), parent));
    ::GetClientRect(dialog.m_hWnd, &layout.client);
    ::GetWindowRect(dialog.m_hWnd, &layout.window);
    if (parent)
        ::MapWindowPoints(nullptr, parent->m_hWnd, reinterpret_cast<POINT*>(&layout.window), 2);
    else
        ::OffsetRect(&layout.window, -layout.window.left, -layout.window.top);
    layout.fontHeights.push_back(FontHeight(dialog.m_hWnd));
    for (HWND c = ::GetWindow(dialog.m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        RECT r = {};
        ::GetWindowRect(c, &r);
        ::MapWindowPoints(nullptr, dialog.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        layout.controls.push_back(r);
        layout.fontHeights.push_back(FontHeight(c));
    }
    layout.mapped = {0, 0, 100, 100};
    dialog.MapDialogRect(&layout.mapped);
    dialog.DestroyWindow();
    return layout;
}

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

void ExpectSame(const Layout& expected, const Layout& actual)
{
    EXPECT_EQ(Text(expected.client), Text(actual.client)) << "client";
    EXPECT_EQ(Text(expected.window), Text(actual.window)) << "window";
    ASSERT_EQ(expected.controls.size(), actual.controls.size());
    for (size_t i = 0; i < expected.controls.size(); ++i)
        EXPECT_EQ(Text(expected.controls[i]), Text(actual.controls[i])) << "control " << i;
    EXPECT_EQ(expected.fontHeights, actual.fontHeights);
    EXPECT_EQ(Text(expected.mapped), Text(actual.mapped)) << "dialog units";
}

class PinnedDialogLayout : public ::testing::Test {
protected:
    void TearDown() override { KvaSetFixedPixelsPerInch(0); }
    HostWindow m_host{600, 400};
};

TEST_F(PinnedDialogLayout, APinnedDpiLaysDialogsOutAsTheDialogManagerDoesAtThatDpi)
{
    HDC screen = ::GetDC(nullptr);
    ASSERT_EQ(96, ::GetDeviceCaps(screen, LOGPIXELSY)) << "the reference screen";
    ::ReleaseDC(nullptr, screen);
    const struct {
        int dpi;
        WORD twinPoints; // the point size that makes, at 96 DPI, the pixels of 8 points at `dpi`
    } cases[] = {{120, 10}, {144, 12}};
    const struct {
        const char* kind;
        DWORD style;
        bool child;
    } kinds[] = {
        {"framed popup", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, false},
        {"page", WS_CHILD | DS_CONTROL, true},
    };
    for (const auto& c : cases)
        for (const auto& k : kinds) {
            SCOPED_TRACE(std::string(k.kind) + " at " + std::to_string(c.dpi));
            CWnd* parent = k.child ? &m_host : nullptr;
            KvaSetFixedPixelsPerInch(0);
            const Layout twin = LayOut(MakeTemplate(k.style, c.twinPoints), parent);
            const Layout unpinned = LayOut(MakeTemplate(k.style, 8), parent);
            ASSERT_NE(Text(twin.client), Text(unpinned.client)) << "the twin differs from the reference screen's";
            KvaSetFixedPixelsPerInch(c.dpi);
            ExpectSame(twin, LayOut(MakeTemplate(k.style, 8), parent));
        }
}

TEST_F(PinnedDialogLayout, APinAtTheScreensOwnDpiLeavesTheDialogManagersLayout)
{
    const Layout unpinned = LayOut(MakeTemplate(WS_POPUP, 8), nullptr);
    KvaSetFixedPixelsPerInch(96);
    EXPECT_EQ(0, KvaDialogLayoutDpi());
    ExpectSame(unpinned, LayOut(MakeTemplate(WS_POPUP, 8), nullptr));
}

TEST(DialogLayoutTemplate, ReadsBothTemplateFormsAsTheDialogManagerDoes)
{
    // The plain form, as KvaDialogTemplate builds it.
    KvaDialogLayoutTemplate plain;
    ASSERT_TRUE(KvaReadDialogLayout(MakeTemplate(WS_POPUP, 9).Get(), plain));
    EXPECT_TRUE(plain.hasFont);
    EXPECT_EQ(9, plain.pointSize);
    EXPECT_EQ(0, plain.weight);
    EXPECT_EQ(L"Tahoma", plain.face);
    ASSERT_EQ(5u, plain.items.size());
    EXPECT_EQ(1003u, plain.items[2].id);
    EXPECT_EQ(90, plain.items[2].x);
    EXPECT_EQ(60, plain.items[2].cy);
    EXPECT_EQ(static_cast<DWORD>(IDOK), plain.items[4].id);
    EXPECT_EQ(140, plain.items[4].x);
    EXPECT_EQ(14, plain.items[4].cy);
    EXPECT_EQ(-15, KvaDialogFontAt(plain, 120).lfHeight); // 9 points at 120 pixels per inch

    // The extended form, as the resource compiler writes DIALOGEX.
    HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(2002), MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    ASSERT_NE(nullptr, found);
    KvaDialogLayoutTemplate extended;
    ASSERT_TRUE(
        KvaReadDialogLayout(static_cast<LPCDLGTEMPLATE>(::LockResource(::LoadResource(nullptr, found))), extended));
    EXPECT_TRUE(extended.hasFont);
    EXPECT_EQ(200, extended.cx);
    EXPECT_EQ(9, extended.pointSize);
    EXPECT_EQ(700, extended.weight);
    EXPECT_EQ(1, extended.italic);
    EXPECT_EQ(L"Tahoma", extended.face);
    ASSERT_EQ(4u, extended.items.size());
    EXPECT_EQ(1003u, extended.items[1].id);
    EXPECT_EQ(21, extended.items[1].y);
    EXPECT_FALSE(extended.items[1].staticImage);
    EXPECT_TRUE(extended.items[2].staticImage) << "a picture takes its picture's size";
    EXPECT_EQ(static_cast<DWORD>(IDOK), extended.items[3].id);
    EXPECT_EQ(80, extended.items[3].y);
}

} // namespace

namespace {

// The system draws a check box's square at the screen's DPI however the dialog is laid out: a
// button laid out for a smaller square keeps room for the one drawn.
TEST(CheckSquareRoom, GrowsALowButtonAboutItsMiddleAndANarrowOneToTheRight)
{
    const struct {
        const char* name;
        RECT rect;
        int square;
        RECT expected;
    } cases[] = {
        {"a caption-less box laid out at 96 DPI, drawn at 144", {84, 10, 99, 26}, 19, {84, 8, 103, 27}},
        {"a captioned box lower than its square", {10, 40, 100, 56}, 19, {10, 38, 100, 57}},
        {"a box one pixel lower than its square", {0, 0, 60, 15}, 16, {0, -1, 60, 15}},
        {"a narrow box of the square's height", {0, 0, 10, 20}, 13, {0, 0, 13, 20}},
        {"a box with room is kept", {5, 5, 105, 25}, 19, {5, 5, 105, 25}},
    };
    for (const auto& c : cases) {
        const RECT room = KvaRoomForCheckSquare(c.rect, c.square);
        EXPECT_EQ(c.expected.left, room.left) << c.name;
        EXPECT_EQ(c.expected.top, room.top) << c.name;
        EXPECT_EQ(c.expected.right, room.right) << c.name;
        EXPECT_EQ(c.expected.bottom, room.bottom) << c.name;
    }
}

} // namespace
