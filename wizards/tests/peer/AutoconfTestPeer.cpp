// A partner access point for the tests of the VureDerodu client, written from the wire format
// alone (its own builder and parser, nothing shared with the client). It listens on 127.0.0.1,
// logs every datagram it receives as hexadecimal, and answers each DISCOVER as its script says.
//
//   AutoconfTestPeer --log FILE [--bssid MAC] [--other MAC] [--answer-port N]
//                    [--on N:ACTION,ACTION...]... [--status S] [--ssid NAME]
//                    [--key-hex HEX | --passphrase TEXT] [--ssid-length N] [--truncate N]
//                    [--lifetime-ms N]
//
// The log starts with "port N" (the port it listens on), then one line per event:
// "rx <hex>" for a datagram received, "tx <action>" for an answer sent.
// ACTION: reply, config (from the BSSID); reply-other, config-other (from --other);
// reply-own, config-own (from the client's own MAC); short (10 bytes); garbage (wrong magic);
// sleep:MS. Answers go to 127.0.0.1 at --answer-port (21213), addressed to the sender of the
// DISCOVER that triggered them. The peer's own port is never the answer port, which a test
// leaves free for the client to open.
#include <winsock2.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "station/crypto/Pbkdf2.h"

namespace {

typedef std::vector<unsigned char> Bytes;

struct Options {
    std::string logPath;
    unsigned char bssid[6] = {0x00, 0x50, 0x43, 0x21, 0x00, 0x09};
    unsigned char other[6] = {0x00, 0x50, 0x43, 0x21, 0x00, 0x0A};
    unsigned short answerPort = 21213;
    std::map<int, std::vector<std::string>> script; // by DISCOVER number, from 1
    int status = 0;
    std::string ssid = "KvaNewNet";
    Bytes key = Bytes(32, 0x5A);
    int ssidLength = 33;
    int truncate = -1;
    DWORD lifetimeMs = 60000;
};

FILE* g_log = nullptr;

void Log(const std::string& line)
{
    std::fprintf(g_log, "%s\n", line.c_str());
    std::fflush(g_log);
}

bool ParseMac(const char* text, unsigned char* mac)
{
    unsigned v[6];
    if (std::sscanf(text, "%x:%x:%x:%x:%x:%x", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) != 6) return false;
    for (int i = 0; i < 6; ++i) mac[i] = static_cast<unsigned char>(v[i]);
    return true;
}

bool ParseHex(const std::string& text, Bytes& out)
{
    out.clear();
    if (text.size() % 2) return false;
    for (size_t i = 0; i < text.size(); i += 2) {
        char* end = nullptr;
        const std::string pair = text.substr(i, 2);
        const long v = std::strtol(pair.c_str(), &end, 16);
        if (*end) return false;
        out.push_back(static_cast<unsigned char>(v));
    }
    return true;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

void PutBig(Bytes& d, unsigned value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) d.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

unsigned GetBig(const unsigned char* p, int bytes)
{
    unsigned v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    return v;
}

Bytes Header(unsigned type, const unsigned char* to, const unsigned char* from, unsigned count)
{
    Bytes d;
    PutBig(d, 0xA1B2C3D4, 4);
    PutBig(d, 0xF9E8D7C6, 4);
    PutBig(d, type, 2);
    d.insert(d.end(), to, to + 6);
    d.insert(d.end(), from, from + 6);
    PutBig(d, count, 2);
    return d;
}

void AddElement(Bytes& d, unsigned type, const Bytes& value)
{
    PutBig(d, type, 2);
    PutBig(d, static_cast<unsigned>(value.size()), 2);
    d.insert(d.end(), value.begin(), value.end());
}

Bytes Config(const Options& o, const unsigned char* to, const unsigned char* from)
{
    Bytes d = Header(0x0102, to, from, 4);
    AddElement(d, 1, Bytes{static_cast<unsigned char>(o.status)});
    Bytes name(static_cast<size_t>(o.ssidLength), 0);
    std::memcpy(name.data(), o.ssid.data(), std::min(o.ssid.size(), name.size()));
    AddElement(d, 2, name);
    AddElement(d, 3, Bytes{32});
    AddElement(d, 4, o.key);
    if (o.truncate >= 0 && static_cast<size_t>(o.truncate) < d.size()) d.resize(static_cast<size_t>(o.truncate));
    return d;
}

bool ParseOptions(int argc, char** argv, Options& o)
{
    std::string passphrase;
    bool hasPassphrase = false;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (name == "--log") o.logPath = value;
        else if (name == "--bssid") { if (!ParseMac(value, o.bssid)) return false; }
        else if (name == "--other") { if (!ParseMac(value, o.other)) return false; }
        else if (name == "--answer-port") o.answerPort = static_cast<unsigned short>(std::atoi(value));
        else if (name == "--on") {
            const std::string text = value;
            const size_t colon = text.find(':');
            if (colon == std::string::npos) return false;
            o.script[std::atoi(text.substr(0, colon).c_str())] = Split(text.substr(colon + 1), ',');
        } else if (name == "--status") o.status = std::atoi(value);
        else if (name == "--ssid") o.ssid = value;
        else if (name == "--key-hex") { if (!ParseHex(value, o.key) || o.key.size() != 32) return false; }
        else if (name == "--passphrase") { passphrase = value; hasPassphrase = true; }
        else if (name == "--ssid-length") o.ssidLength = std::atoi(value);
        else if (name == "--truncate") o.truncate = std::atoi(value);
        else if (name == "--lifetime-ms") o.lifetimeMs = static_cast<DWORD>(std::atol(value));
        else return false;
    }
    if (hasPassphrase) {
        unsigned char psk[40] = {};
        if (!WpaPassphraseToPsk(passphrase.c_str(), static_cast<int>(passphrase.size()), o.ssid.c_str(),
                                static_cast<int>(o.ssid.size()), psk))
            return false;
        o.key.assign(psk, psk + 32);
    }
    return !o.logPath.empty() && o.ssidLength >= 0 && o.ssidLength < 1400;
}

// A datagram socket on a free loopback port, its address in `local`; INVALID_SOCKET on failure.
SOCKET BindLoopback(sockaddr_in& local)
{
    SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
    local = {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int localLength = sizeof local;
    if (s != INVALID_SOCKET && (bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
                                getsockname(s, reinterpret_cast<sockaddr*>(&local), &localLength) != 0)) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

std::string HexOf(const unsigned char* data, int length)
{
    std::string text;
    char pair[3];
    for (int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02X", data[i]);
        text += pair;
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr, "bad command line\n");
        return 2;
    }
    g_log = std::fopen(o.logPath.c_str(), "w");
    if (!g_log) return 3;
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return 4;
    sockaddr_in local;
    SOCKET s = BindLoopback(local);
    if (s != INVALID_SOCKET && ntohs(local.sin_port) == o.answerPort) {
        // Handed the port the client is to open: bind another while holding this one, then let it go.
        const SOCKET taken = s;
        s = BindLoopback(local);
        closesocket(taken);
    }
    if (s == INVALID_SOCKET) return 5;
    DWORD timeout = 200;
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    Log("port " + std::to_string(ntohs(local.sin_port)));

    sockaddr_in client = {};
    client.sin_family = AF_INET;
    client.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    client.sin_port = htons(o.answerPort);

    int discovers = 0;
    const DWORD started = GetTickCount();
    unsigned char buffer[2048];
    while (GetTickCount() - started < o.lifetimeMs) {
        const int n = recv(s, reinterpret_cast<char*>(buffer), sizeof buffer, 0);
        if (n <= 0) continue;
        Log("rx " + HexOf(buffer, n));
        if (n < 24 || GetBig(buffer, 4) != 0xA1B2C3D4 || GetBig(buffer + 4, 4) != 0xF9E8D7C6) continue;
        if (GetBig(buffer + 8, 2) != 0x0101) continue;
        const auto actions = o.script.find(++discovers);
        if (actions == o.script.end()) continue;
        unsigned char clientMac[6];
        std::memcpy(clientMac, buffer + 16, 6);
        for (const std::string& action : actions->second) {
            Bytes d;
            if (action == "reply") d = Header(0x8101, clientMac, o.bssid, 0);
            else if (action == "reply-other") d = Header(0x8101, clientMac, o.other, 0);
            else if (action == "reply-own") d = Header(0x8101, clientMac, clientMac, 0);
            else if (action == "config") d = Config(o, clientMac, o.bssid);
            else if (action == "config-other") d = Config(o, clientMac, o.other);
            else if (action == "config-own") d = Config(o, clientMac, clientMac);
            else if (action == "short") { d = Header(0x8101, clientMac, o.bssid, 0); d.resize(10); }
            else if (action == "garbage") { d = Header(0x8101, clientMac, o.bssid, 0); d[0] ^= 0xFF; }
            else if (action.compare(0, 6, "sleep:") == 0) { Sleep(static_cast<DWORD>(std::atol(action.c_str() + 6))); continue; }
            else { Log("bad action " + action); continue; }
            sendto(s, reinterpret_cast<const char*>(d.data()), static_cast<int>(d.size()), 0,
                   reinterpret_cast<const sockaddr*>(&client), sizeof client);
            Log("tx " + action);
        }
    }
    closesocket(s);
    WSACleanup();
    std::fclose(g_log);
    return 0;
}
