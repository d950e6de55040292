/*
 * Keeps failed sets with a private copy of their data and repeats them from timers.
 * PelQueueSetRetry adds an entry with its own timer, and OidRetryTimerProc finds the entry by
 * timer id, sends it again and removes it when finished. The queue is only touched while QueueLock
 * is held.
 */
#include "PelOidRetryQueue.h"

#include "PelDevice.h"
#include "PelOidAccess.h"

#include "classlib/Clock.h"
#include "classlib/Sync.h"

#include <vector>

namespace {

constexpr UINT kRetryPeriodMs = 500;

// Callers on several threads share the queue, and each thread's timers tick on its own loop.
CCriticalSection& QueueLock()
{
    static CCriticalSection lock;
    return lock;
}
std::vector<_SET_INFORMATION_DATA> g_queue;

// The copy has been locked since it was queued; this unlock pairs with that lock.
void Release(_SET_INFORMATION_DATA& entry)
{
    if (entry.length != 0 && entry.dataCopy) {
        ::GlobalUnlock(entry.dataCopy);
        ::GlobalFree(entry.dataCopy);
    }
    entry.dataCopy = nullptr;
}

// The caller must hold QueueLock, and references into the queue are invalid afterwards.
void RemoveAt(size_t index)
{
    Release(g_queue[index]);
    ::KillTimer(nullptr, g_queue[index].timer);
    g_queue.erase(g_queue.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace

bool PelQueueSetRetry(DWORD markedOid, const void* data, DWORD length, DWORD bytesReturned, int triesLeft)
{
    _SET_INFORMATION_DATA entry = {markedOid, nullptr, length, bytesReturned, triesLeft, 0};
    if (length != 0) {
        entry.dataCopy = ::GlobalAlloc(GMEM_MOVEABLE, length);
        void* copy = entry.dataCopy ? ::GlobalLock(entry.dataCopy) : nullptr;
        if (!copy) {
            if (entry.dataCopy) ::GlobalFree(entry.dataCopy);
            return false;
        }
        CopyMemory(copy, data, length);
    }
    // Held from starting the timer until the entry is stored, so a tick cannot search the queue
    // before its entry is there.
    CSingleLock lock(&QueueLock(), TRUE);
    entry.timer = kva::ClockSetTimer(nullptr, 0, kRetryPeriodMs, OidRetryTimerProc);
    if (!entry.timer) {
        Release(entry);
        return false;
    }
    g_queue.push_back(entry);
    return true;
}

void CALLBACK OidRetryTimerProc(HWND, UINT, UINT_PTR timer, DWORD)
{
    CSingleLock lock(&QueueLock(), TRUE);
    size_t index = 0;
    while (index < g_queue.size() && g_queue[index].timer != timer) ++index;
    // A tick without an entry stops its timer, which would otherwise keep firing.
    if (index == g_queue.size()) {
        ::KillTimer(nullptr, timer);
        return;
    }
    _SET_INFORMATION_DATA& entry = g_queue[index];
    if (entry.triesLeft <= 0) {
        RemoveAt(index);
        return;
    }
    PelOpenDevice device(PelDevicePath());
    if (!device.IsOpen()) {
        // The adapter is gone: nothing queued can reach it any more.
        while (!g_queue.empty()) RemoveAt(0);
        return;
    }
    void* data = entry.length != 0 ? ::GlobalLock(entry.dataCopy) : nullptr;
    const BOOL done = device.Control(entry.oid, data, entry.length, &entry.bytesReturned);
    if (data) ::GlobalUnlock(entry.dataCopy);
    // The timer keeps running while tries remain. With 2 left, a first failure makes it 1 and
    // waits; a second makes it 0 and removes the entry.
    if (!done && --entry.triesLeft > 0) return;
    RemoveAt(index);
}

int PelQueuedSetCount()
{
    CSingleLock lock(&QueueLock(), TRUE);
    return static_cast<int>(g_queue.size());
}
