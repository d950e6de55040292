#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TitledWindowWatch.h"

namespace {

HWND W(int n) { return reinterpret_cast<HWND>(static_cast<intptr_t>(n)); }

// A desktop reduced to what the watch sees: the answer of a search and the count of windows
// made; it records which titles were searched for.
struct FakeDesktop {
    HWND answer = nullptr;
    unsigned made = 0;
    int countReads = 0;
    std::vector<std::string> searches;

    TitledWindowWatch Watch(int fullSearchEvery)
    {
        return TitledWindowWatch(
            [this](const char* title) {
                searches.push_back(title);
                return answer;
            },
            [this] {
                ++countReads;
                return made;
            },
            fullSearchEvery);
    }
};

} // namespace

// Each step: what changed on the desktop, the title asked for, whether the watch searched, and
// its answer.
TEST(TitledWindowWatch, SearchesOnlyWhenTheAnswerMayHaveChanged)
{
    FakeDesktop desktop;
    TitledWindowWatch watch = desktop.Watch(3);
    struct Step {
        const char* label;
        unsigned made;
        HWND answer;
        const char* title;
        bool searched;
        HWND found;
    } const steps[] = {
        {"first call: the count is not asked for yet", 5, nullptr, "Companion", true, nullptr},
        {"second call: the count is asked for, and the windows made since are searched", 5, nullptr, "Companion", true,
         nullptr},
        {"nothing made", 5, nullptr, "Companion", false, nullptr},
        {"a window was made", 6, nullptr, "Companion", true, nullptr},
        {"nothing made", 6, nullptr, "Companion", false, nullptr},
        {"nothing made, yet every third call searches", 6, W(7), "Companion", false, nullptr},
        {"the third call since the last search", 6, W(7), "Companion", true, W(7)},
        {"a found window is looked for again", 6, nullptr, "Companion", true, nullptr},
        {"another title", 6, nullptr, "Other", true, nullptr},
        {"nothing made", 6, nullptr, "Other", false, nullptr},
        {"made, and found", 7, W(9), "Other", true, W(9)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        desktop.made = step.made;
        desktop.answer = step.answer;
        desktop.searches = {"sentinel"};
        desktop.searches.clear();
        const bool first = &step == &steps[0];
        desktop.countReads = 0;
        EXPECT_EQ(step.found, watch.Find(step.title));
        EXPECT_EQ(first ? 0 : 1, desktop.countReads);
        EXPECT_EQ(step.searched ? std::vector<std::string>{step.title} : std::vector<std::string>{}, desktop.searches);
    }
}

TEST(TitledWindowWatch, FindsARealWindowAndForgetsItWhenItIsDestroyed)
{
    const char* title = "KVA titled window watch test";
    TitledWindowWatch watch;
    EXPECT_EQ(nullptr, watch.Find(title));
    HWND window = ::CreateWindowExA(0, "STATIC", title, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    // The report of the new window comes through the message queue; the periodic search finds
    // it in any case.
    HWND found = nullptr;
    for (int i = 0; i < TitledWindowWatch::kFullSearchEvery && !found; ++i) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
        found = watch.Find(title);
    }
    EXPECT_EQ(window, found);
    ::DestroyWindow(window);
    EXPECT_EQ(nullptr, watch.Find(title));
}
