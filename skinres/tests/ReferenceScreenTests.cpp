// The reference screen the project's scripts make (tools/lib.sh, kva_reference_screen): the
// faces the skin templates name give the dialog base units the skin's art is drawn for. A change
// of the derived fonts, of the font package or of Wine that moves a window's size fails here.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

INT_PTR CALLBACK QuietDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

// An extended template without controls: the skin's popup style, the given size and font.
std::vector<WORD> MemoryTemplate(const wchar_t* face, WORD points, WORD weight, short cx, short cy)
{
    std::vector<WORD> t;
    auto dword = [&t](DWORD value) {
        t.push_back(LOWORD(value));
        t.push_back(HIWORD(value));
    };
    t.push_back(1); // version
    t.push_back(0xFFFF); // extended template
    dword(0); // help id
    dword(0); // extended style
    dword(DS_SETFONT | WS_POPUP);
    t.push_back(0); // no controls
    t.push_back(0); // x
    t.push_back(0); // y
    t.push_back(static_cast<WORD>(cx));
    t.push_back(static_cast<WORD>(cy));
    t.push_back(0); // no menu
    t.push_back(0); // the dialog class
    t.push_back(0); // no caption
    t.push_back(points);
    t.push_back(weight);
    t.push_back(MAKEWORD(0, ANSI_CHARSET)); // not italic
    for (const wchar_t* c = face; *c; ++c) t.push_back(static_cast<WORD>(*c));
    t.push_back(0);
    return t;
}

struct Measured {
    SIZE baseUnits = {-1, -1};
    SIZE client = {-1, -1};
};

Measured Measure(const wchar_t* face, WORD points, WORD weight, short cx, short cy)
{
    Measured m;
    std::vector<WORD> bytes = MemoryTemplate(face, points, weight, cx, cy);
    HWND dialog = ::CreateDialogIndirectParamW(
        ::GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr, QuietDialogProc, 0);
    if (dialog == nullptr) return m;
    RECT units = {0, 0, 4, 8};
    ::MapDialogRect(dialog, &units);
    RECT client = {};
    ::GetClientRect(dialog, &client);
    m.baseUnits = {units.right, units.bottom};
    m.client = {client.right, client.bottom};
    ::DestroyWindow(dialog);
    return m;
}

} // namespace

TEST(ReferenceScreen, TheSkinFacesGiveTheBaseUnitsTheArtIsDrawnFor)
{
    const struct {
        const char* what;
        const wchar_t* face;
        WORD weight;
        short cx, cy;
        LONG unitX, unitY, width, height;
    } cases[] = {
        // The main window (500 x 230 units) on its 750 x 460 backgrounds.
        {"main window", L"Trebuchet MS", 400, 500, 230, 6, 16, 750, 460},
        {"pages of weight 0", L"Trebuchet MS", 0, 398, 159, 6, 16, 597, 318},
        // The adapter page's template is bold; it lies on the same background.
        {"bold adapter page", L"Trebuchet MS", 700, 398, 159, 6, 16, 597, 318},
        // The WPS popups (360 x 160 units) on their 540 x 317 background.
        {"WPS popup", L"Trebuchet MS", 0, 360, 160, 6, 16, 540, 320},
        // The About box (257 x 170 units) on its 386 x 278 background.
        {"About box", L"MS Sans Serif", 0, 257, 170, 6, 13, 386, 276},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Measured m = Measure(c.face, 8, c.weight, c.cx, c.cy);
        EXPECT_EQ(c.unitX, m.baseUnits.cx);
        EXPECT_EQ(c.unitY, m.baseUnits.cy);
        EXPECT_EQ(c.width, m.client.cx);
        EXPECT_EQ(c.height, m.client.cy);
    }
}
