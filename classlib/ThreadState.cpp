#include "ThreadState.h"

#include "CDC.h"
#include "CWnd.h"
#include "Gdi.h"

namespace {

volatile LONG g_slot = static_cast<LONG>(TLS_OUT_OF_INDEXES);
volatile LONG g_liveStates = 0;

// The thread-local slot, allocated by the first thread that needs it (a compare-exchange, not
// a one-time initialisation object: the programs also run on Windows before Vista).
DWORD Slot()
{
    const LONG slot = g_slot;
    if (slot != static_cast<LONG>(TLS_OUT_OF_INDEXES)) return static_cast<DWORD>(slot);
    const DWORD mine = ::TlsAlloc();
    const LONG previous =
        ::InterlockedCompareExchange(&g_slot, static_cast<LONG>(mine), static_cast<LONG>(TLS_OUT_OF_INDEXES));
    if (previous == static_cast<LONG>(TLS_OUT_OF_INDEXES)) return mine;
    if (mine != TLS_OUT_OF_INDEXES) ::TlsFree(mine);
    return static_cast<DWORD>(previous);
}

void NTAPI OnThreadDetach(PVOID, DWORD reason, PVOID)
{
    if (reason == DLL_THREAD_DETACH) KvaEndThreadState(true);
}

} // namespace

// The module's thread-detach callback (an entry of the image's TLS callback list, which the
// MinGW start-up code brackets with .CRT$XLA and .CRT$XLZ): it runs at the end of every
// thread of the process, also of threads the library did not start, in a program and in a DLL.
extern "C" __attribute__((section(".CRT$XLK"), used)) const PIMAGE_TLS_CALLBACK kva_thread_state_detach =
    OnThreadDetach;

KvaThreadState& KvaThisThreadState()
{
    const DWORD slot = Slot();
    if (auto* state = static_cast<KvaThreadState*>(::TlsGetValue(slot))) return *state;
    auto* state = new KvaThreadState;
    ::TlsSetValue(slot, state);
    ::InterlockedIncrement(&g_liveStates);
    return *state;
}

void KvaEndThreadState(bool threadEnding)
{
    const LONG slot = g_slot;
    if (slot == static_cast<LONG>(TLS_OUT_OF_INDEXES)) return;
    auto* state = static_cast<KvaThreadState*>(::TlsGetValue(static_cast<DWORD>(slot)));
    if (!state) return;
    // Forgotten first: a wrapper's destructor that asks for the state gets a new, empty one.
    ::TlsSetValue(static_cast<DWORD>(slot), nullptr);
    // Temporary wrappers own nothing.
    for (auto& entry : state->tempGdiObjects) entry.second->Detach();
    if (!threadEnding && state->socketWindow && ::IsWindow(state->socketWindow)) ::DestroyWindow(state->socketWindow);
    delete state;
    ::InterlockedDecrement(&g_liveStates);
}

// Number of threads whose state was made and not yet torn down. Only the thread tests ask,
// and declare it themselves.
long KvaLiveThreadStates() { return g_liveStates; }
