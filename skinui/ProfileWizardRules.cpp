/*
 * Turns texts and list positions from the wizard, the profile editor and scanned rows into
 * choices, without touching a window or keeping state. One group maps security kinds to and from
 * the editor's entries and picks the step that follows. The other compares a row's texts with the
 * name table and answers with a list position or an editor entry, or with -1 or null when nothing
 * fits. Between them these functions read `names` up to entry 11, so the table needs at least
 * twelve strings.
 */
#include "skinui/ProfileWizardRules.h"

#include <cstring>

namespace {

// Security-name table entries of a network row.
enum {
    kRowOpen = 0,
    kRowWep = 2,
    kRowWpa = 3,
    kRowWpaPsk = 4,
    kRowWpa2 = 5,
    kRowWpa2Psk = 6,
    kRow8021x = 7,
    kCipherNone = 8,
    kCipherWep = 9,
    kCipherTkip = 10,
    kCipherAes = 11,
};

bool Is(const CString& text, const char* other) { return std::strcmp(text.GetString(), other) == 0; }

} // namespace

std::vector<int> WizardKindsListed(bool adHoc)
{
    if (adHoc) return {kWizardDisable, kWizardWep};
    return {kWizardDisable, kWizardWep, kWizardWpaPsk, kWizardWpa2Psk, kWizardWpa, kWizardWpa2, kWizard8021x};
}

int WizardKindForEditor(const CString& authentication, const CString& encryption)
{
    // Open System stands for two kinds, so the encryption decides: "WEP" gives WEP, anything else
    // Disable.
    if (Is(authentication, "Open System")) return Is(encryption, "WEP") ? kWizardWep : kWizardDisable;
    if (Is(authentication, "Shared Key")) return kWizardWep;
    if (Is(authentication, "WPA-PSK")) return kWizardWpaPsk;
    if (Is(authentication, "WPA2-PSK")) return kWizardWpa2Psk;
    if (Is(authentication, "WPA 802.1X")) return kWizardWpa;
    if (Is(authentication, "WPA2 802.1X")) return kWizardWpa2;
    // The small x matters: the comparison is case-sensitive, and "WEP 802.1X" would fall through
    // to Disable.
    if (Is(authentication, "WEP 802.1x")) return kWizard8021x;
    return kWizardDisable;
}

const char* EditorAuthenticationForKind(int kind)
{
    switch (kind) {
    case kWizardWpaPsk:
        return "WPA-PSK";
    case kWizardWpa2Psk:
        return "WPA2-PSK";
    case kWizardWpa:
        return "WPA 802.1X";
    case kWizardWpa2:
        return "WPA2 802.1X";
    case kWizard8021x:
        return "WEP 802.1x";
    default:
        return nullptr;
    }
}

WizardStep StepAfterType(int kind, bool addMode, int eapIndex)
{
    switch (kind) {
    case kWizardDisable:
        return WizardStep::Summary;
    case kWizardWep:
        return WizardStep::Wep;
    case kWizardWpaPsk:
    case kWizardWpa2Psk:
        return WizardStep::Psk;
    case kWizardWpa:
    case kWizardWpa2:
    case kWizard8021x:
        // Adding starts these kinds at the TLS step whatever eapIndex holds. Editing follows the
        // list position: 4 gives PEAP, while 2 gives None.
        if (addMode) return WizardStep::Tls;
        if (eapIndex == kEapIndexTls) return WizardStep::Tls;
        if (eapIndex == kEapIndexPeap) return WizardStep::Peap;
        return WizardStep::None;
    default:
        return WizardStep::None;
    }
}

WizardStep StepAfterTypeByEapText(int kind, const CString& eapText)
{
    // The three 802.1X kinds are not passed on, so the false and -1 given here have no effect.
    if (kind != kWizardWpa && kind != kWizardWpa2 && kind != kWizard8021x) return StepAfterType(kind, false, -1);
    if (eapText == "PEAP") return WizardStep::Peap;
    if (eapText == "TTLS") return WizardStep::Ttls;
    return WizardStep::Tls;
}

int InfrastructureAuthenticationIndex(const CString& rowAuthentication, const CString* names)
{
    // The position in this array is the answer, so its order must follow the editor's list, not
    // the table: a row named like entry 4 gives 2.
    const int rows[] = {kRowOpen, kRowWep, kRowWpaPsk, kRowWpa2Psk, kRowWpa, kRowWpa2, kRow8021x};
    for (int index = 0; index < static_cast<int>(sizeof rows / sizeof rows[0]); ++index)
        if (Is(rowAuthentication, names[rows[index]].GetString())) return index;
    return -1;
}

const char* AdHocAuthenticationText(const CString& rowAuthentication, const CString* names)
{
    // Both rows share one entry here; EditorEncryptionText sets them apart by choosing "WEP" for
    // the second.
    if (Is(rowAuthentication, names[kRowOpen].GetString()) || Is(rowAuthentication, names[kRowWep].GetString()))
        return "Open System";
    if (Is(rowAuthentication, names[kRowWpa2Psk].GetString())) return "WPA2-Personal";
    return nullptr;
}

const char* EditorEncryptionText(const CString& rowAuthentication, const CString& rowCipher, bool adHoc,
                                 const CString* names)
{
    // Must come before the cipher tests, or an ad hoc WEP row reporting no cipher would give
    // "Disabled".
    if (adHoc && Is(rowAuthentication, names[kRowWep].GetString())) return "WEP";
    if (Is(rowCipher, names[kCipherNone].GetString())) return "Disabled";
    if (Is(rowCipher, names[kCipherWep].GetString())) return "WEP";
    if (Is(rowCipher, names[kCipherTkip].GetString())) return "TKIP";
    if (Is(rowCipher, names[kCipherAes].GetString())) return "AES";
    return nullptr;
}

bool IsDebugUnlock(const char* name, const char* ssid, const char* unlockName, const char* unlockSsid)
{
    // An empty unlock text never unlocks, even when the fields compared with it are empty too.
    if (!name || !ssid || !unlockName || !unlockSsid || !*unlockName || !*unlockSsid) return false;
    return std::strcmp(name, unlockName) == 0 && std::strcmp(ssid, unlockSsid) == 0;
}
