/*
 * Turns stored records into the rows of the profile list. For each record the flag word is decoded
 * into two indexes of a shared name table, one for the authentication and one for the cipher, and
 * the placeholder default profile gets display texts instead of its stored ones. The record of the
 * survey's own connection is left out, so a row's position need not be its record's index.
 */
#include "station/ProfileListRows.h"

#include <cstring>

#include "station/ProfileList.h"

namespace {

// Indexes of the security-name table (skinkit/SecurityNames.h).
enum {
    kNameOpen = 0,
    kNameShared = 1,
    kNameWpa = 3,
    kNameWpaPsk = 4,
    kNameWpa2 = 5,
    kNameWpa2Psk = 6,
    kName8021x = 7,
    kNameCipherNone = 8,
};

// Copies at most 63 bytes into a zeroed buffer, so a field that lacks its terminator still ends.
// Shorter text stops at its own NUL.
CString Field(const char* text, size_t size)
{
    char copy[64] = {};
    std::memcpy(copy, text, size < sizeof copy - 1 ? size : sizeof copy - 1);
    return CString(copy);
}

void SecurityIndexes(uint32_t flags, int& authIndex, int& cipherIndex)
{
    authIndex = kNameOpen;
    cipherIndex = kNameCipherNone;
    // Without Privacy the other security bits are ignored and the row reads open with no cipher.
    if (!(flags & ProfileFlags::Privacy)) return;
    // Cipher values 0-3 sit in table order after "None".
    cipherIndex = kNameCipherNone +
                  static_cast<int>(GetProfileFlagField(flags, ProfileFlags::CipherMask, ProfileFlags::CipherShift));
    // 802.1X must be decided before AuthMode, whose values are shared: a WPA2 802.1X profile can
    // carry SharedKey there and would be named as such.
    if (flags & ProfileFlags::Ieee8021x) {
        const uint32_t mode =
            GetProfileFlagField(flags, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift);
        authIndex = mode == ProfileIeee8021xMode::Wpa2  ? kNameWpa2
                    : mode == ProfileIeee8021xMode::Wep ? kName8021x
                                                        : kNameWpa;
        return;
    }
    switch (GetProfileFlagField(flags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift)) {
    case ProfileAuthMode::SharedKey:
        authIndex = kNameShared;
        break;
    case ProfileAuthMode::WpaPsk:
        authIndex = kNameWpaPsk;
        break;
    case ProfileAuthMode::Wpa2Psk:
        authIndex = kNameWpa2Psk;
        break;
    default:
        authIndex = kNameOpen;
        break;
    }
}

} // namespace

ProfileListEntry MakeProfileListEntry(const ProfileRecord& record, const CString* names, const CString& defaultText,
                                      const CString& anyText)
{
    ProfileListEntry row;
    row.kind = (record.dwFlags & ProfileFlags::Default) ? kProfileRowDefault : kProfileRowOther;
    const CString name = Field(record.szProfileName, sizeof record.szProfileName);
    const bool placeholder = IsPlaceholderDefaultProfileName(name);
    // The placeholder row shows a translated name, which may differ from the name in the record.
    row.name = placeholder ? defaultText : name;
    row.ssid = placeholder ? anyText : Field(record.szSsid, 32);
    row.privacy = (record.dwFlags & ProfileFlags::Privacy) ? 1 : 0;
    row.infrastructure = (record.dwFlags & ProfileFlags::Infrastructure) ? 1 : 0;
    int authIndex = 0, cipherIndex = 0;
    SecurityIndexes(record.dwFlags, authIndex, cipherIndex);
    // Without a name table the two texts are simply not set.
    if (names) {
        row.authText = names[authIndex];
        row.cipherText = names[cipherIndex];
    }
    row.channel = record.wChannel;
    return row;
}

void BuildProfileListRows(const ProfileRecord* records, int count, const CString* names, const CString& defaultText,
                          const CString& anyText, std::vector<ProfileListEntry>& rows)
{
    rows.clear();
    for (int k = 0; k < count; ++k) {
        if (std::strncmp(records[k].szProfileName, kSurveyConnectProfileName, sizeof records[k].szProfileName) == 0)
            continue;
        rows.push_back(MakeProfileListEntry(records[k], names, defaultText, anyText));
        // The twin place is counted over the full record array, not over the rows, so
        // FindProfileTwin can find the record again from its stored name and this place.
        rows.back().twin = ProfileTwinPlace(records, count, k);
    }
}

bool IsPlaceholderDefaultProfileName(const char* name)
{
    return std::strcmp(name, kPlaceholderDefaultProfileName) == 0;
}
