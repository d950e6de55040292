/* MinimalWindow.exe: the yardstick of tools/bench-start, a minimal Win32 window under the same
 * Wine. Started without arguments it shows one window and, at its first paint, appends
 * "<milliseconds since 1970-01-01 UTC> first paint" to the file KVA_BENCH_TIMING names (as the
 * program's own benchmark marks do). Started with /Q it asks the running one to quit (as the
 * program's second instance does) and ends; the running one then ends at once. */
#include <windows.h>

#include "BenchWindow.h"

static const char kClass[] = "KvaBenchMinimalWindow";
static BOOL g_painted;

static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        TextOutA(paint.hdc, 10, 10, "minimal window", 14);
        EndPaint(window, &paint);
        if (!g_painted) {
            g_painted = TRUE;
            BenchMarkStep("first paint");
        }
        return 0;
    }
    return BenchDefaultProc(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show)
{
    HWND window;
    (void)previous;
    if (BenchQuitRunning(line, kClass)) return 0;
    if (!BenchRegisterClass(instance, kClass, WindowProc)) return 1;
    window = CreateWindowExA(0, kClass, "Minimal window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 750, 460,
                             NULL, NULL, instance, NULL);
    if (!window) return 1;
    ShowWindow(window, show ? show : SW_SHOW);
    UpdateWindow(window);
    return BenchMessageLoop();
}
