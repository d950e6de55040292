/* TickingWindow.exe: the yardstick of tools/bench-idle, a minimal Win32 window under the same
 * Wine that wakes as the shown skinned window does on the default scenario and does nothing
 * else: a timer on the window (KVA_BENCH_BEAT milliseconds, 800 unless set), and a timer of
 * 1000 ms on a child page that sets three labels to new numbers at each tick. What it costs is
 * what Wine charges for that beat alone. Started with /Q it asks the running one to close. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "BenchWindow.h"

static HWND g_labels[3];
static unsigned g_count;

static LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        char text[32];
        int i;
        ++g_count;
        for (i = 0; i < 3; ++i) {
            snprintf(text, sizeof text, "%u", g_count * (i + 7));
            SetWindowTextA(g_labels[i], text);
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) return 0;
    return BenchDefaultProc(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show)
{
    HWND window, page;
    int i;
    char beatText[16] = "";
    UINT beat = 800;
    (void)previous;
    if (BenchQuitRunning(line, "KvaBenchTickingWindow")) return 0;
    if (GetEnvironmentVariableA("KVA_BENCH_BEAT", beatText, sizeof beatText) && atoi(beatText) > 0)
        beat = (UINT)atoi(beatText);
    if (!BenchRegisterClass(instance, "KvaBenchTickingWindow", WindowProc) ||
        !BenchRegisterClass(instance, "KvaBenchTickingPage", PageProc))
        return 1;
    window = CreateWindowA("KvaBenchTickingWindow", "ticking window", WS_OVERLAPPEDWINDOW, 100, 100, 750, 460, NULL,
                           NULL, instance, NULL);
    page = CreateWindowA("KvaBenchTickingPage", "", WS_CHILD | WS_VISIBLE, 0, 0, 700, 400, window, NULL, instance, NULL);
    for (i = 0; i < 3; ++i)
        g_labels[i] = CreateWindowA("STATIC", "0", WS_CHILD | WS_VISIBLE, 20, 20 + 30 * i, 120, 20, page, NULL, instance,
                                    NULL);
    ShowWindow(window, show ? show : SW_SHOW);
    SetTimer(window, 1, beat, NULL);
    SetTimer(page, 2, 1000, NULL);
    return BenchMessageLoop();
}
