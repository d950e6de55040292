#pragma once
#include <winsock2.h>
#include <windows.h>

// Windows Sockets objects. A socket tells its object about network events (data to read, room
// to send, ...) through a hidden window of the thread that created it (WSAAsyncSelect), so the
// virtual On... handlers run on that thread from its message loop. Reads and writes may be
// called from any thread. AfxSocketInit must have run.
class CAsyncSocket {
public:
    SOCKET m_hSocket = INVALID_SOCKET;

    CAsyncSocket() = default;
    virtual ~CAsyncSocket();
    CAsyncSocket(const CAsyncSocket&) = delete;
    CAsyncSocket& operator=(const CAsyncSocket&) = delete;

    // A socket of `type` bound to `port` (0: any) on `address` (dotted text, null: all local
    // addresses), told about the FD_* `events`. FALSE on failure (WSAGetLastError tells why).
    BOOL Create(UINT port = 0, int type = SOCK_STREAM,
                long events = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE,
                const char* address = nullptr);
    // Closes the socket; call it (or delete the object) on the thread that created it.
    void Close();

    BOOL SetSockOpt(int option, const void* value, int length, int level = SOL_SOCKET);
    // Bytes sent, or SOCKET_ERROR.
    int SendTo(const void* buffer, int length, UINT port, const char* address, int flags = 0);
    // Bytes received (the sender's address in `from` when given), or SOCKET_ERROR.
    int ReceiveFrom(void* buffer, int length, sockaddr_in* from = nullptr, int flags = 0);
    int Receive(void* buffer, int length, int flags = 0) { return ReceiveFrom(buffer, length, nullptr, flags); }
    // The local port bound (after Create), 0 when unknown.
    UINT GetLocalPort() const;

    static int GetLastError() { return ::WSAGetLastError(); }

    // Network events; `error` is the event's Winsock error (0 for none).
    virtual void OnReceive(int error) { (void)error; }
    virtual void OnSend(int error) { (void)error; }
    virtual void OnOutOfBandData(int error) { (void)error; }
    virtual void OnAccept(int error) { (void)error; }
    virtual void OnConnect(int error) { (void)error; }
    virtual void OnClose(int error) { (void)error; }
};

// The socket the program derives from. Datagram sockets only need the asynchronous base; the
// class is kept apart so that program classes read as they would elsewhere.
class CSocket : public CAsyncSocket {
public:
    CSocket() = default;
};
