#include "Journal.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <deque>

namespace {
// The journal keeps the newest entries only, so that a long polling run cannot eat memory.
constexpr size_t kMaxEntries = 50000;

struct JournalStore {
    CRITICAL_SECTION lock;
    std::deque<std::string> entries;
    JournalStore() { InitializeCriticalSection(&lock); }
};

JournalStore& Store()
{
    static JournalStore* store = new JournalStore; // never destroyed: used until process exit
    return *store;
}

// SIMAIR_JOURNAL=off keeps no lines: a program left running for days on the simulation (the
// scripts that run or measure it set it) then holds no journal at all. Read once, when the
// journal is first used: a polling program makes some sixteen calls a second, and looking the
// variable up and comparing it at each one cost more than the calls themselves. Tests switch it
// with JournalKeep.
bool OffInEnvironment()
{
    char value[8] = {};
    const DWORD length = GetEnvironmentVariableA("SIMAIR_JOURNAL", value, sizeof value);
    return length > 0 && length < sizeof value && lstrcmpiA(value, "off") == 0;
}

std::atomic<bool>& Off()
{
    static std::atomic<bool> off{OffInEnvironment()};
    return off;
}

bool JournalOff() { return Off().load(std::memory_order_relaxed); }
} // namespace

std::string QuoteText(const char* text, size_t maxLength)
{
    if (!text) return "NULL";
    std::string quoted = "\"";
    for (size_t i = 0; i < maxLength && text[i]; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20 || c > 0x7E) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            quoted += hex;
        } else
            quoted += static_cast<char>(c);
    }
    return quoted + "\"";
}

JournalLine::JournalLine(const char* function) : m_kept(!JournalOff())
{
    if (!m_kept) return;
    m_line = function;
    m_line += '(';
}

bool JournalLine::Separator()
{
    if (!m_kept) return false;
    if (!m_first) m_line += ", ";
    m_first = false;
    return true;
}

JournalLine& JournalLine::Int(long long value)
{
    if (!Separator()) return *this;
    m_line += std::to_string(value);
    return *this;
}

JournalLine& JournalLine::Hex(unsigned long long value)
{
    if (!Separator()) return *this;
    char text[24];
    std::snprintf(text, sizeof text, "0x%08llX", value);
    m_line += text;
    return *this;
}

JournalLine& JournalLine::Text(const char* text, size_t maxLength)
{
    if (!Separator()) return *this;
    m_line += QuoteText(text, maxLength);
    return *this;
}

JournalLine& JournalLine::Mac(const unsigned char* mac)
{
    if (!Separator()) return *this;
    if (!mac) {
        m_line += "NULL";
        return *this;
    }
    char text[24];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    m_line += text;
    return *this;
}

JournalLine& JournalLine::Out(const void* pointer)
{
    if (!Separator()) return *this;
    m_line += pointer ? "&" : "NULL";
    return *this;
}

JournalLine& JournalLine::Hidden(size_t length)
{
    if (!Separator()) return *this;
    m_line += "(hidden " + std::to_string(length) + ")";
    return *this;
}

JournalLine& JournalLine::Raw(const std::string& text)
{
    if (!Separator()) return *this;
    m_line += text;
    return *this;
}

namespace {
void KeepLine(const std::string& line)
{
    JournalStore& s = Store();
    EnterCriticalSection(&s.lock);
    s.entries.push_back(line);
    while (s.entries.size() > kMaxEntries) s.entries.pop_front();
    LeaveCriticalSection(&s.lock);
}
} // namespace

void JournalLine::Write()
{
    if (m_kept) KeepLine(m_line + ")");
}

void JournalAppend(const std::string& line)
{
    if (!JournalOff()) KeepLine(line);
}

std::string JournalRead(const std::string& prefix)
{
    JournalStore& s = Store();
    std::string text;
    EnterCriticalSection(&s.lock);
    for (const std::string& entry : s.entries) {
        if (entry.compare(0, prefix.size(), prefix) == 0) {
            text += entry;
            text += '\n';
        }
    }
    LeaveCriticalSection(&s.lock);
    return text;
}

void JournalKeep(bool keep) { Off().store(!keep, std::memory_order_relaxed); }

void JournalClear()
{
    JournalStore& s = Store();
    EnterCriticalSection(&s.lock);
    s.entries.clear();
    LeaveCriticalSection(&s.lock);
}
