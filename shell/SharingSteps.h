#pragma once
#include <windows.h>

#include "classlib/CString.h"
#include "sim/include/NetAddrLib.h"

// Steps that the mode-switch and sharing workers share: the connection-sharing pair of the
// sharing library and the adapter's way back from the soft-AP address to DHCP.

// The address the soft AP gives the adapter.
inline constexpr char kSoftApAddress[] = "192.168.100.1";
// The address an access point of the adapter's firmware gives it (the XP edition leaves it too).
inline constexpr char kOldApAddress[] = "192.168.0.1";

// Asks the sharing library for the current pair into g_nIcsEnabled, g_szIcsPrivateName and
// g_szIcsPublicName (both cleared first). The library's answer.
bool QuerySharingPair();
// Ends the sharing of the reported pair (g_nIcsEnabled becomes 0). The library's answer.
bool SwitchSharingOffForPair();

// The adapter's current address in an address block: the first record's, except from
// Windows 7 on when that record is the hosted network's virtual adapter ("Virtual WiFi..."):
// then the second record's.
CString CurrentAddressOf(const IpInformationBlock& block, int osVersion);

// Reads the adapter's address block (MAC address, then GetIpInformation) into a zeroed block.
// The library's answer.
bool ReadAdapterAddressBlock(IpInformationBlock* block);

// The adapter's address as the first record of its address block gives it ("0.0.0.0" without
// one); empty when the block cannot be read.
CString ReadAdapterAddress();

// Puts the adapter back on DHCP until it has left the soft-AP address: while the address is
// the soft-AP one and tries remain (5), asks for DHCP, waits 2 s and reads the address again.
// The first round always runs. False when *stop was set during a wait (the rest is skipped).
bool ReturnToDhcpFromSoftApAddress(const BYTE* stop);
