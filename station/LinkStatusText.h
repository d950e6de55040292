#pragma once
#include <windows.h>

// The driver's link state as the texts of the tray, the general page and the link thread.
// Writes the status text (at most 63 characters), the network-type text (at most 31), the
// SSID with each "&" doubled for display (doubled once more while connected; at most 51
// characters) and the 6-byte BSSID. Returns whether the station is connected. An adapter
// that reports itself gone is handed to the frame's adapter-removal handling.
bool GetLinkStatusText(char (&statusText)[64], char (&netTypeText)[32], char (&ssid)[52], BYTE (&bssid)[6]);
