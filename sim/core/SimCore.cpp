/*
 * Keeps a simulated wireless adapter running inside the host process: a scaled clock, runtime
 * state built from a scenario, and threads that move it on. Lock loads the default scenario on
 * first use and starts the timer thread; ApplyScenario copies the configuration into runtime
 * state, which actions then change. Advance compares simulated time with stored due times and
 * finishes what has come due. Timed events, requests arriving through a shared memory block and
 * actions given by name all end in FireAction. The clock has its own lock, so it can be read with
 * or without the core's critical section.
 */
#include "SimCore.h"

#include "IniText.h"
#include "Journal.h"
#include "ServiceEvents.h"

#include <dbt.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The linker places this symbol at the module's base, so its address doubles as the module handle
// of this DLL or program.
extern "C" IMAGE_DOS_HEADER __ImageBase;

// Cuts the text to fit and terminates it: size 4 turns "abcdef" into "abc". Bytes behind the
// terminator stay as they were.
void CopyText(char* destination, size_t size, const std::string& text)
{
    if (!destination || size == 0) return;
    size_t length = std::min(text.size(), size - 1);
    std::memcpy(destination, text.data(), length);
    destination[length] = '\0';
}

// The simulation clock runs `divisor` times faster than real time, so that a program run
// with a sped-up clock and the simulated adapter keep their proportions. A change of the
// divisor starts a new segment at the current simulated time, so the clock never jumps.
namespace {
// Simulated time is simBase + (real - realBase) * divisor + offset. With both bases at 1000,
// divisor 10 and offset 0, real tick 1050 reads as 1500.
struct SimClock {
    SRWLOCK lock = SRWLOCK_INIT;
    ULONGLONG realBase = 0;
    ULONGLONG simBase = 0;
    unsigned divisor = 1;
    LONG64 offset = 0;
};

unsigned DivisorFromEnvironment()
{
    char text[32] = {};
    DWORD length = GetEnvironmentVariableA("KVA_CLOCK_DIVISOR", text, sizeof text);
    // A length of at least the buffer size means the value did not fit and the buffer holds
    // nothing usable. That, an unset variable, a zero or text without a leading number all give
    // real-time pace.
    if (length == 0 || length >= sizeof text) return 1;
    unsigned long value = std::strtoul(text, nullptr, 10);
    return value == 0 ? 1u : static_cast<unsigned>(value);
}

SimClock& Clock()
{
    // The static initializer runs once even when several threads arrive together. Simulated time
    // starts equal to the system tick count, and the object is not freed, so late threads can
    // still read it.
    static SimClock* clock = [] {
        SimClock* made = new SimClock;
        made->realBase = GetTickCount64();
        made->simBase = made->realBase;
        made->divisor = DivisorFromEnvironment();
        return made;
    }();
    return *clock;
}

// The caller holds the clock lock, shared or exclusive; otherwise the bases and the divisor could
// come from two different segments.
ULONGLONG SimNowLocked(const SimClock& c)
{
    return c.simBase + (GetTickCount64() - c.realBase) * c.divisor + static_cast<ULONGLONG>(c.offset);
}
} // namespace

ULONGLONG SimNow()
{
    SimClock& c = Clock();
    AcquireSRWLockShared(&c.lock);
    ULONGLONG now = SimNowLocked(c);
    ReleaseSRWLockShared(&c.lock);
    return now;
}

// The timer thread's wake event, once the thread runs: a change of the clock's pace or a jump
// of the clock moves what is due, so the thread plans again.
HANDLE g_timerWake = nullptr;

// The jump is in simulated milliseconds and is not scaled: 5000 moves the clock by 5000 at any
// divisor.
void AdvanceSimClock(ULONGLONG ms)
{
    SimClock& c = Clock();
    AcquireSRWLockExclusive(&c.lock);
    c.offset += static_cast<LONG64>(ms);
    ReleaseSRWLockExclusive(&c.lock);
    if (HANDLE wake = g_timerWake) SetEvent(wake);
}

void SetSimClockDivisor(unsigned divisor)
{
    SimClock& c = Clock();
    AcquireSRWLockExclusive(&c.lock);
    const ULONGLONG real = GetTickCount64();
    // The elapsed part must be booked with the old divisor before the base and the divisor change.
    // After 100 real ms at divisor 10, simBase grows by 1000 and the new pace counts from there;
    // otherwise the past would be rescaled.
    c.simBase += (real - c.realBase) * c.divisor;
    c.realBase = real;
    c.divisor = divisor == 0 ? 1 : divisor;
    ReleaseSRWLockExclusive(&c.lock);
    if (HANDLE wake = g_timerWake) SetEvent(wake);
}

unsigned SimClockDivisor()
{
    SimClock& c = Clock();
    AcquireSRWLockShared(&c.lock);
    unsigned divisor = c.divisor;
    ReleaseSRWLockShared(&c.lock);
    return divisor;
}

// Takes simulated milliseconds: 600 at divisor 10 sleeps 60 real ms. A quotient of zero, such as 5
// at divisor 10, becomes 1, because Sleep(0) would merely yield.
void SimSleep(DWORD ms)
{
    if (ms == 0) return;
    DWORD real = ms / SimClockDivisor();
    Sleep(real == 0 ? 1 : real);
}

SimCore& SimCore::Get()
{
    // Created on first use and never destroyed: worker threads of the host may still call in
    // while the process ends.
    static SimCore* core = new SimCore;
    return *core;
}

SimCore::SimCore()
{
    InitializeCriticalSection(&m_lock);

    // Keep this module loaded for the rest of the process: the timer thread runs its code.
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCSTR>(&__ImageBase), &self);

    // The stand-in programs that the host starts find it through this block.
    DWORD pid = GetCurrentProcessId();
    // The block's name contains the process id, so several hosts can run side by side.
    // PollHostChannel does nothing when there is no mapped view.
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(HostBlock),
                                        HostBlockName(pid).c_str());
    if (mapping) {
        m_hostBlock = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(HostBlock));
        if (m_hostBlock) static_cast<HostBlock*>(m_hostBlock)->magic = kHostBlockMagic;
    }
    SetEnvironmentVariableA("SIMAIR_HOST_PID", std::to_string(pid).c_str());

    char value[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableA("SIMAIR_SCENARIO", value, MAX_PATH);
    // A path that does not fit the buffer counts as unset, and the file beside this module is
    // used.
    m_defaultScenario = length > 0 && length < MAX_PATH ? std::string(value) : ModuleFolder() + "SimAir.ini";
}

// The load happens inside the critical section, so a second thread arriving during the first load
// waits and then finds the complete scenario.
void SimCore::Lock()
{
    EnterCriticalSection(&m_lock);
    EnsureLoaded();
}

void SimCore::Unlock()
{
    // A call that made something due sooner than the timer thread planned to look wakes it.
    if (m_timerWake && m_timerPlannedAt != 0 && NextDueAt(SimNow()) < m_timerPlannedAt) {
        // Zero marks the wake as sent: further unlocks do not signal again until the timer thread
        // has stored a new plan.
        m_timerPlannedAt = 0;
        SetEvent(m_timerWake);
    }
    LeaveCriticalSection(&m_lock);
}

std::string SimCore::ModuleFolder() const
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(reinterpret_cast<HMODULE>(&__ImageBase), path, MAX_PATH);
    std::string folder = path;
    size_t slash = folder.find_last_of("\\/");
    // The trailing separator stays, so callers append a file name directly. A path without a
    // separator gives an empty folder, which makes the result relative to the current directory.
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

std::string SimCore::DefaultScenarioPath() const { return m_defaultScenario; }

std::string SimCore::ToolLogPath() const
{
    char value[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableA("SIMAIR_TOOL_LOG", value, MAX_PATH);
    if (length > 0 && length < MAX_PATH) return value;
    return ModuleFolder() + "SimTools.log";
}

void SimCore::EnsureLoaded()
{
    // The critical section can be entered again by its own thread, so m_loading stops a nested
    // Lock during the load from starting another one. The new timer thread waits in Lock until the
    // current holder leaves.
    if (m_loaded || m_loading) return;
    m_loading = true;
    LoadScenario(DefaultScenarioPath());
    m_loading = false;
    StartTimerThread();
}

bool SimCore::LoadScenario(const std::string& path)
{
    // Set before the file is read, so a broken scenario is not read again at each Lock.
    m_loaded = true;
    Scenario loaded;
    std::string error;
    bool ok = LoadScenarioFile(path, loaded, error);
    // Replaced on failure too: the core then runs with the empty environment, and scenarioError
    // keeps the reason. The runtime state is rebuilt either way.
    scenario = loaded;
    scenarioPath = path;
    scenarioError = ok ? std::string() : error;
    if (!ok) {
        OutputDebugStringA(("SimAir: " + error + "\n").c_str());
        Note("scenario error: " + error);
    }
    // Child processes (the stand-in programs) read the same scenario.
    SetEnvironmentVariableA("SIMAIR_SCENARIO", path.c_str());
    ApplyScenario();
    return ok;
}

void SimCore::ApplyScenario()
{
    networks.clear();
    for (const NetworkConfig& config : scenario.networks) {
        RuntimeNetwork n;
        n.config = config;
        n.signal = config.signal;
        networks.push_back(n);
    }
    clients.clear();
    uint16_t aid = 1;
    for (const SoftApClientConfig& config : scenario.clients) {
        ClientRuntime c;
        c.config = config;
        // A scenario AID stands as given; the others count the join order.
        c.aid = config.aid > 0 ? static_cast<uint16_t>(config.aid) : aid;
        // Clients with a fixed AID also use up a place: configured values 0, 7, 0 give 1, 7, 3.
        ++aid;
        clients.push_back(c);
    }
    // Runs parallel to scenario.events by index, so both must be replaced together. The timed
    // events count from scenarioStart, taken next.
    eventFired.assign(scenario.events.size(), false);
    scenarioStart = SimNow();

    userCerts.clear();
    for (const auto& cert : scenario.userCertificates) {
        ZxUserCertEntry entry = {};
        CopyText(entry.issuedTo, sizeof entry.issuedTo, cert.first);
        CopyText(entry.issuedBy, sizeof entry.issuedBy, cert.second);
        userCerts.push_back(entry);
    }
    // Linked in a second pass, because push_back may move the entries and leave earlier pointers
    // dangling; the vector must not grow afterwards either. Writing i + 1 < size also keeps an
    // empty list from wrapping below zero.
    for (size_t i = 0; i + 1 < userCerts.size(); ++i) userCerts[i].next = &userCerts[i + 1];
    caCerts.clear();
    for (const std::string& name : scenario.caCertificates) {
        ZxCaCertEntry entry = {};
        CopyText(entry.name, sizeof entry.name, name);
        caCerts.push_back(entry);
    }
    // The same second pass as for the user certificates, for the same reason.
    for (size_t i = 0; i + 1 < caCerts.size(); ++i) caCerts[i].next = &caCerts[i + 1];
    pacFiles.clear();
    for (size_t i = 0; i < scenario.pacFiles.size(); ++i)
        pacFiles.emplace_back(scenario.pacFiles[i], i < scenario.pacAids.size() ? scenario.pacAids[i] : "");

    ResetAdapterState();
    ServiceNotifyCore(ServiceEvent::Reset);
}

// Puts the adapter back to plugged in, enabled and not yet initialized. Most fields get their
// defaults; the radio switch, channel plan, logon texts, power saving, QoS and wireless mode come
// from the scenario, which must therefore be in place first.
void SimCore::ResetAdapterState()
{
    present = true;
    enabled = true;
    initialized = false;
    selectedKey = 0;
    initTime = 0;
    softwareRadioOff = false;
    surveyed = false;
    lastSurveyAt = 0;
    hardwareRadioOff = scenario.adapter.radioSwitchOff;
    zeroConfigManaged = scenario.adapter.zeroConfigService;
    lastReportedPresence = true;
    link = LinkState();
    program = DriverProgram();
    settings = RadioSettings();
    settings.channelPlan = scenario.adapter.channelPlan;
    settings.loginUser = scenario.logonUser;
    settings.loginPassword = scenario.logonPassword;
    settings.loginDomain = scenario.logonDomain;
    settings.powerSave = scenario.adapter.powerSaveMode;
    settings.qos = scenario.adapter.wmmQos ? 1 : 0;
    settings.wirelessMode = (scenario.adapter.supportedModes & kModeN24) ? 5 : 0;
    settings.adhocWirelessMode = settings.wirelessMode;
    ap = AccessPointState();
    hosted = HostedNetworkState();
    physicalAddress = InterfaceAddress();
    physicalStaticKept = InterfaceAddress();
    physicalStaticKeptUntil = 0;
    physicalStaticNeverLeft = false;
    hostedAddress = InterfaceAddress();
    hostedAddressDueAt = 0;
    hostedAddressNever = false;
    wps = WpsSession();
    pendingWpsOutcome.clear();
    wpsMethod = 0;
    wpsTargetSet = false;
    hardwareButtonPressed = false;
    haveRegistrarConfig = false;
    serviceProfiles.clear();
    ics = IcsState();
    portAuthState = 0;
    // Counting starts now, so time that passed before the load is not credited to a later link.
    countersAt = SimNow();
    goodMs = mismatchMs = beaconMs = 0;
    debugAnswer.clear();
    debugOffset = 0;
    debugReady = false;
}

void SimCore::Note(const std::string& text) { JournalAppend("# " + text); }

// An adapter name as the program passes it: "{GUID}" in any case of letters, braces optional.
static bool NamesAdapter(const char* name, const std::string& guid)
{
    if (!name) return false;
    const std::string given = name;
    if (EqualsNoCase(given, guid)) return true;
    // Compares with the first and last character of the GUID removed, the braces. The size check
    // keeps "{}" from matching an empty name.
    return guid.size() > 2 && EqualsNoCase(given, guid.substr(1, guid.size() - 2));
}

bool SimCore::MatchesAdapterName(const char* name) const { return NamesAdapter(name, scenario.adapter.guid); }

// The first entry with this name decides. The simulated adapter counts even while disabled, but
// not while unplugged, since it then has no entry; another adapter counts unless it is unusable.
bool SimCore::ListsPresentAdapter(const char* name) const
{
    for (const ListedAdapter& a : ListedAdapters()) {
        if (NamesAdapter(name, *a.guid)) return a.simulated || !a.unusable;
    }
    return false;
}

// The entries point into the scenario rather than copying its texts, so the list must not outlive
// the lock or a scenario load.
std::vector<ListedAdapter> SimCore::ListedAdapters() const
{
    std::vector<ListedAdapter> list;
    const std::vector<OtherAdapterConfig>& others = scenario.otherAdapters;
    // Runs one step past the last other adapter, so the simulated one can also stand at the end.
    // Position 1 with two others gives other 0, simulated, other 1.
    for (size_t i = 0; i <= others.size(); ++i) {
        if (i == scenario.adapterPosition && present) {
            ListedAdapter a;
            a.key = kSimAdapterKey;
            a.simulated = true;
            a.unusable = !enabled;
            a.description = &scenario.adapter.description;
            a.guid = &scenario.adapter.guid;
            a.driverFile = &scenario.adapter.driverFile;
            list.push_back(a);
        }
        if (i == others.size()) break;
        ListedAdapter a;
        // The key follows the place in the scenario, not in the list, so it stays the same when
        // the simulated adapter is unplugged and its entry disappears.
        a.key = kSimAdapterKey + 1 + static_cast<intptr_t>(i);
        a.unusable = others[i].removed;
        a.description = &others[i].description;
        a.guid = &others[i].guid;
        a.driverFile = &others[i].driverFile;
        list.push_back(a);
    }
    return list;
}

bool SimCore::MatchesHostedName(const char* name) const
{
    return scenario.adapter.hostedNetwork && NamesAdapter(name, scenario.adapter.hostedGuid);
}

void SimCore::Advance()
{
    ULONGLONG now = SimNow();
    PollHostChannel();
    FireDueEvents(now);
    // Counted before the connect is completed, so the time spent connecting is not booked as
    // linked time.
    AccumulateCounters(now);
    if (link.kind == LinkKind::Connecting && now >= link.dueAt) CompleteConnect(now);
    if (ap.pending && now >= ap.dueAt) {
        ap.pending = false;
        // The conditions are checked when the start falls due, not when it was requested. If the
        // radio went off meanwhile, the pending start ends without a running access point.
        ap.running = Usable() && !RadioOff() && ap.apMode;
        ap.since = now;
    }
    WpsAdvance(now);
}

// Moves pending work into the past and advances once, so it need not wait for the clock. The clock
// itself does not jump, and timed events are not brought forward.
void SimCore::Settle()
{
    if (link.kind == LinkKind::Connecting) link.dueAt = 0;
    if (ap.pending) ap.dueAt = 0;
    if (wps.active && !wps.finished) wps.start = 0;
    Advance();
}

// With scenarioStart 20000, an event at 5000 fires on the first look at or after 25000. Events
// that came due between two looks fire in file order, not by their times.
void SimCore::FireDueEvents(ULONGLONG now)
{
    for (size_t i = 0; i < scenario.events.size() && i < eventFired.size(); ++i) {
        const EventConfig& ev = scenario.events[i];
        if (eventFired[i] || ev.atMs < 0 || now < scenarioStart + static_cast<ULONGLONG>(ev.atMs)) continue;
        // Set whatever the action returns, so a failed event is not tried again at the next look.
        eventFired[i] = true;
        Note("event " + ev.id);
        FireAction(ev.action);
    }
}

// Event ids are tried before action text, so an id that reads like an action hides that action.
bool SimCore::FireNamed(const std::string& nameOrAction)
{
    for (size_t i = 0; i < scenario.events.size(); ++i) {
        if (EqualsNoCase(scenario.events[i].id, nameOrAction)) {
            // Firing by name uses up the timed firing as well, though the event can still be fired
            // by name again.
            if (i < eventFired.size()) eventFired[i] = true;
            Note("event " + scenario.events[i].id);
            return FireAction(scenario.events[i].action);
        }
    }
    SimAction action;
    std::string reason;
    if (!ParseAction(nameOrAction, action, reason)) {
        Note("cannot fire '" + nameOrAction + "': " + reason);
        return false;
    }
    // A password given on the action line is noted only by its length.
    Note(action.kind == ActionKind::CcxPassword
             ? "action ccx-password (" + std::to_string(action.text.size()) + " characters)"
             : "action " + nameOrAction);
    return FireAction(action);
}

// Ids match in any case of letters, SSIDs exactly, and the first match in file order wins. Of
// several access points sharing an SSID, the later ones can be reached only by id.
static int FindNetwork(const std::vector<RuntimeNetwork>& networks, const std::string& key)
{
    for (size_t i = 0; i < networks.size(); ++i) {
        if (EqualsNoCase(networks[i].config.id, key) || networks[i].config.ssid == key) return static_cast<int>(i);
    }
    return -1;
}

// Returns true also when there is nothing to change, such as unplugging an absent adapter. False
// means that the target was not found or a roam was not possible.
bool SimCore::FireAction(const SimAction& action)
{
    ULONGLONG now = SimNow();
    switch (action.kind) {
    case ActionKind::Unplug:
        if (!present) return true;
        DropLink("adapter unplugged");
        WpsStop();
        present = false;
        // Replug does not restore this, so the program has to initialize the adapter again, unlike
        // after a disable and enable.
        initialized = false;
        ap.running = ap.pending = false;
        hosted.running = false;
        ServiceNotifyCore(ServiceEvent::InterfaceRemoval);
        BroadcastDeviceChange(false);
        return true;
    case ActionKind::Replug:
        if (present) return true;
        present = true;
        ServiceNotifyCore(ServiceEvent::InterfaceArrival);
        // A device that comes back starts its counters from zero.
        RestartCounters(now);
        BroadcastDeviceChange(true);
        return true;
    case ActionKind::HardwareRadioOff:
        hardwareRadioOff = true;
        DropLink("hardware radio switched off");
        ap.running = ap.pending = false;
        hosted.running = false;
        ServiceNotifyCore(ServiceEvent::RadioStateChange);
        return true;
    case ActionKind::HardwareRadioOn:
        // Clears just the switch: the link, access point and hosted network that were stopped do
        // not come back by themselves.
        hardwareRadioOff = false;
        ServiceNotifyCore(ServiceEvent::RadioStateChange);
        return true;
    case ActionKind::CountersReset:
        RestartCounters(now);
        return true;
    case ActionKind::DriverEvent:
        PostDriverEvent(action.value);
        return true;
    case ActionKind::PortAuth:
        portAuthState = action.value;
        return true;
    case ActionKind::ZeroConfigService:
        scenario.adapter.zeroConfigService = action.value != 0;
        return true;
    case ActionKind::CcxPassword: {
        SupplicantJob job;
        job.questions.emplace_back(SupplicantQuestion::PasswordChanged, action.text);
        AskSupplicant(job);
        return true;
    }
    case ActionKind::LinkLoss:
        // Must run before DropLink, while the link still names its network. A loss of 5000 at time
        // 20000 keeps that network out of range until 25000; without a linked network there is
        // nothing to mark.
        if (link.network >= 0 && link.network < static_cast<int>(networks.size()))
            networks[link.network].outOfRangeUntil = now + static_cast<ULONGLONG>(action.value);
        DropLink("link lost");
        return true;
    case ActionKind::WpsButton:
        hardwareButtonPressed = true;
        return true;
    case ActionKind::WpsOutcome:
        // A running exchange takes the outcome at once; otherwise it is put aside in
        // pendingWpsOutcome.
        if (wps.active && !wps.finished)
            wps.outcome = action.outcome;
        else
            pendingWpsOutcome = action.outcome;
        return true;
    case ActionKind::ClientJoin:
    case ActionKind::ClientLeave: {
        bool join = action.kind == ActionKind::ClientJoin;
        for (ClientRuntime& c : clients) {
            if (c.config.mac == action.mac) {
                c.manual = join;
                c.left = !join;
                return true;
            }
        }
        if (!join) return false;
        // An unknown MAC address joins as a new client numbered by count, so after three clients
        // it gets AID 4. It exists only in the runtime list and is gone after the next scenario
        // load.
        ClientRuntime c;
        c.config.id = action.mac.ToText();
        c.config.mac = action.mac;
        c.manual = true;
        c.aid = static_cast<uint16_t>(clients.size() + 1);
        clients.push_back(c);
        return true;
    }
    case ActionKind::Signal:
    case ActionKind::NetworkOff:
    case ActionKind::NetworkOn: {
        int index = FindNetwork(networks, action.network);
        if (index < 0) {
            Note("no network '" + action.network + "'");
            return false;
        }
        RuntimeNetwork& n = networks[index];
        if (action.kind == ActionKind::Signal)
            n.signal = action.value;
        else
            n.switchedOff = action.kind == ActionKind::NetworkOff;
        // A network that is not the linked one can change without touching the link.
        if (link.network == index && !NetworkVisible(n, now)) DropLink("network out of range");
        return true;
    }
    case ActionKind::Roam: {
        // The link moves to another access point of the same network name.
        int index = FindNetwork(networks, action.network);
        bool linked = link.kind == LinkKind::Infrastructure;
        // A roam needs an established infrastructure link and a visible target whose SSID equals
        // the linked one.
        if (index < 0 || !linked || networks[index].config.ssid != link.ssid || !NetworkVisible(networks[index], now)) {
            Note("cannot roam to '" + action.network + "'");
            return false;
        }
        // The link is moved in place without DropLink, so its other fields carry over to the new
        // access point.
        link.network = index;
        link.bssid = networks[index].config.bssid;
        link.channel = networks[index].config.channel;
        ServiceNotifyCore(ServiceEvent::RoamingEnd);
        return true;
    }
    }
    return false;
}

void SimCore::RestartCounters(ULONGLONG now)
{
    countersAt = now;
    goodMs = mismatchMs = beaconMs = 0;
    Note("counters restarted from zero");
}

void SimCore::AccumulateCounters(ULONGLONG now)
{
    // Advance takes its time before events fire, and a counter restart among them may set
    // countersAt slightly later. Without this check the unsigned subtraction would wrap to a huge
    // duration.
    if (now <= countersAt) return;
    ULONGLONG elapsed = now - countersAt;
    countersAt = now;
    if (link.kind == LinkKind::Infrastructure || link.kind == LinkKind::AdhocJoined) {
        if (link.keyMismatch)
            mismatchMs += elapsed;
        else
            goodMs += elapsed;
    }
    // Independent of the link time above: an access point running beside a link adds to both.
    if (ap.running || link.kind == LinkKind::AdhocStarted) beaconMs += elapsed;
}

void SimCore::PollHostChannel()
{
    HostBlock* block = static_cast<HostBlock*>(m_hostBlock);
    if (!block) return;
    // Exchanging 0 for 0 changes nothing; it reads the number atomically with a full barrier, so
    // the request text is read after it. A number different from the last one seen means a new
    // request.
    const LONG eventSequence = InterlockedCompareExchange(&block->eventRequestSequence, 0, 0);
    if (eventSequence != m_hostEventSequence) {
        m_hostEventSequence = eventSequence;
        // The extra zero byte terminates a request that fills the whole field.
        char request[sizeof block->eventRequest + 1] = {};
        std::memcpy(request, block->eventRequest, sizeof block->eventRequest);
        block->eventAnswer = FireNamed(request) ? 1 : 0;
        // Published after the answer, so a requester that sees its own number here can read the
        // matching answer.
        InterlockedExchange(&block->eventAnswerSequence, eventSequence);
    }
    LONG sequence = block->adapterRequestSequence;
    if (sequence == m_hostSequence) return;
    // Taken before the name is checked, so a request for an unknown adapter is noted once and not
    // repeated at every poll.
    m_hostSequence = sequence;
    char name[65] = {};
    std::memcpy(name, block->adapterRequestName, 64);
    if (!MatchesAdapterName(name)) {
        Note(std::string("adapter switch for unknown adapter ") + name);
        return;
    }
    bool enable = block->adapterRequestEnable != 0;
    Note(std::string("adapter ") + (enable ? "enabled" : "disabled") + " by the switch tool");
    SetAdapterEnabled(enable);
}

void SimCore::SetAdapterEnabled(bool enable)
{
    if (!enable && enabled) {
        DropLink("adapter disabled");
        WpsStop();
        ap = AccessPointState();
        hosted.running = false;
        // Must be saved before initialized is cleared. A second disable does not get here, so it
        // cannot overwrite the remembered value.
        restartOnEnable = initialized;
        initialized = false;
        enabled = false;
    } else if (enable && !enabled) {
        enabled = true;
        // An adapter that was initialized before the disable comes back initialized, with a fresh
        // initTime. If it is unplugged by now, the memory is simply dropped.
        if (restartOnEnable && present) {
            initialized = true;
            initTime = SimNow();
        }
        restartOnEnable = false;
    }
}

bool IsAddressText(const char* text, bool mayBeEmpty)
{
    if (!text || !*text) return mayBeEmpty;
    int parts = 0;
    const char* p = text;
    while (*p) {
        // Needed because strtol would also accept leading blanks and signs.
        if (*p < '0' || *p > '9') return false;
        char* end = nullptr;
        long value = std::strtol(p, &end, 10);
        if (end == p || end - p > 3 || value > 255) return false;
        ++parts;
        if (*end == '.' && end[1] != '\0')
            p = end + 1;
        else if (*end == '\0')
            p = end;
        else
            return false;
    }
    return parts == 4;
}

namespace {
// While a WPS exchange runs, its steps are looked at this often (real milliseconds).
constexpr DWORD kWpsLookMs = 100;
// The longest wait of the timer thread (real milliseconds): everything that comes due is
// planned for or wakes the thread, so this only bounds the delay of anything overlooked.
constexpr DWORD kLongestTimerWaitMs = 60000;
} // namespace

// Returns a simulated time; all bits set means that nothing is planned. The result may lie in the
// past when something is overdue.
ULONGLONG SimCore::NextDueAt(ULONGLONG now) const
{
    ULONGLONG due = ~0ULL;
    if (link.kind == LinkKind::Connecting) due = std::min(due, link.dueAt);
    if (ap.pending) due = std::min(due, ap.dueAt);
    // The look interval is in real time, so it is scaled up: 100 ms at divisor 10 is 1000
    // simulated ms ahead.
    if (wps.active && !wps.finished) due = std::min(due, now + kWpsLookMs * SimClockDivisor());
    for (size_t i = 0; i < scenario.events.size() && i < eventFired.size(); ++i) {
        const EventConfig& ev = scenario.events[i];
        if (!eventFired[i] && ev.atMs >= 0) due = std::min(due, scenarioStart + static_cast<ULONGLONG>(ev.atMs));
    }
    return due;
}

void SimCore::StartTimerThread()
{
    if (m_timerThread) return;
    std::string wakeName = HostWakeName(GetCurrentProcessId());
    // An auto-reset event: a signal sent while the thread is busy is kept for its next wait, so no
    // wake is lost. If the named event cannot be made, an unnamed one still serves this process.
    m_timerWake = CreateEventA(nullptr, FALSE, FALSE, wakeName.c_str());
    if (!m_timerWake) m_timerWake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    // The clock functions do not take the core's lock, so they reach the event through this
    // global.
    g_timerWake = m_timerWake;
    m_timerThread = CreateThread(nullptr, 0, TimerThread, this, 0, nullptr);
}

// Advances the simulation when something becomes due and nobody calls in: it sleeps until the
// next due moment (an association, a timed event, a WPS step) or a wake, not on a fixed beat,
// so an idle simulation costs its host process nothing. Calls advance it themselves.
DWORD WINAPI SimCore::TimerThread(void* parameter)
{
    SimCore* core = static_cast<SimCore*>(parameter);
    for (;;) {
        core->Lock();
        core->Advance();
        const ULONGLONG now = SimNow();
        const ULONGLONG due = core->NextDueAt(now);
        const unsigned divisor = SimClockDivisor();
        DWORD wait = kLongestTimerWaitMs;
        if (due <= now) {
            wait = kWpsLookMs; // due yet not done by Advance: look again on the old beat
        } else if (due != ~0ULL) {
            // Rounded up, so the wait does not fall short of the due time: 605 simulated ms at
            // divisor 10 become 61 real ms.
            const ULONGLONG real = (due - now + divisor - 1) / divisor;
            if (real < wait) wait = static_cast<DWORD>(real);
        }
        // Kept in simulated time, because Unlock compares it with NextDueAt, and stored while the
        // lock is still held.
        core->m_timerPlannedAt = now + static_cast<ULONGLONG>(wait) * divisor;
        core->Unlock();
        WaitForSingleObject(core->m_timerWake, wait);
    }
}

void SimCore::PostDriverEvent(int code)
{
    // The event is dropped when no window is registered or the window is gone. Posting does not
    // wait for the program to handle it.
    if (messageWindow && IsWindow(messageWindow))
        PostMessageA(messageWindow, kZxDriverEventMessage, static_cast<WPARAM>(code), 0);
}

namespace {
// The Windows structure ends in a one-character name; nameRoom supplies the space behind it for
// the real one.
struct DeviceBroadcast {
    DEV_BROADCAST_DEVICEINTERFACE_A header;
    char nameRoom[200];
};

struct WindowList {
    DWORD processId;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectProcessWindow(HWND window, LPARAM parameter)
{
    WindowList* list = reinterpret_cast<WindowList*>(parameter);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == list->processId) list->windows.push_back(window);
    return TRUE;
}
} // namespace

// WM_DEVICECHANGE with a device record cannot be posted; it is sent, by a thread of its own
// that holds no lock, to every top-level window of the process, as the system would.
void SimCore::BroadcastDeviceChange(bool arrival)
{
    // The queue belongs to the core's lock, so the caller must hold it. The event and the thread
    // are created at the first broadcast.
    m_notifications.push_back(arrival);
    if (!m_notifyEvent) m_notifyEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!m_notifierThread) m_notifierThread = CreateThread(nullptr, 0, NotifierThread, this, 0, nullptr);
    SetEvent(m_notifyEvent);
}

DWORD WINAPI SimCore::NotifierThread(void* parameter)
{
    SimCore* core = static_cast<SimCore*>(parameter);
    // Static, so the record stays valid for a window that handles the message after the send has
    // timed out. Arrival and removal have separate records, so one does not overwrite the other.
    static DeviceBroadcast broadcasts[2];
    for (;;) {
        WaitForSingleObject(core->m_notifyEvent, INFINITE);
        // Several signals can merge into one wake, so the queue is emptied completely, oldest
        // change first, before waiting again.
        for (;;) {
            core->Lock();
            if (core->m_notifications.empty()) {
                core->Unlock();
                break;
            }
            bool arrival = core->m_notifications.front();
            core->m_notifications.erase(core->m_notifications.begin());
            DeviceBroadcast& b = broadcasts[arrival ? 1 : 0];
            std::memset(&b, 0, sizeof b);
            std::string name = "\\\\?\\USB#VID_1D7A&PID_4410#" + core->scenario.adapter.driverKey +
                               "#{ad498944-762f-11d0-8dcb-00c04fc3358c}\\" + core->scenario.adapter.guid;
            b.header.dbcc_size = static_cast<DWORD>(sizeof(DEV_BROADCAST_DEVICEINTERFACE_A) + name.size());
            b.header.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
            // The copy is limited to the room behind the header, and the cleared record leaves a
            // zero after a shortened name.
            std::memcpy(b.header.dbcc_name, name.c_str(), std::min(name.size() + 1, sizeof b.nameRoom));
            core->Unlock();

            // From here the lock is free: a window procedure may call into the core while handling
            // the message, and would otherwise block against this thread.
            WindowList list;
            list.processId = GetCurrentProcessId();
            EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&list));
            WPARAM event = static_cast<WPARAM>(arrival ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE);
            for (HWND window : list.windows) {
                DWORD_PTR result = 0;
                // Each window gets at most ten seconds and a hung one is given up early, so one
                // stuck window cannot hold up the rest for good.
                SendMessageTimeoutA(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(&b),
                                    SMTO_NORMAL | SMTO_ABORTIFHUNG, 10000, &result);
            }
        }
    }
}
