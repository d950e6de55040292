#pragma once
// The XP profile editor's authentication entries: which entries its list offers in which
// configuration, the encryption entries each one offers, and what each one stores. The editor
// keeps the kind of every entry by its position, so an entry means the same wherever it
// stands (with WPA2 switched off, in an access point's list or in the ad hoc list).
#include <cstdint>
#include <vector>

#include "station/ProfileEditorRules.h"

// What decides the entries of the list.
struct XpAuthListSwitches {
    bool adHoc = false; // ad hoc record or mesh mode: the Open text and "WPA-None"
    bool apMode = false; // the adapter is an access point: personal entries only
    bool wpa2Disabled = false; // WPA2_ENABLE "0"
    bool apWpa2Disabled = false; // AP_WPA2_ENABLE missing, empty or "0"
    bool apWpaPskDisabled = false; // AP_Mode_WPA_PSK_ENABLE "0"
    bool offer8021x = true; // the station's 802.1X entries
    bool cckmShown = false; // CCX_CCKM_SHOW "1": the two CCKM entries
};

// The SecurityKind of each entry, in list order.
std::vector<int> XpAuthenticationKinds(const XpAuthListSwitches& switches);

// The text of an entry: the Open and Shared texts of the editor's tables, "WPA-PSK",
// "WPA2-PSK", "WPA 802.1X", "WPA2 802.1X", "WEP 802.1x", "WPA CCKM", "WPA2 CCKM", "WPA-None".
const char* XpAuthenticationText(int kind);

// The encryption entries an entry offers, as EffectiveEncryption values in list order: Open
// "Disabled" and (not in mesh mode) "WEP"; Shared and "WEP 802.1x" "WEP"; every WPA, WPA2,
// CCKM and WPA-None entry "TKIP", "AES". Empty for an unknown kind.
std::vector<int> XpEncryptionChoices(int kind, bool meshMode);

// What an entry stores in the flags word.
struct XpEntryMeaning {
    uint32_t authMode; // bits 1-2
    bool ieee8021x; // bit 4
    uint32_t ieee8021xMode; // bits 5-7, with the 802.1X bit only
    bool personalKey; // a passphrase or hexadecimal key is typed (WPA-PSK, WPA2-PSK, WPA-None)
};
XpEntryMeaning XpMeaningOfEntry(int kind);

// The entry a stored record selects: its 802.1X kind, else (ad hoc or mesh) Open or
// WPA-None, else its authentication bits.
int XpEntryOfRecord(uint32_t flags, bool adHocList);
