/* MinimalWindow.exe: the yardstick of tools/bench-start, a minimal Win32 window under the same
 * Wine. Started without arguments it shows one window and, at its first paint, appends
 * "<milliseconds since 1970-01-01 UTC> first paint" to the file KVA_BENCH_TIMING names (as the
 * program's own benchmark marks do). Started with /Q it asks the running one to quit (as the
 * program's second instance does) and ends; the running one then ends at once. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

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
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show)
{
    WNDCLASSA windowClass;
    HWND window;
    MSG message;
    (void)previous;
    if (line && (strstr(line, "/Q") || strstr(line, "/q"))) {
        HWND running = FindWindowA(kClass, NULL);
        if (running) PostMessageA(running, WM_CLOSE, 0, 0);
        return 0;
    }
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClass;
    if (!RegisterClassA(&windowClass)) return 1;
    window = CreateWindowExA(0, kClass, "Minimal window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 750, 460,
                             NULL, NULL, instance, NULL);
    if (!window) return 1;
    ShowWindow(window, show ? show : SW_SHOW);
    UpdateWindow(window);
    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
