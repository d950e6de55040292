#pragma once
#include <windows.h>

// The soft-AP worker: brings the hosted network's own network up (its address, the DHCP
// tool) and shares a public connection to it, or takes all of that down again and stops the
// hosted network. Only the soft-AP general page starts it, one run at a time
// (g_bSoftApBusy). The worker never touches the page: it asks the page's window, which
// answers on the user-interface thread.

// Sent by the worker to the page window: fill the list of public connections (the worker
// waits for the answer, whose outcome it reads in g_szSharedConnection).
constexpr UINT WM_SOFTAP_FILL_SHARED_LIST = WM_USER + 0x1A0;
// Posted by the worker to the page window: refresh the page's state.
constexpr UINT WM_SOFTAP_REFRESH_STATUS = WM_USER + 0x1A1;

// The hosted network's address while it serves clients, and the one it gets back when the
// sharing is taken down.
inline constexpr char kSoftApServingAddress[] = "192.168.100.1";
inline constexpr char kSoftApIdleAddress[] = "192.168.173.1";
inline constexpr char kSoftApMask[] = "255.255.255.0";
// Address polls after the request before the worker gives up (100 ms apart).
constexpr int kSoftApAddressPolls = 301;
constexpr DWORD kSoftApAddressPollMs = 100;
constexpr DWORD kSoftApSettleMs = 1000;

// Starts the worker for the page window `page` (the run's kind is in g_bSoftApStartRequested
// and g_bSharingOnly). Refused (false) while a soft-AP or sharing run is under way; sets
// g_bSoftApBusy before the thread starts.
bool StartSoftApWorker(HWND page);

// The thread procedure (parameter: the page window). 1 when the run went through, 0 when the
// hosted network never got its address.
UINT SoftApWorkerThread(LPVOID page);

// Runs the DHCP tool of the program folder hidden with "-v" (start) or "-q" (stop).
void RunDhcpTool(const char* switchText);
