#pragma once
// The NDIS forms of link figures that the link-information block reports.

#include <windows.h>
#include <wlanapi.h>

// Signal percentage from an RSSI in dBm (limited to -200 .. -10 first).
int PelRssiPercent(LONG rssi);
// NDIS encryption status of a cipher, and NDIS authentication mode of an algorithm.
int PelNdisEncryptionStatus(DOT11_CIPHER_ALGORITHM cipher);
int PelNdisAuthenticationMode(DOT11_AUTH_ALGORITHM auth);
