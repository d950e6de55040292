// DODODOD stand-in, the soft AP's DHCP server: "-v" starts it (one running copy per host; it
// runs until "-q" or until its host ends), "-q" stops the running copy. Exit code 0, or 2 for
// a bad command line.

#include "ToolSupport.h"

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    LogCommandLine("DODODOD", commandLine);
    std::string arguments = commandLine ? commandLine : "";
    while (!arguments.empty() && arguments.back() == ' ') arguments.pop_back();
    DWORD host = HostProcessId();
    std::string suffix = std::to_string(host);
    HANDLE quit = CreateEventA(nullptr, TRUE, FALSE, ("SimAir.DODODOD.Quit." + suffix).c_str());
    if (arguments == "-q") {
        if (quit) SetEvent(quit);
        return 0;
    }
    if (arguments != "-v") return 2;
    HANDLE running = CreateMutexA(nullptr, TRUE, ("SimAir.DODODOD.Running." + suffix).c_str());
    if (!running || GetLastError() == ERROR_ALREADY_EXISTS) return 0; // a copy is running already
    ResetEvent(quit);
    HostBlock* block = OpenHostBlock();
    if (block) block->dhcpServerRunning = 1;
    HANDLE waits[2] = {quit, nullptr};
    DWORD count = 1;
    if (host != 0) {
        waits[1] = OpenProcess(SYNCHRONIZE, FALSE, host);
        if (waits[1]) count = 2;
    }
    // Without a host the server ends by itself after ten minutes.
    WaitForMultipleObjects(count, waits, FALSE, host != 0 && count == 2 ? INFINITE : 600000);
    if (block) block->dhcpServerRunning = 0;
    return 0;
}
