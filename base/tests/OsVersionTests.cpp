/*
 * Checks how raw version facts become the program's own version codes and names. A table drives
 * ClassifyOsVersion with facts made up in memory, so versions other than the running one can be
 * tried. GetOSVersionCode is then run on a replaced probe that succeeds or fails, and last, like
 * GetOSDisplayString, on the Windows the test runs on. The replaced probe stays set until it is
 * reset, so the test that sets it must put the default back before the others run.
 */
#include <gtest/gtest.h>

#include "base/OsVersion.h"

namespace {

constexpr DWORD k9x = VER_PLATFORM_WIN32_WINDOWS;
constexpr DWORD kNT = VER_PLATFORM_WIN32_NT;

struct OsCase {
    DWORD platform, major, minor, build;
    const char* architecture;
    int code;
    const char* name;
};

// Where a build number decides, both sides of the limit have a row: for 4.0, build 950 gives 1,
// 951 to 1080 give 2, and 1081 gives 3. Moving a limit by one therefore fails a row.
const OsCase kCases[] = {
    {k9x, 4, 0, 950, "x86", 1, "Windows 95"},
    {k9x, 4, 0, 951, "x86", 2, "Windows 95 SP1"},
    {k9x, 4, 0, 1080, "x86", 2, "Windows 95 SP1"},
    {k9x, 4, 0, 1081, "x86", 3, "Windows 95 OSR2"},
    {k9x, 4, 10, 1998, "x86", 4, "Windows 98"},
    {k9x, 4, 10, 1999, "x86", 5, "Windows 98 SP1"},
    {k9x, 4, 10, 2182, "x86", 5, "Windows 98 SP1"},
    {k9x, 4, 10, 2183, "x86", 6, "Windows 98 SE"},
    {k9x, 4, 90, 3000, "x86", 7, "Windows ME"},
    {kNT, 3, 51, 1057, "x86", 101, "Windows NT 3.51"},
    {kNT, 4, 0, 1381, "x86", 102, "Windows NT 4"},
    {kNT, 5, 0, 2195, "x86", 103, "Windows 2000"},
    {kNT, 5, 1, 2600, "x86", 104, "Windows XP"},
    {kNT, 5, 2, 3790, "x86", 105, "Windows 2003"},
    {kNT, 5, 2, 3790, "AMD64", 106, "Windows X64"},
    {kNT, 6, 0, 6002, "x86", 107, "Windows VistaX86"},
    {kNT, 6, 0, 6002, "AMD64", 108, "Windows VistaX64"},
    {kNT, 6, 1, 7601, "x86", 109, "Windows Rer7X86"},
    {kNT, 6, 1, 7601, "AMD64", 110, "Windows Rer7X64"},
    {kNT, 6, 1, 7601, "", 110, "Windows Rer7X64"}, // a failed read counts as 64-bit
    {kNT, 6, 1, 7601, "IA64", 110, "Windows Rer7X64"},
    {kNT, 6, 2, 9200, "x86", 109, "Windows Rer7X86"},
    {kNT, 6, 3, 9600, "AMD64", 110, "Windows Rer7X64"},
    // Newer than the table: the newest known version, never 0 (code 0 is below 103 and would
    // take the paths of Windows 9x and NT 4: no Native Wi-Fi, no hosted network). Windows 10
    // and 11 report 10.0, and so does Wine.
    {kNT, 10, 0, 19045, "AMD64", 110, "Windows Rer7X64"},
    {kNT, 10, 0, 19045, "x86", 109, "Windows Rer7X86"},
    {kNT, 10, 0, 22631, "AMD64", 110, "Windows Rer7X64"},
    {3, 5, 0, 0, "", 201, "Windows CE"},
    // Combinations the table does not know.
    {k9x, 4, 10, 1000, "x86", 0, "unknown Windows version"},
    {k9x, 5, 0, 0, "x86", 0, "unknown Windows version"},
    {kNT, 4, 1, 0, "x86", 0, "unknown Windows version"},
    {kNT, 3, 10, 0, "x86", 0, "unknown Windows version"},
};

TEST(ClassifyOsVersion, TableOfVersions)
{
    for (const OsCase& c : kCases) {
        OsVersionFacts facts;
        facts.platform = c.platform;
        facts.major = c.major;
        facts.minor = c.minor;
        // Windows 9x keeps the major and minor version in the high word of the build number, here
        // 4 and 0. Build 950 becomes 0x040003B6, and its low word is 950 again; comparing the
        // whole value would put it above every limit in the table.
        facts.build = c.build | 0x04000000; // only the low 16 bits count
        facts.architecture = c.architecture;
        facts.servicePack = "Service Pack 1";
        CString name, sp;
        EXPECT_EQ(c.code, ClassifyOsVersion(facts, name, sp)) << c.major << "." << c.minor << " " << c.build;
        EXPECT_STREQ(c.name, name) << c.major << "." << c.minor << " " << c.build;
        // The service pack text is passed on only for codes 104 to 110. Every row supplies one, so
        // 103 and 201 show that it is dropped outside that range.
        bool keepsServicePack = c.code >= 104 && c.code <= 110;
        EXPECT_STREQ(keepsServicePack ? "Service Pack 1" : "", sp) << c.code;
    }
}

OsVersionFacts g_facts;
// A probe takes no argument but the facts to fill, so the test hands over its values through
// g_facts.
BOOL FakeProbe(OsVersionFacts* facts)
{
    *facts = g_facts;
    return TRUE;
}
BOOL FailingProbe(OsVersionFacts*) { return FALSE; }

// Resets the probe when the test's scope ends, however it is left; otherwise the tests below would
// read made-up facts instead of the running system's.
struct ProbeGuard {
    ~ProbeGuard() { SetOsFactsProbe(nullptr); }
};

TEST(GetOSVersionCode, UsesTheProbeAndKeepsStartValuesOnFailure)
{
    ProbeGuard guard;
    g_facts = OsVersionFacts();
    g_facts.platform = kNT;
    g_facts.major = 5;
    g_facts.minor = 1;
    g_facts.build = 2600;
    g_facts.servicePack = "Service Pack 3";
    SetOsFactsProbe(FakeProbe);
    // Start values that no correct answer contains, so an output left unwritten shows up.
    CString name("x"), sp("y");
    int code = -1;
    EXPECT_TRUE(GetOSVersionCode(name, &code, sp));
    EXPECT_EQ(104, code);
    EXPECT_STREQ("Windows XP", name);
    EXPECT_STREQ("Service Pack 3", sp);

    // The outputs still hold the Windows XP answer here, so the checks below show that a failed
    // probe resets them rather than leaving the last result.
    SetOsFactsProbe(FailingProbe);
    EXPECT_FALSE(GetOSVersionCode(name, &code, sp));
    EXPECT_EQ(0, code);
    EXPECT_STREQ("unknown Windows version", name);
    EXPECT_STREQ("", sp);
}

TEST(GetOSVersionCode, RunningWindowsIsNeverUnknown)
{
    CString name, sp;
    int code = 0;
    ASSERT_TRUE(GetOSVersionCode(name, &code, sp));
    // 107 is the lowest code for version 6.0, so both an unknown version (0) and anything older
    // fail.
    EXPECT_GE(code, 107) << name.GetString();
}

TEST(GetOSDisplayString, StartsWithMakerAndEndsWithBitness)
{
    char text[256];
    int type = -1;
    ASSERT_TRUE(GetOSDisplayString(text, &type));
    std::string s(text);
    EXPECT_EQ(0u, s.find("Microsoft "));
    EXPECT_NE(std::string::npos, s.find(" (build "));
    // Both endings are 8 characters long. The size is tested first because size() - 8 would wrap
    // around on a shorter text and substr would throw.
    EXPECT_TRUE(s.size() > 8 && (s.substr(s.size() - 8) == ", 64-bit" || s.substr(s.size() - 8) == ", 32-bit")) << s;
}

} // namespace
