#include "IniSectionPrefetch.h"

#include <map>
#include <utility>

#include "IniSectionReader.h"
#include "classlib/Sync.h"

namespace {

struct KeptSection {
    IniFileStamp stamp;
    std::vector<std::string> lines;
};

// By folded path and section. Filled by a worker, taken by the window thread.
struct Store {
    CCriticalSection lock;
    std::map<std::pair<std::string, std::string>, KeptSection> sections;
};

Store& TheStore()
{
    static auto* store = new Store; // never destroyed: a worker may still fill it at the end
    return *store;
}

} // namespace

void PrefetchIniSections(const char* path, const std::vector<std::string>& sections)
{
    if (!path || !*path) return;
    const IniFileStamp stamp = IniFileStampOf(path);
    if (!stamp.exists) return;
    for (const std::string& section : sections) {
        KeptSection kept{stamp, ReadIniSectionFromFile(path, section.c_str())};
        Store& store = TheStore();
        CSingleLock hold(&store.lock, TRUE);
        store.sections[{IniFoldedName(path), IniFoldedName(section.c_str())}] = std::move(kept);
    }
}

bool TakePrefetchedIniSection(const char* path, const char* section, std::vector<std::string>* lines)
{
    if (!path || !section || !lines) return false;
    KeptSection kept;
    {
        Store& store = TheStore();
        CSingleLock hold(&store.lock, TRUE);
        const auto found = store.sections.find({IniFoldedName(path), IniFoldedName(section)});
        if (found == store.sections.end()) return false;
        kept = std::move(found->second);
        store.sections.erase(found);
    }
    // A file written since, or so lately that a second write could keep its stamp, is read anew.
    if (!IniStampAllowsReuse(kept.stamp, IniFileStampOf(path), IniSystemNow())) return false;
    *lines = std::move(kept.lines);
    return true;
}

void DropPrefetchedIniSections()
{
    Store& store = TheStore();
    CSingleLock hold(&store.lock, TRUE);
    store.sections.clear();
}
