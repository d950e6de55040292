#pragma once
#include <windows.h>

// Ends the process at once with `code` (the shut-down's shortcut while a skin popup is open).
void EndProcessNow(UINT code);

// Seam for tests: `end` runs instead of ending the process (nullptr restores the real end).
using ProcessEnder = void (*)(UINT code);
void SetProcessEndForTests(ProcessEnder end);
