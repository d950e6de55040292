#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/CString.h"

// Rules of the skin's access-point configuration page, apart from its window.

// Security kinds of the page's list, in list order.
enum { kApSecurityDisable = 0, kApSecurityWep = 1, kApSecurityWpaPsk = 2, kApSecurityWpa2Psk = 3 };
// WEP key length list.
enum { kApWep64 = 0, kApWep128 = 1 };

// The page's security kinds for the entries of the access-point view's profile editor, in list
// order: Disable and WEP (on the editor's Open and Shared entries), then WPA-PSK and WPA2-PSK
// only where the editor's authentication list holds an entry of that text (its list follows
// the adapter's mode and the [UI Config] switches, and the page offers nothing it lacks).
// `names` are the editor's entry texts by kind: Open, Shared, "WPA-PSK", "WPA2-PSK".
std::vector<int> ApSecurityKindsOffered(const std::vector<std::string>& editorEntries, const char* const names[4]);

// The editor's entry (a kind of `names` above) that a page kind chooses: Open for Disable and
// for WEP with open authentication, Shared for WEP with shared authentication, WPA-PSK and
// WPA2-PSK for themselves; -1 for any other page kind.
int EditorEntryForApSecurity(int pageKind, bool wepShared);

// The kind of an editor entry text among `names` (exact text), -1 for any other entry.
int EditorEntryOfText(const std::string& text, const char* const names[4]);

// What the check before saving found; each refusal names the text the page shows.
enum class ApInputVerdict {
    Passes,
    SsidEmpty, // IDS_ADHOCINPUTSSID
    NoChannel, // no message
    PassphraseEmpty, // WEP keys from a pass phrase, and none typed: IDS_MSG_PASSPHRASE_EMPTY
    WepKeyEmpty, // IDS_MSG_WPS_WEPKEY_ERROR2
    WepKeyError1, // 64 bits, 10 characters not all hexadecimal digits
    WepKeyError2, // 64 bits, neither 5 nor 10 characters
    WepKeyError3, // 128 bits, 26 characters not all hexadecimal digits
    WepKeyError4, // 128 bits, neither 13 nor 26 characters
    PreKeyError // pre-shared key of a wrong length, or 64 characters not all hexadecimal digits
};

struct ApConfigInput {
    bool ssidEmpty = true;
    bool channelSelected = false;
    int securityKind = kApSecurityDisable;
    int wepLength = kApWep64; // list index; any other than 0 counts as 128 bits
    bool wepFromPassphrase = false; // the Pass Phrase radio is chosen
    std::string passphrase;
    std::string wepKey;
    std::string preSharedKey;
};

// First failure wins: SSID, channel, then the key of the chosen kind (for WEP made from a pass
// phrase, the pass phrase first).
ApInputVerdict CheckApConfigInput(const ApConfigInput& input);

class CLanguageTable;
// The text of `texts` the page shows for a verdict; null for those that show none.
const CString* ApInputVerdictText(ApInputVerdict verdict, const CLanguageTable& texts);

// A WEP key as the page's key edit holds it, in the hexadecimal form the profile editor's key
// edits take: 5 or 13 characters give each character's byte as two digits (typedAsHex false);
// 10 or 26 hexadecimal digits of either case give the same digits in upper case (typedAsHex
// true). Any other text: the verdict of the key check (WepKeyEmpty, WepKeyError1-4), hex untouched.
ApInputVerdict WepKeyToEditorHex(const std::string& key, int wepLength, std::string& hex, bool& typedAsHex);

// The text the key edit shows for the editor's hexadecimal key: the digits themselves when the
// last saved key was typed as digits, else the characters they encode (what converts, possibly
// nothing, where the bytes are not printable).
std::string WepKeyShownFromHex(const std::string& hex, bool typedAsHex);

// The WEP key length list entry for the editor's key text of `length` characters (13 or 26
// mean 128 bits, everything else 64).
int WepLengthForKeyText(size_t length);

// The bridge word of the soft-AP profile for the adapter of the given display name: 0x10000
// plus the byte sum (bytes unsigned) of the name, the sum kept to the low 16 bits.
uint32_t BridgeWordForName(const char* name);
// The first name whose byte sum matches the word's low 16 bits, when the word has its bridge
// bit; -1 otherwise.
int FindBridgeAdapter(const std::vector<CString>& names, uint32_t word);
