#pragma once
// The XP edition's message pipe server: a worker that answers one local client at a time on
// \\.\pipe\zxmsgpipe (messages and replies in xp/PipeMessage.h). Only the program's own user
// may connect (never over the network); a second program that made the pipe first leaves this
// one without a server. Waits for a client and for a request also wait for a stop event, so
// Stop ends a worker blocked in either.
#include <windows.h>

#include "classlib/CHandle.h"
#include "classlib/Sync.h"
#include "xp/PipeMessage.h"
#include "xp/WorkerThread.h"

constexpr char kMessagePipeName[] = "\\\\.\\pipe\\zxmsgpipe";

class MessageLinkThread : public IWorkerThread {
public:
    // The replies' data source; it also empties the driver-event queue for each new client.
    class Source : public PipeReplySource {
    public:
        virtual void ClearDriverEvents() = 0;
    };

    explicit MessageLinkThread(Source& source);
    ~MessageLinkThread() override;

    // Creates the pipe and waits for a client; empties the event queue for it.
    BOOL OpenPipe();
    // Reads one request and writes its reply; a client that left or a failed write disconnects
    // the pipe, which waits for the next client.
    BOOL ServeRequest();
    // Flushes, disconnects and closes the current pipe, once.
    void ClosePipe();

protected:
    BOOL OnOpen() override { return OpenPipe(); }
    BOOL OnServe() override { return ServeRequest(); }
    BOOL OnClose() override;
    void OnStopRequested() override { m_stopEvent.SetEvent(); }

private:
    enum class Wait { Done, Failed, Stopped };
    // Waits for a pending pipe operation or the stop event; a stop cancels the operation.
    Wait WaitIo(OVERLAPPED* overlapped);
    Wait WriteReply(const PipeMessage& reply);
    // Reads one whole message; *overlong when it was longer than the buffer.
    Wait ReadRequest(BYTE* buffer, DWORD* count, bool* overlong);
    // Waits on the instance for a client; FALSE (pipe closed) only when the instance keeps
    // failing to take one.
    BOOL AwaitClient();
    // One ConnectNamedPipe; *error is its error when it fails.
    Wait Listen(DWORD* error);
    // The instance, disconnected, waits for the next client.
    BOOL ReconnectAfterFailure();

    Source& m_source;
    CHandle m_pipe;
    BOOL m_bClosed = TRUE;
    bool m_everOpened = false;
    CEvent m_stopEvent{EventReset::Manual, EventState::Unset};
    CEvent m_ioEvent{EventReset::Manual, EventState::Unset};
};
