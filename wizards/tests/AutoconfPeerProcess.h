#pragma once
// The partner access point of the VureDerodu tests as a process of its own
// (tests/peer/AutoconfTestPeer.cpp): started with its script, its log read back, ended with
// the test. It points the client's sends at itself (KVA_AUTOCONF_DESTINATION).
#include <windows.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "classlib/CHandle.h"
#include "classlib/tests/TestSupport.h"
#include "wizards/Autoconf.h"

namespace {

std::string PeerProgramFolder()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

// The partner access point: a process of its own, ended when the test ends.
class Peer {
public:
    explicit Peer(const std::string& arguments)
    {
        static int serial = 0;
        m_log = PeerProgramFolder() + "AutoconfPeer" + std::to_string(::GetCurrentProcessId()) + "_" +
                std::to_string(++serial) + ".log";
        ::DeleteFileA(m_log.c_str());
        std::string command =
            "\"" + PeerProgramFolder() + "AutoconfTestPeer.exe\" --log \"" + m_log + "\" " + arguments;
        STARTUPINFOA si;
        std::memset(&si, 0, sizeof si);
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        std::vector<char> line(command.begin(), command.end());
        line.push_back('\0');
        if (::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si,
                             &pi)) {
            m_process.Attach(pi.hProcess);
            ::CloseHandle(pi.hThread);
        }
        PumpUntil([&] { return !Lines("port ").empty(); }, 10000, PumpTimers::Skip);
        const std::vector<std::string> port = Lines("port ");
        if (!port.empty()) {
            const std::string destination = "127.0.0.1:" + port[0].substr(5);
            ::SetEnvironmentVariableA(kAutoconfDestinationVariable, destination.c_str());
        }
    }
    ~Peer()
    {
        if (m_process) {
            ::TerminateProcess(m_process, 0);
            ::WaitForSingleObject(m_process, 5000);
        }
        ::SetEnvironmentVariableA(kAutoconfDestinationVariable, nullptr);
        ::DeleteFileA(m_log.c_str());
    }
    bool Running() const { return static_cast<bool>(m_process); }

    std::vector<std::string> Lines(const std::string& prefix) const
    {
        std::vector<std::string> found;
        std::ifstream in(m_log);
        std::string line;
        while (std::getline(in, line))
            if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
        return found;
    }
    // Datagrams received (hex), of the client's DISCOVERs or CONFIRMs.
    std::vector<std::string> Received(const char* typeHex) const
    {
        std::vector<std::string> found;
        for (const std::string& line : Lines("rx "))
            if (line.compare(3 + 16, 4, typeHex) == 0) found.push_back(line.substr(3));
        return found;
    }
    std::vector<std::string> Discovers() const { return Received("0101"); }
    std::vector<std::string> Confirms() const { return Received("8102"); }

    bool WaitFor(size_t discovers, size_t confirms) const
    {
        return PumpUntil([&] { return Discovers().size() >= discovers && Confirms().size() >= confirms; }, 10000,
                         PumpTimers::Skip);
    }

private:
    std::string m_log;
    CHandle m_process;
};

} // namespace
