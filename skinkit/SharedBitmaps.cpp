/*
 * Loads each module bitmap at its first request and answers later ones from a map behind one lock.
 */
#include "skinkit/SharedBitmaps.h"

#include <map>
#include <utility>

#include "classlib/Sync.h"
#include "skinkit/SkinDrawing.h"

namespace {

struct SharedBitmapStore {
    CCriticalSection lock;
    std::map<std::pair<HMODULE, UINT>, HBITMAP> loaded;
};

SharedBitmapStore& Store()
{
    static SharedBitmapStore* store = new SharedBitmapStore; // kept for the process's life, as its pictures
    return *store;
}

} // namespace

HBITMAP SharedModuleBitmap(HMODULE module, UINT id)
{
    SharedBitmapStore& store = Store();
    // Held through the load too, or two threads asking for the same new picture could each load
    // it.
    CSingleLock hold(&store.lock, TRUE);
    const auto key = std::make_pair(module, id);
    auto found = store.loaded.find(key);
    if (found != store.loaded.end()) return found->second;
    HBITMAP bitmap = LoadModuleBitmap(module, id);
    if (bitmap) store.loaded.emplace(key, bitmap);
    return bitmap;
}
