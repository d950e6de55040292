#pragma once
// The debug page's command interpreter rules: the command tables, splitting a line, finding
// its command, building the request block the driver takes, and reading the driver's
// answers and the command file. No state and no driver calls.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sim/include/ZxlLib.h"

enum {
    kDebugKindDriver = 0, // a driver-mode command (and "cmd" in driver mode)
    kDebugKindFirmware = 1,
    kDebugKindCommon = 2, // handled by the page: "mode", "cmd"
    kDebugKindEnd = 4, // ends a table
    kDebugCodeMode = 0,
    kDebugCodeCmd = 1,
    kDebugMaxArguments = 15, // slots of DebugCommandRequest
    kDebugArgumentSize = 16, // bytes per slot, NUL included
    kDebugReplyTextMax = 240, // text bytes of one DebugCommandReply
    kDebugAnswerSize = 10000, // the whole answer, NUL included
    kDebugCommandFileLines = 19,
    kDebugLineSize = 100, // command file lines and answer lines, NUL included
    kDebugAnswerLines = 100,
};

struct DebugCommandEntry {
    uint32_t kind;
    uint32_t code;
    const char* name;
    const char* description;
    const char* syntax;
};

extern const DebugCommandEntry kDriverModeCommands[];
extern const DebugCommandEntry kFirmwareModeCommands[];
extern const DebugCommandEntry kCommonCommands[];

// The words of a line, split at blanks and tabs.
std::vector<std::string> SplitCommandWords(const char* line);

// The first entry of the table whose name starts with word; null when none.
const DebugCommandEntry* FindDebugCommand(const DebugCommandEntry* table, const std::string& word);

// "mode <argument>": firmware when the argument is a prefix of "firm" (an empty one is).
bool SelectsFirmwareMode(const std::string& argument);

// The request for a line's words and its command. A common "cmd" takes the page's mode as
// its kind and its first argument as its code (decimal, 0x hexadecimal or 0 octal). At most
// 15 arguments are sent, each cut to 15 characters; droppedWords tells how many were left out.
// Returns the size to send (length + 8).
unsigned BuildDebugRequest(const DebugCommandEntry& entry, const std::vector<std::string>& words, uint32_t mode,
                           DebugCommandRequest& request, int* droppedWords);

// Appends one reply part (its length cut to 240 bytes) to the answer, which never grows past
// kDebugAnswerSize - 1 characters.
void AppendReplyPart(std::string& answer, const DebugCommandReply& reply);

// The lines of an answer that hold "=", as (name before the first "=", the rest). Lines end
// at "\n\r", or at "\r\n" when the text has no "\n\r"; at most 100 lines of 99 characters.
std::vector<std::pair<std::string, std::string>> ParseAnswerItems(const std::string& answer);

// Output for a multi-line edit: every "\n\r" not preceded by "\r" becomes "\r\n".
std::string NormaliseOutputNewlines(const std::string& text);

// The commands of a command file's text: non-empty lines without "//", at most 19, each cut
// to 99 characters.
std::vector<std::string> ParseCommandFile(const std::string& text);
