/*
 * Picks the strongest unprotected infrastructure network from a packed BSSID image, which is a
 * DWORD count followed by entries of varying length. PickOpenNetwork steps through the entries and
 * calls ParseSecurityElements on each; that walks the information elements and lets ReadSuites
 * decode WPA and RSN bodies. All findings collect in one PelSecurityElements per entry.
 */
#include "PelOpenNetworkPick.h"

#include "PelBssidImage.h"

#include <cstring>

namespace {

constexpr DWORD kShortestReadEntry = 105;
constexpr DWORD kShortestElements = 4;
constexpr BYTE kVendorElement = 221;
constexpr BYTE kHtCapabilities = 61;
constexpr BYTE kRsnElement = 48;
constexpr BYTE kOuiWifi[3] = {0x00, 0x50, 0xF2};
constexpr BYTE kOuiRsn[3] = {0x00, 0x0F, 0xAC};
constexpr BYTE kOuiHtPreStandard[3] = {0x00, 0x90, 0x4C};
constexpr BYTE kTypeWpa = 1;
constexpr BYTE kTypeWps = 4;
constexpr BYTE kTypeHtPreStandard = 0x33;
constexpr int kNoSignal = -250;

// Copied bytewise because entries of varying length need not be aligned.
DWORD Get32(const BYTE* at)
{
    DWORD value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

bool HasOui(const BYTE* at, const BYTE (&oui)[3]) { return std::memcmp(at, oui, 3) == 0; }

void MarkCipher(BYTE type, PelSecurityElements& found)
{
    if (type == 2) found.tkip = true;
    if (type == 3 || type == 4) found.ccmp = true;
}

// The suites of a WPA or RSN body from its group cipher suite on; false ends the walk.
bool ReadSuites(const BYTE* body, size_t length, const BYTE (&oui)[3], bool infrastructure, PelSecurityElements& found)
{
    // A body that ends early is accepted with what was found so far. Only a foreign OUI on the
    // group cipher returns false.
    if (length < 4) return true;
    if (!HasOui(body, oui)) return false;
    MarkCipher(body[3], found);
    size_t at = 4;
    if (at + 2 > length) return true;
    const size_t pairwise = body[at] | (body[at + 1] << 8);
    at += 2;
    for (size_t i = 0; i < pairwise && at + 4 <= length; ++i, at += 4) {
        if (!HasOui(body + at, oui)) {
            // Skips the unread pairwise suites so that parsing resumes at the key-management
            // count: at index 1 of 3, two suites or 8 bytes remain.
            at += (pairwise - i) * 4;
            break;
        }
        MarkCipher(body[at + 3], found);
    }
    // Requires the count and one whole suite, since only the first key-management suite is
    // examined.
    if (at + 2 + 4 > length) return true;
    const size_t keyManagement = body[at] | (body[at + 1] << 8);
    at += 2;
    if (keyManagement == 0) return true;
    const BYTE type = body[at + 3];
    if (type == 1) found.ieee8021x = true;
    if (type == 0 || type == 2) (infrastructure ? found.psk : found.pskAdhoc) = true;
    return true;
}

} // namespace

PelSecurityElements ParseSecurityElements(const BYTE* entry)
{
    PelSecurityElements found;
    const DWORD entryLength = Get32(entry);
    const DWORD elementsLength = Get32(entry + 112);
    if (entryLength < kShortestReadEntry || elementsLength < kShortestElements) return found;
    // The subtraction is unsigned, so the entry must be at least as long as its fixed part;
    // PickOpenNetwork checks this before calling.
    if (elementsLength > entryLength - kPelBssidEntryFixedSize) return found;
    const bool infrastructure = Get32(entry + 92) == 1;
    const BYTE* ie = entry + kPelBssidEntryFixedSize;
    size_t at = 0;
    while (elementsLength - at >= 4) {
        const BYTE id = ie[at];
        const size_t length = ie[at + 1];
        const BYTE* body = ie + at + 2;
        // Keeps at from passing elementsLength, on which the unsigned subtraction in the loop
        // condition relies.
        if (at + 2 + length > elementsLength) break;
        bool goOn = true;
        if (id == kVendorElement && length >= 4 && HasOui(body, kOuiWifi) && body[3] == kTypeWps) found.wps = true;
        if ((id == kVendorElement && length > 15 && HasOui(body, kOuiHtPreStandard) && body[3] == kTypeHtPreStandard &&
             length == 30) ||
            (id == kHtCapabilities && length > 21))
            found.highThroughput = true;
        if (id == kVendorElement && length > 15 && HasOui(body, kOuiWifi) && body[3] == kTypeWpa) {
            found.wpa = true;
            // OUI and type, then the version.
            goOn = ReadSuites(body + 6, length - 6, kOuiWifi, infrastructure, found);
        } else if (id == kRsnElement && length > 11) {
            found.rsn = true;
            // An RSN body starts directly with its two-byte version, without the OUI and type that
            // a WPA body has in front.
            goOn = ReadSuites(body + 2, length - 2, kOuiRsn, infrastructure, found);
        }
        if (!goOn) break;
        const size_t next = at + 2 + length;
        // An element of length zero after the current one is treated as the end of the list.
        if (next + 1 < elementsLength && ie[next + 1] == 0) break;
        at = next;
    }
    return found;
}

bool PickOpenNetwork(const BYTE* image, size_t imageSize, std::string& ssid)
{
    if (!image || imageSize < sizeof(DWORD)) return false;
    const DWORD count = Get32(image);
    // Doubles as the "nothing found" mark, so a network at -250 or below is never picked.
    int best = kNoSignal;
    size_t at = sizeof(DWORD);
    for (DWORD i = 0; i < count; ++i) {
        if (imageSize - at < kPelBssidEntryFixedSize) break;
        const BYTE* entry = image + at;
        const DWORD length = Get32(entry);
        // A length below the fixed part could stall the walk, and one beyond the image would
        // overrun it. Either ends the search, keeping any network already picked.
        if (length < kPelBssidEntryFixedSize || length > imageSize - at) break;
        const PelSecurityElements found = ParseSecurityElements(entry);
        const int rssi = static_cast<int>(Get32(entry + 52));
        // WPS and high-throughput findings do not count against a network being open.
        const bool open = Get32(entry + 48) == 0 && !found.wpa && !found.rsn && !found.tkip && !found.ccmp;
        // The comparison is strict, so of two equal signals the earlier entry stays: -70, -60, -60
        // picks the second. ssid is not touched until an entry qualifies.
        if (rssi > best && Get32(entry + 92) == 1 && open) {
            DWORD ssidLength = Get32(entry + 12);
            if (ssidLength > 32) ssidLength = 32;
            ssid.assign(reinterpret_cast<const char*>(entry + 16), ssidLength);
            best = rssi;
        }
        at += length;
    }
    return count > 0 && best != kNoSignal;
}
