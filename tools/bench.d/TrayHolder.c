/* TrayHolder.exe: keeps one icon in the notification area for the whole benchmark run, as a
 * desktop's own icons do. Wine's notification area is a window of its own that is shown when
 * the first icon comes and hidden when the last one goes; without a window manager (Xvfb) each
 * of those waits up to 2 s, and a program adding or removing its icon waits with it. With this
 * icon there, the programs measured add and remove theirs as on a desktop. Ends when the
 * wineserver stops. */
#include <string.h>
#include <windows.h>
#include <shellapi.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show)
{
    NOTIFYICONDATAA icon;
    HWND window;
    MSG message;
    int tries = 0;
    (void)previous;
    (void)show;
    window = CreateWindowExA(0, "STATIC", "KvaBenchTrayHolder", WS_POPUP, 0, 0, 1, 1, NULL, NULL, instance, NULL);
    if (!window) return 1;
    memset(&icon, 0, sizeof icon);
    icon.cbSize = sizeof icon;
    icon.hWnd = window;
    icon.uID = 1;
    icon.uFlags = NIF_ICON | NIF_TIP;
    icon.hIcon = LoadIconA(NULL, (LPCSTR)IDI_APPLICATION);
    lstrcpynA(icon.szTip, "benchmark", sizeof icon.szTip);
    /* The call returns when the notification area has taken the icon and shown itself; it fails
     * while the desktop process has not made the notification area yet. */
    while (!Shell_NotifyIconA(NIM_ADD, &icon)) {
        if (++tries == 100) return 1;
        Sleep(100);
    }
    if (line && *line) {
        HANDLE ready = CreateFileA(line, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
    }
    while (GetMessageA(&message, NULL, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}
