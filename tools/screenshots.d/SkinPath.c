/* SkinPath.exe: walks one path through the running program's skinned main window, so that a
 * screenshot can show the page at its end. Arguments, in order: control ids of the main window
 * (tabs 1002-1005, help 1006, about 1007, radios 1008/1009) to click; "p<id>" clicks a button of
 * the page shown; "k<id>" clicks a control of the page shown as the mouse does (a radio button then
 * checks itself and clears its group, as the system groups it); "r<id>" checks a radio button of the
 * page shown and clears the rest of its group;
 * "s<id>=<text>" types a text into a box of the page shown; "c<id>=<text>" picks that entry of a list
 * of the page shown, with the notification a user's pick sends; "u<id>" clears a radio button or
 * check box of the page shown (for a group whose window order the page changed, so that "r" does
 * not reach every member); "l<id>=<row>" selects row <row>
 * (from 0) of a list of the page shown with the keys a user presses; "q<id>" clicks a button of the
 * modal popup in front (the WPS popups, a message box); "t<id>=<text>" types a text into a box of
 * that popup; "b<id>[/<id>...]" clicks a control of that popup as the mouse does (of ids given
 * with "/", the first the popup holds: the editions number some wizard controls apart);
 * "f<command>" posts a menu command to the program's hidden frame, as the tray menu does (32786
 * the easy set-up wizard); "m<x>,<y>" moves the skinned main window there (so that the classic frame it opens
 * is seen whole); "w<ms>" waits. Finds the window by
 * its controls (the page frame 1000 and the four tabs). Exits 1 when it is not there. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

static HWND g_main;

static BOOL CALLBACK FindMain(HWND window, LPARAM unused)
{
    (void)unused;
    /* The trend chart holds controls of the same ids; only the main window can be minimised. */
    if (GetDlgItem(window, 1000) && GetDlgItem(window, 1002) && GetDlgItem(window, 1005) && GetDlgItem(window, 1010) &&
        (GetWindowLongA(window, GWL_STYLE) & WS_MINIMIZEBOX)) {
        g_main = window;
        return FALSE;
    }
    return TRUE;
}

static HWND g_page;
static int g_pageControl;

static BOOL CALLBACK FindShownPage(HWND window, LPARAM unused)
{
    (void)unused;
    if (GetParent(window) == g_main && IsWindowVisible(window) && GetDlgItem(window, g_pageControl)) {
        g_page = window;
        return FALSE;
    }
    return TRUE;
}

/* The page shown in the main window that holds control `id`; null when none does. */
static HWND ShownPageWith(int id)
{
    g_page = NULL;
    g_pageControl = id;
    EnumChildWindows(g_main, FindShownPage, 0);
    return g_page;
}

static void PageStep(const char* step)
{
    int id = atoi(step + 1);
    HWND page = ShownPageWith(id);
    HWND control = page ? GetDlgItem(page, id) : NULL;
    if (!control) {
        fprintf(stderr, "SkinPath: no shown page with control %d\n", id);
        return;
    }
    if (step[0] == 'p') {
        PostMessageA(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)control);
    } else if (step[0] == 'k') {
        SendMessageA(control, BM_CLICK, 0, 0);
    } else if (step[0] == 'r') {
        /* Checked by message, as a click would: the group's other radios are cleared. */
        HWND other = control;
        while ((other = GetNextDlgGroupItem(page, other, FALSE)) != NULL && other != control)
            SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessageA(control, BM_SETCHECK, BST_CHECKED, 0);
    } else if (step[0] == 'u') {
        SendMessageA(control, BM_SETCHECK, BST_UNCHECKED, 0);
    } else if (step[0] == 's') {
        const char* text = strchr(step, '=');
        SendMessageA(control, WM_SETTEXT, 0, (LPARAM)(text ? text + 1 : ""));
    } else if (step[0] == 'l') {
        /* The keys a user presses in the list: Home, then Down to the row. The list selects by
         * itself, also an owner-data list whose items another process cannot address. */
        const char* text = strchr(step, '=');
        int row = text ? atoi(text + 1) : 0;
        PostMessageA(control, WM_KEYDOWN, VK_HOME, 1);
        while (row-- > 0) PostMessageA(control, WM_KEYDOWN, VK_DOWN, 1);
    } else if (step[0] == 'c') {
        const char* text = strchr(step, '=');
        LRESULT index = SendMessageA(control, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(text ? text + 1 : ""));
        if (index == CB_ERR) {
            fprintf(stderr, "SkinPath: no entry %s in list %d\n", text ? text + 1 : "", id);
            return;
        }
        SendMessageA(control, CB_SETCURSEL, (WPARAM)index, 0);
        PostMessageA(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)control);
    }
}

/* Clicks button `id` ("q") of, or types into box `id` ("t") of, the enabled top-level window of the
 * program that holds it and is not the main window: the modal popup in front. */
static HWND g_popup;
static int g_popupControl;

static BOOL CALLBACK FindPopup(HWND window, LPARAM unused)
{
    (void)unused;
    if (window != g_main && IsWindowVisible(window) && IsWindowEnabled(window) && GetDlgItem(window, g_popupControl)) {
        g_popup = window;
        return FALSE;
    }
    return TRUE;
}

static void PopupStep(const char* step)
{
    const char* next = step + 1;
    int id = 0;
    g_popup = NULL;
    while (!g_popup && *next) {
        id = atoi(next);
        g_popupControl = id;
        EnumWindows(FindPopup, 0);
        next = strchr(next, '/');
        next = next ? next + 1 : "";
    }
    if (!g_popup) {
        fprintf(stderr, "SkinPath: no popup with control %s\n", step + 1);
        return;
    }
    if (step[0] == 'b') {
        SendMessageA(GetDlgItem(g_popup, id), BM_CLICK, 0, 0);
        return;
    }
    if (step[0] == 't') {
        const char* text = strchr(step, '=');
        SendMessageA(GetDlgItem(g_popup, id), WM_SETTEXT, 0, (LPARAM)(text ? text + 1 : ""));
        return;
    }
    PostMessageA(g_popup, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(g_popup, id));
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
        if (argv[i][0] == 'w') {
            Sleep((DWORD)atoi(argv[i] + 1));
            continue;
        }
        if (argv[i][0] == 'm') {
            const char* comma = strchr(argv[i], ',');
            SetWindowPos(g_main, NULL, atoi(argv[i] + 1), comma ? atoi(comma + 1) : 0, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            Sleep(500);
            continue;
        }
        if (argv[i][0] == 'f') {
            /* Either edition's hidden frame, by its title. */
            HWND frame = FindWindowA(NULL, "ZxwLanX432HideWindow");
            if (!frame) frame = FindWindowA(NULL, "ZxwLanX430Kva4410HideWindow");
            if (frame)
                PostMessageA(frame, WM_COMMAND, (WPARAM)atoi(argv[i] + 1), 0);
            else
                fprintf(stderr, "SkinPath: no hidden frame\n");
            Sleep(500);
            continue;
        }
        if (argv[i][0] == 'q' || argv[i][0] == 't' || argv[i][0] == 'b') {
            PopupStep(argv[i]);
            Sleep(500);
            continue;
        }
        if (argv[i][0] == 'p' || argv[i][0] == 'k' || argv[i][0] == 'r' || argv[i][0] == 's' || argv[i][0] == 'c' || argv[i][0] == 'l' ||
            argv[i][0] == 'u') {
            PageStep(argv[i]);
            Sleep(500);
            continue;
        }
        id = atoi(argv[i]);
        WORD code = id >= 1008 ? BN_CLICKED : STN_CLICKED;
        /* Posted: the About box is modal and would hold a sent message until it closes. */
        PostMessageA(g_main, WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)GetDlgItem(g_main, id));
        Sleep(500);
    }
    return 0;
}
