#include "TrayNotify.h"

#include <cstddef>

#include "classlib/SystemFolder.h"

namespace {

ShellNotifyIconFn g_testNotify = nullptr;

// The shell library is loaded from the system folder when the icon is first added rather than with
// the program: the main edition adds it after its window is on the screen, and the library is a
// large one to load.
BOOL ShellNotifyIcon(DWORD message, NOTIFYICONDATAA* data)
{
    static const auto notify = SystemFunction<decltype(&::Shell_NotifyIconA)>("shell32.dll", "Shell_NotifyIconA");
    if (!notify) {
        ::SetLastError(ERROR_PROC_NOT_FOUND);
        return FALSE;
    }
    return notify(message, data);
}

} // namespace

const UINT g_uTaskbarCreatedMessage = ::RegisterWindowMessageA("TaskbarCreated");

const DWORD kTrayIconDataSize = static_cast<DWORD>(offsetof(NOTIFYICONDATAA, guidItem) + sizeof(GUID));

BOOL NotifyShellIcon(DWORD message, NOTIFYICONDATAA* data)
{
    if (g_testNotify) return g_testNotify(message, data);
    return ShellNotifyIcon(message, data);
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
