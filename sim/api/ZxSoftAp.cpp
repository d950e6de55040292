// ZxlLib: the adapter's own access-point mode and the Windows hosted network (soft AP).

#include "../core/IniText.h"
#include "../core/Journal.h"
#include "../core/SimCore.h"

#include "../core/PlatformCrypto.h"

#include <cctype>
#include <cstring>

// Drives two separate access points on the shared core state: the adapter's own mode, held in ap
// with its key in program, and the hosted network, held in hosted and hostedAddress. Exported
// calls take the core lock and journal their arguments before checking them, and the key setters
// pass only a length to the journal. The hosted network must be enabled and given an SSID before
// it can start. Its settings can be written out as profile XML, and such XML can be read back into
// a profile record.
ZXLAPI ZXBOOL ZXLCALL ZX_AP_IsSupported(void)
{
    CoreLock core;
    JournalLine("ZX_AP_IsSupported").Write();
    return core->scenario.adapter.apCapable ? 1 : 0;
}

ZXLAPI ZXBOOL ZXLCALL ZX_AP_GetIsAPMode(void)
{
    CoreLock core;
    JournalLine("ZX_AP_GetIsAPMode").Write();
    return core->ap.apMode ? 1 : 0;
}

ZXLAPI ZXBOOL ZXLCALL ZX_AP_SwitchToAPMode(void)
{
    CoreLock core;
    JournalLine("ZX_AP_SwitchToAPMode").Write();
    if (!core->Usable() || !core->scenario.adapter.apCapable) return 0;
    // A repeated switch must not reset an access point that is already up, so the link is dropped
    // and the state replaced only on the way in from station mode.
    if (!core->ap.apMode) {
        core->DropLink("switched to access-point mode");
        core->ap = AccessPointState();
        core->ap.apMode = true;
    }
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_AP_SwitchToStationMode(void)
{
    CoreLock core;
    JournalLine("ZX_AP_SwitchToStationMode").Write();
    if (!core->present) return 0;
    // Replacing the whole state clears apMode along with everything else held in ap. The key set
    // by ZX_AP_SetPassphrase lives in program and is not touched here.
    core->ap = AccessPointState();
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_AP_SetPassphrase(const void* key, int length)
{
    CoreLock core;
    JournalLine("ZX_AP_SetPassphrase").Hidden(static_cast<size_t>(length < 0 ? 0 : length)).Int(length).Write();
    if (!key || !core->Usable()) return 0;
    DriverProgram& p = core->program;
    // The length picks the form of the key: 64 means raw bytes, 8 to 63 means passphrase text. Any
    // other length returns 0 before anything is stored, so an earlier key stays as it was.
    if (length == 64) {
        std::memcpy(p.apKeyBytes, key, 32);
        p.apKeyIsBytes = true;
        p.apKeyText.clear();
    } else if (length >= 8 && length <= 63) {
        p.apKeyText.assign(static_cast<const char*>(key), static_cast<size_t>(length));
        // Bytes of an earlier raw key stay in their array; this flag is what marks the text as the
        // current form.
        p.apKeyIsBytes = false;
    } else
        return 0;
    p.haveApKey = true;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_AP_GetStationList(void* buffer, int size, int* count, int* entrySize,
                                           ApStationEntry** firstEntry, unsigned long long* now)
{
    CoreLock core;
    JournalLine("ZX_AP_GetStationList")
        .Out(buffer)
        .Int(size)
        .Out(count)
        .Out(entrySize)
        .Out(firstEntry)
        .Out(now)
        .Write();
    // The buffer must have the full fixed size even for a single client, because all of it is
    // zeroed next and unused entries stay zero.
    if (!buffer || size < kApStationListSize || !core->present) return 0;
    std::memset(buffer, 0, static_cast<size_t>(kApStationListSize));
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    // FILETIME counts units of 100 ns, so the factors below are 10000 for a millisecond and
    // 10000000 for a second. Entry times share this clock, which is also handed out through now,
    // so a caller can subtract the two. With a tick of 25000 and aid 3, a client without a
    // scenario idle time was last heard (25 + 3) % 10 = 8 seconds ago.
    unsigned long long clock = (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    ULONGLONG tick = SimNow();
    ApStationEntry* entries =
        reinterpret_cast<ApStationEntry*>(static_cast<unsigned char*>(buffer) + kApStationListHeader);
    int listed = 0;
    for (ClientRuntime* c : core->AssociatedClients()) {
        // Clients beyond the table's capacity are left out, and the reported count covers only
        // those listed.
        if (listed >= kApStationListEntries) break;
        ApStationEntry& e = entries[listed++];
        e.valid = 1;
        std::memcpy(e.mac, c->config.mac.bytes, 6);
        e.associated = 1;
        e.aid = c->aid;
        // A scenario idle time fixes the last activity; otherwise clients are heard from every
        // few seconds: the last activity lies 0-9 s back.
        if (c->config.idleMs > 0)
            e.timeStamp = clock - static_cast<unsigned long long>(c->config.idleMs) * 10000ull;
        else
            e.timeStamp = clock - ((tick / 1000 + c->aid) % 10) * 10000000ull;
    }
    // The header can be written only now that the number of entries is known: first the count,
    // then the size of one entry.
    uint32_t header[2] = {static_cast<uint32_t>(listed), static_cast<uint32_t>(kApStationEntrySize)};
    std::memcpy(buffer, header, sizeof header);
    if (count) *count = listed;
    if (entrySize) *entrySize = kApStationEntrySize;
    // This points into the caller's own buffer, so it is valid only as long as that buffer is.
    if (firstEntry) *firstEntry = entries;
    if (now) *now = clock;
    return 1;
}

ZXLAPI int ZXLCALL ZX_GetLiveTime(void)
{
    CoreLock core;
    JournalLine("ZX_GetLiveTime").Write();
    return core->scenario.adapter.apLiveTime;
}

// Replaces the old list instead of adding to it. A null pointer leaves the list empty whatever the
// count says. Addresses lie packed 6 bytes apart, so a caller with count 3 must supply 18 bytes.
static void StoreMacList(std::vector<MacAddress>& list, const unsigned char* macs, unsigned count)
{
    list.clear();
    for (unsigned i = 0; macs && i < count; ++i) {
        MacAddress mac;
        std::memcpy(mac.bytes, macs + 6 * i, 6);
        list.push_back(mac);
    }
}

static std::string MacListText(const unsigned char* macs, unsigned count)
{
    if (!macs) return "NULL";
    std::string text = "[";
    for (unsigned i = 0; i < count; ++i) {
        MacAddress mac;
        std::memcpy(mac.bytes, macs + 6 * i, 6);
        text += (i ? " " : "") + mac.ToText();
    }
    return text + "]";
}

ZXLAPI ZXBOOL ZXLCALL ZX_Set_Filter_Type(int type)
{
    CoreLock core;
    JournalLine("ZX_Set_Filter_Type").Int(type).Write();
    // A value outside 0 to 2 is refused and the previous filter type stays in force.
    if (type < 0 || type > 2) return 0;
    core->settings.filterType = type;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetFILTER_STA_ADDRESS(const unsigned char* macs, unsigned char count)
{
    CoreLock core;
    JournalLine("ZX_SetFILTER_STA_ADDRESS").Raw(MacListText(macs, count)).Int(count).Write();
    StoreMacList(core->settings.filterList, macs, count);
    // Null is accepted only together with count 0. In either case StoreMacList has already
    // replaced the stored list by now.
    return macs || count == 0 ? 1 : 0;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetLOCKED_STA_ADDRESS(const unsigned char* macs, unsigned char count)
{
    CoreLock core;
    JournalLine("ZX_SetLOCKED_STA_ADDRESS").Raw(MacListText(macs, count)).Int(count).Write();
    StoreMacList(core->settings.lockedList, macs, count);
    return macs || count == 0 ? 1 : 0;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetIsHidden_SSID(int hidden)
{
    CoreLock core;
    JournalLine("ZX_SetIsHidden_SSID").Int(hidden).Write();
    core->settings.hiddenSsid = hidden != 0;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetDATA_RATE_STA(const unsigned char* rates, unsigned char count)
{
    CoreLock core;
    JournalLine("ZX_SetDATA_RATE_STA").Out(rates).Int(count).Write();
    // Only the number of rates is kept; the rate values are not stored.
    core->settings.dataRateStaCount = rates ? count : 0;
    return rates || count == 0 ? 1 : 0;
}

// --- hosted network ---------------------------------------------------------------------

static bool HostedSupported(SimCore& core) { return core.scenario.adapter.hostedNetwork; }

ZXLAPI ZXBOOL ZXLCALL ZX_ACM_SoftAP_IsEnable(void)
{
    CoreLock core;
    JournalLine("ZX_ACM_SoftAP_IsEnable").Write();
    return HostedSupported(*core) && core->hosted.enabled ? 1 : 0;
}

ZXLAPI ZXBOOL ZXLCALL ZX_ACM_SoftAP_Enable(int enable)
{
    CoreLock core;
    JournalLine("ZX_ACM_SoftAP_Enable").Int(enable).Write();
    if (!HostedSupported(*core)) return 0;
    core->hosted.enabled = enable != 0;
    // Disabling also ends a running network, while enabling does not start one: that still takes
    // StartHosted.
    if (!enable) core->hosted.running = false;
    return 1;
}

ZXLAPI int ZXLCALL ZX_ACM_SoftAP_GetStatus(void)
{
    CoreLock core;
    JournalLine("ZX_ACM_SoftAP_GetStatus").Write();
    // Support is tested first so that a caller can tell a missing feature from a stopped network.
    // A network that was disabled reads as Stopped, since disabling clears running.
    if (!HostedSupported(*core)) return ZxSoftApStatus::NotSupported;
    return core->hosted.running ? ZxSoftApStatus::Running : ZxSoftApStatus::Stopped;
}

// Shared by the start call and ZX_SetVWiFi_TcpIpAddress. The network must be enabled and have an
// SSID beforehand, and the adapter must be present, enabled and have its radio on. Starting a
// running network succeeds and keeps the original since time.
static bool StartHosted(SimCore& core)
{
    if (!HostedSupported(core) || !core.hosted.enabled || !core.present || !core.enabled || core.RadioOff() ||
        core.hosted.ssid.empty())
        return false;
    if (!core.hosted.running) {
        core.hosted.running = true;
        core.hosted.since = SimNow();
    }
    return true;
}

ZXLAPI ZXBOOL ZXLCALL ZX_ACM_SoftAP_Start(void)
{
    CoreLock core;
    JournalLine("ZX_ACM_SoftAP_Start").Write();
    return StartHosted(*core) ? 1 : 0;
}

ZXLAPI ZXBOOL ZXLCALL ZX_ACM_SoftAP_Stop(void)
{
    CoreLock core;
    JournalLine("ZX_ACM_SoftAP_Stop").Write();
    core->hosted.running = false;
    // The result tells only whether the hosted network is supported, so stopping one that is not
    // running succeeds as well.
    return HostedSupported(*core) ? 1 : 0;
}

ZXLAPI ZXBOOL ZXLCALL ZX_ACM_SoftAP_Set_connection(const char* ssid, const char* key, int keyLength, int hexKey)
{
    CoreLock core;
    JournalLine("ZX_ACM_SoftAP_Set_connection")
        .Text(ssid, 32)
        .Hidden(static_cast<size_t>(keyLength < 0 ? 0 : keyLength))
        .Int(keyLength)
        .Int(hexKey)
        .Write();
    if (!HostedSupported(*core) || !ssid || !key) return 0;
    // The scan goes one byte past the limit of 32, so a name that is too long shows up as 33 and
    // is refused instead of being cut silently.
    size_t ssidLength = strnlen(ssid, 33);
    if (ssidLength == 0 || ssidLength > 32) return 0;
    // A hex key needs exactly 64 digits, a passphrase 8 to 63 characters. In both branches a text
    // that ends before keyLength is refused, by the digit test or by strnlen, so the assign below
    // copies nothing beyond the terminator.
    if (hexKey) {
        if (keyLength != 64) return 0;
        for (int i = 0; i < 64; ++i) {
            if (!std::isxdigit(static_cast<unsigned char>(key[i]))) return 0;
        }
    } else if (keyLength < 8 || keyLength > 63 || strnlen(key, 64) < static_cast<size_t>(keyLength))
        return 0;
    // Storing starts only after every check has passed, so a refused call leaves the earlier
    // settings whole. The running state is not changed.
    core->hosted.ssid.assign(ssid, ssidLength);
    core->hosted.key.assign(key, static_cast<size_t>(keyLength));
    core->hosted.hexKey = hexKey != 0;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_ACM_SoftAP_Query_connection(char* ssid, int* channel, int* stationCount, int* maxStations)
{
    CoreLock core;
    JournalLine("ZX_ACM_SoftAP_Query_connection").Out(ssid).Out(channel).Out(stationCount).Out(maxStations).Write();
    if (!HostedSupported(*core)) return 0;
    // The copy is bounded by 50, not by the length of an SSID, so the caller must supply a buffer
    // of 50 bytes.
    if (ssid) CopyText(ssid, 50, core->hosted.ssid);
    // Follows the channel of the current link and falls back to 11: a link on channel 6 gives 6,
    // no link gives 11.
    if (channel) *channel = core->link.kind != LinkKind::None && core->link.channel > 0 ? core->link.channel : 11;
    if (stationCount) *stationCount = core->hosted.running ? static_cast<int>(core->AssociatedClients().size()) : 0;
    if (maxStations) *maxStations = 100;
    return 1;
}

ZXLAPI const char* ZXLCALL ZX_ACM_SoftAP_GetGUID(void)
{
    CoreLock core;
    JournalLine("ZX_ACM_SoftAP_GetGUID").Write();
    // The returned pointer refers to this one static buffer. The next call overwrites it, so a
    // caller that wants to keep the text must copy it, and must not free it.
    static char guid[64];
    std::string text;
    const std::string& g = core->scenario.adapter.hostedGuid;
    // Drops the first and last character, so "{ab}" becomes "ab". A text of two characters or
    // fewer gives an empty result, as does a network that is unsupported or disabled.
    if (HostedSupported(*core) && core->hosted.enabled && g.size() > 2) text = g.substr(1, g.size() - 2);
    CopyText(guid, sizeof guid, text);
    return guid;
}

ZXLAPI ZXBOOL ZXLCALL ZX_ACM_SoftAP_GetMacAddress(unsigned char* mac)
{
    CoreLock core;
    JournalLine("ZX_ACM_SoftAP_GetMacAddress").Out(mac).Write();
    if (!mac || !HostedSupported(*core) || !core->hosted.enabled) return 0;
    std::memcpy(mac, core->scenario.adapter.hostedMac.bytes, 6);
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_ACM_SoftAP_GetMacAddressString(char* text)
{
    CoreLock core;
    JournalLine("ZX_ACM_SoftAP_GetMacAddressString").Out(text).Write();
    if (!text || !HostedSupported(*core) || !core->hosted.enabled) return 0;
    CopyText(text, 50, core->scenario.adapter.hostedMac.ToText());
    return 1;
}

// Builds a new string in one pass, so the ampersand of an entity just written is not escaped
// again. UnescapeXml reverses exactly these four replacements.
static std::string EscapeXml(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Decodes in a single pass from left to right, so text produced by one entity is never taken as
// the start of another. An unknown entity or a lone ampersand is kept as it stands.
static std::string UnescapeXml(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        size_t semi = text.find(';', i);
        std::string entity = semi == std::string::npos ? "" : text.substr(i, semi - i + 1);
        if (entity == "&amp;")
            out += '&';
        else if (entity == "&lt;")
            out += '<';
        else if (entity == "&gt;")
            out += '>';
        else if (entity == "&quot;")
            out += '"';
        else {
            // Only the ampersand is emitted here; the characters after it go through the loop as
            // ordinary text.
            out += '&';
            continue;
        }
        // Moves to the semicolon, and the loop's own increment then steps past it.
        i = semi;
    }
    return out;
}

// A plain text search, not a parser: it takes the first opening tag without attributes and the
// first matching end after it. In a profile from ZX_ACM_SoftAP_GetProfile the first "name" element
// is the SSID. If either tag is missing, value is left unchanged.
static bool XmlElement(const std::string& xml, const char* tag, std::string& value)
{
    std::string open = std::string("<") + tag + ">";
    std::string close = std::string("</") + tag + ">";
    size_t begin = xml.find(open);
    if (begin == std::string::npos) return false;
    begin += open.size();
    size_t end = xml.find(close, begin);
    if (end == std::string::npos) return false;
    value = UnescapeXml(xml.substr(begin, end - begin));
    return true;
}

ZXLAPI int ZXLCALL ZX_ACM_SoftAP_GetProfile(char* xml, int length)
{
    CoreLock core;
    JournalLine("ZX_ACM_SoftAP_GetProfile").Out(xml).Int(length).Write();
    // The result codes are 2 for no profile to give, 1 for a missing or too small buffer, and 0
    // for text copied.
    if (!HostedSupported(*core) || core->hosted.ssid.empty()) return 2;
    std::string text = "<?xml version=\"1.0\"?>\r\n<hostedNetworkProfile>\r\n"
                       "<SSIDConfig><SSID><name>" +
                       EscapeXml(core->hosted.ssid) +
                       "</name></SSID><maxNumberOfPeers>100</maxNumberOfPeers></SSIDConfig>\r\n"
                       "<MSM><security><authEncryption><authentication>WPA2PSK</authentication><encryption>AES</"
                       "encryption></authEncryption>\r\n"
                       "<sharedKey><keyType>" +
                       std::string(core->hosted.hexKey ? "networkKey" : "passPhrase") +
                       "</keyType><protected>false</protected><keyMaterial>" + EscapeXml(core->hosted.key) +
                       "</keyMaterial></sharedKey></security></MSM>\r\n</hostedNetworkProfile>\r\n";
    // The length must be greater than the text size to leave room for the terminating zero: a text
    // of 700 characters needs 701 bytes.
    if (!xml || length <= 0 || static_cast<size_t>(length) <= text.size()) return 1;
    CopyText(xml, static_cast<size_t>(length), text);
    return 0;
}

ZXLAPI ZXBOOL ZXLCALL ZX_ACM_XMLtoProfile(const char* xml, MainProfileRecord* record)
{
    CoreLock core;
    JournalLine("ZX_ACM_XMLtoProfile").Out(xml).Out(record).Write();
    if (!xml || !record) return 0;
    std::string text = xml;
    std::string ssid, keyType, key;
    // All three elements are required. These checks and the key length check below come before the
    // first write to the record, so text refused by them leaves it untouched.
    if (!XmlElement(text, "name", ssid) || ssid.empty() || ssid.size() > 32 || !XmlElement(text, "keyType", keyType) ||
        !XmlElement(text, "keyMaterial", key))
        return 0;
    // Only the exact word networkKey selects the hex form; any other key type is treated as a
    // passphrase.
    bool hex = keyType == "networkKey";
    if ((hex && key.size() != 64) || (!hex && (key.size() < 8 || key.size() > 63))) return 0;
    std::memset(record->szSsid, 0, sizeof record->szSsid);
    CopyText(record->szSsid, sizeof record->szSsid, ssid);
    std::memset(record->szKeyText, 0, sizeof record->szKeyText);
    CopyText(record->szKeyText, sizeof record->szKeyText, key);
    record->dwKeyTextLength = static_cast<uint32_t>(key.size());
    std::memset(record->pmk, 0, sizeof record->pmk);
    if (hex) {
        // Two hex digits make one byte: for i = 1 the digits at positions 2 and 3 are read, and
        // "A7" becomes 167.
        for (int i = 0; i < 32; ++i)
            record->pmk[i] = static_cast<unsigned char>(std::stoul(key.substr(2 * i, 2), nullptr, 16));
    } else {
        // A WPA passphrase key is derived from the passphrase and the SSID together, so the stored
        // pmk fits only this SSID.
        PlatformWpaPsk(key, ssid, record->pmk);
    }
    // The record's existing flags are the starting point and only the privacy, infrastructure,
    // authentication and cipher bits are set anew. The caller must therefore pass a record whose
    // dwFlags is already initialized.
    uint32_t flags = record->dwFlags | ProfileFlags::Privacy | ProfileFlags::Infrastructure;
    flags =
        SetProfileFlagField(flags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, ProfileAuthMode::Wpa2Psk);
    flags = SetProfileFlagField(flags, ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Aes);
    record->dwFlags = flags;
    record->dwWpaInfo = kWpaInfoUsed;
    record->dwGroupCipher = WpaCipherSuite::Aes;
    record->dwPairwiseCipher = WpaCipherSuite::Aes;
    record->dwAkmSuite = AkmSuite::Wpa2Psk;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetVWiFi_TcpIpAddress(const char* address, const char* mask)
{
    CoreLock core;
    JournalLine("ZX_SetVWiFi_TcpIpAddress").Text(address).Text(mask).Write();
    if (!HostedSupported(*core) || !IsAddressText(address, false) || !IsAddressText(mask, false)) return 0;
    core->hostedAddress.dhcp = false;
    core->hostedAddress.address = address;
    core->hostedAddress.mask = mask;
    core->hostedAddress.gateway.clear();
    core->hostedAddress.dns.clear();
    const int delay = core->scenario.adapter.hostedAddressDelayMs;
    // A negative delay sets the never flag, 0 makes the address due at once, and 3000 makes it due
    // three seconds from now.
    core->hostedAddressNever = delay < 0;
    core->hostedAddressDueAt = SimNow() + static_cast<ULONGLONG>(delay < 0 ? 0 : delay);
    // Setting the address also tries to start the network. The outcome is not passed on: the
    // address is stored and the call returns 1 even if the start is refused, for example for lack
    // of an SSID.
    StartHosted(*core);
    return 1;
}
