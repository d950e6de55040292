#pragma once
// The client side of the VureDerodu exchange with a partner access point: DISCOVER, wait for the
// reply and the configuration, CONFIRM, and end with a status (and on success a network name and
// key). A user-interface thread of its own receives the datagrams; the sockets and the one-second
// countdown timer live on the thread that calls Start.
// Winsock before windows.h.
#include "classlib/CAsyncSocket.h"

#include <windows.h>

#include "classlib/CWinThread.h"
#include "classlib/RuntimeClass.h"
#include "classlib/Sync.h"
#include "wizards/AutoconfDatagram.h"

// Posted to the engine's thread for every datagram that arrives.
const UINT WM_AUTOCONF_RECEIVE = 0x1615;

// Where the client sends: the limited broadcast, unless the environment variable
// KVA_AUTOCONF_DESTINATION ("address:port") points elsewhere (loopback carries no broadcast).
const char kAutoconfBroadcastAddress[] = "255.255.255.255";
const char kAutoconfDestinationVariable[] = "KVA_AUTOCONF_DESTINATION";
// Where the client receives: the protocol's port, unless the environment variable
// KVA_AUTOCONF_PORT names another. The protocol's port is one for the whole machine, so a
// partner on the loopback that is a test of its own takes a free one instead.
const char kAutoconfPortVariable[] = "KVA_AUTOCONF_PORT";

// The port Start opens the receiving socket on: KVA_AUTOCONF_PORT when it holds a port number
// (1 to 65535), otherwise the protocol's.
UINT AutoconfListenPort();

// Engine states.
enum AutoconfState { kAutoconfIdle = 1, kAutoconfDiscovering = 2, kAutoconfAwaitingConfig = 3, kAutoconfConfirming = 4 };
// Events of the state machine.
enum AutoconfEvent { kAutoconfEventReply = 1, kAutoconfEventConfig = 2, kAutoconfEventExpired = 3, kAutoconfEventGaveUp = 4 };

class CAutoconf;

class CAutoconfSocket : public CSocket {
public:
    CAutoconfSocket() = default;
    ~CAutoconfSocket() override = default;
    // A datagram socket on `port` (all addresses when `address` is null) that tells `owner`'s
    // thread about received data (null: nobody). Shows "Cannot open socket on port: %d\n" on failure.
    BOOL Open(UINT port, CAutoconf* owner, const char* address = nullptr);
    void OnReceive(int error) override;

    CAutoconf* m_pOwner = nullptr;
};

class CAutoconf : public CWinThread {
    DECLARE_DYNCREATE(CAutoconf)
public:
    CAutoconf();
    ~CAutoconf() override;

    // Makes the thread's message queue, then takes up a datagram whose news came before it.
    BOOL InitInstance() override;
    // The engine thread has no windows or GDI objects: there are no temporary wrappers to drop.
    BOOL OnIdle(LONG) override { return FALSE; }
    BOOL PreTranslateMessage(MSG* msg) override;

    // Opens the sockets, sends the first DISCOVER and starts the countdown. `digest` (16 bytes)
    // is needed in the question-answer modes. FALSE (after a message) with no socket or timer left.
    BOOL Start(int mode, const BYTE* ownMac, const BYTE* apMac, BYTE value, const BYTE* digest);
    void Stop();
    // FALSE while the exchange goes on. Then the status, and for status 0 the network name
    // (33 bytes) and key (32 bytes). The key is handed out once and wiped here: a later call
    // answers FALSE until the next Start.
    BOOL GetResult(BYTE* status, char* ssid, BYTE* key);
    void Dispatch(int event);

    BOOL SendDiscover();
    void SendConfirm(WORD type);
    BOOL OnDatagram();
    // From the socket's thread: a datagram waits; the engine thread reads it.
    void TellDatagram();
    // A datagram's news waits for the thread's queue (for tests).
    bool DatagramNewsMissed() const { return m_datagramMissed != 0; }

    int GetState() const { return m_nState; }

    int m_nMode = 0;
    BYTE m_OwnMac[autoconf::kMacSize] = {};
    BYTE m_ApMac[autoconf::kMacSize] = {};
    BYTE m_Digest[autoconf::kDigestSize] = {};
    CAutoconfSocket* m_skRecv = nullptr;
    int m_nRecvLen = 0;
    BYTE m_RecvBuf[autoconf::kBufferSize] = {};
    CAutoconfSocket* m_skSend = nullptr;
    BYTE m_SendBuf[autoconf::kBufferSize] = {};
    UINT_PTR m_nTimerId = 0;
    int m_nCountdown = 0;
    int m_nRetries = 0;
    int m_nState = kAutoconfIdle;
    BOOL m_bRunning = FALSE;
    BYTE m_byValue = 0;
    char m_szSsid[autoconf::kSsidFieldSize] = {};
    BYTE m_Key[autoconf::kKeySize] = {};
    BYTE m_byStatus = autoconf::kStatusTimeout; // no result before a first exchange

    // Dispatches run one at a time: datagram events come on the engine thread, countdown events
    // on the starting thread; Stop and GetResult take the same lock.
    CCriticalSection m_lock;
    int m_nConfirmError = 0; // a failed CONFIRM, shown once the lock is released

private:
    void DeleteSockets();
    void KillCountdownTimer();
    void WipeSecrets();
    int SendTo(const BYTE* data, int length);

    volatile LONG m_datagramMissed = 0; // news of a datagram came before the thread's queue
    char m_szDestination[64] = {};
    UINT m_nDestinationPort = autoconf::kPort;
    BOOL m_bKeyHandedOut = FALSE;
};

// The engine that Start last started; the countdown timer reaches it only through this.
extern CAutoconf* g_pAutoconf;

// The one-second thread timer of the countdown.
void CALLBACK AutoconfTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);

// The actions of the state table: 0 for success, negative to refuse the event.
typedef int (*AutoconfAction)(CAutoconf& engine);
int AutoconfActionNone(CAutoconf& engine);
int AutoconfActionReply(CAutoconf& engine);
int AutoconfActionResend(CAutoconf& engine);
int AutoconfActionTimeout(CAutoconf& engine);
int AutoconfActionConfig(CAutoconf& engine);
int AutoconfActionReconfirm(CAutoconf& engine);

struct AutoconfStateCell {
    int event;
    AutoconfAction action;
    int nextState; // 0: stay
};
extern const AutoconfStateCell AutoconfStateTable[4][4];
