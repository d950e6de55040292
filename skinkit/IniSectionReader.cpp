#include "IniSectionReader.h"

#include <windows.h>

#include <cstring>

namespace {

// Names compared without case, ASCII letters folded: key and section names are plain names,
// and the locale-aware comparison costs more than the whole read.
std::string Folded(const char* name)
{
    std::string folded = name ? name : "";
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

std::string Trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string WithoutQuotes(const std::string& value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

CString Cut(const std::string& text, size_t bufferSize)
{
    if (bufferSize == 0) return CString();
    return CString(text.substr(0, bufferSize - 1).c_str());
}

} // namespace

IniSectionReader::IniSectionReader(const char* path) : m_path(path ? path : "") {}

const IniSectionReader::Section& IniSectionReader::Load(const char* section)
{
    const std::string name = Folded(section);
    for (const Section& known : m_sections)
        if (known.name == name) return known;
    Section loaded;
    loaded.name = name;
    if (!m_path.empty()) {
        // The whole section as "key=value" lines, each ended by a zero, the last by two; a
        // buffer that came back full is made larger and the section read again.
        std::vector<char> buffer(64 * 1024);
        DWORD length = 0;
        for (;;) {
            length = ::GetPrivateProfileSectionA(section, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                 m_path.c_str());
            if (length + 2 < buffer.size() || buffer.size() >= 16 * 1024 * 1024) break;
            buffer.resize(buffer.size() * 4);
        }
        for (size_t at = 0; at < length && buffer[at];) {
            const std::string line(&buffer[at]);
            at += line.size() + 1;
            // A line without "=" names no value: a lookup of it gets the default.
            const size_t equals = line.find('=');
            if (equals == std::string::npos) continue;
            const std::string key = Folded(Trimmed(line.substr(0, equals)).c_str());
            // The first entry of a key is the one the profile functions answer with.
            if (!key.empty() && key[0] != ';')
                loaded.values.emplace(key, WithoutQuotes(Trimmed(line.substr(equals + 1))));
        }
    }
    m_sections.push_back(std::move(loaded));
    return m_sections.back();
}

CString IniSectionReader::Read(const char* section, const char* key, const char* defaultText, size_t bufferSize)
{
    const Section& loaded = Load(section);
    const auto found = loaded.values.find(Folded(key));
    if (found != loaded.values.end()) return Cut(found->second, bufferSize);
    std::string fallback = defaultText ? defaultText : "";
    while (!fallback.empty() && fallback.back() == ' ') fallback.pop_back();
    return Cut(fallback, bufferSize);
}
