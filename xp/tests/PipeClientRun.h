#pragma once
// Runs the message pipe's test client zxpipe.exe (a program of its own, sharing no code with
// the server) and hands back what it printed.
#include <windows.h>

#include <cstdio>
#include <string>

#include "classlib/CHandle.h"

namespace pipetest {

const DWORD kGuardMs = 30000; // keeps a broken run from hanging; not a speed goal

struct ClientRun {
    DWORD exitCode = 0xCCCCCCCC;
    std::string output = "<not run>";
};

// Runs zxpipe.exe from the program folder with `arguments`; its output comes through a pipe,
// read to its end (all writers gone) before the exit code is taken.
inline ClientRun RunClient(const std::string& arguments)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string exe(self);
    exe = exe.substr(0, exe.rfind('\\') + 1) + "zxpipe.exe";
    ClientRun run;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readRaw = nullptr, writeRaw = nullptr;
    // A run that could not start says why: Wine has been seen to refuse a start now and then.
    auto notRun = [&run](const char* call) {
        run.output = std::string("<not run: ") + call + " failed, error " + std::to_string(GetLastError()) + ">";
        return run;
    };
    if (!CreatePipe(&readRaw, &writeRaw, &inherit, 0)) return notRun("CreatePipe");
    CHandle reader(readRaw), writer(writeRaw);
    SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writer;
    startup.hStdError = writer;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION info = {};
    std::string line = "\"" + exe + "\" " + arguments;
    if (!CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &info))
        return notRun("CreateProcess");
    CHandle process(info.hProcess), thread(info.hThread);
    writer.Close();
    run.output.clear();
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(reader, buffer, sizeof buffer, &got, nullptr) && got > 0) run.output.append(buffer, got);
    if (WaitForSingleObject(process, kGuardMs) != WAIT_OBJECT_0) TerminateProcess(process, 99);
    GetExitCodeProcess(process, &run.exitCode);
    return run;
}

// Bytes as upper-case hex digit pairs, as the client prints a body.
inline std::string HexOf(const unsigned char* bytes, size_t count)
{
    std::string hex;
    char pair[3];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        hex += pair;
    }
    return hex;
}

// A reply as the client prints it, without the text part: "code=<n> length=<n> body=<hex>".
inline std::string ReplyText(const unsigned char* reply, size_t count)
{
    if (count < 8) return "short reply of " + std::to_string(count) + " bytes";
    auto u32 = [reply](size_t at) {
        return static_cast<unsigned long>(reply[at] | reply[at + 1] << 8 | reply[at + 2] << 16 |
                                          static_cast<unsigned long>(reply[at + 3]) << 24);
    };
    return "code=" + std::to_string(u32(0)) + " length=" + std::to_string(u32(4)) +
           " body=" + HexOf(reply + 8, count - 8);
}

// A reply text as its body holds it: the characters in hex, then the NUL.
inline std::string TextHex(const std::string& text)
{
    return HexOf(reinterpret_cast<const unsigned char*>(text.data()), text.size()) + "00";
}

} // namespace pipetest
