/*
 * Turns INI text into sections with their entries in file order, and stops at the first line that
 * breaks the format. The parser cuts the text at newlines and passes each line, section name, key
 * and value through the trimming helper. Each entry joins the section opened last, so a header
 * must come first. The case helpers stand apart from parsing, which keeps names as written.
 */
#include "IniText.h"

#include <cctype>

// The casts to unsigned char matter here and below: passing a negative char to these C functions
// is undefined. Text made only of white space becomes an empty string.
std::string TrimText(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string ToLowerText(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// On failure the sections read so far remain in the output, so callers must check the result
// first. On success error is left untouched.
bool ParseIniText(const std::string& text, std::vector<IniSection>& sections, IniError& error)
{
    sections.clear();
    int lineNumber = 0;
    size_t position = 0;
    // Position may equal the size, so empty text still counts as one line; the step past the end
    // then stops the loop.
    while (position <= text.size()) {
        size_t end = text.find('\n', position);
        if (end == std::string::npos) end = text.size();
        std::string line = TrimText(text.substr(position, end - position));
        ++lineNumber;
        position = end + 1;

        if (lineNumber == 1 && line.size() >= 3 && static_cast<unsigned char>(line[0]) == 0xEF &&
            static_cast<unsigned char>(line[1]) == 0xBB && static_cast<unsigned char>(line[2]) == 0xBF)
            line = TrimText(line.substr(3)); // UTF-8 byte order mark
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            if (line.back() != ']' || line.size() < 3) {
                error.line = lineNumber;
                error.message = "malformed section header '" + line + "'";
                return false;
            }
            IniSection section;
            section.name = TrimText(line.substr(1, line.size() - 2));
            section.line = lineNumber;
            sections.push_back(section);
            continue;
        }
        // The first equals sign splits the line: "a=b=c" gives key "a" and value "b=c".
        size_t equals = line.find('=');
        if (equals == std::string::npos) {
            error.line = lineNumber;
            error.message = "expected 'key = value' but found '" + line + "'";
            return false;
        }
        if (sections.empty()) {
            error.line = lineNumber;
            error.message = "entry outside of any [section]";
            return false;
        }
        IniEntry entry;
        entry.key = TrimText(line.substr(0, equals));
        entry.value = TrimText(line.substr(equals + 1));
        entry.line = lineNumber;
        if (entry.key.empty()) {
            error.line = lineNumber;
            error.message = "entry without a key";
            return false;
        }
        sections.back().entries.push_back(entry);
    }
    return true;
}
