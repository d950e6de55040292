// Spanbind stand-in, the network bridge tool. "BIND+<own driver description>+<other adapter>+
// <owner value>+" creates the file mapping and the event of the bridge-tool interface, writes
// its answer (status, flag, value; [Bridge] of the scenario, default 0, 1, 0) and signals the
// event; it keeps both for a while so that the client can read them, then ends. With [Bridge]
// Answer = 0 it ends at once without creating either.
// "UNBINDALL+" only logs. Exit code 0, or 2 for a bad command line.

#include "ToolSupport.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {
const char kMappingName[] = "Znrnj_871797EhwcCgfikkj_xzt";
const char kEventName[] = "Ybzre_457544VpgtsOtmtjq_vor";

std::vector<std::string> SplitPlus(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t plus = text.find('+', start);
        if (plus == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, plus - start));
        start = plus + 1;
    }
}

int ScenarioValue(const char* key, int fallback)
{
    char value[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableA("SIMAIR_SCENARIO", value, MAX_PATH);
    std::string path = length > 0 && length < MAX_PATH ? std::string(value) : ProgramFolder() + "SimAir.ini";
    return static_cast<int>(GetPrivateProfileIntA("Bridge", key, fallback, path.c_str()));
}
} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    LogCommandLine("Spanbind", commandLine);
    std::string arguments = commandLine ? commandLine : "";
    while (!arguments.empty() && arguments.back() == ' ') arguments.pop_back();
    if (arguments == "UNBINDALL+") {
        HostBlock* block = OpenHostBlock();
        if (block) block->bridgeBound = 0;
        return 0;
    }
    std::vector<std::string> parts = SplitPlus(arguments);
    // BIND, description, partner, owner value, and the empty text after the last '+'.
    if (parts.size() != 5 || parts[0] != "BIND" || parts[1].empty() || parts[2].empty() || parts[3].empty() ||
        !parts[4].empty() || parts[3].find_first_not_of("0123456789") != std::string::npos)
        return 2;

    // A tool that ends without answering: the client must not wait for it for ever.
    if (ScenarioValue("Answer", 1) == 0) return 0;

    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 12, kMappingName);
    if (!mapping) return 2;
    LONG* state = static_cast<LONG*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 12));
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, kEventName);
    if (!state || !done) return 2;
    state[0] = ScenarioValue("Status", 0);
    state[1] = ScenarioValue("Flag", 1);
    state[2] = static_cast<LONG>(std::strtoul(parts[3].c_str(), nullptr, 10));
    HostBlock* block = OpenHostBlock();
    if (block) block->bridgeBound = state[0] == 0 ? 1 : 0;
    SetEvent(done);
    // The client polls for the mapping every 100 ms; give it time to read the answer.
    Sleep(5000);
    return 0;
}
