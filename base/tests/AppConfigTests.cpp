/*
 * Tests the registry and INI helpers against the real registry and real files. The AppRegistry
 * fixture names an install-folder subkey after the process id; its tests go through the helpers
 * and then look into one particular key with GetRaw, or fill it with SetRaw, to see which of the
 * two keys was used. The fixture makes the base key but not the subkey: a test that needs it calls
 * CreateSubkey first, because its absence is a case of its own. The tests after the fixture's work
 * on INI files in a test folder, a path buffer and the program's own path.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestFolder.h"
#include "base/AppConfig.h"
#include "base/Globals.h"
#include "classlib/CRegKey.h"

namespace {

// The program's registry key with a private install-folder subkey, so that test programs
// running side by side do not meet. The base key is shared; tests use value names of their own.
class AppRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the assertion below can fail, since TearDown runs even then and puts it
        // back.
        m_savedFolder = g_strInstallFolder;
        g_strInstallFolder.Format("KvaShellTest_%lu", GetCurrentProcessId());
        CRegKey key;
        ASSERT_EQ(ERROR_SUCCESS,
                  key.Create(HKEY_LOCAL_MACHINE, kAppRegKey, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS));
        m_prefix.Format("ShellTest%lu_", GetCurrentProcessId());
    }
    void TearDown() override
    {
        // Must come before the folder name is restored, because Subkey() is built from it.
        // RegDeleteKeyA removes only a key without subkeys; where the test made no subkey, its
        // error is ignored.
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, Subkey());
        CRegKey key;
        if (key.Open(HKEY_LOCAL_MACHINE, kAppRegKey, KEY_ALL_ACCESS) == ERROR_SUCCESS) {
            // Only these names are removed from the shared base key, so a test that writes another
            // one there has to add it here.
            for (const char* name : {"A", "B", "C"}) key.DeleteValue(Name(name));
        }
        g_strInstallFolder = m_savedFolder;
    }
    CString Subkey() const { return CString(kAppRegKey) + "\\" + g_strInstallFolder; }
    CString Name(const char* n) const { return m_prefix + n; }
    void CreateSubkey()
    {
        CRegKey key;
        ASSERT_EQ(ERROR_SUCCESS,
                  key.Create(HKEY_LOCAL_MACHINE, Subkey(), nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS));
    }
    static void SetRaw(const char* path, const char* name, const char* text)
    {
        // The size of a REG_SZ value counts the terminating null, hence the + 1.
        ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueA(HKEY_LOCAL_MACHINE, path, name, REG_SZ, text,
                                                 static_cast<DWORD>(std::strlen(text) + 1)));
    }
    static std::string GetRaw(const char* path, const char* name)
    {
        char out[100] = {};
        DWORD size = sizeof out;
        if (RegGetValueA(HKEY_LOCAL_MACHINE, path, name, RRF_RT_REG_SZ, nullptr, out, &size) != ERROR_SUCCESS)
            return "<none>";
        return out;
    }
    std::string Read(const char* key, const char* name)
    {
        char out[100];
        // The filling makes a reader that leaves the buffer untouched show up as '#' instead of as
        // an empty text.
        std::memset(out, '#', sizeof out);
        DWORD size = sizeof out;
        ReadAppRegString(key, name, out, &size);
        return out;
    }

    CString m_savedFolder, m_prefix;
};

TEST_F(AppRegistry, ValueOnlyInBaseKeyIsReadFromThereAndWritesGoToSubkey)
{
    CreateSubkey();
    SetRaw(kAppRegKey, Name("A"), "base");
    EXPECT_EQ("base", Read(kAppRegKey, Name("A")));

    // The path given is the base key, yet the value is expected in the subkey.
    WriteAppRegString(kAppRegKey, Name("A"), "sub");
    EXPECT_EQ("sub", GetRaw(Subkey(), Name("A")));
    EXPECT_EQ("base", GetRaw(kAppRegKey, Name("A")));
    EXPECT_EQ("sub", Read(kAppRegKey, Name("A"))); // the subkey now wins
}

TEST_F(AppRegistry, WithoutSubkeyReadsAndWritesUseBaseKey)
{
    WriteAppRegString(kAppRegKey, Name("B"), "1");
    EXPECT_EQ("1", GetRaw(kAppRegKey, Name("B")));
    EXPECT_EQ("1", Read(kAppRegKey, Name("B")));
    // Neither the write nor the reads may have made the subkey.
    CRegKey key;
    EXPECT_NE(ERROR_SUCCESS, key.Open(HKEY_LOCAL_MACHINE, Subkey(), KEY_READ));
}

// Reads keep the keys open between calls; a key deleted, or deleted and made again, in between
// is still read as it now stands.
TEST_F(AppRegistry, ReadsFollowTheSubkeyThroughDeletionAndRecreation)
{
    CreateSubkey();
    SetRaw(Subkey(), Name("A"), "first");
    EXPECT_EQ("first", Read(kAppRegKey, Name("A")));
    SetRaw(Subkey(), Name("A"), "changed");
    EXPECT_EQ("changed", Read(kAppRegKey, Name("A")));

    // A handle still open to a deleted key fails from then on, even when a key of the same name is
    // made again, so a reader that keeps handles has to open the key anew.
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyA(HKEY_LOCAL_MACHINE, Subkey()));
    SetRaw(kAppRegKey, Name("A"), "base");
    EXPECT_EQ("base", Read(kAppRegKey, Name("A"))) << "a deleted subkey no longer answers";

    CreateSubkey();
    SetRaw(Subkey(), Name("A"), "again");
    EXPECT_EQ("again", Read(kAppRegKey, Name("A"))) << "the subkey made again answers";
    // This time no read comes between deletion and creation, so the reader meets the new key with
    // only its old handle to go by.
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyA(HKEY_LOCAL_MACHINE, Subkey()));
    CreateSubkey();
    EXPECT_EQ("base", Read(kAppRegKey, Name("A"))) << "the new subkey holds no value";
}

TEST_F(AppRegistry, MissingValueReadsAsEmptyText)
{
    CreateSubkey();
    EXPECT_EQ("", Read(kAppRegKey, Name("C")));
}

TEST_F(AppRegistry, OtherKeysAreReadDirectlyWithoutSubkeyAttempt)
{
    // A subkey "<key>\<install folder>" of another key is never consulted.
    CString other = CString(kAppRegKey) + "\\" + g_strInstallFolder + "_Other";
    {
        CRegKey key;
        // Creating the nested key makes its parent "other" as well, which the second SetRaw needs.
        ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_LOCAL_MACHINE, other + "\\" + g_strInstallFolder, nullptr,
                                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS));
    }
    SetRaw(other + "\\" + g_strInstallFolder, "V", "nested");
    SetRaw(other, "V", "direct");
    EXPECT_EQ("direct", Read(other, "V"));
    // The key lies beside the fixture's subkey, out of TearDown's reach, and has a subkey itself,
    // so the whole tree is deleted here.
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, other);
}

TEST_F(AppRegistry, WriteToMissingKeysIsLostWithoutCreatingThem)
{
    CString missing = CString("Software\\KvaNoSuchKey_") + g_strInstallFolder;
    WriteAppRegString(missing, "V", "x");
    CRegKey key;
    EXPECT_NE(ERROR_SUCCESS, key.Open(HKEY_LOCAL_MACHINE, missing, KEY_READ));
}

TEST_F(AppRegistry, NumericHelpersUseDecimalTextAndFallBack)
{
    CreateSubkey();
    // Nothing is stored yet, so the fallback 7 comes back; after the write the same call gives
    // -12.
    EXPECT_EQ(7, ReadAppRegInt(Name("A"), 7));
    WriteAppRegInt(Name("A"), -12);
    EXPECT_EQ("-12", GetRaw(Subkey(), Name("A")));
    EXPECT_EQ(-12, ReadAppRegInt(Name("A"), 7));
}

TEST_F(AppRegistry, TextReadsThroughABufferOfTheGivenSize)
{
    CreateSubkey();
    WriteAppRegString(kAppRegKey, Name("A"), "1");
    WriteAppRegString(kAppRegKey, Name("B"), "10");
    // Two bytes hold "1" and its null, while "10" needs three.
    EXPECT_STREQ("1", ReadAppRegText(Name("A"), 2));
    EXPECT_STREQ("", ReadAppRegText(Name("B"), 2)); // does not fit: reads as empty
    EXPECT_STREQ("10", ReadAppRegText(Name("B")));
    EXPECT_STREQ("", ReadAppRegText(Name("C")));
}

TEST(ReadIniString, MissingFileOrKeyGivesDefaultAndLongValuesAreCut)
{
    TestFolder folder;
    std::string longValue(600, 'x');
    folder.write("X432.ini", "[WLan Utility]\r\nDebug=1\r\nLong=" + longValue + "\r\nEmpty=\r\n");
    char path[kIniPathSize];
    CopyIniPath(path, folder.file("X432.ini").c_str());

    EXPECT_STREQ("1", ReadIniString(path, "WLan Utility", "Debug", "dflt"));
    EXPECT_STREQ("dflt", ReadIniString(path, "WLan Utility", "Missing", "dflt"));
    EXPECT_STREQ("dflt", ReadIniString(path, "No Section", "Debug", "dflt"));
    // A key that is present but empty gives the empty text, not the default.
    EXPECT_STREQ("", ReadIniString(path, "WLan Utility", "Empty", "dflt"));
    // Of the 600 characters 511 come back, which with the null makes 512 bytes.
    EXPECT_EQ(std::string(511, 'x'), ReadIniString(path, "WLan Utility", "Long", ""));

    char missing[kIniPathSize];
    CopyIniPath(missing, folder.file("none.ini").c_str());
    EXPECT_STREQ("dflt", ReadIniString(missing, "WLan Utility", "Debug", "dflt"));
}

TEST(ReadIniString, ResultBufferIsSharedAndZeroFilledBetweenReads)
{
    TestFolder folder;
    folder.write("a.ini", "[s]\r\nlong=abcdefgh\r\nshort=xy\r\n");
    char path[kIniPathSize];
    CopyIniPath(path, folder.file("a.ini").c_str());
    char* first = ReadIniString(path, "s", "long", "");
    char* second = ReadIniString(path, "s", "short", "");
    // Both calls return the same address: a caller must copy a result it needs beyond the next
    // read.
    EXPECT_EQ(first, second);
    // Compares nine bytes, the room "abcdefgh" took with its null: "xy" and then seven nulls.
    EXPECT_EQ(std::string("xy\0\0\0\0\0\0\0", 9), std::string(second, 9)); // no "cdefgh" left over
}

TEST(CopyIniPath, ZeroFillsAndCutsToBuffer)
{
    char buffer[kIniPathSize];
    std::memset(buffer, '#', sizeof buffer);
    CopyIniPath(buffer, "C:\\a.ini");
    EXPECT_STREQ("C:\\a.ini", buffer);
    // The path has 8 characters, so from index 8 to the end each byte must be null.
    for (int i = 8; i < kIniPathSize; ++i) ASSERT_EQ('\0', buffer[i]) << i;

    std::string longPath(300, 'p');
    CopyIniPath(buffer, longPath.c_str());
    // The 300 characters are cut to 254.
    EXPECT_EQ(std::string(254, 'p'), buffer);
}

TEST(GetAppDirectory, EndsWithBackslashAndHoldsTheProgram)
{
    CString folder = GetAppDirectory();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ('\\', folder[folder.GetLength() - 1]);
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    // Compares only as many characters as the folder has, which leaves out the program's file
    // name.
    EXPECT_EQ(0, std::strncmp(self, folder, folder.GetLength()));
}

} // namespace
