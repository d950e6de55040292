#pragma once
// The radio environment as a scenario file describes it: the adapter, the networks around
// it, the soft-AP clients, the computer's other connections and the timed events. The
// format is documented in sim/README.md.

#include <cstdint>
#include <string>
#include <vector>

enum class NetworkSecurity { Open, Wep64, Wep128, WpaPsk, Wpa2Psk, WpaWpa2Psk, Wpa8021x, Wpa28021x, Wep8021x };

// Cipher bits of a WPA network.
constexpr int kCipherTkip = 1;
constexpr int kCipherAes = 2;

// Supported wireless modes, as ZX_GetSupportedWirelessMode reports them.
constexpr int kModeB = 0x01, kModeG = 0x02, kModeA = 0x04, kModeN24 = 0x08, kModeN5 = 0x10;

enum class PhyKind { B = 1, G = 2, A = 3, N24 = 4, N5 = 6 };

struct MacAddress {
    uint8_t bytes[6] = {};
    bool operator==(const MacAddress& other) const;
    bool operator!=(const MacAddress& other) const { return !(*this == other); }
    bool IsZero() const;
    std::string ToText() const; // "00:1D:7A:44:10:01"
};
bool ParseMacAddress(const std::string& text, MacAddress& mac);

struct NetworkIdentity {
    std::string identity;
    std::string password; // empty: any password is accepted
};

struct NetworkConfig {
    std::string id; // section name after "Network:"
    std::string ssid;
    bool hidden = false;
    MacAddress bssid;
    int channel = 6;
    int signal = 70; // percent
    int rssi = 0; // dBm; 0: from the signal
    std::vector<unsigned short> rates; // units of 500 kbit/s, bit 15 basic; empty: by the PHY
    bool adhoc = false;
    // Type = mesh: a mesh network; surveys list it as BSS type 2 with the mesh ID as its SSID
    // (ssid holds the ID), and ZX_SetMeshID links to it while a mesh role is set.
    bool mesh = false;
    NetworkSecurity security = NetworkSecurity::Open;
    int ciphers = kCipherAes; // WPA networks
    bool wepShared = false; // shared-key authentication
    uint8_t wepKeys[4][13] = {};
    int wepKeyLength = 0; // 5 or 13
    int wepKeyIndex = 0; // 0-3
    std::string passphrase; // WPA/WPA2 personal
    // A VureDerodu set-up network: open WEP-40 whose key 0 each joining adapter derives from the
    // BSSID, its own MAC and this text (empty: an ordinary network).
    std::string setupSecret;
    std::vector<NetworkIdentity> identities; // 802.1X
    std::string eap; // 802.1X method the network wants (md5, gtc, ...); empty: any
    std::string serverCa; // CA that must be the trusted root a driver-road link names; empty: any
    std::string serverAid; // Eap = fast: the A-ID of the authentication server; empty: PACs not checked
    int portAuthState = 0; // what ZX_GetPort_Auth_State answers while linked here (802.1X)
    PhyKind phy = PhyKind::G;
    bool wpsPushButton = false;
    bool wpsPin = false;
    bool wpsPbcArmed = false; // the access point's button was pressed
    std::string wpsApPin; // the access point's own PIN
    bool wpsAcceptsDevicePin = true; // a device PIN was entered at the access point
    std::string wpsEnrolleePin; // a device waiting to join through the registrar, by its PIN
    std::string address; // DHCP lease handed to the adapter
    std::string mask = "255.255.255.0";
    std::string gateway;
    std::string dns;

    bool IsWep() const { return security == NetworkSecurity::Wep64 || security == NetworkSecurity::Wep128; }
    bool IsPsk() const
    {
        return security == NetworkSecurity::WpaPsk || security == NetworkSecurity::Wpa2Psk ||
               security == NetworkSecurity::WpaWpa2Psk;
    }
    bool Is8021x() const
    {
        return security == NetworkSecurity::Wpa8021x || security == NetworkSecurity::Wpa28021x ||
               security == NetworkSecurity::Wep8021x;
    }
    bool HasWps() const { return wpsPushButton || wpsPin; }
};

struct SoftApClientConfig {
    std::string id;
    MacAddress mac;
    int joinAfterMs = 0; // after the access point came up
    int aid = 0; // association id; 0: its place in the join order
    int idleMs = 0; // its last activity lies this far back in the station list
};

struct ConnectionConfig {
    std::string id;
    std::string name;
    std::string device;
    int status = 2; // 2 connected
    bool wired = true;
    bool usable = true;
    int speedMbps = 100;
};

enum class ActionKind {
    Unplug,
    Replug,
    HardwareRadioOff,
    HardwareRadioOn,
    LinkLoss,
    WpsButton,
    WpsOutcome,
    ClientJoin,
    ClientLeave,
    Signal,
    NetworkOff,
    NetworkOn,
    Roam,
    CountersReset,
    DriverEvent,
    CcxPassword,
    PortAuth,
    ZeroConfigService
};

struct SimAction {
    ActionKind kind = ActionKind::Unplug;
    std::string network; // Signal, NetworkOff, NetworkOn, Roam: network id or SSID
    MacAddress mac; // ClientJoin, ClientLeave
    std::string outcome; // WpsOutcome: success, overlap, timeout, fail, upnp-fail
    int value = 0; // Signal: percent; LinkLoss: milliseconds out of range; DriverEvent: the code; PortAuth: the state;
        // ZeroConfigService: 1 runs, 0 stopped
    std::string text; // CcxPassword: the new password
};

// Parses "verb [arguments]"; on failure returns false with a reason.
bool ParseAction(const std::string& text, SimAction& action, std::string& reason);

struct EventConfig {
    std::string id;
    int atMs = -1; // after the scenario was loaded; -1: only on demand
    SimAction action;
};

struct AdapterConfig {
    std::string description = "KVA-4410 Wireless LAN USB Adapter";
    std::string guid = "{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}";
    MacAddress mac;
    std::string driverVersion = "3.1.4410.2009";
    std::string driverFile = "zxx432u.sys";
    std::string driverKey = "0012";
    int supportedModes = kModeB | kModeG | kModeN24;
    bool apCapable = true;
    bool wmm = true; // ZX_Get_WMM_QoS_APSD answers
    bool hostedNetwork = true;
    std::string hostedGuid = "{6B3D2A10-4410-4C1E-9A7B-0D1E2F30AA10}";
    MacAddress hostedMac;
    std::string hostedDescription = "Virtual WiFi Miniport Adapter";
    bool radioSwitchOff = false; // hardware radio switch at start
    int channelPlan = 2;
    std::vector<int> channels; // default 1-13
    int connectDelayMs = 600;
    int scanMs = 200;
    int scanRefreshMs = 0; // a survey this soon after the last one reports no new results
    int wpsStepMs = 800;
    bool zeroConfigService = false;
    // The hosted network's address asked for by ZX_SetVWiFi_TcpIpAddress shows only after
    // this time; -1: never.
    int hostedAddressDelayMs = 0;
    // After a DHCP request the adapter keeps its static address this long; -1: for good.
    int dhcpReturnDelayMs = 0;
    int apLiveTime = 300; // ZX_GetLiveTime
    int powerSaveMode = 0; // what ZX_GetPowerSaveMode reports at start (3 is beyond the setter's range)
    bool wmmQos = true; // WMM QoS on at start
    int txPowerMinDbm = -1, txPowerMaxDbm = 20; // ZX_CCX_GetTxPowerRange; ZX_CCX_SetTpower takes only these
    AdapterConfig();
};

// A further adapter of the computer that is not the simulated one ([OtherAdapter:id]): it
// only shows in the adapter lists, and starting it fails.
struct OtherAdapterConfig {
    std::string id;
    std::string description; // default: the id
    std::string guid;
    std::string driverFile = "zxx432u.sys";
    bool removed = false; // removed or disabled: overlay 2, unusable
    bool nativeWifi = false; // listed by the Native Wi-Fi service as an interface without a link
};

// Adapters that share the lists with the simulated one (the lists hold 50).
constexpr size_t kMaxOtherAdapters = 49;

struct Scenario {
    AdapterConfig adapter;
    std::vector<OtherAdapterConfig> otherAdapters; // in file order
    size_t adapterPosition = 0; // how many of them are listed before the simulated adapter
    std::vector<NetworkConfig> networks;
    std::vector<SoftApClientConfig> clients;
    std::vector<ConnectionConfig> connections;
    std::vector<EventConfig> events;
    bool sharingServiceReady = true;
    int bridgeStatus = 0;
    int bridgeFlag = 1;
    bool bridgeAnswers = true; // [Bridge] Answer: Spanbind creates its mapping and event
    std::vector<std::pair<std::string, std::string>> userCertificates; // issued to, issued by
    std::vector<std::string> caCertificates;
    std::vector<std::string> pacFiles;
    std::vector<std::string> pacAids; // the A-ID of each PAC file (PacFiles = name:aid)
    // [Logon]: the Windows logon texts ZX_GetLoginInfo answers until ZX_SetLoginInfo changes them.
    std::string logonUser, logonPassword, logonDomain;
};

// Reads and checks a scenario. On failure `error` names the file, the line and the reason,
// and `scenario` holds the empty environment (default adapter, nothing else).
bool LoadScenarioFile(const std::string& path, Scenario& scenario, std::string& error);
bool ParseScenarioText(const std::string& text, const std::string& fileName, Scenario& scenario, std::string& error);
