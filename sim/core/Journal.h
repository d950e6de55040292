#pragma once
// The call journal: one text line per library call, in call order, for tests to read.
// Lines look like C calls: ZX_SetSSID("Home"), ZX_Initialize(0), ZX_GetStatusLinkInfo(&, &, &, &).
// Output pointers are written "&" (or NULL); texts in double quotes with \" \\ and \xNN for
// bytes outside printable ASCII; MAC addresses as 00:11:22:33:44:55; secrets as (hidden N)
// where N is the length.

#include <cstdint>
#include <string>

// A line is built only while the journal keeps lines: SIMAIR_JOURNAL=off in the environment
// (read when the journal is first used) or JournalKeep(false) switches it off, and a call then
// pays for no formatting.
class JournalLine {
public:
    explicit JournalLine(const char* function);
    JournalLine& Int(long long value);
    JournalLine& Hex(unsigned long long value); // 0x%08X
    JournalLine& Text(const char* text, size_t maxLength = 256);
    JournalLine& Mac(const unsigned char* mac);
    JournalLine& Out(const void* pointer); // & or NULL
    JournalLine& Hidden(size_t length); // a secret: only its length
    JournalLine& Raw(const std::string& text); // pre-formatted argument
    // Appends the line to the journal.
    void Write();

private:
    bool Separator(); // false: the journal is off and nothing is built
    std::string m_line;
    bool m_first = true;
    bool m_kept;
};

std::string QuoteText(const char* text, size_t maxLength);

void JournalAppend(const std::string& line);
std::string JournalRead(const std::string& prefix);
void JournalClear();
// From now on keep lines (true) or keep none (false).
void JournalKeep(bool keep);
