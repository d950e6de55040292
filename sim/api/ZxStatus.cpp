// ZxlLib: link status, signal, rates, counters and the adapter's identity.

#include "../core/Journal.h"
#include "../core/SimCore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
// Works down a fixed order: the channel of a running access point, the link's, the program's own,
// then the adapter's channel list. For link and program, zero or less counts as unset: with the
// link at 0 and the program at 6 the answer is 6.
int CurrentChannel(SimCore& core)
{
    if (core.ap.apMode && core.ap.running) return core.ap.channel;
    if (core.link.kind != LinkKind::None && core.link.channel > 0) return core.link.channel;
    if (core.program.channel > 0) return core.program.channel;
    // With nothing set, the adapter's first listed channel is used. front() on an empty vector is
    // undefined, hence the separate answer of 1.
    const std::vector<int>& channels = core.scenario.adapter.channels;
    return channels.empty() ? 1 : channels.front();
}

// An empty string stands for no name: an unusable core, a radio that is off, no link, or
// access-point mode with nothing running. A link that is still connecting already yields its SSID,
// so a caller that needs more than that must check the link state itself.
std::string CurrentSsid(SimCore& core)
{
    if (!core.Usable() || core.RadioOff()) return std::string();
    if (core.ap.apMode) return core.ap.running ? core.ap.ssid : std::string();
    if (core.link.kind == LinkKind::None) return std::string();
    return core.link.ssid;
}
} // namespace

// Gathers the answer in locals and writes it at the end, so each output pointer may be null on its
// own. The return value is 1 whatever the link does; the caller has to read the state code.
// Outside the three states tested below, the name is empty, the address keeps its
// default-constructed value and the type is the program's setting.
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusLinkInfo(int* state, int* networkType, char* ssid, unsigned char* bssid)
{
    CoreLock core;
    JournalLine("ZX_GetStatusLinkInfo").Out(state).Out(networkType).Out(ssid).Out(bssid).Write();
    int code = core->LinkStateCode();
    int type = core->program.networkType;
    MacAddress address;
    std::string name = CurrentSsid(*core);
    if (code == ZxLinkState::AdhocOrAp || code == ZxLinkState::Associated || code == ZxLinkState::Checking) {
        if (core->ap.apMode) {
            type = 1;
            address = core->scenario.adapter.mac;
        } else {
            // Infrastructure gives 1 and other established kinds 0. While connecting, the request
            // decides, so a pending ad-hoc join already reports 0 and a pending infrastructure
            // join 1.
            type = core->link.kind == LinkKind::Infrastructure ? 1
                   : core->link.kind == LinkKind::Connecting   ? (core->link.request.adhoc ? 0 : 1)
                                                               : 0;
            address = core->link.bssid;
            // A mesh link reports the survey's BSS type of mesh networks.
            if (core->link.kind == LinkKind::Infrastructure && core->link.network >= 0 &&
                core->networks[static_cast<size_t>(core->link.network)].config.mesh)
                type = 2;
        }
    } else
        name.clear();
    if (state) *state = code;
    if (networkType) *networkType = type;
    // The caller's buffer must offer 33 bytes: 32 for the longest SSID and one for the terminator.
    if (ssid) CopyText(ssid, 33, name);
    if (bssid) std::memcpy(bssid, address.bytes, 6);
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusMediaStatus(void)
{
    CoreLock core;
    JournalLine("ZX_GetStatusMediaStatus").Write();
    return core->MediaConnected() ? 1 : 0;
}

// Quality is the strength plus 8, capped at 100: 40 gives 48 and 95 gives 100. A negative strength
// means there is no reading; it is still written out, with a quality of -1, and the call returns
// 0. A strength of 0 counts as a valid reading.
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusSignalInfo(int* signal, int* quality)
{
    CoreLock core;
    JournalLine("ZX_GetStatusSignalInfo").Out(signal).Out(quality).Write();
    int s = core->SignalPercent();
    int q = s < 0 ? -1 : std::min(100, s + 8);
    if (signal) *signal = s;
    if (quality) *quality = q;
    return s >= 0 ? 1 : 0;
}

// Both structures are cleared before the signal is tested, so a call that returns 0 leaves zeros
// behind, not the values of an earlier poll.
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusSignalInfoMIMO(SignalStrengthMimo* strength, SignalQualityMimo* quality)
{
    CoreLock core;
    JournalLine("ZX_GetStatusSignalInfoMIMO").Out(strength).Out(quality).Write();
    int s = core->SignalPercent();
    if (strength) std::memset(strength, 0, sizeof *strength);
    if (quality) std::memset(quality, 0, sizeof *quality);
    if (s < 0) return 0;
    // Either of the two N mode bits is enough to report a second path; otherwise the mask is 1 and
    // the second entries stay 0.
    bool twoPaths = (core->scenario.adapter.supportedModes & (kModeN24 | kModeN5)) != 0;
    if (strength) {
        strength->pathMask = twoPaths ? 3u : 1u;
        strength->strength[0] = s;
        // The second path runs 6 points below the first in strength and, until the cap of 100, in
        // quality. At 40 the strengths are 40 and 34 and the qualities 48 and 42; at 3 the lower
        // bound gives 0 instead of -3.
        strength->strength[1] = twoPaths ? std::max(0, s - 6) : 0;
        strength->overall = s;
    }
    if (quality) {
        quality->quality[0] = std::min(100, s + 8);
        quality->quality[1] = twoPaths ? std::min(100, s + 2) : 0;
    }
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusHardwareRadioOff(void)
{
    CoreLock core;
    JournalLine("ZX_GetStatusHardwareRadioOff").Write();
    return core->present && core->hardwareRadioOff ? 1 : 0;
}

ZXLAPI ZXBOOL ZXLCALL ZX_GetIsRadioOff(void)
{
    CoreLock core;
    JournalLine("ZX_GetIsRadioOff").Write();
    return core->softwareRadioOff ? 1 : 0;
}

// A mismatch counts only on a connected station link; a flag still set in the link record is not
// reported in access-point mode or after the connection is gone.
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusWEPKeyMisMatch(void)
{
    CoreLock core;
    JournalLine("ZX_GetStatusWEPKeyMisMatch").Write();
    return core->MediaConnected() && !core->ap.apMode && core->link.keyMismatch ? 1 : 0;
}

// The two outputs have separate conditions: the version needs a present adapter, the uptime an
// initialized core. The return value follows the adapter alone.
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusDriverInfo(char* version, int* upTime)
{
    CoreLock core;
    JournalLine("ZX_GetStatusDriverInfo").Out(version).Out(upTime).Write();
    if (version) CopyText(version, 64, core->present ? core->scenario.adapter.driverVersion : std::string());
    // Integer division drops the remainder: 1234 units of SimNow since initialization become 12.
    if (upTime) *upTime = core->initialized ? static_cast<int>((SimNow() - core->initTime) / 100) : 0;
    return core->present ? 1 : 0;
}

// Flag and text derive from one setting and therefore agree. Both are filled in even when the core
// is unusable and the call returns 0.
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusPerformanceInfo(int* shortRadioHeader, char* text)
{
    CoreLock core;
    JournalLine("ZX_GetStatusPerformanceInfo").Out(shortRadioHeader).Out(text).Write();
    bool shortHeader = core->settings.preamble != 0;
    if (shortRadioHeader) *shortRadioHeader = shortHeader ? 1 : 0;
    if (text) CopyText(text, 32, shortHeader ? "Short preamble" : "Long preamble");
    return core->Usable() ? 1 : 0;
}

// Encryption 1 with authentication 0 is the answer when nothing protected is active, which
// includes a running but open access point. A connected station reports its link's values, a
// protected access point the program's.
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusSecurityInfo(int* encryptionStatus, int* authenticationMode)
{
    CoreLock core;
    JournalLine("ZX_GetStatusSecurityInfo").Out(encryptionStatus).Out(authenticationMode).Write();
    int encryption = 1;
    int auth = 0;
    if (core->MediaConnected() && !core->ap.apMode) {
        encryption = core->link.encryptionStatus;
        auth = core->link.authMode;
    } else if (core->ap.apMode && core->ap.running && !core->ap.open) {
        encryption = core->program.encryptionStatus;
        auth = core->program.authCode;
    }
    if (encryptionStatus) *encryptionStatus = encryption;
    if (authenticationMode) *authenticationMode = auth;
    return 1;
}

// The outputs are written before the adapter's presence is reported, so a return of 0 can still
// come with a fallback channel from CurrentChannel.
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusChannelInfo(int* channelPlan, int* channel)
{
    CoreLock core;
    JournalLine("ZX_GetStatusChannelInfo").Out(channelPlan).Out(channel).Write();
    if (channelPlan) *channelPlan = core->settings.channelPlan;
    if (channel) *channel = CurrentChannel(*core);
    return core->present ? 1 : 0;
}

ZXLAPI int ZXLCALL ZX_GetStatusChannel(void)
{
    CoreLock core;
    JournalLine("ZX_GetStatusChannel").Write();
    return CurrentChannel(*core);
}

ZXLAPI unsigned ZXLCALL ZX_GetStatusDynamicRate(void)
{
    CoreLock core;
    JournalLine("ZX_GetStatusDynamicRate").Write();
    return core->TxRate();
}

ZXLAPI unsigned ZXLCALL ZX_GetStatus_11N_Rxrate(void)
{
    CoreLock core;
    JournalLine("ZX_GetStatus_11N_Rxrate").Write();
    return core->RxRate();
}

ZXLAPI unsigned ZXLCALL ZX_GetStatus_11N_Txrate(void)
{
    CoreLock core;
    JournalLine("ZX_GetStatus_11N_Txrate").Write();
    return core->TxRate();
}

// Finds the best rate by raising the network's stored signal to 100 for one TxRate call and then
// putting the old value back. The restore must happen before core goes out of scope, or later
// calls would work with the raised signal. Without a connection or a network index there is
// nothing to raise, and the current rate is returned.
ZXLAPI unsigned ZXLCALL ZX_GetInitial_11N_Txrate(void)
{
    CoreLock core;
    JournalLine("ZX_GetInitial_11N_Txrate").Write();
    // The first rate of a link is the strongest the PHY offers.
    if (!core->MediaConnected() || core->link.network < 0) return core->TxRate();
    // This has to be a reference: TxRate must see the raised signal in the core's own list, which
    // a copy would not change.
    RuntimeNetwork& n = core->networks[core->link.network];
    int saved = n.signal;
    n.signal = 100;
    unsigned rate = core->TxRate();
    n.signal = saved;
    return rate;
}

ZXLAPI int ZXLCALL ZX_Get_11N_Retry_Count(void)
{
    CoreLock core;
    JournalLine("ZX_Get_11N_Retry_Count").Write();
    return static_cast<int>(core->Counters().counter[kStatTxRetry]);
}

ZXLAPI int ZXLCALL ZX_GetStatusPowerMode(void)
{
    CoreLock core;
    JournalLine("ZX_GetStatusPowerMode").Write();
    return core->settings.powerSave;
}

ZXLAPI ZXBOOL ZXLCALL ZX_GetStatistics(StatisticsCounters* counters)
{
    CoreLock core;
    JournalLine("ZX_GetStatistics").Out(counters).Write();
    if (!counters) return 0;
    *counters = core->Counters();
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_GetExtendedStatistics(ExtendedStatistics* counters)
{
    CoreLock core;
    JournalLine("ZX_GetExtendedStatistics").Out(counters).Write();
    if (!counters) return 0;
    *counters = core->ByteCounters();
    return 1;
}

// Writes six raw bytes without a terminator, and leaves the buffer untouched when it returns 0.
ZXLAPI ZXBOOL ZXLCALL ZX_GetMacAddress(unsigned char* mac)
{
    CoreLock core;
    JournalLine("ZX_GetMacAddress").Out(mac).Write();
    if (!mac || !core->present) return 0;
    std::memcpy(mac, core->scenario.adapter.mac.bytes, 6);
    return 1;
}

// Unlike the binary form, this overwrites the buffer with an empty string when no adapter is
// present, and then returns 0.
ZXLAPI ZXBOOL ZXLCALL ZX_GetMacAddressString(char* text)
{
    CoreLock core;
    JournalLine("ZX_GetMacAddressString").Out(text).Write();
    if (!text) return 0;
    CopyText(text, 32, core->present ? core->scenario.adapter.mac.ToText() : std::string());
    return core->present ? 1 : 0;
}

// Having no network is not a failure here: the call returns 1 and the empty string tells the
// caller.
ZXLAPI ZXBOOL ZXLCALL ZX_GetSSID(char* ssid)
{
    CoreLock core;
    JournalLine("ZX_GetSSID").Out(ssid).Write();
    if (!ssid) return 0;
    CopyText(ssid, 33, CurrentSsid(*core));
    return 1;
}

// A null buffer, an unusable core, an unknown OID and a buffer too short for its value all give 0
// and leave the buffer as it was. Values go through memcpy because the caller's buffer need not be
// aligned.
ZXLAPI ZXBOOL ZXLCALL ZX_QueryOID(unsigned oid, void* buffer, unsigned length)
{
    CoreLock core;
    JournalLine("ZX_QueryOID").Hex(oid).Out(buffer).Int(length).Write();
    if (!buffer || !core->Usable()) return 0;
    auto put32 = [&](uint32_t value) {
        if (length < 4) return false;
        std::memcpy(buffer, &value, 4);
        return true;
    };
    switch (oid) {
    case ZxOid::LinkSpeed:
        return put32(core->MediaConnected() ? core->TxRate() : 0) ? 1 : 0;
    case ZxOid::MediaConnectStatus:
        // The sense is inverted against ZX_GetStatusMediaStatus: 0 means connected and 1
        // disconnected.
        return put32(core->MediaConnected() ? 0 : 1) ? 1 : 0;
    case ZxOid::AuthenticationMode:
        return put32(static_cast<uint32_t>(core->MediaConnected() ? core->link.authMode : 0)) ? 1 : 0;
    case ZxOid::EncryptionStatus:
        return put32(static_cast<uint32_t>(core->MediaConnected() ? core->link.encryptionStatus : 1)) ? 1 : 0;
    case ZxOid::Rssi: {
        int s = core->SignalPercent();
        // Maps 0 to 100 percent onto -95 to -45, so 60 gives -65; no signal gives -100. The cast
        // keeps the two's-complement bits, so the caller must read the value as a signed 32-bit
        // number.
        return put32(static_cast<uint32_t>(s < 0 ? -100 : s / 2 - 95)) ? 1 : 0;
    }
    case ZxOid::CurrentAddress:
        if (length < 6) return 0;
        std::memcpy(buffer, core->scenario.adapter.mac.bytes, 6);
        return 1;
    case ZxOid::Bssid:
        if (length < 6 || !core->MediaConnected()) return 0;
        std::memcpy(buffer, core->link.bssid.bytes, 6);
        return 1;
    case ZxOid::Ssid: {
        // The layout is a 4-byte length followed by 32 name bytes. "Home" is stored as 4, the four
        // letters and 28 zeros; a disconnected adapter gives length 0. A name that fills all 32
        // bytes has no terminator, so readers must go by the length.
        if (length < 36) return 0;
        std::memset(buffer, 0, 36);
        std::string ssid = core->MediaConnected() ? core->link.ssid : std::string();
        uint32_t size = static_cast<uint32_t>(ssid.size());
        std::memcpy(buffer, &size, 4);
        std::memcpy(static_cast<char*>(buffer) + 4, ssid.data(), ssid.size());
        return 1;
    }
    default:
        return 0;
    }
}

// Only the add-key request changes state. Any other OID is journalled and answered with 1 without
// being stored, provided the buffer is not null and the core is usable.
ZXLAPI ZXBOOL ZXLCALL ZX_SetOID(unsigned oid, const void* buffer, unsigned length)
{
    CoreLock core;
    if (oid == ZxOid::AddKey)
        JournalLine("ZX_SetOID").Hex(oid).Raw("{key=(hidden 32)}").Int(length).Write();
    else
        JournalLine("ZX_SetOID").Hex(oid).Out(buffer).Int(length).Write();
    if (!buffer || !core->Usable()) return 0;
    if (oid == ZxOid::AddKey) {
        // The key structure sits at the start of the buffer (XP edition) or 8 bytes into it
        // (main edition and the legacy path); its length 71 and key length 32 tell which.
        if (length < sizeof(AdhocGroupKeyBlock)) {
            core->Note("add-key refused: buffer of " + std::to_string(length) + " bytes");
            return 0;
        }
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        // Offset 0 is tried first and the first match wins. Both lengths must fit, since at the
        // wrong offset the fields would be read from unrelated bytes.
        for (size_t offset : {size_t(0), size_t(8)}) {
            NdisAddKey key;
            // Copying into a local avoids reading the structure through a pointer that may not be
            // aligned for its fields.
            std::memcpy(&key, bytes + offset, sizeof key);
            if (key.length == 71 && key.keyLength == 32) {
                std::memcpy(core->program.adhocKey, key.keyMaterial, 32);
                core->program.haveAdhocKey = true;
                return 1;
            }
        }
        core->Note("add-key refused: no key structure of length 71 with a 32-byte key at offset 0 or 8");
        return 0;
    }
    return 1;
}

ZXLAPI int ZXLCALL ZX_GetPort_Auth_State(void)
{
    CoreLock core;
    JournalLine("ZX_GetPort_Auth_State").Write();
    return core->portAuthState;
}
