#pragma once
// Remembers what INI values read as while their file stays the same. The program reads its
// text and switch files again on timer ticks; each read through the system opens the file to
// see whether it changed (several round trips to the wineserver under Wine), while asking
// for the file's time stamp and size costs none. So an answer is reused while the file's
// stamp is unchanged, and read afresh once it differs. A file written in the last few seconds
// is not trusted this way: a second write within the file system's time resolution, to the
// same size, would leave the stamp as it was (so such a file is read through each time until
// it has settled).
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "classlib/Sync.h"

// What the cache knows of a file: whether it is there, its last write time and its size.
struct IniFileStamp {
    bool exists = false;
    ULONGLONG writeTime = 0; // 100-ns units since 1601, as FILETIME
    ULONGLONG size = 0;

    bool operator==(const IniFileStamp& other) const
    {
        return exists == other.exists && writeTime == other.writeTime && size == other.size;
    }
};

// How long after its last write a file's stamp is trusted, in 100-ns units.
constexpr ULONGLONG kIniStampSettleTime = 2ULL * 10000000ULL;

// Whether an answer read at stamp `cached` still holds for a file now at `current`, at the
// time `now` (100-ns units since 1601).
bool IniStampAllowsReuse(const IniFileStamp& cached, const IniFileStamp& current, ULONGLONG now);

class IniReadCache {
public:
    using StampOf = std::function<IniFileStamp(const char* path)>;
    using Now = std::function<ULONGLONG()>;
    // Reads one value as GetPrivateProfileString does into a buffer of `capacity` bytes.
    using ReadValue = std::function<std::string(const char* path, const char* section, const char* key,
                                                const char* defaultText, DWORD capacity)>;

    IniReadCache(); // the file system's stamps, the system clock, GetPrivateProfileStringA
    IniReadCache(StampOf stamp, Now now, ReadValue read);

    // The value as a buffer of `capacity` bytes receives it (at most capacity - 1 characters).
    // Path, section and key are not null (a null section or key asks for a list of names).
    std::string Read(const char* path, const char* section, const char* key, const char* defaultText, DWORD capacity);

private:
    using Query = std::tuple<std::string, std::string, std::string, DWORD>; // section, key, default, capacity
    struct File {
        IniFileStamp stamp;
        std::map<Query, std::string> answers;
    };

    StampOf m_stamp;
    Now m_now;
    ReadValue m_read;
    CCriticalSection m_lock;
    std::map<std::string, File> m_files;
};
