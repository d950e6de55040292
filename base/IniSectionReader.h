#pragma once
// A profile (.ini) file read section by section and looked up key by key, with the answers
// the profile functions give. Each GetPrivateProfileString opens and reads the file anew
// (several round trips to the wineserver under Wine): the language table asks for some nine
// hundred keys at start-up (about a quarter of a second before the first window that way), and
// the timer's pages read the same texts and switches again on every tick. So a section is read
// whole once, and kept while the file's stamp (whether it is there, its last write time and
// size, which cost no round trip to ask) shows the file unchanged.
//
// A reader kept over the program's life does not trust a file written in the last few seconds:
// a second write within the file system's time resolution, to the same size, would leave the
// stamp as it was (so such a file is read again at each lookup until it has settled). A reader
// made for one pass over the file reads each section once and asks for no stamp.
//
// A reader is used by one thread at a time.
#include <windows.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "classlib/CString.h"

// What a reader knows of a file: whether it is there, its last write time and its size.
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

// Whether what was read at stamp `cached` still holds for a file now at `current`, at the time
// `now` (100-ns units since 1601).
bool IniStampAllowsReuse(const IniFileStamp& cached, const IniFileStamp& current, ULONGLONG now);

// The file's stamp as the file system has it now (no round trip to the window server).
IniFileStamp IniFileStampOf(const char* path);
// The system clock in 100-ns units since 1601, as the stamps' write times.
ULONGLONG IniSystemNow();
// The section's lines as GetPrivateProfileSectionA gives them ("key=value", one each), read from
// the file now.
std::vector<std::string> ReadIniSectionFromFile(const char* path, const char* section);

// A key, section or file name for comparing without case: ASCII letters folded (the names are
// plain names, and the locale-aware comparison costs more than a whole read).
std::string IniFoldedName(const char* name);

// How long a reader lives, which decides whether a file written just now is trusted.
enum class IniReaderUse {
    OnePass, // made for one pass over the file, then dropped (the language table's load)
    Kept, // asked again and again over the program's life (the timer's texts and switches)
};

class IniSectionReader {
public:
    using StampOf = std::function<IniFileStamp(const char* path)>;
    using Now = std::function<ULONGLONG()>;
    // The section's lines as GetPrivateProfileSectionA gives them ("key=value", one each).
    using ReadSection = std::function<std::vector<std::string>(const char* path, const char* section)>;

    // A null or empty path is no file: every lookup gets its default (the profile functions
    // would look in the Windows folder). The file system's stamps, the system clock and
    // GetPrivateProfileSectionA.
    explicit IniSectionReader(const char* path, IniReaderUse use = IniReaderUse::OnePass);
    IniSectionReader(const char* path, IniReaderUse use, StampOf stamp, Now now, ReadSection read);

    // What GetPrivateProfileStringA(section, key, defaultText, <buffer of bufferSize>, path)
    // puts into its buffer: the first entry of that key (names compared without case), blanks
    // around it and one pair of enclosing quotes taken off; else the default (null reads as
    // empty) without trailing blanks; either cut to bufferSize - 1 characters. Section and
    // key are not null (a null one asks the profile functions for a list of names).
    CString Read(const char* section, const char* key, const char* defaultText, size_t bufferSize);
    // Whether the file has an entry of that key in that section (an empty value counts), so
    // that a caller can tell a key left empty from a key the file lacks.
    bool Has(const char* section, const char* key);

private:
    struct Section {
        std::string name; // folded
        std::unordered_map<std::string, std::string> values; // by folded key
    };
    const Section& Load(const char* section);
    void DropWhatTheStampNoLongerVouchesFor();

    std::string m_path;
    IniReaderUse m_use;
    StampOf m_stamp;
    Now m_now;
    ReadSection m_read;
    IniFileStamp m_readAt; // the stamp the kept sections were read at (a kept reader's)
    bool m_readTrusted = false; // whether that stamp could be trusted when they were read
    std::vector<Section> m_sections;
};
