/* SkinPath.exe: walks one path through the running program's skinned main window, so that a
 * screenshot can show the page at its end. Arguments: control ids of the main window (tabs
 * 1002-1005, help 1006, about 1007, radios 1008/1009), clicked in order; "p<id>" clicks the
 * button <id> of the page in front instead. Finds the window by its controls (the page frame
 * 1000 and the four tabs). Exits 1 when it is not there. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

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

static HWND g_page;
static int g_pageControl;

static BOOL CALLBACK FindPage(HWND window, LPARAM unused)
{
    char className[16] = {0};
    (void)unused;
    GetClassNameA(window, className, sizeof className);
    if (IsWindowVisible(window) && strcmp(className, "#32770") == 0 && GetDlgItem(window, g_pageControl)) {
        g_page = window;
        return FALSE;
    }
    return TRUE;
}

int main(int argc, char** argv)
{
    int i;
    for (i = 0; i < 100 && !g_main; ++i) {
        EnumWindows(FindMain, 0);
        if (!g_main) Sleep(200);
    }
    if (!g_main) {
        fprintf(stderr, "SkinPath: no skinned main window\n");
        return 1;
    }
    SetForegroundWindow(g_main);
    for (i = 1; i < argc; ++i) {
        int id;
        WORD code;
        if (argv[i][0] == 'p') {
            /* A button of the page in front; posted, as its popups are modal. */
            g_pageControl = atoi(argv[i] + 1);
            g_page = NULL;
            EnumChildWindows(g_main, FindPage, 0);
            if (g_page)
                PostMessageA(g_page, WM_COMMAND, MAKEWPARAM(g_pageControl, BN_CLICKED),
                             (LPARAM)GetDlgItem(g_page, g_pageControl));
            Sleep(500);
            continue;
        }
        id = atoi(argv[i]);
        code = id >= 1008 ? BN_CLICKED : STN_CLICKED;
        /* Posted: the About box is modal and would hold a sent message until it closes. */
        PostMessageA(g_main, WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)GetDlgItem(g_main, id));
        Sleep(500);
    }
    return 0;
}
