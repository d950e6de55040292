#pragma once
#include <windows.h>

#include <commctrl.h>

#include <functional>

#include "CWinThread.h"

// Dispatches messages (through the library's PreTranslateMessage walk) until `done` holds
// or the guard time runs out; the guard only keeps a broken test from hanging the run.
inline bool PumpUntil(const std::function<bool()>& done, DWORD guardMs = 10000)
{
    DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > guardMs) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        KvaPumpMessages();
    }
    return true;
}

inline void EnsureCommonControls()
{
    static bool done = false;
    if (!done) {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES};
        ::InitCommonControlsEx(&controls);
        done = true;
    }
}
