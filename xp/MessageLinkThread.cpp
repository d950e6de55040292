#include "xp/MessageLinkThread.h"

#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/TraceLog.h"
#include "classlib/Clock.h"
#include "xp/PipeSecurity.h"

namespace {
const DWORD kDestructionStopMs = 2000;
// Failures in a row of making the instance ready for a client (other than a client that came
// and went), each after a pause, before the server gives up: a pipe that never takes a client.
const int kListenAttempts = 10;
const DWORD kListenRetryMs = 200;
// Refuses clients on other machines; Windows XP does not know the flag and refuses the pipe.
const DWORD kRejectRemoteClients = 0x00000008; // PIPE_REJECT_REMOTE_CLIENTS
} // namespace

MessageLinkThread::MessageLinkThread(Source& source) : m_source(source) {}

MessageLinkThread::~MessageLinkThread() { StopBeforeDestruction(kDestructionStopMs); }

BOOL MessageLinkThread::OnClose()
{
    if (m_everOpened) ClosePipe();
    return TRUE;
}

BOOL MessageLinkThread::OpenPipe()
{
    OwnerOnlyPipeSecurity security;
    if (security.Attributes() == nullptr) return FALSE;
    DWORD mode = PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT;
    if (g_nOSVersion >= kOsVistaX86) mode |= kRejectRemoteClients;
    // One instance, and only if this program is the first to make the name: a process that
    // made it before cannot sit beside the server and take its clients.
    HANDLE pipe = CreateNamedPipeA(kMessagePipeName, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                   mode, 1, kPipeMessageMax, kPipeMessageMax, 0, security.Attributes());
    if (pipe == INVALID_HANDLE_VALUE) {
        DbgLogNumber("Pipe: the message pipe could not be made (another program may own it), error",
                     static_cast<long>(GetLastError()));
        return FALSE;
    }
    // Not every system refuses the flag's case itself: a pipe whose instance limit is not
    // ours is an instance of a name another program made first.
    DWORD maxInstances = 0;
    if (!GetNamedPipeInfo(pipe, nullptr, nullptr, nullptr, &maxInstances) || maxInstances != 1) {
        DbgLogText("Pipe: another program made the message pipe first; no pipe server\r\n");
        CloseHandle(pipe);
        return FALSE;
    }
    m_pipe.Attach(pipe);
    m_everOpened = true;
    m_bClosed = FALSE;
    return AwaitClient();
}

BOOL MessageLinkThread::AwaitClient()
{
    Wait result = Wait::Failed;
    for (int failures = 0; failures < kListenAttempts;) {
        DWORD error = ERROR_SUCCESS;
        result = Listen(&error);
        if (result != Wait::Failed) break;
        // The instance is made ready again: a client that connected and left before it was
        // taken (ERROR_NO_DATA) is a normal case and never ends the server; other failures
        // are retried a few times after a pause.
        DisconnectNamedPipe(m_pipe);
        if (error == ERROR_NO_DATA) continue;
        ++failures;
        DbgLogNumber("Pipe: waiting for a client failed, error", static_cast<long>(error));
        HANDLE stop = m_stopEvent;
        if (failures < kListenAttempts && kva::ClockWait(stop, kListenRetryMs) == WAIT_OBJECT_0) {
            result = Wait::Stopped;
            break;
        }
    }
    if (result == Wait::Stopped) return TRUE; // the serve step sees the stop and ends cleanly
    // A new client sees only the events that arrive while it is connected.
    m_source.ClearDriverEvents();
    if (result == Wait::Failed) {
        DbgLogText("Pipe: the message pipe takes no client; no pipe server\r\n");
        ClosePipe();
        return FALSE;
    }
    return TRUE;
}

MessageLinkThread::Wait MessageLinkThread::Listen(DWORD* error)
{
    OVERLAPPED overlapped = {};
    overlapped.hEvent = m_ioEvent;
    m_ioEvent.ResetEvent();
    if (ConnectNamedPipe(m_pipe, &overlapped)) return Wait::Done;
    *error = GetLastError();
    if (*error == ERROR_PIPE_CONNECTED) return Wait::Done;
    if (*error != ERROR_IO_PENDING) return Wait::Failed;
    const Wait result = WaitIo(&overlapped);
    DWORD unused = 0;
    if (result == Wait::Done && !GetOverlappedResult(m_pipe, &overlapped, &unused, FALSE)) {
        *error = GetLastError();
        return Wait::Failed;
    }
    return result;
}

MessageLinkThread::Wait MessageLinkThread::WaitIo(OVERLAPPED* overlapped)
{
    HANDLE waits[2] = {m_stopEvent, overlapped->hEvent};
    if (kva::ClockWaitMultiple(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) return Wait::Done;
    // Stopped (or the wait failed): the operation is cancelled and its end awaited, so the
    // buffer it writes into is not left behind.
    CancelIo(m_pipe);
    DWORD unused = 0;
    GetOverlappedResult(m_pipe, overlapped, &unused, TRUE);
    return Wait::Stopped;
}

MessageLinkThread::Wait MessageLinkThread::ReadRequest(BYTE* buffer, DWORD* count, bool* overlong)
{
    *count = 0;
    *overlong = false;
    BYTE spill[kPipeMessageMax];
    for (BYTE* into = buffer;; into = spill) {
        OVERLAPPED overlapped = {};
        overlapped.hEvent = m_ioEvent;
        m_ioEvent.ResetEvent();
        if (!ReadFile(m_pipe, into, static_cast<DWORD>(kPipeMessageMax), nullptr, &overlapped)) {
            const DWORD error = GetLastError();
            if (error == ERROR_IO_PENDING) {
                if (WaitIo(&overlapped) == Wait::Stopped) return Wait::Stopped;
            } else if (error != ERROR_MORE_DATA)
                return Wait::Failed;
        }
        DWORD read = 0;
        const BOOL whole = GetOverlappedResult(m_pipe, &overlapped, &read, TRUE);
        if (!whole && GetLastError() != ERROR_MORE_DATA) return Wait::Failed;
        if (into == buffer) *count = read;
        if (whole) return Wait::Done;
        // Longer than any request may be: the rest is read to the message's end and dropped.
        *overlong = true;
    }
}

MessageLinkThread::Wait MessageLinkThread::WriteReply(const PipeMessage& reply)
{
    OVERLAPPED overlapped = {};
    overlapped.hEvent = m_ioEvent;
    m_ioEvent.ResetEvent();
    const DWORD size = static_cast<DWORD>(kPipeHeaderSize + reply.length);
    if (!WriteFile(m_pipe, &reply, size, nullptr, &overlapped)) {
        if (GetLastError() != ERROR_IO_PENDING) return Wait::Failed;
        if (WaitIo(&overlapped) == Wait::Stopped) return Wait::Stopped;
    }
    DWORD written = 0;
    return GetOverlappedResult(m_pipe, &overlapped, &written, TRUE) && written == size ? Wait::Done : Wait::Failed;
}

BOOL MessageLinkThread::ServeRequest()
{
    if (IsStopRequested()) return TRUE; // the routine ends cleanly
    if (!m_pipe.IsValid()) return FALSE;
    BYTE buffer[kPipeMessageMax];
    DWORD count = 0;
    bool overlong = false;
    const Wait read = ReadRequest(buffer, &count, &overlong);
    if (read == Wait::Stopped) return TRUE;
    if (read == Wait::Failed) return m_bClosed ? FALSE : ReconnectAfterFailure();

    PipeMessage reply;
    BuildPipeReply(ParsePipeRequest(buffer, count, overlong), m_source, [this] { return PipeClientIsOwnUser(m_pipe); },
                   &reply);
    const Wait write = WriteReply(reply);
    if (write == Wait::Stopped) return TRUE;
    if (write == Wait::Failed) return m_bClosed ? FALSE : ReconnectAfterFailure();
    return TRUE;
}

BOOL MessageLinkThread::ReconnectAfterFailure()
{
    // The client left or broke off: the same instance is disconnected and waits for the next
    // one. It is never closed in between, so the name never lapses (clients would find no
    // pipe, and another program could make it first and keep this server out).
    DisconnectNamedPipe(m_pipe);
    return AwaitClient();
}

void MessageLinkThread::ClosePipe()
{
    if (!m_pipe.IsValid() || m_bClosed) return;
    m_bClosed = TRUE;
    FlushFileBuffers(m_pipe);
    DisconnectNamedPipe(m_pipe);
    m_pipe.Close();
}
