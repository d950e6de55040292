#include "skinkit/ShippedEnglish.h"

#include <cstddef>
#include <string>
#include <vector>

// The file's bytes, made at build time from the shipped file (cmake/EmbedFile.cmake).
extern const unsigned char kShippedEnglishLanguageFile[];
extern const std::size_t kShippedEnglishLanguageFileSize;

namespace {

std::string Trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The lines of the first section of that name (compared without case) that carry a value, as
// GetPrivateProfileSectionA gives them; none when the copy lacks the section.
std::vector<std::string> SectionLines(const char* section)
{
    const std::string text(reinterpret_cast<const char*>(kShippedEnglishLanguageFile), kShippedEnglishLanguageFileSize);
    const std::string wanted = IniFoldedName(section);
    std::vector<std::string> lines;
    bool inside = false, seen = false;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trimmed(text.substr(at, end - at));
        at = end + 1;
        if (!line.empty() && line.front() == '[') {
            if (seen) break;
            const size_t close = line.find(']');
            inside = close != std::string::npos && IniFoldedName(Trimmed(line.substr(1, close - 1)).c_str()) == wanted;
            seen = inside;
            continue;
        }
        if (inside && !line.empty() && line.front() != ';') lines.push_back(line);
    }
    return lines;
}

} // namespace

IniSectionReader ShippedEnglishReader()
{
    // A name that is no file: the reader asks nothing of the file system.
    return IniSectionReader(
        "<built-in English>", IniReaderUse::OnePass, [](const char*) { return IniFileStamp(); },
        [] { return ULONGLONG(0); }, [](const char*, const char* section) { return SectionLines(section); });
}
