/*
 * Builds a complete WPA2-PSK profile from the exchanged values and puts it into the stored list.
 * The fixed profile name is the key: it finds the older record to replace and the new one to mark
 * as default.
 */
#include "VureDeroduProfile.h"

#include <cstring>

#include "station/ProfileList.h"
#include "station/TextFormat.h"

const char kVureDeroduProfileName[] = "VureDerodu";

// A null ssid leaves the name empty, but bssid and key must point to 6 and 32 readable bytes.
void BuildVureDeroduProfile(const char* ssid, const BYTE bssid[6], BYTE channel, const BYTE key[32],
                            ProfileRecord* record)
{
    // strncpy adds no terminator when it reaches its limit, so the profile name relies on this
    // zeroing for its end.
    std::memset(record, 0, sizeof *record);
    std::strncpy(record->szProfileName, kVureDeroduProfileName, sizeof record->szProfileName - 1);
    if (ssid) std::strncpy(record->szSsid, ssid, 32);
    std::memcpy(record->bssid, bssid, 6);
    record->dwFlags = ProfileFlags::Privacy | (ProfileAuthMode::Wpa2Psk << ProfileFlags::AuthModeShift) |
                      ProfileFlags::Infrastructure | (ProfileCipher::Aes << ProfileFlags::CipherShift);
    record->wChannel = channel;
    record->dwWpaInfo = kWpaInfoUsed;
    record->dwGroupCipher = WpaCipherSuite::Aes;
    record->dwPairwiseCipher = WpaCipherSuite::Aes;
    record->dwAkmSuite = AkmSuite::Wpa2Psk;
    BytesToHexString(key, 32, record->szKeyText, 64, true);
    record->dwKeyTextLength = kKeyTextHexLength;
    std::memcpy(record->pmk, key, 32);
}

bool PlaceVureDeroduProfile(ProfileRecord* records, int* count, const ProfileRecord& record)
{
    int n = *count;
    // Deleting first frees a slot, so a full list that already holds this name still takes the new
    // record.
    if (FindProfile(records, n, kVureDeroduProfileName) >= 0) n = DeleteProfile(records, n, kVureDeroduProfileName);
    if (n >= kMaxProfiles) {
        *count = n;
        return false;
    }
    records[n++] = record;
    MarkDefaultProfile(records, n, kVureDeroduProfileName);
    *count = n;
    return true;
}
