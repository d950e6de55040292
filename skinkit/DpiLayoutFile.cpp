/*
 * Turns window rectangles into lines of text and reads them back under strict checks.
 * ReadDpiLayout takes an open file line by line, strips the line end and hands the rest to
 * ParseDpiLayoutLine, which reads its four values through ParseValue. The first fault stops the
 * reading; a parser's reason travels back up and gains its line number in ReadDpiLayout.
 */
#include "skinkit/DpiLayoutFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Longest line a well-formed file holds: four values of six characters, three commas, some
// spaces and the line end. A longer line is refused rather than cut.
constexpr size_t kMaxLine = 120;

const char* SkipBlanks(const char* at)
{
    while (*at == ' ' || *at == '\t') ++at;
    return at;
}

// One value at `at`: blanks, an integer, blanks; `at` moves past it.
bool ParseValue(const char*& at, LONG& value, const char*& reason)
{
    at = SkipBlanks(at);
    // strtol alone would skip other white space and return 0 for text without digits, so a digit
    // must follow the optional sign: "-5" passes, "- 5" and "" do not.
    const char* digits = (*at == '-' || *at == '+') ? at + 1 : at;
    if (*digits < '0' || *digits > '9') {
        reason = "a value is not a whole number";
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but leaves it alone on success, so an old ERANGE would refuse
    // a good value.
    errno = 0;
    const long number = std::strtol(at, &end, 10);
    if (errno == ERANGE || number < -32768 || number > 32767) {
        reason = "a value lies outside -32768..32767";
        return false;
    }
    value = number;
    at = SkipBlanks(end);
    return true;
}

} // namespace

std::string FormatDpiLayoutLine(const RECT& rect)
{
    char line[64];
    std::snprintf(line, sizeof line, "%d,%d,%d,%d\r\n", static_cast<int>(rect.left), static_cast<int>(rect.top),
                  static_cast<int>(rect.right), static_cast<int>(rect.bottom));
    return line;
}

bool ParseDpiLayoutLine(const char* line, RECT& out, const char*& reason)
{
    LONG values[4] = {};
    const char* at = line;
    for (int i = 0; i < 4; ++i) {
        if (!ParseValue(at, values[i], reason)) return false;
        const char expected = i < 3 ? ',' : '\0';
        if (*at != expected) {
            reason = i < 3 ? "fewer than four values separated by commas" : "more than four values";
            return false;
        }
        if (i < 3) ++at;
    }
    if (values[2] < values[0] || values[3] < values[1]) {
        reason = "right lies left of left or bottom above top";
        return false;
    }
    out = {values[0], values[1], values[2], values[3]};
    return true;
}

bool ReadDpiLayout(std::FILE* file, size_t windowCount, std::vector<RECT>& out, DpiLayoutFault& fault)
{
    out.clear();
    fault = DpiLayoutFault();
    char buffer[kMaxLine + 2];
    while (out.size() <= windowCount && std::fgets(buffer, sizeof buffer, file)) {
        const int lineNumber = static_cast<int>(out.size()) + 1;
        size_t length = std::strlen(buffer);
        const bool ended = length > 0 && buffer[length - 1] == '\n';
        // A piece without a line feed is cut short unless the file ends there; a last line without
        // its line end is accepted.
        if (!ended && !std::feof(file)) {
            fault = {lineNumber, "the line is too long"};
            return false;
        }
        while (length > 0 && (buffer[length - 1] == '\n' || buffer[length - 1] == '\r')) buffer[--length] = '\0';
        if (out.size() == windowCount) {
            fault = {lineNumber, "more lines than the dialog's " + std::to_string(windowCount) + " windows"};
            return false;
        }
        RECT rect;
        const char* reason = nullptr;
        if (!ParseDpiLayoutLine(buffer, rect, reason)) {
            fault = {lineNumber, reason};
            return false;
        }
        out.push_back(rect);
    }
    // fgets returns null on an error as at the end of the file; the count check below would report
    // a failed read as a short file.
    if (std::ferror(file)) {
        fault = {static_cast<int>(out.size()) + 1, "the file cannot be read"};
        return false;
    }
    if (out.size() != windowCount) {
        fault = {static_cast<int>(out.size()) + 1,
                 "the file ends after " + std::to_string(out.size()) + " lines; the dialog has " +
                     std::to_string(windowCount) + " windows"};
        return false;
    }
    return true;
}
