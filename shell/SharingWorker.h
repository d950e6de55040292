#pragma once
#include <windows.h>

// The connection-sharing worker of the access point: shares a chosen public adapter's
// connection through the utility's adapter, or removes that sharing. Started by the sharing
// dialog, the easy-setup wizard and the soft-AP sharing page (through the shell-service
// slot); one at a time (SetPublicNicIdleEvent), and never beside the soft-AP worker, which
// changes the same sharing (g_bSoftApBusy); ended early by the Station command.

// The sharing library's wait for its service gives up after this long (program time).
constexpr DWORD kSharingServiceWaitMs = 60000;

// Starts the worker for the public adapter `publicName` (at most 127 characters are kept).
// Nothing in WDS access-point state or while a worker runs. UI type 1 in AP mode only gives
// the adapter its fixed address and starts no worker.
void StartSetPublicNicThread(const char* publicName);

// The worker: shares g_szPublicNicName in access-point state, else removes sharing.
UINT EzSetupNicSetPublicThread(LPVOID param);

// Shares `publicName` to the utility's adapter. True only when sharing was switched on.
// Gives up (false) at each stop of its way: no driver, no address, no sharing service, or a
// stop request (g_bSetPublicNicStop).
bool SetPublicNicSharing(const char* publicName);

// Ends the sharing, forgets the shared connection and waits for DHCP off the soft-AP address.
void ResetPublicNicSharing();

// UI type 1 in AP mode: the adapter's fixed address 169.254.123.1/255.255.255.0, set only
// when it has another one.
void SetAccessPointAddressForCompanion();
