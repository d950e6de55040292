/*
 * These tests run the profile store against the real registry, under a folder key that each test
 * creates and removes. They put raw values there by hand or through the store, then load, change
 * and save the list and compare both the records and the raw bytes. A setter that can refuse
 * chosen writes shows what a save leaves behind when it is cut short. Later fixtures build on the
 * first: one adds the trace log, one looks for secrets in the stored bytes, and one misplaces or
 * damages key values and follows them through load, save and restart.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <wincrypt.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/TraceLog.h"
#include "base/tests/TestFolder.h"
#include "classlib/CRegKey.h"
#include "classlib/tests/RegistryValues.h"
#include "station/ProfileSecrets.h"
#include "station/ProfileStore.h"
#include "station/crypto/Sha1.h"

namespace {

using Bytes = std::vector<BYTE>;

// The content is a pure function of name and seed, so a test can rebuild the expected record at
// any time. An odd seed also sets the default flag. The PMK bytes count up from seed * 7, so for
// seed 1 they run 7, 8, 9 and on. The PMK is not all zero for the seeds used here, which means
// that a saved record needs a key value beside it.
ProfileRecord MakeRecord(const char* name, int seed)
{
    ProfileRecord record;
    std::memset(&record, 0, sizeof record);
    std::strncpy(record.szProfileName, name, sizeof record.szProfileName - 1);
    std::snprintf(record.szSsid, sizeof record.szSsid, "ssid-%s", name);
    record.dwFlags = ProfileFlags::Infrastructure | static_cast<uint32_t>(seed & 1) * ProfileFlags::Default;
    record.wChannel = static_cast<uint16_t>(seed);
    for (size_t i = 0; i < sizeof record.pmk; ++i) record.pmk[i] = static_cast<unsigned char>(seed * 7 + i);
    record.dwSurveyCipherSuites = 0xA5000000u | static_cast<uint32_t>(seed);
    return record;
}

// Seeds start at 1, so the first, third and fifth record and so on carry the default flag. The
// prefix keeps the names, SSIDs and so the bytes of an old and a new list apart at the same
// position.
std::vector<ProfileRecord> MakeList(const char* prefix, int count)
{
    std::vector<ProfileRecord> list;
    for (int i = 0; i < count; ++i)
        list.push_back(MakeRecord((std::string(prefix) + std::to_string(i)).c_str(), i + 1));
    return list;
}

// Builds the stored form: four magic bytes, one version byte, one last-entry mark, then the record
// as it lies in memory. That is 6 bytes of header and 1088 of record, 1094 in all. The secrets of
// the record are copied too, so a caller who wants the form the store writes passes the record
// through AsStored first.
Bytes StoredBytes(const ProfileRecord& record, BYTE version, BYTE mark, const char* magic = "Wenk")
{
    Bytes bytes(6 + sizeof record);
    std::memcpy(bytes.data(), magic, 4);
    bytes[4] = version;
    bytes[5] = mark;
    std::memcpy(bytes.data() + 6, &record, sizeof record);
    return bytes;
}

// Compares padding as well, which works because the builders zero the whole record before they
// fill it.
bool SameRecord(const ProfileRecord& a, const ProfileRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A record as the store keeps it in its value: the secret fields zero (they go beside it).
ProfileRecord AsStored(ProfileRecord record)
{
    // Just the secret bytes are cleared. The length fields for the key text and the WEP keys stay,
    // so a stored record still shows which kind of key it had.
    std::memset(record.wepKey, 0, sizeof record.wepKey);
    std::memset(record.szKeyText, 0, sizeof record.szKeyText);
    std::memset(record.pmk, 0, sizeof record.pmk);
    std::memset(record.szPassword, 0, sizeof record.szPassword);
    return record;
}

// Setter that fails from its failAt-th call on (1-based); failCount calls fail, then it
// passes through again. Counts every call.
struct InjectedFailure {
    // Static members, because the store calls the setter as a plain function that has no object to
    // hold the counters.
    static int calls;
    static int failAt;
    static int failCount;

    static LONG Setter(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size)
    {
        ++calls;
        // The refused calls are failAt up to failAt + failCount - 1, and a failAt of 0 refuses
        // none. Armed with 4 and 100000, calls 1 to 3 reach the registry and all later ones of a
        // test fail, also those that try to put old values back. Armed with a count of 1, the
        // putting back succeeds.
        if (failAt > 0 && calls >= failAt && calls < failAt + failCount) return ERROR_ACCESS_DENIED;
        return RegSetValueExA(key, name, 0, type, data, size);
    }

    // Also resets the call counter, so positions are counted from the moment of arming and not
    // from the start of the test.
    static void Arm(int at, int count)
    {
        calls = 0;
        failAt = at;
        failCount = count;
    }
};
int InjectedFailure::calls = 0;
int InjectedFailure::failAt = 0;
int InjectedFailure::failCount = 0;

// Gives each test its own part of the registry and known values in the globals from which the
// store derives its keys. Both are undone in TearDown, so the order of the tests does not matter.
class ProfileStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedFolder = g_strInstallFolder;
        std::memcpy(m_savedDriverPath, g_szDriverPath, sizeof m_savedDriverPath);
        m_savedUIType = g_nUIType;
        m_savedOpMode = g_nOpMode;

        // A folder name of its own per test and process, so parallel test programs never meet.
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder.Format("KvaStationTest_%lu_%s", GetCurrentProcessId(), info->name());
        g_strInstallFolder = m_folder;
        // The adapter key is the part behind the device prefix. The path helpers below spell the
        // same identifier out, so the two have to be changed together.
        std::snprintf(g_szDriverPath, sizeof g_szDriverPath, "\\\\.\\{6B1E5C0D-0A0B-4C4D-8E8F-0123456789AB}");
        // This pair of interface type and mode makes the store use the profile key of the adapter.
        // The hidden companion in access point mode would lead it to the folder key instead.
        g_nUIType = kUiTypeOwnWindows;
        g_nOpMode = kOpModeStation;

        // The program's folder key exists before it runs; the profile keys do not.
        CRegKey key;
        ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_LOCAL_MACHINE, FolderKey().c_str(), nullptr, REG_OPTION_NON_VOLATILE,
                                            KEY_ALL_ACCESS));
        // Switches the injected failures off and zeroes the counter, which as static data would
        // otherwise carry over from an earlier test.
        InjectedFailure::Arm(0, 0);
    }

    void TearDown() override
    {
        // A null setter returns the store to its normal registry write. A test that stopped at a
        // failed assertion may have left the injected one in place.
        SetProfileValueSetter(nullptr);
        // The paths come from m_folder and not from the global, so the order against restoring the
        // globals is free. The second call takes the folder key itself if it is still there, and
        // the results of both are ignored because either may find nothing to delete.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, FolderKey().c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, FolderKey().c_str());
        g_strInstallFolder = m_savedFolder;
        std::memcpy(g_szDriverPath, m_savedDriverPath, sizeof m_savedDriverPath);
        g_nUIType = m_savedUIType;
        g_nOpMode = m_savedOpMode;
    }

    // The paths are put together here by hand instead of being asked from the store. A wrong key
    // in the store therefore shows up as a missing value and is not repeated by the test.
    std::string FolderKey() const { return std::string("Software\\ZxWLan\\") + m_folder.GetString(); }
    std::string ProfileKey() const { return FolderKey() + "\\Profile\\{6B1E5C0D-0A0B-4C4D-8E8F-0123456789AB}"; }
    std::string AdapterKey() const { return FolderKey() + "\\{6B1E5C0D-0A0B-4C4D-8E8F-0123456789AB}"; }
    std::string FilterKey() const { return AdapterKey() + "\\MP_FILTER"; }

    // Creates the key if it is missing and replaces a value of the same name, type included. An
    // empty byte vector gives a value of length zero. A failed assertion here returns from this
    // helper only, and the calling test goes on.
    static void PutRaw(const std::string& keyPath, const char* name, const Bytes& bytes, DWORD type = REG_BINARY)
    {
        CRegKey key;
        ASSERT_EQ(ERROR_SUCCESS,
                  key.Create(HKEY_LOCAL_MACHINE, keyPath.c_str(), nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS));
        ASSERT_EQ(ERROR_SUCCESS, key.SetValue(name, type, bytes.data(), static_cast<ULONG>(bytes.size())));
    }

    // The record goes in as given, with its secrets in the clear and no key value beside it. The
    // store has to accept that form when it loads.
    void PutStored(const char* name, const ProfileRecord& record, BYTE mark, BYTE version = 4)
    {
        PutRaw(ProfileKey(), name, StoredBytes(record, version, mark));
    }

    // Writes a list the way the store lays it out, bypassing the code under test.
    void PutList(const std::vector<ProfileRecord>& list)
    {
        // Just the last value gets the mark that ends the list. An empty list writes nothing and
        // does not even create the key.
        for (size_t i = 0; i < list.size(); ++i)
            PutStored(("Profile" + std::to_string(i)).c_str(), list[i], i + 1 == list.size() ? 1 : 0);
    }

    static bool GetRaw(const std::string& keyPath, const char* name, Bytes* bytes)
    {
        CRegKey key;
        if (key.Open(HKEY_LOCAL_MACHINE, keyPath.c_str(), KEY_READ) != ERROR_SUCCESS) return false;
        ULONG size = 0;
        // The first query has no buffer and asks for the size alone, and the second one fills the
        // buffer sized by it. A missing key or value gives false, and the output then stays as it
        // was.
        bool ok = key.QueryValue(name, nullptr, nullptr, &size) == ERROR_SUCCESS;
        if (ok) {
            bytes->resize(size);
            ok = key.QueryValue(name, nullptr, bytes->data(), &size) == ERROR_SUCCESS;
        }
        return ok;
    }

    // Returns a sorted set because the registry promises no order for its values. A key that does
    // not exist gives an empty set, so a test that must tell the two apart asks KeyExists.
    static std::set<std::string> ValueNames(const std::string& keyPath)
    {
        std::set<std::string> names;
        CRegKey key;
        if (key.Open(HKEY_LOCAL_MACHINE, keyPath.c_str(), KEY_READ) != ERROR_SUCCESS) return names;
        for (DWORD i = 0;; ++i) {
            char name[256];
            // Reset on each round, since the call takes the buffer size in this variable and gives
            // back the length of the name in it.
            DWORD length = sizeof name;
            if (key.EnumValue(i, name, &length) != ERROR_SUCCESS) break;
            names.insert(name);
        }
        return names;
    }

    static bool KeyExists(const std::string& keyPath)
    {
        CRegKey key;
        return key.Open(HKEY_LOCAL_MACHINE, keyPath.c_str(), KEY_READ) == ERROR_SUCCESS;
    }

    std::vector<ProfileRecord> Load(int capacity = kMaxProfiles)
    {
        std::vector<ProfileRecord> records(kMaxProfiles);
        // The buffer holds kMaxProfiles records whatever capacity is passed, so the capacity must
        // not exceed that. The vector is then cut to the number of records loaded.
        const int count = LoadProfileList(records.data(), capacity);
        records.resize(count < 0 ? 0 : count);
        return records;
    }

    static bool SameList(const std::vector<ProfileRecord>& a, const std::vector<ProfileRecord>& b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameRecord);
    }

    CString m_folder;

private:
    CString m_savedFolder;
    char m_savedDriverPath[300];
    int m_savedUIType = 0;
    int m_savedOpMode = 0;
};

} // namespace

// --- Keys and single values -------------------------------------------------------------

TEST_F(ProfileStoreTest, KeysFollowFolderAndAdapter)
{
    EXPECT_STREQ(FolderKey().c_str(), GetFolderKey());
    EXPECT_STREQ(ProfileKey().c_str(), GetProfileStoreKey());
    EXPECT_STREQ(AdapterKey().c_str(), GetAdapterSettingsKey());
    EXPECT_STREQ(FilterKey().c_str(), GetMeshFilterKey());
    EXPECT_STREQ("{6B1E5C0D-0A0B-4C4D-8E8F-0123456789AB}", GetAdapterKey());

    // The folder key takes the place of the profile key only when both conditions hold: the hidden
    // companion type and the plain access point mode. The WDS access point mode with the same type
    // goes back to the adapter's profile key.
    g_nUIType = kUiTypeHiddenCompanion;
    g_nOpMode = kOpModeAccessPoint;
    EXPECT_STREQ(FolderKey().c_str(), GetProfileStoreKey());
    g_nOpMode = kOpModeAccessPointWds;
    EXPECT_STREQ(ProfileKey().c_str(), GetProfileStoreKey());

    // A path too short to hold the device prefix gives an empty adapter key. Code that skipped the
    // prefix by a fixed length would read behind the end of the string here.
    std::strcpy(g_szDriverPath, "abc");
    EXPECT_STREQ("", GetAdapterKey());
}

TEST_F(ProfileStoreTest, MeshRolesHaveTheirValueNames)
{
    // Indexed by role. Roles 0 and 5 give the same name as role 1, so every number tried here
    // yields a usable value name.
    const char* expected[] = {"MPProfile", "MPProfile", "MAPProfile", "MPPProfile", "MSTAProfile", "MPProfile"};
    for (int role = 0; role <= 5; ++role) EXPECT_STREQ(expected[role], MeshProfileValueName(role)) << role;
}

TEST_F(ProfileStoreTest, SingleValueHasTheStoredLayoutAndReadsBack)
{
    ProfileRecord record = MakeRecord("Access Point Mode", 3);
    std::memset(record.szCertEntryText1, 0x5C, sizeof record.szCertEntryText1); // kept as it is
    // The profile key must be absent at this point, as the next call has to create it. That is the
    // difference from WriteProfileValue, which needs a key that is already there.
    ASSERT_FALSE(KeyExists(ProfileKey()));
    ASSERT_TRUE(WriteSingleProfileValue(kSoftApProfileValue, &record));

    Bytes raw;
    ASSERT_TRUE(GetRaw(ProfileKey(), "APProfile", &raw));
    // A single value stands alone, so it carries the last-entry mark 1. The comparison covers all
    // 1094 bytes, with the secret fields zero in the record part.
    EXPECT_EQ(StoredBytes(AsStored(record), 4, 1), raw);
    EXPECT_TRUE(GetRaw(ProfileKey(), "APProfileKey", &raw)) << "its PMK beside it";

    ProfileRecord back;
    // The fill shows that the read sets each byte of the record. A field it forgot would keep 0xCC
    // and fail the bytewise comparison.
    std::memset(&back, 0xCC, sizeof back);
    bool last = false;
    ASSERT_TRUE(ReadProfileValue("APProfile", &last, &back));
    EXPECT_TRUE(last);
    EXPECT_TRUE(SameRecord(record, back));
}

TEST_F(ProfileStoreTest, WriteProfileValueNeedsAnExistingKey)
{
    const ProfileRecord record = MakeRecord("A", 1);
    // The write fails and leaves no key behind as a side effect. After EnsureProfileKeys the same
    // call succeeds, so that function has to run first on a fresh system.
    EXPECT_FALSE(WriteProfileValue("Profile0", false, &record));
    EXPECT_FALSE(KeyExists(ProfileKey()));

    ASSERT_TRUE(EnsureProfileKeys());
    EXPECT_TRUE(WriteProfileValue("Profile0", false, &record));
    Bytes raw;
    ASSERT_TRUE(GetRaw(ProfileKey(), "Profile0", &raw));
    EXPECT_EQ(StoredBytes(AsStored(record), 4, 0), raw);
}

TEST_F(ProfileStoreTest, DamagedSingleValuesReadAsNone)
{
    const ProfileRecord record = MakeRecord("A", 1);
    // One value for each reason to refuse a read: another version, another magic, too few bytes
    // for a record, a header alone, and more than 3000 bytes. The value of exactly 3000 bytes is
    // accepted, and the filler behind its first 1094 bytes is ignored.
    Bytes wrongVersion = StoredBytes(record, 3, 1);
    Bytes wrongMagic = StoredBytes(record, 4, 1, "Wenc");
    Bytes shortValue = StoredBytes(record, 4, 1);
    shortValue.resize(20);
    Bytes headerOnly = StoredBytes(record, 4, 1);
    headerOnly.resize(6);
    Bytes tooLong = StoredBytes(record, 4, 1);
    tooLong.resize(3001);
    Bytes longButReadable = StoredBytes(record, 4, 1);
    longButReadable.resize(3000, 0xEE);

    struct Case {
        const char* what;
        Bytes bytes;
        bool valid;
    };
    const Case cases[] = {
        {"version 3", wrongVersion, false},    {"wrong magic", wrongMagic, false}, {"20 bytes", shortValue, false},
        {"header only", headerOnly, false},    {"empty", Bytes(), false},          {"3001 bytes", tooLong, false},
        {"3000 bytes", longButReadable, true},
    };
    for (const Case& c : cases) {
        PutRaw(ProfileKey(), "APProfile", c.bytes);
        ProfileRecord out;
        std::memset(&out, 0xCC, sizeof out);
        EXPECT_EQ(c.valid, ReadProfileValue("APProfile", nullptr, &out)) << c.what;
        if (c.valid) {
            EXPECT_TRUE(SameRecord(record, out)) << c.what;
        } else {
            // A refused read must leave the caller's record alone. The test relies on the 0xCC
            // fill still being there in every byte.
            const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&out);
            EXPECT_TRUE(std::all_of(bytes, bytes + sizeof out, [](unsigned char b) { return b == 0xCC; }))
                << c.what << ": output touched";
        }
    }
    ProfileRecord out;
    EXPECT_FALSE(ReadProfileValue("NoSuchValue", nullptr, &out));
}

// --- Loading the list ---------------------------------------------------------------------

TEST_F(ProfileStoreTest, LastEntryMarkEndsTheList)
{
    PutStored("Profile0", MakeRecord("A", 1), 0);
    PutStored("Profile1", MakeRecord("B", 2), 1);
    // Stands behind the marked value and must not be loaded. It is what a longer earlier list
    // leaves over when its surplus values were not removed.
    PutStored("Profile2", MakeRecord("C", 3), 0);
    const std::vector<ProfileRecord> list = Load();
    ASSERT_EQ(2u, list.size());
    EXPECT_TRUE(SameRecord(MakeRecord("A", 1), list[0]));
    EXPECT_TRUE(SameRecord(MakeRecord("B", 2), list[1]));
}

TEST_F(ProfileStoreTest, MissingNumberDoesNotEndTheList)
{
    // The numbers 1 and 3 to 16 are missing. The load skips them, returns the records in the order
    // of their numbers and closes the gaps in the array, so D from number 17 ends up at index 2.
    // The mark at 17 then hides number 18.
    PutStored("Profile0", MakeRecord("A", 1), 0);
    PutStored("Profile2", MakeRecord("C", 3), 0);
    PutStored("Profile17", MakeRecord("D", 4), 1);
    PutStored("Profile18", MakeRecord("Stale", 5), 1);
    const std::vector<ProfileRecord> list = Load();
    ASSERT_EQ(3u, list.size());
    EXPECT_TRUE(SameRecord(MakeRecord("A", 1), list[0]));
    EXPECT_TRUE(SameRecord(MakeRecord("C", 3), list[1]));
    EXPECT_TRUE(SameRecord(MakeRecord("D", 4), list[2]));
}

TEST_F(ProfileStoreTest, OnlyProfileAndANumberNameAListValue)
{
    // Other names beside the list are not part of it, however close.
    for (const char* name : {"Profile01", "Profile1000", "Profile-1", "profile1", "Profile1x", "Profile1Key"})
        PutStored(name, MakeRecord(name, 9), 0);
    PutStored("Profile3", MakeRecord("Listed", 3), 1);
    const std::vector<ProfileRecord> list = Load();
    ASSERT_EQ(1u, list.size());
    EXPECT_STREQ("Listed", list[0].szProfileName);
}

TEST_F(ProfileStoreTest, DamagedValueIsLeftOutAndTheRestLoads)
{
    const ProfileRecord a = MakeRecord("A", 1);
    const ProfileRecord b = MakeRecord("B", 2);
    const ProfileRecord c = MakeRecord("C", 3);
    // Resizing a complete value keeps its start, so magic, version and mark are still valid at 20
    // or 4000 bytes. The length alone makes these two unreadable.
    Bytes twenty = StoredBytes(b, 4, 0);
    twenty.resize(20);
    Bytes oversized = StoredBytes(b, 4, 0);
    oversized.resize(4000);

    struct Case {
        const char* what;
        Bytes profile1;
        DWORD type;
    };
    const Case cases[] = {
        {"wrong magic", StoredBytes(b, 4, 0, "Knew"), REG_BINARY},
        {"20 bytes", twenty, REG_BINARY},
        {"version 3", StoredBytes(b, 3, 0), REG_BINARY},
        {"version 3 marked last", StoredBytes(b, 3, 1), REG_BINARY},
        {"empty", Bytes(), REG_BINARY},
        {"over 3000 bytes", oversized, REG_BINARY},
        {"text value", Bytes{'h', 'i', 0}, REG_SZ},
    };
    // The same three names are written again in each round, which replaces the damaged value of
    // the round before. In each case Profile1 is dropped and the records on both sides of it must
    // load, also when the damaged value claims to be the last.
    for (const Case& cs : cases) {
        PutStored("Profile0", a, 0);
        PutRaw(ProfileKey(), "Profile1", cs.profile1, cs.type);
        PutStored("Profile2", c, 1);
        const std::vector<ProfileRecord> list = Load();
        ASSERT_EQ(2u, list.size()) << cs.what;
        EXPECT_TRUE(SameRecord(a, list[0])) << cs.what;
        EXPECT_TRUE(SameRecord(c, list[1])) << cs.what;
    }
}

TEST_F(ProfileStoreTest, MarkOfAnUnreadableValueEndsNothing)
{
    // A damaged value's header cannot be trusted: its last-entry mark does not hide the
    // profiles after it.
    Bytes headerOnly = StoredBytes(MakeRecord("B", 2), 4, 1);
    headerOnly.resize(6);
    // At 100 bytes the header is complete and says last entry, but the record behind it is cut
    // off. Taking the mark before checking the length would lose Profile2.
    Bytes shortLast = StoredBytes(MakeRecord("B", 2), 4, 1);
    shortLast.resize(100);
    for (const Bytes& damaged : {headerOnly, shortLast}) {
        PutStored("Profile0", MakeRecord("A", 1), 0);
        PutRaw(ProfileKey(), "Profile1", damaged);
        PutStored("Profile2", MakeRecord("C", 3), 1);
        const std::vector<ProfileRecord> list = Load();
        ASSERT_EQ(2u, list.size()) << damaged.size();
        EXPECT_STREQ("A", list[0].szProfileName);
        EXPECT_STREQ("C", list[1].szProfileName);
    }
}

TEST_F(ProfileStoreTest, LoadStopsAtCapacityAndNeverWritesBeyondIt)
{
    for (int i = 0; i < 5; ++i)
        PutStored(("Profile" + std::to_string(i)).c_str(), MakeRecord("X", i), 0); // no mark at all
    // Two records more than the capacity passed first, filled with a pattern. The bytes behind the
    // third record show whether the load wrote past its limit.
    std::vector<ProfileRecord> records(5);
    std::memset(records.data(), 0xCC, sizeof(ProfileRecord) * records.size());
    EXPECT_EQ(3, LoadProfileList(records.data(), 3));
    const unsigned char* tail = reinterpret_cast<const unsigned char*>(&records[3]);
    EXPECT_TRUE(std::all_of(tail, tail + 2 * sizeof(ProfileRecord), [](unsigned char b) { return b == 0xCC; }));

    // No value carries a last-entry mark, and still all five load. The end of the stored values
    // ends the list just as well.
    EXPECT_EQ(5, LoadProfileList(records.data(), 5));
    EXPECT_EQ(0, LoadProfileList(records.data(), 0));
    // A capacity of zero or less and a null buffer both load nothing and return 0, not an error
    // code.
    EXPECT_EQ(0, LoadProfileList(records.data(), -1));
    EXPECT_EQ(0, LoadProfileList(nullptr, 100));
}

TEST_F(ProfileStoreTest, NoProfileKeyLoadsNothing) { EXPECT_TRUE(Load().empty()); }

// --- Writing the list -------------------------------------------------------------------

TEST_F(ProfileStoreTest, ShorterListLeavesOnlyItsOwnValues)
{
    // Seven values in the clear, of which the save reuses three names and has to remove Profile3
    // to Profile6. The expected set also holds a key value for each record, since each has a PMK.
    PutList(MakeList("old", 7));
    const std::vector<ProfileRecord> list = MakeList("new", 3);
    ASSERT_TRUE(WriteProfile(list.data(), 3));

    EXPECT_EQ((std::set<std::string>{"Profile0", "Profile0Key", "Profile1", "Profile1Key", "Profile2", "Profile2Key"}),
              ValueNames(ProfileKey()));
    for (int i = 0; i < 3; ++i) {
        Bytes raw;
        ASSERT_TRUE(GetRaw(ProfileKey(), ("Profile" + std::to_string(i)).c_str(), &raw));
        ASSERT_EQ(1094u, raw.size());
        EXPECT_EQ(0, std::memcmp(raw.data(), "Wenk", 4));
        EXPECT_EQ(4, raw[4]);
        // Of the three values just the last may carry the mark. A mark left on an earlier one
        // would cut the list short at the next load.
        EXPECT_EQ(i == 2 ? 1 : 0, raw[5]);
        const ProfileRecord stored = AsStored(list[i]);
        EXPECT_EQ(0, std::memcmp(raw.data() + 6, &stored, sizeof(ProfileRecord)));
    }
    EXPECT_TRUE(SameList(list, Load()));
}

TEST_F(ProfileStoreTest, LongerListAndEmptyList)
{
    PutList(MakeList("old", 2));
    const std::vector<ProfileRecord> list = MakeList("new", 5);
    ASSERT_TRUE(WriteProfile(list.data(), 5));
    EXPECT_TRUE(SameList(list, Load()));
    EXPECT_EQ(10u, ValueNames(ProfileKey()).size()) << "five records and their key values";

    // A null pointer is fine as long as the count is zero. The save then removes the record values
    // and their key values, and the next load finds an empty list.
    ASSERT_TRUE(WriteProfile(nullptr, 0));
    EXPECT_TRUE(ValueNames(ProfileKey()).empty());
    EXPECT_TRUE(Load().empty());
}

TEST_F(ProfileStoreTest, WriteCreatesTheProfileKeys)
{
    ASSERT_FALSE(KeyExists(ProfileKey()));
    const std::vector<ProfileRecord> list = MakeList("p", 1);
    ASSERT_TRUE(WriteProfile(list.data(), 1));
    EXPECT_TRUE(SameList(list, Load()));
}

TEST_F(ProfileStoreTest, UnchangedValuesAreNotRewritten)
{
    SetProfileValueSetter(InjectedFailure::Setter);
    // Each record has a PMK: a record value and its key value each.
    std::vector<ProfileRecord> list = MakeList("p", 4);
    ASSERT_TRUE(WriteProfile(list.data(), 4));
    EXPECT_EQ(8, InjectedFailure::calls);

    // Protecting the same secret twice with CryptProtectData gives different bytes, so comparing
    // freshly built values would always find a change. No call at all shows that the store
    // recognises an unchanged secret and keeps the key value it has.
    InjectedFailure::Arm(0, 0);
    ASSERT_TRUE(WriteProfile(list.data(), 4));
    EXPECT_EQ(0, InjectedFailure::calls);

    InjectedFailure::Arm(0, 0);
    list[2].wChannel = 140; // the key is bound to the profile's identity: it stays as it is
    ASSERT_TRUE(WriteProfile(list.data(), 4));
    // One call, for the record value of Profile2. Its key value stays, although the record beside
    // it has changed.
    EXPECT_EQ(1, InjectedFailure::calls);
    EXPECT_TRUE(SameList(list, Load()));
}

TEST_F(ProfileStoreTest, RefusesCountsOutOfRange)
{
    const std::vector<ProfileRecord> old = MakeList("old", 2);
    PutList(old);
    const std::vector<ProfileRecord> list = MakeList("new", 2);
    // The count has to be checked before any record is read: the list holds two records, and one
    // more than the maximum would run far past its end. The earlier list must still be there after
    // all three refusals.
    EXPECT_FALSE(WriteProfile(list.data(), -1));
    EXPECT_FALSE(WriteProfile(list.data(), kMaxStoredProfileValues + 1));
    EXPECT_FALSE(WriteProfile(nullptr, 2));
    EXPECT_TRUE(SameList(old, Load()));
}

TEST_F(ProfileStoreTest, FailedWriteKeepsTheEarlierList)
{
    // Every position of the new list fails once in turn; the values written before it are
    // put back, so the earlier list is there, unchanged, afterwards.
    struct Case {
        int oldCount;
        int newCount;
    };
    // A shorter list, a longer one, one of equal length and a first save into an empty store. The
    // last case must end with an empty list again, so values that did not exist before have to be
    // removed on failure and not just overwritten.
    const Case cases[] = {{7, 3}, {3, 7}, {4, 4}, {0, 3}};
    for (const Case& c : cases) {
        for (int failAt = 1; failAt <= 2 * c.newCount; ++failAt) { // a record and its key value each
            WriteProfile(nullptr, 0);
            const std::vector<ProfileRecord> old = MakeList("old", c.oldCount);
            PutList(old);
            const std::vector<ProfileRecord> list = MakeList("new", c.newCount);

            SetProfileValueSetter(InjectedFailure::Setter);
            // Just one call fails, so the writes that put the old values back go through the same
            // setter and succeed. For 7 records replaced by 3 the failing position runs from 1 to
            // 6.
            InjectedFailure::Arm(failAt, 1);
            EXPECT_FALSE(WriteProfile(list.data(), c.newCount));
            SetProfileValueSetter(nullptr);

            EXPECT_TRUE(SameList(old, Load())) << c.oldCount << "->" << c.newCount << " failing at " << failAt;
        }
    }
}

TEST_F(ProfileStoreTest, WriteThatStopsForGoodLeavesALoadableList)
{
    // The registry refuses every write from some point on, the putting back included (as
    // after a crash): what is stored still loads, holds no record outside the two lists and
    // is never empty.
    const std::vector<ProfileRecord> old = MakeList("old", 5);
    // Shorter than, equal to and longer than the five records stored before, because each leaves a
    // different mix of old and new values when it stops.
    for (int newCount : {2, 5, 8}) {
        const std::vector<ProfileRecord> list = MakeList("new", newCount);
        for (int failAt = 1; failAt <= 2 * newCount; ++failAt) {
            WriteProfile(nullptr, 0);
            PutList(old);
            SetProfileValueSetter(InjectedFailure::Setter);
            // The large count makes the refusal permanent, so the attempt to restore fails as well
            // and the half-written state stays for the load below.
            InjectedFailure::Arm(failAt, 100000);
            EXPECT_FALSE(WriteProfile(list.data(), newCount));
            SetProfileValueSetter(nullptr);

            const std::vector<ProfileRecord> loaded = Load();
            ASSERT_FALSE(loaded.empty()) << newCount << " failing at " << failAt;
            // Each position must hold the old or the new record of that position, PMK included. A
            // new record stored before its key value would load without the PMK and match neither
            // list, so the key has to be written first.
            for (size_t i = 0; i < loaded.size(); ++i) {
                const bool fromOld = i < old.size() && SameRecord(old[i], loaded[i]);
                const bool fromNew = i < list.size() && std::memcmp(&list[i], &loaded[i], sizeof(ProfileRecord)) == 0;
                EXPECT_TRUE(fromOld || fromNew) << "position " << i << " failing at " << failAt;
            }
        }
    }
}

TEST_F(ProfileStoreTest, AccessPointStateOfUiTypeOneUsesTheFolderKey)
{
    const std::vector<ProfileRecord> station = MakeList("station", 3);
    PutList(station);

    g_nUIType = kUiTypeHiddenCompanion;
    g_nOpMode = kOpModeAccessPoint;
    // Saved while the store points at the folder key, so these values land beside the adapter's
    // key and not in it. The check of Profile1 under the folder key confirms the place, which a
    // plain load could not show.
    const std::vector<ProfileRecord> list = MakeList("ap", 2);
    ASSERT_TRUE(WriteProfile(list.data(), 2));
    EXPECT_TRUE(SameList(list, Load()));
    Bytes raw;
    EXPECT_TRUE(GetRaw(FolderKey(), "Profile1", &raw));

    // The station list under the profile key is not touched meanwhile.
    g_nUIType = kUiTypeOwnWindows;
    g_nOpMode = kOpModeStation;
    EXPECT_TRUE(SameList(station, Load()));
}

// --- Per-adapter values -------------------------------------------------------------------

TEST_F(ProfileStoreTest, LockedStationAndDataRateEntriesNeedTheirExactLength)
{
    PutRaw(FolderKey(), "LOCKED_STA_ADDRESS1", Bytes{1, 2, 3, 4, 5, 6});
    // One byte short, and the next value is one byte too long. Both must count as missing: the
    // length has to be exactly 6 for a locked station and exactly 8 for a data rate entry.
    PutRaw(FolderKey(), "LOCKED_STA_ADDRESS2", Bytes{1, 2, 3, 4, 5});
    PutRaw(FolderKey(), "LOCKED_STA_ADDRESS3", Bytes{1, 2, 3, 4, 5, 6, 7});
    PutRaw(FolderKey(), "SET_DATA_RATE_STA1", Bytes{9, 8, 7, 6, 5, 4, 3, 2});
    PutRaw(FolderKey(), "SET_DATA_RATE_STA2", Bytes{9, 8, 7, 6, 5, 4, 3});

    struct Case {
        bool dataRate;
        int n;
        bool found;
        Bytes expected;
    };
    const Case cases[] = {
        {false, 1, true, Bytes{1, 2, 3, 4, 5, 6}},
        {false, 2, false, {}},
        {false, 3, false, {}},
        {false, 4, false, {}},
        {true, 1, true, Bytes{9, 8, 7, 6, 5, 4, 3, 2}},
        {true, 2, false, {}},
        {true, 3, false, {}},
    };
    for (const Case& c : cases) {
        // Larger than either entry, so a write past the expected 6 or 8 bytes shows in the fill.
        // An entry that is not found must leave the whole buffer as it was.
        BYTE out[10];
        std::memset(out, 0xCC, sizeof out);
        const bool found = c.dataRate ? ReadDataRateStaEntry(c.n, out) : ReadLockedStaEntry(c.n, out);
        EXPECT_EQ(c.found, found) << (c.dataRate ? "rate " : "locked ") << c.n;
        const size_t width = c.dataRate ? 8 : 6;
        // Builds the full ten bytes to compare with. A found locked station gives its six address
        // bytes and then four times 0xCC; an entry that is missing gives ten times 0xCC.
        Bytes expected = c.found ? c.expected : Bytes(width, 0xCC);
        expected.resize(sizeof out, 0xCC);
        EXPECT_EQ(expected, Bytes(out, out + sizeof out)) << (c.dataRate ? "rate " : "locked ") << c.n;
    }
}

TEST_F(ProfileStoreTest, MeshFilterAddsListsAndDeletes)
{
    EXPECT_EQ(0, ReadMeshFilterList(nullptr, 0));
    EXPECT_STREQ("", GetMeshFilterEntry(0));
    const BYTE first[6] = {0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
    const BYTE second[6] = {0xF0, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5};
    // Deleting from a filter that has no key yet does nothing and, as the next check shows, does
    // not create the key either.
    DeleteMeshFilterEntry(first);
    EXPECT_FALSE(KeyExists(FilterKey()));

    ASSERT_TRUE(AddMeshFilterEntry(first));
    ASSERT_TRUE(AddMeshFilterEntry(second));
    ASSERT_TRUE(AddMeshFilterEntry(first)); // rewrites the same value
    Bytes raw;
    // The value name is the address as upper-case hex pairs joined by colons, and the data are the
    // same six raw bytes. Because the name comes from the address, adding an address twice cannot
    // make a second entry.
    ASSERT_TRUE(GetRaw(FilterKey(), "00:0A:1B:2C:3D:4E", &raw));
    EXPECT_EQ(Bytes(first, first + 6), raw);

    // With a null buffer the call only counts, so a caller can size its buffer first and then
    // fetch the addresses with a second call.
    ASSERT_EQ(2, ReadMeshFilterList(nullptr, 0));
    // Room for two addresses and one guard byte, which must still hold the fill after the read.
    BYTE buffer[6 * 2 + 1];
    std::memset(buffer, 0xCC, sizeof buffer);
    ASSERT_EQ(2, ReadMeshFilterList(buffer, 2));
    EXPECT_EQ(0xCC, buffer[12]);
    // Collected in a set, as the registry may list the two values in either order.
    const std::set<Bytes> addresses = {Bytes(buffer, buffer + 6), Bytes(buffer + 6, buffer + 12)};
    EXPECT_EQ((std::set<Bytes>{Bytes(first, first + 6), Bytes(second, second + 6)}), addresses);

    const std::set<std::string> names = {GetMeshFilterEntry(0).GetString(), GetMeshFilterEntry(1).GetString()};
    EXPECT_EQ((std::set<std::string>{"00:0A:1B:2C:3D:4E", "F0:E1:D2:C3:B4:A5"}), names);
    EXPECT_STREQ("", GetMeshFilterEntry(2));
    EXPECT_STREQ("", GetMeshFilterEntry(-1));

    DeleteMeshFilterEntry(first);
    ASSERT_EQ(1, ReadMeshFilterList(nullptr, 0));
    EXPECT_STREQ("F0:E1:D2:C3:B4:A5", GetMeshFilterEntry(0));
}

TEST_F(ProfileStoreTest, MeshFilterLeavesOutBadValuesAndHonoursTheBufferSize)
{
    const BYTE a[6] = {1, 1, 1, 1, 1, 1};
    const BYTE b[6] = {2, 2, 2, 2, 2, 2};
    ASSERT_TRUE(AddMeshFilterEntry(a));
    // One value is longer and one shorter than an address, and neither may count. They are written
    // between the two valid ones so that a reader that ends at the first bad value, or one that
    // uses the raw registry index, would go wrong.
    PutRaw(FilterKey(), "Long", Bytes(7, 0x77));
    PutRaw(FilterKey(), "Short", Bytes(4, 0x44));
    ASSERT_TRUE(AddMeshFilterEntry(b));

    const int count = ReadMeshFilterList(nullptr, 0);
    EXPECT_EQ(2, count);
    // The names by index agree with the count: only the two addresses appear.
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) names.insert(GetMeshFilterEntry(i).GetString());
    EXPECT_EQ((std::set<std::string>{"01:01:01:01:01:01", "02:02:02:02:02:02"}), names);

    BYTE one[6 + 4];
    std::memset(one, 0xCC, sizeof one);
    // With a buffer the result is the number of addresses copied, so one place gives 1 although
    // two are stored. The four bytes behind it must keep their fill. A real buffer with room for
    // none gives 0 and is not taken as a request to count.
    EXPECT_EQ(1, ReadMeshFilterList(one, 1));
    EXPECT_EQ(Bytes(4, 0xCC), Bytes(one + 6, one + 10));
    EXPECT_EQ(0, ReadMeshFilterList(one, 0));
}

// --- Nothing the list did not load is dropped ------------------------------------------------

namespace {

using ValueMap = std::map<std::string, std::pair<DWORD, Bytes>>;

// A snapshot of one key with the type and bytes of each value. Comparing two snapshots shows in
// one step that nothing was added, removed or changed. The subkeys are not part of it.
ValueMap AllValues(const std::string& keyPath)
{
    ValueMap values;
    for (RegistryValue& value : RegistryValues(HKEY_LOCAL_MACHINE, keyPath.c_str()))
        values[value.name] = {value.type, std::move(value.data)};
    return values;
}

std::string TraceText(const TestFolder& folder) { return folder.read("ZxWlan.LOG"); }

// Goes on from one character behind each hit, so occurrences that overlap are counted too. The
// text to look for must not be empty.
int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Adds the trace log to the store tests, so a test can check what a load or a save reported about
// the values it could not use. The log is closed in TearDown before the registry and the globals
// are restored.
class ProfileKeepTest : public ProfileStoreTest {
protected:
    void TearDown() override
    {
        DbgLogReset();
        ProfileStoreTest::TearDown();
    }
    void StartTrace() { ASSERT_EQ(1, DbgLogOpenIn(m_trace.path().c_str())); }
    // The trace written since the last call (or since StartTrace); a new trace starts.
    std::string RestartTrace()
    {
        // The log is reset before its file is read and deleted, and a new one is opened last. Each
        // call therefore returns the lines of one phase, such as a single load or a single save.
        DbgLogReset();
        const std::string text = TraceText(m_trace);
        DeleteFileA(m_trace.file("ZxWlan.LOG").c_str());
        StartTrace();
        return text;
    }

    // Loads the list and writes it back unchanged, as one Apply of the profile page does.
    std::vector<ProfileRecord> LoadAndSave()
    {
        // The save gets exactly what the load returned. Values that the load had to skip are
        // unknown to the caller, and the store itself must see to it that they are not lost.
        std::vector<ProfileRecord> list = Load();
        EXPECT_TRUE(WriteProfile(list.data(), static_cast<int>(list.size())));
        return list;
    }

    TestFolder m_trace;
};

} // namespace

TEST_F(ProfileKeepTest, SaveKeepsWhatTheLoadLeftOut)
{
    const ProfileRecord a = MakeRecord("A", 1), b = MakeRecord("B", 2), c = MakeRecord("C", 3);
    // Six bytes with the mark set: unreadable as a record, and a mark that must not hide the
    // profiles behind it. It has to come through the save under a kept name with the same bytes.
    Bytes headerOnlyLast = StoredBytes(b, 4, 1);
    headerOnlyLast.resize(6);
    const Bytes otherVersion = StoredBytes(MakeRecord("Future", 7), 5, 0);
    const Bytes oversized(4000, 0x5A);
    const Bytes text = {'n', 'o', 't', 'e', 0};
    ProfileRecord staleOpen = MakeRecord("Stale", 9);
    // Without a PMK this record holds no secret, so the save has nothing to take out of it and the
    // set-aside value can be compared byte for byte.
    std::memset(staleOpen.pmk, 0, sizeof staleOpen.pmk);
    const Bytes stale = StoredBytes(staleOpen, 4, 0);

    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Bytes>> stored; // beside Profile0 A ... Profile3 C
        DWORD oddType;
        std::vector<std::string> listed; // the list after start-up and one save
        std::vector<std::pair<std::string, Bytes>> keptAfter; // what must be stored afterwards
    };
    // In each case the store holds A, B and C at 0, 2 and 3, and the extra values fill the gap or
    // stand behind the last entry. A value set aside takes the first free KeptProfile number. As
    // the registry ignores case, keptprofile0 occupies number 0 as well, and writing to
    // KeptProfile0 would overwrite it.
    const Case cases[] = {
        {"gap at Profile1", {}, REG_BINARY, {"A", "B", "C"}, {}},
        {"6-byte value marked last",
         {{"Profile1", headerOnlyLast}},
         REG_BINARY,
         {"A", "B", "C"},
         {{"KeptProfile0", headerOnlyLast}}},
        {"another version",
         {{"Profile1", otherVersion}},
         REG_BINARY,
         {"A", "B", "C"},
         {{"KeptProfile0", otherVersion}}},
        {"over 3000 bytes", {{"Profile1", oversized}}, REG_BINARY, {"A", "B", "C"}, {{"KeptProfile0", oversized}}},
        {"text value", {{"Profile1", text}}, REG_SZ, {"A", "B", "C"}, {{"KeptProfile0", text}}},
        {"a value after the last entry",
         {{"Profile1", Bytes()}, {"Profile5", stale}},
         REG_BINARY,
         {"A", "B", "C"},
         {{"KeptProfile0", Bytes()}, {"KeptProfile1", stale}}},
        {"names already kept",
         {{"KeptProfile0", text}, {"Profile1", otherVersion}},
         REG_SZ,
         {"A", "B", "C"},
         {{"KeptProfile0", text}, {"KeptProfile1", otherVersion}}},
        {"a name already kept, in lower case",
         {{"keptprofile0", text}, {"Profile1", otherVersion}},
         REG_SZ,
         {"A", "B", "C"},
         {{"keptprofile0", text}, {"KeptProfile1", otherVersion}}},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, ProfileKey().c_str());
        PutStored("Profile0", a, 0);
        PutStored("Profile2", b, 0);
        PutStored("Profile3", c, 1);
        // The odd type goes to values as long as the sample text, which is five bytes. The
        // header-only, empty, oversized and other-version values have other lengths and stay
        // binary.
        for (const auto& value : cs.stored)
            PutRaw(ProfileKey(), value.first.c_str(), value.second,
                   value.second.size() == text.size() ? cs.oddType : REG_BINARY);

        const std::vector<ProfileRecord> saved = LoadAndSave();
        std::vector<std::string> names;
        for (const ProfileRecord& r : saved) names.push_back(r.szProfileName);
        EXPECT_EQ(cs.listed, names);

        const ValueMap after = AllValues(ProfileKey());
        for (const auto& kept : cs.keptAfter) {
            const auto found = after.find(kept.first);
            ASSERT_NE(after.end(), found) << kept.first;
            EXPECT_EQ(kept.second, found->second.second) << kept.first << ": bytes as they were";
        }
        // The save renumbers the three records to 0, 1 and 2 without a gap. Profile3 has to go,
        // otherwise C would be stored twice.
        EXPECT_EQ(after.count("Profile0") + after.count("Profile1") + after.count("Profile2"), 3u);
        EXPECT_EQ(0u, after.count("Profile3"));
        EXPECT_TRUE(SameList({a, b, c}, Load())) << "the next start-up loads the same list";
        std::vector<ProfileRecord> again = Load();
        EXPECT_TRUE(WriteProfile(again.data(), static_cast<int>(again.size())));
        // The snapshot includes the key values. Equal bytes here mean that the second save neither
        // protected a secret anew nor moved a kept value to another number.
        EXPECT_EQ(after, AllValues(ProfileKey())) << "a second save changes nothing";
    }
}

TEST_F(ProfileKeepTest, SaveTracesEachValueItSetsAside)
{
    StartTrace();
    PutStored("Profile0", MakeRecord("A", 1), 0);
    // A complete value in a version that the store does not read. It sits in the gap that the save
    // wants to fill with C, so it has to be moved away before Profile1 is written.
    PutRaw(ProfileKey(), "Profile1", StoredBytes(MakeRecord("Future", 7), 5, 0));
    PutStored("Profile2", MakeRecord("C", 3), 1);
    LoadAndSave();
    DbgLogReset();
    const std::string trace = TraceText(m_trace);
    EXPECT_EQ(1, CountOf(trace, "Profile1= set aside as KeptProfile0 (unreadable)")) << trace;
}

TEST_F(ProfileKeepTest, ValuesBeyondTheHundredStayStoredAndAreTracedOnce)
{
    StartTrace();
    // Half as many again as the list can hold. The fifty behind the limit are valid records, so
    // the load leaves them out only for lack of room and a save must not treat them as surplus.
    const std::vector<ProfileRecord> all = MakeList("p", 150);
    PutList(all);
    const std::vector<ProfileRecord> loaded = Load();
    ASSERT_EQ(100u, loaded.size());
    EXPECT_TRUE(SameList(std::vector<ProfileRecord>(all.begin(), all.begin() + 100), loaded));

    // One Apply: the same hundred written back; the fifty stay as they were.
    ASSERT_TRUE(WriteProfile(loaded.data(), 100));
    ValueMap after = AllValues(ProfileKey());
    for (int i = 100; i < 150; ++i) {
        const std::string name = "Profile" + std::to_string(i);
        ASSERT_EQ(1u, after.count(name)) << name;
        Bytes expected = StoredBytes(all[i], 4, i == 149 ? 1 : 0);
        expected.resize(1094);
        // Compares the six header bytes: the fifty keep their magic, version and mark, and the end
        // mark stays on number 149. The record behind the header is checked apart, since its PMK
        // has moved to a key value.
        EXPECT_EQ(0, std::memcmp(expected.data(), after[name].second.data(), 6)) << name;
        ProfileRecord stored;
        std::memcpy(&stored, after[name].second.data() + 6, sizeof stored);
        EXPECT_FALSE(HasProfileSecrets(stored)) << name << ": stored in the clear before, protected now";
        ProfileRecord original = all[i];
        std::memset(original.pmk, 0, sizeof original.pmk);
        EXPECT_TRUE(SameRecord(original, stored)) << name;
    }
    EXPECT_EQ(100u, Load().size());
    DbgLogReset();
    const std::string trace = TraceText(m_trace);
    // Several loads ran since the trace started, yet the line about the profiles that were left
    // out appears once.
    EXPECT_EQ(1, CountOf(trace, "not loaded")) << trace;
    EXPECT_EQ(1, CountOf(trace, "50 stored profiles, the list holds 100")) << trace;

    // Two profiles removed from the list: the first two of the fifty move into it.
    std::vector<ProfileRecord> shorter(loaded.begin() + 2, loaded.end());
    ASSERT_TRUE(WriteProfile(shorter.data(), 98));
    const std::vector<ProfileRecord> next = Load();
    ASSERT_EQ(100u, next.size());
    EXPECT_STREQ("p100", next[98].szProfileName);
    EXPECT_STREQ("p101", next[99].szProfileName);
    EXPECT_TRUE(SameRecord(all[101], next[99])) << "with its key";
    after = AllValues(ProfileKey());
    EXPECT_EQ(1u, after.count("Profile147"));
    EXPECT_EQ(0u, after.count("Profile148"));
    EXPECT_EQ(1, after["Profile147"].second[5]) << "the very last carries the mark";
    std::vector<ProfileRecord> records(150);
    // Read with room for 150 this time, to count the records behind the usual limit as well.
    EXPECT_EQ(148, LoadProfileList(records.data(), 150)) << "nothing lost";
}

TEST_F(ProfileKeepTest, FailedSaveLeavesEveryValueAsItWas)
{
    PutStored("Profile0", MakeRecord("A", 1), 0);
    PutRaw(ProfileKey(), "Profile1", StoredBytes(MakeRecord("Future", 7), 5, 1));
    PutStored("Profile3", MakeRecord("C", 3), 1);
    PutStored("Profile4", MakeRecord("Stale", 4), 0);
    // Holds the clear records, the unreadable value and the one behind the last entry. A failed
    // save must lead back to exactly this, so no kept name, key value or protected record may stay
    // behind.
    const ValueMap before = AllValues(ProfileKey());
    std::vector<ProfileRecord> list = Load();
    ASSERT_EQ(2u, list.size());
    list[1].wChannel = 149;
    // The earlier state is restored after each failure, so each round starts from the same values
    // and the failing position moves on by one. The loop ends with the first save that no longer
    // reaches it.
    for (int failAt = 1; failAt <= 8; ++failAt) {
        SetProfileValueSetter(InjectedFailure::Setter);
        InjectedFailure::Arm(failAt, 1);
        const bool stored = WriteProfile(list.data(), 2);
        SetProfileValueSetter(nullptr);
        if (stored) break; // failAt past the last write
        EXPECT_EQ(before, AllValues(ProfileKey())) << "failing at " << failAt;
    }
}

// --- Keys at rest -----------------------------------------------------------------------

namespace {

std::string Hex(const void* data, size_t size)
{
    std::string hex;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    for (size_t i = 0; i < size; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        hex += pair;
    }
    return hex;
}

std::string Lower(std::string text)
{
    // The detour through unsigned char is needed because tolower is undefined for negative values
    // other than EOF, and the texts can hold arbitrary bytes.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The key exported as the platform's registry tool writes it, turned into one lower-case text
// without separators, so that hex bytes run on across commas and line breaks.
std::string ExportedKey(const std::string& keyPath, const TestFolder& folder)
{
    const std::string file = folder.file("export.reg");
    std::string command = "reg.exe export \"HKLM\\" + keyPath + "\" \"" + file + "\" /y";
    STARTUPINFOA startup;
    std::memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // The command line is passed as a writable buffer, as the call asks for. If the tool does not
    // start, the returned text names no profile, and the check on the export in the fixture then
    // fails instead of passing for want of content.
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process))
        return "<reg.exe did not start>";
    WaitForSingleObject(process.hProcess, 60000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const std::string raw = folder.read("export.reg");
    std::string text;
    // The export is UTF-16, so dropping the zero bytes leaves the plain characters. Commas,
    // spaces, backslashes and line breaks go too, which turns "50,00" into "5000" and joins hex
    // data that continues on the next line.
    for (char c : raw)
        if (c != 0 && c != ',' && c != '\\' && c != '\r' && c != '\n' && c != ' ') text += c;
    return Lower(text);
}

// Every byte of every value under the key, one after the other.
std::string RawKeyBytes(const std::string& keyPath)
{
    std::string bytes;
    for (const auto& value : AllValues(keyPath)) bytes.append(value.second.second.begin(), value.second.second.end());
    return bytes;
}

// Fills all four secret fields, each with content that can be searched for in the stored bytes.
// With hexKey the key text is the PMK itself in 64 hex digits, otherwise it is a passphrase and
// the PMK is an unrelated pattern. One WEP key of 13 bytes sits at index 2. The length fields are
// set to match and must outlive the secrets in the stored record.
ProfileRecord SecretRecord(const char* name, bool hexKey)
{
    ProfileRecord r = MakeRecord(name, 4);
    r.dwFlags |= ProfileFlags::Privacy | (3u << ProfileFlags::AuthModeShift);
    const char* passphrase = "kva passphrase of the test";
    if (hexKey) {
        for (size_t i = 0; i < sizeof r.pmk; ++i) r.pmk[i] = static_cast<unsigned char>(0x91 + 3 * i);
        std::strcpy(r.szKeyText, Hex(r.pmk, sizeof r.pmk).c_str());
    } else {
        std::strcpy(r.szKeyText, passphrase);
        for (size_t i = 0; i < sizeof r.pmk; ++i) r.pmk[i] = static_cast<unsigned char>(0xC3 ^ (7 * i));
    }
    r.dwKeyTextLength = static_cast<uint32_t>(std::strlen(r.szKeyText));
    const BYTE wep[13] = {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07, 0x18, 0x29, 0x3A, 0x4B, 0x5C, 0x6D};
    std::memcpy(r.wepKey[2], wep, sizeof wep);
    r.wWepKeyLength[2] = 13;
    std::strcpy(r.szPassword, "radius-password-77");
    return r;
}

struct SecretTexts {
    std::vector<std::pair<std::string, std::string>> parts; // what, bytes
};

// The PMK and the WEP key are taken with an explicit length, because they are binary and a zero
// byte would end a C string early.
SecretTexts SecretsOf(const ProfileRecord& r)
{
    SecretTexts s;
    s.parts.push_back({"key text", r.szKeyText});
    s.parts.push_back({"PMK", std::string(reinterpret_cast<const char*>(r.pmk), sizeof r.pmk)});
    s.parts.push_back({"WEP key", std::string(reinterpret_cast<const char*>(r.wepKey[2]), 13)});
    s.parts.push_back({"802.1X password", r.szPassword});
    return s;
}

class ProfileSecretTest : public ProfileKeepTest {
protected:
    // Neither the raw bytes of the profile key nor its export hold any secret of the records,
    // in the clear or as hex.
    void ExpectNoSecretStored(const std::vector<ProfileRecord>& records)
    {
        const std::string raw = RawKeyBytes(ProfileKey());
        const std::string exported = ExportedKey(ProfileKey(), m_export);
        // Proves that the export worked and contains the list. Without this, an empty or failed
        // export would pass all the searches below, as they only demand that nothing is found.
        ASSERT_NE(std::string::npos, exported.find("profile0")) << exported.substr(0, 300);
        for (const ProfileRecord& r : records) {
            for (const auto& part : SecretsOf(r).parts) {
                // Each secret is looked for in three forms: as raw bytes in the values, as
                // readable text in the export, and as the hex digits in which the export shows
                // binary data.
                EXPECT_EQ(std::string::npos, raw.find(part.second)) << r.szProfileName << " " << part.first;
                EXPECT_EQ(std::string::npos, exported.find(Lower(part.second))) << part.first << " as text";
                EXPECT_EQ(std::string::npos, exported.find(Hex(part.second.data(), part.second.size())))
                    << r.szProfileName << " " << part.first << " as hex";
            }
            // Key text that spells the PMK in hex is exported as hex of those digits. PMK bytes 91
            // 94 become the text "9194", which the export shows as 39313934, so the search has to
            // convert twice.
            const std::string pmkHexText = Hex(r.pmk, sizeof r.pmk);
            EXPECT_EQ(std::string::npos, exported.find(Hex(pmkHexText.data(), pmkHexText.size())))
                << "PMK as hex digits";
        }
    }
    TestFolder m_export;
};

// The bytes of a key value of `record` that this user cannot open: protected with an extra
// secret, as another user's key would be.
Bytes ForeignKeyValue(const ProfileRecord& storedRecord)
{
    // First builds an ordinary key value to get a header that is correctly bound to the record.
    // Just the blob behind the header is then replaced, so the store recognises whose key it is
    // but cannot open it.
    ProfileSecrets secrets;
    std::memset(&secrets, 0x42, sizeof secrets);
    std::vector<BYTE> value;
    EXPECT_TRUE(BuildProfileKeyValue(storedRecord, secrets, &value));
    value.resize(kProfileKeyHeaderSize);
    char other[] = "another user";
    // Unprotecting needs the same extra entropy that was used for protecting. The store does not
    // know this text, so the blob stays closed although it was made under the same account.
    DATA_BLOB entropy = {sizeof other, reinterpret_cast<BYTE*>(other)};
    DATA_BLOB in = {sizeof secrets, reinterpret_cast<BYTE*>(&secrets)};
    DATA_BLOB out = {};
    EXPECT_TRUE(CryptProtectData(&in, L"other", &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out));
    value.insert(value.end(), out.pbData, out.pbData + out.cbData);
    // The blob is allocated by CryptProtectData and has to be released with LocalFree once it has
    // been copied.
    LocalFree(out.pbData);
    return value;
}

ProfileRecord WithoutSecrets(ProfileRecord r)
{
    // The secrets taken out are dropped. What is left is the record as stored, which is both what
    // a load returns when its key cannot be opened and what a key value is checked against.
    ProfileSecrets secrets;
    TakeProfileSecrets(&r, &secrets);
    return r;
}

} // namespace

TEST_F(ProfileSecretTest, StoredValuesHoldNoSecretAndReadBackWhole)
{
    // One record with a passphrase, one with a hex key and one with no secret at all. The third
    // must get no key value, and the single access point value is protected in the same way as the
    // list.
    const std::vector<ProfileRecord> list = {SecretRecord("Pass", false), SecretRecord("Hex", true),
                                             AsStored(MakeRecord("Open", 6))};
    ASSERT_TRUE(WriteProfile(list.data(), 3));
    const ProfileRecord single = SecretRecord("Access Point Mode", false);
    ASSERT_TRUE(WriteSingleProfileValue(kSoftApProfileValue, &single));

    for (const char* name : {"Profile0", "Profile1", "APProfile"}) {
        Bytes raw;
        ASSERT_TRUE(GetRaw(ProfileKey(), name, &raw));
        ASSERT_EQ(1094u, raw.size());
        ProfileRecord stored;
        std::memcpy(&stored, raw.data() + 6, sizeof stored);
        EXPECT_FALSE(HasProfileSecrets(stored)) << name << ": secret bytes are zero";
        // The length stays although the text it describes is gone, so it must not be taken as
        // proof that the key text of a stored record is present.
        EXPECT_NE(0u, stored.dwKeyTextLength) << name << ": lengths stay";
        EXPECT_TRUE(GetRaw(ProfileKey(), (std::string(name) + "Key").c_str(), &raw)) << name;
        EXPECT_EQ(0, std::memcmp(raw.data(), "Wkey", 4));
    }
    Bytes none;
    EXPECT_FALSE(GetRaw(ProfileKey(), "Profile2Key", &none)) << "no key value for a record without secrets";
    // Run while the list and the single value are both stored, so one pass over the profile key
    // covers them and their key values.
    ExpectNoSecretStored({list[0], list[1], single});

    EXPECT_TRUE(SameList(list, Load()));
    ProfileRecord back;
    ASSERT_TRUE(ReadProfileValue(kSoftApProfileValue, nullptr, &back));
    EXPECT_TRUE(SameRecord(single, back));
}

TEST_F(ProfileSecretTest, ClearValueOfAnEarlierVersionLoadsAndIsProtectedAtItsNextSave)
{
    const ProfileRecord clear = SecretRecord("Earlier", false);
    // Two values in the clear and no key value: the load has to return their secrets from the
    // record itself. Reading alone does not convert them, so it takes the two writes below before
    // the secrets disappear from the record values.
    PutStored("Profile0", clear, 1);
    PutStored("APProfile", clear, 1);
    std::vector<ProfileRecord> list = Load();
    ASSERT_EQ(1u, list.size());
    EXPECT_TRUE(SameRecord(clear, list[0]));
    ProfileRecord single;
    ASSERT_TRUE(ReadProfileValue("APProfile", nullptr, &single));
    EXPECT_TRUE(SameRecord(clear, single));

    ASSERT_TRUE(WriteProfile(list.data(), 1));
    ASSERT_TRUE(WriteSingleProfileValue("APProfile", &single));
    ExpectNoSecretStored({clear});
    EXPECT_TRUE(SameList({clear}, Load()));
}

namespace {

// A record with secrets of its own: the 802.1X password carries the name, so that no two
// records of a test hold the same secrets.
ProfileRecord KeyedRecord(const char* name, bool isDefault = false)
{
    ProfileRecord r = SecretRecord(name, false);
    std::snprintf(r.szPassword, sizeof r.szPassword, "%s-radius-password", name);
    r.dwFlags = isDefault ? (r.dwFlags | ProfileFlags::Default) : (r.dwFlags & ~ProfileFlags::Default);
    return r;
}

ProfileRecord WithDefault(ProfileRecord r, bool isDefault)
{
    r.dwFlags = isDefault ? (r.dwFlags | ProfileFlags::Default) : (r.dwFlags & ~ProfileFlags::Default);
    return r;
}

// The key value in the previous release's form: version 1, bound to every byte of the record as
// stored, with the blob of `keyValue`.
Bytes EarlierFormKey(const ProfileRecord& storedRecord, const Bytes& keyValue)
{
    // Takes over the blob and changes the header in front of it: byte 4 is the version, and bytes
    // 5 to 24 are the SHA-1 of the whole stored record. A digest over all bytes no longer fits
    // once the default flag changes, so a save that changes the flag has to bind the key anew.
    Bytes earlier(keyValue);
    earlier[4] = kProfileKeyRecordBoundVersion;
    Sha1Context context;
    Sha1Init(&context);
    Sha1Update(&context, reinterpret_cast<const BYTE*>(&storedRecord), static_cast<int>(sizeof storedRecord));
    Sha1Final(&context, earlier.data() + 5);
    return earlier;
}

Bytes RandomBytes(size_t size)
{
    Bytes random(size);
    // A fixed start value makes the bytes the same in each run, so a failure can be repeated. Bits
    // 16 to 23 of the state are used because the low bits of such a generator repeat after a short
    // cycle.
    unsigned seed = 66;
    for (BYTE& b : random) b = static_cast<BYTE>((seed = seed * 1103515245u + 12345u) >> 16);
    return random;
}

// The key value of a profile that is not stored.
Bytes GhostKeyValue()
{
    ProfileSecrets secrets;
    // Any content that is not zero will do. It is a well-formed key value that this user can open,
    // and its only fault is that no stored profile matches it.
    std::memset(&secrets, 0x29, sizeof secrets);
    Bytes ghost;
    EXPECT_TRUE(BuildProfileKeyValue(WithoutSecrets(KeyedRecord("Ghost")), secrets, &ghost));
    return ghost;
}

// The part behind the header, which is the protected secrets. A value too short for a header gives
// an empty result, so record values and damaged values can be passed in as well.
Bytes BlobOf(const Bytes& keyValue)
{
    return keyValue.size() < kProfileKeyHeaderSize ? Bytes()
                                                   : Bytes(keyValue.begin() + kProfileKeyHeaderSize, keyValue.end());
}

// The key value of a record with its secrets, protected for this user.
Bytes KeyValueOf(const ProfileRecord& record)
{
    // Works on a copy, since taking the secrets out clears them in the record. The key value has
    // to be bound to the cleared form, as that is what is stored beside it.
    ProfileRecord stored = record;
    ProfileSecrets secrets;
    TakeProfileSecrets(&stored, &secrets);
    Bytes value;
    EXPECT_TRUE(BuildProfileKeyValue(stored, secrets, &value));
    return value;
}

// One way of leaving key values beside the list A, B (the default), C.
struct TamperCase {
    // A value put in place of the stored one; the first is the one a save may set aside.
    struct Put {
        // The order of a case's values matters: Run remembers the first one as it was stored and
        // compares it later with the kept value or with the key that stayed locked.
        const char* name;
        Bytes bytes;
        DWORD type = REG_BINARY;
    };
    using Puts = std::vector<Put>;
    const char* what;
    // A function and not a fixed value, because the key values of B and C exist only after the
    // list was stored. They contain protected data that differ from one run to the next.
    std::function<Puts(const Bytes& keyOfB, const Bytes& keyOfC)> tamper;
    // The record value of B is deleted after the other changes, so its key value is left without
    // an owner.
    bool recordOfBGone;
    std::vector<std::string> keyed; // the profiles loaded with their secrets, before and after
    // A piece of text that the trace of the first load must contain. The check is a plain find, so
    // an empty text is found in any trace and asks for nothing.
    const char* startTrace;
    const char* saveTrace; // "" for none
    const char* keptAs; // the name the first value put is stored under, type and bytes; "" for none
    // The B loaded without its secrets keeps its key value, which this user cannot open, blob
    // byte for byte.
    bool lockedKept;
    // A record stored by hand over the profile `overName`, as start-up must load it; null when
    // the list stays A, B, C.
    const ProfileRecord* over = nullptr;
    const char* overName = "A";
    // The places of the loaded records in the order the Apply stores them ("12": the first
    // removed, "021": the third moved above the second); "": all, as loaded.
    const char* order = "";
};

// Drives one table of cases through the same course: store, disturb, load, save with another
// default, load again and save again. The expected list is worked out from the case alone, so the
// records loaded are compared with something the store did not produce.
class ProfileTamperTest : public ProfileSecretTest {
protected:
    // B is the default at first and the Apply gives that to A, so the stored bytes of both records
    // change while their secrets do not.
    const std::vector<ProfileRecord> m_stored = {KeyedRecord("A"), KeyedRecord("B", true), KeyedRecord("C")};

    // Stores the list, tampers, starts (a load), applies A as the default, and checks the stored
    // values and the restart (a load, and a save that changes nothing).
    void Run(const TamperCase& c)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty profile key, so that no kept value of the case before
        // takes a KeptProfile number.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, ProfileKey().c_str());
        ASSERT_TRUE(WriteProfile(m_stored.data(), 3));
        Bytes keyOfB, keyOfC;
        ASSERT_TRUE(GetRaw(ProfileKey(), "Profile1Key", &keyOfB));
        ASSERT_TRUE(GetRaw(ProfileKey(), "Profile2Key", &keyOfC));
        const TamperCase::Puts puts = c.tamper(keyOfB, keyOfC);
        for (const TamperCase::Put& put : puts) PutRaw(ProfileKey(), put.name, put.bytes, put.type);
        if (c.recordOfBGone) {
            CRegKey profiles;
            ASSERT_EQ(ERROR_SUCCESS, profiles.Open(HKEY_LOCAL_MACHINE, ProfileKey().c_str(), KEY_ALL_ACCESS));
            ASSERT_EQ(ERROR_SUCCESS, profiles.DeleteValue("Profile1"));
        }
        // Read back from the registry after all changes, so the later comparison covers the type
        // as well as the bytes that are really stored.
        const auto tampered = AllValues(ProfileKey()).at(puts.front().name); // type and bytes as stored

        std::vector<ProfileRecord> expected = Expected(c);
        // Throws away the lines written while the case was prepared. The trace returned after the
        // load then comes from that load alone.
        RestartTrace();
        std::vector<ProfileRecord> list = Load();
        EXPECT_TRUE(SameList(expected, list)) << "start-up";
        const std::string startTrace = RestartTrace();
        EXPECT_NE(std::string::npos, startTrace.find(c.startTrace)) << startTrace;
        std::set<Bytes> blobsBefore;
        // The blobs of all values are collected, record values too. The extra entries do no harm,
        // as a protected blob does not equal the tail of a record.
        for (const auto& named : AllValues(ProfileKey())) blobsBefore.insert(BlobOf(named.second.second));
        // The loaded and the expected list get the same reordering and the same change of default.
        // What is saved is the loaded one, as a page that edits the list would do it.
        list = InOrder(list, c.order);
        expected = InOrder(expected, c.order);
        for (std::vector<ProfileRecord>* records : {&list, &expected})
            for (ProfileRecord& r : *records) r = WithDefault(r, std::string(r.szProfileName) == "A");
        ASSERT_TRUE(WriteProfile(list.data(), static_cast<int>(list.size())));
        const std::string saveTrace = RestartTrace();
        EXPECT_NE(std::string::npos, saveTrace.find(c.saveTrace)) << saveTrace;
        EXPECT_EQ(std::string::npos, saveTrace.find("replaced by its profile's new key"))
            << "no key typed: " << saveTrace;

        const ValueMap after = AllValues(ProfileKey());
        ExpectStoredAfterSave(c, expected, tampered, after);
        // No secret was typed: every key value stored holds a blob that was stored before.
        for (const auto& named : after) {
            const std::string& name = named.first;
            // Picks the key values of the list: names that begin with Profile and end in Key. Kept
            // values begin differently and are checked elsewhere.
            if (name.compare(0, 7, "Profile") != 0 || name.compare(name.size() - 3, 3, "Key") != 0) continue;
            // Protecting a secret anew would give another blob even for the same content. A blob
            // that was there before therefore shows that the save carried the key over and did not
            // open and rebuild it.
            EXPECT_EQ(1u, blobsBefore.count(BlobOf(named.second.second))) << name << " protected anew";
        }
        // A value under a name that is not the list's is not the store's to change.
        for (const TamperCase::Put& put : puts) {
            if (std::string(put.name).compare(0, 7, "Profile") == 0) continue;
            const auto found = after.find(put.name);
            ASSERT_NE(after.end(), found) << put.name;
            EXPECT_TRUE(found->second == std::make_pair(put.type, put.bytes)) << put.name << " as it was";
        }
        EXPECT_TRUE(SameList(expected, Load())) << "restart";
        const std::string restartTrace = RestartTrace();
        // A key that cannot be opened is reported at each load for as long as it is stored, so the
        // line must appear here exactly in the cases that keep it. No value may still be waiting
        // to be set aside after the save.
        EXPECT_EQ(c.lockedKept, restartTrace.find("cannot be unprotected") != std::string::npos) << restartTrace;
        EXPECT_EQ(std::string::npos, restartTrace.find("the next save sets it aside")) << restartTrace;
        std::vector<ProfileRecord> again = Load();
        ASSERT_TRUE(WriteProfile(again.data(), static_cast<int>(again.size())));
        EXPECT_EQ(after, AllValues(ProfileKey())) << "a second save changes nothing";
    }

    // The list as start-up must load it: the keyed profiles whole, the others without secrets.
    std::vector<ProfileRecord> Expected(const TamperCase& c) const
    {
        std::vector<ProfileRecord> expected;
        for (const ProfileRecord& r : m_stored) {
            // The order of the tests matters: a record that is gone comes first, then one that was
            // stored over, and only the rest is decided by the list of profiles that still have
            // their key.
            if (c.recordOfBGone && std::string(r.szProfileName) == "B") continue;
            if (c.over != nullptr && std::string(r.szProfileName) == c.overName) {
                expected.push_back(*c.over);
                continue;
            }
            const bool keyed = std::find(c.keyed.begin(), c.keyed.end(), r.szProfileName) != c.keyed.end();
            expected.push_back(keyed ? r : WithoutSecrets(r));
        }
        return expected;
    }

    static std::vector<ProfileRecord> InOrder(const std::vector<ProfileRecord>& records, const std::string& order)
    {
        if (order.empty()) return records;
        std::vector<ProfileRecord> ordered;
        // Each digit is an index into the loaded list. "12" on A, B, C gives B, C, and "021" gives
        // A, C, B. An index outside the list throws and ends the test.
        for (char place : order) ordered.push_back(records.at(static_cast<size_t>(place - '0')));
        return ordered;
    }

    // Each key value beside its record in the identity-bound form, the one set aside as it was.
    static void ExpectStoredAfterSave(const TamperCase& c, const std::vector<ProfileRecord>& expected,
                                      const std::pair<DWORD, Bytes>& tampered, const ValueMap& after)
    {
        const bool setAside = *c.keptAs != '\0';
        const auto kept = after.find(c.keptAs);
        // Checks both directions: a case that names a kept value must find it, and one that names
        // none must not have made one under that name.
        ASSERT_EQ(setAside, kept != after.end()) << c.keptAs;
        if (setAside) {
            EXPECT_TRUE(tampered == kept->second) << "set aside byte for byte, with its type";
        }
        for (size_t i = 0; i < expected.size(); ++i) {
            const std::string keyName = "Profile" + std::to_string(i) + "Key";
            const bool keyed = HasProfileSecrets(expected[i]);
            // The B that came back without secrets is the one whose key stays locked. In the cases
            // with two records named B the other one has its secrets, so the name and the missing
            // secrets together pick the right one.
            const bool locked = c.lockedKept && !keyed && std::string(expected[i].szProfileName) == "B";
            ASSERT_EQ(keyed || locked, after.count(keyName) != 0) << keyName;
            if (!keyed && !locked) continue;
            const Bytes& key = after.at(keyName).second;
            // The key must match the record at its new number, after the moves and the changed
            // flags. The version check adds that a key bound to the whole record has been
            // converted to the form bound to the identity.
            EXPECT_TRUE(ProfileKeyValueBindsTo(key, WithoutSecrets(expected[i]))) << keyName << " beside its record";
            EXPECT_EQ(kProfileKeyVersion, key[4]) << keyName << " bound to the profile's identity";
            if (locked) {
                // The header may be rewritten, but the blob behind it is compared with the one put
                // in at the start. It cannot be opened, so it could not be made again if it were
                // lost.
                EXPECT_TRUE(BlobOf(tampered.second) == BlobOf(key)) << "the blob byte for byte";
            }
        }
        // There are at most three records, so this number has no place in the list whether the
        // value was set aside, removed or used.
        EXPECT_EQ(0u, after.count("Profile9Key"));
    }
};

} // namespace

// The ways a careless user, a second account or an earlier version leaves key values (and the
// previous release's form), applied to a list A, B (the default), C: start-up, one Apply that
// makes A the default (which changes the flags of A and B) and removes or moves a profile where
// the case says, a restart. Every key value either still serves its profile or is set aside byte
// for byte, and the trace log says so.
TEST_F(ProfileTamperTest, KeyValuesServeTheirProfileOrAreSetAsideThroughAChangeOfDefault)
{
    const ProfileRecord storedB = WithoutSecrets(m_stored[1]);
    const Bytes foreign = ForeignKeyValue(storedB);
    Bytes damagedBlob = foreign;
    // The header stays whole and still names B as owner, and twenty bytes of the blob remain. The
    // store can therefore tell whose key it is but fails to open it, just as with another user's
    // key.
    damagedBlob.resize(kProfileKeyHeaderSize + 20, 0x33);
    const Bytes random = RandomBytes(100 * 1024);
    const Bytes ghost = GhostKeyValue();
    // A second record of B's name, SSID and kind with secrets of its own, as a store of an
    // earlier version or a hand edit leaves it; and the same whose key is another user's.
    ProfileRecord twinOfB = KeyedRecord("B");
    std::strcpy(twinOfB.szKeyText, "the twin's own passphrase");
    twinOfB.dwKeyTextLength = static_cast<uint32_t>(std::strlen(twinOfB.szKeyText));
    std::strcpy(twinOfB.szPassword, "twin-radius-password");
    twinOfB.wChannel = 11;
    const ProfileRecord lockedTwinOfB = WithoutSecrets(twinOfB);
    // Two forms of the same value: without the end mark for a place at the front, and with it for
    // the place of C, where it has to close the list.
    const Bytes twinValue = StoredBytes(lockedTwinOfB, kStoredProfileVersion, 0);
    const Bytes lastTwinValue = StoredBytes(lockedTwinOfB, kStoredProfileVersion, 1);
    const Bytes foreignOfTwin = ForeignKeyValue(lockedTwinOfB);

    using Puts = TamperCase::Puts;
    const std::vector<std::string> abc = {"A", "B", "C"}, ab = {"A", "B"}, ac = {"A", "C"}, bc = {"B", "C"};
    const char* const noneFor = "Profile1Key= bound to no stored profile";
    const char* const notAKey = "Profile1Key= not a key value";
    const char* const lockedB = "Profile1Key= cannot be unprotected";
    const char* const asideB = "Profile1Key= set aside as KeptProfile0Key";
    const char* const kept0 = "KeptProfile0Key";
    // A value put in place of a stored one: made from B's key value, or fixed.
    using Change = std::function<Bytes(Bytes)>;
    // These helpers return functions that run later inside Run. They copy the name and the change,
    // because their own parameters are gone by then.
    auto fromB = [](const char* name, Change change, DWORD type = REG_BINARY) {
        return [=](const Bytes& keyOfB, const Bytes&) { return Puts{{name, change(keyOfB), type}}; };
    };
    auto fixed = [](const char* name, const Bytes& bytes) {
        return [=](const Bytes&, const Bytes&) { return Puts{{name, bytes}}; };
    };
    auto fixedPuts = [](const Puts& puts) { return [=](const Bytes&, const Bytes&) { return puts; }; };
    const Change same = [](Bytes b) { return b; };
    // Byte 12 lies inside the digest, which takes bytes 5 to 24. The value keeps a valid shape,
    // but it no longer belongs to any stored profile.
    const Change wrongDigest = [](Bytes b) {
        b[12] ^= 0x5A;
        return b;
    };
    // Twelve bytes end in the middle of the digest, so there is no complete header. The value is
    // reported as no key value at all, and not as one without an owner.
    const Change cut = [](Bytes b) {
        b.resize(12);
        return b;
    };
    // Two hex digits for each byte and the terminator, as a string value needs it. The content
    // describes a real key, but neither the type nor the bytes are in the form the store reads.
    const Change asText = [](Bytes b) { // as pasted into a registry editor
        const std::string text = Hex(b.data(), b.size());
        return Bytes(text.c_str(), text.c_str() + text.size() + 1);
    };
    const Change earlierForm = [&](Bytes b) { return EarlierFormKey(storedB, b); };
    // Both values are intact and only their numbers are exchanged. As the digest tells the owner,
    // all three profiles still load with their secrets, and the save puts each key back beside its
    // record without setting anything aside.
    const auto swapped = [](const Bytes& b, const Bytes& c) { return Puts{{"Profile1Key", c}, {"Profile2Key", b}}; };
    // A case with a name in keptAs expects the disturbed value under that name, unchanged. With
    // lockedKept the key stays with its profile instead, since its digest still fits and just this
    // user cannot open it. A copy of a key that B has anyway is removed, as nothing is lost with
    // it.
    const TamperCase cases[] = {
        {"wrong SHA-1", fromB("Profile1Key", wrongDigest), false, ac, noneFor,
         "Profile1Key= set aside as KeptProfile0Key (bound to no stored profile)", kept0, false},
        {"truncated to 12 bytes", fromB("Profile1Key", cut), false, ac, notAKey,
         "Profile1Key= set aside as KeptProfile0Key (not a key value)", kept0, false},
        {"two profiles' keys swapped", swapped, false, abc, "Profile2Key= bound to the profile of Profile1: used there",
         "", "", false},
        {"key with its record gone", fromB("Profile1Key", same), true, ac, noneFor, asideB, kept0, false},
        {"stray Profile9Key, no Profile9", fixed("Profile9Key", ghost), false, abc,
         "Profile9Key= bound to no stored profile", "Profile9Key= set aside as KeptProfile0Key", kept0, false},
        {"stray Profile9Key beside a value keptprofile0key",
         fixedPuts({{"Profile9Key", ghost}, {"keptprofile0key", random}}), false, abc,
         "Profile9Key= bound to no stored profile", "Profile9Key= set aside as KeptProfile1Key", "KeptProfile1Key",
         false},
        {"100 KB of random bytes", fixed("Profile1Key", random), false, ac, notAKey, asideB, kept0, false},
        {"REG_SZ instead of binary", fromB("Profile1Key", asText, REG_SZ), false, ac, notAKey, asideB, kept0, false},
        {"another user's key", fixed("Profile1Key", foreign), false, ac, lockedB, "", "", true},
        {"damaged inside the blob", fixed("Profile1Key", damagedBlob), false, ac, lockedB, "", "", true},
        {"another user's key in the earlier form", fixed("Profile1Key", EarlierFormKey(storedB, foreign)), false, ac,
         lockedB, "", "", true},
        {"this user's key in the earlier form", fromB("Profile1Key", earlierForm), false, abc, "", "", "", false},
        {"a copy of Profile1Key as Profile9Key", fromB("Profile9Key", same), false, abc, "", "", "", false},
        // B keeps its own key byte for byte; the save writes no new one.
        {"a damaged copy of B's key as Profile9Key, no Profile9", fixed("Profile9Key", damagedBlob), false, abc, "",
         "Profile9Key= cannot be unprotected: removed, its profile kept another key of its own", "", false},
        {"a twin of B over A, each with its own key",
         fixedPuts({{"Profile0", twinValue}, {"Profile0Key", KeyValueOf(twinOfB)}}), false, bc, "", "", "", false,
         &twinOfB},
        {"a twin of B over A with another user's key",
         fixedPuts({{"Profile0Key", foreignOfTwin}, {"Profile0", twinValue}}), false, bc,
         "Profile0Key= cannot be unprotected", "", "", true, &lockedTwinOfB},
        // The twins shift places at the Apply: each keeps the key value it had.
        {"a twin of B over C with another user's key, A removed above the twins",
         fixedPuts({{"Profile2Key", foreignOfTwin}, {"Profile2", lastTwinValue}}), false, ab,
         "Profile2Key= cannot be unprotected", "", "", true, &lockedTwinOfB, "C", "12"},
        {"a twin of B over A with another user's key, that twin removed",
         fixedPuts({{"Profile0Key", foreignOfTwin}, {"Profile0", twinValue}}), false, bc,
         "Profile0Key= cannot be unprotected", "Profile0Key= cannot be unprotected: removed with its profile", "",
         false, &lockedTwinOfB, "A", "12"},
        {"a twin of B over C with another user's key, the first twin B removed",
         fixedPuts({{"Profile2Key", foreignOfTwin}, {"Profile2", lastTwinValue}}), false, ab,
         "Profile2Key= cannot be unprotected", "", "", true, &lockedTwinOfB, "C", "02"},
        {"a twin of B over C with another user's key, moved above B",
         fixedPuts({{"Profile2Key", foreignOfTwin}, {"Profile2", lastTwinValue}}), false, ab,
         "Profile2Key= cannot be unprotected", "", "", true, &lockedTwinOfB, "C", "021"},
        {"a twin of B over A with another user's key, B moved above it",
         fixedPuts({{"Profile0Key", foreignOfTwin}, {"Profile0", twinValue}}), false, bc,
         "Profile0Key= cannot be unprotected", "", "", true, &lockedTwinOfB, "A", "102"},
        // An edit saves the record at the end of the list.
        {"a twin of B over A with another user's key, that twin saved by an edit",
         fixedPuts({{"Profile0Key", foreignOfTwin}, {"Profile0", twinValue}}), false, bc,
         "Profile0Key= cannot be unprotected", "", "", true, &lockedTwinOfB, "A", "120"},
        {"a twin of B over A with another user's key, the other B saved by an edit",
         fixedPuts({{"Profile0Key", foreignOfTwin}, {"Profile0", twinValue}}), false, bc,
         "Profile0Key= cannot be unprotected", "", "", true, &lockedTwinOfB, "A", "021"},
    };
    for (const TamperCase& c : cases) Run(c);
}

TEST_F(ProfileSecretTest, KeyThatDoesNotOpenStaysWithItsProfileThroughEverySave)
{
    // A stored without secrets, a gap, B with another user's key, C the last.
    const ProfileRecord a = AsStored(MakeRecord("A", 2)), b = WithoutSecrets(KeyedRecord("B"));
    const ProfileRecord c = AsStored(MakeRecord("C", 6));
    const Bytes foreign = ForeignKeyValue(b);
    PutStored("Profile0", a, 0);
    PutStored("Profile2", b, 0);
    PutRaw(ProfileKey(), "Profile2Key", foreign);
    PutStored("Profile3", c, 1);
    // Gives the bytes of the key value at a number, or an empty vector when there is none, so a
    // missing key can be checked in the same way.
    auto keyBeside = [&](int number) {
        Bytes key;
        GetRaw(ProfileKey(), ("Profile" + std::to_string(number) + "Key").c_str(), &key);
        return key;
    };

    std::vector<ProfileRecord> list = Load();
    ASSERT_TRUE(WriteProfile(list.data(), 3)); // the gap closes: B moves to Profile1
    // The whole value is equal, header included. The move from number 2 to number 1 changed
    // nothing that the key is bound to.
    EXPECT_EQ(foreign, keyBeside(1));

    list = Load();
    list[1].dwFlags |= ProfileFlags::Default; // a change of default and of another field
    list[1].wChannel = 149;
    ASSERT_TRUE(WriteProfile(list.data(), 3));
    EXPECT_EQ(foreign, keyBeside(1));
    // The channel and the default flag are not part of what the digest covers. The key therefore
    // still fits the edited record and no byte of it had to be written again.
    EXPECT_TRUE(ProfileKeyValueBindsTo(keyBeside(1), list[1]));

    list = Load();
    // With A gone, B moves to number 0 and takes its key along. C now stands at number 1, and the
    // key value left there from B has to be removed, or C would have a foreign key beside it.
    list.erase(list.begin()); // renumbered: B is Profile0 now
    ASSERT_TRUE(WriteProfile(list.data(), 2));
    EXPECT_EQ(foreign, keyBeside(0));
    EXPECT_TRUE(keyBeside(1).empty());

    // Only the profile's own new key, or the profile's removal, takes it; each with a line.
    StartTrace();
    list = Load();
    // The same name, SSID and kind as the stored B, but now with secrets. The save has a new key
    // to write for this profile, so the one that could not be opened gives way to it.
    ProfileRecord typed = KeyedRecord("B", true);
    typed.wChannel = 149;
    list[0] = typed;
    ASSERT_TRUE(WriteProfile(list.data(), 2));
    EXPECT_TRUE(SameRecord(typed, Load()[0]));
    EXPECT_NE(std::string::npos,
              RestartTrace().find("Profile0Key= cannot be unprotected: replaced by its profile's new key"));
    // Puts a locked key beside B once more, this time to see it leave together with its profile.
    // In neither case is a kept copy made, as the last check shows.
    PutRaw(ProfileKey(), "Profile0Key", ForeignKeyValue(WithoutSecrets(typed)));
    list = Load();
    list.erase(list.begin());
    ASSERT_TRUE(WriteProfile(list.data(), 1));
    EXPECT_NE(std::string::npos, RestartTrace().find("Profile0Key= cannot be unprotected: removed with its profile"));
    EXPECT_EQ(0u, AllValues(ProfileKey()).count("KeptProfile0Key"));
}

TEST_F(ProfileSecretTest, RecordAddedBesideALockedTwinTakesNotItsKey)
{
    // B stored with another user's key; the user adds a second B without secrets.
    const ProfileRecord b = WithoutSecrets(KeyedRecord("B"));
    const Bytes foreign = ForeignKeyValue(b);
    PutStored("Profile0", b, 1);
    PutRaw(ProfileKey(), "Profile0Key", foreign);
    std::vector<ProfileRecord> list = Load();
    ASSERT_EQ(1u, list.size());
    // Byte for byte the same record, so the digest of the locked key fits both. The record that
    // was stored at number 0 before must keep the key, and the added one must get neither the key
    // nor a copy of it.
    list.push_back(b);
    ASSERT_TRUE(WriteProfile(list.data(), 2));
    const ValueMap after = AllValues(ProfileKey());
    ASSERT_EQ(1u, after.count("Profile0Key"));
    EXPECT_TRUE(BlobOf(foreign) == BlobOf(after.at("Profile0Key").second)) << "the stored B keeps its key";
    EXPECT_EQ(0u, after.count("Profile1Key")) << "the added B takes no key it cannot open";
}

// A trace line about a key value that this user cannot open says what the save did to its
// profile, and claims no write that did not happen.
TEST_F(ProfileSecretTest, LockedKeyLeftBehindIsTracedWithWhatHappenedToItsProfile)
{
    // B beside another user's key, and a copy of its own key (this user's) under another name:
    // the load puts back the secrets of the copy; the user clears them.
    const ProfileRecord keyed = KeyedRecord("B");
    const ProfileRecord b = WithoutSecrets(keyed);
    PutStored("Profile0", b, 1);
    // The load meets two key values bound to B. It cannot open the one beside the record, but it
    // can open the copy at number 9, and so B comes back with its secrets.
    PutRaw(ProfileKey(), "Profile0Key", ForeignKeyValue(b));
    PutRaw(ProfileKey(), "Profile9Key", KeyValueOf(keyed));
    StartTrace();
    std::vector<ProfileRecord> list = Load();
    ASSERT_EQ(1u, list.size());
    ASSERT_TRUE(SameRecord(keyed, list[0]));
    // Saved without secrets after they had been loaded, which means that the user removed them.
    // Both key values have to go: if the copy at number 9 stayed, the next load would bring the
    // secrets back.
    list[0] = b;
    ASSERT_TRUE(WriteProfile(list.data(), 1));
    const std::string trace = RestartTrace();
    EXPECT_NE(std::string::npos,
              trace.find("Profile0Key= cannot be unprotected: removed, its profile's secrets were cleared"))
        << trace;
    // No new key was written in this save, so the trace must not claim that the locked one was
    // replaced.
    EXPECT_EQ(std::string::npos, trace.find("replaced by")) << trace;
    EXPECT_TRUE(SameList({b}, Load()));
}

TEST_F(ProfileSecretTest, RecordLeftTwiceByASaveCutShortKeepsItsKeyInEveryCopy)
{
    // The user removes A from A, B, C, D; the save stops for good (kill -9) after it wrote B and
    // C's key over Profile0 and Profile1Key: B is stored twice, its second copy beside C's key.
    const std::vector<ProfileRecord> all = {KeyedRecord("A"), KeyedRecord("B", true), KeyedRecord("C"),
                                            KeyedRecord("D")};
    ASSERT_TRUE(WriteProfile(all.data(), 4));
    const std::vector<ProfileRecord> without(all.begin() + 1, all.end());
    SetProfileValueSetter(InjectedFailure::Setter);
    // Calls 1 to 3 succeed: the key of B at number 0, the record of B at number 0 and the key of C
    // at number 1. The record write at number 1 and all later calls fail, so the old B stays there
    // beside a key that is not its own.
    InjectedFailure::Arm(4, 100000);
    EXPECT_FALSE(WriteProfile(without.data(), 3));
    SetProfileValueSetter(nullptr);

    std::vector<ProfileRecord> list = Load();
    // The second B finds its secrets in the key value at number 0, because keys are matched by
    // digest and not by number. Both copies load whole, followed by C and D.
    EXPECT_TRUE(SameList({all[1], all[1], all[2], all[3]}, list)) << "both copies with their key";
    ASSERT_TRUE(WriteProfile(list.data(), 4));
    EXPECT_TRUE(SameList({all[1], all[1], all[2], all[3]}, Load())) << "and after the next save";
    // The removal is now repeated without failures. It must end with the three records alone, with
    // no trace of the doubled B.
    ASSERT_TRUE(WriteProfile(without.data(), 3));
    EXPECT_TRUE(SameList(without, Load()));
}

TEST_F(ProfileSecretTest, KeysFollowTheirRecordsAndASecretClearedIsGone)
{
    std::vector<ProfileRecord> list = {SecretRecord("A", false), SecretRecord("B", true), SecretRecord("C", false)};
    // Without this the passphrase records A and C would have identical secrets, and a key that
    // ended up beside the wrong record would not be noticed.
    std::strcpy(list[2].szPassword, "c-password");
    ASSERT_TRUE(WriteProfile(list.data(), 3));
    // C moves from number 2 to number 1 and overwrites the place of B. The comparison after the
    // load shows that it arrived with its own key, and the key value at number 2 must be gone.
    list.erase(list.begin() + 1);
    ASSERT_TRUE(WriteProfile(list.data(), 2));
    EXPECT_TRUE(SameList(list, Load()));
    Bytes none;
    EXPECT_FALSE(GetRaw(ProfileKey(), "Profile2Key", &none));

    // Clears the secrets of both records, which differs from a key that could not be opened: these
    // were loaded whole before. The save must therefore delete the key values and not keep them
    // for later.
    for (ProfileRecord& r : list) {
        ProfileSecrets secrets;
        TakeProfileSecrets(&r, &secrets);
    }
    ASSERT_TRUE(WriteProfile(list.data(), 2));
    EXPECT_TRUE(SameList(list, Load()));
    EXPECT_FALSE(GetRaw(ProfileKey(), "Profile0Key", &none));
    EXPECT_FALSE(GetRaw(ProfileKey(), "Profile1Key", &none));
}
