#pragma once
// The shared-memory block through which the stand-in programs (x64drv, DODODOD, Spanbind)
// reach the simulation in the process that started them, and a test reaches the simulation of a
// program it started (SimAir_FireEventIn). The host names it after its process id and puts that
// id into the environment variable SIMAIR_HOST_PID, which child processes inherit.

#include <windows.h>

#include <string>

struct HostBlock {
    LONG magic;
    LONG adapterRequestSequence; // raised after each request below
    LONG adapterRequestEnable; // 0 disable, 1 enable
    char adapterRequestName[64]; // "{GUID}" of the adapter
    LONG dhcpServerRunning; // DODODOD -v running
    LONG bridgeBound; // Spanbind bound an adapter
    LONG eventRequestSequence; // raised after eventRequest is written
    char eventRequest[128]; // a scenario event's name or an action text, NUL-terminated
    LONG eventAnswerSequence; // set to eventRequestSequence once the host has fired it
    LONG eventAnswer; // 1 fired, 0 no such event or action
};
constexpr LONG kHostBlockMagic = 0x53414952; // "SAIR"

inline std::string HostBlockName(DWORD processId) { return "SimAir.Host." + std::to_string(processId); }
// Auto-reset event that a stand-in sets after a request, so that the host acts on it at once.
inline std::string HostWakeName(DWORD processId) { return HostBlockName(processId) + ".Wake"; }
