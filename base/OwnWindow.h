#pragma once
#include <windows.h>

// A top-level window of this process with the title `title`, or null. The check "is it open
// already" of a window by its title looks only at the program's own windows: every process of
// the desktop sees the others' windows, and one of another program with the same title (the
// other edition, a test program beside this one) is not ours to close or to wait for.
HWND FindOwnTopLevelWindow(const char* title);
