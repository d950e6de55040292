/*
 * Turns Winsock's window messages into virtual calls on socket objects. Create opens and binds a
 * socket, asks WSAAsyncSelect to post its events to a hidden window of the calling thread, and
 * enters the object in that thread's map. When the thread dispatches such a message,
 * NotifyWindowProc looks the handle up and DeliverEvent calls the matching handler. Close removes
 * the entry again, so it has to run on the thread that called Create.
 */
#include "CAsyncSocket.h"

#include <string>

#include "ThreadState.h"

namespace {

const UINT WM_KVA_SOCKET_NOTIFY = WM_APP + 0x2F1;
const char kNotifyClassName[] = "KvaSocketNotifyWindow";

// The sockets created on this thread, and the hidden window their events come to, are part of
// the thread's state (classlib/ThreadState.h), which destroys the window at the thread's end.

void DeliverEvent(CAsyncSocket* socket, WORD event, int error)
{
    switch (event) {
    case FD_READ:
        socket->OnReceive(error);
        break;
    case FD_WRITE:
        socket->OnSend(error);
        break;
    case FD_OOB:
        socket->OnOutOfBandData(error);
        break;
    case FD_ACCEPT:
        socket->OnAccept(error);
        break;
    case FD_CONNECT:
        socket->OnConnect(error);
        break;
    case FD_CLOSE:
        socket->OnClose(error);
        break;
    default:
        break;
    }
}

LRESULT CALLBACK NotifyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_KVA_SOCKET_NOTIFY) return ::DefWindowProcA(window, message, wParam, lParam);
    // An event can still be queued for a socket that was closed since: it finds no object.
    auto& sockets = KvaThisThreadState().sockets;
    // wParam carries the socket handle, lParam the event and its error. The call must stay the
    // last use of `found`, since a handler that closes its socket erases this very entry.
    auto found = sockets.find(static_cast<SOCKET>(wParam));
    if (found != sockets.end()) DeliverEvent(found->second, WSAGETSELECTEVENT(lParam), WSAGETSELECTERROR(lParam));
    return 0;
}

HWND NotifyWindow()
{
    // A reference to the thread's own slot, so the window made below is remembered and shared by
    // all sockets of the thread.
    HWND& window = KvaThisThreadState().socketWindow;
    if (window) return window;
    static ATOM registered = 0;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = NotifyWindowProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = kNotifyClassName;
        registered = ::RegisterClassA(&wc);
        // 1 is just a non-zero mark that the class exists; the window is created by class name,
        // not by this atom.
        if (!registered && ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS) registered = 1;
    }
    // HWND_MESSAGE makes a message-only window: it is never shown and gets no broadcasts.
    window = ::CreateWindowExA(0, kNotifyClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               ::GetModuleHandleA(nullptr), nullptr);
    return window;
}

bool FillAddress(sockaddr_in& to, UINT port, const char* address)
{
    to = {};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<u_short>(port));
    if (!address || !*address) {
        to.sin_addr.s_addr = htonl(INADDR_ANY);
        return true;
    }
    to.sin_addr.s_addr = ::inet_addr(address);
    // inet_addr answers INADDR_NONE for bad text, which is also the broadcast address.
    return to.sin_addr.s_addr != INADDR_NONE || std::string(address) == "255.255.255.255";
}

} // namespace

// Also takes the object out of the map, so an event still queued cannot reach a destroyed object.
CAsyncSocket::~CAsyncSocket() { Close(); }

BOOL CAsyncSocket::Create(UINT port, int type, long events, const char* address)
{
    // An object holds one socket at a time; Close has to come before a second Create.
    if (m_hSocket != INVALID_SOCKET) {
        ::WSASetLastError(WSAEISCONN);
        return FALSE;
    }
    sockaddr_in local;
    if (!FillAddress(local, port, address)) {
        ::WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    HWND window = NotifyWindow();
    if (!window) {
        ::WSASetLastError(WSAENOBUFS);
        return FALSE;
    }
    SOCKET s = ::socket(AF_INET, type, 0);
    if (s == INVALID_SOCKET) return FALSE;
    // WSAAsyncSelect also makes the socket non-blocking, so a later send or receive that would
    // have to wait fails with WSAEWOULDBLOCK.
    if (::bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof local) == SOCKET_ERROR ||
        ::WSAAsyncSelect(s, window, WM_KVA_SOCKET_NOTIFY, events) == SOCKET_ERROR) {
        // Kept because closesocket can overwrite the error the caller is to read.
        const int error = ::WSAGetLastError();
        ::closesocket(s);
        ::WSASetLastError(error);
        return FALSE;
    }
    m_hSocket = s;
    // Entering it after WSAAsyncSelect loses no event: messages wait in this thread's queue until
    // it dispatches them, which is after Create.
    KvaThisThreadState().sockets[s] = this;
    return TRUE;
}

void CAsyncSocket::Close()
{
    if (m_hSocket == INVALID_SOCKET) return;
    // Closed from the thread that created it (the map is that thread's); a socket handle is
    // unique while open, so erasing by handle cannot hit another thread's entry.
    KvaThisThreadState().sockets.erase(m_hSocket);
    ::closesocket(m_hSocket);
    m_hSocket = INVALID_SOCKET;
}

BOOL CAsyncSocket::SetSockOpt(int option, const void* value, int length, int level)
{
    return ::setsockopt(m_hSocket, level, option, static_cast<const char*>(value), length) != SOCKET_ERROR;
}

int CAsyncSocket::SendTo(const void* buffer, int length, UINT port, const char* address, int flags)
{
    sockaddr_in to;
    if (!FillAddress(to, port, address)) {
        ::WSASetLastError(WSAEINVAL);
        return SOCKET_ERROR;
    }
    return ::sendto(m_hSocket, static_cast<const char*>(buffer), length, flags, reinterpret_cast<const sockaddr*>(&to),
                    sizeof to);
}

int CAsyncSocket::ReceiveFrom(void* buffer, int length, sockaddr_in* from, int flags)
{
    // Zeroed so that `from` gets a defined value even when recvfrom fails without filling in an
    // address.
    sockaddr_in sender{};
    int senderLength = sizeof sender;
    int n = ::recvfrom(m_hSocket, static_cast<char*>(buffer), length, flags, reinterpret_cast<sockaddr*>(&sender),
                       &senderLength);
    if (from) *from = sender;
    return n;
}

UINT CAsyncSocket::GetLocalPort() const
{
    sockaddr_in local{};
    int length = sizeof local;
    // Asks the system, so after a Create with port 0 this gives the port that was really assigned.
    if (::getsockname(m_hSocket, reinterpret_cast<sockaddr*>(&local), &length) == SOCKET_ERROR) return 0;
    return ntohs(local.sin_port);
}
