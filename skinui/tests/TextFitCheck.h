#pragma once
// Whether the texts of a window fit where they are drawn: every shown static and every
// system-drawn check box and radio button of a dialog, its text measured in the font the control
// draws it with and laid out as the control lays it out, the button's square beside it at the
// screen's size, against the control's client rectangle; and every item of a combo box or list
// box within the room the box gives it. And whether every control of its pages lies within its
// page's width where the page put it. Used by the main and the XP edition's window tests, on the
// reference screen and at 120 and 144 DPI.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <typeinfo>
#include <vector>

#include "skinkit/LanguageTable.h"
#include "skinkit/SkinPage.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/KavloPageAboutDlg.h"
#include "skinui/KavloPageDatarateDlg.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/KavloPageWpsPBCDlg.h"
#include "skinui/KavloPageWpsPinApDlg.h"
#include "skinui/KavloPageWpsPinDeviceDlg.h"
#include "skinui/SkinLibrary.h"

namespace textfit {

struct CutText {
    std::string dialog; // the dialog's class name (pages) or what the caller calls it
    int id = 0;
    std::string text;
    SIZE needed = {0, 0}, has = {0, 0};
};

// A deliberate exception: a control of a dialog whose text may exceed its rectangle, and why.
struct Exception {
    const char* dialog;
    int id;
    const char* reason;
};

inline std::string WindowClass(HWND window)
{
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

inline std::string WindowText(HWND window)
{
    std::vector<char> text(::GetWindowTextLengthA(window) + 1, '\0');
    ::GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    return text.data();
}

// The screen's own pixels per inch (the program's own queries may be pinned at 96).
inline int ScreenDpi()
{
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

// The square of a check box or radio button as the system's button draws it on this screen: 12
// pixels and one at 96 DPI, growing with the screen's DPI (13 at 96, 16 at 120, 19 at 144), and
// the gap of 4 pixels between it and the caption.
inline LONG CheckSquare() { return 12 * ScreenDpi() / 96 + 1; }
inline LONG CheckBoxAndGap() { return CheckSquare() + 4; }

// Whether the control is a check box or radio button whose square the system draws.
inline bool HasCheckSquare(HWND control)
{
    const LONG style = ::GetWindowLongA(control, GWL_STYLE);
    const LONG type = style & BS_TYPEMASK;
    return ::lstrcmpiA(WindowClass(control).c_str(), "Button") == 0 && !(style & BS_PUSHLIKE) &&
           (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
            type == BS_3STATE || type == BS_AUTO3STATE);
}

// The DrawText flags a control lays its text out with; false for a control that shows no text
// of its own (pictures, owner-drawn and push buttons, other classes).
inline bool LayoutOf(HWND control, UINT& flags, LONG& indent)
{
    const LONG style = ::GetWindowLongA(control, GWL_STYLE);
    indent = 0;
    if (::lstrcmpiA(WindowClass(control).c_str(), "Static") == 0) {
        const LONG type = style & SS_TYPEMASK;
        flags = DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
        if (style & SS_CENTERIMAGE) {
            flags |= DT_SINGLELINE;
            return type <= SS_RIGHT;
        }
        if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) {
            flags |= DT_WORDBREAK;
            return true;
        }
        if (type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE) {
            flags |= DT_SINGLELINE;
            return true;
        }
        return false;
    }
    if (!HasCheckSquare(control)) return false;
    flags = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    indent = CheckBoxAndGap();
    return true;
}

// The extent of `text` laid out with `flags` in the control's own font, `width` wide.
inline SIZE TextExtent(HWND control, const std::string& text, UINT flags, LONG width)
{
    HDC dc = ::GetDC(control);
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0));
    HGDIOBJ old = ::SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(SYSTEM_FONT));
    RECT needed = {0, 0, width, 0};
    ::DrawTextA(dc, text.c_str(), -1, &needed, flags | DT_CALCRECT);
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    return {needed.right, needed.bottom};
}

// The control's text laid out in its own font, and a check box's or radio's square beside it;
// false when it does not fit the control's client area.
inline bool Measure(HWND control, CutText& cut)
{
    UINT flags = 0;
    LONG indent = 0;
    if (!LayoutOf(control, flags, indent)) return true;
    cut.text = WindowText(control);
    const bool square = HasCheckSquare(control);
    if (cut.text.empty() && !square) return true;
    RECT client = {};
    ::GetClientRect(control, &client);
    cut.has = {client.right - indent, client.bottom};
    cut.needed = cut.text.empty() ? SIZE{0, 0} : TextExtent(control, cut.text, flags, cut.has.cx);
    if (square) {
        // The square needs its own width and height whatever the caption.
        cut.has.cx = client.right;
        cut.needed.cx += cut.text.empty() ? CheckSquare() : indent;
        cut.needed.cy = std::max(cut.needed.cy, CheckSquare());
        if (cut.text.empty()) cut.text = "(square)";
    }
    return cut.needed.cx <= cut.has.cx && cut.needed.cy <= cut.has.cy;
}

// The width a combo box or list box gives an item's text: a combo box's selection field
// (within the edit's margins of a box that can be typed into), a list's client area less the
// pixel each side of the row's text; 0 for another control or an owner-drawn one, whose items
// the owner lays out.
inline LONG ItemWidth(HWND control)
{
    const std::string cls = WindowClass(control);
    const LONG style = ::GetWindowLongA(control, GWL_STYLE);
    if (::lstrcmpiA(cls.c_str(), "ComboBox") == 0) {
        if (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) return 0;
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        if (!::GetComboBoxInfo(control, &info)) return 0;
        LONG width = info.rcItem.right - info.rcItem.left;
        if (info.hwndItem && info.hwndItem != control) {
            // The edit itself, which a stored layout may have placed narrower than the field.
            RECT edit = {};
            ::GetClientRect(info.hwndItem, &edit);
            const LRESULT margins = ::SendMessageA(info.hwndItem, EM_GETMARGINS, 0, 0);
            width = std::min(width, edit.right) - LOWORD(margins) - HIWORD(margins);
        } else {
            width -= 2;
        }
        return width;
    }
    if (::lstrcmpiA(cls.c_str(), "ListBox") == 0 && !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) {
        RECT client = {};
        ::GetClientRect(control, &client);
        return client.right - 2;
    }
    return 0;
}

// Every item of a combo box or list box whose text is wider than the room `ItemWidth` gives it:
// a combo box shows the chosen item in its box, which is never wider than its drop list.
inline void MeasureItems(HWND control, const std::string& name, std::vector<CutText>& cuts)
{
    const LONG width = ItemWidth(control);
    if (width == 0) return;
    const bool combo = ::lstrcmpiA(WindowClass(control).c_str(), "ComboBox") == 0;
    const int count = static_cast<int>(::SendMessageA(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const LRESULT length = ::SendMessageA(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0);
        if (length <= 0) continue;
        std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
        ::SendMessageA(control, combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        CutText cut;
        cut.dialog = name;
        cut.id = ::GetDlgCtrlID(control);
        cut.text = std::string(combo ? "item " : "row ") + std::to_string(i) + " " + text.data();
        cut.needed = TextExtent(control, text.data(), DT_SINGLELINE | DT_NOPREFIX, width);
        cut.has = {width, cut.needed.cy};
        if (cut.needed.cx > width) cuts.push_back(cut);
    }
}

// The cut texts of one control: its own text (with a square where it has one) and its items.
inline void MeasureControl(HWND control, const std::string& name, std::vector<CutText>& cuts)
{
    CutText cut;
    cut.dialog = name;
    cut.id = ::GetDlgCtrlID(control);
    if (!Measure(control, cut)) cuts.push_back(cut);
    MeasureItems(control, name, cuts);
}

// Every shown control below `dialog` whose text does not fit, walking into shown controls'
// children (a tab caption's inner label, a radio's caption) but not into child dialogs, which
// the caller checks under their own names.
inline void CollectCut(HWND parent, const std::string& name, std::vector<CutText>& cuts)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!(::GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE)) continue;
        if (WindowClass(child) == "#32770") continue;
        MeasureControl(child, name, cuts);
        CollectCut(child, name, cuts);
    }
}

inline std::vector<CutText> CutTexts(HWND dialog, const std::string& name)
{
    std::vector<CutText> cuts;
    CollectCut(dialog, name, cuts);
    return cuts;
}

inline const Exception* ExceptionFor(const std::vector<Exception>& exceptions, const CutText& cut)
{
    for (const Exception& e : exceptions)
        if (cut.dialog == e.dialog && cut.id == e.id) return &e;
    return nullptr;
}

inline std::string Describe(const CutText& cut)
{
    return cut.dialog + " control " + std::to_string(cut.id) + " \"" + cut.text + "\" needs " +
           std::to_string(cut.needed.cx) + " x " + std::to_string(cut.needed.cy) + ", has " +
           std::to_string(cut.has.cx) + " x " + std::to_string(cut.has.cy);
}

// A window object's class name ("CKavloPageLinkInfoDlg"), from its type's name as the compiler
// writes it ("22CKavloPageLinkInfoDlg").
inline std::string ClassNameOf(const CWnd& window)
{
    std::string name = typeid(window).name();
    size_t digits = 0;
    while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits]))) ++digits;
    return name.substr(digits);
}

// The main window's own texts and those of every page it made.
inline void CollectWindowCuts(CKavloPageMainUIDlg& main, std::vector<CutText>& cuts)
{
    for (const CutText& cut : CutTexts(main.m_hWnd, "CKavloPageMainUIDlg")) cuts.push_back(cut);
    for (CWnd* page : main.m_pTabSerial->Pages())
        for (const CutText& cut : CutTexts(page->m_hWnd, ClassNameOf(*page))) cuts.push_back(cut);
}

// A popup as its opener makes it (its template from the skin library), checked, then closed.
template <typename Popup>
void CollectPopupCuts(std::vector<CutText>& cuts)
{
    Popup popup(nullptr);
    {
        ScopedResourceHandle skin(g_hKavloIMG);
        ASSERT_TRUE(popup.Create(Popup::IDD, nullptr)) << Popup::IDD;
    }
    for (const CutText& cut : CutTexts(popup.m_hWnd, ClassNameOf(popup))) cuts.push_back(cut);
    popup.DestroyWindow();
}

// The skin's popups: the three WPS popups, the About box and the trend chart.
inline void CollectPopupsCuts(std::vector<CutText>& cuts)
{
    CollectPopupCuts<CKavloPageWpsPBCDlg>(cuts);
    CollectPopupCuts<CKavloPageWpsPinApDlg>(cuts);
    CollectPopupCuts<CKavloPageWpsPinDeviceDlg>(cuts);
    CollectPopupCuts<CKavloPageAboutDlg>(cuts);
    CollectPopupCuts<CKavloPageDatarateDlg>(cuts);
}

// With the texts of `languageFile`: the main window of both modes (`setMode` writes the mode,
// `open` makes the window, `close` ends it) and the popups. The table is put back afterwards.
template <typename SetMode, typename Open, typename Close>
std::vector<CutText> CollectEveryCut(const std::string& languageFile, SetMode setMode, Open open, Close close)
{
    const CLanguageTable saved = g_LangTable;
    g_LangTable.LoadFrom(languageFile.c_str());
    std::vector<CutText> cuts;
    for (const char* mode : {"0", "1"}) {
        setMode(mode);
        CollectWindowCuts(open(), cuts);
        close();
    }
    CollectPopupsCuts(cuts);
    g_LangTable = saved;
    return cuts;
}

// The skin library's page templates, by the mode whose window makes them ("0" station, "1"
// access point).
struct ModePages {
    const char* mode;
    std::vector<UINT> templates; // ascending
};
inline const std::vector<ModePages>& PagesOfEachMode()
{
    static const std::vector<ModePages> pages = {
        {"0",
         {1000, 1001, 1003, 1004, 1005, 1006, 1007, 1008, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1019, 1021, 1025}},
        {"1", {1022, 1023, 1024}},
    };
    return pages;
}

// The controls of the pages that are never shown, whose template texts need not fit.
inline std::vector<Exception> HiddenForGood()
{
    return {{"CKavloPageApLinkInfoDlg", 1006, "the access point's transmission-rate row is never shown"}};
}

// Where a child lies in its parent's client area.
inline RECT RectInParent(HWND child)
{
    RECT rect = {};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// "<what> control <id> ends at x, y, <where> at x, y" for a child that does not lie within its
// parent's client area; empty when it does.
inline std::string Overrun(const std::string& what, HWND child, const std::string& where)
{
    RECT client = {};
    ::GetClientRect(::GetParent(child), &client);
    const RECT rect = RectInParent(child);
    if (rect.left >= 0 && rect.top >= 0 && rect.right <= client.right && rect.bottom <= client.bottom) return {};
    return what + " control " + std::to_string(::GetDlgCtrlID(child)) + " ends at " + std::to_string(rect.right) +
           ", " + std::to_string(rect.bottom) + ", " + where + " at " + std::to_string(client.right) + ", " +
           std::to_string(client.bottom);
}

// Every control of a page (hidden ones too) that does not lie within the page, and every such
// control whose text, square or item does not fit its box and is no exception, into `faults`.
inline void CollectPageFaults(HWND page, const std::string& name, std::vector<std::string>& faults,
                              const std::vector<Exception>& exceptions = {})
{
    for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const std::string overrun = Overrun(name, child, "the page");
        if (!overrun.empty()) faults.push_back(overrun);
        std::vector<CutText> cuts;
        MeasureControl(child, name, cuts);
        for (const CutText& cut : cuts)
            if (!ExceptionFor(exceptions, cut)) faults.push_back("cut: " + Describe(cut));
    }
}

// Every control of the window that does not lie within it, every control of every page, hidden
// ones too, that does not lie within its page where the page put it (after the page's own moves
// and, in the XP edition, the stored layout's replay), and every such control whose text does not
// fit its box: a page hides the rows of the choices not made (the access point's WEP and WPA rows)
// when it opens, and they must fit once shown. `templates` gets each page's template id.
inline std::vector<std::string> ControlsPastTheirPage(CKavloPageMainUIDlg& main, std::vector<UINT>& templates,
                                                      const std::vector<Exception>& exceptions = {})
{
    std::vector<std::string> overruns;
    for (HWND child = ::GetWindow(main.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const std::string overrun = Overrun("CKavloPageMainUIDlg", child, "the window");
        if (!overrun.empty()) overruns.push_back(overrun);
    }
    for (CWnd* page : main.m_pTabSerial->Pages()) {
        const auto* dialog = dynamic_cast<const CDialog*>(page);
        templates.push_back(dialog ? dialog->GetTemplateId() : 0);
        CollectPageFaults(page->m_hWnd, ClassNameOf(*page), overruns, exceptions);
    }
    std::sort(templates.begin(), templates.end());
    return overruns;
}

// The window of both modes (`setMode` writes the mode, `open` makes the window, `close` ends it):
// a failure for every control past its window or page, for every cut text of a page's control
// that is no exception, and for a mode whose window made other pages.
template <typename SetMode, typename Open, typename Close>
void ExpectEveryControlWithinItsPage(SetMode setMode, Open open, Close close,
                                     const std::vector<Exception>& exceptions = {})
{
    for (const ModePages& set : PagesOfEachMode()) {
        setMode(set.mode);
        std::vector<UINT> templates;
        for (const std::string& overrun : ControlsPastTheirPage(open(), templates, exceptions))
            ADD_FAILURE() << "mode " << set.mode << ": " << overrun;
        EXPECT_EQ(set.templates, templates) << "the pages of mode " << set.mode;
        close();
    }
}

// A failure for every cut text that is no exception, and for every exception that no longer
// applies.
inline void ExpectOnlyTheExceptions(const std::vector<CutText>& cuts, const std::vector<Exception>& exceptions)
{
    for (const CutText& cut : cuts)
        if (!ExceptionFor(exceptions, cut)) ADD_FAILURE() << "cut: " << Describe(cut);
    for (const Exception& e : exceptions) {
        bool seen = false;
        for (const CutText& cut : cuts) seen = seen || ExceptionFor({e}, cut);
        EXPECT_TRUE(seen) << e.dialog << " " << e.id << " fits now: drop the exception (" << e.reason << ")";
    }
}

} // namespace textfit
