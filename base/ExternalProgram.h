#pragma once
#include <windows.h>

#include <string>

// The one way the program starts another program (the maker's tools DODODOD, x64drv and
// Spanbind among them). A program is named by its full path only, so that the search of
// the current folder and PATH never picks another program. The path goes to CreateProcess as
// the application name and, quoted, at the head of the command line: a path with spaces
// cannot be read as a shorter program name followed by arguments.

enum class ProgramStart {
    Refused, // the path is not a full path, or holds a quote: nothing was started
    Failed, // CreateProcess failed (a missing file, for one); error says why
    Started, // running; not waited for
    Finished, // ended within the wait; exitCode holds its exit code
    StillRunning, // the wait ran out first; the program goes on
};

struct ProgramStartResult {
    ProgramStart state = ProgramStart::Refused;
    DWORD error = ERROR_SUCCESS; // GetLastError of a failed start
    DWORD exitCode = STILL_ACTIVE; // meaningful with Finished only
};

// Wait time of StartExternalProgram that does not wait.
constexpr DWORD kDoNotWait = 0;

// True for "X:\..." and "\\server\share\..." paths without a quote character.
bool IsStartableProgramPath(const char* path);

// The command line for the program at `path`: the quoted path, then a space and the
// arguments when there are any (they are passed as given). Empty when the path is not
// startable (IsStartableProgramPath).
std::string ExternalProgramCommandLine(const char* path, const char* arguments);

// Starts the program at `path` with `arguments` and the show state `showCommand` (SW_HIDE,
// SW_SHOWNORMAL, ...). With waitMs other than kDoNotWait, waits that long (program time,
// INFINITE allowed) for it to end. Every start, refused path and failed start leaves a trace
// line; a start and a failed start show the whole command line.
// With keptProcess, a started program's process handle is handed to the caller, who closes
// it (null when nothing was started).
ProgramStartResult StartExternalProgram(const char* path, const char* arguments, int showCommand,
                                        DWORD waitMs = kDoNotWait, HANDLE* keptProcess = nullptr);
