#include "base/IniReadCache.h"

#include <vector>

namespace {

ULONGLONG FromFileTime(const FILETIME& time)
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

IniFileStamp FileStamp(const char* path)
{
    IniFileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return stamp;
    stamp.exists = true;
    stamp.writeTime = FromFileTime(data.ftLastWriteTime);
    stamp.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return stamp;
}

ULONGLONG SystemNow()
{
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    return FromFileTime(now);
}

std::string SystemRead(const char* path, const char* section, const char* key, const char* defaultText, DWORD capacity)
{
    std::vector<char> buffer(capacity ? capacity : 1, '\0');
    ::GetPrivateProfileStringA(section, key, defaultText, buffer.data(), capacity, path);
    buffer.back() = '\0';
    return std::string(buffer.data());
}

} // namespace

bool IniStampAllowsReuse(const IniFileStamp& cached, const IniFileStamp& current, ULONGLONG now)
{
    if (!(cached == current)) return false;
    if (!current.exists) return true; // no file: the defaults hold until one appears
    // A stamp from the future (a clock set back) is as untrustworthy as a fresh one.
    return now >= current.writeTime && now - current.writeTime >= kIniStampSettleTime;
}

IniReadCache::IniReadCache() : IniReadCache(&FileStamp, &SystemNow, &SystemRead) {}

IniReadCache::IniReadCache(StampOf stamp, Now now, ReadValue read)
    : m_stamp(std::move(stamp)), m_now(std::move(now)), m_read(std::move(read))
{}

std::string IniReadCache::Read(const char* path, const char* section, const char* key, const char* defaultText,
                               DWORD capacity)
{
    if (!defaultText) defaultText = "";
    CSingleLock guard(&m_lock, TRUE);
    const IniFileStamp stamp = m_stamp(path);
    File& file = m_files[path];
    // Answers are kept only when read from a settled file: while the stamp may still hide a
    // rewrite, an answer could be older than the stamp says. A change after the stamp was taken
    // shows as another stamp at the next call.
    const bool settled = IniStampAllowsReuse(stamp, stamp, m_now());
    const Query query(section, key, defaultText, capacity);
    if (settled && file.stamp == stamp) {
        auto found = file.answers.find(query);
        if (found != file.answers.end()) return found->second;
    } else {
        file.answers.clear();
        file.stamp = stamp;
    }
    std::string value = m_read(path, section, key, defaultText, capacity);
    if (settled) file.answers[query] = value;
    return value;
}
