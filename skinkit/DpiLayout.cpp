#include "skinkit/DpiLayout.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/TraceLog.h"
#include "classlib/CWinApp.h"
#include "classlib/CWnd.h"
#include "classlib/DeviceCaps.h"
#include "classlib/Gdi.h"
#include "skinkit/ComboBoxSuper.h"
#include "skinkit/DpiEdit.h"
#include "skinkit/DpiLayoutFile.h"
#include "skinkit/FingerStatic.h"
#include "skinkit/FloatButton.h"
#include "skinkit/FloatStatic.h"
#include "skinkit/FontLikeness.h"
#include "skinkit/ImageQuickList.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/PictureStatic.h"
#include "skinkit/RadioButton.h"
#include "skinkit/SignalStatic.h"
#include "skinkit/SkinDrawing.h"
#include "skinkit/TransparentStatic.h"

DpiFixControlProc g_pfnDpiFixControl = DpiFixControl;

namespace {

void TraceLayoutFault(const CString& path, const char* what, int line, const std::string& reason)
{
    char text[kTraceLineMax];
    std::snprintf(text, sizeof text, "%s %s line %d: %s", what, path.GetString(), line, reason.c_str());
    DbgLogText(text);
}

// Where a window lies in its parent's client area (its outer edges); a window without a parent
// stays in screen coordinates.
RECT RectInParent(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    if (HWND parent = ::GetParent(window)) ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A combo box lays its edit out itself, beside a drop button as wide as the screen's scroll bars:
// the edit is the combo's part, not the layout's.
bool IsComboBoxPart(HWND window)
{
    char name[16] = {};
    HWND parent = ::GetParent(window);
    return parent && ::GetClassNameA(parent, name, sizeof name) && ::lstrcmpiA(name, "ComboBox") == 0;
}

// What the layout file says of a window. A combo box's part is written as the combo's inside at
// the part's margins, drop button included, which is the same on every screen.
RECT RecordedRect(HWND window)
{
    RECT rect = RectInParent(window);
    if (IsComboBoxPart(window)) {
        RECT combo = {};
        ::GetClientRect(::GetParent(window), &combo);
        rect.right = std::max(rect.left, combo.right - rect.left);
    }
    return rect;
}

// The target keeps its place and takes the control's own client size.
void TakeClientSize(CWnd* control, RECT* target)
{
    RECT client = {};
    ::GetClientRect(control->m_hWnd, &client);
    target->right = target->left + client.right;
    target->bottom = target->top + client.bottom;
}

void SizeTo(CWnd* control, const RECT& target)
{
    SizeWindow(control->m_hWnd, target.right - target.left, target.bottom - target.top);
}

// The control's font again at 11 pixels in the ANSI character set, owned by `held` (which lets
// go of the one it made before). A control without a font of its own keeps the system's, and one
// whose font already shows text that way keeps it: the templates' fonts ask for the default set,
// which a Western system realizes as the ANSI one, and each font sent makes a drop-down list lay
// itself out again.
void FixFont(CWnd* control, CFont& held)
{
    HFONT current = reinterpret_cast<HFONT>(::SendMessageA(control->m_hWnd, WM_GETFONT, 0, 0));
    if (!current) return;
    LOGFONTA font = {};
    if (!::GetObjectA(current, sizeof font, &font)) return;
    const LOGFONTA had = font;
    font.lfHeight = -11;
    font.lfCharSet = ANSI_CHARSET;
    if (FontsShowAlike(had, font)) return;
    ReplaceControlFont(*control, held, font);
}

// Every column keeps its share of the list's width. A list without width has no share to keep.
void ScaleColumns(CWnd* list, const RECT& target)
{
    RECT window = {};
    ::GetWindowRect(list->m_hWnd, &window);
    const int currentWidth = window.right - window.left;
    if (currentWidth <= 0) return;
    const int targetWidth = target.right - target.left;
    HWND header = reinterpret_cast<HWND>(::SendMessageA(list->m_hWnd, LVM_GETHEADER, 0, 0));
    const int columns = header ? static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int i = 0; i < columns; ++i) {
        const int width = static_cast<int>(::SendMessageA(list->m_hWnd, LVM_GETCOLUMNWIDTH, i, 0));
        const int scaled = width * targetWidth / currentWidth;
        ::SendMessageA(list->m_hWnd, LVM_SETCOLUMNWIDTH, i, MAKELPARAM(static_cast<WORD>(scaled), 0));
    }
}

// The layout file of a dialog in the program folder; empty, with a trace line, when there is
// no folder or the path is too long for the file functions.
CString LayoutPath(const CString& name)
{
    CString folder;
    if (!ReadProgramFolder(folder)) {
        DbgLogValue("Layout file without program folder", name);
        return CString();
    }
    CString path;
    path.Format("%sDpiConfig\\%s", folder.GetString(), name.GetString());
    if (path.GetLength() >= MAX_PATH) {
        DbgLogValue("Layout file path too long", path);
        return CString();
    }
    return path;
}

// The screen the stored layouts are recorded for: the skin's art is drawn for it.
constexpr int kReferenceScreenDpi = 96;

// The main edition has no layout scheme: its table never reads the switches.
bool LayoutSchemeOn() { return kXpEdition && g_LangTable.IDS_DPI_BE_USED != "0"; }
bool ReplaysLayouts() { return g_LangTable.IDS_DPI_READY == "1"; }

} // namespace

void PinReferenceScreenWhileRecording()
{
    if (LayoutSchemeOn() && !ReplaysLayouts()) KvaSetFixedPixelsPerInch(kReferenceScreenDpi);
}

BOOL ApplyDpiLayout(CWnd* dialog, const CString& name)
{
    if (!LayoutSchemeOn()) return FALSE;
    const CString path = LayoutPath(name);
    if (path.IsEmpty() || !dialog || !dialog->m_hWnd) return TRUE;
    if (ReplaysLayouts())
        LoadDpiLayout(path, dialog);
    else
        SaveDpiLayout(path, dialog);
    return TRUE;
}

void CollectChildWindows(CWnd* root, std::vector<CWnd*>& out)
{
    out.clear();
    if (!root || !root->m_hWnd) return;
    // One enumeration of all descendants (depth first, each window's children in z-order), then
    // the breadth-first order of the layout files, parent by parent. Walking the tree with
    // GetWindow asks the window system twice for every window, and a page set has hundreds.
    std::vector<HWND> descendants;
    ::EnumChildWindows(
        root->m_hWnd,
        [](HWND window, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&descendants));
    std::unordered_map<HWND, std::vector<HWND>> childrenOf;
    for (HWND window : descendants) childrenOf[::GetAncestor(window, GA_PARENT)].push_back(window);
    out.push_back(root);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto children = childrenOf.find(out[i]->m_hWnd);
        if (children == childrenOf.end()) continue;
        for (HWND child : children->second) out.push_back(CWnd::FromHandle(child));
    }
}

BOOL SaveDpiLayout(const CString& path, CWnd* dialog)
{
    std::vector<CWnd*> windows;
    CollectChildWindows(dialog, windows);
    if (windows.empty()) return FALSE;
    CWnd* mainWindow = AfxGetMainWnd();
    const HWND appWindow = mainWindow ? mainWindow->m_hWnd : nullptr;
    std::string text;
    for (CWnd* window : windows) {
        RECT rect = {};
        // Inside the hidden application frame only the dialog's client size counts.
        if (appWindow && ::GetParent(window->m_hWnd) == appWindow)
            ::GetClientRect(dialog->m_hWnd, &rect);
        else
            rect = RecordedRect(window->m_hWnd);
        text += FormatDpiLayoutLine(rect);
    }
    const CString temporary = path + ".new";
    std::FILE* file = std::fopen(temporary, "wb");
    if (!file) {
        DbgLogValue("Layout file cannot be written", temporary);
        return FALSE;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || !::MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING)) {
        ::DeleteFileA(temporary);
        DbgLogValue("Layout file not replaced", path);
        return FALSE;
    }
    return TRUE;
}

BOOL LoadDpiLayout(const CString& path, CWnd* dialog)
{
    std::vector<CWnd*> windows;
    CollectChildWindows(dialog, windows);
    if (windows.empty()) return FALSE;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return FALSE;
    std::vector<RECT> rects;
    DpiLayoutFault fault;
    const bool read = ReadDpiLayout(file, windows.size(), rects, fault);
    std::fclose(file);
    if (!read) {
        TraceLayoutFault(path, "Layout file refused:", fault.line, fault.reason);
        return FALSE;
    }

    // The dialog keeps its place; a framed dialog gets the recorded size as its client area.
    RECT client = {}, outer = {};
    ::GetClientRect(dialog->m_hWnd, &client);
    ::GetWindowRect(dialog->m_hWnd, &outer);
    int width = rects[0].right - rects[0].left;
    int height = rects[0].bottom - rects[0].top;
    const int outerWidth = outer.right - outer.left, outerHeight = outer.bottom - outer.top;
    if (client.right != outerWidth || client.bottom != outerHeight) {
        width += outerWidth - client.right;
        height += outerHeight - client.bottom;
    }
    if (width != outerWidth || height != outerHeight)
        ::SetWindowPos(dialog->m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);

    // A window already where its line puts it is not moved: on the screen a layout was recorded
    // on, that is nearly every window, and each move is a round trip to the window system.
    for (size_t i = 1; i < windows.size(); ++i) {
        // The combo box has placed its part for this screen as the combo took its own place.
        if (IsComboBoxPart(windows[i]->m_hWnd)) continue;
        RECT& target = rects[i];
        if (g_pfnDpiFixControl) g_pfnDpiFixControl(windows[i], &target);
        const RECT now = RectInParent(windows[i]->m_hWnd);
        if (::EqualRect(&now, &target)) continue;
        ::SetWindowPos(windows[i]->m_hWnd, nullptr, target.left, target.top, target.right - target.left,
                       target.bottom - target.top, SWP_NOZORDER);
    }
    return TRUE;
}

void DpiFixControl(CWnd* control, RECT* target)
{
    if (!control || !control->m_hWnd || !target) return;
    // The first class that matches decides; derived classes match their bases' rows.
    // Labels, tab captions and the system-drawn check boxes and radios take their font at the
    // height of the screen the layout was recorded on, so that their text fits the recorded box.
    if (control->IsKindOf(RUNTIME_CLASS(CTransparentStatic))) {
        static_cast<CTransparentStatic*>(control)->UnscaleFont();
    } else if (control->IsKindOf(RUNTIME_CLASS(CRadioButton))) {
        static_cast<CRadioButton*>(control)->UnscaleFont();
    } else if (control->IsKindOf(RUNTIME_CLASS(CFloatButton))) {
        static_cast<CFloatButton*>(control)->Relayout();
        TakeClientSize(control, target);
    } else if (control->IsKindOf(RUNTIME_CLASS(CRussianFontComboBox))) {
        FixFont(control, static_cast<CRussianFontComboBox*>(control)->DpiFont());
    } else if (control->IsKindOf(RUNTIME_CLASS(CDpiEdit))) {
        FixFont(control, static_cast<CDpiEdit*>(control)->DpiFont());
    } else if (control->IsKindOf(RUNTIME_CLASS(CImageQuickList))) {
        ScaleColumns(control, *target);
        FixFont(control, static_cast<CImageQuickList*>(control)->DpiFont());
    } else if (control->IsKindOf(RUNTIME_CLASS(CFingerStatic))) {
        FixFont(control, static_cast<CFingerStatic*>(control)->DpiFont());
        static_cast<CFingerStatic*>(control)->UnscaleFont(); // the caption it shows
    } else if (control->IsKindOf(RUNTIME_CLASS(CFloatStatic))) {
        static_cast<CFloatStatic*>(control)->Relayout();
        TakeClientSize(control, target);
    } else if (control->IsKindOf(RUNTIME_CLASS(CSignalStatic))) {
        SizeTo(control, *target);
        static_cast<CSignalStatic*>(control)->Relayout();
    } else if (control->IsKindOf(RUNTIME_CLASS(CPictureStatic))) {
        SizeTo(control, *target);
        static_cast<CPictureStatic*>(control)->Relayout();
    }
}
