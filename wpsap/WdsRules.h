#pragma once
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

// Rules and stored values of the WDS page (WlanAPWDS).

// Peers are counted in one byte.
constexpr int kMaxWdsPeers = 255;

// A byte edit keeps only '0'-'9' and 'A'-'F'.
bool IsWdsByteChar(char ch);
// The byte of an edit's text: upper-cased, left-padded with '0' to two characters, the first
// two converted (HexPairToByte).
BYTE WdsByteFromText(const char* text);

// A dotted address read from the right: the part after the last '.' is the fourth field, and
// so on for at most four parts; missing parts are 0, and a part that is not a number up to
// 255 reads as 0.
void ParseDottedAddress(const char* text, BYTE fields[4]);

// The name-server text: empty with automatic DNS or both addresses 0; one address; or both
// joined by ",". Addresses as IPM_GETADDRESS gives them (first field in the high byte).
std::string WdsNameServerText(bool automatic, DWORD primary, DWORD secondary);
// Splits a stored name-server text at its last ',' (no comma: all of it is the primary).
void SplitNameServerText(const std::string& text, std::string& primary, std::string& secondary);

// WDS_AP_ADDRESS<n> of the install folder's key (6 bytes): false and zeros in out when the
// key or the value is missing or the value is not 6 bytes long.
bool ReadWdsPeerAddress(int n, BYTE out[6]);
// Writes WDS_AP_ADDRESS<n> into the install folder's key; nothing when the key does not open.
void WriteWdsPeerAddress(int n, const BYTE address[6]);
// The stored peers WDS_AP_ADDRESS1, 2, ... up to the first missing one (at most 255), 6 bytes
// each in number order.
std::vector<BYTE> ReadWdsPeerList();
