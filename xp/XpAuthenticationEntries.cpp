/*
 * Maps between the profile editor's authentication list and the flags word of a stored record.
 * XpAuthenticationKinds builds the list as kinds, and a kind is then the key to its text, its
 * encryption choices and its stored meaning. XpEntryOfRecord goes the other way, from stored flags
 * to the kind to select.
 */
#include "xp/XpAuthenticationEntries.h"

#include "sim/include/ProfileRecord.h"
#include "station/ProfileEditorTables.h"

std::vector<int> XpAuthenticationKinds(const XpAuthListSwitches& s)
{
    // Ad hoc is tested first and overrides the other switches, apMode included.
    if (s.adHoc) return {kSecurityOpen, kSecurityWpaNone};
    std::vector<int> kinds = {kSecurityOpen, kSecurityShared};
    if (s.apMode) {
        // The access point's list is the main edition's.
        if (!s.apWpaPskDisabled) kinds.push_back(kSecurityWpaPsk);
        if (!s.apWpa2Disabled) kinds.push_back(kSecurityWpa2Psk);
        return kinds;
    }
    kinds.push_back(kSecurityWpaPsk);
    if (!s.wpa2Disabled) kinds.push_back(kSecurityWpa2Psk);
    // The CCKM entries come after this return, so cckmShown has no effect without offer8021x. A
    // station with offer8021x, wpa2Disabled and cckmShown set gets six entries: Open, Shared,
    // WPA-PSK, WPA 802.1X, WEP 802.1X and WPA CCKM.
    if (!s.offer8021x) return kinds;
    kinds.push_back(kSecurityWpa8021x);
    if (!s.wpa2Disabled) kinds.push_back(kSecurityWpa28021x);
    kinds.push_back(kSecurityWep8021x);
    if (s.cckmShown) {
        kinds.push_back(kSecurityWpaCckm);
        if (!s.wpa2Disabled) kinds.push_back(kSecurityWpa2Cckm);
    }
    return kinds;
}

const char* XpAuthenticationText(int kind)
{
    switch (kind) {
    case kSecurityWpaCckm:
        return "WPA CCKM";
    case kSecurityWpa2Cckm:
        return "WPA2 CCKM";
    case kSecurityWpaNone:
        return "WPA-None";
    default:
        // The range test guards the index into AuthenticationNames; a kind outside it gives an
        // empty string, not null.
        return kind >= kSecurityOpen && kind <= kSecurityWep8021x ? AuthenticationNames[kind] : "";
    }
}

std::vector<int> XpEncryptionChoices(int kind, bool meshMode)
{
    switch (kind) {
    case kSecurityOpen:
        if (meshMode) return {kEncryptionNone};
        return {kEncryptionNone, kEncryptionWep};
    case kSecurityShared:
    case kSecurityWep8021x:
        return {kEncryptionWep};
    case kSecurityWpaPsk:
    case kSecurityWpa2Psk:
    case kSecurityWpa8021x:
    case kSecurityWpa28021x:
    case kSecurityWpaCckm:
    case kSecurityWpa2Cckm:
    case kSecurityWpaNone:
        return {kEncryptionTkip, kEncryptionAes};
    default:
        return {};
    }
}

XpEntryMeaning XpMeaningOfEntry(int kind)
{
    // The Wpa mode here is a filler that means nothing while ieee8021x is false; Open and Shared
    // keep these starting values.
    XpEntryMeaning m = {AuthModeOfKind(kind, ProfileAuthMode::OpenSystem), false, ProfileIeee8021xMode::Wpa, false};
    switch (kind) {
    case kSecurityWpaPsk:
    case kSecurityWpa2Psk:
    case kSecurityWpaNone:
        m.personalKey = true;
        break;
    case kSecurityWpa8021x:
    case kSecurityWpa28021x:
    case kSecurityWep8021x:
    case kSecurityWpaCckm:
    case kSecurityWpa2Cckm:
        m.ieee8021x = true;
        m.ieee8021xMode = Ieee8021xModeOfKind(kind);
        break;
    default:
        break;
    }
    return m;
}

int XpEntryOfRecord(uint32_t flags, bool adHocList)
{
    if (flags & ProfileFlags::Ieee8021x) {
        switch (GetProfileFlagField(flags, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift)) {
        case ProfileIeee8021xMode::Wpa:
            return kSecurityWpa8021x;
        case ProfileIeee8021xMode::Wpa2:
            return kSecurityWpa28021x;
        case ProfileIeee8021xMode::Wep:
            return kSecurityWep8021x;
        case ProfileIeee8021xMode::WpaCckm:
            return kSecurityWpaCckm;
        case ProfileIeee8021xMode::Wpa2Cckm:
            return kSecurityWpa2Cckm;
        default:
            return kSecurityUnknown;
        }
    }
    const uint32_t authMode = GetProfileFlagField(flags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift);
    if (adHocList) return authMode == ProfileAuthMode::OpenSystem ? kSecurityOpen : kSecurityWpaNone;
    // Ordered by the two-bit authentication field; the mask keeps the index within the four
    // elements. Flags of 4 hold 2 in bits 1-2, which selects WPA-PSK.
    const int byAuthMode[] = {kSecurityOpen, kSecurityShared, kSecurityWpaPsk, kSecurityWpa2Psk};
    return byAuthMode[authMode & 3];
}
