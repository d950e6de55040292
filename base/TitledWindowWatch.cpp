#include "TitledWindowWatch.h"

#include <algorithm>
#include <utility>

namespace {

// The desktop's top-level windows in one request to the window system. A hook reporting each
// window made would be cheaper to poll, but a desktop-wide hook has every program on the desktop
// (this one among them, hundreds of times while its pages are built) report each window it makes.
std::vector<HWND> DesktopTopLevelWindows()
{
    std::vector<HWND> windows;
    ::EnumWindows(
        [](HWND window, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND FindTopLevelWindow(const char* title) { return ::FindWindowA(nullptr, title); }

} // namespace

TitledWindowWatch::TitledWindowWatch() : TitledWindowWatch(FindTopLevelWindow, DesktopTopLevelWindows) {}

TitledWindowWatch::TitledWindowWatch(FindByTitle find, TopLevelWindows list, int fullSearchEvery)
    : m_find(std::move(find)), m_list(std::move(list)), m_fullSearchEvery(fullSearchEvery < 1 ? 1 : fullSearchEvery)
{}

bool TitledWindowWatch::WindowCame(std::vector<HWND> now)
{
    std::sort(now.begin(), now.end());
    const bool came = !std::includes(m_windows.begin(), m_windows.end(), now.begin(), now.end());
    m_windows = std::move(now);
    return came;
}

HWND TitledWindowWatch::Find(const char* title)
{
    const std::string wanted = title ? title : "";
    const bool came = WindowCame(m_list());
    const bool search =
        !m_searched || m_found || wanted != m_title || came || ++m_callsSinceSearch >= m_fullSearchEvery;
    if (!search) return nullptr;
    m_searched = true;
    m_callsSinceSearch = 0;
    m_title = wanted;
    m_found = m_find(title);
    return m_found;
}
