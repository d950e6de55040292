#pragma once
#include <windows.h>

// Message boxes of the program, and the one test hook that answers them (and modal dialogs,
// see CDialog.h) without showing anything. Program code shows boxes only through
// AfxMessageBox, CWnd::MessageBox or KvaMessageBox, never ::MessageBoxA directly, so that a
// test never blocks on a box.

// Answers a box instead of showing it: gets what the box would show and returns the button
// id the "user" pressed (IDOK, IDYES, ...).
typedef int (*KvaMessageBoxHook)(HWND owner, const char* text, const char* caption, UINT type);

// Sets the hook (null shows real boxes again); returns the previous one.
KvaMessageBoxHook KvaSetMessageBoxHook(KvaMessageBoxHook hook);

// Shows a box (or asks the hook). A null caption gives the system's default caption.
int KvaMessageBox(HWND owner, const char* text, const char* caption, UINT type);

// A box over the program's main window with the program's name as caption.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
// The same with the text of string resource `promptId` (from the resource handle).
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
