#pragma once
// Looks for a top-level window of another program by its title, again and again (the polling
// timer's search for the companion program's window), without asking the window system each
// time. A search by title asks every window of the desktop for its title, one round trip each;
// the answer "not there" can only change when a window is made or retitled. So a search runs
// when a window was made since the last one (the system reports that), when
// the last search found the window (it may have gone), when the title asked for changes, and
// at least on every `fullSearchEvery`-th call (a window that took the title later, which the
// system does not report); otherwise the last answer, "not there", stands.
// The reports are asked for at the second call, not the first, and that call searches too. The
// first comes while the program builds its windows, and while reports are asked for, every
// window made on the desktop costs its maker a round trip to the window system.
#include <windows.h>

#include <functional>
#include <string>

class TitledWindowWatch {
public:
    using FindByTitle = std::function<HWND(const char*)>;
    using CreationCount = std::function<unsigned()>; // grows with each window made

    static constexpr int kFullSearchEvery = 10;

    TitledWindowWatch(); // FindWindow, and the system's reports of windows made
    TitledWindowWatch(FindByTitle find, CreationCount created, int fullSearchEvery = kFullSearchEvery);

    // The window titled `title` (exact, as FindWindow matches), or null.
    HWND Find(const char* title);

private:
    FindByTitle m_find;
    CreationCount m_created;
    int m_fullSearchEvery;
    bool m_searched = false;
    bool m_watching = false; // the count of windows made has been read
    int m_callsSinceSearch = 0;
    unsigned m_createdAtSearch = 0;
    std::string m_title;
    HWND m_found = nullptr;
};
