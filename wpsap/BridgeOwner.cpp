/*
 * Keeps one process-wide value behind a setter and a getter.
 */
#include "wpsap/BridgeOwner.h"

namespace {
DWORD g_bridgeOwnerValue = 0;
}

void SetBridgeOwnerValue(DWORD value) { g_bridgeOwnerValue = value; }

DWORD GetBridgeOwnerValue() { return g_bridgeOwnerValue; }
