// x64drv stand-in: "x64drv 0 <adapter>" disables and "x64drv 1 <adapter>" enables the adapter
// of the simulated host that started it. Exit code 0 on success, 2 for a bad command line,
// 3 when no simulated host can be reached.

#include "ToolSupport.h"

#include <cstring>
#include <sstream>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    LogCommandLine("x64drv", commandLine);
    std::istringstream words(commandLine ? commandLine : "");
    std::string state, adapter, extra;
    words >> state >> adapter >> extra;
    if ((state != "0" && state != "1") || adapter.empty() || !extra.empty() || adapter.size() >= 64) return 2;
    HostBlock* host = OpenHostBlock();
    if (!host) return 3;
    std::memset(host->adapterRequestName, 0, sizeof host->adapterRequestName);
    std::memcpy(host->adapterRequestName, adapter.c_str(), adapter.size());
    host->adapterRequestEnable = state == "1" ? 1 : 0;
    InterlockedIncrement(&host->adapterRequestSequence);
    WakeHost();
    return 0;
}
