#pragma once
#include <windows.h>

// Runs the VI-Zed easy-setup wizard on the calling (main) thread: a chain of modal pages from
// the operation mode to a stored station profile or a set-up access point. Returns when the
// wizard has ended; does nothing while a page of it is open. While it runs the program counts
// as running the easy-setup wizard only (g_bEasySetupOnly).
void RunEasySetupWizard();

// How long the wizard waits for the adapter, in program time, and how often it looks.
constexpr DWORD kEzAdapterWaitMs = 20 * 1000;
constexpr DWORD kEzAdapterPollMs = 100;

// Seam for tests: where the wizard reads whether the adapter is ready (null: the protocol
// driver's flag). Returns the previous reader.
using AdapterReadyReader = bool (*)();
AdapterReadyReader SetAdapterReadyReader(AdapterReadyReader reader);
