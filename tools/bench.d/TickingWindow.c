/* TickingWindow.exe: the yardstick of tools/bench-idle, a minimal Win32 window under the same
 * Wine that wakes as the shown skinned window does on the default scenario: a timer on the
 * window (KVA_BENCH_BEAT milliseconds, 800 unless set), and a timer of 1000 ms on a child page
 * that sets three labels to new numbers at each tick. What it costs is what Wine charges for that
 * beat alone. Started with /Q it asks the running one to close.
 *
 * With KVA_BENCH_WINDOW=hidden it does what the program does with its skinned window hidden to
 * the tray: the window is shown and then hidden, the window's timer goes on, and the page's timer
 * stops at its first tick over a hidden window (as the program's link page stops its refresh), so
 * nothing is set or painted on a window nobody sees.
 *
 * With KVA_BENCH_POLL set to an edition ("main" or "xp") it also does the platform's share of
 * that edition's polling: it brings up its own simulated adapter from the program folder's
 * scenario, links the open network, and at each tick makes the calls into the driver library
 * (and, for the main edition, the Native Wi-Fi service) that the edition's adapter view makes at
 * each beat (every fourth beat a few more) and its link page at each refresh, linked and idle, as
 * the simulated adapter's call journal lists them (hidden, the view's beat only, as the program
 * with its window hidden to the tray makes it, whose link page then stops refreshing). What the
 * program spends beyond this yardstick is its own. It then answers /Q under its own class, so
 * that both can run side by side. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>
#include <wlanapi.h>

#include "BenchWindow.h"

/* A driver library call; every one the polling makes takes at most four arguments, which the
 * calls below pass as the library declares them (the 64-bit convention passes them in registers,
 * so those a function does not take are ignored). */
typedef uintptr_t(__cdecl* DriverCall)(uintptr_t, uintptr_t, uintptr_t, uintptr_t);
typedef DWORD(WINAPI* QueryInterfaceCall)(HANDLE, const GUID*, WLAN_INTF_OPCODE, PVOID, PDWORD, PVOID*,
                                          PWLAN_OPCODE_VALUE_TYPE);
typedef VOID(WINAPI* FreeMemoryCall)(PVOID);

enum PollEdition { kPollNone, kPollMain, kPollXp };

static HWND g_labels[3];
static unsigned g_count;
static enum PollEdition g_poll = kPollNone;
static unsigned g_beats;
static HMODULE g_driver;
static QueryInterfaceCall g_queryInterface;
static FreeMemoryCall g_freeMemory;
static HANDLE g_client;
static GUID g_interface;
/* Room for whatever a call writes back (the link information's SSID, the statistics blocks). */
static unsigned char g_out[5][1024];

/* The driver library's functions the yardstick calls, one list for their numbers and names;
 * looked up once, as the program's imports are. */
#define DRIVER_FUNCTIONS(X)                                                                                            \
    X(ZX_ACM_SoftAP_IsEnable)                                                                                          \
    X(ZX_AP_GetIsAPMode)                                                                                               \
    X(ZX_GetExtendedStatistics)                                                                                        \
    X(ZX_GetIsRadioOff)                                                                                                \
    X(ZX_GetStatistics)                                                                                                \
    X(ZX_GetStatusChannel)                                                                                             \
    X(ZX_GetStatusDynamicRate)                                                                                         \
    X(ZX_GetStatusHardwareRadioOff)                                                                                    \
    X(ZX_GetStatusLinkInfo)                                                                                            \
    X(ZX_GetStatusMediaStatus)                                                                                         \
    X(ZX_GetStatusSignalInfo)                                                                                          \
    X(ZX_GetStatusWEPKeyMisMatch)                                                                                      \
    X(ZX_GetStatus_11N_Rxrate)                                                                                         \
    X(ZX_Get_HW_PBCStatus)                                                                                             \
    X(ZX_Initialize)                                                                                                   \
    X(ZX_QueryOID)                                                                                                     \
    X(ZX_SetDefaultAdapterIndex)                                                                                       \
    X(ZX_SetSSID)                                                                                                      \
    X(ZX_ZeroConfigService)
#define AS_NUMBER(name) k##name,
#define AS_NAME(name) #name,
enum DriverFunction { DRIVER_FUNCTIONS(AS_NUMBER) kDriverFunctions };
static const char* const kDriverNames[kDriverFunctions] = {DRIVER_FUNCTIONS(AS_NAME)};
static DriverCall g_driverCalls[kDriverFunctions];

static BOOL ResolveDriver(void)
{
    int i;
    for (i = 0; i < kDriverFunctions; ++i) {
        g_driverCalls[i] = (DriverCall)(void (*)(void))GetProcAddress(g_driver, kDriverNames[i]);
        if (!g_driverCalls[i]) return FALSE;
    }
    return TRUE;
}

static uintptr_t Driver(enum DriverFunction function, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d)
{
    return g_driverCalls[function](a, b, c, d);
}
#define SCRATCH(i) ((uintptr_t)g_out[i])

static void QueryInterface(WLAN_INTF_OPCODE opcode)
{
    DWORD size = 0;
    PVOID data = NULL;
    if (g_queryInterface(g_client, &g_interface, opcode, NULL, &size, &data, NULL) == ERROR_SUCCESS && data)
        g_freeMemory(data);
}

/* The adapter view's beat: the tray's state, and every fourth beat the adapter's mode state. */
static void PollBeat(void)
{
    if (g_poll == kPollNone) return;
    Driver(kZX_GetStatusWEPKeyMisMatch, 0, 0, 0, 0);
    Driver(kZX_GetStatusMediaStatus, 0, 0, 0, 0);
    Driver(kZX_GetStatusSignalInfo, SCRATCH(0), SCRATCH(1), 0, 0);
    Driver(kZX_GetStatusLinkInfo, SCRATCH(0), SCRATCH(1), SCRATCH(2), SCRATCH(4));
    Driver(kZX_GetStatusSignalInfo, SCRATCH(0), SCRATCH(1), 0, 0);
    if (g_beats++ % 4) return;
    Driver(kZX_Get_HW_PBCStatus, 0, 0, 0, 0);
    if (g_poll == kPollMain) {
        Driver(kZX_GetStatusHardwareRadioOff, 0, 0, 0, 0);
        Driver(kZX_ACM_SoftAP_IsEnable, 0, 0, 0, 0);
    } else {
        Driver(kZX_ZeroConfigService, 0, 0, 0, 0);
        Driver(kZX_AP_GetIsAPMode, 0, 0, 0, 0);
        Driver(kZX_ZeroConfigService, 0, 0, 0, 0);
        Driver(kZX_AP_GetIsAPMode, 0, 0, 0, 0);
        Driver(kZX_GetStatusHardwareRadioOff, 0, 0, 0, 0);
    }
    Driver(kZX_GetIsRadioOff, 0, 0, 0, 0);
}

/* The link page's refresh: the main edition asks the Native Wi-Fi service for the connection,
 * the XP edition the driver; each in its journal's order. */
static void PollMainPage(void)
{
    QueryInterface(wlan_intf_opcode_interface_state);
    QueryInterface(wlan_intf_opcode_current_connection);
    QueryInterface(wlan_intf_opcode_current_connection);
    QueryInterface(wlan_intf_opcode_current_connection);
    QueryInterface(wlan_intf_opcode_channel_number);
    Driver(kZX_GetStatusSignalInfo, SCRATCH(0), SCRATCH(1), 0, 0);
    Driver(kZX_GetStatusDynamicRate, 0, 0, 0, 0);
    Driver(kZX_GetStatus_11N_Rxrate, 0, 0, 0, 0);
    Driver(kZX_GetExtendedStatistics, SCRATCH(3), 0, 0, 0);
    Driver(kZX_GetStatistics, SCRATCH(3), 0, 0, 0);
}

static void PollXpPage(void)
{
    Driver(kZX_GetStatusLinkInfo, SCRATCH(0), SCRATCH(1), SCRATCH(2), SCRATCH(4));
    Driver(kZX_GetStatusDynamicRate, 0, 0, 0, 0);
    Driver(kZX_GetStatus_11N_Rxrate, 0, 0, 0, 0);
    Driver(kZX_QueryOID, 0x0D010118, SCRATCH(0), 4, 0);
    Driver(kZX_QueryOID, 0x0D01011B, SCRATCH(0), 4, 0);
    Driver(kZX_GetStatusChannel, 0, 0, 0, 0);
    Driver(kZX_GetStatusSignalInfo, SCRATCH(0), SCRATCH(1), 0, 0);
    Driver(kZX_GetExtendedStatistics, SCRATCH(3), 0, 0, 0);
    Driver(kZX_GetStatistics, SCRATCH(3), 0, 0, 0);
}

static void PollPage(void)
{
    if (g_poll == kPollMain)
        PollMainPage();
    else if (g_poll == kPollXp)
        PollXpPage();
}

/* Brings up the simulated adapter and links the strongest open network, as the program's start
 * does on the default scenario; FALSE when that fails within ten seconds. */
static BOOL StartAdapter(void)
{
    DWORD version;
    PWLAN_INTERFACE_INFO_LIST interfaces = NULL;
    DWORD(WINAPI * openHandle)(DWORD, PVOID, PDWORD, PHANDLE);
    DWORD(WINAPI * enumInterfaces)(HANDLE, PVOID, PWLAN_INTERFACE_INFO_LIST*);
    HMODULE service;
    int i;
    g_driver = BenchLoadFromOwnFolder("ZxlLib.dll", 0);
    service = BenchLoadFromOwnFolder("wlanapi.dll", 0);
    if (!g_driver || !service || !ResolveDriver()) return FALSE;
    g_queryInterface = (QueryInterfaceCall)(void (*)(void))GetProcAddress(service, "WlanQueryInterface");
    g_freeMemory = (FreeMemoryCall)(void (*)(void))GetProcAddress(service, "WlanFreeMemory");
    openHandle =
        (DWORD(WINAPI*)(DWORD, PVOID, PDWORD, PHANDLE))(void (*)(void))GetProcAddress(service, "WlanOpenHandle");
    enumInterfaces = (DWORD(WINAPI*)(HANDLE, PVOID, PWLAN_INTERFACE_INFO_LIST*))(void (*)(void))GetProcAddress(
        service, "WlanEnumInterfaces");
    if (!g_queryInterface || !g_freeMemory || !openHandle || !enumInterfaces) return FALSE;
    /* The answers are 32-bit: only the low half of the register is the library's. */
    for (i = 0; i < 8; ++i)
        if ((int)Driver(kZX_SetDefaultAdapterIndex, (uintptr_t)i, 0, 0, 0) && (int)Driver(kZX_Initialize, 0, 0, 0, 0))
            break;
    if (i == 8 || !(int)Driver(kZX_SetSSID, (uintptr_t) "ANY", 0, 0, 0)) return FALSE;
    for (i = 0; i < 100 && !(Driver(kZX_GetStatusMediaStatus, 0, 0, 0, 0) & 0xFF); ++i) Sleep(100);
    if (i == 100) return FALSE;
    if (openHandle(2, NULL, &version, &g_client) != ERROR_SUCCESS) return FALSE;
    if (enumInterfaces(g_client, NULL, &interfaces) != ERROR_SUCCESS) return FALSE;
    if (interfaces->dwNumberOfItems == 0) {
        g_freeMemory(interfaces);
        return FALSE;
    }
    g_interface = interfaces->InterfaceInfo[0].InterfaceGuid;
    g_freeMemory(interfaces);
    return TRUE;
}

static LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        char text[32];
        int i;
        /* Over a hidden window nothing reads the page: it stops, as the program's link page does. */
        if (!IsWindowVisible(window)) {
            KillTimer(window, wParam);
            return 0;
        }
        ++g_count;
        PollPage();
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
    if (message == WM_TIMER) {
        PollBeat();
        return 0;
    }
    return BenchDefaultProc(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show)
{
    HWND window, page;
    int i;
    char text[16] = "";
    UINT beat = 800;
    const char* windowClass = "KvaBenchTickingWindow";
    (void)previous;
    if (GetEnvironmentVariableA("KVA_BENCH_POLL", text, sizeof text)) {
        g_poll = strncmp(text, "xp", 2) == 0 ? kPollXp : kPollMain;
        windowClass = "KvaBenchPollingWindow";
    }
    if (BenchQuitRunning(line, windowClass)) return 0;
    if (GetEnvironmentVariableA("KVA_BENCH_BEAT", text, sizeof text) && atoi(text) > 0) beat = (UINT)atoi(text);
    if (g_poll != kPollNone && !StartAdapter()) return 4;
    if (!BenchRegisterClass(instance, windowClass, WindowProc) ||
        !BenchRegisterClass(instance, "KvaBenchTickingPage", PageProc))
        return 1;
    window = CreateWindowA(windowClass, "ticking window", WS_OVERLAPPEDWINDOW, 100, 100, 750, 460, NULL, NULL, instance,
                           NULL);
    page =
        CreateWindowA("KvaBenchTickingPage", "", WS_CHILD | WS_VISIBLE, 0, 0, 700, 400, window, NULL, instance, NULL);
    for (i = 0; i < 3; ++i)
        g_labels[i] =
            CreateWindowA("STATIC", "0", WS_CHILD | WS_VISIBLE, 20, 20 + 30 * i, 120, 20, page, NULL, instance, NULL);
    ShowWindow(window, show ? show : SW_SHOW);
    UpdateWindow(window);
    if (GetEnvironmentVariableA("KVA_BENCH_WINDOW", text, sizeof text) && strcmp(text, "hidden") == 0)
        ShowWindow(window, SW_HIDE);
    SetTimer(window, 1, beat, NULL);
    SetTimer(page, 2, 1000, NULL);
    return BenchMessageLoop();
}
