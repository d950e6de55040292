#pragma once
#include <windows.h>

// The worker behind the Disable Adapter box of the frame's dialog bar: disables the adapter
// in Windows (g_bDisableRequested) or enables it again, through the x64drv tool on 64-bit
// Windows and the driver library elsewhere, then refreshes the dialog bar. Parameter: the
// frame.
UINT DisabledeviceNicThread(LPVOID frame);

// How long (program time) the worker waits for x64drv to finish.
constexpr DWORD kAdapterToolWaitMs = 30000;

// Runs "x64drv <state> <adapter>" from the program folder, minimised, and waits for it.
// Nothing is started for an adapter name that is not a brace GUID. True when the tool ran
// and ended with exit code 0.
bool RunAdapterSwitchTool(int state, const char* adapterName);
