/*
 * Fetches a network name and key from one access point over UDP: a DISCOVER goes out, a reply is
 * awaited, then a configuration is read and confirmed. Start opens the sockets, sends the first
 * DISCOVER and sets a one-second timer. The receive socket only posts a notice to the engine's
 * thread, which reads the datagram; datagrams and expired countdowns both become events that
 * Dispatch looks up in a state table. The caller asks GetResult until the state is idle again, and
 * must do so before Stop, which wipes the key. m_lock guards what the threads share, and is
 * released before a message box opens.
 */
#include "wizards/Autoconf.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/TraceLog.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "sim/include/NetAddrLib.h"
#include "sim/include/ZxlLib.h"

using namespace autoconf;

CAutoconf* g_pAutoconf = nullptr;

namespace {

const DWORD kSettleMs = 1000;
const UINT kTickMs = 1000;
// The countdowns are in timer ticks, so in seconds. With no reply, DISCOVERs go out at 0, 2, 4 and
// 6 s and the engine gives up at 8 s: one first send plus kResends.
const int kFirstCountdown = 2;
const int kResends = 3;
const int kReplyWaitSeconds = 10;
const int kResendSeconds = 2;
const int kConfirmSeconds = 3;
const char kNoAddress[] = "0.0.0.0";

// Formats without %d may be passed too; the surplus argument is then ignored.
void ShowMessage(const char* format, int value)
{
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    AfxMessageBox(text);
}

void TraceDrop(const char* reason) { DbgLogKeyValue("CAutoconf::OnDatagram", "dropped", reason); }

// A port number (1 to 65535) and nothing else; false otherwise.
bool ParsePort(const char* text, UINT* port)
{
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    // Catches no digits, trailing characters ("80x" stops at the x) and a number out of range;
    // strtoul returns ULONG_MAX on overflow, which the last test refuses. *port stays as it was,
    // which AutoconfListenPort relies on for its default.
    if (end == text || *end != '\0' || value == 0 || value > 0xFFFF) return false;
    *port = static_cast<UINT>(value);
    return true;
}

// "address:port" from the environment; false when unset or malformed.
bool DestinationFromEnvironment(char* address, size_t size, UINT* port)
{
    char text[64] = {};
    const DWORD n = ::GetEnvironmentVariableA(kAutoconfDestinationVariable, text, sizeof text);
    // When the buffer is too small the call returns the size needed, so n >= sizeof text means
    // that nothing usable was read.
    if (n == 0 || n >= sizeof text) return false;
    char* colon = std::strrchr(text, ':');
    // Requires a non-empty address that fits with its terminator. This and the port test come
    // before anything is written, so a failure leaves both of the caller's defaults in place.
    if (!colon || colon == text || static_cast<size_t>(colon - text) >= size) return false;
    if (!ParsePort(colon + 1, port)) return false;
    *colon = '\0';
    std::strcpy(address, text);
    return true;
}

} // namespace

UINT AutoconfListenPort()
{
    char text[16] = {};
    const DWORD n = ::GetEnvironmentVariableA(kAutoconfPortVariable, text, sizeof text);
    UINT port = kPort;
    if (n > 0 && n < sizeof text) ParsePort(text, &port);
    return port;
}

// ---------------------------------------------------------------------------------------
// State table

int AutoconfActionNone(CAutoconf&) { return 0; }

// Takes a reply only from the access point given to Start. The -1 makes Dispatch keep the state,
// and the running countdown goes on, so a stranger's reply does not prolong the wait.
int AutoconfActionReply(CAutoconf& engine)
{
    if (std::memcmp(SourceMac(engine.m_RecvBuf), engine.m_ApMac, kMacSize) != 0) return -1;
    engine.m_nCountdown = kReplyWaitSeconds;
    return 0;
}

// The timer has already taken one from m_nRetries before this runs, so a failed send gives it
// back: 3 becomes 2, then 3 again. While the station has no IP address, discovering therefore goes
// on without reaching the give-up event.
int AutoconfActionResend(CAutoconf& engine)
{
    if (!engine.SendDiscover()) engine.m_nRetries += 1; // a DISCOVER that did not leave costs no resend
    engine.m_nCountdown = kResendSeconds;
    return 0;
}

int AutoconfActionTimeout(CAutoconf& engine)
{
    engine.m_byStatus = kStatusTimeout;
    return 0;
}

// Confirms before reading, so the access point gets its answer even when the content is refused or
// incomplete. ReadConfig writes status, name, value and key straight into the engine. The result
// stays hidden from GetResult until the confirming state has run out its kConfirmSeconds.
int AutoconfActionConfig(CAutoconf& engine)
{
    if (std::memcmp(SourceMac(engine.m_RecvBuf), engine.m_ApMac, kMacSize) != 0) return -1;
    engine.SendConfirm(kTypeConfig);
    const ConfigFields fields = {&engine.m_byStatus, engine.m_szSsid, &engine.m_byValue, engine.m_Key};
    const ConfigRead read = ReadConfig(engine.m_RecvBuf, static_cast<size_t>(engine.m_nRecvLen), fields);
    DbgLogKeyNumber("CAutoconf", "configuration status", engine.m_byStatus);
    if (read != ConfigRead::Complete && read != ConfigRead::Refused)
        DbgLogKeyNumber("CAutoconf", "configuration incomplete at step", static_cast<long>(read));
    engine.m_nCountdown = kConfirmSeconds;
    return 0;
}

// The access point repeated its configuration, so it is confirmed again. The fields are not read
// anew and the countdown is not restarted, so repeats cannot hold the engine in this state.
int AutoconfActionReconfirm(CAutoconf& engine)
{
    engine.SendConfirm(kTypeConfig);
    return 0;
}

// Rows are states and columns are events, both counted from 1: reply, configuration, countdown
// expired, gave up. A next state of 0 means stay. Only the discovering row treats the last two
// differently; elsewhere the retries left do not matter.
const AutoconfStateCell AutoconfStateTable[4][4] = {
    // 1 idle
    {{1, AutoconfActionNone, 0}, {2, AutoconfActionNone, 0}, {3, AutoconfActionNone, 0}, {4, AutoconfActionNone, 0}},
    // 2 discovering
    {{1, AutoconfActionReply, kAutoconfAwaitingConfig},
     {2, AutoconfActionNone, 0},
     {3, AutoconfActionResend, 0},
     {4, AutoconfActionTimeout, kAutoconfIdle}},
    // 3 awaiting configuration
    {{1, AutoconfActionNone, 0},
     {2, AutoconfActionConfig, kAutoconfConfirming},
     {3, AutoconfActionTimeout, kAutoconfIdle},
     {4, AutoconfActionTimeout, kAutoconfIdle}},
    // 4 confirming
    {{1, AutoconfActionNone, 0},
     {2, AutoconfActionReconfirm, 0},
     {3, AutoconfActionNone, kAutoconfIdle},
     {4, AutoconfActionNone, kAutoconfIdle}},
};

// ---------------------------------------------------------------------------------------
// Sockets

BOOL CAutoconfSocket::Open(UINT port, CAutoconf* owner, const char* address)
{
    m_pOwner = owner;
    if (!Create(port, SOCK_DGRAM, FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE, address)) {
        const int error = GetLastError(); // the box below may change it; the caller reports it
        ShowMessage("Cannot open socket on port: %d\n", static_cast<int>(port));
        ::WSASetLastError(error);
        return FALSE;
    }
    return TRUE;
}

// Reads nothing here: the engine's thread does that in OnDatagram. The send socket is opened
// without an owner, so its notices go to the base class alone.
void CAutoconfSocket::OnReceive(int error)
{
    if (m_pOwner) m_pOwner->TellDatagram();
    CSocket::OnReceive(error);
}

// ---------------------------------------------------------------------------------------
// Engine

IMPLEMENT_DYNCREATE(CAutoconf, CWinThread)

CAutoconf::CAutoconf() { m_bAutoDelete = FALSE; }

BOOL CAutoconf::InitInstance()
{
    // Peeking makes Windows create the thread's message queue; until then PostThreadMessage fails.
    MSG msg;
    ::PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    // Read only now that the queue is there: a news that finds no queue marks itself first.
    if (::InterlockedExchange(&m_datagramMissed, 0)) ::PostThreadMessageA(m_nThreadID, WM_AUTOCONF_RECEIVE, 0, 0);
    return TRUE;
}

// Takes no lock. Marking before the second post mirrors InitInstance, which makes the queue before
// it reads the mark: in whatever order the two threads run, at least one post succeeds.
void CAutoconf::TellDatagram()
{
    if (::PostThreadMessageA(m_nThreadID, WM_AUTOCONF_RECEIVE, 0, 0)) return;
    // The thread has not made its queue yet (a loaded machine may not have run it since its
    // start): the socket tells of a datagram once, until it is read, so this news must not be
    // lost. Marked for the thread's start, then tried once more in case the queue came meanwhile
    // (a second news finds nothing to read and is dropped).
    ::InterlockedExchange(&m_datagramMissed, 1);
    ::PostThreadMessageA(m_nThreadID, WM_AUTOCONF_RECEIVE, 0, 0);
}

// The constructor turns off m_bAutoDelete, so the object outlives its thread and its owner deletes
// it.
CAutoconf::~CAutoconf()
{
    if (m_bRunning) Stop();
    DeleteSockets();
    WipeSecrets();
}

void CAutoconf::DeleteSockets()
{
    // The null pointers make a second call harmless and tell SendTo and OnDatagram that there is
    // no socket.
    delete m_skRecv;
    m_skRecv = nullptr;
    delete m_skSend;
    m_skSend = nullptr;
}

void CAutoconf::KillCountdownTimer()
{
    if (m_nTimerId) ::KillTimer(nullptr, m_nTimerId);
    m_nTimerId = 0;
}

void CAutoconf::WipeSecrets()
{
    ::SecureZeroMemory(m_Key, sizeof m_Key);
    ::SecureZeroMemory(m_RecvBuf, sizeof m_RecvBuf);
}

// The first failure skips the later steps and ends in the common clean-up below. The digest may be
// null in push-button mode only. The lock is held through the settling sleep, so other threads
// that need it wait at least that long.
BOOL CAutoconf::Start(int mode, const BYTE* ownMac, const BYTE* apMac, BYTE value, const BYTE* digest)
{
    CSingleLock lock(&m_lock, TRUE);
    const char* failure = nullptr;
    int error = 0;
    if (!ownMac || !apMac) {
        failure = "Parameter error, no mac address!";
    } else {
        std::memcpy(m_OwnMac, ownMac, kMacSize);
        std::memcpy(m_ApMac, apMac, kMacSize);
        if (mode != kModePushButton && mode != kModeQaFirstTime && mode != kModeQa) {
            failure = "Parameter error, invalid mode!";
        } else {
            m_nMode = mode;
            if (mode != kModePushButton) {
                if (digest)
                    std::memcpy(m_Digest, digest, kDigestSize);
                else
                    failure = "Parameter error, no digest!";
            }
        }
    }
    const BOOL broadcast = TRUE;
    if (!failure) {
        m_byValue = value;
        delete m_skRecv;
        m_skRecv = new CAutoconfSocket;
        if (!m_skRecv->Open(AutoconfListenPort(), this)) {
            failure = "m_skRecv->Create Error(%d)";
            error = ::WSAGetLastError();
        } else if (!m_skRecv->SetSockOpt(SO_BROADCAST, &broadcast, 1)) {
            failure = "m_skRecv->SetSockOpt Error(%d)";
            error = ::WSAGetLastError();
        }
    }
    if (!failure) {
        delete m_skSend;
        m_skSend = new CAutoconfSocket;
        // Port 0 lets the system choose the local port. Without SO_BROADCAST, Winsock refuses to
        // send to a broadcast address.
        if (!m_skSend->Open(0, nullptr)) {
            failure = "m_skSend->Create Error(%d)";
            error = ::WSAGetLastError();
        } else if (!m_skSend->SetSockOpt(SO_BROADCAST, &broadcast, 1)) {
            failure = "m_skSend->SetSockOpt Error(%d)!";
            error = ::WSAGetLastError();
        }
    }
    if (!failure) {
        std::strcpy(m_szDestination, kAutoconfBroadcastAddress);
        m_nDestinationPort = kPort;
        DestinationFromEnvironment(m_szDestination, sizeof m_szDestination, &m_nDestinationPort);
        kva::ClockSleep(kSettleMs); // lets the new link settle before the first DISCOVER
        m_nState = kAutoconfDiscovering;
        m_nCountdown = kFirstCountdown;
        m_nRetries = kResends;
        m_bKeyHandedOut = FALSE;
        // The result is not needed: if nothing could be sent, the first expired countdown tries
        // again.
        SendDiscover();
        // The timer procedure gets no pointer to its engine and finds it here, so this is set
        // before the timer starts.
        g_pAutoconf = this;
        KillCountdownTimer();
        m_nTimerId = kva::ClockSetTimer(nullptr, 1, kTickMs, AutoconfTimerProc);
        if (!m_nTimerId) {
            failure = "SetTimer Error(%d)";
            error = static_cast<int>(::GetLastError());
        }
    }
    if (failure) {
        DeleteSockets();
        KillCountdownTimer();
        lock.Unlock();
        ShowMessage(failure, error);
        return FALSE;
    }
    m_bRunning = TRUE;
    return TRUE;
}

void CAutoconf::Stop()
{
    CSingleLock lock(&m_lock, TRUE);
    DeleteSockets();
    KillCountdownTimer();
    m_nState = kAutoconfIdle;
    m_bRunning = FALSE;
    WipeSecrets();
}

// False while the exchange runs and after a key has been handed out. A status other than success
// can be read repeatedly and leaves ssid and key untouched; on success they must hold
// kSsidFieldSize and kKeySize bytes.
BOOL CAutoconf::GetResult(BYTE* status, char* ssid, BYTE* key)
{
    CSingleLock lock(&m_lock, TRUE);
    if (m_nState != kAutoconfIdle || m_bKeyHandedOut) return FALSE;
    *status = m_byStatus;
    if (m_byStatus == kStatusSuccess) {
        std::memcpy(ssid, m_szSsid, kSsidFieldSize);
        ssid[kSsidFieldSize - 1] = '\0';
        std::memcpy(key, m_Key, kKeySize);
        // The key stays with its new owner only.
        WipeSecrets();
        m_bKeyHandedOut = TRUE;
    }
    return TRUE;
}

void CAutoconf::Dispatch(int event)
{
    // OnDatagram and the timer procedure already hold this lock, so it must be one that the same
    // thread can take again.
    CSingleLock lock(&m_lock, TRUE);
    if (m_nState < 1 || m_nState > 4 || event < 1 || event > 4) return;
    const AutoconfStateCell& cell = AutoconfStateTable[m_nState - 1][event - 1];
    if (cell.event == 0 || !cell.action) return;
    if (cell.action(*this) < 0) {
        DbgLogKeyNumber("CAutoconf::Dispatch", "refused event", event);
        return;
    }
    if (cell.nextState != 0) m_nState = cell.nextState;
}

int CAutoconf::SendTo(const BYTE* data, int length)
{
    if (!m_skSend) return SOCKET_ERROR;
    return m_skSend->SendTo(data, length, m_nDestinationPort, m_szDestination);
}

BOOL CAutoconf::SendDiscover()
{
    BYTE mac[32] = {};
    ZX_GetMacAddress(mac);
    IpInformationBlock block;
    std::memset(&block, 0, sizeof block);
    if ((GetIpInformation(mac, &block) & 0xFF) == 0) return FALSE;
    block.adapter[0].address[sizeof block.adapter[0].address - 1] = '\0';
    // An adapter without an address yet counts as not sent, which spares the resend count.
    if (std::strcmp(block.adapter[0].address, kNoAddress) == 0) return FALSE;
    const size_t length = BuildDiscover(m_SendBuf, sizeof m_SendBuf, m_ApMac, m_OwnMac, m_nMode, m_byValue, m_Digest);
    if (length == 0) return FALSE;
    return SendTo(m_SendBuf, static_cast<int>(length)) >= 0;
}

void CAutoconf::SendConfirm(WORD type)
{
    const size_t length = BuildConfirm(m_SendBuf, sizeof m_SendBuf, type, m_ApMac, m_OwnMac);
    // Only noted here, because the lock is held; OnDatagram or the timer procedure shows it after
    // unlocking.
    if (SendTo(m_SendBuf, static_cast<int>(length)) < 0) m_nConfirmError = ::WSAGetLastError();
}

BOOL CAutoconf::OnDatagram()
{
    BOOL handled = FALSE;
    int confirmError = 0;
    {
        CSingleLock lock(&m_lock, TRUE);
        // Stop may have run between the notice and this point.
        if (!m_bRunning || !m_skRecv) return FALSE;
        m_nRecvLen = m_skRecv->Receive(m_RecvBuf, sizeof m_RecvBuf);
        if (m_nRecvLen <= 0) {
            TraceDrop(m_nRecvLen == 0 ? "empty" : "receive failed");
        } else {
            const Verdict verdict = AcceptDatagram(m_RecvBuf, static_cast<size_t>(m_nRecvLen), m_OwnMac);
            if (verdict == Verdict::Reply || verdict == Verdict::Config) {
                // The verdict's number is used as the event number, so Reply and Config must keep
                // matching the table's first two columns.
                Dispatch(static_cast<int>(verdict));
                handled = TRUE;
            } else {
                TraceDrop(VerdictText(verdict));
            }
        }
        // A configuration carries the key in clear: it stays nowhere but in m_Key.
        ::SecureZeroMemory(m_RecvBuf, sizeof m_RecvBuf);
        confirmError = m_nConfirmError;
        m_nConfirmError = 0;
    }
    if (confirmError) ShowMessage("Send CONFIRM failed [%d]!", confirmError);
    return handled;
}

BOOL CAutoconf::PreTranslateMessage(MSG* msg)
{
    // Thread messages have no window, so DispatchMessage would not deliver them; they are caught
    // here. The test runs without the lock, and OnDatagram repeats it under the lock.
    if (msg->message == WM_AUTOCONF_RECEIVE && msg->hwnd == nullptr && m_bRunning && m_skRecv) {
        OnDatagram();
        return TRUE;
    }
    return CWinThread::PreTranslateMessage(msg);
}

void CALLBACK AutoconfTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    CAutoconf* engine = g_pAutoconf;
    if (!engine) return;
    CSingleLock lock(&engine->m_lock, TRUE);
    // At 0 nothing is being waited for, so ticks after the end of an exchange do nothing.
    if (engine->m_nCountdown < 1) return;
    if (--engine->m_nCountdown != 0) return;
    // Compares the count before the decrement: 3, 2 and 1 give a resend, 0 gives up.
    const int retries = engine->m_nRetries--;
    engine->Dispatch(retries > 0 ? kAutoconfEventExpired : kAutoconfEventGaveUp);
    const int confirmError = engine->m_nConfirmError; // none expected from a countdown event
    engine->m_nConfirmError = 0;
    lock.Unlock();
    if (confirmError) ShowMessage("Send CONFIRM failed [%d]!", confirmError);
}
