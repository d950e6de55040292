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

namespace {

// The family names (name id 1) a font's own file gives, read from its 'name' table: under a
// replacement the face name and the text metrics' family name both answer with the name asked
// for, the file tells which font stands behind it.
std::vector<std::string> FileFamilyNames(HDC dc)
{
    const DWORD tag = 'e' << 24 | 'm' << 16 | 'a' << 8 | 'n'; // "name", as GetFontData takes it
    const DWORD size = ::GetFontData(dc, tag, 0, nullptr, 0);
    std::vector<std::string> names;
    if (size == GDI_ERROR || size < 6) return names;
    std::vector<BYTE> table(size);
    ::GetFontData(dc, tag, 0, table.data(), size);
    auto word = [&table](size_t at) { return at + 1 < table.size() ? (table[at] << 8 | table[at + 1]) : 0; };
    const size_t count = word(2), strings = word(4);
    for (size_t i = 0; i < count; ++i) {
        const size_t record = 6 + 12 * i;
        const int platform = word(record), nameId = word(record + 6);
        const size_t length = word(record + 8), offset = strings + word(record + 10);
        if (nameId != 1 || offset + length > table.size()) continue;
        std::string name;
        // Windows records hold UTF-16 (big-endian); Macintosh records one byte a character.
        if (platform == 3 || platform == 0)
            for (size_t at = offset; at + 1 < offset + length; at += 2) name += static_cast<char>(table[at + 1]);
        else
            name.assign(reinterpret_cast<const char*>(&table[offset]), length);
        names.push_back(name);
    }
    return names;
}

// What a LOGFONT gives on the screen: the face of the font's file, its pitch and its metrics.
struct FaceSeen {
    std::vector<std::string> fileFamilies;
    bool proportional = false; // TMPF_FIXED_PITCH set means a variable pitch
    LONG height = -1, averageWidth = -1, textWidth = -1;
    std::vector<INT> widths;
};

FaceSeen SeeFace(const char* face, LONG height, LONG weight, BYTE pitchAndFamily)
{
    LOGFONTA font = {};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfPitchAndFamily = pitchAndFamily;
    ::lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    FaceSeen seen;
    HFONT made = ::CreateFontIndirectA(&font);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, made);
    seen.fileFamilies = FileFamilyNames(dc);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    seen.proportional = (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) != 0;
    seen.height = metrics.tmHeight;
    seen.averageWidth = metrics.tmAveCharWidth;
    const char sample[] = "Channel: Wireless Setting 0123456789 WMM iii";
    SIZE extent = {};
    ::GetTextExtentPoint32A(dc, sample, static_cast<int>(sizeof sample - 1), &extent);
    seen.textWidth = extent.cx;
    seen.widths.resize('z' - ' ' + 1);
    ::GetCharWidth32A(dc, ' ', 'z', seen.widths.data());
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(made);
    return seen;
}

bool Holds(const std::vector<std::string>& names, const std::string& name)
{
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

} // namespace

// Every face the programs name resolves to a font with the Windows face's metrics and pitch, with
// the LOGFONTs the code builds: the skin's labels (Tahoma), titles, tabs and mode captions
// (Arial; the tab font carries FF_MODERN, which must not turn it into a fixed-pitch fallback),
// the classic dialogs' "MS Shell Dlg" (Tahoma, as Windows substitutes it) and the Windows
// faces whose metric twins the reference screen has.
TEST(ReferenceScreen, TheFacesTheProgramsNameResolveToTheirMetricTwins)
{
    const struct {
        const char* face;
        LONG height, weight;
        BYTE pitchAndFamily;
        const char* file; // the family of the font file that must stand behind the face
        bool proportional;
    } cases[] = {
        {"Arial", 15, FW_BOLD, FF_MODERN, "Liberation Sans", true}, // tab captions and mode radios
        {"Arial", -12, 800, 0, "Liberation Sans", true}, // page and popup titles
        {"Arial", 13, FW_LIGHT, 0, "Liberation Sans", true}, // footer
        {"Arial", 14, 600, 0, "Liberation Sans", true}, // a label's default font
        {"Arial", 16, FW_BOLD, DEFAULT_PITCH | FF_SWISS, "Liberation Sans", true}, // classic WPS titles
        {"Tahoma", -11, 800, 0, "Tahoma", true}, // labels
        {"Tahoma", -11, 300, 0, "Tahoma", true}, // values
        {"Tahoma", -12, 800, 0, "Tahoma", true},
        {"Tahoma", 15, FW_BOLD, FF_MODERN, "Tahoma", true},
        {"MS Shell Dlg", -11, FW_NORMAL, 0, "Tahoma", true},
        {"Courier New", -12, FW_NORMAL, 0, "Liberation Mono", false},
        {"Courier New", -12, FW_NORMAL, FF_SWISS, "Liberation Mono", false},
        {"Times New Roman", -12, FW_NORMAL, 0, "Liberation Serif", true},
        {"Times New Roman", 15, FW_BOLD, FF_MODERN, "Liberation Serif", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height) + " weight " + std::to_string(c.weight) +
                     " family " + std::to_string(c.pitchAndFamily));
        const FaceSeen seen = SeeFace(c.face, c.height, c.weight, c.pitchAndFamily);
        EXPECT_TRUE(Holds(seen.fileFamilies, c.file))
            << "file families: " << ::testing::PrintToString(seen.fileFamilies);
        EXPECT_EQ(c.proportional, seen.proportional);
        // The same LOGFONT naming the twin itself: the same metrics, character by character.
        const FaceSeen twin = SeeFace(c.file, c.height, c.weight, c.pitchAndFamily);
        EXPECT_EQ(twin.height, seen.height);
        EXPECT_EQ(twin.averageWidth, seen.averageWidth);
        EXPECT_EQ(twin.textWidth, seen.textWidth);
        EXPECT_EQ(twin.widths, seen.widths);
        EXPECT_GT(seen.textWidth, 0);
    }
    // Wine's Tahoma is wider than the Liberation Sans it fell back to before: a label measured
    // here is not cut on Windows.
    EXPECT_GT(SeeFace("Tahoma", -11, 800, 0).textWidth, SeeFace("Liberation Sans", -11, 800, 0).textWidth);
}
