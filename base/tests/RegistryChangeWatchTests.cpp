#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/RegistryChangeWatch.h"
#include "classlib/CRegKey.h"

namespace {

// A private key of the current user, removed with everything below it at the end.
class WatchedKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_base = "Software\\KvaWatchTest_" + std::to_string(::GetCurrentProcessId());
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_base.c_str());
    }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, m_base.c_str()); }

    std::string Path(const char* below) const { return m_base + (*below ? "\\" : "") + below; }
    void Make(const char* below) const
    {
        CRegKey key;
        ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_CURRENT_USER, Path(below).c_str()));
    }
    void SetValue(const char* below, const char* name, const char* text) const
    {
        ASSERT_EQ(ERROR_SUCCESS, ::RegSetKeyValueA(HKEY_CURRENT_USER, Path(below).c_str(), name, REG_SZ, text,
                                                   static_cast<DWORD>(std::strlen(text) + 1)));
    }

    // Waits for the system's report of a change: the count moves within a few seconds, or the
    // watch missed it.
    static bool Moves(RegistryChangeWatch& watch, unsigned long from)
    {
        for (int i = 0; i < 1000; ++i) {
            if (watch.Generation() != from) return true;
            ::Sleep(5);
        }
        return false;
    }

    std::string m_base;
};

} // namespace

TEST_F(WatchedKeys, EveryKindOfChangeBelowTheKeyMovesTheCount)
{
    Make("watched");
    RegistryChangeWatch watch(HKEY_CURRENT_USER, Path("watched").c_str());
    const unsigned long start = watch.Generation();
    EXPECT_EQ(start, watch.Generation()); // nothing happened

    // Changes beside the key are not its own (a key made beside is a change of the parent's
    // subkeys, which could be the watched key's deletion).
    unsigned long before = watch.Generation();
    Make("beside");
    ASSERT_TRUE(Moves(watch, before));
    const unsigned long settled = watch.Generation();
    SetValue("beside", "v", "1");
    SetValue("watched", "marker", "1"); // a change that is reported after the one beside
    ASSERT_TRUE(Moves(watch, settled));
    ::Sleep(200); // a second report of the marker would come within this
    const unsigned long afterMarker = watch.Generation();
    EXPECT_EQ(settled + 1, afterMarker) << "one change is read once";
    SetValue("beside", "v", "2");
    ::Sleep(200);
    EXPECT_EQ(afterMarker, watch.Generation());
    // Another key made beside is read once as well, though the parent's request stayed asked
    // through the marker's report and its reading.
    const unsigned long beforeSecond = watch.Generation();
    Make("beside2");
    ASSERT_TRUE(Moves(watch, beforeSecond));
    ::Sleep(200);
    EXPECT_EQ(beforeSecond + 1, watch.Generation()) << "one change is read once";

    struct Step {
        const char* label;
        std::function<void()> change;
    } const steps[] = {
        {"a value set", [&] { SetValue("watched", "v", "1"); }},
        {"a value deleted", [&] { ::RegDeleteKeyValueA(HKEY_CURRENT_USER, Path("watched").c_str(), "v"); }},
        {"a subkey made", [&] { Make("watched\\sub"); }},
        {"a value set in the subkey", [&] { SetValue("watched\\sub", "w", "2"); }},
        {"the subkey deleted", [&] { ::RegDeleteTreeA(HKEY_CURRENT_USER, Path("watched\\sub").c_str()); }},
        {"the key itself deleted", [&] { ::RegDeleteTreeA(HKEY_CURRENT_USER, Path("watched").c_str()); }},
        {"the key made again", [&] { Make("watched"); }},
        {"a value set in the new key", [&] { SetValue("watched", "v", "3"); }},
    };
    for (const Step& step : steps) {
        const unsigned long before = watch.Generation();
        step.change();
        EXPECT_TRUE(Moves(watch, before)) << step.label;
    }
}

// A report uses its request up; the next reader asks again. A change that comes after a report
// was counted and read, but before the request is made again, is reported by nothing: the
// arming itself must count, or the reader keeps what it read until some other change.
std::string g_changedKey; // where the change made during an arming goes
TEST_F(WatchedKeys, AChangeBeforeTheRequestIsMadeAgainIsReadAfterTheArming)
{
    Make("watched");
    g_changedKey = Path("watched");
    RegistryChangeWatch watch(HKEY_CURRENT_USER, Path("watched").c_str());
    WatchedAnswer<std::string> answer(watch);
    auto read = [] {
        char text[16] = "#sentinel#";
        DWORD size = sizeof text;
        if (::RegGetValueA(HKEY_CURRENT_USER, g_changedKey.c_str(), "v", RRF_RT_REG_SZ, nullptr, text, &size) !=
            ERROR_SUCCESS)
            return std::string();
        return std::string(text);
    };
    auto seen = [&](const char* wanted) {
        for (int i = 0; i < 1000; ++i) {
            if (answer.Get(read) == wanted) return true;
            ::Sleep(5);
        }
        return false;
    };
    EXPECT_EQ("", answer.Get(read));
    // The reader that learns of this change arms again; once the key's request is made, another
    // change uses it up and is counted before the reader reads: its request is to be made again.
    RegistryChangeWatch::s_pfnAfterAskingForTheKey = [](const RegistryChangeWatch& armed) {
        RegistryChangeWatch::s_pfnAfterAskingForTheKey = nullptr; // once
        const unsigned long before = armed.CountedSoFar();
        ::RegSetKeyValueA(HKEY_CURRENT_USER, g_changedKey.c_str(), "other", REG_SZ, "1", 2);
        for (int i = 0; i < 1000 && armed.CountedSoFar() == before; ++i) ::Sleep(5);
    };
    SetValue("watched", "v", "1");
    EXPECT_TRUE(seen("1"));
    const bool changedDuringArming = RegistryChangeWatch::s_pfnAfterAskingForTheKey == nullptr;
    RegistryChangeWatch::s_pfnAfterAskingForTheKey = nullptr;
    ASSERT_TRUE(changedDuringArming);
    // Written while the key's request is used up and not yet made again.
    SetValue("watched", "v", "2");
    EXPECT_TRUE(seen("2")) << "a change before the request was made again stayed unread";
}

TEST_F(WatchedKeys, AMissingKeyIsWatchedThroughItsParentUntilItIsMade)
{
    Make("");
    RegistryChangeWatch watch(HKEY_CURRENT_USER, Path("not\\yet").c_str());
    unsigned long before = watch.Generation();
    Make("not\\yet");
    ASSERT_TRUE(Moves(watch, before));
    before = watch.Generation();
    SetValue("not\\yet", "v", "1");
    EXPECT_TRUE(Moves(watch, before));
}

TEST(WatchedAnswer, ReadsAgainOnlyAfterTheCountMoved)
{
    const std::string path = "Software\\KvaWatchAnswer_" + std::to_string(::GetCurrentProcessId());
    CRegKey key;
    ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_CURRENT_USER, path.c_str()));
    RegistryChangeWatch watch(HKEY_CURRENT_USER, path.c_str());
    WatchedAnswer<int> answer(watch);
    int reads = 0;
    auto read = [&] { return ++reads; };
    EXPECT_EQ(1, answer.Get(read));
    EXPECT_EQ(1, answer.Get(read));
    EXPECT_EQ(1, reads);
    const unsigned long before = watch.Generation();
    ASSERT_EQ(ERROR_SUCCESS, key.SetStringValue("v", "1"));
    for (int i = 0; i < 1000 && watch.Generation() == before; ++i) ::Sleep(5);
    EXPECT_EQ(2, answer.Get(read));
    EXPECT_EQ(2, answer.Get(read));
    key.Close();
    ::RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
}

// The polled read of the program's key: another program's request shows once reported, one
// written through WriteAppRegString at once.
TEST(ReadAppRegTextPolled, FollowsOtherProgramsAndOwnWrites)
{
    const CString savedFolder = g_strInstallFolder;
    g_strInstallFolder.Format("KvaPolledTest_%lu", ::GetCurrentProcessId());
    const CString subkey = CString(kAppRegKey) + "\\" + g_strInstallFolder;
    {
        CRegKey key;
        ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_LOCAL_MACHINE, subkey));
    }
    const char* name = "KvaPolledRequest";
    EXPECT_STREQ("", ReadAppRegTextPolled(name));

    ASSERT_EQ(ERROR_SUCCESS, ::RegSetKeyValueA(HKEY_LOCAL_MACHINE, subkey, name, REG_SZ, "2", 2));
    bool seen = false;
    for (int i = 0; i < 1000 && !seen; ++i) {
        seen = ReadAppRegTextPolled(name) == "2";
        if (!seen) ::Sleep(5);
    }
    EXPECT_TRUE(seen);

    WriteAppRegString(kAppRegKey, name, "0");
    EXPECT_STREQ("0", ReadAppRegTextPolled(name));
    // A smaller buffer is a question of its own: "10" does not fit two bytes.
    WriteAppRegString(kAppRegKey, name, "10");
    EXPECT_STREQ("", ReadAppRegTextPolled(name, 2));
    EXPECT_STREQ("10", ReadAppRegTextPolled(name));

    ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, subkey);
    g_strInstallFolder = savedFolder;
}
