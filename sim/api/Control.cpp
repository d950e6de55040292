// SimAir: the test-control exports.

#include "../core/HostChannel.h"
#include "../core/Journal.h"
#include "../core/SimCore.h"

#include "../include/SimAir.h"

#include <cstring>

// Exports that let a test steer and inspect the simulation. Most of them hold the core lock for
// the whole call; the journal exports take none here and go straight to the journal functions.
// Texts leave through one helper, which fills the caller's buffer if there is one and returns the
// full length without the terminator, so a call with a null buffer measures first. Firing an event
// in another process goes through that process's shared block instead: write the name, raise a
// sequence number, wake the host, poll for the matching answer.
static int CopyOut(const std::string& text, char* buffer, int size)
{
    if (buffer && size > 0) CopyText(buffer, static_cast<size_t>(size), text);
    return static_cast<int>(text.size());
}

SIMAIRAPI int __cdecl SimAir_LoadScenario(const char* path)
{
    SimCore& core = SimCore::Get();
    core.Lock();
    std::string file = path && *path ? std::string(path) : core.DefaultScenarioPath();
    bool ok = core.LoadScenario(file);
    core.Unlock();
    return ok ? 1 : 0;
}

SIMAIRAPI int __cdecl SimAir_GetScenarioError(char* buffer, int size)
{
    CoreLock core;
    return CopyOut(core->scenarioError, buffer, size);
}

SIMAIRAPI int __cdecl SimAir_FireEvent(const char* nameOrAction)
{
    CoreLock core;
    if (!nameOrAction) return 0;
    return core->FireNamed(nameOrAction) ? 1 : 0;
}

SIMAIRAPI int __cdecl SimAir_FireEventIn(unsigned long processId, const char* nameOrAction, unsigned long timeoutMs)
{
    // The name must be shorter than the field: the block is zeroed before the copy, so at least
    // one zero byte is left to end the text.
    if (!nameOrAction || std::strlen(nameOrAction) >= sizeof(HostBlock::eventRequest)) return -1;
    HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, HostBlockName(processId).c_str());
    if (!mapping) return -1;
    auto* block = static_cast<HostBlock*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(HostBlock)));
    int answer = -1;
    if (block && block->magic == kHostBlockMagic) {
        std::memset(block->eventRequest, 0, sizeof block->eventRequest);
        std::memcpy(block->eventRequest, nameOrAction, std::strlen(nameOrAction));
        // Raised after the text is in place, because the new number is what announces the request.
        // If it becomes 7, the loop below waits for answer number 7, and an older answer 6 is not
        // mistaken for this one.
        const LONG sequence = InterlockedIncrement(&block->eventRequestSequence);
        // The host's timer thread looks at the block when woken; without it, at its next call.
        if (HANDLE wake = OpenEventA(EVENT_MODIFY_STATE, FALSE, HostWakeName(processId).c_str())) {
            SetEvent(wake);
            CloseHandle(wake);
        }
        // Real time on purpose: the bound guards a test against a host that never answers.
        const ULONGLONG deadline = GetTickCount64() + timeoutMs;
        for (;;) {
            // Exchanging 0 for 0 changes nothing and serves as an atomic read. The answer is
            // tested before the deadline, so a timeout of 0 still gets one look.
            if (InterlockedCompareExchange(&block->eventAnswerSequence, 0, 0) == sequence) {
                answer = block->eventAnswer;
                break;
            }
            if (GetTickCount64() >= deadline) break;
            Sleep(10);
        }
    }
    if (block) UnmapViewOfFile(block);
    CloseHandle(mapping);
    return answer;
}

SIMAIRAPI void __cdecl SimAir_Settle(void)
{
    CoreLock core;
    core->Settle();
}

SIMAIRAPI void __cdecl SimAir_AdvanceClock(unsigned milliseconds)
{
    CoreLock core;
    // The clock moves before the core advances, under one lock, so the core works with the new
    // time.
    AdvanceSimClock(milliseconds);
    core->Advance();
}

SIMAIRAPI void __cdecl SimAir_SetClockDivisor(unsigned divisor)
{
    CoreLock core;
    SetSimClockDivisor(divisor);
}

SIMAIRAPI int __cdecl SimAir_ReadJournal(const char* prefix, char* buffer, int size)
{
    return CopyOut(JournalRead(prefix ? prefix : ""), buffer, size);
}

SIMAIRAPI void __cdecl SimAir_ClearJournal(void) { JournalClear(); }

SIMAIRAPI void __cdecl SimAir_KeepJournal(BOOL keep) { JournalKeep(keep != FALSE); }

SIMAIRAPI int __cdecl SimAir_GetToolLogPath(char* buffer, int size)
{
    CoreLock core;
    return CopyOut(core->ToolLogPath(), buffer, size);
}
