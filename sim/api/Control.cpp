// SimAir: the test-control exports.

#include "../core/Journal.h"
#include "../core/SimCore.h"

#include "../include/SimAir.h"

#include <cstring>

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

SIMAIRAPI void __cdecl SimAir_Settle(void)
{
    CoreLock core;
    core->Settle();
}

SIMAIRAPI void __cdecl SimAir_AdvanceClock(unsigned milliseconds)
{
    CoreLock core;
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
