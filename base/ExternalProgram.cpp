/*
 * Runs a start in three steps: the path is checked, the command line is built from a path that
 * passed, and CreateProcess gets both. An empty command line is how the start function learns that
 * the path was refused. The outcome goes back in one result record, whose state tells which of its
 * other fields count.
 */
#include "ExternalProgram.h"

#include <cctype>
#include <cstring>

#include "TraceLog.h"
#include "classlib/CHandle.h"
#include "classlib/Clock.h"

bool IsStartableProgramPath(const char* path)
{
    if (!path || std::strchr(path, '"')) return false;
    // isalpha is undefined for negative char values, hence the cast. The tests run left to right
    // and stop at the terminating NUL, so a short text like "C:" is not read past its end.
    // "C:tool.exe" fails at path[2], because it is relative to the current folder of that drive.
    const bool drivePath = std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                           (path[2] == '\\' || path[2] == '/') && path[3] != '\0';
    const bool networkPath = path[0] == '\\' && path[1] == '\\' && path[2] != '\0' && path[2] != '\\';
    return drivePath || networkPath;
}

std::string ExternalProgramCommandLine(const char* path, const char* arguments)
{
    if (!IsStartableProgramPath(path)) return std::string();
    std::string line = std::string("\"") + path + "\"";
    if (arguments && *arguments) line += std::string(" ") + arguments;
    return line;
}

ProgramStartResult StartExternalProgram(const char* path, const char* arguments, int showCommand, DWORD waitMs,
                                        HANDLE* keptProcess)
{
    ProgramStartResult result;
    if (keptProcess) *keptProcess = nullptr;
    std::string line = ExternalProgramCommandLine(path, arguments);
    if (line.empty()) {
        DbgLogValue("External program refused, not a full path", path);
        result.state = ProgramStart::Refused;
        result.error = ERROR_BAD_PATHNAME;
        return result;
    }

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showCommand);
    PROCESS_INFORMATION info = {};
    // CreateProcess takes the command line as a writable buffer, so it gets the string's own
    // storage rather than c_str().
    if (!::CreateProcessA(path, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        result.state = ProgramStart::Failed;
        // Read before the trace call, which could change the thread's last error.
        result.error = ::GetLastError();
        DbgLogKeyNumber("External program not started", line.c_str(), static_cast<long>(result.error));
        return result;
    }
    CHandle process(info.hProcess);
    CHandle thread(info.hThread);
    DbgLogValue("External program started", line.c_str());

    result.state = ProgramStart::Started;
    // The caller gets a handle of its own, independent of the one this function holds.
    if (keptProcess) ::DuplicateHandle(::GetCurrentProcess(), process, ::GetCurrentProcess(), keptProcess, 0, FALSE,
                                       DUPLICATE_SAME_ACCESS);
    if (waitMs == kDoNotWait) return result;
    const DWORD waited = kva::ClockWait(process, waitMs);
    if (waited == WAIT_TIMEOUT) {
        result.state = ProgramStart::StillRunning;
        return result;
    }
    // A failed wait or exit-code query also ends as Failed, with the program already started and a
    // kept handle already handed over.
    if (waited != WAIT_OBJECT_0) {
        result.state = ProgramStart::Failed;
        result.error = ::GetLastError();
        return result;
    }
    DWORD code = STILL_ACTIVE;
    if (!::GetExitCodeProcess(process, &code)) {
        result.state = ProgramStart::Failed;
        result.error = ::GetLastError();
        return result;
    }
    result.state = ProgramStart::Finished;
    result.exitCode = code;
    return result;
}
