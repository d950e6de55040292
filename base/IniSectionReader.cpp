#include "IniSectionReader.h"

namespace {

ULONGLONG FromFileTime(const FILETIME& time)
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

} // namespace

IniFileStamp IniFileStampOf(const char* path)
{
    IniFileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return stamp;
    stamp.exists = true;
    stamp.writeTime = FromFileTime(data.ftLastWriteTime);
    stamp.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return stamp;
}

ULONGLONG IniSystemNow()
{
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    return FromFileTime(now);
}

std::vector<std::string> ReadIniSectionFromFile(const char* path, const char* section)
{
    // The whole section as "key=value" lines, each ended by a zero, the last by two; a buffer
    // that came back full is made larger and the section read again.
    std::vector<char> buffer(64 * 1024);
    DWORD length = 0;
    for (;;) {
        length = ::GetPrivateProfileSectionA(section, buffer.data(), static_cast<DWORD>(buffer.size()), path);
        if (length + 2 < buffer.size() || buffer.size() >= 16 * 1024 * 1024) break;
        buffer.resize(buffer.size() * 4);
    }
    std::vector<std::string> lines;
    for (size_t at = 0; at < length && buffer[at];) {
        lines.emplace_back(&buffer[at]);
        at += lines.back().size() + 1;
    }
    return lines;
}

std::string IniFoldedName(const char* name)
{
    std::string folded = name ? name : "";
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

namespace {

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

bool IniStampAllowsReuse(const IniFileStamp& cached, const IniFileStamp& current, ULONGLONG now)
{
    if (!(cached == current)) return false;
    if (!current.exists) return true; // no file: the defaults hold until one appears
    // A stamp from the future (a clock set back) is as untrustworthy as a fresh one.
    return now >= current.writeTime && now - current.writeTime >= kIniStampSettleTime;
}

IniSectionReader::IniSectionReader(const char* path, IniReaderUse use)
    : IniSectionReader(path, use, &IniFileStampOf, &IniSystemNow, &ReadIniSectionFromFile)
{}

IniSectionReader::IniSectionReader(const char* path, IniReaderUse use, StampOf stamp, Now now, ReadSection read)
    : m_path(path ? path : ""), m_use(use), m_stamp(std::move(stamp)), m_now(std::move(now)), m_read(std::move(read))
{}

void IniSectionReader::DropWhatTheStampNoLongerVouchesFor()
{
    const IniFileStamp stamp = m_stamp(m_path.c_str());
    // A file that is still settling may be written again under the same stamp: a kept reader
    // reads it again each time. A change after the stamp was taken shows as another stamp at
    // the next lookup.
    const bool trusted = IniStampAllowsReuse(stamp, stamp, m_now());
    if (trusted && m_readTrusted && stamp == m_readAt) return;
    m_sections.clear();
    m_readAt = stamp;
    // What is read now from a file still settling goes at the next lookup, settled or not.
    m_readTrusted = trusted;
}

const IniSectionReader::Section& IniSectionReader::Load(const char* section)
{
    // A reader of one pass asks no stamp: the pass is over before a rewrite could matter, and
    // the language table's load makes some nine hundred lookups.
    if (!m_path.empty() && m_use == IniReaderUse::Kept) DropWhatTheStampNoLongerVouchesFor();
    const std::string name = IniFoldedName(section);
    for (const Section& known : m_sections)
        if (known.name == name) return known;
    Section loaded;
    loaded.name = name;
    const std::vector<std::string> lines =
        m_path.empty() ? std::vector<std::string>() : m_read(m_path.c_str(), section);
    for (const std::string& line : lines) {
        // A line without "=" names no value: a lookup of it gets the default.
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = IniFoldedName(Trimmed(line.substr(0, equals)).c_str());
        // The first entry of a key is the one the profile functions answer with.
        if (!key.empty() && key[0] != ';') loaded.values.emplace(key, WithoutQuotes(Trimmed(line.substr(equals + 1))));
    }
    m_sections.push_back(std::move(loaded));
    return m_sections.back();
}

CString IniSectionReader::Read(const char* section, const char* key, const char* defaultText, size_t bufferSize)
{
    const Section& loaded = Load(section);
    const auto found = loaded.values.find(IniFoldedName(key));
    if (found != loaded.values.end()) return Cut(found->second, bufferSize);
    std::string fallback = defaultText ? defaultText : "";
    while (!fallback.empty() && fallback.back() == ' ') fallback.pop_back();
    return Cut(fallback, bufferSize);
}

bool IniSectionReader::Has(const char* section, const char* key)
{
    const Section& loaded = Load(section);
    return loaded.values.count(IniFoldedName(key)) != 0;
}
