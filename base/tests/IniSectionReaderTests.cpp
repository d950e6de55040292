/*
 * Checks a reader that fetches a whole ini section and answers single keys from it. On a real file
 * its answers are compared with those of GetPrivateProfileString, lookup by lookup. On a FakeFile,
 * with a stamp and clock set by the test, the section reads are counted to show when a section is
 * kept and when it is fetched again. The two uses, Kept and OnePass, differ in how they treat a
 * file written a moment ago.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFolder.h"
#include "base/IniSectionReader.h"

namespace {

// One second in file time, which counts units of 100 nanoseconds.
constexpr ULONGLONG kSecond = 10000000ULL;

IniFileStamp Stamp(ULONGLONG writeTime, ULONGLONG size) { return IniFileStamp{true, writeTime, size}; }

// Each line is a case for the comparison below: blanks around names and values, whole and half
// quotes, an empty value, a line without "=", a key given twice in different case, and a commented
// key. [Strings] comes in two blocks, with Late only in the second, and Plain stands in both
// sections with different values. Lookups refer to these names, so a changed line changes what
// they test.
const char kFixture[] = "; a comment\r\n"
                        "[Strings]\r\n"
                        "Plain=Linked\r\n"
                        "  Blanks  =   spaced out   \r\n"
                        "Quoted=\"  kept blanks  \"\r\n"
                        "Single='one'\r\n"
                        "HalfQuoted=\"open\r\n"
                        "Empty=\r\n"
                        "NoEquals\r\n"
                        "Twice=first\r\n"
                        "twice=second\r\n"
                        "MixedCase=Upper\r\n"
                        "Long=0123456789abcdefghij\r\n"
                        "Equals=a=b\r\n"
                        "; Hidden=comment\r\n"
                        "[font]\r\n"
                        "FaceName=Trebuchet MS\r\n"
                        "Plain=font section\r\n"
                        "[Strings]\r\n"
                        "Late=second block\r\n";

// Gives the answer of Windows itself, which the reader has to match. The size must be at least 1,
// for the closing zero.
std::string Profile(const char* section, const char* key, const char* defaultText, size_t size, const char* path)
{
    // Filled with a byte other than zero, so the end of the text is the zero the call wrote and
    // not one that was there before.
    std::string buffer(size, '\xCC');
    GetPrivateProfileStringA(section, key, defaultText, &buffer[0], static_cast<DWORD>(size), path);
    return buffer.c_str();
}

// A file reduced to what the reader sees: its stamp, the clock and its lines; it counts the
// section reads that went through to the file.
struct FakeFile {
    IniFileStamp stamp = Stamp(100 * kSecond, 10);
    ULONGLONG now = 200 * kSecond;
    // Raw "key=value" lines: the reader has to split them and find the key itself.
    std::vector<std::string> lines = {"k=first", "other=x"};
    std::vector<std::string> reads; // section names

    // The reader keeps functions that point to this object, so the FakeFile must outlive it; a
    // test changes the fields between lookups to play a write or the passing of time.
    IniSectionReader Reader(IniReaderUse use)
    {
        return IniSectionReader(
            "a.ini", use, [this](const char*) { return stamp; }, [this] { return now; },
            [this](const char*, const char* section) {
                // The key is not known here, as the reader asks for a section as a whole.
                reads.push_back(section);
                return lines;
            });
    }
};

// The default is "d", so a "d" in the tests below means that the key was not found.
std::string Read(IniSectionReader& reader, const char* section, const char* key)
{
    return reader.Read(section, key, "d", 512).GetString();
}

// Moves the last write time back by `age`, in units of 100 nanoseconds, and leaves the other two
// times alone. The check inside ends only this helper when it fails; the calling test goes on.
void SetFileAge(const std::string& path, ULONGLONG age)
{
    CHandle h(::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER t;
    t.LowPart = now.dwLowDateTime;
    t.HighPart = now.dwHighDateTime;
    t.QuadPart -= age;
    const FILETIME then = {t.LowPart, t.HighPart};
    ASSERT_TRUE(::SetFileTime(h, nullptr, nullptr, &then));
}

} // namespace

// With the clock at 1000 s, a stamp of 900 s and size 5 may be reused when nothing differs, but
// not against 901 s or size 6. A missing file may be reused only while it is still missing.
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

// The reader answers each lookup as GetPrivateProfileString does on the same file.
TEST(IniSectionReader, AnswersEveryLookupAsTheProfileFunctionDoes)
{
    TestFolder folder;
    folder.write("lang.ini", kFixture);
    const std::string path = folder.file("lang.ini");
    const std::string missing = folder.path() + "absent.ini";
    struct Lookup {
        const char* section;
        const char* key;
        const char* defaultText;
        size_t size;
        // Points to one of the two path strings above; the loop picks the reader by comparing this
        // address, not the text.
        const std::string* file;
    } const lookups[] = {
        {"Strings", "Plain", "d", 512, &path},       {"Strings", "Blanks", "d", 512, &path},
        {"Strings", "Quoted", "d", 512, &path},      {"Strings", "Single", "d", 512, &path},
        {"Strings", "HalfQuoted", "d", 512, &path},  {"Strings", "Empty", "d", 512, &path},
        {"Strings", "NoEquals", "d", 512, &path},    {"Strings", "Twice", "d", 512, &path},
        {"Strings", "TWICE", "d", 512, &path},       {"strings", "mixedcase", "d", 512, &path},
        {"Strings", "Long", "d", 8, &path},          {"Strings", "Long", "d", 1, &path},
        {"Strings", "Equals", "d", 512, &path},      {"Strings", "Hidden", "d", 512, &path},
        {"Strings", "Missing", "def  ", 512, &path}, {"Strings", "Missing", "long default", 5, &path},
        {"Font", "FaceName", "d", 512, &path},       {"FONT", "Plain", "d", 512, &path},
        {"Strings", "Late", "d", 512, &path},        {"Nowhere", "Plain", "none", 512, &path},
        {"Strings", "Missing", nullptr, 512, &path}, {"Strings", "Plain", "no file", 512, &missing},
    };
    IniSectionReader reader(path.c_str());
    IniSectionReader absent(missing.c_str());
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(std::string(l.section) + "/" + l.key + " size " + std::to_string(l.size));
        IniSectionReader& r = l.file == &path ? reader : absent;
        // The expected text is asked of Windows at run time and not written down here, so odd
        // lines such as HalfQuoted or NoEquals follow whatever the profile function does. Sizes 8,
        // 5 and 1 check that values and defaults are cut at the same place.
        EXPECT_EQ(Profile(l.section, l.key, l.defaultText, l.size, l.file->c_str()),
                  std::string(r.Read(l.section, l.key, l.defaultText, l.size)));
        // A key the file has answers the same whatever the default; an empty value counts.
        const bool there = Profile(l.section, l.key, "\x01a", 512, l.file->c_str()) ==
                           Profile(l.section, l.key, "\x01b", 512, l.file->c_str());
        // The same key was asked for with two different defaults. For Missing each default comes
        // back, the answers differ and Has must be false; for the key Empty both answers are ""
        // and Has must be true.
        EXPECT_EQ(there, r.Has(l.section, l.key));
    }
}

TEST(IniSectionReader, ReadsEachSectionOnceUntilTheFileChanges)
{
    FakeFile file;
    IniSectionReader reader = file.Reader(IniReaderUse::Kept);
    EXPECT_EQ("first", Read(reader, "s", "k"));
    EXPECT_EQ("x", Read(reader, "S", "OTHER"));
    EXPECT_EQ("d", Read(reader, "s", "missing"));
    // Three lookups, one of them for "S" and one for a key that is not there, share the single
    // read made under the first spelling.
    EXPECT_EQ(std::vector<std::string>{"s"}, file.reads);
    Read(reader, "t", "k");
    EXPECT_EQ(2u, file.reads.size()) << "another section is another read";

    // The file is written: the next lookup reads its section again and sees the new value.
    file.lines = {"k=second"};
    // Ten seconds before the clock and so already settled: the next lookup reads the section, the
    // one after it does not, and the count goes from 2 to 3.
    file.stamp = Stamp(190 * kSecond, 11);
    EXPECT_EQ("second", Read(reader, "s", "k"));
    EXPECT_EQ("second", Read(reader, "s", "k"));
    EXPECT_EQ(3u, file.reads.size());
}

// A file written just now may be written again under the same stamp: a kept reader reads it
// again at each lookup until it has settled; a reader of one pass trusts the stamp.
TEST(IniSectionReader, AFreshlyWrittenFileIsReadAgainByAKeptReaderUntilItSettles)
{
    // Each row holds the answer after the rewrite, then the total of reads while the file is fresh
    // and after it has settled.
    struct Case {
        IniReaderUse use;
        const char* seenAfterRewrite;
        size_t readsWhileFresh, readsOnceSettled;
    } const cases[] = {{IniReaderUse::Kept, "same size, same second", 2, 3}, {IniReaderUse::OnePass, "first", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use == IniReaderUse::Kept ? "kept" : "one pass");
        FakeFile file;
        // One second before the clock, too young for a kept reader to rely on.
        file.stamp = Stamp(file.now - kSecond, 10);
        IniSectionReader reader = file.Reader(c.use);
        Read(reader, "s", "k");
        // Only the content changes; the stamp stays as it was, which is the case a stamp alone
        // cannot show.
        file.lines = {"k=same size, same second"};
        EXPECT_EQ(c.seenAfterRewrite, Read(reader, "s", "k"));
        EXPECT_EQ(c.readsWhileFresh, file.reads.size());

        // Now the stamp is three seconds old. The kept reader fetches the section once more,
        // because its last copy was taken while the file was fresh, and then keeps it: 3 reads.
        // The reader of one pass stays at 1.
        file.now += 2 * kSecond;
        Read(reader, "s", "k");
        Read(reader, "s", "k");
        EXPECT_EQ(c.readsOnceSettled, file.reads.size());
    }
}

// On the real file system: a file rewritten between two lookups, to the same size, is read anew.
TEST(IniSectionReader, AKeptReaderSeesARewriteOfARealFileAtOnce)
{
    TestFolder folder;
    folder.write("t.ini", "[s]\r\nk=one\r\n");
    const std::string path = folder.file("t.ini");
    SetFileAge(path, 3600 * kSecond); // written an hour ago: its sections are kept from the first read on
    IniSectionReader reader(path.c_str(), IniReaderUse::Kept);
    EXPECT_EQ("one", Read(reader, "s", "k"));
    EXPECT_EQ("one", Read(reader, "s", "k"));
    // The text has the same length as before, so the size in the stamp does not change and the
    // write time has to tell.
    folder.write("t.ini", "[s]\r\nk=two\r\n");
    EXPECT_EQ("two", Read(reader, "s", "k"));
    EXPECT_EQ("d", Read(reader, "s", "missing"));
    EXPECT_EQ("tw", std::string(reader.Read("s", "k", "d", 3)));
    ::DeleteFileA(path.c_str());
    // With the file gone the kept section must not answer any more, and the default comes back.
    EXPECT_EQ("d", Read(reader, "s", "k"));
}
