// ZxlLib: the Windows WLAN service road. The whole ProfileRecord decides the link.

#include "../core/Journal.h"
#include "../core/SimCore.h"

#include <cstdio>
#include <cstring>

// Handles link requests that arrive as a complete profile record and keeps the set of service
// profile names in the shared core. A link call journals the record, stores the name, and then
// either brings up an access point or builds a ConnectRequest from the record and hands it to the
// core. The delete calls touch only the stored names. The journal shows the length of the key
// text, never the text itself.
static std::string RecordSummary(const MainProfileRecord& r)
{
    char flags[16];
    std::snprintf(flags, sizeof flags, "0x%08X", r.dwFlags);
    MacAddress bssid;
    std::memcpy(bssid.bytes, r.bssid, 6);
    return "{name=" + QuoteText(r.szProfileName, sizeof r.szProfileName) +
           " ssid=" + QuoteText(r.szSsid, sizeof r.szSsid) + " bssid=" + bssid.ToText() + " flags=" + flags +
           " channel=" + std::to_string(r.wChannel) + " keyIndex=" + std::to_string(r.wKeyIndex) + " keyText=(hidden " +
           std::to_string(strnlen(r.szKeyText, sizeof r.szKeyText)) + ")}";
}

ZXLAPI ZXBOOL ZXLCALL ZX_ACM_LinkZxlProfileNew(const MainProfileRecord* record, const char* name, const char* ssid,
                                               int infrastructure, int apDown)
{
    CoreLock core;
    JournalLine("ZX_ACM_LinkZxlProfileNew")
        .Raw(record ? RecordSummary(*record) : std::string("NULL"))
        .Text(name, 33)
        .Text(ssid, 33)
        .Int(infrastructure)
        .Int(apDown)
        .Write();
    if (!record || !ssid || !core->Usable()) return 0;
    // The name is optional and is stored before the mode is looked at, so access-point and station
    // links both register it.
    if (name) core->serviceProfiles.insert(std::string(name, strnlen(name, 33)));
    if (core->ap.apMode) {
        // An access point comes up with that SSID: open for the "AP down" profile, otherwise
        // with the record's privacy.
        bool open = apDown != 0 || !(record->dwFlags & ProfileFlags::Privacy);
        core->StartAccessPoint(std::string(ssid, strnlen(ssid, 32)), open,
                               static_cast<ULONGLONG>(core->scenario.adapter.connectDelayMs));
        return 1;
    }
    ConnectRequest request;
    core->RequestFromProfile(*record, ssid, infrastructure, request);
    core->RequestConnect(request);
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_ACM_Delete_Profile(const char* name)
{
    CoreLock core;
    JournalLine("ZX_ACM_Delete_Profile").Text(name, 50).Write();
    if (!name) return 0;
    // Reports 1 only if a stored name was really removed; an unknown name gives 0.
    return core->serviceProfiles.erase(std::string(name, strnlen(name, 50))) > 0 ? 1 : 0;
}

ZXLAPI ZXBOOL ZXLCALL ZX_ACM_Delete_AllProfiles(void)
{
    CoreLock core;
    JournalLine("ZX_ACM_Delete_AllProfiles").Write();
    // Unlike a single delete, this reports 1 even if no name was stored.
    core->serviceProfiles.clear();
    return 1;
}
