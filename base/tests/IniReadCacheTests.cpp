/*
 * Checks when a cached ini answer may be used again and when the file must be read anew. The rule
 * itself is tested first on pairs of stamps, then the cache is run on a FakeFile whose stamp,
 * clock and value the test moves by hand while it counts the reads that went through. The last
 * test repeats the main case on a real file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFolder.h"
#include "base/IniReadCache.h"

namespace {

// File times count in units of 100 nanoseconds, so one second is ten million.
constexpr ULONGLONG kSecond = 10000000ULL;

IniFileStamp Stamp(ULONGLONG writeTime, ULONGLONG size) { return IniFileStamp{true, writeTime, size}; }

// A file reduced to what the cache sees: its stamp, the clock and its values; it counts the
// reads that went through to the file.
struct FakeFile {
    // Written at 100 s with the clock at 200 s, so by default the stamp has long settled and
    // answers can be reused.
    IniFileStamp stamp = Stamp(100 * kSecond, 10);
    ULONGLONG now = 200 * kSecond;
    std::string value = "first";
    std::vector<std::string> reads; // "section/key/default/capacity"

    // The three functions hold a pointer to this object: it must outlive the cache and stay in
    // place, and a change to its fields counts from the next read.
    IniReadCache Cache()
    {
        return IniReadCache(
            [this](const char*) { return stamp; }, [this] { return now; },
            [this](const char*, const char* section, const char* key, const char* dflt, DWORD capacity) {
                reads.push_back(std::string(section) + "/" + key + "/" + dflt + "/" + std::to_string(capacity));
                return value;
            });
    }
};

} // namespace

// A stamp must be equal in time and size and also old enough. The limit is inclusive: an age of
// exactly kIniStampSettleTime allows reuse, one unit less does not.
TEST(IniStampAllowsReuse, OnlyAnUnchangedSettledStampOrAStillMissingFile)
{
    const ULONGLONG now = 1000 * kSecond;
    const IniFileStamp missing;
    struct Case {
        const char* label;
        IniFileStamp cached, current;
        bool reuse;
    } const cases[] = {
        {"unchanged, written long ago", Stamp(900 * kSecond, 5), Stamp(900 * kSecond, 5), true},
        {"unchanged, settled just now", Stamp(now - kIniStampSettleTime, 5), Stamp(now - kIniStampSettleTime, 5), true},
        {"unchanged but written within the settle time", Stamp(now - kIniStampSettleTime + 1, 5),
         Stamp(now - kIniStampSettleTime + 1, 5), false},
        {"unchanged but written in the future", Stamp(now + kSecond, 5), Stamp(now + kSecond, 5), false},
        {"written again", Stamp(900 * kSecond, 5), Stamp(901 * kSecond, 5), false},
        {"same time, other size", Stamp(900 * kSecond, 5), Stamp(900 * kSecond, 6), false},
        {"still missing", missing, missing, true},
        {"made since", missing, Stamp(900 * kSecond, 5), false},
        {"removed since", Stamp(900 * kSecond, 5), missing, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.reuse, IniStampAllowsReuse(c.cached, c.current, now)) << c.label;
}

TEST(IniReadCache, ReadsThroughOncePerQueryUntilTheFileChanges)
{
    FakeFile file;
    IniReadCache cache = file.Cache();
    EXPECT_EQ("first", cache.Read("a.ini", "s", "k", "d", 512));
    EXPECT_EQ("first", cache.Read("a.ini", "s", "k", "d", 512));
    EXPECT_EQ(1u, file.reads.size());

    // Another default, capacity, key or file is another question.
    cache.Read("a.ini", "s", "k", "other", 512);
    // Capacity belongs to the question because a short buffer cuts the answer.
    cache.Read("a.ini", "s", "k", "d", 2);
    cache.Read("a.ini", "s", "k2", "d", 512);
    cache.Read("b.ini", "s", "k", "d", 512);
    EXPECT_EQ(5u, file.reads.size());

    // The file is written: the next read goes through and sees the new value.
    file.value = "second";
    // 190 s is ten seconds before the clock, so the new stamp is already settled and only the
    // first of the next two reads goes through.
    file.stamp = Stamp(190 * kSecond, 11);
    EXPECT_EQ("second", cache.Read("a.ini", "s", "k", "d", 512));
    EXPECT_EQ("second", cache.Read("a.ini", "s", "k", "d", 512));
    EXPECT_EQ(6u, file.reads.size());
}

// At an age of one second both reads go through, which is how the changed value is seen although
// the stamp stayed the same.
TEST(IniReadCache, AFreshlyWrittenFileIsReadThroughUntilItSettles)
{
    FakeFile file;
    file.stamp = Stamp(file.now - kSecond, 10);
    IniReadCache cache = file.Cache();
    cache.Read("a.ini", "s", "k", "", 512);
    file.value = "same size, same second";
    EXPECT_EQ("same size, same second", cache.Read("a.ini", "s", "k", "", 512));
    EXPECT_EQ(2u, file.reads.size());

    // The stamp is now three seconds old. The answer fetched while it was fresh is still not
    // reused: the first read goes through once more, and its answer serves the second, which makes
    // three.
    file.now += 2 * kSecond;
    cache.Read("a.ini", "s", "k", "", 512);
    cache.Read("a.ini", "s", "k", "", 512);
    EXPECT_EQ(3u, file.reads.size());
}

// Null and "" must be one and the same question, and the file function gets "" and not null, since
// it builds a string from the default.
TEST(IniReadCache, ANullDefaultReadsAsEmpty)
{
    FakeFile file;
    IniReadCache cache = file.Cache();
    cache.Read("a.ini", "s", "k", nullptr, 512);
    cache.Read("a.ini", "s", "k", "", 512);
    ASSERT_EQ(1u, file.reads.size());
    EXPECT_EQ("s/k//512", file.reads[0]);
}

// On the real file system: a file rewritten between two reads, to the same size, is read anew.
TEST(IniReadCache, SeesARewriteOfARealFileAtOnce)
{
    TestFolder folder;
    folder.write("t.ini", "[s]\r\nk=one\r\n");
    const std::string path = folder.file("t.ini");
    {
        // Written an hour ago: its answers are reused from the first read on.
        CHandle h(::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        FILETIME now;
        ::GetSystemTimeAsFileTime(&now);
        // The time comes as two 32-bit halves; joining them lets the subtraction borrow from the
        // high half.
        ULARGE_INTEGER t;
        t.LowPart = now.dwLowDateTime;
        t.HighPart = now.dwHighDateTime;
        t.QuadPart -= 3600 * kSecond;
        const FILETIME hourAgo = {t.LowPart, t.HighPart};
        ASSERT_TRUE(::SetFileTime(h, nullptr, nullptr, &hourAgo));
    }
    IniReadCache cache;
    EXPECT_EQ("one", cache.Read(path.c_str(), "s", "k", "none", 512));
    EXPECT_EQ("one", cache.Read(path.c_str(), "s", "k", "none", 512));
    // Same length as before, so only the write time can give the change away.
    folder.write("t.ini", "[s]\r\nk=two\r\n");
    EXPECT_EQ("two", cache.Read(path.c_str(), "s", "k", "none", 512));
    EXPECT_EQ("none", cache.Read(path.c_str(), "s", "missing", "none", 512));
    // Three characters of room include the closing zero, which leaves "tw".
    EXPECT_EQ("tw", cache.Read(path.c_str(), "s", "k", "none", 3));
    ::DeleteFileA(path.c_str());
    EXPECT_EQ("none", cache.Read(path.c_str(), "s", "k", "none", 512));
}
