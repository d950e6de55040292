#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TitledWindowWatch.h"

namespace {

HWND W(int n) { return reinterpret_cast<HWND>(static_cast<intptr_t>(n)); }

// A desktop reduced to what the watch sees: the answer of a search and the list of top-level
// windows; it records which titles were searched for.
struct FakeDesktop {
    HWND answer = nullptr;
    std::vector<HWND> windows;
    std::vector<std::string> searches;

    TitledWindowWatch Watch(int fullSearchEvery)
    {
        return TitledWindowWatch(
            [this](const char* title) {
                searches.push_back(title);
                return answer;
            },
            [this] { return windows; }, fullSearchEvery);
    }
};

} // namespace

// Each step: the desktop's windows, the title asked for, whether the watch searched, and its
// answer.
TEST(TitledWindowWatch, SearchesOnlyWhenTheAnswerMayHaveChanged)
{
    FakeDesktop desktop;
    TitledWindowWatch watch = desktop.Watch(3);
    struct Step {
        const char* label;
        std::vector<HWND> windows;
        HWND answer;
        const char* title;
        bool searched;
        HWND found;
    } const steps[] = {
        {"first call", {W(2), W(1)}, nullptr, "Companion", true, nullptr},
        {"the same windows, listed in another order", {W(1), W(2)}, nullptr, "Companion", false, nullptr},
        {"a window came", {W(1), W(3), W(2)}, nullptr, "Companion", true, nullptr},
        {"a window went", {W(1), W(3)}, nullptr, "Companion", false, nullptr},
        {"nothing came, yet every third call searches", {W(1), W(3)}, W(7), "Companion", false, nullptr},
        {"the third call since the last search", {W(1), W(3)}, W(7), "Companion", true, W(7)},
        {"a found window is looked for again", {W(1), W(3)}, nullptr, "Companion", true, nullptr},
        {"another title", {W(1), W(3)}, nullptr, "Other", true, nullptr},
        {"nothing came", {W(1), W(3)}, nullptr, "Other", false, nullptr},
        {"one went and another came", {W(1), W(9)}, W(9), "Other", true, W(9)},
        {"an empty desktop", {}, nullptr, "Other", true, nullptr},
        {"still empty", {}, nullptr, "Other", false, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        desktop.windows = step.windows;
        desktop.answer = step.answer;
        desktop.searches = {"sentinel"};
        desktop.searches.clear();
        EXPECT_EQ(step.found, watch.Find(step.title));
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
    // The new window is in the desktop's list: the next call searches.
    EXPECT_EQ(window, watch.Find(title));
    ::DestroyWindow(window);
    EXPECT_EQ(nullptr, watch.Find(title));
}
