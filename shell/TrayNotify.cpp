/*
 * Passes the tray icon's calls and its menu to Windows, or to a replacement function while one is
 * set. Each setter returns the former replacement, so that a test can put it back.
 */
#include "TrayNotify.h"

#include <cstddef>

namespace {

ShellNotifyIconFn g_testNotify = nullptr;

} // namespace

const UINT g_uTaskbarCreatedMessage = ::RegisterWindowMessageA("TaskbarCreated");

// Counted to the end of guidItem, so a field declared behind it in the Windows headers does not
// enlarge the record.
const DWORD kTrayIconDataSize = static_cast<DWORD>(offsetof(NOTIFYICONDATAA, guidItem) + sizeof(GUID));

BOOL NotifyShellIcon(DWORD message, NOTIFYICONDATAA* data)
{
    if (g_testNotify) return g_testNotify(message, data);
    return ::Shell_NotifyIconA(message, data);
}

ShellNotifyIconFn SetShellNotifyIconForTests(ShellNotifyIconFn fn)
{
    ShellNotifyIconFn previous = g_testNotify;
    g_testNotify = fn;
    return previous;
}

namespace {

TrayMenuTracker g_testTracker = nullptr;

} // namespace

void TrackTrayMenu(HMENU popup, HWND owner)
{
    if (g_testTracker) {
        g_testTracker(popup, owner);
        return;
    }
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    ::TrackPopupMenu(popup, TPM_RIGHTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, owner, nullptr);
}

TrayMenuTracker SetTrayMenuTrackerForTests(TrayMenuTracker tracker)
{
    TrayMenuTracker previous = g_testTracker;
    g_testTracker = tracker;
    return previous;
}
