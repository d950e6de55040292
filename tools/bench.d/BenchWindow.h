/* What the yardstick windows of tools/bench-start and tools/bench-idle share: the step marks,
 * the answer to a second start with /Q, the window class, the end with the window and the
 * message loop. Included by each (they are built one file each, tools/bench.d/lib.sh). */
#include <stdio.h>
#include <string.h>
#include <windows.h>

/* Appends "<milliseconds since 1970-01-01 UTC> <step>" to the file KVA_BENCH_TIMING names, as
 * the program's own benchmark marks do; nothing without the variable. */
static inline void BenchMarkStep(const char* step)
{
    char path[MAX_PATH], line[160];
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

/* A library or program of the folder this yardstick runs from (the program folder), by its full
 * path, loaded with LoadLibraryExA's flags; NULL when the path would not fit. */
static inline HMODULE BenchLoadFromOwnFolder(const char* name, DWORD flags)
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(NULL, path, sizeof path);
    char* slash = strrchr(path, '\\');
    if (length == 0 || length >= sizeof path || !slash || strlen(name) >= sizeof path - (size_t)(slash + 1 - path))
        return NULL;
    strcpy(slash + 1, name);
    return LoadLibraryExA(path, NULL, flags);
}

/* Started with /Q: asks the running window of `windowClass` to close; TRUE when it was /Q. */
static inline BOOL BenchQuitRunning(LPCSTR line, LPCSTR windowClass)
{
    HWND running;
    if (!line || !(strstr(line, "/Q") || strstr(line, "/q"))) return FALSE;
    running = FindWindowA(windowClass, NULL);
    if (running) PostMessageA(running, WM_CLOSE, 0, 0);
    return TRUE;
}

static inline BOOL BenchRegisterClass(HINSTANCE instance, LPCSTR name, WNDPROC procedure)
{
    WNDCLASSA windowClass;
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass) != 0;
}

/* The default handling, with the program's end when its window goes. */
static inline LRESULT BenchDefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

static inline int BenchMessageLoop(void)
{
    MSG message;
    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
