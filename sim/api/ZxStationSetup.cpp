// ZxlLib: the driver road of a station link (network type, keys, PSK material, then the SSID),
// scans and the adapter's addresses.

#include "../core/IniText.h"
#include "../core/Journal.h"
#include "../core/SimCore.h"

#include <cstring>

// Collects the settings of a station link in program, one call at a time, and requests the link
// when the SSID is set. Network type, BSSID, privacy, authentication and keys therefore have to be
// in place before ZX_SetSSID, which in access-point mode brings up an access point instead. Scans
// sleep between two separate holds of the core lock, so other calls can run meanwhile. The address
// calls record static or DHCP settings and announce changes through a driver event.
ZXLAPI ZXBOOL ZXLCALL ZX_Disassociate(void)
{
    CoreLock core;
    JournalLine("ZX_Disassociate").Write();
    if (!core->Usable()) return 0;
    core->DropLink("disassociated");
    // Besides dropping the link, this function itself resets only the BSSID, the MH flag and the
    // trusted root. It does not touch the keys or the privacy and authentication settings.
    core->program.bssid = MacAddress();
    core->program.haveMhInfo = false;
    core->program.trustedRoot.clear();
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetNetworkType(int infrastructure)
{
    CoreLock core;
    JournalLine("ZX_SetNetworkType").Int(infrastructure).Write();
    if (!core->Usable()) return 0;
    core->program.networkType = infrastructure ? 1 : 0;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetChannel(int channel)
{
    CoreLock core;
    JournalLine("ZX_SetChannel").Int(channel).Write();
    if (!core->Usable()) return 0;
    const std::vector<int>& allowed = core->scenario.adapter.channels;
    bool known = false;
    for (int c : allowed) known = known || c == channel;
    // Only a channel from the scenario's adapter list is accepted; any other leaves the previous
    // channel in place.
    if (!known) return 0;
    core->program.channel = channel;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetAUTOChannel(int automatic)
{
    CoreLock core;
    JournalLine("ZX_SetAUTOChannel").Int(automatic).Write();
    // Stored before the usable check, so the setting is kept even if the call returns 0.
    core->settings.autoChannel = automatic != 0;
    return core->Usable() ? 1 : 0;
}

ZXLAPI ZXBOOL ZXLCALL ZX_GetAUTOChannel(void)
{
    CoreLock core;
    JournalLine("ZX_GetAUTOChannel").Write();
    return core->settings.autoChannel ? 1 : 0;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetBSSID(const unsigned char* bssid)
{
    CoreLock core;
    JournalLine("ZX_SetBSSID").Mac(bssid).Write();
    if (!bssid || !core->Usable()) return 0;
    std::memcpy(core->program.bssid.bytes, bssid, 6);
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetSSID(const char* ssid)
{
    CoreLock core;
    JournalLine("ZX_SetSSID").Text(ssid, 32).Write();
    if (!ssid || !core->Usable()) return 0;
    std::string name(ssid, strnlen(ssid, 32));
    // In access-point mode the name, cut to 32 bytes, goes on the air itself. Privacy switched off
    // means an open access point, so ZX_SetPrivacy has to come first.
    if (core->ap.apMode) {
        core->StartAccessPoint(name, !core->program.privacy,
                               static_cast<ULONGLONG>(core->scenario.adapter.connectDelayMs));
        return 1;
    }
    ConnectRequest request;
    core->RequestFromDriver(ssid, request);
    core->RequestConnect(request);
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetPrivacy(int enable, int keyBits)
{
    CoreLock core;
    JournalLine("ZX_SetPrivacy").Int(enable).Int(keyBits).Write();
    if (!core->Usable()) return 0;
    core->program.privacy = enable != 0;
    core->program.keyBits = keyBits;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetAuthenticaionMode(int mode)
{
    CoreLock core;
    JournalLine("ZX_SetAuthenticaionMode").Int(mode).Write();
    // Codes outside 0 to 12 are refused and the previous one stays.
    if (!core->Usable() || mode < 0 || mode > 12) return 0;
    core->program.authCode = mode;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetEncryptionStatus(int status)
{
    CoreLock core;
    JournalLine("ZX_SetEncryptionStatus").Int(status).Write();
    if (!core->Usable()) return 0;
    core->program.encryptionStatus = status;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetDefaultKeyID(int index)
{
    CoreLock core;
    JournalLine("ZX_SetDefaultKeyID").Int(index).Write();
    // This range keeps defaultKeyId a valid index into the four WEP slots;
    // ZX_GetDefaultEncryptionAlgorithm relies on it and does not check again.
    if (!core->Usable() || index < 0 || index > 3) return 0;
    core->program.defaultKeyId = index;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetWEPKey(int index, int length, const unsigned char* key)
{
    CoreLock core;
    JournalLine("ZX_SetWEPKey")
        .Int(index)
        .Int(length)
        .Hidden(key ? static_cast<size_t>(length < 0 ? 0 : length) : 0)
        .Write();
    // Length 0 is allowed, even with a null key, and empties the slot. The upper limit of 16 is
    // the size of a slot.
    if (!core->Usable() || index < 0 || index > 3 || length < 0 || length > 16 || (length > 0 && !key)) return 0;
    // The whole slot is zeroed first, so a 5-byte key stored over a 13-byte one leaves none of the
    // old bytes behind.
    std::memset(core->program.wepKeys[index], 0, 16);
    if (length > 0) std::memcpy(core->program.wepKeys[index], key, static_cast<size_t>(length));
    core->program.wepLengths[index] = length;
    return 1;
}

ZXLAPI int ZXLCALL ZX_GetDefaultEncryptionAlgorithm(void)
{
    CoreLock core;
    JournalLine("ZX_GetDefaultEncryptionAlgorithm").Write();
    // 0 for a 40-bit default key, 1 for a 104-bit one.
    int index = core->program.defaultKeyId;
    // Either sign is enough for 1: a 13-byte key in the default slot, or keyBits 128 from
    // ZX_SetPrivacy. A 5-byte key with keyBits 64 gives 0.
    return core->program.wepLengths[index] > 5 || core->program.keyBits == 128 ? 1 : 0;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetMHSecurityInfo(int infrastructure, int value1, int value2)
{
    CoreLock core;
    JournalLine("ZX_SetMHSecurityInfo").Int(infrastructure).Int(value1).Int(value2).Write();
    if (!core->Usable()) return 0;
    // The flag marks the two values as set; ZX_Disassociate clears the flag but not the values.
    core->program.haveMhInfo = true;
    core->program.mhValue1 = value1;
    core->program.mhValue2 = value2;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_Set802_1xStatus(int enable)
{
    CoreLock core;
    JournalLine("ZX_Set802_1xStatus").Int(enable).Write();
    if (!core->Usable()) return 0;
    core->program.dot1x = enable != 0;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_CustomRequest(unsigned code, void* buffer, unsigned* length)
{
    CoreLock core;
    unsigned size = length ? *length : 0;
    // The buffer is read as a block for the journal only if its size covers the whole structure. A
    // null or short one takes the plain entry below.
    if (code == kZxRequestSetPsk && buffer && size >= sizeof(PskConnectRequest)) {
        const PskConnectRequest* block = static_cast<const PskConnectRequest*>(buffer);
        MacAddress bssid;
        std::memcpy(bssid.bytes, block->bssid, 6);
        // The SSID length comes from the caller's block, so it is capped at 36 before it is used
        // for reading. The pmk is mentioned but not shown.
        std::string summary =
            "{ssid=" +
            QuoteText(reinterpret_cast<const char*>(block->ssid), block->ssidLength < 36 ? block->ssidLength : 36) +
            " bssid=" + bssid.ToText() + " wpa2=" + std::to_string(block->isWpa2) + " pmk=(hidden 32)}";
        JournalLine("ZX_CustomRequest").Hex(code).Raw(summary).Int(size).Write();
    } else
        JournalLine("ZX_CustomRequest").Hex(code).Out(buffer).Int(size).Write();
    // This applies to both codes, so clearing needs a buffer and a length too, although their
    // contents are not used.
    if (!core->Usable() || !buffer || !length) return 0;
    if (code == kZxRequestClearPsk) {
        core->program.haveBlock = false;
        return 1;
    }
    if (code == kZxRequestSetPsk) {
        if (size < sizeof(PskConnectRequest)) return 0;
        // The block is copied, so the caller may reuse its buffer once the call returns.
        std::memcpy(&core->program.block, buffer, sizeof(PskConnectRequest));
        core->program.haveBlock = true;
        return 1;
    }
    return 0;
}

ZXLAPI ZXBOOL ZXLCALL ZX_REMOVE_PSK_CONX(void)
{
    CoreLock core;
    JournalLine("ZX_REMOVE_PSK_CONX").Write();
    // Both kinds are withdrawn before the usable check, so they are gone even if the call returns
    // 0. The pmk bytes stay, but the flag marks them as unset.
    core->program.havePmkConx = false;
    core->program.havePskConx = false;
    core->program.pskConx.clear();
    return core->Usable() ? 1 : 0;
}

ZXLAPI ZXBOOL ZXLCALL ZX_ADD_PSK_CONX(const char* passphrase, const unsigned* length)
{
    CoreLock core;
    unsigned size = length ? *length : 0;
    JournalLine("ZX_ADD_PSK_CONX").Hidden(size).Int(size).Write();
    if (!core->Usable() || !passphrase || !length || size < 8 || size > 63) return 0;
    // The caller's length sets the upper limit, and an earlier zero byte ends the text sooner.
    core->program.pskConx.assign(passphrase, strnlen(passphrase, size));
    core->program.havePskConx = true;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_ADD_PMK_CONX(const unsigned char* pmk, int length)
{
    CoreLock core;
    JournalLine("ZX_ADD_PMK_CONX").Hidden(static_cast<size_t>(length < 0 ? 0 : length)).Int(length).Write();
    if (!core->Usable() || !pmk || length != 32) return 0;
    std::memcpy(core->program.pmkConx, pmk, 32);
    core->program.havePmkConx = true;
    return 1;
}

// A scan takes ScanMs of real time; the lock is not held meanwhile.
static int Scan(SiteSurveyRecord* records, int capacity, const char* directedSsid)
{
    int scanMs = 0;
    {
        CoreLock core;
        if (!core->Usable() || core->RadioOff()) return 0;
        // Copied out so that the sleep below needs no access to the core.
        scanMs = core->scenario.adapter.scanMs;
    }
    if (scanMs > 0) SimSleep(static_cast<DWORD>(scanMs));
    // The lock was free during the sleep, so the state may have changed; the survey is filled from
    // what holds now, not from what held at the start.
    CoreLock core;
    return core->FillSurvey(records, capacity, directedSsid);
}

ZXLAPI int ZXLCALL ZX_SiteSurveyEx(SiteSurveyRecord* records, unsigned char* newResults, int reserved)
{
    JournalLine("ZX_SiteSurveyEx").Out(records).Out(newResults).Int(reserved).Write();
    {
        // The driver keeps its last results for ScanRefreshMs: a survey within that time
        // scans nothing and says so.
        CoreLock core;
        const int refreshMs = core->scenario.adapter.scanRefreshMs;
        // With a refresh time of 5000 and a survey 3000 ms ago, the call returns 0 at once, sets
        // newResults to 0 and leaves the records untouched.
        if (refreshMs > 0 && core->surveyed && SimNow() - core->lastSurveyAt < static_cast<ULONGLONG>(refreshMs)) {
            if (newResults) *newResults = 0;
            return 0;
        }
    }
    int count = Scan(records, kMaxSurveyRecords, nullptr);
    {
        CoreLock core;
        core->surveyed = true;
        // Taken after the scan, so the refresh time counts from its end and not from the request.
        core->lastSurveyAt = SimNow();
    }
    if (newResults) *newResults = 1;
    return count;
}

ZXLAPI ZXBOOL ZXLCALL ZX_Rescan(void)
{
    CoreLock core;
    JournalLine("ZX_Rescan").Write();
    // Starts no scan; it only tells whether the adapter is usable and its radio on.
    return core->Usable() && !core->RadioOff() ? 1 : 0;
}

ZXLAPI int ZXLCALL ZX_AutoCfgScan(SiteSurveyRecord* records, int reserved, const char* ssid)
{
    JournalLine("ZX_AutoCfgScan").Out(records).Int(reserved).Text(ssid, 32).Write();
    // The capacity passed is 128, so the caller's array must hold that many records. The refresh
    // time of ZX_SiteSurveyEx is neither checked nor renewed here.
    return Scan(records, 128, ssid);
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetNicTcpipAddr(const char* adapterName, int dhcp, const char* address, const char* mask,
                                         const char* gateway, const char* dns)
{
    CoreLock core;
    JournalLine("ZX_SetNicTcpipAddr")
        .Text(adapterName)
        .Int(dhcp)
        .Text(address)
        .Text(mask)
        .Text(gateway)
        .Text(dns)
        .Write();
    bool physical = core->MatchesAdapterName(adapterName);
    bool hostedAdapter = core->MatchesHostedName(adapterName);
    if ((!physical && !hostedAdapter) || !core->present) return 0;
    InterfaceAddress setting;
    setting.dhcp = dhcp != 0;
    // Static values are checked before any are stored, and a null gateway or dns becomes an empty
    // text. For DHCP the address arguments are ignored.
    if (!setting.dhcp) {
        if (!IsAddressText(address, false) || !IsAddressText(mask, false) || !IsAddressText(gateway, true) ||
            !IsAddressText(dns, true))
            return 0;
        setting.address = address;
        setting.mask = mask;
        setting.gateway = gateway ? gateway : "";
        setting.dns = dns ? dns : "";
    }
    if (physical) {
        // A DHCP request may leave the static address in place for a while (DhcpReturnDelayMs);
        // a repeated request changes nothing of that.
        const int delay = core->scenario.adapter.dhcpReturnDelayMs;
        // Must run before physicalAddress is overwritten, since it saves the old static address.
        // Going from static to DHCP with a delay of 3000 keeps that address for three seconds, a
        // negative delay keeps it for good, and 0 keeps nothing. A static request clears all three
        // fields.
        if (!setting.dhcp || !core->physicalAddress.dhcp) {
            core->physicalStaticKept = setting.dhcp && delay != 0 ? core->physicalAddress : InterfaceAddress();
            core->physicalStaticNeverLeft = setting.dhcp && delay < 0;
            core->physicalStaticKeptUntil = setting.dhcp && delay > 0 ? SimNow() + static_cast<ULONGLONG>(delay) : 0;
        }
        core->physicalAddress = setting;
    }
    // A name that matches both adapters counts as the physical one. For the hosted one, the new
    // setting also cancels a delay left by ZX_SetVWiFi_TcpIpAddress.
    if (!physical) {
        core->hostedAddress = setting;
        core->hostedAddressNever = false;
        core->hostedAddressDueAt = 0;
    }
    core->PostDriverEvent(ZxDriverEvent::AddressChanged);
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_ReNewIPAddress(void)
{
    CoreLock core;
    JournalLine("ZX_ReNewIPAddress").Write();
    if (!core->Usable()) return 0;
    // Without data flow no event is posted, yet the call still returns 1.
    if (core->DataFlows()) core->PostDriverEvent(ZxDriverEvent::AddressChanged);
    return 1;
}
