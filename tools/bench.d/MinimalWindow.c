/* MinimalWindow.exe: the yardstick of tools/bench-start, a minimal Win32 window under the same
 * Wine. Started without arguments it shows one window and, at its first paint, appends
 * "<milliseconds since 1970-01-01 UTC> first paint" to the file KVA_BENCH_TIMING names (as the
 * program's own benchmark marks do). Started with /Q it asks the running one to quit (as the
 * program's second instance does) and ends; the running one then ends at once. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "BenchWindow.h"

static const char kClass[] = "KvaBenchMinimalWindow";
static BOOL g_painted;

static void Mark(const char* step)
{
    char path[MAX_PATH], line[128];
    FILETIME now;
    unsigned long long ms;
    HANDLE file;
    DWORD written;
    if (!GetEnvironmentVariableA("KVA_BENCH_TIMING", path, sizeof path)) return;
    GetSystemTimeAsFileTime(&now);
    ms = ((((unsigned long long)now.dwHighDateTime << 32) | now.dwLowDateTime) - 116444736000000000ULL) / 10000;
    snprintf(line, sizeof line, "%llu %s\r\n", ms, step);
    file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return;
    WriteFile(file, line, (DWORD)strlen(line), &written, NULL);
    CloseHandle(file);
}

static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        TextOutA(paint.hdc, 10, 10, "minimal window", 14);
        EndPaint(window, &paint);
        if (!g_painted) {
            g_painted = TRUE;
            Mark("first paint");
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
