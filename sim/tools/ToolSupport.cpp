#include "ToolSupport.h"

#include <cstdlib>

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

namespace {

const int kLogOpenAttempts = 500;
const DWORD kLogOpenRetryMs = 10;

} // namespace

void LogCommandLine(const char* tool, const char* arguments)
{
    char value[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableA("SIMAIR_TOOL_LOG", value, MAX_PATH);
    std::string path = length > 0 && length < MAX_PATH ? std::string(value) : ProgramFolder() + "SimTools.log";
    std::string line = std::string(tool) + " " + (arguments ? arguments : "");
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // Then the whole command line as this process received it, so that a check sees how the
    // program was named (a quoted full path, for one).
    const char* received = GetCommandLineA();
    line += std::string(kToolLogReceivedMark) + (received ? received : "") + "\r\n";
    // Several tools may write at once: append under a named mutex.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, "SimAir.ToolLog");
    if (mutex) WaitForSingleObject(mutex, 5000);
    // A reader that does not share writing holds the file for the moment of its read: the line
    // waits for it rather than being lost.
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < kLogOpenAttempts; ++attempt) {
        file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION) break;
        Sleep(kLogOpenRetryMs);
    }
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        CloseHandle(file);
    }
    if (mutex) {
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    }
}

DWORD HostProcessId()
{
    char value[32] = {};
    DWORD length = GetEnvironmentVariableA("SIMAIR_HOST_PID", value, sizeof value);
    if (length == 0 || length >= sizeof value) return 0;
    return static_cast<DWORD>(std::strtoul(value, nullptr, 10));
}

HostBlock* OpenHostBlock()
{
    DWORD pid = HostProcessId();
    if (pid == 0) return nullptr;
    HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, HostBlockName(pid).c_str());
    if (!mapping) return nullptr;
    HostBlock* block = static_cast<HostBlock*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(HostBlock)));
    if (!block || block->magic != kHostBlockMagic) return nullptr;
    return block; // the mapping stays open for the short life of the tool
}

void WakeHost()
{
    DWORD pid = HostProcessId();
    if (pid == 0) return;
    HANDLE wake = OpenEventA(EVENT_MODIFY_STATE, FALSE, HostWakeName(pid).c_str());
    if (!wake) return; // the host's next library call looks at the block
    SetEvent(wake);
    CloseHandle(wake);
}
