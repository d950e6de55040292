/* FloorWindow.exe: the floor of tools/bench-start, what the start-up's order makes Wine do before
 * the skinned window's first paint, and nothing of the program's own. It loads the skin library
 * (KavloIMG.dll) and the main program (KVA4410.exe, for the main window's template 1027) as data
 * files, makes the main window from template 1027 with a dialog procedure that does nothing else,
 * and in its WM_INITDIALOG makes the 18 station page templates of the skin library in the main
 * window's order, each the way the page host adds a page: a child dialog of the main window,
 * re-parented to it and hidden in the page rectangle. It loads the eight backgrounds and paints
 * the first tab's. Marks go to the file KVA_BENCH_TIMING names, as the program's own do
 * ("<milliseconds since 1970> <step>"). Started with /Q it asks the running one to close.
 * Run from the program folder (both files are looked up beside it). */
#include <stdio.h>
#include <string.h>
#include <windows.h>
#include <commctrl.h>

#include "BenchWindow.h"

static const WORD kStationPages[] = {1000, 1021, 1001, 1017, 1016, 1011, 1025, 1008, 1012,
                                     1013, 1014, 1015, 1007, 1006, 1005, 1019, 1004, 1003};
static const WORD kBackgrounds[] = {1000, 1001, 1002, 1003, 1100, 1111, 1110, 1112};
enum { kMainTemplate = 1027, kPageFrame = 1000, kFloorMarker = 0x4B46 };

static HMODULE g_skin;
static HBITMAP g_backgrounds[sizeof kBackgrounds / sizeof kBackgrounds[0]];
static BOOL g_painted;

static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)page;
    (void)wParam;
    (void)lParam;
    return message == WM_INITDIALOG;
}

/* The page host's AddPage: the page's template is a child window's, made with the main window
 * as its parent; then it is made a child again, re-parented, placed and hidden. */
static void AddPage(HWND host, WORD id, const RECT* rect)
{
    HWND page = CreateDialogParamA(g_skin, MAKEINTRESOURCEA(id), host, PageProc, 0);
    if (!page) {
        char step[64];
        snprintf(step, sizeof step, "floor: page %u not made", id);
        BenchMarkStep(step);
        return;
    }
    SetWindowLongPtrA(page, GWL_STYLE, GetWindowLongPtrA(page, GWL_STYLE) | WS_CHILD);
    SetParent(page, host);
    SetWindowPos(page, NULL, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                 SWP_HIDEWINDOW | SWP_NOZORDER);
}

static void MakePages(HWND window)
{
    RECT rect = {0, 0, 100, 100};
    HWND frame = GetDlgItem(window, kPageFrame);
    size_t i;
    if (frame) {
        GetWindowRect(frame, &rect);
        MapWindowPoints(NULL, window, (POINT*)&rect, 2);
    }
    for (i = 0; i < sizeof kBackgrounds / sizeof kBackgrounds[0]; ++i)
        g_backgrounds[i] = LoadBitmapA(g_skin, MAKEINTRESOURCEA(kBackgrounds[i]));
    BenchMarkStep("start: skin images loaded");
    for (i = 0; i < sizeof kStationPages / sizeof kStationPages[0]; ++i) AddPage(window, kStationPages[i], &rect);
    BenchMarkStep("start: skin pages made");
}

static void Paint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, g_backgrounds[0]);
    BitBlt(dc, 0, 0, 750, 460, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    EndPaint(window, &paint);
    if (!g_painted) {
        g_painted = TRUE;
        BenchMarkStep("start: skin window first paint");
    }
}

static INT_PTR CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(window, GWLP_USERDATA, kFloorMarker);
        BenchMarkStep("start: skin window dialog made");
        MakePages(window);
        return TRUE;
    case WM_ERASEBKGND:
        SetWindowLongPtrA(window, DWLP_MSGRESULT, TRUE);
        return TRUE;
    case WM_PAINT:
        Paint(window);
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(window);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) DestroyWindow(window);
        return TRUE;
    case WM_DESTROY:
        PostQuitMessage(0);
        return TRUE;
    }
    return FALSE;
}

/* The floor's main window: a dialog of template 1027, found by its marker. */
static BOOL CALLBACK FindFloor(HWND window, LPARAM found)
{
    if (GetWindowLongPtrA(window, GWLP_USERDATA) != kFloorMarker) return TRUE;
    *(HWND*)found = window;
    return FALSE;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES | ICC_TAB_CLASSES};
    HMODULE program;
    HWND window;
    (void)instance;
    (void)previous;
    (void)show;
    if (line && (strstr(line, "/Q") || strstr(line, "/q"))) {
        HWND running = NULL;
        EnumWindows(FindFloor, (LPARAM)&running);
        if (running) PostMessageA(running, WM_CLOSE, 0, 0);
        return 0;
    }
    BenchMarkStep("start: program entry");
    InitCommonControlsEx(&controls);
    g_skin = BenchLoadFromOwnFolder("KavloIMG.dll", LOAD_LIBRARY_AS_DATAFILE);
    program = BenchLoadFromOwnFolder("KVA4410.exe", LOAD_LIBRARY_AS_DATAFILE);
    if (!g_skin || !program) return 1;
    window = CreateDialogParamA(program, MAKEINTRESOURCEA(kMainTemplate), NULL, MainProc, 0);
    if (!window) return 1;
    ShowWindow(window, SW_SHOW);
    return BenchMessageLoop();
}
