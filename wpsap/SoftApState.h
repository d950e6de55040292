#pragma once
#include <windows.h>

// State of the soft-AP general page and its worker that lives longer than one page (each of
// the three set views holds such a page). g_bSoftApBusy, g_bVWiFiIcsEnabled, g_szSoftApGuid
// and the sharing pair (g_nIcsEnabled, g_szIcsPrivateName, g_szIcsPublicName) live in base.

enum { kSharedConnectionSize = 128 };

extern BYTE g_bSoftApStartRequested; // the start box was checked when the worker was last asked
extern BYTE g_bSharingOnly; // the next worker run changes only the sharing
extern BYTE g_bIcsAllowed; // sharing may be offered (not on the Starter edition)
extern BYTE g_bRefillSharedList; // the next refresh fills the public-connection list
extern BYTE g_bApPageFresh; // set by OnInitDialog; the first activation refreshes
extern int g_nApIcsEntryCount; // rows of the page's connection table
extern char g_szSharedConnection[kSharedConnectionSize]; // the chosen public connection, "" when none
extern int g_nAutoSelectTicks; // refreshes counted while the choice is automatic
extern int g_nFastAdapterChanges; // checks in a row that found another fastest adapter
extern BYTE g_bIcsBoxBusy; // the sharing box's handler runs

// Puts the state above back to its start values.
void ResetSoftApState();
