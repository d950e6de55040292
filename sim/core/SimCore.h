#pragma once
// The simulated adapter and its radio environment: one instance per process, shared by every
// library facade of SimAir.dll (ZxlLib, DevListLib, NetAddrLib, ZxlICS). All state is guarded
// by one lock; a facade function takes it for its whole call and never sleeps while holding it.

#include "HostChannel.h"
#include "Scenario.h"

#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "../include/ZxlLib.h"

// Security that a connect request offers.
enum class OfferKind { Open, Wep, WpaPsk, Wpa2Psk, WpaNone, Wpa8021x, Wpa28021x, Wep8021x };

struct SecurityOffer {
    OfferKind kind = OfferKind::Open;
    bool wepShared = false;
    uint8_t wepKeys[4][16] = {};
    int wepLengths[4] = {};
    int wepIndex = 0;
    bool havePmk = false;
    uint8_t pmk[32] = {};
    std::string passphrase; // used when there is no PMK
    int cipher = 0; // 0 not said, kCipherTkip or kCipherAes
    std::string identity;
    std::string password;
    int eapCode = -1; // the third ZX_SetMHSecurityInfo value of an 802.1X link; -1: none given
    std::string trustedRoot; // ZX_credServerVerify's trusted-root text; empty: not checked
    int pacIndex = -1; // ZX_SetPacFileIndex: a PAC file's place, -1 automatic
};

// A question of the simulated 802.1X supplicant to the program's CCX callbacks, asked on the
// supplicant's own thread.
enum class SupplicantQuestion { PasswordChanged, AutoProvision, ConfirmPacSave, ConfirmServer };

// What the supplicant asks in one go: a password change, or the questions of one link (the
// link goes on when every answer is TRUE).
struct SupplicantJob {
    unsigned id = 0; // a link's job: the request waiting for it
    std::vector<std::pair<SupplicantQuestion, std::string>> questions;
    std::string newPacName, newPacAid; // added to the PAC files when every answer is TRUE
};

struct ConnectRequest {
    std::string ssid;
    MacAddress bssid; // zero: any
    bool adhoc = false;
    int channel = 0; // for a new ad hoc cell
    SecurityOffer security;
    const char* road = ""; // "service" or "driver", for the diagnostics line
    unsigned supplicantJob = 0; // the supplicant's questions for this request: 0 none asked yet
    int supplicantVerdict = 0; // 1 every answer TRUE, -1 one was FALSE, 0 none yet
};

enum class LinkKind { None, Connecting, Infrastructure, AdhocJoined, AdhocStarted, AccessPoint };

struct LinkState {
    LinkKind kind = LinkKind::None;
    int network = -1; // index into SimCore::networks, -1 for an own cell or AP
    std::string ssid;
    MacAddress bssid;
    int channel = 0;
    bool keyMismatch = false;
    int encryptionStatus = 1; // NDIS 802.11 codes
    int authMode = 0;
    int cipher = 0;
    bool dot1x = false;
    ULONGLONG since = 0;
    ULONGLONG dueAt = 0; // Connecting: when the verdict is due
    ConnectRequest request; // Connecting
};

// What the driver road (ZX_Set... calls, then ZX_SetSSID) has programmed.
struct DriverProgram {
    int networkType = 1;
    int channel = 0;
    MacAddress bssid; // pinned by ZX_SetBSSID until ZX_Disassociate
    bool privacy = false;
    int keyBits = 64;
    int authCode = 0;
    int encryptionStatus = 1;
    int defaultKeyId = 0;
    uint8_t wepKeys[4][16] = {};
    int wepLengths[4] = {};
    bool haveBlock = false;
    PskConnectRequest block = {};
    bool havePmkConx = false;
    uint8_t pmkConx[32] = {};
    bool havePskConx = false;
    std::string pskConx;
    bool haveAdhocKey = false;
    uint8_t adhocKey[32] = {};
    bool dot1x = false;
    std::string dot1xSlots[6];
    bool haveMhInfo = false; // ZX_SetMHSecurityInfo since the last ZX_Disassociate
    int mhValue1 = 0;
    int mhValue2 = 0;
    std::string trustedRoot; // the last ZX_credServerVerify
    bool haveApKey = false; // ZX_AP_SetPassphrase
    std::string apKeyText;
    uint8_t apKeyBytes[32] = {};
    bool apKeyIsBytes = false;
};

struct RadioSettings {
    int powerSave = 0;
    int rates[5] = {1, 0, 0, 0, 0};
    int preamble = 0;
    int turbo = 0;
    int wirelessMode = 0;
    int adhocWirelessMode = 0;
    int enabledModes[5] = {1, 1, 1, 1, 1};
    int channelPlan = 2;
    int fragmentation = 2346;
    int rts = 2347;
    bool xlink = false;
    unsigned char qos = 1;
    int apsd = 0;
    int beacon = 100;
    int dtim = 1;
    bool autoChannel = true;
    int txPowerPercent = 100;
    int txPowerDbm = 17;
    int eapFastVersion = 0;
    bool ccxRadioMeasurement = false;
    int ccxConfig = 0;
    bool userLoggedOff = false;
    std::string loginUser, loginPassword, loginDomain;
    int pacIndex = -1;
    int meshRole = 0;
    std::string meshId;
    bool wdsMode = false;
    std::vector<MacAddress> wdsPeers;
    int filterType = 0;
    std::vector<MacAddress> filterList;
    std::vector<MacAddress> lockedList;
    bool hiddenSsid = false;
    int dataRateStaCount = 0;
};

struct AccessPointState {
    bool apMode = false; // the adapter's own AP mode
    bool running = false;
    bool pending = false;
    ULONGLONG dueAt = 0;
    std::string ssid;
    bool open = true;
    ULONGLONG since = 0;
    int channel = 6;
};

struct HostedNetworkState {
    bool enabled = false;
    bool running = false;
    std::string ssid = "KVA-4410 VirtualWiFi";
    std::string key = "kva44100";
    bool hexKey = false;
    ULONGLONG since = 0;
};

struct InterfaceAddress {
    bool dhcp = true;
    std::string address, mask, gateway, dns;
};

struct ClientRuntime {
    SoftApClientConfig config;
    bool manual = false; // joined by an event rather than by its join time
    bool left = false; // a client-leave event removed it
    uint16_t aid = 0;
};

struct WpsSession {
    bool active = false;
    int method = 0;
    bool haveTarget = false;
    std::string targetSsid;
    MacAddress targetBssid;
    std::string pin;
    bool registrar = false;
    ULONGLONG start = 0;
    bool finished = false;
    bool success = false;
    bool overlap = false;
    int finalStatus = 0;
    std::string outcome; // forced by a wps-outcome event
    int network = -1;
    WpsCredential credential = {};
    std::string apName;
};

struct RuntimeNetwork {
    NetworkConfig config;
    bool switchedOff = false;
    int signal = 0;
    ULONGLONG outOfRangeUntil = 0;
    bool pmkReady = false;
    uint8_t pmk[32] = {};
};

struct IcsState {
    bool sharing = false;
    std::string privateName;
    std::string publicName;
    std::string rememberedPublic;
};

// Tree item data (device key) of the simulated adapter; the scenario's other adapters have
// 2, 3, ... in file order.
constexpr intptr_t kSimAdapterKey = 1;

// One entry of the computer's adapter lists (ShowDeviceX410, ZX_GetAdapterList), in order.
struct ListedAdapter {
    intptr_t key = 0;
    bool simulated = false; // the scenario's [Adapter]
    bool unusable = false; // removed or disabled
    const std::string* description = nullptr;
    const std::string* guid = nullptr;
    const std::string* driverFile = nullptr;
};

class SimCore {
public:
    static SimCore& Get();

    void Lock();
    void Unlock();

    // Applies everything that is due at the current time: pending associations, timed
    // events, counter growth, requests of the stand-in programs.
    void Advance();
    void Settle();

    bool LoadScenario(const std::string& path);
    std::string DefaultScenarioPath() const;
    std::string ModuleFolder() const;
    std::string ToolLogPath() const;
    bool FireAction(const SimAction& action);
    bool FireNamed(const std::string& nameOrAction);

    // Adapter availability.
    bool Usable() const { return present && enabled && initialized; }
    bool RadioOff() const { return softwareRadioOff || hardwareRadioOff; }
    bool MatchesAdapterName(const char* name) const;
    // The adapters as the lists show them now: the scenario's other adapters and, while it is
    // plugged in, the simulated one at its place among them.
    std::vector<ListedAdapter> ListedAdapters() const;
    bool MatchesHostedName(const char* name) const;
    // The adapter of that name ("{GUID}", braces optional) is there: the simulated one while it
    // is plugged in (enabled or not), another one unless it is removed.
    bool ListsPresentAdapter(const char* name) const;
    // Disables or enables the adapter (device manager, x64drv). An adapter that was started
    // comes back started, with its link and access point down.
    void SetAdapterEnabled(bool enable);

    // Station link.
    void RequestConnect(const ConnectRequest& request);
    void DropLink(const char* why);
    // With a mesh role set, a visible mesh network of that ID becomes the link (open, at
    // once). False when there is none.
    bool LinkMesh(const std::string& meshId);
    int LinkStateCode();
    bool MediaConnected();
    bool DataFlows(); // connected with working keys
    void RequestFromProfile(const ProfileRecord& record, const char* ssid, int infrastructure, ConnectRequest& out);
    void RequestFromDriver(const char* ssid, ConnectRequest& out);
    unsigned TxRate();
    unsigned RxRate();
    int SignalPercent();
    const uint8_t* NetworkPmk(int index);

    // Access point of the adapter's own AP mode.
    void StartAccessPoint(const std::string& ssid, bool open, ULONGLONG delayMs);
    bool AccessPointRunning() const { return ap.running; }
    bool HostedRunning() const { return hosted.running; }
    std::vector<ClientRuntime*> AssociatedClients();

    // Addresses.
    InterfaceAddress EffectiveAddress(bool hostedAdapter);

    // Counters.
    StatisticsCounters Counters();
    ExtendedStatistics ByteCounters();

    // Scans.
    int FillSurvey(SiteSurveyRecord* records, int capacity, const char* directedSsid);
    bool NetworkVisible(const RuntimeNetwork& n, ULONGLONG now) const;

    // WPS.
    void WpsStart(bool registrar);
    void WpsAdvance(ULONGLONG now);
    void WpsStop();

    // The 802.1X supplicant's questions to the program (sim/core/Supplicant.cpp).
    void AskSupplicant(SupplicantJob job);
    // The questions a link to that network asks before it comes up; false: none.
    bool SupplicantQuestionsFor(const RuntimeNetwork& n, const SecurityOffer& offer, SupplicantJob& job) const;

    // Notifications.
    void PostDriverEvent(int code);
    void BroadcastDeviceChange(bool arrival);

    // Diagnostics that are not calls: lines starting with "# ".
    void Note(const std::string& text);

    // --- state (guarded by Lock) ---
    Scenario scenario;
    std::string scenarioPath;
    std::string scenarioError;
    ULONGLONG scenarioStart = 0;
    std::vector<bool> eventFired;
    std::vector<RuntimeNetwork> networks;
    std::vector<ClientRuntime> clients;

    bool present = true;
    bool enabled = true;
    bool initialized = false;
    bool restartOnEnable = false;
    intptr_t selectedKey = 0; // ZX_SetDefaultAdapterIndex's choice; 0: none yet
    ULONGLONG initTime = 0;
    bool softwareRadioOff = false;
    bool hardwareRadioOff = false;
    bool zeroConfigManaged = false;
    bool lastReportedPresence = true;
    bool reportedOnce = false;

    LinkState link;
    DriverProgram program;
    RadioSettings settings;
    AccessPointState ap;
    HostedNetworkState hosted;
    InterfaceAddress physicalAddress;
    // The static address the adapter still shows after a DHCP request, until this simulation
    // time (DhcpReturnDelayMs); for good while physicalStaticNeverLeft.
    InterfaceAddress physicalStaticKept;
    ULONGLONG physicalStaticKeptUntil = 0;
    bool physicalStaticNeverLeft = false;
    InterfaceAddress hostedAddress;
    // An address asked for by ZX_SetVWiFi_TcpIpAddress shows from this simulation time on
    // (HostedAddressDelayMs); never while hostedAddressNever.
    ULONGLONG hostedAddressDueAt = 0;
    bool hostedAddressNever = false;
    WpsSession wps;
    std::string pendingWpsOutcome;
    int wpsMethod = 0;
    bool wpsTargetSet = false;
    std::string wpsTargetSsid;
    MacAddress wpsTargetBssid;
    bool hardwareButtonPressed = false;
    WpsCredential registrarConfig = {};
    bool haveRegistrarConfig = false;
    std::set<std::string> serviceProfiles;
    IcsState ics;
    int portAuthState = 0;
    HWND messageWindow = nullptr;
    CcxCallbackTable ccxCallbacks = {};

    // Counter accumulation: milliseconds spent in each condition.
    ULONGLONG countersAt = 0;
    ULONGLONG goodMs = 0;
    ULONGLONG mismatchMs = 0;
    ULONGLONG beaconMs = 0;
    ULONGLONG scanCount = 0;
    bool surveyed = false; // ZX_SiteSurveyEx has scanned since the load
    ULONGLONG lastSurveyAt = 0; // simulation time of that scan

    // Debug command answer waiting to be read.
    std::string debugAnswer;
    size_t debugOffset = 0;
    bool debugReady = false;

    std::vector<std::pair<std::string, std::string>> pacFiles; // name, A-ID; grows by provisioning
    std::vector<std::string> pacNames; // the list ZX_RefreshPacFileNameList took
    std::vector<const char*> pacNamePointers;
    std::vector<ZxUserCertEntry> userCerts;
    std::vector<ZxCaCertEntry> caCerts;

private:
    SimCore();
    void ResetAdapterState();
    void ApplyScenario();
    void EnsureLoaded();
    void FireDueEvents(ULONGLONG now);
    void CompleteConnect(ULONGLONG now);
    void AccumulateCounters(ULONGLONG now);
    void RestartCounters(ULONGLONG now);
    void PollHostChannel();
    // The simulation time at which Advance has something to do next (a pending association or
    // access point, a timed event, a running WPS exchange); ~0 when nothing is pending.
    ULONGLONG NextDueAt(ULONGLONG now) const;
    void StartTimerThread();
    static DWORD WINAPI TimerThread(void* parameter);
    static DWORD WINAPI NotifierThread(void* parameter);
    static DWORD WINAPI SupplicantThread(void* parameter);

    CRITICAL_SECTION m_lock;
    std::string m_defaultScenario; // fixed at start: the libraries rewrite SIMAIR_SCENARIO
    bool m_loaded = false;
    bool m_loading = false;
    HANDLE m_timerThread = nullptr;
    // Wakes the timer thread: set when a call makes something due sooner than the thread
    // planned to look, when the clock changes pace, and by the stand-in programs after a
    // request in the host block.
    HANDLE m_timerWake = nullptr;
    ULONGLONG m_timerPlannedAt = 0; // simulation time of the thread's next look; 0: a wake is on its way
    void* m_hostBlock = nullptr;
    // Device-change messages waiting for the notifier thread (true: arrival).
    std::vector<bool> m_notifications;
    HANDLE m_notifyEvent = nullptr;
    HANDLE m_notifierThread = nullptr;
    std::vector<SupplicantJob> m_supplicantJobs;
    HANDLE m_supplicantEvent = nullptr;
    HANDLE m_supplicantThread = nullptr;
    unsigned m_lastSupplicantJob = 0;
    long m_hostSequence = 0;
    long m_hostEventSequence = 0;
};

// RAII guard for the core lock; also advances the simulation clock on entry.
class CoreLock {
public:
    CoreLock() : m_core(SimCore::Get())
    {
        m_core.Lock();
        m_core.Advance();
    }
    ~CoreLock() { m_core.Unlock(); }
    SimCore* operator->() { return &m_core; }
    SimCore& operator*() { return m_core; }
    CoreLock(const CoreLock&) = delete;
    CoreLock& operator=(const CoreLock&) = delete;

private:
    SimCore& m_core;
};

// The simulation's clock in milliseconds: real time plus what SimAir_AdvanceClock added.
ULONGLONG SimNow();
void AdvanceSimClock(ULONGLONG ms);
// How many times faster than real time the simulation clock runs (KVA_CLOCK_DIVISOR at load,
// SimAir_SetClockDivisor), and a real wait for a delay given in simulation milliseconds.
void SetSimClockDivisor(unsigned divisor);
unsigned SimClockDivisor();
void SimSleep(DWORD ms);

// An IPv4 address text of four decimal parts; empty or null only when mayBeEmpty.
bool IsAddressText(const char* text, bool mayBeEmpty);

// Bounded text copy that always terminates (size > 0).
void CopyText(char* destination, size_t size, const std::string& text);
