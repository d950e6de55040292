/*
 * Starts Winsock 2.2 and OLE, each at most once after a success, and registers the matching
 * clean-up with atexit; a failed start leaves its flag clear, so a later call tries again.
 */
#include <winsock2.h>

#include "AfxInit.h"

#include <cstdlib>
#include <ole2.h>

namespace {

void SocketCleanup() { ::WSACleanup(); }
void OleCleanup() { ::OleUninitialize(); }

} // namespace

BOOL AfxSocketInit()
{
    static bool started = false;
    if (started) return TRUE;
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0) return FALSE;
    started = true;
    std::atexit(&SocketCleanup);
    return TRUE;
}

BOOL AfxOleInit()
{
    static bool started = false;
    if (started) return TRUE;
    HRESULT hr = ::OleInitialize(nullptr);
    if (FAILED(hr)) return FALSE;
    started = true;
    std::atexit(&OleCleanup);
    return TRUE;
}
