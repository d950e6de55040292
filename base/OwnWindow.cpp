/*
 * Steps through the top-level windows with one title until it meets one that the calling process
 * owns.
 */
#include "OwnWindow.h"

HWND FindOwnTopLevelWindow(const char* title)
{
    const DWORD self = ::GetCurrentProcessId();
    // Passing the last hit back continues the search after it.
    for (HWND window = ::FindWindowExA(nullptr, nullptr, nullptr, title); window;
         window = ::FindWindowExA(nullptr, window, nullptr, title)) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        if (process == self) return window;
    }
    return nullptr;
}
