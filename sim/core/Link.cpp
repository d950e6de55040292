// Station link of the simulated adapter: building connect requests from what the program
// programmed, judging them against the scenario's networks, and the link's figures.

#include "SimCore.h"

#include "IniText.h"
#include "PlatformCrypto.h"
#include "ServiceEvents.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A set-up network's WEP-40 key for one adapter: the first 5 bytes of the MD5 of the BSSID and
// the adapter's MAC as 24 upper-case hexadecimal digits followed by the network's secret.
bool SetupNetworkKey(const NetworkConfig& c, const MacAddress& adapterMac, uint8_t key[5])
{
    // Twelve digits for each address plus the terminator take 25 bytes; the loops stop there, and
    // the secret is appended to the string instead of this buffer.
    char text[25 + 64] = {};
    int at = 0;
    for (uint8_t b : c.bssid.bytes) at += std::snprintf(text + at, sizeof text - at, "%02X", b);
    for (uint8_t b : adapterMac.bytes) at += std::snprintf(text + at, sizeof text - at, "%02X", b);
    std::string material = std::string(text, static_cast<size_t>(at)) + c.setupSecret;
    unsigned char digest[16] = {};
    const bool ok = PlatformMd5(material.data(), material.size(), digest);
    // Writes just 5 bytes: in the 13-byte buffer CompleteConnect passes, the bytes after them keep
    // the configured key.
    std::memcpy(key, digest, 5);
    SecureZeroMemory(digest, sizeof digest);
    // The string holds the set-up secret, so it is erased like the digest. With 24 digits in front
    // it is never empty, which keeps &material[0] valid.
    SecureZeroMemory(&material[0], material.size());
    return ok;
}
const char* OfferName(OfferKind kind)
{
    switch (kind) {
    case OfferKind::Open:
        return "open";
    case OfferKind::Wep:
        return "WEP";
    case OfferKind::WpaPsk:
        return "WPA-PSK";
    case OfferKind::Wpa2Psk:
        return "WPA2-PSK";
    case OfferKind::WpaNone:
        return "WPA-None";
    case OfferKind::Wpa8021x:
        return "WPA 802.1X";
    case OfferKind::Wpa28021x:
        return "WPA2 802.1X";
    case OfferKind::Wep8021x:
        return "WEP 802.1X";
    }
    return "?";
}

// Translates a network's configured security into the kind a request must offer. Both WEP sizes
// become one kind, since key length is compared later. Personal security on an ad hoc network
// becomes WPA-None. A mixed WPA/WPA2 network answers WPA2-PSK here, and CompleteConnect widens
// that to either kind.
OfferKind KindOfNetwork(const NetworkConfig& n)
{
    switch (n.security) {
    case NetworkSecurity::Open:
        return OfferKind::Open;
    case NetworkSecurity::Wep64:
    case NetworkSecurity::Wep128:
        return OfferKind::Wep;
    case NetworkSecurity::WpaPsk:
        return n.adhoc ? OfferKind::WpaNone : OfferKind::WpaPsk;
    case NetworkSecurity::Wpa2Psk:
    case NetworkSecurity::WpaWpa2Psk:
        return n.adhoc ? OfferKind::WpaNone : OfferKind::Wpa2Psk;
    case NetworkSecurity::Wpa8021x:
        return OfferKind::Wpa8021x;
    case NetworkSecurity::Wpa28021x:
        return OfferKind::Wpa28021x;
    case NetworkSecurity::Wep8021x:
        return OfferKind::Wep8021x;
    }
    return OfferKind::Open;
}

// NDIS 802.11 authentication mode of a link of that kind.
int NdisAuthMode(OfferKind kind, bool shared)
{
    // The shared flag changes the result for plain WEP alone; 802.1X with WEP reports open
    // authentication like an unsecured link.
    switch (kind) {
    case OfferKind::Open:
        return 0;
    case OfferKind::Wep:
        return shared ? 1 : 0;
    case OfferKind::WpaPsk:
        return 4;
    case OfferKind::Wpa2Psk:
        return 7;
    case OfferKind::WpaNone:
        return 5;
    case OfferKind::Wpa8021x:
        return 3;
    case OfferKind::Wpa28021x:
        return 6;
    case OfferKind::Wep8021x:
        return 0;
    }
    return 0;
}

// Rates in units of 100 bit/s by PHY and signal step (strong, good, fair, weak).
const unsigned kRatesB[4] = {110000, 55000, 20000, 10000};
// For example 540000 units of 100 bit/s are 54 Mbit/s.
const unsigned kRatesG[4] = {540000, 360000, 180000, 110000};
const unsigned kRatesA[4] = {540000, 360000, 180000, 60000};
// The N tables differ by direction, so RateTable has to know whether it is asked for sending or
// receiving.
const unsigned kRatesN24Tx[4] = {1500000, 1200000, 650000, 300000};
const unsigned kRatesN24Rx[4] = {1300000, 1080000, 585000, 270000};
const unsigned kRatesN5Tx[4] = {3000000, 2430000, 1300000, 650000};
const unsigned kRatesN5Rx[4] = {2700000, 2160000, 1170000, 585000};

// Turns a signal percentage into an index for the rate tables. The limits are inclusive: 70 gives
// 0, 69 gives 1, 30 gives 2 and 29 gives 3. No input leaves the range 0 to 3, so the tables need
// no further check.
int SignalStep(int signal)
{
    if (signal >= 70) return 0;
    if (signal >= 50) return 1;
    if (signal >= 30) return 2;
    return 3;
}
} // namespace

bool SimCore::NetworkVisible(const RuntimeNetwork& n, ULONGLONG now) const
{
    // The out-of-range time is a tick value: the network is back as soon as now reaches it.
    return !n.switchedOff && n.signal > 0 && now >= n.outOfRangeUntil;
}

// Derives the network's PMK on first use and keeps it in the runtime record, because the
// derivation is deliberately slow. While pmkReady stays set the stored key is returned, so a
// change of passphrase or SSID must clear it. A failed derivation leaves it unset and is tried
// again on the next call. The index must be valid; it is not checked.
const uint8_t* SimCore::NetworkPmk(int index)
{
    RuntimeNetwork& n = networks[index];
    if (!n.pmkReady) {
        if (PlatformWpaPsk(n.config.passphrase, n.config.ssid, n.pmk)) n.pmkReady = true;
    }
    return n.pmk;
}

// Builds a request from a stored profile. The flags are tested in a fixed order: 802.1X first,
// then missing privacy as open, then the two WEP authentication modes, and what remains is a
// personal WPA kind. Each branch fills just the credentials its kind needs, and CompleteConnect
// judges the result.
void SimCore::RequestFromProfile(const ProfileRecord& record, const char* ssid, int infrastructure, ConnectRequest& out)
{
    // Starting from defaults keeps credentials of an earlier request out of the fields the chosen
    // branch leaves alone.
    out = ConnectRequest();
    out.road = "service";
    // An SSID has at most 32 bytes, and strnlen accepts one that fills them all without a
    // terminator. A null pointer gives an empty name.
    out.ssid.assign(ssid ? ssid : "", ssid ? strnlen(ssid, 32) : 0);
    std::memcpy(out.bssid.bytes, record.bssid, 6);
    out.adhoc = infrastructure == 0;
    // 0 stands for no chosen channel; CompleteConnect then falls back to channel 11 when it starts
    // an ad hoc cell.
    out.channel = record.wChannel == kProfileChannelAuto ? 0 : record.wChannel;
    SecurityOffer& s = out.security;
    uint32_t flags = record.dwFlags;
    uint32_t cipher = GetProfileFlagField(flags, ProfileFlags::CipherMask, ProfileFlags::CipherShift);
    // 0 means no cipher preference, which lets CompleteConnect pick one the network offers.
    s.cipher = cipher == ProfileCipher::Tkip ? kCipherTkip : cipher == ProfileCipher::Aes ? kCipherAes : 0;
    if (flags & ProfileFlags::Ieee8021x) {
        uint32_t mode = GetProfileFlagField(flags, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift);
        s.kind = mode == ProfileIeee8021xMode::Wpa    ? OfferKind::Wpa8021x
                 : mode == ProfileIeee8021xMode::Wpa2 ? OfferKind::Wpa28021x
                                                      : OfferKind::Wep8021x;
        // The user name goes first and the separate identity field stands in when it is empty. The
        // bounded lengths allow for fields filled to the last byte.
        s.identity.assign(record.szUserName, strnlen(record.szUserName, sizeof record.szUserName));
        if (s.identity.empty())
            s.identity.assign(record.szIdentity, strnlen(record.szIdentity, sizeof record.szIdentity));
        s.password.assign(record.szPassword, strnlen(record.szPassword, sizeof record.szPassword));
        return;
    }
    if (!(flags & ProfileFlags::Privacy)) {
        s.kind = OfferKind::Open;
        return;
    }
    uint32_t auth = GetProfileFlagField(flags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift);
    if (auth == ProfileAuthMode::OpenSystem || auth == ProfileAuthMode::SharedKey) {
        s.kind = OfferKind::Wep;
        s.wepShared = auth == ProfileAuthMode::SharedKey;
        for (int i = 0; i < 4; ++i) {
            // The length is capped at 16, the number of key bytes copied on the next line.
            s.wepLengths[i] = std::min<int>(record.wWepKeyLength[i], 16);
            std::memcpy(s.wepKeys[i], record.wepKey[i], 16);
        }
        // An index above 3 becomes 0, since CompleteConnect uses it to pick one of the four keys.
        s.wepIndex = record.wKeyIndex <= 3 ? record.wKeyIndex : 0;
        return;
    }
    // Ad hoc decides before the authentication mode does. In infrastructure mode every mode other
    // than WPA-PSK that gets this far counts as WPA2-PSK.
    s.kind = out.adhoc ? OfferKind::WpaNone : auth == ProfileAuthMode::WpaPsk ? OfferKind::WpaPsk : OfferKind::Wpa2Psk;
    // The profile carries the finished PMK, so CompleteConnect compares it directly and derives
    // nothing from a passphrase.
    s.havePmk = true;
    std::memcpy(s.pmk, record.pmk, 32);
}

namespace {

// The third ZX_SetMHSecurityInfo value of an 802.1X link against the network's method.
bool EapCodeMatches(const std::string& eap, int code)
{
    if (eap == "md5") return code == 1;
    if (eap == "gtc") return code == 2;
    if (eap == "tls") return code == 3;
    if (eap == "leap") return code == 4;
    if (eap == "ttls") return code >= 5 && code <= 8;
    if (eap == "peap") return code >= 10 && code <= 13;
    if (eap == "fast") return code >= 15 && code <= 22;
    return false;
}

// The trusted-root text is the CA's name, or its store reference ("ROOT\\name").
bool TrustedRootNames(const std::string& text, const std::string& ca)
{
    if (text == ca) return true;
    // The part after the last backslash is compared, so "ROOT\\name" is tested as "name". Text
    // without a backslash had its one chance in the full comparison above.
    const size_t slash = text.rfind('\\');
    return slash != std::string::npos && text.substr(slash + 1) == ca;
}

} // namespace

// Builds a request from the values the program has set on the driver one by one. The
// authentication code leads: 8 and above, or the 802.1X flag, means 802.1X; 0 to 2 means WEP if
// privacy is on; 3 to 7 means a personal WPA kind. It reads the program's state at the time of the
// call, so later changes do not reach the request.
void SimCore::RequestFromDriver(const char* ssid, ConnectRequest& out)
{
    out = ConnectRequest();
    out.road = "driver";
    out.ssid.assign(ssid ? ssid : "", ssid ? strnlen(ssid, 32) : 0);
    out.bssid = program.bssid;
    out.adhoc = program.networkType == 0;
    out.channel = program.channel;
    SecurityOffer& s = out.security;
    // 4 and 6 are the same codes CompleteConnect reports in link.encryptionStatus for TKIP and
    // AES.
    s.cipher = program.encryptionStatus == 4 ? kCipherTkip : program.encryptionStatus == 6 ? kCipherAes : 0;
    int code = program.authCode;
    if (program.dot1x || code >= 8) {
        // Codes 8 and 9 ask for WPA, 10 and 11 for WPA2. A lower code gets here through the 802.1X
        // flag alone, and without security information it falls to WEP with 802.1X.
        if (code >= 8 || !program.haveMhInfo)
            s.kind = (code == 8 || code == 9)     ? OfferKind::Wpa8021x
                     : (code == 10 || code == 11) ? OfferKind::Wpa28021x
                                                  : OfferKind::Wep8021x;
        else // CCKM: no 802.1X authentication code; the security information names the kind
            s.kind = (program.mhValue1 == 6 || program.mhValue1 == 7)   ? OfferKind::Wpa8021x
                     : (program.mhValue1 == 8 || program.mhValue1 == 9) ? OfferKind::Wpa28021x
                                                                        : OfferKind::Wep8021x;
        // Without security information the code keeps its default; CompleteConnect compares the
        // method just for codes of 0 and above.
        if (program.haveMhInfo) s.eapCode = program.mhValue2;
        s.pacIndex = settings.pacIndex;
        s.trustedRoot = program.trustedRoot;
        // The first filled slot wins, in the order 2, 4, 5. If all three are empty the identity is
        // empty too.
        s.identity = !program.dot1xSlots[2].empty()   ? program.dot1xSlots[2]
                     : !program.dot1xSlots[4].empty() ? program.dot1xSlots[4]
                                                      : program.dot1xSlots[5];
        s.password = program.dot1xSlots[3];
        return;
    }
    // A WPA authentication code stands for itself: the XP edition programs it without privacy.
    const bool wpaCode = code >= 3 && code <= 7;
    // So code 4 without privacy still becomes a WPA request, while code 0 without privacy is an
    // open one.
    if (!program.privacy && !wpaCode) {
        s.kind = OfferKind::Open;
        return;
    }
    // Of the three codes just 1 asks for shared-key authentication; 0 and 2 are treated as open.
    if (code == 0 || code == 1 || code == 2) {
        s.kind = OfferKind::Wep;
        s.wepShared = code == 1;
        std::memcpy(s.wepKeys, program.wepKeys, sizeof s.wepKeys);
        std::memcpy(s.wepLengths, program.wepLengths, sizeof s.wepLengths);
        s.wepIndex = program.defaultKeyId;
        return;
    }
    if (code == 5 || out.adhoc) {
        s.kind = OfferKind::WpaNone;
        // The key bytes are copied in either case, but CompleteConnect ignores them unless havePmk
        // is set.
        s.havePmk = program.haveAdhocKey;
        std::memcpy(s.pmk, program.adhocKey, 32);
        return;
    }
    // Codes 3 and 6 ask for WPA; others that get here, such as 4 and 7, ask for WPA2.
    s.kind = (code == 3 || code == 6) ? OfferKind::WpaPsk : OfferKind::Wpa2Psk;
    // A ready PMK set for the connection beats the one in the block, and both beat a passphrase.
    // The passphrase is passed on as text because CompleteConnect derives the PMK with the
    // network's SSID. If none is set, the handshake is refused for want of a key.
    if (program.havePmkConx) {
        s.havePmk = true;
        std::memcpy(s.pmk, program.pmkConx, 32);
    } else if (program.haveBlock) {
        s.havePmk = true;
        std::memcpy(s.pmk, program.block.pmk, 32);
    } else if (program.havePskConx)
        s.passphrase = program.pskConx;
}

// Ends the present link and starts a new attempt. The old link goes even if the request is then
// ignored because the adapter is not usable or the radio is off. Otherwise the link stays
// Connecting until its due time: with a delay of 1500 ms, a request at tick 10000 is due at 11500.
void SimCore::RequestConnect(const ConnectRequest& request)
{
    DropLink(nullptr);
    if (!Usable()) {
        Note("connect to '" + request.ssid + "' ignored: adapter not started");
        return;
    }
    if (RadioOff()) {
        Note("connect to '" + request.ssid + "' ignored: radio off");
        return;
    }
    link.kind = LinkKind::Connecting;
    link.request = request;
    link.ssid = request.ssid;
    link.dueAt = SimNow() + static_cast<ULONGLONG>(scenario.adapter.connectDelayMs);
    // Without a delay the verdict falls inside this call, so the caller finds the link already
    // settled, unless it waits for supplicant answers.
    if (scenario.adapter.connectDelayMs == 0) CompleteConnect(SimNow());
}

// Resets the link and announces the loss, but just for a link that was up: an attempt still in the
// Connecting state vanishes without note or event. A null reason suppresses the note and not the
// events.
void SimCore::DropLink(const char* why)
{
    bool wasUp = link.kind == LinkKind::Infrastructure || link.kind == LinkKind::AdhocJoined ||
                 link.kind == LinkKind::AdhocStarted;
    if (wasUp && why) Note(std::string("link to '") + link.ssid + "' down: " + why);
    // Has to come before the reset, which clears the dot1x flag that selects the event.
    if (wasUp) PostDriverEvent(link.dot1x ? ZxDriverEvent::NotAuthenticated : ZxDriverEvent::MediaDisconnect);
    link = LinkState();
    // Sent after the reset, so whoever reads the link in response finds it down.
    if (wasUp) ServiceNotifyCore(ServiceEvent::Disconnected);
}

// Settles a pending request: picks a network, compares the request's security with it, and either
// fills in the link or reports a refusal. The checks collect their result in refusal, where empty
// text means accepted. After a refusal the link has no kind but keeps the request. With supplicant
// questions open, the function returns undecided and has to be called again once the verdict is
// set.
void SimCore::CompleteConnect(ULONGLONG now)
{
    // A copy, because the next reset of link would wipe the request; offer refers into this copy.
    ConnectRequest request = link.request;
    const SecurityOffer& offer = request.security;
    link = LinkState();
    link.request = request; // the service reports the verdict on this request

    // Pick the network: "ANY" joins the strongest visible open access point.
    int chosen = -1;
    // With ad hoc or any security the name "ANY" is an ordinary SSID.
    bool any = request.ssid == "ANY" && !request.adhoc && offer.kind == OfferKind::Open;
    for (size_t i = 0; i < networks.size(); ++i) {
        const RuntimeNetwork& n = networks[i];
        // Mesh networks are joined through LinkMesh and never chosen here.
        if (!NetworkVisible(n, now) || n.config.adhoc != request.adhoc || n.config.mesh) continue;
        if (any) {
            if (n.config.hidden || n.config.security != NetworkSecurity::Open) continue;
        } else {
            if (n.config.ssid != request.ssid) continue;
            // A zero BSSID leaves the choice of access point open; any other pins the request to
            // one.
            if (!request.bssid.IsZero() && request.bssid != n.config.bssid) continue;
        }
        // The comparison is strict, so the earlier network wins a tie: signals 60, 80, 80 choose
        // index 1.
        if (chosen < 0 || n.signal > networks[chosen].signal) chosen = static_cast<int>(i);
    }

    if (chosen < 0) {
        // An ad hoc request with a name does not fail for lack of a partner; it founds the cell
        // with the security it asked for.
        if (request.adhoc && !request.ssid.empty()) {
            link.kind = LinkKind::AdhocStarted;
            link.ssid = request.ssid;
            link.bssid = scenario.adapter.mac;
            // Sets the locally administered bit, as an address made up for a cell needs: a first
            // byte of 00 becomes 02.
            link.bssid.bytes[0] |= 0x02;
            link.channel = request.channel > 0 ? request.channel : 11;
            link.authMode = NdisAuthMode(offer.kind, offer.wepShared);
            link.encryptionStatus = offer.kind == OfferKind::Open ? 1 : offer.kind == OfferKind::Wep ? 0 : 6;
            link.since = now;
            Note("ad hoc cell '" + request.ssid + "' started (" + request.road + ")");
            // The service hears of the new cell, but no driver event is posted here, and
            // MediaConnected does not count a cell that was merely started.
            ServiceNotifyCore(ServiceEvent::ConnectionComplete);
        } else {
            Note("link to '" + request.ssid + "' failed: no such network in range (" + request.road + ")");
            // A failure is reported as two events with the same reason, first the failed attempt
            // and then the end of the connection process.
            ServiceNotifyCore(ServiceEvent::AttemptFail, kServiceReasonNetworkNotAvailable);
            ServiceNotifyCore(ServiceEvent::ConnectionComplete, kServiceReasonNetworkNotAvailable);
        }
        return;
    }

    RuntimeNetwork& n = networks[chosen];
    const NetworkConfig& c = n.config;
    OfferKind want = KindOfNetwork(c);
    // A network that offers both WPA and WPA2 personal takes a request of either kind.
    if (c.security == NetworkSecurity::WpaWpa2Psk && !c.adhoc &&
        (offer.kind == OfferKind::WpaPsk || offer.kind == OfferKind::Wpa2Psk))
        want = offer.kind;
    // The preset reason serves the kind, cipher, WEP and missing-key refusals; the branches with a
    // more exact reason replace it.
    std::string refusal;
    uint32_t reason = kServiceReasonSecurityMismatch;
    bool mismatch = false;
    int cipher = 0;
    if (offer.kind != want)
        refusal = std::string("security differs: the network uses ") + OfferName(want) + ", the request " +
                  OfferName(offer.kind);
    else if (want == OfferKind::Wep) {
        if (offer.wepShared != c.wepShared)
            refusal =
                std::string("authentication differs: the network uses ") + (c.wepShared ? "shared" : "open") + " key";
        else {
            // Room for 13 key bytes; the comparison below covers as many as the network's key
            // length says.
            uint8_t expected[13] = {};
            std::memcpy(expected, c.wepKeys[c.wepKeyIndex], sizeof expected);
            if (!c.setupSecret.empty() && !SetupNetworkKey(c, scenario.adapter.mac, expected))
                Note("set-up key of '" + c.ssid + "' could not be derived");
            // Index, length and bytes must all agree. The length is compared first, so the byte
            // comparison runs on a key of the right size.
            bool keyOk = offer.wepIndex == c.wepKeyIndex && offer.wepLengths[offer.wepIndex] == c.wepKeyLength &&
                         std::memcmp(offer.wepKeys[offer.wepIndex], expected, c.wepKeyLength) == 0;
            // Shared-key authentication proves the key and fails at once. Open authentication
            // never tests it, so the link comes up marked as a mismatch and DataFlows answers
            // false.
            if (!keyOk && c.wepShared) refusal = "shared-key authentication failed: WEP key or index differs";
            mismatch = !keyOk;
        }
    } else if (want == OfferKind::WpaPsk || want == OfferKind::Wpa2Psk || want == OfferKind::WpaNone) {
        // Ciphers are bit flags; a request without a preference passes this test.
        if (offer.cipher != 0 && !(c.ciphers & offer.cipher))
            refusal = "cipher not offered by the network";
        else {
            uint8_t offered[32] = {};
            bool have = offer.havePmk;
            if (have)
                std::memcpy(offered, offer.pmk, 32);
            else if (!offer.passphrase.empty()) {
                // The SSID is the salt of the derivation, so the same passphrase gives another PMK
                // on another network.
                have = PlatformWpaPsk(offer.passphrase, c.ssid, offered);
            }
            // Also the outcome when the derivation from the passphrase fails.
            if (!have)
                refusal = "4-way handshake failed: no key was given";
            else if (std::memcmp(offered, NetworkPmk(chosen), 32) != 0) {
                refusal = "4-way handshake failed: the PMK does not match";
                // Sets a wrong key apart from a missing one, which keeps the security mismatch
                // reason.
                reason = kServiceReasonKeyMismatch;
            }
            // With no preference AES goes before TKIP, if the network has it.
            cipher = offer.cipher != 0 ? offer.cipher : (c.ciphers & kCipherAes) ? kCipherAes : kCipherTkip;
        }
    } else if (want == OfferKind::Wpa8021x || want == OfferKind::Wpa28021x || want == OfferKind::Wep8021x) {
        // The identity must match exactly. An entry with an empty password takes any password, and
        // a network without entries accepts nobody.
        bool accepted = false;
        for (const NetworkIdentity& id : c.identities) {
            if (id.identity == offer.identity && (id.password.empty() || id.password == offer.password))
                accepted = true;
        }
        // Method, server certificate and identity are tested in this order, and the first failure
        // sets the text, the reason and the port state. A test is skipped when either side leaves
        // its value out.
        if (!c.eap.empty() && offer.eapCode >= 0 && !EapCodeMatches(c.eap, offer.eapCode)) {
            refusal = "802.1X method " + std::to_string(offer.eapCode) + " is not the network's " + c.eap;
            reason = kServiceReasonAuthFailed;
            portAuthState = 100;
        } else if (!c.serverCa.empty() && !offer.trustedRoot.empty() &&
                   !TrustedRootNames(offer.trustedRoot, c.serverCa)) {
            refusal = "server certificate not trusted: '" + offer.trustedRoot + "' is not " + c.serverCa;
            reason = kServiceReasonAuthFailed;
            portAuthState = 301;
        } else if (!accepted) {
            refusal = "802.1X authentication failed for identity '" + offer.identity + "'";
            reason = kServiceReasonAuthFailed;
            portAuthState = 301;
        } else
            portAuthState = c.portAuthState;
        SupplicantJob job;
        // Questions are raised just for a request that has passed all the checks so far.
        if (refusal.empty() && SupplicantQuestionsFor(n, offer, job)) {
            // The verdict is 0 while answers are due, negative after a refusal and positive when
            // the connection may go on.
            if (request.supplicantVerdict == 0) {
                // The link waits for the program's answers (SupplicantThread sets the verdict),
                // also when a settle asks for the verdict early.
                link.kind = LinkKind::Connecting;
                link.ssid = request.ssid;
                // The highest tick value keeps the attempt from falling due by time.
                link.dueAt = ~0ULL;
                // A job number already stored means the questions are out, so a repeated call does
                // not ask them again.
                if (request.supplicantJob == 0) {
                    job.id = ++m_lastSupplicantJob;
                    // Stored in link.request and not in the local copy, because the next call
                    // starts from link.request.
                    link.request.supplicantJob = job.id;
                    AskSupplicant(job);
                }
                return;
            }
            if (request.supplicantVerdict < 0) {
                refusal = "the program answered a supplicant question FALSE";
                reason = kServiceReasonAuthFailed;
                portAuthState = 301;
            }
        }
        // WEP with 802.1X reports no cipher. The WPA kinds take the requested one, or AES without
        // a preference.
        cipher = want == OfferKind::Wep8021x ? 0 : (offer.cipher != 0 ? offer.cipher : kCipherAes);
    }

    if (!refusal.empty()) {
        Note("link to '" + c.ssid + "' refused: " + refusal + " (" + request.road + ")");
        ServiceNotifyCore(ServiceEvent::AttemptFail, reason);
        ServiceNotifyCore(ServiceEvent::ConnectionComplete, reason);
        // Leaves the link as it was reset above: no kind, no network, with the request still
        // readable.
        return;
    }

    link.kind = c.adhoc ? LinkKind::AdhocJoined : LinkKind::Infrastructure;
    // The link holds an index into networks, which SignalPercent, the rates and EffectiveAddress
    // use later; the order of networks must not change while a link is up.
    link.network = chosen;
    link.ssid = c.ssid;
    link.bssid = c.bssid;
    link.channel = c.channel;
    link.keyMismatch = mismatch;
    link.cipher = cipher;
    link.dot1x = want == OfferKind::Wpa8021x || want == OfferKind::Wpa28021x || want == OfferKind::Wep8021x;
    link.authMode = NdisAuthMode(want, c.wepShared);
    if (want == OfferKind::Open)
        link.encryptionStatus = 1;
    else if (want == OfferKind::Wep || want == OfferKind::Wep8021x)
        link.encryptionStatus = 0;
    else
        link.encryptionStatus = cipher == kCipherTkip ? 4 : 6;
    link.since = now;
    Note("link to '" + c.ssid + "' up" + (mismatch ? " with a WEP key mismatch" : "") + " (" + request.road + ")");
    // The events follow once the link is filled in, and authentication is announced before the
    // address change.
    if (link.dot1x) {
        PostDriverEvent(ZxDriverEvent::Authenticating);
        PostDriverEvent(ZxDriverEvent::Authenticated);
    }
    // With a wrong WEP key no data flows and EffectiveAddress gives no DHCP address, so there is
    // no change to announce.
    if (!mismatch) PostDriverEvent(ZxDriverEvent::AddressChanged);
    ServiceNotifyCore(ServiceEvent::ConnectionComplete);
}

// Joins the first visible mesh network with the given ID, in list order and not by signal. The
// link is up at once, without connect delay or security checks. Returns false, with the present
// link untouched, if the adapter cannot link, the mesh role is not positive, the ID is empty or no
// such network is in range.
bool SimCore::LinkMesh(const std::string& meshId)
{
    if (!Usable() || RadioOff() || settings.meshRole <= 0 || meshId.empty()) return false;
    const ULONGLONG now = SimNow();
    for (size_t i = 0; i < networks.size(); ++i) {
        const NetworkConfig& c = networks[i].config;
        if (!c.mesh || c.ssid != meshId || !NetworkVisible(networks[i], now)) continue;
        // Ends a pending attempt as well as an established link.
        if (link.kind != LinkKind::None) DropLink("mesh ID set");
        // Needed even with no link, since a refused attempt leaves its request behind.
        link = LinkState();
        link.kind = LinkKind::Infrastructure;
        link.network = static_cast<int>(i);
        link.ssid = c.ssid;
        link.bssid = c.bssid;
        link.channel = c.channel;
        link.since = now;
        Note("mesh link to '" + c.ssid + "' up");
        PostDriverEvent(ZxDriverEvent::AddressChanged);
        return true;
    }
    Note("mesh ID '" + meshId + "' set; no mesh network of that ID is in range");
    return false;
}

// Reports the first condition that applies: a missing adapter hides everything, then an unusable
// one, then the radio switch, then access point mode. The station link counts just when none of
// these holds.
int SimCore::LinkStateCode()
{
    if (!present) return ZxLinkState::Gone;
    if (!Usable()) return ZxLinkState::NotAssociated;
    if (RadioOff()) return ZxLinkState::RadioOff;
    // In access point mode the station link is not looked at, even before the access point is
    // running.
    if (ap.apMode) return ap.running ? ZxLinkState::AdhocOrAp : ZxLinkState::NotAssociated;
    switch (link.kind) {
    case LinkKind::Connecting:
        return ZxLinkState::Checking;
    case LinkKind::Infrastructure:
        return ZxLinkState::Associated;
    case LinkKind::AdhocJoined:
    case LinkKind::AdhocStarted:
    case LinkKind::AccessPoint:
        return ZxLinkState::AdhocOrAp;
    case LinkKind::None:
        break;
    }
    return ZxLinkState::NotAssociated;
}

bool SimCore::MediaConnected()
{
    if (!Usable() || RadioOff()) return false;
    if (ap.apMode) return ap.running;
    // A cell this adapter merely started is not connected, though LinkStateCode reports it as
    // AdhocOrAp.
    return link.kind == LinkKind::Infrastructure || link.kind == LinkKind::AdhocJoined;
}

// A WEP key mismatch leaves the medium connected but carries no data; EffectiveAddress depends on
// this difference.
bool SimCore::DataFlows() { return MediaConnected() && !ap.apMode && !link.keyMismatch; }

int SimCore::SignalPercent()
{
    // -1 means there is no signal to report. Testing the index here protects the lookup below.
    if (!MediaConnected() || ap.apMode || link.network < 0) return -1;
    return networks[link.network].signal;
}

// Picks the rate table from the network's PHY, the adapter's modes and the wireless mode setting.
// TxRate and RxRate index the result with SignalStep, so each table needs its four entries.
static const unsigned* RateTable(PhyKind phy, bool transmit, int modes, int wirelessMode)
{
    // N rates need an adapter that supports N and a setting of 0 or at least 4. With setting 3, a
    // 2.4 GHz N network falls back to the G table, and signal 55 gives 360000, or 36 Mbit/s.
    bool nAllowed = (modes & (kModeN24 | kModeN5)) != 0 && (wirelessMode == 0 || wirelessMode >= 4);
    // Setting 1 limits the link to the B rates whatever the network's PHY is.
    if (wirelessMode == 1) return kRatesB;
    switch (phy) {
    case PhyKind::B:
        return kRatesB;
    case PhyKind::A:
        return kRatesA;
    case PhyKind::N24:
        return nAllowed ? (transmit ? kRatesN24Tx : kRatesN24Rx) : kRatesG;
    case PhyKind::N5:
        return nAllowed ? (transmit ? kRatesN5Tx : kRatesN5Rx) : kRatesA;
    case PhyKind::G:
        break;
    }
    return kRatesG;
}

unsigned SimCore::TxRate()
{
    if (!MediaConnected()) return 0;
    // An access point, or a link without a network entry, has no signal to grade and reports the
    // top G rate.
    if (ap.apMode || link.network < 0) return kRatesG[0];
    const RuntimeNetwork& n = networks[link.network];
    return RateTable(n.config.phy, true, scenario.adapter.supportedModes, settings.wirelessMode)[SignalStep(n.signal)];
}

unsigned SimCore::RxRate()
{
    if (!MediaConnected()) return 0;
    if (ap.apMode || link.network < 0) return kRatesG[0];
    const RuntimeNetwork& n = networks[link.network];
    // With N allowed on a 5 GHz network, signal 55 is step 1 and gives 2160000, or 216 Mbit/s.
    return RateTable(n.config.phy, false, scenario.adapter.supportedModes, settings.wirelessMode)[SignalStep(n.signal)];
}

StatisticsCounters SimCore::Counters()
{
    // Frames per second while connected (good keys / WEP key mismatch) and while beaconing.
    StatisticsCounters c = {};
    // The figures are computed from accumulated connection time, not counted per frame. After
    // 60000 ms with good keys and none mismatched this gives 1500 frames sent, 3 errors and 120
    // retries.
    c.counter[kStatTxOk] = static_cast<uint32_t>(goodMs * 25 / 1000 + mismatchMs * 20 / 1000);
    c.counter[kStatTxError] = static_cast<uint32_t>(goodMs / 20000);
    c.counter[kStatTxRetry] = static_cast<uint32_t>(goodMs * 2 / 1000 + mismatchMs * 6 / 1000);
    // Ten beacons in 1024 ms match the usual beacon interval of 102.4 ms.
    c.counter[kStatTxBeaconOk] = static_cast<uint32_t>(beaconMs * 10 / 1024);
    c.counter[kStatTxBeaconError] = 0;
    c.counter[kStatRxOk] = static_cast<uint32_t>(goodMs * 40 / 1000);
    c.counter[kStatRxPacketCount] = static_cast<uint32_t>(goodMs * 42 / 1000 + mismatchMs * 30 / 1000);
    c.counter[kStatRxRetry] = static_cast<uint32_t>(goodMs / 1000);
    c.counter[kStatRxCrcError0] = static_cast<uint32_t>(goodMs / 4000);
    c.counter[kStatRxCrcError500] = static_cast<uint32_t>(goodMs / 8000);
    c.counter[kStatRxCrcError1000] = static_cast<uint32_t>(goodMs / 16000);
    // The 30 frames a second received under a wrong key all appear here and in the packet count,
    // but never as received correctly.
    c.counter[kStatRxIcvError] = static_cast<uint32_t>(mismatchMs * 30 / 1000);
    return c;
}

ExtendedStatistics SimCore::ByteCounters()
{
    ExtendedStatistics e = {};
    e.bytesSent = goodMs * 3000 / 1000 + mismatchMs * 1500 / 1000;
    // Mismatched time adds nothing received, though it adds to the bytes sent. Ten good seconds
    // give 30000 bytes sent and 120000 received.
    e.bytesReceived = goodMs * 12000 / 1000;
    return e;
}

void SimCore::StartAccessPoint(const std::string& ssid, bool open, ULONGLONG delayMs)
{
    ap.ssid = ssid;
    ap.open = open;
    // A running access point stops here and stays down until the new start is due.
    ap.running = false;
    ap.pending = true;
    ap.dueAt = SimNow() + delayMs;
    ap.channel = program.channel > 0 ? program.channel : 6;
    // A start without delay is decided at once. If the adapter is unusable or the radio is off,
    // the access point ends up neither pending nor running.
    if (delayMs == 0) {
        ap.pending = false;
        ap.running = Usable() && !RadioOff();
        ap.since = SimNow();
    }
}

static bool MacListed(const std::vector<MacAddress>& list, const MacAddress& mac)
{
    return std::find(list.begin(), list.end(), mac) != list.end();
}

// Lists the clients present on the running access point, the adapter's own before the hosted one,
// or none if neither runs. The pointers lead into clients and are good just until that container
// changes.
std::vector<ClientRuntime*> SimCore::AssociatedClients()
{
    std::vector<ClientRuntime*> result;
    ULONGLONG since = 0;
    if (ap.apMode && ap.running)
        since = ap.since;
    else if (hosted.running)
        since = hosted.since;
    else
        return result;
    ULONGLONG now = SimNow();
    for (ClientRuntime& c : clients) {
        if (c.left) continue;
        // A manual client is present without waiting. Others join after their delay: an access
        // point up since tick 5000 gets a client with 2000 ms from tick 7000 on.
        bool due = c.manual || now >= since + static_cast<ULONGLONG>(c.config.joinAfterMs);
        if (!due) continue;
        // The MAC filter of the adapter's own access point: 1 accepts only listed stations,
        // 2 rejects listed ones.
        if (ap.apMode && settings.filterType == 1 && !MacListed(settings.filterList, c.config.mac)) continue;
        if (ap.apMode && settings.filterType == 2 && MacListed(settings.filterList, c.config.mac)) continue;
        result.push_back(&c);
    }
    return result;
}

// Works out the address an adapter shows at this moment from its settings, the link and pending
// changes. Nothing is stored, so the answer can change between calls as time passes or the link
// drops.
InterfaceAddress SimCore::EffectiveAddress(bool hostedAdapter)
{
    InterfaceAddress result;
    result.dhcp = hostedAdapter ? hostedAddress.dhcp : physicalAddress.dhcp;
    if (hostedAdapter) {
        if (!hostedAddress.dhcp) {
            // A static address on the hosted adapter shows once its due time is reached, and not
            // at all if it is marked as never arriving. Until then the address is 0.0.0.0.
            if (!hostedAddressNever && SimNow() >= hostedAddressDueAt) return hostedAddress;
            result.dhcp = false;
            result.address = "0.0.0.0";
            result.mask = "0.0.0.0";
            return result;
        }
        result.address = hosted.running ? "192.168.173.1" : "0.0.0.0";
        result.mask = hosted.running ? "255.255.255.0" : "0.0.0.0";
        return result;
    }
    // A static address applies whether or not there is a link.
    if (!physicalAddress.dhcp) return physicalAddress;
    // After a change to DHCP the former static address can linger, for a set time or for good.
    if (!physicalStaticKept.dhcp && (physicalStaticNeverLeft || SimNow() < physicalStaticKeptUntil))
        return physicalStaticKept;
    result.address = "0.0.0.0";
    result.mask = "0.0.0.0";
    if (!DataFlows()) return result;
    if (link.network >= 0) {
        const NetworkConfig& c = networks[link.network].config;
        if (c.adhoc) {
            // Ad hoc cells have no DHCP server, so a link-local address is made from the network's
            // index: index 2 gives 169.254.44.12.
            result.address = "169.254.44." + std::to_string(10 + link.network);
            result.mask = "255.255.0.0";
            return result;
        }
        std::string subnet = "192.168." + std::to_string(10 + link.network) + ".";
        result.address = !c.address.empty() ? c.address : subnet + "57";
        result.mask = c.mask;
        // A gateway is made up just along with a made-up address. A configured address without a
        // gateway leaves it empty, and the DNS server then too unless it is set.
        result.gateway = !c.gateway.empty() ? c.gateway : (c.address.empty() ? subnet + "1" : "");
        result.dns = !c.dns.empty() ? c.dns : result.gateway;
    }
    return result;
}

// Writes one record for each visible network, up to the capacity, and returns how many were
// written. An unusable adapter, a switched-off radio or a missing buffer gives 0 and does not
// count as a scan.
int SimCore::FillSurvey(SiteSurveyRecord* records, int capacity, const char* directedSsid)
{
    if (!Usable() || RadioOff() || !records || capacity <= 0) return 0;
    ULONGLONG now = SimNow();
    // A driver's scan table holds only so many entries: with more networks in range than the
    // caller's records take, it keeps the strongest, reported in the scenario's order.
    std::vector<size_t> kept;
    for (size_t i = 0; i < networks.size(); ++i)
        if (NetworkVisible(networks[i], now)) kept.push_back(i);
    if (kept.size() > static_cast<size_t>(capacity)) {
        // With capacity 2 and signals 40, 90, 70 the order becomes 1, 2, 0 and the first two stay.
        // The stable sort favours the earlier network on equal signals.
        std::stable_sort(kept.begin(), kept.end(),
                         [this](size_t a, size_t b) { return networks[a].signal > networks[b].signal; });
        kept.resize(static_cast<size_t>(capacity));
        // The kept values are indexes, so sorting them restores the scenario's order.
        std::sort(kept.begin(), kept.end());
    }
    int count = 0;
    for (size_t index : kept) {
        const RuntimeNetwork& n = networks[index];
        const NetworkConfig& c = n.config;
        SiteSurveyRecord& r = records[count++];
        // Clears what the caller's buffer held; the name of a hidden network and the security
        // fields of an open one rely on staying zero.
        std::memset(&r, 0, sizeof r);
        r.bssType = c.mesh ? 2 : c.adhoc ? 0 : 1;
        // A hidden network shows its name just to a survey directed at exactly that SSID; its
        // other fields are filled in regardless.
        bool named = !c.hidden || (directedSsid && c.ssid == directedSsid);
        if (named) CopyText(r.ssid, sizeof r.ssid, c.ssid);
        std::memcpy(r.bssid, c.bssid.bytes, 6);
        r.signal = static_cast<uint8_t>(n.signal);
        r.channel = static_cast<uint8_t>(c.channel);
        r.privacy = c.security != NetworkSecurity::Open ? 1 : 0;
        static const uint8_t kB[] = {0x82, 0x84, 0x8B, 0x96};
        static const uint8_t kG[] = {0x82, 0x84, 0x8B, 0x96, 0x0C, 0x12, 0x18, 0x24, 0x30, 0x48, 0x60, 0x6C};
        static const uint8_t kA[] = {0x8C, 0x12, 0x98, 0x24, 0xB0, 0x48, 0x60, 0x6C};
        // The G set is the default and also serves N24 networks; N5 networks share the set of A.
        const uint8_t* rates = kG;
        size_t rateCount = sizeof kG;
        if (c.phy == PhyKind::B) {
            rates = kB;
            rateCount = sizeof kB;
        } else if (c.phy == PhyKind::A || c.phy == PhyKind::N5) {
            rates = kA;
            rateCount = sizeof kA;
        }
        std::memcpy(r.rates, rates, rateCount);
        r.rateCount = static_cast<uint8_t>(rateCount);
        r.phyType = c.phy == PhyKind::B     ? 1
                    : c.phy == PhyKind::G   ? 2
                    : c.phy == PhyKind::A   ? 3
                    : c.phy == PhyKind::N24 ? 4
                                            : 6;
        r.wpsFlag = c.HasWps() ? 1 : 0;
        // A mixed network counts as both WPA and WPA2 in the fields below.
        bool both = c.security == NetworkSecurity::WpaWpa2Psk;
        bool wpa = both || c.security == NetworkSecurity::WpaPsk || c.security == NetworkSecurity::Wpa8021x;
        bool wpa2 = both || c.security == NetworkSecurity::Wpa2Psk || c.security == NetworkSecurity::Wpa28021x;
        if (wpa || wpa2) {
            r.wpaInfo = 2;
            uint32_t pairwise = 0;
            if (c.ciphers & kCipherTkip) pairwise |= 4;
            if (c.ciphers & kCipherAes) pairwise |= 0x10;
            r.pairwiseCiphers = pairwise;
            // The group cipher is shared by all stations, so TKIP is used wherever it is offered.
            // With TKIP and AES the pairwise value is 0x14 and the group value 4.
            r.groupCipher = (c.ciphers & kCipherTkip) ? 4 : 0x10;
            if (both)
                r.keyManagement = 0x44;
            else if (c.security == NetworkSecurity::WpaPsk)
                r.keyManagement = 4;
            else if (c.security == NetworkSecurity::Wpa8021x)
                r.keyManagement = 2;
            else if (c.security == NetworkSecurity::Wpa2Psk)
                r.keyManagement = 0x40;
            else
                r.keyManagement = 0x20;
            // WPA uses the low digit and WPA2 the high one: a mixed network with both ciphers
            // gives 0x66.
            r.cipherSuites = 0;
            if (wpa) r.cipherSuites |= ((c.ciphers & kCipherTkip) ? 2u : 0u) | ((c.ciphers & kCipherAes) ? 4u : 0u);
            if (wpa2)
                r.cipherSuites |= ((c.ciphers & kCipherTkip) ? 0x20u : 0u) | ((c.ciphers & kCipherAes) ? 0x40u : 0u);
        } else if (c.IsWep() || c.security == NetworkSecurity::Wep8021x)
            r.pairwiseCiphers = 2;
    }
    // A survey that finds no network still counts as a scan.
    ++scanCount;
    return count;
}
