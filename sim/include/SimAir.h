#pragma once
// SimAir: the simulated radio environment behind ZxlLib, DevListLib, NetAddrLib and ZxlICS.
// These are the test-control exports of SimAir.dll (see sim/README.md).

#ifdef SIMAIR_BUILD
#define SIMAIRAPI extern "C" __declspec(dllexport)
#else
#define SIMAIRAPI extern "C" __declspec(dllimport)
#endif

// Loads a scenario file; null or "" loads the default (environment variable SIMAIR_SCENARIO,
// else SimAir.ini beside SimAir.dll). Resets the adapter and the environment. On an error the
// environment is empty (one adapter with default settings, no networks) and FALSE is
// answered; SimAir_GetScenarioError tells the file, line and reason.
SIMAIRAPI int __cdecl SimAir_LoadScenario(const char* path);
// The last load's error text ("" after a good load); returns its length.
SIMAIRAPI int __cdecl SimAir_GetScenarioError(char* buffer, int size);
// Fires a scenario event by its name, or an action written as in an event's Action line
// ("unplug", "link-loss", "wps-outcome overlap", "client-join 02:11:22:33:44:55" ...).
SIMAIRAPI int __cdecl SimAir_FireEvent(const char* nameOrAction);
// The same in the simulation of another process (a program a test started), through that
// process's host block: waits until that simulation has fired it, at most timeoutMs of real
// time. 1 fired; 0 no such event or action; -1 the process has no simulation, the text is too
// long (127 characters at most), or no answer came in time.
SIMAIRAPI int __cdecl SimAir_FireEventIn(unsigned long processId, const char* nameOrAction, unsigned long timeoutMs);
// Completes every pending transition (association, WPS step) now.
SIMAIRAPI void __cdecl SimAir_Settle(void);
// Moves the simulation's clock forward (association and scan delays, WPS steps, join times of
// soft-AP clients, timed events, counter growth) and applies what became due.
SIMAIRAPI void __cdecl SimAir_AdvanceClock(unsigned milliseconds);
// Makes the simulation's clock run divisor times faster than real time from now on (0 is
// taken as 1; the start value is the environment variable KVA_CLOCK_DIVISOR). Every delay of
// the simulation follows it, so a program sped up by the same divisor keeps its proportions.
SIMAIRAPI void __cdecl SimAir_SetClockDivisor(unsigned divisor);
// The call journal: entries starting with prefix (null or "" for all), one per line, oldest
// first. Returns the full length the text needs (without NUL); writes at most size - 1
// characters and a NUL.
SIMAIRAPI int __cdecl SimAir_ReadJournal(const char* prefix, char* buffer, int size);
SIMAIRAPI void __cdecl SimAir_ClearJournal(void);
SIMAIRAPI void __cdecl SimAir_KeepJournal(BOOL keep);

#if defined(__cplusplus) && !defined(SIMAIR_BUILD)
#include <string>
// The journal entries starting with prefix as one text, for tests.
inline std::string SimAirJournalText(const char* prefix = "ZX_")
{
    const int length = SimAir_ReadJournal(prefix, nullptr, 0);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SimAir_ReadJournal(prefix, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}
#endif
// The adapter's device object, for the wrapper library's private requests (tests put these
// behind its device seam). Opens "\\.\" + the adapter's GUID while the adapter is plugged in
// and enabled (0: not opened); the control takes the NDIS global-statistics code 0x170002
// with the 4-byte OID as input and answers like DeviceIoControl (nonzero: done).
SIMAIRAPI unsigned __cdecl SimAir_OpenDevice(const char* path);
SIMAIRAPI int __cdecl SimAir_DeviceControl(unsigned device, unsigned long code, const void* in, unsigned long inLength,
                                           void* out, unsigned long outLength, unsigned long* returned);
SIMAIRAPI void __cdecl SimAir_CloseDevice(unsigned device);
// Makes the next `count` device controls fail (0 ends it).
SIMAIRAPI void __cdecl SimAir_FailDeviceRequests(int count);
// File that the stand-in programs append their command lines to.
SIMAIRAPI int __cdecl SimAir_GetToolLogPath(char* buffer, int size);
