/*
 * Starts the bridge tool as a hidden process and, for a bind, leaves a client thread waiting for
 * its answer. BridgeBind returns as soon as the tool is started; the thread opens the tool's
 * mapping, then its event, waits for the event or the tool's end, and gives the block to
 * CheckBridgeServerState, so a busy warning is shown from that thread. BridgeUnbindAll starts the
 * tool in the same way but follows no answer. The owner value and the thread count are shared
 * between threads and go through interlocked calls.
 */
#include "BridgeTool.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/ExternalProgram.h"
#include "base/TraceLog.h"
#include "classlib/CHandle.h"
#include "classlib/CWinThread.h"
#include "classlib/Clock.h"
#include "skinkit/WarningMessage.h"

namespace {

volatile LONG g_bridgeOwnerValue = 0;
// Raised before the thread is started, so a thread that ends at once cannot take it below zero.
volatile LONG g_runningClients = 0;

constexpr DWORD kPollMs = 100;
const char kToolFile[] = "Spanbind.exe";
const char kUnbindAllParameters[] = "UNBINDALL+";
const char kNotStartedWarning[] = "Can not Call The Spanbind.exe, You will be limited";
const char kBusyWarning[] = "ICS servers is busy now,\n Please wait two minutes and try it again!";

// Each client thread owns the tool's process handle and every handle it opens, so that a
// later bind cannot take them from under it and nothing is left open when it ends.
struct BridgeClient {
    CHandle tool;
};

// A process handle is signalled once the process has ended; the zero timeout asks without waiting.
bool HasEnded(HANDLE process) { return kva::ClockWait(process, 0) == WAIT_OBJECT_0; }

// Opens a named object, polling while the tool still runs. Null once the tool has ended
// without creating it.
template <typename OpenFn>
HANDLE OpenWhileToolRuns(HANDLE tool, OpenFn open)
{
    // There is no time limit: the loop ends when the object appears or the tool ends.
    for (;;) {
        HANDLE handle = open();
        if (handle) return handle;
        if (HasEnded(tool)) {
            // It may have been created just before the tool ended.
            return open();
        }
        kva::ClockSleep(kPollMs);
    }
}

// Lets a unique_ptr hold the mapped view, so that each return from RunClient unmaps it.
struct ViewUnmapper {
    void operator()(void* view) const
    {
        if (view) ::UnmapViewOfFile(view);
    }
};

void RunClient(HANDLE tool)
{
    CHandle mapping(
        OpenWhileToolRuns(tool, [] { return ::OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, kBridgeMappingName); }));
    if (!mapping.IsValid()) {
        DbgLogText("Bridge tool ended without an answer block");
        return;
    }
    // Declared after the mapping, so the view is unmapped before the mapping's handle is let go.
    // If mapping fails the view is null, and CheckBridgeServerState answers kBridgeNoState.
    std::unique_ptr<void, ViewUnmapper> view(::MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    CHandle event(OpenWhileToolRuns(tool, [] { return ::OpenEventA(EVENT_ALL_ACCESS, FALSE, kBridgeEventName); }));
    if (!event.IsValid()) {
        DbgLogText("Bridge tool ended without its answer event");
        return;
    }
    const HANDLE waits[] = {event, tool};
    const DWORD woken = kva::ClockWaitMultiple(2, waits, FALSE, INFINITE);
    // The tool may set the event and end straight away. When its end woke the wait, the event is
    // asked once more so that such an answer is not lost.
    if (woken != WAIT_OBJECT_0 && kva::ClockWait(event, 0) != WAIT_OBJECT_0) {
        DbgLogText("Bridge tool ended without answering");
        return;
    }
    CheckBridgeServerState(static_cast<const BridgeSharedState*>(view.get()));
}

UINT BridgeClientThread(void* parameter)
{
    // Takes over the object that BridgeBind released to this thread.
    std::unique_ptr<BridgeClient> client(static_cast<BridgeClient*>(parameter));
    RunClient(client->tool);
    // The client goes before the count drops, so a count of 0 means that no client still holds a
    // tool handle.
    client.reset();
    ::InterlockedDecrement(&g_runningClients);
    return 0;
}

bool StartTool(const char* parameters, HANDLE* keptProcess)
{
    const CString path = GetModuleDirectory() + kToolFile;
    const ProgramStartResult started = StartExternalProgram(path, parameters, SW_HIDE, kDoNotWait, keptProcess);
    return started.state == ProgramStart::Started;
}

bool HasPlus(const char* text) { return text && std::strchr(text, '+') != nullptr; }

} // namespace

void SetBridgeOwnerValue(DWORD value) { ::InterlockedExchange(&g_bridgeOwnerValue, static_cast<LONG>(value)); }

// Exchanging 0 for 0 changes nothing and serves as an atomic read.
DWORD GetBridgeOwnerValue() { return static_cast<DWORD>(::InterlockedCompareExchange(&g_bridgeOwnerValue, 0, 0)); }

bool BuildBridgeBindParameters(const char* ownDescription, const char* otherAdapter, DWORD owner, char* out,
                               size_t size)
{
    if (!out || size == 0) return false;
    out[0] = '\0';
    if (!ownDescription || !otherAdapter || HasPlus(ownDescription) || HasPlus(otherAdapter)) return false;
    const int written =
        std::snprintf(out, size, "BIND+%s+%s+%lu+", ownDescription, otherAdapter, static_cast<unsigned long>(owner));
    // snprintf returns the length the full text needs without its ending null. "BIND+A+B+0+" has
    // 11 characters, so a size of 11 is refused and 12 is enough.
    if (written < 0 || static_cast<size_t>(written) >= size) {
        out[0] = '\0';
        return false;
    }
    return true;
}

int BridgeBind(const char* otherAdapterName, const char* ownDriverDescription)
{
    char parameters[kBridgeParameterSize];
    HANDLE tool = nullptr;
    if (!BuildBridgeBindParameters(ownDriverDescription, otherAdapterName, GetBridgeOwnerValue(), parameters,
                                   sizeof parameters)) {
        DbgLogText("Bridge bind not sent: an adapter name holds '+' or the parameters are too long");
    } else if (StartTool(parameters, &tool)) {
        auto client = std::make_unique<BridgeClient>();
        client->tool.Attach(tool);
        ::InterlockedIncrement(&g_runningClients);
        if (AfxBeginThread(BridgeClientThread, client.get()) != nullptr) {
            // Ownership passes only once the thread exists; otherwise the unique_ptr still frees
            // the client here.
            client.release();
        } else {
            ::InterlockedDecrement(&g_runningClients);
            DbgLogText("Bridge client thread not started");
        }
        // Also reached when the thread could not start: the tool is running by then, only its
        // answer goes unread.
        return 0;
    }
    // Refused parameters end here too, with the same warning as a failed start.
    ShowWarningMessage(kNotStartedWarning);
    return -1;
}

int BridgeUnbindAll()
{
    HANDLE tool = nullptr;
    if (!StartTool(kUnbindAllParameters, &tool)) {
        // The XP edition tells the user, as a failed bind does.
        if constexpr (kXpEdition) ShowWarningMessage(kNotStartedWarning);
        return -1;
    }
    // Takes the process handle only to close it; the unbinding itself is not waited for.
    CHandle closed(tool);
    return 0;
}

bool IsBridgeBusyAnswer(const BridgeSharedState& state) { return state.status == 1 && state.flag == 0; }

int CheckBridgeServerState(const BridgeSharedState* state)
{
    if (!state) return kBridgeNoState;
    // Works on one copy, so both fields are tested as read once from memory the tool can write.
    const BridgeSharedState answer = *state;
    if (IsBridgeBusyAnswer(answer)) ShowWarningMessage(kBusyWarning);
    return 0;
}

int BridgeClientThreadsRunning() { return static_cast<int>(::InterlockedCompareExchange(&g_runningClients, 0, 0)); }

CString GetModuleDirectory() { return GetAppDirectory(); }
