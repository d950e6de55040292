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
    (void)previous;
    (void)line;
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
    if (!Shell_NotifyIconA(NIM_ADD, &icon)) return 1;
    while (GetMessageA(&message, NULL, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}
