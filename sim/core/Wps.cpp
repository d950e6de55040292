// Wi-Fi Protected Setup runs of the simulated adapter. A run moves through the progress
// states (initial, AP survey, AP selected, protocol) one step of WpsStepMs at a time, and
// ends as the scenario allows: credential handed over, push-button overlap, or waiting until
// the program gives up. A wps-outcome event overrides the end of the current or next run.

#include "SimCore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Simulates a WPS run as a function of elapsed simulation time. WpsStart snapshots the chosen
// method and target, and WpsAdvance, called again and again, works out the access point and
// progress state afresh each time until FinishWps freezes the result. Two helpers translate
// between a network's configuration and the credential handed over, in either direction. The
// session lives in SimCore::wps, so callers need the core lock.
constexpr ULONGLONG kWalkTimeMs = 120000; // push-button walk time

// Digits are weighted 3, 1, 3, 1 and so on, and the sum must be a multiple of 10. For 12345670
// that is 3+2+9+4+15+6+21+0 = 60, which passes; ending in 8 instead gives 68, which fails.
bool PinChecksumOk(const std::string& pin)
{
    if (pin.size() != 8) return false;
    unsigned sum = 0;
    for (int i = 0; i < 8; ++i) {
        if (pin[i] < '0' || pin[i] > '9') return false;
        unsigned digit = static_cast<unsigned>(pin[i] - '0');
        sum += (i % 2 == 0) ? 3 * digit : digit;
    }
    return sum % 10 == 0;
}

// Writes two upper-case digits per byte, so 0x0A becomes "0A"; CopyText limits the result to the
// buffer and terminates it.
void HexText(char* out, size_t size, const uint8_t* bytes, int length)
{
    std::string text;
    char pair[4];
    for (int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        text += pair;
    }
    CopyText(out, size, text);
}
} // namespace

bool WpsPinIsValid(const std::string& pin) { return PinChecksumOk(pin); }

static void CredentialOfNetwork(const NetworkConfig& c, WpsCredential& out)
{
    // Clearing first leaves the fields that the chosen security type does not set at zero,
    // including unused WEP slots.
    std::memset(&out, 0, sizeof out);
    CopyText(out.ssid, sizeof out.ssid, c.ssid);
    switch (c.security) {
    case NetworkSecurity::Open:
        out.authType = WpsAuthType::Open;
        out.encryptionType = WpsEncryptionType::None;
        break;
    case NetworkSecurity::Wep64:
    case NetworkSecurity::Wep128:
        out.authType = c.wepShared ? WpsAuthType::Shared : WpsAuthType::Open;
        out.encryptionType = WpsEncryptionType::Wep;
        // Hex digits of the key; 26 digits fill the slot without a terminator.
        {
            char full[27] = {};
            HexText(full, sizeof full, c.wepKeys[c.wepKeyIndex], c.wepKeyLength);
            // A 5-byte key gives 10 digits and is copied with its terminator, 11 bytes in all; a
            // 13-byte key gives exactly 26 digits and no terminator, so readers must bound their
            // length.
            std::memcpy(out.wepKeys[c.wepKeyIndex], full, std::strlen(full) < 26 ? std::strlen(full) + 1 : 26);
        }
        out.wepKeyIndex = static_cast<uint32_t>(c.wepKeyIndex);
        out.wepKeyLength = static_cast<uint32_t>(c.wepKeyLength);
        break;
    default:
        out.authType = c.security == NetworkSecurity::WpaPsk ? WpsAuthType::WpaPsk : WpsAuthType::Wpa2Psk;
        // AES wins when the network offers both ciphers.
        out.encryptionType = (c.ciphers & kCipherAes) ? WpsEncryptionType::Aes : WpsEncryptionType::Tkip;
        CopyText(out.networkKey, sizeof out.networkKey, c.passphrase);
        break;
    }
}

// The registrar gave the access point new settings: the network changes accordingly.
static void ApplyCredentialToNetwork(const WpsCredential& cred, RuntimeNetwork& n)
{
    NetworkConfig& c = n.config;
    // The bounded length matters because a full 32-character name need not have a terminator. An
    // empty name keeps the network's present one.
    std::string ssid(cred.ssid, strnlen(cred.ssid, 32));
    if (!ssid.empty()) c.ssid = ssid;
    std::string key(cred.networkKey, strnlen(cred.networkKey, 64));
    if (cred.encryptionType == WpsEncryptionType::None)
        c.security = NetworkSecurity::Open;
    else if (cred.encryptionType == WpsEncryptionType::Wep) {
        int index = cred.wepKeyIndex <= 3 ? static_cast<int>(cred.wepKeyIndex) : 0;
        std::string hex(cred.wepKeys[index], strnlen(cred.wepKeys[index], 26));
        // Two digits make one byte: 26 digits give 13 bytes and Wep128, 10 digits give 5 bytes and
        // Wep64.
        int length = static_cast<int>(hex.size() / 2);
        c.security = length == 13 ? NetworkSecurity::Wep128 : NetworkSecurity::Wep64;
        c.wepKeyIndex = index;
        c.wepKeyLength = length;
        c.wepShared = cred.authType == WpsAuthType::Shared;
        for (int i = 0; i < length && i < 13; ++i)
            c.wepKeys[index][i] = static_cast<uint8_t>(std::strtoul(hex.substr(2 * i, 2).c_str(), nullptr, 16));
    } else {
        c.security = cred.authType == WpsAuthType::WpaPsk ? NetworkSecurity::WpaPsk : NetworkSecurity::Wpa2Psk;
        c.ciphers = cred.encryptionType == WpsEncryptionType::Tkip ? kCipherTkip : kCipherAes;
        c.passphrase = key;
        // The stored PMK belongs to the old passphrase and must not be used with the new one. A
        // 64-character key is read as the PMK itself in hex, so it is ready at once.
        n.pmkReady = false;
        if (key.size() == 64) {
            for (int i = 0; i < 32; ++i)
                n.pmk[i] = static_cast<uint8_t>(std::strtoul(key.substr(2 * i, 2).c_str(), nullptr, 16));
            n.pmkReady = true;
        }
    }
}

void SimCore::WpsStart(bool registrar)
{
    // Everything from an earlier run is dropped, including its PIN, so a PIN for this run has to
    // be stored after this call.
    wps = WpsSession();
    wps.active = true;
    wps.registrar = registrar;
    wps.method = wpsMethod;
    wps.haveTarget = wpsTargetSet;
    wps.targetSsid = wpsTargetSsid;
    wps.targetBssid = wpsTargetBssid;
    wps.start = SimNow();
    // A pending outcome is used up by one run; the next run starts unforced unless another event
    // sets it.
    wps.outcome = pendingWpsOutcome;
    pendingWpsOutcome.clear();
    Note("WPS run started, method " + std::to_string(wps.method));
}

void SimCore::WpsStop()
{
    if (wps.active) Note("WPS run stopped");
    // The reset also discards the final status and credential, so they must be read before
    // stopping.
    wps = WpsSession();
}

static void FinishWps(SimCore& core, bool success, int status, const char* why)
{
    // This flag makes later WpsAdvance calls return at once, so status and credential stay as they
    // are; the session remains active until it is stopped or restarted.
    core.wps.finished = true;
    core.wps.success = success;
    core.wps.finalStatus = status;
    core.Note(std::string("WPS run ") + (success ? "succeeded" : "ended") + ": " + why);
}

void SimCore::WpsAdvance(ULONGLONG now)
{
    if (!wps.active || wps.finished) return;
    if (!Usable()) {
        FinishWps(*this, false, WpsStatus::MessageTimeout, "adapter gone");
        return;
    }
    ULONGLONG step = static_cast<ULONGLONG>(scenario.adapter.wpsStepMs);
    // Without this test, a time before the start would wrap to a huge unsigned value and make
    // every step due.
    ULONGLONG elapsed = now >= wps.start ? now - wps.start : 0;
    if (wps.start == 0) elapsed = ~0ull / 2; // settled: every step is due
    int method = wps.method;
    bool addDevice = method == WpsMethod::RegistrarAddDevice;
    bool configAp = method == WpsMethod::ExternalRegistrarConfigAp;

    // Which access point the run talks to.
    int target = -1;
    int armed = 0;
    for (size_t i = 0; i < networks.size(); ++i) {
        const RuntimeNetwork& n = networks[i];
        if (!NetworkVisible(n, now) || n.config.adhoc) continue;
        // Adding a device works only through the network this adapter is linked to with working
        // keys.
        if (addDevice) {
            if (link.network == static_cast<int>(i) && DataFlows()) target = static_cast<int>(i);
            continue;
        }
        // With a chosen target, name or BSSID may match, and the last match wins. Armed access
        // points are not counted here, so only a forced outcome can report an overlap.
        if (wps.haveTarget) {
            bool same = (!wps.targetSsid.empty() && n.config.ssid == wps.targetSsid) ||
                        (!wps.targetBssid.IsZero() && n.config.bssid == wps.targetBssid);
            if (same && n.config.HasWps()) target = static_cast<int>(i);
            continue;
        }
        if (method == WpsMethod::PushButton) {
            if (n.config.wpsPushButton && n.config.wpsPbcArmed) {
                ++armed;
                // The first armed network is taken, but counting goes on because a second one
                // means an overlap.
                if (target < 0) target = static_cast<int>(i);
            }
        } else if (n.config.wpsPin && n.config.wpsAcceptsDevicePin && target < 0)
            target = static_cast<int>(i);
    }

    // With a step of 1000 ms, an ordinary run shows Initial below 1000, ApSurvey below 2000,
    // ApSelected below 3000 and Protocol below 4000; the exchange is decided from 4000 on.
    if (elapsed < step) {
        wps.finalStatus = addDevice ? WpsStatus::UpnpInit : WpsStatus::Initial;
        return;
    }
    // upnp-fail concerns registrar runs only; other runs go on as if nothing were forced.
    bool forced = !wps.outcome.empty() && (wps.registrar || wps.outcome != "upnp-fail");
    if (forced && wps.outcome == "overlap") {
        wps.overlap = true;
        FinishWps(*this, false, WpsStatus::ApSurvey, "push-button session overlap (forced)");
        return;
    }
    // A forced outcome skips this check, so a forced success goes through even with two armed
    // access points.
    if (!forced && method == WpsMethod::PushButton && armed > 1) {
        wps.overlap = true;
        FinishWps(*this, false, WpsStatus::ApSurvey, "push-button session overlap");
        return;
    }
    if (forced && wps.outcome == "timeout") {
        FinishWps(*this, false, wps.registrar ? WpsStatus::RegistrarMessageTimeout : WpsStatus::MessageTimeout,
                  "time-out (forced)");
        return;
    }
    if (forced && wps.outcome == "upnp-fail" && wps.registrar) {
        FinishWps(*this, false, WpsStatus::RegistrarUpnpFailure, "UPnP initialisation failed (forced)");
        return;
    }
    const bool forcedSuccess = forced && (wps.outcome == "success" || wps.outcome == "success+overlap");
    // A forced success still needs a network to take the credential from, so the first visible one
    // with WPS stands in. If there is none, the run goes on waiting.
    if (target < 0 && forcedSuccess) {
        for (size_t i = 0; i < networks.size() && target < 0; ++i) {
            if (NetworkVisible(networks[i], now) && networks[i].config.HasWps()) target = static_cast<int>(i);
        }
    }
    if (target < 0 || elapsed < 2 * step) {
        wps.finalStatus = addDevice ? WpsStatus::WaitSelectedRegistrar : WpsStatus::ApSurvey;
        // The time-out is only shown, not final: the run is not finished, so an access point armed
        // after the walk time can still complete it.
        if (target < 0 && method == WpsMethod::PushButton && elapsed >= kWalkTimeMs)
            wps.finalStatus = WpsStatus::MessageTimeout;
        return;
    }
    const NetworkConfig& c = networks[target].config;
    wps.network = target;
    wps.apName = c.ssid;
    if (elapsed < 3 * step) {
        wps.finalStatus = addDevice ? WpsStatus::WaitSelectedRegistrar : WpsStatus::ApSelected;
        return;
    }
    if (elapsed < 4 * step) {
        wps.finalStatus = addDevice ? WpsStatus::WaitSelectedRegistrar : WpsStatus::Protocol;
        return;
    }

    // The exchange itself: does the access point accept this run?
    bool accepted = true;
    const char* why = "credential received";
    // A forced outcome replaces the PIN checks. Otherwise an empty PIN in the scenario matches
    // nothing, a device PIN needs a valid checksum and a willing access point, and push button is
    // accepted as it stands.
    if (forced)
        accepted = forcedSuccess;
    else if (method == WpsMethod::PinFromAp || configAp)
        accepted = !c.wpsApPin.empty() && wps.pin == c.wpsApPin;
    else if (method == WpsMethod::PinNoAp || method == WpsMethod::PinSelectedAp)
        accepted = WpsPinIsValid(wps.pin) && c.wpsAcceptsDevicePin;
    else if (addDevice)
        accepted = !c.wpsEnrolleePin.empty() && wps.pin == c.wpsEnrolleePin;
    if (!accepted && addDevice) {
        // No device with that PIN is waiting: the registrar keeps waiting for one.
        wps.finalStatus = WpsStatus::WaitSelectedRegistrar;
        return;
    }
    if (!accepted) {
        // A registrar run ends here, while an enrollee run stays in Protocol until the program
        // stops it.
        if (wps.registrar)
            FinishWps(*this, false, WpsStatus::RegistrarMessageTimeout, "the access point refused the PIN");
        else
            wps.finalStatus = WpsStatus::Protocol; // a refused PIN never completes
        return;
    }
    // The new settings go in before the credential is built, so the program receives the changed
    // name and key. Without a registrar configuration, the access point keeps its settings and
    // those are returned.
    if (configAp && haveRegistrarConfig) {
        ApplyCredentialToNetwork(registrarConfig, networks[target]);
        why = "access point configured";
    }
    CredentialOfNetwork(networks[target].config, wps.credential);
    FinishWps(*this, true, WpsStatus::Protocol, why);
}
