#pragma once
#include <windows.h>

// A bound on how long a modal loop (a modal dialog's, a property sheet's) may run, for the test
// programs: a test that drives a popup and fails before it ends the popup gets a failure and
// goes on, instead of a loop that waits for ever. The programs set none: their modal loops run
// until the user ends them. Wall time, a safety net only: the tests end their popups themselves.

// Hears of the window whose modal loop ran past the bound; the loop then ends as though the
// window had been closed without an answer (DoModal returns -1).
typedef void (*KvaModalOverdueHandler)(HWND window, DWORD ranMs);
// Sets the bound (0: none) and its handler.
void KvaSetModalLoopBound(DWORD ms, KvaModalOverdueHandler handler);

// GetMessageA for a modal loop that began at `startTick` (GetTickCount): 1 for a message, 0 for
// WM_QUIT, -1 for an error, or kKvaModalOverdue once the loop has run past the bound (the
// handler has heard of `window`).
constexpr BOOL kKvaModalOverdue = -2;
BOOL KvaGetModalMessage(MSG* msg, HWND window, DWORD startTick);
