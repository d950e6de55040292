/*
 * Turns a typed debug line into a fixed-layout request and the driver's replies into text and
 * name/value items. SplitCommandWords cuts the line, FindDebugCommand looks a word up in one of
 * the tables, and BuildDebugRequest fills the request from that entry and the words.
 * AppendReplyPart gathers reply parts into one bounded answer, which ParseAnswerItems then splits.
 * The functions share no changing state; the tables are constant, and the caller holds the mode
 * and the answer.
 */
#include "station/DebugCommands.h"

#include <cstdlib>
#include <cstring>

// The lookup has no count and stops at the kDebugKindEnd row, so that row must stay last in each
// table.
const DebugCommandEntry kDriverModeCommands[] = {
    {kDebugKindDriver, 0, "help", "Debug command help",
     "help <DIR>                      \n\r DIR list:                       \n\r <1CMN> <2MANS> <3?>"},
    {kDebugKindDriver, 1, "r4", "Dump the value of register", "regDump <addr> <length>"},
    {kDebugKindEnd, 0, "", "", ""},
};

const DebugCommandEntry kFirmwareModeCommands[] = {
    {kDebugKindEnd, 0, "", "", ""},
};

const DebugCommandEntry kCommonCommands[] = {
    {kDebugKindCommon, kDebugCodeMode, "mode", "Debug mode switch (firmware mode/driver mode).",
     "syntax : mode <mode>          \n\r mode   : firm/driver"},
    {kDebugKindCommon, kDebugCodeCmd, "cmd", "Debug general command send.",
     "syntax : cmd <cmdindex> <arg1> <arg2>..<argn>"},
    {kDebugKindEnd, 0, "", "", ""},
};

std::vector<std::string> SplitCommandWords(const char* line)
{
    std::vector<std::string> words;
    std::string word;
    for (const char* p = line;; ++p) {
        // The terminator counts as a separator, so the last word is stored before the loop ends.
        if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == 0) {
            if (!word.empty()) words.push_back(word);
            word.clear();
            if (*p == 0) break;
        } else {
            word += *p;
        }
    }
    return words;
}

const DebugCommandEntry* FindDebugCommand(const DebugCommandEntry* table, const std::string& word)
{
    for (const DebugCommandEntry* entry = table; entry->kind != kDebugKindEnd; ++entry)
        if (std::strncmp(entry->name, word.c_str(), word.size()) == 0) return entry;
    return nullptr;
}

bool SelectsFirmwareMode(const std::string& argument)
{
    // The comparison runs over the argument's length: "f" and "firm" select firmware mode,
    // "firmware" does not.
    const size_t length = argument.size() < 16 ? argument.size() : 16;
    return std::strncmp("firm", argument.c_str(), length) == 0;
}

namespace {

void PutArguments(DebugCommandRequest& request, const std::vector<std::string>& words, size_t first)
{
    size_t slot = 0;
    for (size_t i = first; i < words.size() && slot < kDebugMaxArguments; ++i, ++slot) {
        // Each slot holds 15 characters and its NUL: longer words are cut.
        std::strncpy(request.arguments[slot], words[i].c_str(), kDebugArgumentSize - 1);
        request.arguments[slot][kDebugArgumentSize - 1] = 0;
    }
}

uint32_t CappedCount(size_t count, int* dropped)
{
    const size_t most = kDebugMaxArguments;
    const size_t capped = count > most ? most : count;
    *dropped = static_cast<int>(count - capped);
    return static_cast<uint32_t>(capped);
}

} // namespace

unsigned BuildDebugRequest(const DebugCommandEntry& entry, const std::vector<std::string>& words, uint32_t mode,
                           DebugCommandRequest& request, int* droppedWords)
{
    // Slots without a word stay empty strings because of this.
    std::memset(&request, 0, sizeof request);
    int dropped = 0;
    // For "cmd" the second word is the code and the arguments start at the third; the kind is the
    // current mode. "cmd 0x10 5 6" gives code 16, count 3 and the slots "5" and "6", so the count
    // includes the code word.
    if (entry.kind == kDebugKindCommon && entry.code == kDebugCodeCmd) {
        request.kind = mode;
        request.argumentCount = CappedCount(words.size() > 0 ? words.size() - 1 : 0, &dropped);
        // Base 0 accepts decimal, 0x and leading-zero octal numbers; a word that is no number
        // gives 0.
        request.code = words.size() > 1 ? static_cast<uint32_t>(std::strtoul(words[1].c_str(), nullptr, 0)) : 0;
        PutArguments(request, words, 2);
    } else {
        request.kind = entry.kind;
        request.argumentCount = CappedCount(words.size(), &dropped);
        request.code = entry.code;
        PutArguments(request, words, 1);
    }
    // With three arguments of 16 bytes the length is 56, and the returned size is 64.
    request.length = request.argumentCount * kDebugArgumentSize + 8;
    if (droppedWords) *droppedWords = dropped;
    return request.length + 8;
}

void AppendReplyPart(std::string& answer, const DebugCommandReply& reply)
{
    const size_t most = kDebugReplyTextMax;
    const size_t limit = kDebugAnswerSize - 1;
    size_t length = reply.length > most ? most : reply.length;
    // The sizes are unsigned, so a full answer must give 0 here instead of wrapping to a huge
    // room.
    const size_t room = limit > answer.size() ? limit - answer.size() : 0;
    if (length > room) length = room;
    // The scan stops at a zero byte or at the clipped length, so a reply without a terminator is
    // not read past its bound.
    answer.append(reply.text, strnlen(reply.text, length));
}

std::vector<std::pair<std::string, std::string>> ParseAnswerItems(const std::string& answer)
{
    const std::string separator = answer.find("\n\r") != std::string::npos ? "\n\r" : "\r\n";
    std::vector<std::pair<std::string, std::string>> items;
    size_t start = 0;
    // Lines without '=' give no item but still count towards the limit.
    for (int lines = 0; start < answer.size() && lines < kDebugAnswerLines; ++lines) {
        size_t end = answer.find(separator, start);
        if (end == std::string::npos) end = answer.size();
        std::string line = answer.substr(start, end - start).substr(0, kDebugLineSize - 1);
        start = end + separator.size();
        const size_t equals = line.find('=');
        // Only the first '=' divides: "a=b=c" gives "a" and "b=c".
        if (equals != std::string::npos) items.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    return items;
}

std::string NormaliseOutputNewlines(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // "\n\r" is swapped unless a '\r' stands before it; without that test the middle of
        // "\r\n\r\n" would be taken for a reversed pair.
        if (text[i] == '\n' && i + 1 < text.size() && text[i + 1] == '\r' && (i == 0 || text[i - 1] != '\r')) {
            out += "\r\n";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string> ParseCommandFile(const std::string& text)
{
    std::vector<std::string> commands;
    size_t start = 0;
    while (start <= text.size() && commands.size() < kDebugCommandFileLines) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Advancing before the skip below keeps a blank or comment line from being read again
        // forever.
        start = end + 1;
        // A "//" anywhere drops the whole line, and dropped lines don't count towards the limit.
        if (line.empty() || line.find("//") != std::string::npos) continue;
        commands.push_back(line.substr(0, kDebugLineSize - 1));
        if (end == text.size()) break;
    }
    return commands;
}
