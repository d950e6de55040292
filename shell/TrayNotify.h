#pragma once
#include <windows.h>

#include <shellapi.h>

// The calls into the shell's notification area, through one seam so that tests can watch
// them, and the message the shell broadcasts when its taskbar is (re)created.

// Shell_NotifyIconA, or the function a test put in its place.
BOOL NotifyShellIcon(DWORD message, NOTIFYICONDATAA* data);

using ShellNotifyIconFn = BOOL (*)(DWORD message, NOTIFYICONDATAA* data);
// Seam for tests: routes NotifyShellIcon to `fn` (null: back to the shell). Returns the
// previous one.
ShellNotifyIconFn SetShellNotifyIconForTests(ShellNotifyIconFn fn);

// "TaskbarCreated": broadcast to the top-level windows when the shell (re)starts; icons
// added before are gone and must be added again.
extern const UINT g_uTaskbarCreatedMessage;

// Size of the icon record given to the shell: the ANSI record with the fields up to the
// balloon GUID (the form every Windows version from 2000 on accepts).
extern const DWORD kTrayIconDataSize;

// Shows the tray icon's popup menu at the cursor for `owner` and returns when it closes.
void TrackTrayMenu(HMENU popup, HWND owner);

using TrayMenuTracker = void (*)(HMENU popup, HWND owner);
// Seam for tests: receives the popup instead of the menu loop (null: the real menu).
TrayMenuTracker SetTrayMenuTrackerForTests(TrayMenuTracker tracker);
