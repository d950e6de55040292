#pragma once
#include <windows.h>

// The workers that switch the adapter between station and access-point operation. Each
// resets nothing itself: its starter resets the idle event before starting it, and the
// worker signals the event and leaves its done flag as its last actions. The visible
// consequences are applied later on the main thread by the frame's mode-state refresh.

// To access-point operation (the adapter's own AP mode); the hosted network is turned off
// from Windows 7 on.
UINT SWtoAPThread(LPVOID param);

// Back to station operation. Stand-in: leaves the adapter's AP mode and refreshes the
// hosted-network state; switching connection sharing off and the DHCP wait come with the
// sharing support.
UINT SWtoStationThread(LPVOID param);

// Resets the worker's idle event and starts it (normal priority). FALSE when the event is
// not signalled (a switch of that kind runs) or the thread cannot start.
BOOL StartModeSwitchWorker(UINT (*worker)(LPVOID), LPVOID param);
