#pragma once
// The profile editor's decisions that do not need its window: the authentication kind of a
// list text, the effective encryption, the checks of keys and passphrases, and the texts and
// numbers the editor shows. The editor gathers its controls' state and asks these.

#include <cstdint>

#include "classlib/CString.h"
#include "sim/include/ProfileRecord.h"

// The editor's authentication kinds, in the order of AuthenticationNames.
enum SecurityKind {
    kSecurityUnknown = -1,
    kSecurityOpen = 0,
    kSecurityShared = 1,
    kSecurityWpaPsk = 2,
    kSecurityWpa2Psk = 3, // also the ad hoc "WPA2-Personal"
    kSecurityWpa8021x = 4,
    kSecurityWpa28021x = 5,
    kSecurityWep8021x = 6,
    // The XP edition's own entries: "WPA CCKM", "WPA2 CCKM" and the ad hoc "WPA-None".
    kSecurityWpaCckm = 7,
    kSecurityWpa2Cckm = 8,
    kSecurityWpaNone = 9,
};

// Effective encryption: 0 none, 1 WEP, 2 TKIP, 3 AES.
enum EffectiveEncryption { kEncryptionNone = 0, kEncryptionWep = 1, kEncryptionTkip = 2, kEncryptionAes = 3 };

// The kind of a list entry's text: the first table entry found inside the text wins. The ad
// hoc table knows only the Open text (0) and "WPA2-Personal" (3); the infrastructure table
// all seven kinds. -1 when nothing matches.
int SecurityKindFromText(const char* text, bool adHoc, const char* openText, const char* sharedText);

// The encryption list's position plus the offset of the kind's list, so that the result
// reads 0 none, 1 WEP, 2 TKIP, 3 AES.
int EffectiveEncryptionOf(int position, int kind, bool infrastructure);

// WPA2 is offered in the current mode: as access point unless AP_WPA2 is off, as station
// unless WPA2 is off.
bool Wpa2Allowed(bool apMode, bool wpa2Disabled, bool apWpa2Disabled);

// The WEP key check of a key index change: the key and its confirmation are the same text of
// 0, 10 or 26 characters, all hexadecimal digits (either case), as the save turns them into
// the key's bytes. What is wrong, first failure first: a text of another length, then two
// different texts, then a character that is no hexadecimal digit.
enum class WepKeyPairProblem { None, Mismatch, Length, NotHexadecimal };
WepKeyPairProblem CheckWepKeyPair(const char* key, const char* confirm);
bool WepKeyPairAcceptable(const char* key, const char* confirm);

// A key table entry the save can turn into key bytes: 5 or 13 characters (ASCII form) or 10 or
// 26 hexadecimal digits.
bool IsSavableWepKeyTextLength(size_t length);

// What is wrong with a WPA passphrase and its confirmation, in the order the save checks.
enum class PassphraseProblem { None, Mismatch, TooShort, TooLong, NotHexadecimal };
// maxLength: 64 characters; exactly 64 must all be hexadecimal digits.
PassphraseProblem CheckPassphrase(const char* text, const char* confirm);

// The pairwise master key of a checked passphrase: 64 hexadecimal digits are the key itself,
// 8 to 63 characters are derived with the SSID. False (pmk untouched) for any other text.
bool PmkFromPassphrase(const char* text, const char* ssid, unsigned char pmk[32]);

// AuthMode bits of a kind; kind -1 keeps `current`.
uint32_t AuthModeOfKind(int kind, uint32_t current);

// The Ieee8021xMode an 802.1X kind stands for (WPA2 802.1X: WPA2, the CCKM kinds: theirs,
// "WEP 802.1x": WEP); WPA for any other kind.
uint32_t Ieee8021xModeOfKind(int kind);

// The key index a stored record shows: 0-3 as stored; the survey mark 0xFFFF and any value
// out of range give 0, so the key table is never indexed outside its four entries.
int KeyIndexToShow(uint16_t storedKeyIndex);

// One entry of the channel list: "6  (2437MHZ)" (two blanks below channel 10), "11 (2462MHZ)".
CString ChannelEntryText(int channel, int frequency, const char* unit);

// First position of `channel` among count channels; 0 when it is not there.
int FindChannelPosition(const unsigned char* channels, int count, int channel);

// Every byte of the SSID is below 0x80.
bool IsAsciiSsid(const char* ssid);

// The record is Windows 7's hosted-network profile (OS code 109 and above, name containing
// "HOSTED_NETWORK_PROFILE").
bool IsHostedNetworkProfile(const char* profileName, int osCode);

// A WEP key typed as ASCII: two upper-case hexadecimal digits per character, in order.
CString AsciiKeyToHexText(const char* text);
