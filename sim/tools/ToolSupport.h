#pragma once
// Shared helpers of the stand-in programs: the command-line log and the host block.

#include "../core/HostChannel.h"

#include <string>

// Between a tool-log line's short form and the command line as the tool received it.
constexpr char kToolLogReceivedMark[] = " | ";

// Appends "<tool> <arguments> | <command line>" to the tool log (SIMAIR_TOOL_LOG, else
// SimTools.log beside the program).
void LogCommandLine(const char* tool, const char* arguments);
// The host's shared block, or null when the program was not started by a simulated host.
HostBlock* OpenHostBlock();
// Tells the host's simulation that the block holds a new request.
void WakeHost();
// The host process id from SIMAIR_HOST_PID, 0 when there is none.
DWORD HostProcessId();
// Folder of this program, with a trailing backslash.
std::string ProgramFolder();
