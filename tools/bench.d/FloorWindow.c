/* FloorWindow.exe: the floor of tools/bench-start, what the start-up's order makes Wine do before
 * the skinned window's first paint, and nothing of the program's own. Before its window is made it
 * starts a worker thread that loads the skin library (KavloIMG.dll) as a data file and the eight
 * backgrounds into 32-bit top-down DIB sections, as the program's worker does while its window
 * thread makes the frame and views. Meanwhile it loads the skin library and the main program
 * (KVA4410.exe, for the main window's template 1027) as data files, makes the main window from
 * template 1027 with a dialog procedure that does nothing else, and in its WM_INITDIALOG takes the
 * backgrounds from the worker (waiting for its end; any it did not make it loads itself) and makes
 * the 18 station page templates of the skin library in the main window's order, each the way the
 * page host adds a page: a child dialog of the main window, re-parented to it and hidden in the
 * page rectangle. Then it paints the first tab's background. Marks go to the file KVA_BENCH_TIMING
 * names, as the program's own do ("<milliseconds since 1970> <step>"); a mark beginning with
 * "floor:" says the floor did not do all of its work (tools/bench-start then stops).
 * Started with /Q it asks the running one to close; with /CHECK it loads each background both ways
 * (a section as the worker makes it, and LoadBitmap) and exits with 1 unless their pixels agree.
 * Run from the program folder (both files are looked up beside it). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>
#include <commctrl.h>

#include "BenchWindow.h"

static const WORD kStationPages[] = {1000, 1021, 1001, 1017, 1016, 1011, 1025, 1008, 1012,
                                     1013, 1014, 1015, 1007, 1006, 1005, 1019, 1004, 1003};
static const WORD kBackgrounds[] = {1000, 1001, 1002, 1003, 1100, 1111, 1110, 1112};
enum { kMainTemplate = 1027, kPageFrame = 1000, kFloorMarker = 0x4B46 };

enum { kBackgroundCount = sizeof kBackgrounds / sizeof kBackgrounds[0], kWorkerWaitMs = 10000 };

static HMODULE g_skin;
static HBITMAP g_backgrounds[kBackgroundCount];
static BOOL g_painted;
/* The worker and what it made: the window thread reads g_readAhead only once the worker has ended. */
static HANDLE g_worker;
static HBITMAP g_readAhead[kBackgroundCount];

/* The 24-bit picture `id` of `module` as a 32-bit top-down DIB section (0x00RRGGBB), its pixels
 * written by the calling thread into the section's own memory: the drawing functions' lock of the
 * whole process is not held meanwhile, so the window thread's drawing goes on beside it. NULL for
 * a missing picture or any other form. */
static HBITMAP LoadBackgroundSection(HMODULE module, WORD id)
{
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), (LPCSTR)RT_BITMAP);
    HGLOBAL loaded = found ? LoadResource(module, found) : NULL;
    const BYTE* data = loaded ? (const BYTE*)LockResource(loaded) : NULL;
    DWORD size = found ? SizeofResource(module, found) : 0;
    const BITMAPINFOHEADER* header = (const BITMAPINFOHEADER*)data;
    BITMAPINFO section;
    void* memory = NULL;
    HBITMAP bitmap;
    LONG width, rows, x, y;
    size_t stride;
    const BYTE* bits;
    if (!data || size < sizeof *header || header->biSize < sizeof *header || header->biSize > size) return NULL;
    if (header->biPlanes != 1 || header->biCompression != BI_RGB || header->biBitCount != 24 || header->biWidth <= 0 ||
        header->biHeight == 0 || header->biClrUsed > 256)
        return NULL;
    width = header->biWidth;
    rows = header->biHeight > 0 ? header->biHeight : -header->biHeight;
    stride = (((size_t)width * 24 + 31) / 32) * 4;
    bits = data + header->biSize + header->biClrUsed * sizeof(RGBQUAD);
    if (bits > data + size || stride * (size_t)rows > (size_t)(data + size - bits)) return NULL;
    memset(&section, 0, sizeof section);
    section.bmiHeader.biSize = sizeof section.bmiHeader;
    section.bmiHeader.biWidth = width;
    section.bmiHeader.biHeight = -rows; /* the first row in memory is the top one */
    section.bmiHeader.biPlanes = 1;
    section.bmiHeader.biBitCount = 32;
    section.bmiHeader.biCompression = BI_RGB;
    bitmap = CreateDIBSection(NULL, &section, DIB_RGB_COLORS, &memory, NULL, 0);
    if (!bitmap || !memory) {
        if (bitmap) DeleteObject(bitmap);
        return NULL;
    }
    for (y = 0; y < rows; ++y) {
        /* A positive height stores the bottom row first. Blue, green, red become 0x00RRGGBB. */
        const BYTE* in = bits + stride * (size_t)(header->biHeight > 0 ? rows - 1 - y : y);
        DWORD* out = (DWORD*)memory + (size_t)y * (size_t)width;
        for (x = 0; x < width; ++x, in += 3) out[x] = in[0] | ((DWORD)in[1] << 8) | ((DWORD)in[2] << 16);
    }
    return bitmap;
}

/* The worker: its own hold on the skin library (kept until the process ends, as the program keeps
 * its worker's while the backgrounds are held) and the eight backgrounds. */
static DWORD WINAPI ReadBackgroundsAhead(LPVOID unused)
{
    HMODULE skin = BenchLoadFromOwnFolder("KavloIMG.dll", LOAD_LIBRARY_AS_DATAFILE);
    size_t i;
    (void)unused;
    if (!skin) return 0;
    for (i = 0; i < kBackgroundCount; ++i) g_readAhead[i] = LoadBackgroundSection(skin, kBackgrounds[i]);
    BenchMarkStep("start: backgrounds read ahead (floor's worker)");
    return 0;
}

/* The window's pictures: what the worker made once it has ended, and any other loaded here. */
static void TakeBackgrounds(void)
{
    BOOL ended = g_worker && WaitForSingleObject(g_worker, kWorkerWaitMs) == WAIT_OBJECT_0;
    unsigned fromWorker = 0;
    size_t i;
    for (i = 0; i < kBackgroundCount; ++i) {
        if (ended && g_readAhead[i]) {
            g_backgrounds[i] = g_readAhead[i];
            g_readAhead[i] = NULL;
            ++fromWorker;
        } else {
            g_backgrounds[i] = LoadBitmapA(g_skin, MAKEINTRESOURCEA(kBackgrounds[i]));
        }
    }
    if (fromWorker < kBackgroundCount) {
        char step[80];
        snprintf(step, sizeof step, "floor: %u of %u backgrounds from the worker", fromWorker,
                 (unsigned)kBackgroundCount);
        BenchMarkStep(step);
    }
}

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
    TakeBackgrounds();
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

/* Whether the section the worker makes of each background holds LoadBitmap's pixels: 0 when all
 * eight agree, 1 otherwise (a floor that painted nothing, or the wrong picture, would be a floor
 * of less work than the program's). */
static int CheckBackgrounds(void)
{
    HMODULE skin = BenchLoadFromOwnFolder("KavloIMG.dll", LOAD_LIBRARY_AS_DATAFILE);
    HDC screen = GetDC(NULL);
    int failed = !skin || !screen;
    size_t i;
    for (i = 0; !failed && i < kBackgroundCount; ++i) {
        HBITMAP section = LoadBackgroundSection(skin, kBackgrounds[i]);
        HBITMAP loaded = LoadBitmapA(skin, MAKEINTRESOURCEA(kBackgrounds[i]));
        DIBSECTION made;
        BITMAP size;
        failed = !section || !loaded || GetObjectA(section, sizeof made, &made) != sizeof made ||
                 !GetObjectA(loaded, sizeof size, &size) || size.bmWidth != made.dsBm.bmWidth ||
                 size.bmHeight != made.dsBm.bmHeight || !made.dsBm.bmBits;
        if (!failed) {
            size_t count = (size_t)size.bmWidth * (size_t)size.bmHeight, p;
            DWORD* pixels = (DWORD*)malloc(count * sizeof *pixels);
            BITMAPINFO info;
            memset(&info, 0, sizeof info);
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = size.bmWidth;
            info.bmiHeader.biHeight = -size.bmHeight;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            failed = !pixels ||
                     GetDIBits(screen, loaded, 0, (UINT)size.bmHeight, pixels, &info, DIB_RGB_COLORS) != size.bmHeight;
            for (p = 0; !failed && p < count; ++p)
                failed = (pixels[p] & 0xFFFFFF) != (((const DWORD*)made.dsBm.bmBits)[p] & 0xFFFFFF);
            free(pixels);
        }
        if (section) DeleteObject(section);
        if (loaded) DeleteObject(loaded);
    }
    if (screen) ReleaseDC(NULL, screen);
    return failed;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES | ICC_TAB_CLASSES};
    HMODULE program;
    HWND window;
    (void)instance;
    (void)previous;
    (void)show;
    if (line && (strstr(line, "/CHECK") || strstr(line, "/check"))) return CheckBackgrounds();
    if (line && (strstr(line, "/Q") || strstr(line, "/q"))) {
        HWND running = NULL;
        EnumWindows(FindFloor, (LPARAM)&running);
        if (running) PostMessageA(running, WM_CLOSE, 0, 0);
        return 0;
    }
    BenchMarkStep("start: program entry");
    InitCommonControlsEx(&controls);
    /* Without a worker the window loads all eight itself (and marks that it did). */
    g_worker = CreateThread(NULL, 0, ReadBackgroundsAhead, NULL, 0, NULL);
    g_skin = BenchLoadFromOwnFolder("KavloIMG.dll", LOAD_LIBRARY_AS_DATAFILE);
    program = BenchLoadFromOwnFolder("KVA4410.exe", LOAD_LIBRARY_AS_DATAFILE);
    if (!g_skin || !program) return 1;
    window = CreateDialogParamA(program, MAKEINTRESOURCEA(kMainTemplate), NULL, MainProc, 0);
    if (!window) return 1;
    ShowWindow(window, SW_SHOW);
    return BenchMessageLoop();
}
