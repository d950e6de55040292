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

} // namespace
