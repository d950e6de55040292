#pragma once
// Tells whether anything below a registry key may have changed, without asking the registry.
// The polling timer reads values that other programs leave for it (a restart request, a
// profile to link) and tests a key's rights on its ticks; each such read is a round trip to
// the registry, while the answer changes only when somebody writes. The system signals an
// event on each change below the key (values, subkeys, their deletion or rights), a waiting
// thread of the pool counts the signals, and the next reader asks for the next change and moves
// the count. A reader keeps its answer with the count it read it at, and reads again once the
// count has moved.
//
// A key that does not exist is watched through its nearest existing parent, so that its
// creation counts as a change; an existing key's parent is watched for the key's deletion.
// When no watch can be set up, every call counts as a change: readers then read every time, as
// without the watch.
#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "classlib/Sync.h"

class RegistryChangeWatch {
public:
    // Called by an arming once it asked for the key's changes (a test makes a change there);
    // null in the program.
    static void (*s_pfnAfterAskingForTheKey)(const RegistryChangeWatch& watch);
    // The system's reports counted so far, without arming (for that test).
    unsigned long CountedSoFar() const { return m_onWatched.reports + m_onParent.reports; }

    // `view` is 0, KEY_WOW64_64KEY or KEY_WOW64_32KEY.
    RegistryChangeWatch(HKEY root, const char* path, REGSAM view = 0);
    ~RegistryChangeWatch();
    RegistryChangeWatch(const RegistryChangeWatch&) = delete;
    RegistryChangeWatch& operator=(const RegistryChangeWatch&) = delete;

    // A number that moves after every change below the key. Take it before reading: a change
    // during the read then shows at the next call.
    unsigned long Generation();
    // Counts a change the program made itself below the key at once: the system's report of it
    // comes a moment later.
    void CountOwnChange() { ++m_changes; }

private:
    // One request to the system, with an event of its own: a request is made again only once
    // its own report came. (Asking again while a request is pending queues one more report of
    // the same change on some systems, and one event shared by two requests can be reset by
    // the asking of the other, which would lose a report.)
    struct Request {
        HANDLE changed = nullptr; // auto-reset, signalled by the system
        HANDLE wait = nullptr;
        std::atomic<unsigned long> reports{0}; // counted by a thread of the pool
        std::atomic<unsigned long> seen{0}; // written under m_lock
        bool pending = false; // under m_lock: asked, and not reported since
        bool Start(); // the event and its wait
        bool AskUnlessPending(HKEY key, BOOL subtree, DWORD filter); // under m_lock; false when refused
        void Stop();
        bool Reported() const { return reports != seen; }
    };
    static void CALLBACK CountReport(void* request, BOOLEAN timedOut);
    bool Arm(); // under m_lock: asks for the next changes, (re)opening what is watched when needed
    void RetireWatched();

    HKEY m_root;
    std::string m_path;
    REGSAM m_view;
    CCriticalSection m_lock;
    HKEY m_watched = nullptr; // the key, or while it is missing its nearest existing parent
    HKEY m_parent = nullptr; // the key's parent, for the key's own deletion
    bool m_watchingKey = false;
    std::vector<HKEY> m_retired; // handles of what was watched before (a key deleted since)
    Request m_onWatched;
    Request m_onParent;
    std::atomic<unsigned long> m_changes{0}; // what readers get
    std::atomic<bool> m_broken{false};
};

// One answer kept with the count of a watch it was read at: read again once the count moved.
template <typename T>
class WatchedAnswer {
public:
    explicit WatchedAnswer(RegistryChangeWatch& watch) : m_watch(watch) {}

    template <typename Read>
    T Get(Read read)
    {
        CSingleLock guard(&m_lock, TRUE);
        const unsigned long generation = m_watch.Generation();
        if (!m_known || generation != m_generation) {
            m_value = read();
            m_generation = generation;
            m_known = true;
        }
        return m_value;
    }

private:
    RegistryChangeWatch& m_watch;
    CCriticalSection m_lock;
    bool m_known = false;
    unsigned long m_generation = 0;
    T m_value{};
};
