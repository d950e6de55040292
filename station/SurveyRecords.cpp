/*
 * Turns raw site survey records into a sorted list, column texts, list entries and a first
 * profile, and finds the record of the linked network. The column texts and the name indexes read
 * security in the same steps: the privacy field, then the kWpaInfoUsed bit, then the cipher and
 * key management bits. SurveySsid is the common way from the fixed SSID bytes to a string, for
 * display, profiles and comparison. LoadSurveyTexts fills g_SurveyTexts, but the text functions
 * use the table passed to them, which has to be loaded by then.
 */
#include "station/SurveyRecords.h"

#include <cstring>

#include "base/AppConfig.h"
#include "base/Edition.h"

SurveyTexts g_SurveyTexts;
std::vector<NetworkListEntry> g_NetworkListEntries;

namespace {

// Channel, then SSID: the list's order.
bool Greater(const SiteSurveyRecord& a, const SiteSurveyRecord& b)
{
    if (a.channel != b.channel) return a.channel > b.channel;
    // The length limit is needed because an SSID may fill its field without a terminator. Equal
    // records compare as not greater, so the partition below counts them as small.
    return std::strncmp(a.ssid, b.ssid, sizeof a.ssid) > 0;
}

void Swap(SiteSurveyRecord& a, SiteSurveyRecord& b)
{
    SiteSurveyRecord temporary;
    std::memcpy(&temporary, &a, sizeof temporary);
    std::memcpy(&a, &b, sizeof a);
    std::memcpy(&b, &temporary, sizeof b);
}

} // namespace

void SortSurveyList(SiteSurveyRecord* records, int first, int last)
{
    // Both bounds are inclusive: n records are sorted with 0 and n - 1, and an empty list gives -1
    // and returns here.
    if (!records || last - first < 1) return;
    // Two records need their own branch: the loop below would not run for them, since `i` would
    // start at first + 1.
    if (last - first == 1) {
        if (Greater(records[first], records[last])) Swap(records[first], records[last]);
        return;
    }
    // The reference keeps naming the pivot through the loop because the swaps there touch only
    // positions from first + 1 on.
    const SiteSurveyRecord& pivot = records[first];
    // `lastSmall` is the last position known to hold a record not greater than the pivot;
    // `first` itself stands for none.
    int j = first + 1, i = last, lastSmall = first;
    while (j < last && i > first + 1) {
        while (j <= last && !Greater(records[j], pivot)) lastSmall = j++;
        while (i >= first + 1 && Greater(records[i], pivot)) --i;
        if (j <= last && i >= first + 1) {
            if (j > i) break;
            // With channels 6, 11, 1, `j` stops at the 11 and `i` at the 1; this swap gives 6, 1,
            // 11, and the pivot swap after the loop gives 1, 6, 11.
            Swap(records[j], records[i]);
            // The record now at `j` is not greater than the pivot, so the small run ends there;
            // `j` itself moves on in the next pass.
            ++lastSmall;
        }
    }
    if (lastSmall != first) Swap(records[first], records[lastSmall]);
    const int p = lastSmall;
    // Position `p` already holds its final record and is left out, so both parts are shorter than
    // the range and the recursion ends.
    if (p - 1 - first >= 1) SortSurveyList(records, first, p - 1);
    if (last - (p + 1) >= 1) SortSurveyList(records, p + 1, last);
}

int ClampSurveyCount(int count)
{
    if (count < 0) return 0;
    return count > kSurveyCapacity ? kSurveyCapacity : count;
}

CString SurveySsid(const SiteSurveyRecord& record)
{
    char text[33];
    // An SSID has at most 32 bytes; the extra byte ends a full one. A zero byte inside cuts the
    // text there.
    std::memcpy(text, record.ssid, 32);
    text[32] = '\0';
    return CString(text);
}

void LoadSurveyTexts()
{
    static const char kSection[] = "WLanAvailableNetworkPage";
    SurveyTexts& t = g_SurveyTexts;
    t.waitForSearching = ReadStringIni(kSection, "Waitforsearching", "Wait for searching...");
    t.none = ReadStringIni(kSection, "None", "None");
    t.unknown = ReadStringIni(kSection, "Unknown", "Unknown");
    t.wep = ReadStringIni(kSection, "WEP", "WEP");
    t.wep40 = ReadStringIni(kSection, "WEP-40", "WEP-40");
    t.tkip = ReadStringIni(kSection, "TKIP", "TKIP");
    t.aes = ReadStringIni(kSection, "AES", "AES");
    t.wep104 = ReadStringIni(kSection, "WEP-104", "WEP-104");
    t.wpa8021x = ReadStringIni(kSection, "WPA802.1x", "WPA 802.1x");
    t.wpaPsk = ReadStringIni(kSection, "WPAPre-SharedKey", "WPA Pre-SharedKey");
    t.wpa28021x = ReadStringIni(kSection, "WPA2802.1x", "WPA2 802.1x");
    t.wpa2Psk = ReadStringIni(kSection, "WPA2Pre-SharedKey", "WPA2 Pre-SharedKey");
    t.ibss = ReadStringIni(kSection, "IBSS", "IBSS");
    t.infrastructure = ReadStringIni(kSection, "Infrastructure", "Infrastructure");
    t.mesh = ReadStringIni(kSection, "Mesh", "Mesh");
}

namespace {

void Join(CString& text, const CString& part)
{
    // The first part gets no slash, and a set without known bits stays empty, which
    // SurveySecurityColumns replaces with the unknown text.
    if (!text.IsEmpty()) text += "/";
    text += part;
}

} // namespace

CString PairwiseCipherJoin(uint32_t pairwise, const SurveyTexts& texts)
{
    // Pairwise bits 0x6 name WEP-40, TKIP and WEP-104, in that order.
    CString text;
    if (pairwise & 2) Join(text, texts.wep40);
    if (pairwise & 4) Join(text, texts.tkip);
    if (pairwise & 0x10) Join(text, texts.aes);
    // The driver has no bit of its own for the long WEP key: bit 2 stands for both.
    if (pairwise & 2) Join(text, texts.wep104);
    return text;
}

CString KeyManagementJoin(uint32_t keyManagement, const SurveyTexts& texts)
{
    CString text;
    if (keyManagement & 2) Join(text, texts.wpa8021x);
    if (keyManagement & 4) Join(text, texts.wpaPsk);
    if (keyManagement & 0x20) Join(text, texts.wpa28021x);
    if (keyManagement & 0x40) Join(text, texts.wpa2Psk);
    return text;
}

void SurveySecurityColumns(const SiteSurveyRecord& record, const SurveyTexts& texts, CString& encryption,
                           CString& authentication)
{
    // Privacy is tested first, so a record without it shows no encryption even if its WPA fields
    // are filled.
    if (!record.privacy) {
        encryption = texts.none;
        authentication = texts.unknown;
    } else if (!(record.wpaInfo & kWpaInfoUsed)) {
        encryption = texts.wep;
        authentication = texts.unknown;
    } else {
        encryption = PairwiseCipherJoin(record.pairwiseCiphers, texts);
        authentication = KeyManagementJoin(record.keyManagement, texts);
        if (encryption.IsEmpty()) encryption = texts.unknown;
        if (authentication.IsEmpty()) authentication = texts.unknown;
    }
}

const char* SurveyPhyText(uint32_t phyType)
{
    switch (phyType) {
    case 1:
        return "B";
    case 2:
        return "G";
    case 3:
        return "A";
    case 4:
    case 5:
        return "N,G";
    case 6:
        return "N,A";
    default:
        return "";
    }
}

namespace {

// Indexes of the security-name table (skinkit/SecurityNames.h).
enum {
    kNameOpen = 0,
    kNameWep = 2,
    kNameWpa = 3,
    kNameWpaPsk = 4,
    kNameWpa2 = 5,
    kNameWpa2Psk = 6,
    kNameCipherNone = 8,
    kNameCipherWep = 9,
    kNameCipherTkip = 10,
    kNameCipherAes = 11,
};

} // namespace

void SurveySecurityNameIndexes(const SiteSurveyRecord& record, int& authIndex, int& cipherIndex)
{
    cipherIndex = kNameCipherNone;
    if (!record.privacy) {
        authIndex = kNameOpen;
        return;
    }
    if (!(record.wpaInfo & kWpaInfoUsed)) {
        authIndex = kNameWep;
        return;
    }
    // WPA information without a known key management still is WPA.
    authIndex = kNameWpa;
    const uint32_t km = record.keyManagement;
    // These tests overwrite each other and the last match wins: key management 0x44 ends as
    // kNameWpa2Psk, where KeyManagementJoin would list both kinds.
    if (km & 2) authIndex = kNameWpa;
    if (km & 4) authIndex = kNameWpaPsk;
    if (km & 0x20) authIndex = kNameWpa2;
    if (km & 0x40) authIndex = kNameWpa2Psk;
    const uint32_t pairwise = record.pairwiseCiphers;
    if (pairwise & 2) cipherIndex = kNameCipherWep;
    if (pairwise & 4) cipherIndex = kNameCipherTkip;
    if (pairwise & 0x10) cipherIndex = kNameCipherAes;
    if (pairwise & 2) cipherIndex = kNameCipherWep;
}

NetworkListEntry MakeNetworkListEntry(const SiteSurveyRecord& record, const CString* names)
{
    NetworkListEntry entry;
    entry.bssType = record.bssType;
    entry.signal = record.signal;
    entry.ssid = SurveySsid(record);
    entry.channelText.Format("%d", record.channel);
    int authIndex = 0, cipherIndex = 0;
    SurveySecurityNameIndexes(record, authIndex, cipherIndex);
    // Without a table both texts stay as constructed; a table must have entries up to index 11.
    if (names) {
        entry.authText = names[authIndex];
        entry.cipherText = names[cipherIndex];
    }
    entry.privacy = record.privacy ? 1 : 0;
    entry.wps = record.wpsFlag ? 1 : 0;
    std::memcpy(entry.bssid, record.bssid, 6);
    return entry;
}

void BuildProfileFromSurvey(const SiteSurveyRecord& record, ProfileRecord* out)
{
    // The zeros also end the names, since the copies below bring no terminator along.
    std::memset(out, 0, sizeof *out);
    const CString ssid = SurveySsid(record);
    std::memcpy(out->szSsid, ssid.GetString(), static_cast<size_t>(ssid.GetLength()));
    std::memcpy(out->szProfileName, ssid.GetString(), static_cast<size_t>(ssid.GetLength()));
    std::memcpy(out->bssid, record.bssid, 6);
    out->wChannel = record.channel;
    uint32_t flags = 0;
    if (record.privacy & 1) flags |= ProfileFlags::Privacy;
    if (record.bssType & 1) flags |= ProfileFlags::Infrastructure;
    out->dwWpaInfo = record.wpaInfo;
    out->dwGroupCipher = record.groupCipher;
    out->dwPairwiseCipher = record.pairwiseCiphers;
    out->dwAkmSuite = record.keyManagement;
    // Types 0 and 2 both come here, as only bit 0 of `bssType` marks infrastructure.
    if (!(flags & ProfileFlags::Infrastructure)) {
        // An ad hoc cell announces its cipher only; the key management follows from it.
        if (out->dwPairwiseCipher & WpaCipherSuite::Tkip)
            out->dwAkmSuite |= WpaCipherSuite::Tkip;
        else if (out->dwPairwiseCipher & WpaCipherSuite::Aes)
            out->dwAkmSuite |= WpaCipherSuite::Aes;
        // Set here for ad hoc records only; an infrastructure record gets an authentication mode
        // only from the table below.
        if (out->dwAkmSuite & AkmSuite::WpaPsk)
            flags = SetProfileFlagField(flags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift,
                                        ProfileAuthMode::WpaPsk);
        else if (out->dwAkmSuite & AkmSuite::Wpa2Psk)
            flags = SetProfileFlagField(flags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift,
                                        ProfileAuthMode::Wpa2Psk);
    }
    out->wKeyIndex = kProfileKeyIndexFromSurvey;
    out->dwSurveyCipherSuites = record.cipherSuites;
    // Compared for equality, so any further key management bit skips the narrowing and leaves the
    // suites as they are.
    if (out->dwAkmSuite == (AkmSuite::WpaPsk | AkmSuite::Wpa2Psk)) {
        // Both personal kinds are offered: take the strongest combination the network has.
        struct Choice {
            uint32_t suite, akm, authMode, pairwise, cipher;
        } static const kChoices[] = {
            {SurveyCipherSuite::Wpa2Aes, AkmSuite::Wpa2Psk, ProfileAuthMode::Wpa2Psk, WpaCipherSuite::Aes,
             ProfileCipher::Aes},
            {SurveyCipherSuite::Wpa2Tkip, AkmSuite::Wpa2Psk, ProfileAuthMode::Wpa2Psk, WpaCipherSuite::Tkip,
             ProfileCipher::Tkip},
            {SurveyCipherSuite::WpaTkip, AkmSuite::WpaPsk, ProfileAuthMode::WpaPsk, WpaCipherSuite::Tkip,
             ProfileCipher::Tkip},
            {SurveyCipherSuite::WpaAes, AkmSuite::WpaPsk, ProfileAuthMode::WpaPsk, WpaCipherSuite::Aes,
             ProfileCipher::Aes},
        };
        for (const Choice& c : kChoices) {
            // The first match wins, so a network with Wpa2Tkip and WpaAes gets WPA2 with TKIP.
            // Without a match both kinds stay in `dwAkmSuite`.
            if (!(record.cipherSuites & c.suite)) continue;
            out->dwAkmSuite = c.akm;
            out->dwPairwiseCipher = c.pairwise;
            flags = SetProfileFlagField(flags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, c.authMode);
            flags = SetProfileFlagField(flags, ProfileFlags::CipherMask, ProfileFlags::CipherShift, c.cipher);
            break;
        }
    }
    out->dwFlags = flags;
}

int FindLinkedSurveyRecord(const SiteSurveyRecord* records, int count, int networkType, const char* ssid,
                           const unsigned char bssid[6], bool bssidOptional)
{
    // SurveySsid yields at most 32 characters, so a longer name could never match.
    if (!ssid || !ssid[0] || std::strlen(ssid) > 32) return -1;
    int bySsid = -1;
    for (int k = 0; k < count; ++k) {
        const SiteSurveyRecord& r = records[k];
        if (r.bssType != networkType || SurveySsid(r) != ssid) continue;
        if (std::memcmp(r.bssid, bssid, 6) == 0) return k;
        // Only the first SSID match is remembered, and the search goes on because a later record
        // may match the BSSID as well.
        if (bySsid < 0) bySsid = k;
    }
    return bssidOptional ? bySsid : -1;
}

const CString& SurveyTypeText(int bssType, bool meshActive, const SurveyTexts& texts)
{
    if (bssType == 0) return texts.ibss;
    // Type 2 without an active mesh, or in another edition, reads as infrastructure. The returned
    // reference points into `texts`, which must outlive it.
    if (kXpEdition && meshActive && bssType == 2) return texts.mesh;
    return texts.infrastructure;
}
