#pragma once
// The partner access point of the VureDerodu tests as a process of its own
// (tests/peer/AutoconfTestPeer.cpp): started with its script, its log read back, ended with
// the test. It points the client's sends at itself (KVA_AUTOCONF_DESTINATION) and answers on
// the port the client receives on, which a test gives a port of its own (OwnAutoconfPort).
// Winsock before windows.h.
#include "classlib/CAsyncSocket.h"

#include <windows.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "classlib/AfxInit.h"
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

// While it lives, the client receives on a free port of the test's own (KVA_AUTOCONF_PORT):
// the protocol's port is one for the whole machine, and another checkout's suite, or anything
// else, may hold it. The protocol's port is held here meanwhile when it can be had, so that a
// test that still needs it fails in every run, not only when it meets another holder.
class OwnAutoconfPort {
public:
    OwnAutoconfPort()
    {
        if (!AfxSocketInit()) return;
        m_protocolPortHeld = m_protocolPort.Create(autoconf::kPort, SOCK_DGRAM, 0) != FALSE;
        // The system hands out a port that nothing holds; let go of it for the client to open.
        CAsyncSocket probe;
        if (probe.Create(0, SOCK_DGRAM, 0)) m_port = probe.GetLocalPort();
        Apply();
    }
    ~OwnAutoconfPort() { ::SetEnvironmentVariableA(kAutoconfPortVariable, nullptr); }
    OwnAutoconfPort(const OwnAutoconfPort&) = delete;
    OwnAutoconfPort& operator=(const OwnAutoconfPort&) = delete;

    UINT port() const { return m_port; }
    // Points the client at this port again (after a test unset the variable).
    void Apply() const
    {
        if (m_port) ::SetEnvironmentVariableA(kAutoconfPortVariable, std::to_string(m_port).c_str());
    }
    bool HoldsProtocolPort() const { return m_protocolPortHeld; }

private:
    UINT m_port = 0;
    CAsyncSocket m_protocolPort;
    bool m_protocolPortHeld = false;
};

// The partner access point: a process of its own, ended when the test ends.
class Peer {
public:
    explicit Peer(const std::string& arguments)
    {
        static int serial = 0;
        m_log = PeerProgramFolder() + "AutoconfPeer" + std::to_string(::GetCurrentProcessId()) + "_" +
                std::to_string(++serial) + ".log";
        ::DeleteFileA(m_log.c_str());
        std::string command = "\"" + PeerProgramFolder() + "AutoconfTestPeer.exe\" --log \"" + m_log +
                              "\" --answer-port " + std::to_string(AutoconfListenPort()) + " " + arguments;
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
