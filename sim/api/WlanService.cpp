// The simulated Native Wi-Fi service (wlanapi.dll forwards here): the simulated adapter and the
// scenario's Native Wi-Fi adapters as interfaces, on the same radio as the driver library.
// Notifications are queued under the core lock and delivered by the service's own thread.

#include "../core/Journal.h"
#include "../core/PlatformCrypto.h"
#include "../core/ServiceEvents.h"
#include "../core/SimCore.h"

#include <windows.h>
#include <wincrypt.h>
#include <wlanapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// Implements the Native Wi-Fi client functions on top of the simulated core. Each service call
// takes the core lock, writes a journal line, checks its arguments and the interface GUID, and
// then reads or changes the core. Profiles, client handles and the current service connection live
// in one process-wide state under that same lock. Events from the core and from the calls
// themselves are queued as copies, and a single thread delivers them to registered callbacks with
// the core lock released. Closing or unregistering a client waits for a running callback.
#define WLANAPI_EXPORT extern "C" __declspec(dllexport)

namespace {

// Codes and flags of the platform that its header leaves out.
constexpr DWORD kMsmRoamingEnd = 6;
constexpr DWORD kMsmRadioStateChange = 7;
constexpr DWORD kNetworkConnected = 0x1; // WLAN_AVAILABLE_NETWORK_CONNECTED
constexpr DWORD kNetworkHasProfile = 0x2; // WLAN_AVAILABLE_NETWORK_HAS_PROFILE
// The three values share most bits: together they give 0x00070023, which equals the last one
// alone. WlanGetProfile reports it as the granted access.
constexpr DWORD kAllAccess = 0x00020001 | 0x00020021 | 0x00070023; // read, execute, write

// The registration of one open handle. The defaults, no callback and no sources, receive nothing,
// so a fresh or unregistered handle can stay in the map.
struct Client {
    WLAN_NOTIFICATION_CALLBACK callback = nullptr;
    void* context = nullptr;
    DWORD sources = 0;
};

// A profile as the client set it: the XML is kept whole and parsed again whenever it is needed.
// The EAP user data arrives by a separate call after the profile exists and is dropped when the
// profile is overwritten.
struct StoredProfile {
    std::string name;
    std::string xml;
    std::string eapUserData;
};

// Holds its own copy of the payload, because delivery happens later on another thread, when the
// sender's local structure is gone.
struct QueuedNotification {
    DWORD source = 0;
    DWORD code = 0;
    GUID guid = {};
    std::vector<unsigned char> data;
};

// What the service knows of the current connection (guarded by the core lock).
struct ServiceConnection {
    // Mode and profile count only while viaService is set. For a connect from elsewhere the
    // service reports profile mode and uses the SSID as the profile name.
    WLAN_CONNECTION_MODE mode = wlan_connection_mode_profile;
    std::string profile;
    bool viaService = false; // the pending connect came through WlanConnect
};

// The state of the service. Everything except callbackGate is used under the core lock. Where both
// locks are needed the gate comes first and the core lock second; waiting for the gate while
// holding the core lock could deadlock with the notification thread.
struct ServiceState {
    std::map<uintptr_t, Client> clients;
    // Handles are plain numbers counted upward, so a closed handle's number is not given to the
    // next client and a stale handle fails in ValidClient.
    uintptr_t nextHandle = 0x5100;
    std::vector<StoredProfile> profiles;
    ServiceConnection connection;
    std::deque<QueuedNotification> queue;
    HANDLE wake = nullptr;
    HANDLE thread = nullptr;
    CRITICAL_SECTION callbackGate; // held by the service's thread while a callback runs
    ServiceState() { InitializeCriticalSection(&callbackGate); }
};

ServiceState& Service()
{
    static ServiceState* state = new ServiceState; // never destroyed: its thread may still run
    return *state;
}

// Converts to the ANSI code page; null gives an empty text. The length asked for includes the
// terminator, so "ab" needs 3 bytes, and the final resize takes the result back to 2. A failed
// conversion also ends as an empty text.
std::string Narrow(const wchar_t* text)
{
    if (!text) return std::string();
    int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(length > 0 ? static_cast<size_t>(length) : 1u, '\0');
    if (length > 0) WideCharToMultiByte(CP_ACP, 0, text, -1, &result[0], length, nullptr, nullptr);
    result.resize(std::strlen(result.c_str()));
    return result;
}

// The capacity counts WCHARs including the terminator and must be at least 1. A text that does not
// fit makes the conversion fail and comes out empty rather than cut.
void Widen(const std::string& text, WCHAR* out, int capacity)
{
    out[0] = L'\0';
    int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out, capacity);
    if (n <= 0) out[0] = L'\0';
    out[capacity - 1] = L'\0';
}

// All eleven fields must convert; otherwise the result is false and the GUID is left untouched.
// The fields are read into wider integers first because the scan formats need them, and are
// narrowed afterwards.
bool ParseGuidText(const std::string& text, GUID& guid)
{
    unsigned long d1 = 0;
    unsigned d2 = 0, d3 = 0, b[8] = {};
    if (std::sscanf(text.c_str(), "{%8lx-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x}", &d1, &d2, &d3, &b[0], &b[1], &b[2], &b[3],
                    &b[4], &b[5], &b[6], &b[7]) != 11)
        return false;
    guid.Data1 = static_cast<unsigned long>(d1);
    guid.Data2 = static_cast<unsigned short>(d2);
    guid.Data3 = static_cast<unsigned short>(d3);
    for (int i = 0; i < 8; ++i) guid.Data4[i] = static_cast<unsigned char>(b[i]);
    return true;
}

// The scenario's few GUID texts are parsed on every listing of the interfaces (each query of
// the program's link page lists them): each text is parsed once.
bool ParseGuid(const std::string& text, GUID& guid)
{
    // The cache has its own lock, so it does not rely on the caller holding the core lock. Failed
    // texts are remembered too and are not parsed a second time.
    static std::mutex lock;
    static std::map<std::string, std::pair<bool, GUID>> parsed;
    std::lock_guard<std::mutex> guard(lock);
    auto found = parsed.find(text);
    if (found == parsed.end()) {
        GUID value = {};
        const bool ok = ParseGuidText(text, value);
        found = parsed.emplace(text, std::make_pair(ok, value)).first;
    }
    // On failure the caller's GUID keeps its value, which is why callers start from a zeroed one.
    if (found->second.first) guid = found->second.second;
    return found->second.first;
}

// Writes the form that ParseGuidText reads. "NULL" stands in for a missing pointer, so journal
// lines can be written before the arguments are checked.
std::string GuidText(const GUID* guid)
{
    if (!guid) return "NULL";
    char text[48];
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(guid->Data1), guid->Data2, guid->Data3, guid->Data4[0], guid->Data4[1],
                  guid->Data4[2], guid->Data4[3], guid->Data4[4], guid->Data4[5], guid->Data4[6], guid->Data4[7]);
    return text;
}

// Gives an all-zero GUID when the scenario's text cannot be parsed.
GUID AdapterGuid(SimCore& core)
{
    GUID guid = {};
    ParseGuid(core.scenario.adapter.guid, guid);
    return guid;
}

// The interfaces the service lists now: the simulated adapter while plugged in and enabled,
// and the Native Wi-Fi adapters of the scenario, in the adapter lists' order.
struct ListedInterface {
    GUID guid = {};
    std::string description;
    bool simulated = false;
};

std::vector<ListedInterface> Interfaces(SimCore& core)
{
    std::vector<ListedInterface> result;
    const auto& others = core.scenario.otherAdapters;
    for (const ListedAdapter& a : core.ListedAdapters()) {
        ListedInterface item;
        if (a.simulated) {
            if (!core.enabled) continue;
            item.simulated = true;
        } else {
            // The same key arithmetic as in the device list: kSimAdapterKey + 1 is index 0. A key
            // below that range wraps to a huge index and fails the bounds test.
            size_t index = static_cast<size_t>(a.key - kSimAdapterKey - 1);
            if (index >= others.size() || !others[index].nativeWifi || others[index].removed) continue;
        }
        ParseGuid(*a.guid, item.guid);
        item.description = *a.description;
        result.push_back(item);
    }
    return result;
}

// Which interface a GUID names: 1 the simulated adapter, 0 another listed one, -1 none.
int Which(SimCore& core, const GUID* guid)
{
    if (!guid) return -1;
    // The list is built anew on each call, so a GUID stops being known as soon as its adapter is
    // unplugged, disabled or removed, and the functions then answer ERROR_NOT_FOUND.
    for (const ListedInterface& i : Interfaces(core))
        if (IsEqualGUID(i.guid, *guid)) return i.simulated ? 1 : 0;
    return -1;
}

// The handle is only looked up as a number and never dereferenced, so a null or arbitrary value is
// simply not found.
bool ValidClient(HANDLE handle)
{
    return Service().clients.count(reinterpret_cast<uintptr_t>(handle)) != 0;
}

// Memory for results handed to the client. It comes from the process heap because WlanFreeMemory
// releases it there, and it is zeroed, so fields a function does not set read as 0. Null on
// failure; callers turn that into ERROR_NOT_ENOUGH_MEMORY.
void* Allocate(size_t size)
{
    void* block = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
    return block;
}

// Cuts at 32 bytes, the longest SSID. The bytes carry no terminator; the length field alone says
// where the name ends.
DOT11_SSID Ssid(const std::string& text)
{
    DOT11_SSID ssid = {};
    ssid.uSSIDLength = static_cast<ULONG>(std::min<size_t>(text.size(), 32));
    std::memcpy(ssid.ucSSID, text.data(), ssid.uSSIDLength);
    return ssid;
}

// The length comes from the client's structure and is limited to 32 so that the read stays inside
// the array. Null gives an empty text.
std::string SsidText(const DOT11_SSID* ssid)
{
    if (!ssid) return std::string();
    return std::string(reinterpret_cast<const char*>(ssid->ucSSID), std::min<ULONG>(ssid->uSSIDLength, 32));
}

// --- notifications ---

DWORD WINAPI NotificationThread(void*)
{
    ServiceState& service = Service();
    for (;;) {
        // The event resets itself and several signals can merge into one wake-up, so the inner
        // loop empties the queue before waiting again.
        WaitForSingleObject(service.wake, INFINITE);
        for (;;) {
            // Taken before the core lock and held until the callbacks for this item have returned.
            // Choosing the targets happens inside the gate as well: once a closing client has been
            // erased and has passed through the gate, no callback for it can still be on its way.
            EnterCriticalSection(&service.callbackGate);
            SimCore& core = SimCore::Get();
            core.Lock();
            if (service.queue.empty()) {
                core.Unlock();
                LeaveCriticalSection(&service.callbackGate);
                break;
            }
            QueuedNotification item = service.queue.front();
            service.queue.pop_front();
            // The registrations are copied so that callbacks run without the core lock. A callback
            // may then call the service again, or close or register a handle, without disturbing
            // this loop.
            std::vector<Client> targets;
            for (const auto& entry : service.clients)
                if (entry.second.callback && (entry.second.sources & item.source)) targets.push_back(entry.second);
            core.Unlock();
            for (const Client& c : targets) {
                WLAN_NOTIFICATION_DATA data = {};
                data.NotificationSource = item.source;
                data.NotificationCode = item.code;
                data.InterfaceGuid = item.guid;
                data.dwDataSize = static_cast<DWORD>(item.data.size());
                // The payload belongs to `item` and lives only until the callbacks for it have
                // returned; a client that needs it longer must copy it.
                data.pData = item.data.empty() ? nullptr : item.data.data();
                c.callback(&data, c.context);
            }
            LeaveCriticalSection(&service.callbackGate);
        }
    }
}

// Appends a notification and wakes the delivering thread. The caller holds the core lock, which
// guards both the queue and the creation of the event and thread. Sources are not checked here: an
// item that nobody registered for is removed on delivery without a call.
void Queue(DWORD source, DWORD code, const GUID& guid, const void* data, size_t size)
{
    ServiceState& service = Service();
    QueuedNotification item;
    item.source = source;
    item.code = code;
    item.guid = guid;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (data && size) item.data.assign(bytes, bytes + size);
    service.queue.push_back(item);
    // The event must exist before the thread starts, since waiting on it is the first thing the
    // thread does.
    if (!service.wake) service.wake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!service.thread) service.thread = CreateThread(nullptr, 0, NotificationThread, nullptr, 0, nullptr);
    SetEvent(service.wake);
}

// Describes the current or attempted connection from the core's link. It reads the service's
// connection record, so it has to be called before that record is reset.
WLAN_CONNECTION_NOTIFICATION_DATA ConnectionData(SimCore& core, WLAN_REASON_CODE reason)
{
    WLAN_CONNECTION_NOTIFICATION_DATA d = {};
    const ServiceConnection& c = Service().connection;
    d.wlanConnectionMode = c.viaService ? c.mode : wlan_connection_mode_profile;
    // A failed or pending attempt may have no linked SSID yet; the requested one is reported then.
    std::string ssid = core.link.ssid.empty() ? core.link.request.ssid : core.link.ssid;
    Widen(c.viaService && !c.profile.empty() ? c.profile : ssid, d.strProfileName, WLAN_MAX_NAME_LENGTH);
    d.dot11Ssid = Ssid(ssid);
    d.dot11BssType = core.link.request.adhoc ? dot11_BSS_type_independent : dot11_BSS_type_infrastructure;
    d.bSecurityEnabled = core.link.request.security.kind != OfferKind::Open;
    d.wlanReasonCode = reason;
    return d;
}

// Software and hardware switches are reported separately, both read from the core, so the flags
// must be updated before this is called. The PHY index stays 0, in line with the single PHY that
// WlanQueryInterface reports.
void QueueRadioState(SimCore& core)
{
    WLAN_PHY_RADIO_STATE state = {};
    state.dot11SoftwareRadioState = core.softwareRadioOff ? dot11_radio_state_off : dot11_radio_state_on;
    state.dot11HardwareRadioState = core.hardwareRadioOff ? dot11_radio_state_off : dot11_radio_state_on;
    Queue(WLAN_NOTIFICATION_SOURCE_MSM, kMsmRadioStateChange, AdapterGuid(core), &state, sizeof state);
}

// --- profiles ---

StoredProfile* FindProfile(const std::string& name)
{
    // Names compare exactly, including case. The pointer leads into the vector and is valid only
    // until a profile is added, removed or moved, so use it under the same lock and do not keep
    // it.
    for (StoredProfile& p : Service().profiles)
        if (p.name == name) return &p;
    return nullptr;
}

// The text must have exactly two digits per byte: "0A1B" with count 2 gives 0x0A, 0x1B. On a bad
// digit the bytes before it have already been written, so the output is meaningful only when the
// result is true.
bool HexBytes(const std::string& text, uint8_t* out, size_t count)
{
    if (text.size() != count * 2) return false;
    for (size_t i = 0; i < count; ++i) {
        unsigned value = 0;
        if (std::sscanf(text.c_str() + i * 2, "%2x", &value) != 1) return false;
        out[i] = static_cast<uint8_t>(value);
    }
    return true;
}

// An element's text with its character references resolved and CDATA sections taken as they
// stand, up to the first markup that is neither.
std::string ElementText(const std::string& xml, size_t from)
{
    // The five references predefined by XML. Numeric ones are handled further down.
    static const struct {
        const char* reference;
        char c;
    } kNamed[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string text;
    size_t at = from;
    while (at < xml.size()) {
        if (xml.compare(at, 9, "<![CDATA[") == 0) {
            size_t end = xml.find("]]>", at + 9);
            // A CDATA section without its end closes the text with what was gathered so far.
            if (end == std::string::npos) return text;
            text += xml.substr(at + 9, end - at - 9);
            at = end + 3;
            continue;
        }
        char c = xml[at];
        if (c == '<') break;
        if (c == '&') {
            bool named = false;
            for (const auto& n : kNamed) {
                size_t length = std::strlen(n.reference);
                if (xml.compare(at, length, n.reference) == 0) {
                    text += n.c;
                    at += length;
                    named = true;
                    break;
                }
            }
            if (named) continue;
            size_t semicolon = xml.find(';', at);
            if (xml.compare(at, 2, "&#") == 0 && semicolon != std::string::npos) {
                bool hex = at + 2 < xml.size() && (xml[at + 2] == 'x' || xml[at + 2] == 'X');
                // Skips "&#x" or "&#" and reads the number in the matching base: "&#x41;" and
                // "&#65;" both give 'A'. The number becomes a single byte.
                unsigned long value = std::strtoul(xml.c_str() + at + (hex ? 3 : 2), nullptr, hex ? 16 : 10);
                text += static_cast<char>(value);
                at = semicolon + 1;
                continue;
            }
        }
        // Ordinary characters end up here, and so does an ampersand that starts no reference known
        // above; it is copied as it stands.
        text += c;
        ++at;
    }
    return text;
}

// The text of the first element whose name ends with `tag` at or after `from`.
std::string Element(const std::string& xml, const std::string& tag, size_t from = 0)
{
    size_t at = from;
    for (;;) {
        size_t open = xml.find('<', at);
        if (open == std::string::npos) return std::string();
        // Character data is jumped over as a whole, so a '<' inside a CDATA value is not taken for
        // a tag.
        if (xml.compare(open, 9, "<![CDATA[") == 0) {
            size_t end = xml.find("]]>", open);
            if (end == std::string::npos) return std::string();
            at = end + 3;
            continue;
        }
        size_t close = xml.find('>', open);
        if (close == std::string::npos) return std::string();
        // Reduces the tag to its local name: attributes go at the first space, a namespace prefix
        // at the colon. `<a:name x="1">` becomes "name". The comparison is then exact, so "name"
        // does not match "Username", and a closing tag, which starts with '/', does not match
        // either.
        std::string name = xml.substr(open + 1, close - open - 1);
        size_t space = name.find(' ');
        if (space != std::string::npos) name.resize(space);
        size_t colon = name.find(':');
        if (colon != std::string::npos) name = name.substr(colon + 1);
        if (name == tag) return ElementText(xml, close + 1);
        // Continues from the end of this tag, so nested elements are visited in document order. A
        // start position of npos finds nothing and yields an empty text.
        at = close;
    }
}

// True when the current user's personal store ("MY") holds a certificate of that SHA-1 hash
// (hexadecimal text): a certificate logon needs one the user has.
bool UserHasCertificate(const std::string& hashText)
{
    // A SHA-1 hash has 20 bytes, so the text must be exactly 40 hexadecimal digits; an empty one
    // or one with separators is refused.
    uint8_t hash[20];
    if (!HexBytes(hashText, hash, sizeof hash)) return false;
    HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, "MY");
    if (!store) return false;
    CRYPT_HASH_BLOB blob = {sizeof hash, hash};
    PCCERT_CONTEXT found = CertFindCertificateInStore(store, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0,
                                                      CERT_FIND_SHA1_HASH, &blob, nullptr);
    // The context is released here and afterwards only compared with null, so the result must not
    // be used for anything more.
    if (found) CertFreeCertificateContext(found);
    CertCloseStore(store, 0);
    return found != nullptr;
}


// The connect request a stored profile makes: the driver road's verdict judges it.
bool RequestFromProfileXml(const StoredProfile& profile, ConnectRequest& request)
{
    const std::string& xml = profile.xml;
    // The profile has a name of its own ahead of the SSID's name, so both lookups start at
    // SSIDConfig. Without that section the request is left untouched and the result is false.
    size_t ssidConfig = xml.find("SSIDConfig");
    if (ssidConfig == std::string::npos) return false;
    request = ConnectRequest();
    request.road = "Native Wi-Fi";
    // The hex form names any SSID exactly; the name is the fallback.
    std::string hex = Element(xml, "hex", ssidConfig);
    uint8_t ssidBytes[32];
    // The size limit keeps the bytes within the 32-byte buffer. "486F6D65" gives the four bytes of
    // "Home". An odd digit count fails in HexBytes, since half the size rounded down no longer
    // matches, and the name is used instead.
    if (!hex.empty() && hex.size() <= 64 && HexBytes(hex, ssidBytes, hex.size() / 2))
        request.ssid.assign(reinterpret_cast<const char*>(ssidBytes), hex.size() / 2);
    else
        request.ssid = Element(xml, "name", ssidConfig);
    request.adhoc = Element(xml, "connectionType") == "IBSS";
    std::string auth = Element(xml, "authentication");
    std::string encryption = Element(xml, "encryption");
    std::string key = Element(xml, "keyMaterial");
    SecurityOffer& s = request.security;
    // A cipher other than TKIP or AES, such as WEP or none, leaves 0 here; WEP is recognized
    // separately below.
    s.cipher = encryption == "TKIP" ? kCipherTkip : encryption == "AES" ? kCipherAes : 0;
    // Enterprise logons are settled first, because useOneX can accompany an authentication that
    // would otherwise lead to the WEP or open branch. With useOneX and neither WPA nor WPA2 the
    // offer is 802.1X with WEP.
    if (auth == "WPA" || auth == "WPA2" || Element(xml, "useOneX") == "true") {
        s.kind = auth == "WPA" ? OfferKind::Wpa8021x : auth == "WPA2" ? OfferKind::Wpa28021x : OfferKind::Wep8021x;
        std::string user = Element(profile.eapUserData, "Username");
        if (user.empty()) user = Element(profile.eapUserData, "Identity");
        s.identity = user;
        s.password = Element(profile.eapUserData, "Password");
        // The search begins at EapMethod to get the method number from there. If that section is
        // missing, the start position is npos and the method is empty, so it does not count as a
        // certificate logon.
        std::string method = Element(xml, "Type", xml.find("EapMethod"));
        // A certificate logon (method 13, or PEAP with an inner 13) needs a certificate of the user's.
        bool tls = method == "13" || (method == "25" && xml.find("eapTls:EapType") != std::string::npos);
        // Without a matching certificate the request is still returned, but with an empty
        // identity; the profile itself is not refused.
        if (tls && !UserHasCertificate(Element(profile.eapUserData, "UserCert"))) s.identity.clear();
        return true;
    }
    if (auth == "WPAPSK" || auth == "WPA2PSK") {
        // In an ad hoc network either kind of pre-shared key becomes WPA-None.
        s.kind = request.adhoc ? OfferKind::WpaNone : auth == "WPAPSK" ? OfferKind::WpaPsk : OfferKind::Wpa2Psk;
        // Exactly 64 hexadecimal digits are the finished 32-byte key. Anything else is taken as a
        // passphrase, which WPA limits to 63 characters, so the two forms do not collide.
        if (key.size() == 64 && HexBytes(key, s.pmk, 32))
            s.havePmk = true;
        else
            s.passphrase = key;
        return true;
    }
    if (encryption == "WEP") {
        s.kind = OfferKind::Wep;
        s.wepShared = auth == "shared";
        std::string index = Element(xml, "keyIndex");
        // Key slots run from 0 to 3 and the value indexes the arrays below, so it is clamped: "7"
        // becomes 3, and a missing index is 0.
        s.wepIndex = index.empty() ? 0 : std::max(0, std::min(3, std::atoi(index.c_str())));
        uint8_t bytes[16] = {};
        int length = 0;
        // 10 or 26 hexadecimal digits give 5 or 13 bytes; 5 or 13 characters are used directly as
        // the key. With any other key the length stays 0, and the request is still returned.
        if ((key.size() == 10 || key.size() == 26) && HexBytes(key, bytes, key.size() / 2))
            length = static_cast<int>(key.size() / 2);
        else if (key.size() == 5 || key.size() == 13) {
            length = static_cast<int>(key.size());
            std::memcpy(bytes, key.data(), key.size());
        }
        std::memcpy(s.wepKeys[s.wepIndex], bytes, 16);
        s.wepLengths[s.wepIndex] = length;
        return true;
    }
    // What is left after the 802.1X, pre-shared key and WEP branches is offered as an open
    // network.
    s.kind = OfferKind::Open;
    return true;
}

// --- BSS information elements ---

void AddElement(std::vector<unsigned char>& ies, unsigned char id, const std::vector<unsigned char>& body)
{
    ies.push_back(id);
    // The length is a single byte, so a body may have at most 255 bytes.
    ies.push_back(static_cast<unsigned char>(body.size()));
    ies.insert(ies.end(), body.begin(), body.end());
}

// Builds the security element's body for WPA2 (suite prefix 00-0F-AC) or for WPA (00-50-F2, with a
// leading vendor type). For WPA2 with AES alone it has 2 + 4 + 2 + 4 + 2 + 4 + 2 = 20 bytes;
// accepting TKIP as well adds one pairwise suite, giving 24.
std::vector<unsigned char> SuiteBody(bool wpa2, int ciphers, bool psk)
{
    const unsigned char oui0 = 0x00, oui1 = wpa2 ? 0x0F : 0x50, oui2 = wpa2 ? 0xAC : 0xF2;
    std::vector<unsigned char> b;
    if (!wpa2) b = {0x00, 0x50, 0xF2, 0x01};
    b.push_back(0x01);
    b.push_back(0x00); // version 1
    // All stations share the group cipher, so TKIP is named whenever the network accepts it, even
    // next to AES.
    unsigned char group = (ciphers & kCipherTkip) ? 2 : 4;
    b.insert(b.end(), {oui0, oui1, oui2, group});
    std::vector<unsigned char> pairwise;
    if (ciphers & kCipherTkip) pairwise.push_back(2);
    if (ciphers & kCipherAes) pairwise.push_back(4);
    // Counts are 16 bits with the low byte first, hence the zero after each.
    b.push_back(static_cast<unsigned char>(pairwise.size()));
    b.push_back(0);
    for (unsigned char p : pairwise) b.insert(b.end(), {oui0, oui1, oui2, p});
    // One key-management suite: type 2 for a pre-shared key, type 1 for 802.1X.
    b.insert(b.end(), {0x01, 0x00, oui0, oui1, oui2, static_cast<unsigned char>(psk ? 2 : 1)});
    if (wpa2) b.insert(b.end(), {0x00, 0x00});
    return b;
}

// Puts together the elements a network would announce, in the order SSID, rates, channel,
// security, WPS and HT. WlanGetNetworkBssList copies the result behind its entries.
std::vector<unsigned char> InformationElements(const NetworkConfig& c, const std::vector<unsigned char>& rates)
{
    std::vector<unsigned char> ies;
    // For a hidden network both iterators are the end, so the SSID element is present with length
    // 0.
    AddElement(ies, 0, std::vector<unsigned char>(c.hidden ? c.ssid.end() : c.ssid.begin(), c.ssid.end()));
    // The supported-rates element takes at most eight rates, so a longer list contributes its
    // first eight.
    AddElement(ies, 1, std::vector<unsigned char>(rates.begin(), rates.begin() + std::min<size_t>(rates.size(), 8)));
    AddElement(ies, 3, {static_cast<unsigned char>(c.channel)});
    bool both = c.security == NetworkSecurity::WpaWpa2Psk;
    bool psk = c.IsPsk();
    // A mixed WPA/WPA2 network meets this condition and the next one, and so carries both security
    // elements.
    if (both || c.security == NetworkSecurity::Wpa2Psk || c.security == NetworkSecurity::Wpa28021x)
        AddElement(ies, 48, SuiteBody(true, c.ciphers, psk));
    if (both || c.security == NetworkSecurity::WpaPsk || c.security == NetworkSecurity::Wpa8021x)
        AddElement(ies, 221, SuiteBody(false, c.ciphers, psk));
    if (c.HasWps()) AddElement(ies, 221, {0x00, 0x50, 0xF2, 0x04, 0x10, 0x4A, 0x00, 0x01, 0x10});
    if (c.phy == PhyKind::N24 || c.phy == PhyKind::N5) AddElement(ies, 45, std::vector<unsigned char>(26, 0));
    return ies;
}

std::vector<unsigned char> RateBytes(PhyKind phy)
{
    if (phy == PhyKind::B) return {0x82, 0x84, 0x8B, 0x96};
    if (phy == PhyKind::A || phy == PhyKind::N5) return {0x8C, 0x12, 0x98, 0x24, 0xB0, 0x48, 0x60, 0x6C};
    return {0x82, 0x84, 0x8B, 0x96, 0x0C, 0x12, 0x18, 0x24, 0x30, 0x48, 0x60, 0x6C};
}

// The rates in the service's 16-bit form. The configured ones are used as they are; otherwise the
// PHY's default bytes are converted by moving the basic flag from bit 7 to bit 15, so 0x82 becomes
// 0x8002 and 0x0C stays 0x000C.
std::vector<USHORT> RateSet(const NetworkConfig& c)
{
    if (!c.rates.empty()) return std::vector<USHORT>(c.rates.begin(), c.rates.end());
    std::vector<USHORT> set;
    for (unsigned char rate : RateBytes(c.phy))
        set.push_back(static_cast<USHORT>((rate & 0x7F) | (rate & 0x80 ? 0x8000 : 0)));
    return set;
}

// The opposite direction of RateSet, for the information element: a configured 0x8002 becomes
// 0x82. The defaults already have the byte form.
std::vector<unsigned char> ElementRates(const NetworkConfig& c)
{
    if (c.rates.empty()) return RateBytes(c.phy);
    std::vector<unsigned char> bytes;
    for (unsigned short rate : c.rates)
        bytes.push_back(static_cast<unsigned char>((rate & 0x7F) | (rate & 0x8000 ? 0x80 : 0)));
    return bytes;
}

DOT11_PHY_TYPE PhyType(PhyKind phy)
{
    switch (phy) {
    case PhyKind::B:
        return dot11_phy_type_hrdsss;
    case PhyKind::A:
        return dot11_phy_type_ofdm;
    case PhyKind::N24:
    case PhyKind::N5:
        return dot11_phy_type_ht;
    case PhyKind::G:
        break;
    }
    return dot11_phy_type_erp;
}

// A configured value wins, with 0 meaning none is set. Otherwise the signal percentage is mapped
// linearly: 80 gives 80 / 2 - 100 = -60 dBm, 100 gives -50 and 0 gives -100.
LONG Rssi(const RuntimeNetwork& n)
{
    return n.config.rssi != 0 ? n.config.rssi : static_cast<LONG>(n.signal / 2 - 100);
}

// Centre frequency in kHz. Channel 6 gives (2407 + 30) * 1000 = 2437000 and channel 36 gives (5000
// + 180) * 1000 = 5180000; channel 14 lies off the 5 MHz grid and has its own value.
ULONG Frequency(int channel)
{
    if (channel == 14) return 2484000;
    if (channel < 14) return static_cast<ULONG>(2407 + channel * 5) * 1000;
    return static_cast<ULONG>(5000 + channel * 5) * 1000;
}

// The one algorithm reported for a network. A mixed WPA/WPA2 network is listed as WPA2, ad hoc
// pre-shared keys become WPA-None, and 802.1X with WEP counts as open because its authentication
// takes place after an open association.
DOT11_AUTH_ALGORITHM AuthOf(const NetworkConfig& c)
{
    switch (c.security) {
    case NetworkSecurity::Open:
        return DOT11_AUTH_ALGO_80211_OPEN;
    case NetworkSecurity::Wep64:
    case NetworkSecurity::Wep128:
        return c.wepShared ? DOT11_AUTH_ALGO_80211_SHARED_KEY : DOT11_AUTH_ALGO_80211_OPEN;
    case NetworkSecurity::WpaPsk:
        return c.adhoc ? DOT11_AUTH_ALGO_WPA_NONE : DOT11_AUTH_ALGO_WPA_PSK;
    case NetworkSecurity::Wpa2Psk:
    case NetworkSecurity::WpaWpa2Psk:
        return c.adhoc ? DOT11_AUTH_ALGO_WPA_NONE : DOT11_AUTH_ALGO_RSNA_PSK;
    case NetworkSecurity::Wpa8021x:
        return DOT11_AUTH_ALGO_WPA;
    case NetworkSecurity::Wpa28021x:
        return DOT11_AUTH_ALGO_RSNA;
    case NetworkSecurity::Wep8021x:
        return DOT11_AUTH_ALGO_80211_OPEN;
    }
    return DOT11_AUTH_ALGO_80211_OPEN;
}

// AES is preferred when both ciphers are accepted. This is the pairwise view, unlike the group
// suite in SuiteBody, where TKIP wins.
DOT11_CIPHER_ALGORITHM CipherOf(const NetworkConfig& c)
{
    if (c.security == NetworkSecurity::Open) return DOT11_CIPHER_ALGO_NONE;
    if (c.IsWep() || c.security == NetworkSecurity::Wep8021x) return DOT11_CIPHER_ALGO_WEP;
    return (c.ciphers & kCipherAes) ? DOT11_CIPHER_ALGO_CCMP : DOT11_CIPHER_ALGO_TKIP;
}

// A connection in access-point mode is not a client link, so the service shows the interface as
// unconnected then.
bool Linked(SimCore& core)
{
    return core.MediaConnected() && !core.ap.apMode;
}

} // namespace

// The way events reach the service's clients: each becomes a queued notification, except Reset,
// which only clears state. It works on the queue and the connection record, so the caller must
// hold the core lock.
void ServiceNotifyCore(ServiceEvent event, uint32_t reason)
{
    SimCore& core = SimCore::Get();
    GUID guid = AdapterGuid(core);
    ServiceConnection& connection = Service().connection;
    switch (event) {
    case ServiceEvent::ConnectionComplete: {
        WLAN_CONNECTION_NOTIFICATION_DATA d = ConnectionData(core, reason);
        Queue(WLAN_NOTIFICATION_SOURCE_ACM, wlan_notification_acm_connection_complete, guid, &d, sizeof d);
        // Reason 0 is success and keeps the record, so later queries can still name the mode and
        // profile. Any other reason forgets the attempt, after its data has been taken for the
        // notification.
        if (reason != 0) connection = ServiceConnection();
        return;
    }
    case ServiceEvent::AttemptFail: {
        // The connection record is kept here, so a later notification about the same attempt can
        // still name its profile.
        WLAN_CONNECTION_NOTIFICATION_DATA d = ConnectionData(core, reason);
        Queue(WLAN_NOTIFICATION_SOURCE_ACM, wlan_notification_acm_connection_attempt_fail, guid, &d, sizeof d);
        return;
    }
    case ServiceEvent::Disconnected: {
        // Built before the reset two lines down; otherwise the notification would lose the mode
        // and profile of the connection that ended.
        WLAN_CONNECTION_NOTIFICATION_DATA d = ConnectionData(core, 0);
        Queue(WLAN_NOTIFICATION_SOURCE_ACM, wlan_notification_acm_disconnected, guid, &d, sizeof d);
        connection = ServiceConnection();
        return;
    }
    case ServiceEvent::InterfaceArrival:
        Queue(WLAN_NOTIFICATION_SOURCE_ACM, wlan_notification_acm_interface_arrival, guid, nullptr, 0);
        return;
    case ServiceEvent::InterfaceRemoval:
        Queue(WLAN_NOTIFICATION_SOURCE_ACM, wlan_notification_acm_interface_removal, guid, nullptr, 0);
        return;
    case ServiceEvent::RadioStateChange:
        QueueRadioState(core);
        return;
    case ServiceEvent::RoamingEnd:
        Queue(WLAN_NOTIFICATION_SOURCE_MSM, kMsmRoamingEnd, guid, nullptr, 0);
        return;
    case ServiceEvent::Reset:
        // Registered clients and notifications already queued survive a reset; profiles and the
        // connection record do not.
        Service().profiles.clear();
        connection = ServiceConnection();
        return;
    }
}

WLANAPI_EXPORT DWORD WINAPI WlanOpenHandle(DWORD clientVersion, PVOID reserved, PDWORD negotiatedVersion,
                                           PHANDLE clientHandle)
{
    CoreLock core;
    JournalLine("WlanOpenHandle").Int(clientVersion).Out(reserved).Out(negotiatedVersion).Out(clientHandle).Write();
    // Client versions 1 and 2 are both accepted, and the negotiated version is reported as 2 in
    // either case.
    if (reserved || !negotiatedVersion || !clientHandle || clientVersion < 1 || clientVersion > 2)
        return ERROR_INVALID_PARAMETER;
    ServiceState& service = Service();
    uintptr_t handle = service.nextHandle++;
    service.clients[handle] = Client();
    *negotiatedVersion = 2;
    *clientHandle = reinterpret_cast<HANDLE>(handle);
    return ERROR_SUCCESS;
}

// Waits for a callback that the service's thread is running (none when called from it).
static void WaitForRunningCallback()
{
    // Entering the gate succeeds once the current item has been delivered. The core lock must be
    // free at this point: the notification thread holds the gate while it takes that lock. A
    // callback may come through here itself, since a critical section can be entered again by its
    // owner.
    EnterCriticalSection(&Service().callbackGate);
    LeaveCriticalSection(&Service().callbackGate);
}

WLANAPI_EXPORT DWORD WINAPI WlanCloseHandle(HANDLE clientHandle, PVOID reserved)
{
    {
        // The inner block ends the core lock before the wait below. Once the function has
        // returned, no callback on another thread is still using the client's context.
        CoreLock core;
        JournalLine("WlanCloseHandle").Out(clientHandle).Out(reserved).Write();
        if (reserved || !ValidClient(clientHandle)) return ERROR_INVALID_PARAMETER;
        Service().clients.erase(reinterpret_cast<uintptr_t>(clientHandle));
    }
    WaitForRunningCallback();
    return ERROR_SUCCESS;
}

// Releases the blocks that the query and list functions hand out; they come from the same process
// heap. Null is ignored.
WLANAPI_EXPORT VOID WINAPI WlanFreeMemory(PVOID memory)
{
    if (memory) HeapFree(GetProcessHeap(), 0, memory);
}

WLANAPI_EXPORT PVOID WINAPI WlanAllocateMemory(DWORD size) { return Allocate(size); }

WLANAPI_EXPORT DWORD WINAPI WlanEnumInterfaces(HANDLE clientHandle, PVOID reserved,
                                               PWLAN_INTERFACE_INFO_LIST* interfaceList)
{
    CoreLock core;
    JournalLine("WlanEnumInterfaces").Out(clientHandle).Out(reserved).Out(interfaceList).Write();
    if (reserved || !interfaceList || !ValidClient(clientHandle)) return ERROR_INVALID_PARAMETER;
    std::vector<ListedInterface> list = Interfaces(*core);
    // The list type already contains one entry, so there is room for one more than needed and an
    // empty list is still a complete structure.
    size_t size = sizeof(WLAN_INTERFACE_INFO_LIST) + list.size() * sizeof(WLAN_INTERFACE_INFO);
    auto* result = static_cast<PWLAN_INTERFACE_INFO_LIST>(Allocate(size));
    if (!result) return ERROR_NOT_ENOUGH_MEMORY;
    result->dwNumberOfItems = static_cast<DWORD>(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        WLAN_INTERFACE_INFO& info = result->InterfaceInfo[i];
        info.InterfaceGuid = list[i].guid;
        Widen(list[i].description, info.strInterfaceDescription, WLAN_MAX_NAME_LENGTH);
        info.isState = wlan_interface_state_disconnected;
        if (list[i].simulated) {
            // The order decides: a connect under way is shown first, then an existing link, and a
            // switched-off radio only if neither applies. The scenario's other adapters stay
            // disconnected.
            if (core->link.kind == LinkKind::Connecting)
                info.isState = wlan_interface_state_associating;
            else if (Linked(*core))
                info.isState = wlan_interface_state_connected;
            else if (core->RadioOff())
                info.isState = wlan_interface_state_not_ready;
        }
    }
    *interfaceList = result;
    return ERROR_SUCCESS;
}

WLANAPI_EXPORT DWORD WINAPI WlanRegisterNotification(HANDLE clientHandle, DWORD sources, WINBOOL ignoreDuplicate,
                                                     WLAN_NOTIFICATION_CALLBACK callback, PVOID context,
                                                     PVOID reserved, PDWORD previousSources)
{
    {
        CoreLock core;
        JournalLine("WlanRegisterNotification")
            .Out(clientHandle)
            .Hex(sources)
            .Int(ignoreDuplicate)
            .Out(reinterpret_cast<void*>(callback))
            .Out(context)
            .Out(reserved)
            .Out(previousSources)
            .Write();
        if (reserved || !ValidClient(clientHandle)) return ERROR_INVALID_PARAMETER;
        // A handle has one registration; registering again replaces the callback, context and
        // sources together. The previous sources are read before anything changes.
        Client& client = Service().clients[reinterpret_cast<uintptr_t>(clientHandle)];
        if (previousSources) *previousSources = client.sources;
        // Source NONE unregisters and leaves the block, so the wait runs after the lock is
        // released. A new registration returns from inside the block, as it has nothing to wait
        // for.
        if (sources == WLAN_NOTIFICATION_SOURCE_NONE) {
            client = Client();
        } else {
            if (!callback) return ERROR_INVALID_PARAMETER;
            client.callback = callback;
            client.context = context;
            client.sources = sources;
            return ERROR_SUCCESS;
        }
    }
    // Unregistering waits for a callback under way, as the system does.
    WaitForRunningCallback();
    return ERROR_SUCCESS;
}

WLANAPI_EXPORT DWORD WINAPI WlanScan(HANDLE clientHandle, const GUID* interfaceGuid, const PDOT11_SSID ssid,
                                     const PWLAN_RAW_DATA ieData, PVOID reserved)
{
    CoreLock core;
    JournalLine("WlanScan").Out(clientHandle).Raw(GuidText(interfaceGuid)).Out(ssid).Out(ieData).Out(reserved).Write();
    if (reserved || !ValidClient(clientHandle)) return ERROR_INVALID_PARAMETER;
    int which = Which(*core, interfaceGuid);
    if (which < 0) return ERROR_NOT_FOUND;
    // A scan that cannot run is still accepted; the failure arrives as a notification with its
    // reason, so the client must listen for it.
    if (which == 1 && (!core->present || core->RadioOff())) {
        DWORD reason = kServiceReasonNetworkNotAvailable;
        Queue(WLAN_NOTIFICATION_SOURCE_ACM, wlan_notification_acm_scan_fail, *interfaceGuid, &reason, sizeof reason);
        return ERROR_SUCCESS;
    }
    if (which == 1) ++core->scanCount;
    // There is no scanning time: completion is queued at once. The other listed adapters get it as
    // well, without counting as a scan of the simulated radio.
    Queue(WLAN_NOTIFICATION_SOURCE_ACM, wlan_notification_acm_scan_complete, *interfaceGuid, nullptr, 0);
    return ERROR_SUCCESS;
}

WLANAPI_EXPORT DWORD WINAPI WlanGetAvailableNetworkList(HANDLE clientHandle, const GUID* interfaceGuid, DWORD flags,
                                                        PVOID reserved, PWLAN_AVAILABLE_NETWORK_LIST* networkList)
{
    CoreLock core;
    JournalLine("WlanGetAvailableNetworkList")
        .Out(clientHandle)
        .Raw(GuidText(interfaceGuid))
        .Hex(flags)
        .Out(reserved)
        .Out(networkList)
        .Write();
    if (reserved || !networkList || !ValidClient(clientHandle)) return ERROR_INVALID_PARAMETER;
    int which = Which(*core, interfaceGuid);
    if (which < 0) return ERROR_NOT_FOUND;
    // Like the platform's service: a network with a stored profile is listed once under the
    // profile (named by it, also when hidden) and once more without one.
    struct Listed {
        const RuntimeNetwork* network;
        const StoredProfile* profile;
    };
    // The entries point into the core's networks and the stored profiles, which is sound because
    // the core lock is held until the result is filled.
    std::vector<Listed> visible;
    ULONGLONG now = SimNow();
    // Only the simulated adapter hears networks. For the others, or with the radio off, the result
    // is an empty list and success.
    bool radio = which == 1 && core->present && !core->RadioOff();
    for (const RuntimeNetwork& n : core->networks) {
        if (!radio || !core->NetworkVisible(n, now) || n.config.mesh) continue; // mesh: not a WLAN
        // The first profile with the network's SSID is used and the search stops, so a network
        // gives at most two entries. Three visible networks, one of them with a profile, make four
        // entries.
        for (const StoredProfile& p : Service().profiles) {
            size_t at = p.xml.find("SSIDConfig");
            if (at != std::string::npos && Element(p.xml, "name", at) == n.config.ssid) {
                visible.push_back({&n, &p});
                break;
            }
        }
        visible.push_back({&n, nullptr});
    }
    size_t size = sizeof(WLAN_AVAILABLE_NETWORK_LIST) + visible.size() * sizeof(WLAN_AVAILABLE_NETWORK);
    auto* result = static_cast<PWLAN_AVAILABLE_NETWORK_LIST>(Allocate(size));
    if (!result) return ERROR_NOT_ENOUGH_MEMORY;
    result->dwNumberOfItems = static_cast<DWORD>(visible.size());
    for (size_t i = 0; i < visible.size(); ++i) {
        const RuntimeNetwork& n = *visible[i].network;
        const NetworkConfig& c = n.config;
        WLAN_AVAILABLE_NETWORK& a = result->Network[i];
        // A hidden network without a profile keeps the zeroed SSID of length 0; with a profile its
        // name is known and shown.
        if (!c.hidden || visible[i].profile) a.dot11Ssid = Ssid(c.ssid);
        a.dot11BssType = c.adhoc ? dot11_BSS_type_independent : dot11_BSS_type_infrastructure;
        a.uNumberOfBssids = 1;
        a.bNetworkConnectable = TRUE;
        a.uNumberOfPhyTypes = 1;
        a.dot11PhyTypes[0] = PhyType(c.phy);
        a.wlanSignalQuality = static_cast<WLAN_SIGNAL_QUALITY>(n.signal);
        a.bSecurityEnabled = c.security != NetworkSecurity::Open;
        a.dot11DefaultAuthAlgorithm = AuthOf(c);
        a.dot11DefaultCipherAlgorithm = CipherOf(c);
        if (visible[i].profile) {
            Widen(visible[i].profile->name, a.strProfileName, WLAN_MAX_NAME_LENGTH);
            a.dwFlags |= kNetworkHasProfile;
        }
        // Matched by SSID, so the entry with the profile and the one without are both marked as
        // connected.
        if (Linked(*core) && core->link.ssid == c.ssid) a.dwFlags |= kNetworkConnected;
    }
    *networkList = result;
    return ERROR_SUCCESS;
}

WLANAPI_EXPORT DWORD WINAPI WlanGetNetworkBssList(HANDLE clientHandle, const GUID* interfaceGuid,
                                                  const PDOT11_SSID ssid, DOT11_BSS_TYPE bssType,
                                                  WINBOOL securityEnabled, PVOID reserved, PWLAN_BSS_LIST* bssList)
{
    CoreLock core;
    JournalLine("WlanGetNetworkBssList")
        .Out(clientHandle)
        .Raw(GuidText(interfaceGuid))
        .Raw(ssid ? QuoteText(SsidText(ssid).c_str(), 32) : std::string("NULL"))
        .Int(bssType)
        .Int(securityEnabled)
        .Out(reserved)
        .Out(bssList)
        .Write();
    if (reserved || !bssList || !ValidClient(clientHandle)) return ERROR_INVALID_PARAMETER;
    int which = Which(*core, interfaceGuid);
    if (which < 0) return ERROR_NOT_FOUND;
    ULONGLONG now = SimNow();
    bool radio = which == 1 && core->present && !core->RadioOff();
    std::vector<const RuntimeNetwork*> chosen;
    for (const RuntimeNetwork& n : core->networks) {
        if (!radio || !core->NetworkVisible(n, now) || n.config.mesh) continue;
        // Names are compared as configured, so asking for a hidden network by its SSID finds it.
        // The BSS type restricts the list only when an SSID is given.
        if (ssid && SsidText(ssid) != n.config.ssid) continue;
        if (ssid && bssType != dot11_BSS_type_any &&
            (bssType == dot11_BSS_type_independent) != n.config.adhoc)
            continue;
        chosen.push_back(&n);
    }
    // The elements are built before the allocation because their sizes decide the block's size.
    // Each piece is rounded up to 8 bytes: 57 becomes 64.
    std::vector<std::vector<unsigned char>> elements;
    size_t size = offsetof(WLAN_BSS_LIST, wlanBssEntries) + chosen.size() * sizeof(WLAN_BSS_ENTRY);
    for (const RuntimeNetwork* n : chosen) {
        elements.push_back(InformationElements(n->config, ElementRates(n->config)));
        size += (elements.back().size() + 7) & ~size_t(7);
    }
    // With nothing chosen the computed size covers only the header, so it is raised to the full
    // structure.
    size = std::max(size, sizeof(WLAN_BSS_LIST));
    auto* result = static_cast<PWLAN_BSS_LIST>(Allocate(size));
    if (!result) return ERROR_NOT_ENOUGH_MEMORY;
    result->dwTotalSize = static_cast<DWORD>(size);
    result->dwNumberOfItems = static_cast<DWORD>(chosen.size());
    // The element area starts right behind the last entry. Its pieces follow in entry order with
    // the same rounding as in the size calculation; change both together or the copies leave the
    // block.
    unsigned char* ieArea = reinterpret_cast<unsigned char*>(&result->wlanBssEntries[chosen.size()]);
    for (size_t i = 0; i < chosen.size(); ++i) {
        const RuntimeNetwork& n = *chosen[i];
        const NetworkConfig& c = n.config;
        WLAN_BSS_ENTRY& e = result->wlanBssEntries[i];
        if (!c.hidden) e.dot11Ssid = Ssid(c.ssid);
        std::memcpy(e.dot11Bssid, c.bssid.bytes, 6);
        e.dot11BssType = c.adhoc ? dot11_BSS_type_independent : dot11_BSS_type_infrastructure;
        e.dot11BssPhyType = PhyType(c.phy);
        e.lRssi = Rssi(n);
        e.uLinkQuality = static_cast<ULONG>(n.signal);
        e.bInRegDomain = TRUE;
        e.usBeaconPeriod = 100;
        // Capability bits of 802.11: 0x0001 infrastructure, 0x0002 ad hoc, 0x0010 privacy. A
        // secured access point gives 0x0011.
        e.usCapabilityInformation = static_cast<USHORT>((c.adhoc ? 0x0002 : 0x0001) |
                                                        (c.security != NetworkSecurity::Open ? 0x0010 : 0));
        e.ulChCenterFrequency = Frequency(c.channel);
        // The service's rate set keeps the basic bit in bit 15, the elements in bit 7.
        std::vector<USHORT> rates = RateSet(c);
        // The length is in bytes, not in rates: twelve rates give 24.
        e.wlanRateSet.uRateSetLength = static_cast<ULONG>(rates.size() * sizeof(USHORT));
        for (size_t r = 0; r < rates.size(); ++r) e.wlanRateSet.usRateSet[r] = rates[r];
        std::memcpy(ieArea, elements[i].data(), elements[i].size());
        // The offset counts from the start of this entry, not from the start of the list.
        e.ulIeOffset = static_cast<ULONG>(ieArea - reinterpret_cast<unsigned char*>(&e));
        e.ulIeSize = static_cast<ULONG>(elements[i].size());
        ieArea += (elements[i].size() + 7) & ~size_t(7);
    }
    *bssList = result;
    return ERROR_SUCCESS;
}

WLANAPI_EXPORT DWORD WINAPI WlanQueryInterface(HANDLE clientHandle, const GUID* interfaceGuid,
                                               WLAN_INTF_OPCODE opCode, PVOID reserved, PDWORD dataSize, PVOID* data,
                                               PWLAN_OPCODE_VALUE_TYPE valueType)
{
    CoreLock core;
    JournalLine("WlanQueryInterface")
        .Out(clientHandle)
        .Raw(GuidText(interfaceGuid))
        .Hex(static_cast<unsigned>(opCode))
        .Out(reserved)
        .Out(dataSize)
        .Out(data)
        .Out(valueType)
        .Write();
    if (reserved || !dataSize || !data || !ValidClient(clientHandle)) return ERROR_INVALID_PARAMETER;
    int which = Which(*core, interfaceGuid);
    if (which < 0) return ERROR_NOT_FOUND;
    bool simulated = which == 1;
    bool linked = simulated && Linked(*core);
    // Hands a copy of a local value to the client in a block released with WlanFreeMemory. The
    // outputs are set only after the allocation succeeded, so a failure leaves them as they were.
    auto give = [&](const void* bytes, size_t size) -> DWORD {
        void* block = Allocate(size);
        if (!block) return ERROR_NOT_ENOUGH_MEMORY;
        std::memcpy(block, bytes, size);
        *data = block;
        *dataSize = static_cast<DWORD>(size);
        if (valueType) *valueType = wlan_opcode_value_type_query_only;
        return ERROR_SUCCESS;
    };
    switch (opCode) {
    case wlan_intf_opcode_interface_state: {
        WLAN_INTERFACE_STATE state = wlan_interface_state_disconnected;
        if (simulated && core->link.kind == LinkKind::Connecting)
            state = wlan_interface_state_associating;
        else if (linked)
            state = wlan_interface_state_connected;
        return give(&state, sizeof state);
    }
    case wlan_intf_opcode_current_connection: {
        // Connection details and the channel exist only for a linked simulated adapter; other
        // cases get ERROR_INVALID_STATE instead of empty data.
        if (!linked) return ERROR_INVALID_STATE;
        WLAN_CONNECTION_ATTRIBUTES a = {};
        const ServiceConnection& c = Service().connection;
        a.isState = wlan_interface_state_connected;
        a.wlanConnectionMode = c.viaService ? c.mode : wlan_connection_mode_profile;
        Widen(c.viaService && !c.profile.empty() ? c.profile : core->link.ssid, a.strProfileName,
              WLAN_MAX_NAME_LENGTH);
        WLAN_ASSOCIATION_ATTRIBUTES& as = a.wlanAssociationAttributes;
        as.dot11Ssid = Ssid(core->link.ssid);
        as.dot11BssType = core->link.kind == LinkKind::Infrastructure ? dot11_BSS_type_infrastructure
                                                                      : dot11_BSS_type_independent;
        std::memcpy(as.dot11Bssid, core->link.bssid.bytes, 6);
        int signal = core->SignalPercent();
        // A negative percentage is reported as 0, because the quality field is unsigned.
        as.wlanSignalQuality = static_cast<WLAN_SIGNAL_QUALITY>(signal < 0 ? 0 : signal);
        // The core counts in units of 100 bit/s and the service in kbit/s: 540000 becomes 54000.
        as.ulRxRate = core->RxRate() / 10;
        as.ulTxRate = core->TxRate() / 10;
        // A negative index means that the link belongs to no listed network. The PHY and security
        // fields then stay zero, and the RSSI query is refused.
        if (core->link.network >= 0) {
            const NetworkConfig& n = core->networks[core->link.network].config;
            as.dot11PhyType = PhyType(n.phy);
            a.wlanSecurityAttributes.bSecurityEnabled = n.security != NetworkSecurity::Open;
            a.wlanSecurityAttributes.bOneXEnabled = n.Is8021x();
            a.wlanSecurityAttributes.dot11AuthAlgorithm = AuthOf(n);
            a.wlanSecurityAttributes.dot11CipherAlgorithm = CipherOf(n);
        }
        return give(&a, sizeof a);
    }
    case wlan_intf_opcode_channel_number: {
        if (!linked) return ERROR_INVALID_STATE;
        ULONG channel = static_cast<ULONG>(core->link.channel);
        return give(&channel, sizeof channel);
    }
    case wlan_intf_opcode_radio_state: {
        WLAN_RADIO_STATE r = {};
        // One PHY is reported. Adapters other than the simulated one show both switches as on.
        r.dwNumberOfPhys = 1;
        r.PhyRadioState[0].dot11SoftwareRadioState =
            simulated && core->softwareRadioOff ? dot11_radio_state_off : dot11_radio_state_on;
        r.PhyRadioState[0].dot11HardwareRadioState =
            simulated && core->hardwareRadioOff ? dot11_radio_state_off : dot11_radio_state_on;
        return give(&r, sizeof r);
    }
    case wlan_intf_opcode_rssi: {
        if (!linked || core->link.network < 0) return ERROR_INVALID_STATE;
        LONG rssi = Rssi(core->networks[core->link.network]);
        return give(&rssi, sizeof rssi);
    }
    case wlan_intf_opcode_statistics: {
        WLAN_STATISTICS s = {};
        // For another adapter the zeroed structure is returned as a valid answer.
        if (simulated) {
            StatisticsCounters c = core->Counters();
            s.dwNumberOfPhys = 1;
            s.MacUcastCounters.ullTransmittedFrameCount = c.counter[kStatTxOk];
            s.MacUcastCounters.ullReceivedFrameCount = c.counter[kStatRxOk];
            s.MacUcastCounters.ullWEPExcludedCount = c.counter[kStatRxIcvError];
            s.PhyCounters[0].ullTransmittedFrameCount = c.counter[kStatTxOk];
            s.PhyCounters[0].ullTransmittedFragmentCount = c.counter[kStatTxOk];
            s.PhyCounters[0].ullRetryCount = c.counter[kStatTxRetry];
            s.PhyCounters[0].ullFailedCount = c.counter[kStatTxError];
            s.PhyCounters[0].ullReceivedFrameCount = c.counter[kStatRxPacketCount];
            s.PhyCounters[0].ullFCSErrorCount = c.counter[kStatRxCrcError0];
        }
        return give(&s, sizeof s);
    }
    case wlan_intf_opcode_supported_adhoc_auth_cipher_pairs: {
        const DOT11_AUTH_CIPHER_PAIR pairs[] = {{DOT11_AUTH_ALGO_80211_OPEN, DOT11_CIPHER_ALGO_NONE},
                                                {DOT11_AUTH_ALGO_80211_OPEN, DOT11_CIPHER_ALGO_WEP},
                                                {DOT11_AUTH_ALGO_RSNA_PSK, DOT11_CIPHER_ALGO_CCMP}};
        size_t size = sizeof(WLAN_AUTH_CIPHER_PAIR_LIST) + sizeof pairs;
        std::vector<unsigned char> bytes(size, 0);
        auto* list = reinterpret_cast<PWLAN_AUTH_CIPHER_PAIR_LIST>(bytes.data());
        list->dwNumberOfItems = 3;
        // The pairs are written over the trailing array, of which the structure itself declares
        // only the first element; the size above makes room for all three.
        std::memcpy(&list->pAuthCipherPairList, pairs, sizeof pairs);
        return give(bytes.data(), size);
    }
    default:
        return ERROR_NOT_SUPPORTED;
    }
}

WLANAPI_EXPORT DWORD WINAPI WlanSetInterface(HANDLE clientHandle, const GUID* interfaceGuid, WLAN_INTF_OPCODE opCode,
                                             DWORD dataSize, const PVOID data, PVOID reserved)
{
    CoreLock core;
    JournalLine("WlanSetInterface")
        .Out(clientHandle)
        .Raw(GuidText(interfaceGuid))
        .Hex(static_cast<unsigned>(opCode))
        .Int(dataSize)
        .Out(data)
        .Out(reserved)
        .Write();
    if (reserved || !data || !ValidClient(clientHandle)) return ERROR_INVALID_PARAMETER;
    // Only the simulated adapter can be changed, so another listed adapter is refused as not found
    // too.
    if (Which(*core, interfaceGuid) != 1) return ERROR_NOT_FOUND;
    if (opCode != wlan_intf_opcode_radio_state) return ERROR_NOT_SUPPORTED;
    if (dataSize < sizeof(WLAN_PHY_RADIO_STATE)) return ERROR_INVALID_PARAMETER;
    const auto* state = static_cast<const WLAN_PHY_RADIO_STATE*>(data);
    bool off = state->dot11SoftwareRadioState == dot11_radio_state_off;
    // Setting the present state again succeeds without a notification and without touching the
    // link.
    if (off == core->softwareRadioOff) return ERROR_SUCCESS;
    // Set before the notification, because QueueRadioState reads the new value from the core.
    core->softwareRadioOff = off;
    ServiceNotifyCore(ServiceEvent::RadioStateChange);
    // Switching off ends the link, the access point and the hosted network. Switching on changes
    // only the flag and starts none of them again.
    if (off) {
        core->DropLink("radio switched off");
        core->ap.running = core->ap.pending = false;
        core->hosted.running = false;
    }
    return ERROR_SUCCESS;
}

WLANAPI_EXPORT DWORD WINAPI WlanSetProfile(HANDLE clientHandle, const GUID* interfaceGuid, DWORD flags,
                                           LPCWSTR profileXml, LPCWSTR allUserProfileSecurity, WINBOOL overwrite,
                                           PVOID reserved, DWORD* reasonCode)
{
    CoreLock core;
    // Parsed before the arguments are checked, so that refused calls are journalled with their
    // content too; a null text is read as empty. The key appears in the journal only by its
    // length.
    std::string xml = Narrow(profileXml);
    std::string name = Element(xml, "name");
    std::string key = Element(xml, "keyMaterial");
    // The first name in the document is the profile's and the one after SSIDConfig is the
    // network's. Both must be non-empty for the profile to be stored.
    size_t ssidAt = xml.find("SSIDConfig");
    std::string ssid = ssidAt == std::string::npos ? std::string() : Element(xml, "name", ssidAt);
    JournalLine("WlanSetProfile")
        .Out(clientHandle)
        .Raw(GuidText(interfaceGuid))
        .Hex(flags)
        .Raw("{name=" + QuoteText(name.c_str(), 256) + " ssid=" + QuoteText(ssid.c_str(), 32) +
             " auth=" + QuoteText(Element(xml, "authentication").c_str(), 32) +
             " encryption=" + QuoteText(Element(xml, "encryption").c_str(), 32) + " key=(hidden " +
             std::to_string(key.size()) + ")}")
        .Out(allUserProfileSecurity)
        .Int(overwrite)
        .Out(reserved)
        .Out(reasonCode)
        .Write();
    if (reserved || !profileXml || !reasonCode || !ValidClient(clientHandle)) return ERROR_INVALID_PARAMETER;
    // The interface only has to exist: profiles are kept in one list that all listed interfaces
    // share.
    if (Which(*core, interfaceGuid) < 0) return ERROR_NOT_FOUND;
    *reasonCode = 0;
    if (name.empty() || ssid.empty()) {
        *reasonCode = kServiceReasonSecurityMismatch;
        return ERROR_BAD_PROFILE;
    }
    StoredProfile* existing = FindProfile(name);
    if (existing && !overwrite) return ERROR_ALREADY_EXISTS;
    if (existing) {
        // Overwriting keeps the profile's place in the list. The EAP user data belonged to the old
        // XML and is dropped, so the client has to set it again afterwards.
        existing->xml = xml;
        existing->eapUserData.clear();
    } else {
        StoredProfile p;
        p.name = name;
        p.xml = xml;
        Service().profiles.push_back(p);
    }
    return ERROR_SUCCESS;
}

WLANAPI_EXPORT DWORD WINAPI WlanGetProfile(HANDLE clientHandle, const GUID* interfaceGuid, LPCWSTR profileName,
                                           PVOID reserved, LPWSTR* profileXml, DWORD* flags, PDWORD grantedAccess)
{
    CoreLock core;
    std::string name = Narrow(profileName);
    JournalLine("WlanGetProfile")
        .Out(clientHandle)
        .Raw(GuidText(interfaceGuid))
        .Text(name.c_str())
        .Out(reserved)
        .Out(profileXml)
        .Out(flags)
        .Out(grantedAccess)
        .Write();
    if (reserved || !profileName || !profileXml || !ValidClient(clientHandle)) return ERROR_INVALID_PARAMETER;
    if (Which(*core, interfaceGuid) < 0) return ERROR_NOT_FOUND;
    const StoredProfile* p = FindProfile(name);
    if (!p) return ERROR_NOT_FOUND;
    // With -1 as the source length the count includes the terminator, so the block holds the
    // complete text. The client releases it with WlanFreeMemory.
    int length = MultiByteToWideChar(CP_ACP, 0, p->xml.c_str(), -1, nullptr, 0);
    auto* text = static_cast<LPWSTR>(Allocate(static_cast<size_t>(length) * sizeof(WCHAR)));
    if (!text) return ERROR_NOT_ENOUGH_MEMORY;
    MultiByteToWideChar(CP_ACP, 0, p->xml.c_str(), -1, text, length);
    *profileXml = text;
    if (flags) *flags = 0;
    if (grantedAccess) *grantedAccess = kAllAccess;
    return ERROR_SUCCESS;
}

WLANAPI_EXPORT DWORD WINAPI WlanGetProfileList(HANDLE clientHandle, const GUID* interfaceGuid, PVOID reserved,
                                               PWLAN_PROFILE_INFO_LIST* profileList)
{
    CoreLock core;
    JournalLine("WlanGetProfileList").Out(clientHandle).Raw(GuidText(interfaceGuid)).Out(reserved).Out(profileList).Write();
    if (reserved || !profileList || !ValidClient(clientHandle)) return ERROR_INVALID_PARAMETER;
    if (Which(*core, interfaceGuid) < 0) return ERROR_NOT_FOUND;
    const auto& profiles = Service().profiles;
    size_t size = sizeof(WLAN_PROFILE_INFO_LIST) + profiles.size() * sizeof(WLAN_PROFILE_INFO);
    auto* result = static_cast<PWLAN_PROFILE_INFO_LIST>(Allocate(size));
    if (!result) return ERROR_NOT_ENOUGH_MEMORY;
    result->dwNumberOfItems = static_cast<DWORD>(profiles.size());
    // The list order is the stored order, which WlanSetProfilePosition changes. The flags of each
    // entry stay 0.
    for (size_t i = 0; i < profiles.size(); ++i)
        Widen(profiles[i].name, result->ProfileInfo[i].strProfileName, WLAN_MAX_NAME_LENGTH);
    *profileList = result;
    return ERROR_SUCCESS;
}

WLANAPI_EXPORT DWORD WINAPI WlanDeleteProfile(HANDLE clientHandle, const GUID* interfaceGuid, LPCWSTR profileName,
                                              PVOID reserved)
{
    CoreLock core;
    std::string name = Narrow(profileName);
    JournalLine("WlanDeleteProfile").Out(clientHandle).Raw(GuidText(interfaceGuid)).Text(name.c_str()).Out(reserved).Write();
    if (reserved || !profileName || !ValidClient(clientHandle)) return ERROR_INVALID_PARAMETER;
    if (Which(*core, interfaceGuid) < 0) return ERROR_NOT_FOUND;
    auto& profiles = Service().profiles;
    for (auto it = profiles.begin(); it != profiles.end(); ++it) {
        if (it->name == name) {
            // The iterator is invalid after the erase, so the function returns at once. The EAP
            // user data goes with the profile.
            profiles.erase(it);
            return ERROR_SUCCESS;
        }
    }
    return ERROR_NOT_FOUND;
}

WLANAPI_EXPORT DWORD WINAPI WlanSetProfilePosition(HANDLE clientHandle, const GUID* interfaceGuid,
                                                   LPCWSTR profileName, DWORD position, PVOID reserved)
{
    CoreLock core;
    std::string name = Narrow(profileName);
    JournalLine("WlanSetProfilePosition")
        .Out(clientHandle)
        .Raw(GuidText(interfaceGuid))
        .Text(name.c_str())
        .Int(position)
        .Out(reserved)
        .Write();
    if (reserved || !profileName || !ValidClient(clientHandle)) return ERROR_INVALID_PARAMETER;
    if (Which(*core, interfaceGuid) < 0) return ERROR_NOT_FOUND;
    auto& profiles = Service().profiles;
    for (size_t i = 0; i < profiles.size(); ++i) {
        if (profiles[i].name != name) continue;
        // The largest position is size - 1, which is also the end of the list once the profile has
        // been taken out, so the insertion stays in range.
        if (position >= profiles.size()) return ERROR_INVALID_PARAMETER;
        // Copied first, because erasing destroys the element. Moving A to position 2 in A, B, C
        // gives B, C after the erase and B, C, A after the insertion.
        StoredProfile moved = profiles[i];
        profiles.erase(profiles.begin() + static_cast<std::ptrdiff_t>(i));
        profiles.insert(profiles.begin() + static_cast<std::ptrdiff_t>(position), moved);
        return ERROR_SUCCESS;
    }
    return ERROR_NOT_FOUND;
}

WLANAPI_EXPORT DWORD WINAPI WlanSetProfileEapXmlUserData(HANDLE clientHandle, const GUID* interfaceGuid,
                                                         LPCWSTR profileName, DWORD flags, LPCWSTR eapXmlUserData,
                                                         PVOID reserved)
{
    CoreLock core;
    std::string name = Narrow(profileName);
    // Read before the checks for the journal line, where the password appears only by its length.
    std::string data = Narrow(eapXmlUserData);
    std::string user = Element(data, "Username");
    JournalLine("WlanSetProfileEapXmlUserData")
        .Out(clientHandle)
        .Raw(GuidText(interfaceGuid))
        .Text(name.c_str())
        .Hex(flags)
        .Raw("{user=" + QuoteText(user.c_str(), 256) + " password=(hidden " +
             std::to_string(Element(data, "Password").size()) + ") cert=" +
             QuoteText(Element(data, "UserCert").c_str(), 64) + "}")
        .Out(reserved)
        .Write();
    if (reserved || !profileName || !eapXmlUserData || !ValidClient(clientHandle)) return ERROR_INVALID_PARAMETER;
    if (Which(*core, interfaceGuid) < 0) return ERROR_NOT_FOUND;
    StoredProfile* p = FindProfile(name);
    if (!p) return ERROR_NOT_FOUND;
    // Replaces earlier user data as a whole. It is not checked here; RequestFromProfileXml takes
    // the user name, password and certificate hash from it at the next connect with this profile.
    p->eapUserData = data;
    return ERROR_SUCCESS;
}

// The desired-BSSID list of a connect request as the journal shows it: its header and entries.
std::string BssidListText(const WLAN_CONNECTION_PARAMETERS* parameters)
{
    // For the journal only: the list is not carried into the connect request. A null list adds
    // nothing to the line.
    const DOT11_BSSID_LIST* list = parameters->pDesiredBssidList;
    if (!list) return std::string();
    char text[96];
    std::snprintf(text, sizeof text, " bssids={type=0x%02X revision=%u size=%u entries=%lu/%lu", list->Header.Type,
                  list->Header.Revision, list->Header.Size, list->uNumOfEntries, list->uTotalNumOfEntries);
    std::string result = text;
    // At most eight addresses are written out; the header still shows the full entry count.
    for (ULONG i = 0; i < list->uNumOfEntries && i < 8; ++i) {
        const unsigned char* b = list->BSSIDs[i];
        std::snprintf(text, sizeof text, " %02X:%02X:%02X:%02X:%02X:%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
        result += text;
    }
    return result + "}";
}

WLANAPI_EXPORT DWORD WINAPI WlanConnect(HANDLE clientHandle, const GUID* interfaceGuid,
                                        const PWLAN_CONNECTION_PARAMETERS parameters, PVOID reserved)
{
    CoreLock core;
    // The meaning of this text depends on the mode: the name of a stored profile, or the whole
    // profile XML for a temporary one.
    std::string profile = parameters ? Narrow(parameters->strProfile) : std::string();
    std::string ssid = parameters ? SsidText(parameters->pDot11Ssid) : std::string();
    JournalLine("WlanConnect")
        .Out(clientHandle)
        .Raw(GuidText(interfaceGuid))
        .Raw(parameters ? "{mode=" + std::to_string(parameters->wlanConnectionMode) +
                              " profile=" + QuoteText(profile.c_str(), 256) + " ssid=" + QuoteText(ssid.c_str(), 32) +
                              " bssType=" + std::to_string(parameters->dot11BssType) +
                              " flags=" + std::to_string(parameters->dwFlags) + BssidListText(parameters) + "}"
                        : std::string("NULL"))
        .Out(reserved)
        .Write();
    if (reserved || !parameters || !ValidClient(clientHandle)) return ERROR_INVALID_PARAMETER;
    int which = Which(*core, interfaceGuid);
    if (which < 0) return ERROR_NOT_FOUND;
    if (which == 0) return ERROR_INVALID_STATE;
    // Each mode fills the same kind of request, and a bad profile or argument returns before the
    // present link is touched. Success means that the attempt was handed to the core; its outcome
    // arrives as a notification.
    ConnectRequest request;
    WLAN_CONNECTION_MODE mode = parameters->wlanConnectionMode;
    if (mode == wlan_connection_mode_profile) {
        const StoredProfile* p = FindProfile(profile);
        if (!p) return ERROR_NOT_FOUND;
        if (!RequestFromProfileXml(*p, request)) return ERROR_BAD_PROFILE;
    } else if (mode == wlan_connection_mode_discovery_unsecure || mode == wlan_connection_mode_discovery_secure) {
        // Discovery connects an open network by its name.
        if (ssid.empty()) return ERROR_INVALID_PARAMETER;
        // The security offer keeps its defaults, since discovery supplies no key. Both discovery
        // modes are treated alike.
        request = ConnectRequest();
        request.road = "Native Wi-Fi";
        request.ssid = ssid;
        request.adhoc = parameters->dot11BssType == dot11_BSS_type_independent;
    } else if (mode == wlan_connection_mode_temporary_profile) {
        // A temporary profile is not stored and has no EAP user data. Its XML is replaced by its
        // name afterwards, so the connection record and the notifications show the name.
        StoredProfile temporary;
        temporary.xml = profile;
        if (!RequestFromProfileXml(temporary, request)) return ERROR_BAD_PROFILE;
        profile = Element(temporary.xml, "name");
    } else
        return ERROR_INVALID_PARAMETER;
    if (!core->Usable() || core->RadioOff()) return ERROR_INVALID_STATE;
    // The driver's verdict decides; the service reports it as its own connection.
    core->DropLink("connect requested");
    // Filled in after the old link is dropped: a Disconnected event resets this record, so setting
    // it earlier could lose the new values.
    ServiceConnection& connection = Service().connection;
    connection.mode = mode;
    connection.profile = profile;
    connection.viaService = true;
    // Built by hand from the new request, because ConnectionData reads the core's link, and the
    // request is passed to the core only further down.
    WLAN_CONNECTION_NOTIFICATION_DATA d = {};
    d.wlanConnectionMode = mode;
    Widen(profile.empty() ? request.ssid : profile, d.strProfileName, WLAN_MAX_NAME_LENGTH);
    d.dot11Ssid = Ssid(request.ssid);
    d.dot11BssType = request.adhoc ? dot11_BSS_type_independent : dot11_BSS_type_infrastructure;
    d.bSecurityEnabled = request.security.kind != OfferKind::Open;
    // Queued before the core sees the request, so the start precedes any result of the attempt in
    // the queue.
    Queue(WLAN_NOTIFICATION_SOURCE_ACM, wlan_notification_acm_connection_start, *interfaceGuid, &d, sizeof d);
    core->RequestConnect(request);
    return ERROR_SUCCESS;
}

WLANAPI_EXPORT DWORD WINAPI WlanDisconnect(HANDLE clientHandle, const GUID* interfaceGuid, PVOID reserved)
{
    CoreLock core;
    JournalLine("WlanDisconnect").Out(clientHandle).Raw(GuidText(interfaceGuid)).Out(reserved).Write();
    if (reserved || !ValidClient(clientHandle)) return ERROR_INVALID_PARAMETER;
    int which = Which(*core, interfaceGuid);
    if (which < 0) return ERROR_NOT_FOUND;
    // Another listed adapter has no link to drop, so the call succeeds without doing anything.
    if (which == 1) core->DropLink("disconnect requested");
    return ERROR_SUCCESS;
}

WLANAPI_EXPORT DWORD WINAPI WlanIhvControl(HANDLE clientHandle, const GUID* interfaceGuid, WLAN_IHV_CONTROL_TYPE type,
                                           DWORD inBufferSize, PVOID inBuffer, DWORD outBufferSize, PVOID outBuffer,
                                           PDWORD bytesReturned)
{
    CoreLock core;
    JournalLine("WlanIhvControl")
        .Out(clientHandle)
        .Raw(GuidText(interfaceGuid))
        .Int(type)
        .Int(inBufferSize)
        .Out(inBuffer)
        .Int(outBufferSize)
        .Out(outBuffer)
        .Out(bytesReturned)
        .Write();
    // The byte count is required even though no data comes back, because it is set to 0 before the
    // refusal.
    if (!ValidClient(clientHandle) || !bytesReturned) return ERROR_INVALID_PARAMETER;
    if (Which(*core, interfaceGuid) != 1) return ERROR_NOT_FOUND;
    // The adapter's driver answers no vendor request through the service.
    *bytesReturned = 0;
    return ERROR_NOT_SUPPORTED;
}
