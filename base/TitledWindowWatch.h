#pragma once
// Looks for a top-level window of another program by its title, again and again (the polling
// timer's search for the companion program's window), without asking the window system each
// time. A search by title asks every top-level window of the desktop for its title, one round
// trip each; the answer "not there" can only change when a window comes or is retitled. So a
// search runs when the desktop's list of top-level windows (one round trip) holds a window it did
// not hold at the last call, when the last search found the window (it may have gone), when the
// title asked for changes, and at least on every `fullSearchEvery`-th call (a window that took
// the title later); otherwise the last answer, "not there", stands.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class TitledWindowWatch {
public:
    using FindByTitle = std::function<HWND(const char*)>;
    using TopLevelWindows = std::function<std::vector<HWND>()>;

    static constexpr int kFullSearchEvery = 10;

    TitledWindowWatch(); // FindWindow, and EnumWindows for the list
    TitledWindowWatch(FindByTitle find, TopLevelWindows list, int fullSearchEvery = kFullSearchEvery);

    // The window titled `title` (exact, as FindWindow matches), or null.
    HWND Find(const char* title);

private:
    // True when `now` holds a window that the list of the last call did not; keeps `now`.
    bool WindowCame(std::vector<HWND> now);

    FindByTitle m_find;
    TopLevelWindows m_list;
    int m_fullSearchEvery;
    bool m_searched = false;
    int m_callsSinceSearch = 0;
    std::vector<HWND> m_windows; // sorted
    std::string m_title;
    HWND m_found = nullptr;
};
