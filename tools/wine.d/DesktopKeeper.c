/* Keeps Wine's desktop process for the whole run. Wine starts the desktop (explorer.exe) for
 * the first program that needs a window and ends it once no program uses it any more; the
 * next program that needs one starts it again, and the desktop inherits that program's
 * output. When that program is a test, CTest waits for the test's output to end until the
 * desktop goes, long after the test ended. This program, started first with its output sent
 * to a file, keeps one desktop (with that output) alive until the wineserver stops. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show)
{
    (void)previous;
    (void)line;
    (void)show;
    /* A hidden window of this process holds the desktop. */
    HWND window = CreateWindowExA(0, "STATIC", "KvaDesktopKeeper", WS_POPUP, 0, 0, 1, 1, NULL, NULL, instance, NULL);
    if (!window) return 1;
    MSG message;
    while (GetMessageA(&message, NULL, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}
