#include "skinui/SkinBackgroundPrefetch.h"

#include "base/TraceLog.h"
#include "classlib/CWinThread.h"
#include "classlib/Clock.h"
#include "classlib/ResourceBitmap.h"
#include "classlib/Sync.h"
#include "skinui/SkinLibrary.h"

const UINT kMainWindowBackgroundIds[kMainWindowBackgroundCount] = {1000, 1001, 1002, 1003, 1100, 1111, 1110, 1112};

namespace {

// Who owns a load: the window thread, until it gives up on a worker still busy; then the
// worker, which frees what it made when it ends.
enum : LONG { kWorking = 0, kFinished = 1, kAbandoned = 2 };

struct BackgroundLoad {
    CString folder;
    CEvent finished{EventReset::Manual, EventState::Unset};
    volatile LONG state = kWorking;
    HMODULE library = nullptr;
    HBITMAP backgrounds[kMainWindowBackgroundCount] = {};

    ~BackgroundLoad()
    {
        for (HBITMAP& background : backgrounds)
            if (background) ::DeleteObject(background);
        if (library) ::FreeLibrary(library);
    }
};

BackgroundLoad* g_load = nullptr; // the window thread's load, if it holds one

UINT LoadBackgrounds(LPVOID param)
{
    auto* load = static_cast<BackgroundLoad*>(param);
    // The library stays loaded while the load is held, so that the window's own load of it
    // finds it mapped.
    load->library = LoadSkinLibraryFrom(load->folder);
    if (load->library) {
        for (std::size_t i = 0; i < kMainWindowBackgroundCount; ++i)
            load->backgrounds[i] =
                KvaLoadResourceBitmapSection(load->library, MAKEINTRESOURCEA(kMainWindowBackgroundIds[i]));
    }
    if (::InterlockedCompareExchange(&load->state, kFinished, kWorking) == kAbandoned) {
        delete load; // nobody waits for it any more
        return 0;
    }
    load->finished.SetEvent();
    return 0;
}

} // namespace

void StartSkinBackgroundPrefetch(const CString& folder)
{
    if (g_load || folder.IsEmpty()) return;
    auto* load = new BackgroundLoad;
    load->folder = folder;
    if (!load->finished.m_hObject || !AfxBeginThread(&LoadBackgrounds, load)) {
        DbgLogText("Skin backgrounds: no loading thread, the window loads them itself");
        delete load;
        return;
    }
    g_load = load;
}

namespace {

// The slot of background `id` once the worker has ended; null when there is none.
HBITMAP* FinishedSlot(UINT id)
{
    if (!g_load) return nullptr;
    if (kva::ClockWait(g_load->finished, kSkinPrefetchWaitMs) != WAIT_OBJECT_0 &&
        ::InterlockedCompareExchange(&g_load->state, kAbandoned, kWorking) == kWorking) {
        DbgLogText("Skin backgrounds: the loading thread did not end in time, the window loads them itself");
        g_load = nullptr; // the worker's now
        return nullptr;
    }
    for (std::size_t i = 0; i < kMainWindowBackgroundCount; ++i)
        if (kMainWindowBackgroundIds[i] == id) return &g_load->backgrounds[i];
    return nullptr;
}

} // namespace

HBITMAP TakePrefetchedSkinBackground(UINT id)
{
    HBITMAP* slot = FinishedSlot(id);
    if (!slot) return nullptr;
    HBITMAP taken = *slot;
    *slot = nullptr;
    return taken;
}

HBITMAP PeekPrefetchedSkinBackgroundForTests(UINT id)
{
    HBITMAP* slot = FinishedSlot(id);
    return slot ? *slot : nullptr;
}

bool SkinBackgroundPrefetchSettledForTests() { return !g_load || kva::ClockWait(g_load->finished, 0) == WAIT_OBJECT_0; }

void DropSkinBackgroundPrefetch()
{
    if (!g_load) return;
    if (::InterlockedCompareExchange(&g_load->state, kAbandoned, kWorking) == kWorking) {
        g_load = nullptr; // the worker frees it when it ends
        return;
    }
    // Finished: the worker set the event as its last use of the load.
    kva::ClockWait(g_load->finished, INFINITE);
    delete g_load;
    g_load = nullptr;
}
