#pragma once
// Windows of a program that a test started as a child process: its visible skin main window
// (known by its page frame, tabs and button) or a visible window with a child of a given text (a
// message box).
#include <windows.h>

#include <string>

namespace {

struct WindowSearch {
    DWORD process;
    HWND found;
    const char* text; // a child's text, or null for the skin main window
};

inline BOOL CALLBACK HasChildText(HWND child, LPARAM search)
{
    auto* s = reinterpret_cast<WindowSearch*>(search);
    char text[256] = {};
    GetWindowTextA(child, text, sizeof text);
    if (std::string(text) == s->text) return FALSE;
    return TRUE;
}

inline BOOL CALLBACK FindProcessWindow(HWND window, LPARAM search)
{
    auto* s = reinterpret_cast<WindowSearch*>(search);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != s->process || !IsWindowVisible(window)) return TRUE;
    const bool match = s->text ? !EnumChildWindows(window, HasChildText, search)
                               : GetDlgItem(window, 1000) && GetDlgItem(window, 1002) && GetDlgItem(window, 1005) &&
                                     GetDlgItem(window, 1010);
    if (match) s->found = window;
    return match ? FALSE : TRUE;
}

// The process's visible skin main window (text null) or a window with a child of that text, once
// it is there; null when the process ended first or `guardMs` (which only keeps a broken run from
// hanging) passed.
inline HWND WaitForWindow(DWORD process, const char* text, HANDLE running, DWORD guardMs = 90000)
{
    for (DWORD waited = 0; waited < guardMs; waited += 100) {
        WindowSearch search = {process, nullptr, text};
        EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        if (WaitForSingleObject(running, 100) == WAIT_OBJECT_0) return nullptr;
    }
    return nullptr;
}

// Minimises `window` (another process's) and waits until it is; its normal rectangle in `normal`.
inline bool MinimiseAndWait(HWND window, RECT& normal, DWORD guardMs = 90000)
{
    GetWindowRect(window, &normal);
    ShowWindow(window, SW_MINIMIZE);
    for (DWORD waited = 0; waited < guardMs && !IsIconic(window); waited += 50) Sleep(50);
    return IsIconic(window) != FALSE;
}

// `window` is back: shown, not minimised, at its `normal` rectangle and in front, once it is;
// false when `guardMs` (which only keeps a broken run from hanging) passed first.
inline bool WaitUntilBackInFront(HWND window, const RECT& normal, DWORD guardMs = 90000)
{
    for (DWORD waited = 0; waited < guardMs; waited += 50) {
        RECT now = {};
        GetWindowRect(window, &now);
        if (IsWindowVisible(window) && !IsIconic(window) && EqualRect(&now, &normal) && GetForegroundWindow() == window)
            return true;
        Sleep(50);
    }
    return false;
}

} // namespace
