// zxpipe: a test client of the XP program's message pipe, written from the message format
// alone (it shares nothing with the server, so one mistake cannot hide in both).
//
//   zxpipe 6 11 ...        sends each request (code, length 0) on one connection and prints
//                          each reply: "code=<n> length=<n> body=<hex>" and, when the body is
//                          a text with its NUL, " text=<text>"
//   zxpipe --raw <hex> ... sends each argument's bytes as one message, as they are
//   zxpipe --burst <seed> <count>
//                          sends <count> random messages (0-600 bytes, random code and length
//                          fields), reads each reply, then prints the reply to request 1
//   zxpipe --abrupt <count>
//                          <count> clients in a row that each connect, write half a request
//                          header and close at once without reading; then prints the reply to
//                          request 1 on a connection of its own
//   zxpipe --dacl          prints the pipe's DACL, one ACE per line: "allow|deny <sid> <mask>",
//                          then "self <sid>"
// Exit codes: 0 done, 1 a reply was missing or malformed, 2 the pipe could not be opened.
#include <windows.h>

#include <aclapi.h>
#include <fcntl.h>
#include <io.h>
#include <sddl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kPipe[] = "\\\\.\\pipe\\zxmsgpipe";

HANDLE OpenPipe()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        HANDLE pipe = CreateFileA(kPipe, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (pipe != INVALID_HANDLE_VALUE) {
            DWORD mode = PIPE_READMODE_MESSAGE;
            SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr);
            return pipe;
        }
        if (GetLastError() != ERROR_PIPE_BUSY) return INVALID_HANDLE_VALUE;
        WaitNamedPipeA(kPipe, 200);
    }
    return INVALID_HANDLE_VALUE;
}

std::vector<uint8_t> Exchange(HANDLE pipe, const std::vector<uint8_t>& request, bool* ok)
{
    *ok = false;
    DWORD written = 0;
    if (!WriteFile(pipe, request.data(), static_cast<DWORD>(request.size()), &written, nullptr)) return {};
    std::vector<uint8_t> reply(4096);
    DWORD read = 0;
    if (!ReadFile(pipe, reply.data(), static_cast<DWORD>(reply.size()), &read, nullptr)) return {};
    reply.resize(read);
    *ok = true;
    return reply;
}

uint32_t U32(const uint8_t* bytes) { return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24; }

std::vector<uint8_t> Request(uint32_t code, uint32_t length)
{
    std::vector<uint8_t> bytes(8);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<uint8_t>(code >> (8 * i));
        bytes[4 + i] = static_cast<uint8_t>(length >> (8 * i));
    }
    return bytes;
}

// Prints one reply; false when it is not a well-formed reply.
bool PrintReply(const std::vector<uint8_t>& reply)
{
    if (reply.size() < 8 || reply.size() > 512) {
        std::printf("bad reply of %u bytes\n", static_cast<unsigned>(reply.size()));
        return false;
    }
    const uint32_t code = U32(reply.data()), length = U32(reply.data() + 4);
    std::printf("code=%u length=%u body=", code, length);
    for (size_t i = 8; i < reply.size(); ++i) std::printf("%02X", reply[i]);
    const bool text = reply.size() > 9 && reply.back() == 0 &&
                      std::memchr(reply.data() + 8, 0, reply.size() - 8) == &reply.back();
    if (text) std::printf(" text=%s", reinterpret_cast<const char*>(reply.data() + 8));
    std::printf("\n");
    return length == reply.size() - 8;
}

std::vector<uint8_t> FromHex(const char* hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) {
        char pair[3] = {hex[i], hex[i + 1], 0};
        bytes.push_back(static_cast<uint8_t>(std::strtoul(pair, nullptr, 16)));
    }
    return bytes;
}

std::string SidText(PSID sid)
{
    char* text = nullptr;
    if (!ConvertSidToStringSidA(sid, &text)) return "?";
    std::string result(text);
    LocalFree(text);
    return result;
}

int PrintDacl(HANDLE pipe)
{
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(pipe, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                        &descriptor) != ERROR_SUCCESS) {
        std::printf("no security information\n");
        return 1;
    }
    if (dacl == nullptr) std::printf("null dacl\n");
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (!GetAce(dacl, i, &ace)) continue;
        auto* header = static_cast<ACE_HEADER*>(ace);
        if (header->AceType == ACCESS_ALLOWED_ACE_TYPE) {
            auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
            std::printf("allow %s %08lX\n", SidText(&allowed->SidStart).c_str(), allowed->Mask);
        } else if (header->AceType == ACCESS_DENIED_ACE_TYPE) {
            auto* denied = static_cast<ACCESS_DENIED_ACE*>(ace);
            std::printf("deny %s %08lX\n", SidText(&denied->SidStart).c_str(), denied->Mask);
        } else
            std::printf("other %u\n", header->AceType);
    }
    LocalFree(descriptor);
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        BYTE buffer[512];
        DWORD size = 0;
        if (GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size))
            std::printf("self %s\n", SidText(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid).c_str());
        CloseHandle(token);
    }
    return 0;
}

} // namespace

// Clients that break off: connect, write the first half of a request header, close.
int AbruptClients(long count)
{
    const std::vector<uint8_t> half(4, 0x01);
    for (long i = 0; i < count; ++i) {
        HANDLE pipe = OpenPipe();
        if (pipe == INVALID_HANDLE_VALUE) {
            std::printf("abrupt client %ld: pipe not opened, error %lu\n", i, GetLastError());
            return 2;
        }
        DWORD written = 0;
        WriteFile(pipe, half.data(), static_cast<DWORD>(half.size()), &written, nullptr);
        CloseHandle(pipe);
    }
    HANDLE pipe = OpenPipe();
    if (pipe == INVALID_HANDLE_VALUE) {
        std::printf("pipe not opened after the abrupt clients, error %lu\n", GetLastError());
        return 2;
    }
    bool ok = false;
    const std::vector<uint8_t> reply = Exchange(pipe, Request(1, 0), &ok);
    CloseHandle(pipe);
    return ok && PrintReply(reply) ? 0 : 1;
}

int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    _setmode(_fileno(stdout), _O_BINARY); // lines end in \n alone
    if (argc > 2 && std::strcmp(argv[1], "--abrupt") == 0) return AbruptClients(std::strtol(argv[2], nullptr, 10));
    HANDLE pipe = OpenPipe();
    if (pipe == INVALID_HANDLE_VALUE) {
        std::printf("pipe not opened, error %lu\n", GetLastError());
        return 2;
    }
    int result = 0;
    bool ok = false;
    if (argc > 1 && std::strcmp(argv[1], "--dacl") == 0) {
        result = PrintDacl(pipe);
    } else if (argc > 1 && std::strcmp(argv[1], "--burst") == 0 && argc > 3) {
        uint32_t state = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) | 1u;
        auto next = [&state] {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            return state;
        };
        const long count = std::strtol(argv[3], nullptr, 10);
        for (long i = 0; i < count; ++i) {
            std::vector<uint8_t> message(next() % 601);
            for (auto& byte : message) byte = static_cast<uint8_t>(next());
            if (message.size() >= 8 && next() % 2) { // a plausible header half of the time
                const std::vector<uint8_t> header = Request(next() % 16, next() % 520);
                std::memcpy(message.data(), header.data(), 8);
            }
            if (message.empty()) message.push_back(0); // an empty write sends nothing to read
            const std::vector<uint8_t> reply = Exchange(pipe, message, &ok);
            if (!ok || reply.size() < 8 || reply.size() > 512 || U32(reply.data()) > 12) {
                std::printf("burst message %ld: bad or missing reply\n", i);
                result = 1;
                break;
            }
        }
        if (result == 0) {
            const std::vector<uint8_t> reply = Exchange(pipe, Request(1, 0), &ok);
            if (!ok || !PrintReply(reply)) result = 1;
        }
    } else {
        const bool raw = argc > 1 && std::strcmp(argv[1], "--raw") == 0;
        for (int i = raw ? 2 : 1; i < argc; ++i) {
            const std::vector<uint8_t> request =
                raw ? FromHex(argv[i]) : Request(static_cast<uint32_t>(std::strtoul(argv[i], nullptr, 10)), 0);
            const std::vector<uint8_t> reply = Exchange(pipe, request, &ok);
            if (!ok) {
                std::printf("no reply, error %lu\n", GetLastError());
                result = 1;
                break;
            }
            if (!PrintReply(reply)) result = 1;
        }
    }
    CloseHandle(pipe);
    return result;
}
