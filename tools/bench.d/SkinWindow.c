/* SkinWindow.exe: waits for, or hides, the running program's skinned main window, for the
 * benchmarks. "wait <ms>" waits until the window is visible (exit 0) or the time is up (exit 1);
 * "hide" closes it the way its close box does (it goes to the tray, the program keeps running)
 * and waits until it is hidden; "state" prints "shown", "hidden" or "none"; "rescan" clicks the
 * shown page's Rescan; "connect <ms>" opens the site survey tab (unless it is open), waits until
 * its list shows a network, selects the first one (a key press on the list) and clicks Connect,
 * as a user would (exit 1 when the list stays empty). Finds the window by its controls (the page
 * frame 1000, the tabs 1002 and 1005, the button 1010). "state-of <class>" prints the state of
 * the top-level window of that class instead (a yardstick's, which has to be in the program's). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>
#include <commctrl.h>

static HWND g_main;

static BOOL CALLBACK FindMain(HWND window, LPARAM unused)
{
    (void)unused;
    if (GetDlgItem(window, 1000) && GetDlgItem(window, 1002) && GetDlgItem(window, 1005) && GetDlgItem(window, 1010)) {
        g_main = window;
        return FALSE;
    }
    return TRUE;
}

static HWND MainWindow(void)
{
    g_main = NULL;
    EnumWindows(FindMain, 0);
    return g_main;
}

static int WaitShown(DWORD ms)
{
    DWORD start = GetTickCount();
    for (;;) {
        HWND window = MainWindow();
        if (window && IsWindowVisible(window)) return 0;
        if (GetTickCount() - start >= ms) return 1;
        Sleep(20);
    }
}

static int Hide(void)
{
    HWND window = MainWindow();
    int i;
    if (!window) return 1;
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    for (i = 0; i < 250; ++i) {
        if (!IsWindowVisible(window)) return 0;
        Sleep(20);
    }
    return 1;
}

static BOOL CALLBACK FindShownPage(HWND child, LPARAM found)
{
    char name[16];
    if (GetParent(child) != g_main || !IsWindowVisible(child) || !GetClassNameA(child, name, sizeof name) ||
        strcmp(name, "#32770") != 0)
        return TRUE;
    *(HWND*)found = child;
    return FALSE;
}

static int Connect(DWORD ms)
{
    DWORD start = GetTickCount();
    HWND window = MainWindow(), page = NULL, list = NULL, button;
    if (!window) return 1;
    /* Opening the tab starts a scan: a tab already open is not opened again. */
    EnumChildWindows(window, FindShownPage, (LPARAM)&page);
    if (!page || !FindWindowExA(page, NULL, "SysListView32", NULL) || !GetDlgItem(page, 1002))
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(1003, STN_CLICKED), (LPARAM)GetDlgItem(window, 1003));
    for (;;) {
        page = NULL;
        EnumChildWindows(window, FindShownPage, (LPARAM)&page);
        list = page ? FindWindowExA(page, NULL, "SysListView32", NULL) : NULL;
        if (list && SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) > 0) break;
        if (GetTickCount() - start >= ms) return 1;
        Sleep(20);
    }
    /* Down on a list without a focused row selects its first row. */
    PostMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(list, WM_KEYUP, VK_DOWN, 0xC0000001);
    while (SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0) == 0) {
        if (GetTickCount() - start >= ms) return 1;
        Sleep(20);
    }
    button = GetDlgItem(page, 1002);
    if (!button) return 1;
    PostMessageA(page, WM_COMMAND, MAKEWPARAM(1002, BN_CLICKED), (LPARAM)button);
    return 0;
}

/* Clicks Rescan on the shown page (the site survey page's button 1001). */
static int Rescan(void)
{
    HWND window = MainWindow(), page = NULL;
    if (!window) return 1;
    EnumChildWindows(window, FindShownPage, (LPARAM)&page);
    if (!page || !GetDlgItem(page, 1001)) return 1;
    PostMessageA(page, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), (LPARAM)GetDlgItem(page, 1001));
    return 0;
}

/* Prints "shown", "hidden" or "none" (no such window) for `window`; 0. */
static int PrintState(HWND window)
{
    puts(!window ? "none" : IsWindowVisible(window) ? "shown" : "hidden");
    return 0;
}

int main(int argc, char** argv)
{
    if (argc >= 2 && strcmp(argv[1], "wait") == 0) return WaitShown(argc >= 3 ? (DWORD)atol(argv[2]) : 30000);
    if (argc >= 2 && strcmp(argv[1], "hide") == 0) return Hide();
    if (argc >= 2 && strcmp(argv[1], "state") == 0) return PrintState(MainWindow());
    if (argc >= 3 && strcmp(argv[1], "state-of") == 0) return PrintState(FindWindowA(argv[2], NULL));
    if (argc >= 2 && strcmp(argv[1], "rescan") == 0) return Rescan();
    if (argc >= 2 && strcmp(argv[1], "connect") == 0) return Connect(argc >= 3 ? (DWORD)atol(argv[2]) : 30000);
    fprintf(stderr, "usage: SkinWindow wait <ms> | hide | state | state-of <class> | connect <ms> | rescan\n");
    return 2;
}
