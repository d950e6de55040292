#pragma once
#include <windows.h>

#include "classlib/CString.h"

// The workers that switch the adapter between station, access-point and mesh operation.
// Each talks only to the driver, sharing and address libraries, the shared flags and the
// progress window; its starter resets its idle event before starting it, and the worker
// signals the event and leaves its done flag as its last actions. The visible consequences
// are applied later on the main thread by the frame's mode-state refresh.

// Back to station operation: sharing off, the adapter back on DHCP, the adapter's AP mode
// left unless the hosted network runs. The shut-down also calls it directly.
UINT SWtoStationThread(LPVOID param);

// To access-point operation (the adapter's own AP mode); the hosted network is turned off
// from Windows 7 on.
UINT SWtoAPThread(LPVOID param);

// To the mesh role g_nMeshType, applied no earlier than 8 s after the adapter left its old
// role; then the default profile is linked.
UINT SWtoMeshThread(LPVOID param);

// The progress dialog's caption of the mode switches ([MessageBox] Msg10_Title).
CString ModeSwitchWaitTitle();

// Resets the worker's idle event and starts it (normal priority). FALSE when the event is
// not signalled (a switch of that kind runs) or the thread cannot start.
BOOL StartModeSwitchWorker(UINT (*worker)(LPVOID), LPVOID param);

// The mesh switch's progress text: every "..." of `text` followed by the role, "(MP)..",
// "(MAP)..", "(MPP).." or "(MSTA).." for roles 1 to 4; other roles leave the text.
CString MeshSwitchText(const CString& text, int meshType);
