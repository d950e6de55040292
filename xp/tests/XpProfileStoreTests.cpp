// The XP edition's profile store: the 1776-byte record in 1782-byte values, the logon
// password that never reaches the registry, the access-point profile's value names, the
// EAP names and the password callback's store step.
#include "xp/tests/XpTestSupport.h"

#include <fstream>
#include <sstream>
#include <thread>

#include "base/TraceLog.h"
#include "base/tests/TestFolder.h"
#include "station/ProfileList.h"
#include "station/ProfileSecrets.h"
#include "station/SoftApProfiles.h"
#include "xp/XpProfileStore.h"

using namespace linktest;
using namespace xptest;

namespace {

// Stands in for the machine-name reader while installed through SetHostNameReader, so the network
// name built from the host is the same on every machine. snprintf bounds the text by the buffer
// size it is given.
bool HostLab7(char* buffer, int size)
{
    std::snprintf(buffer, static_cast<size_t>(size), "LAB7");
    return true;
}

// Puts non-zero data on both sides of offset 1048, where the bytes the XP record adds begin. A
// store that dropped or shifted that tail would then show up in the comparisons. The user (alice)
// and domain (KVA) of the logon fields differ from szDomain (CORP), so mixing the two sets up is
// visible as well.
ProfileRecord CorpRecord()
{
    ProfileRecord r = Record("Corp", "KvaCorp", true, 6);
    r.dwFlags |= ProfileFlags::Ieee8021x | ProfileFlags::Default;
    r.dwCredentialSource = CredentialSource::Prompt;
    PutText(r.szDomain, "CORP");
    PutText(r.szLogonUserName, "alice");
    PutText(r.szLogonDomain, "KVA");
    PutText(r.szLogonPassword, "logon-secret");
    r.dwPacListPosition = 2;
    r.dwPacFileIndex = 1;
    r.dwPacAutomatic = 1;
    PutText(r.szMeshId, "MeshLab");
    r.bValidateServerCert = 1;
    PutText(r.serverVerification.trustedRootCa, "ROOT\\Kva Lab CA");
    PutText(r.serverVerification.serverNames, "radius.kva.test");
    r.bRadioMeasurement = 1;
    return r;
}

const BYTE* Bytes(const ProfileRecord& r) { return reinterpret_cast<const BYTE*>(&r); }

// Takes the record by value, so the secrets are stripped from a copy and the caller's record stays
// whole.
ProfileRecord WithoutSecretsOf(ProfileRecord r)
{
    ProfileSecrets secrets;
    TakeProfileSecrets(&r, &secrets);
    return r;
}

class XpProfileStoreTest : public XpTest {};

} // namespace

TEST_F(XpProfileStoreTest, RecordSurvivesStoreAndReloadExceptTheLogonPassword)
{
    const ProfileRecord written = CorpRecord();
    ASSERT_TRUE(WriteProfile(&written, 1));

    const std::vector<BYTE> raw = RawValue("Profile0");
    ASSERT_EQ(raw.size(), 1782u) << "the XP edition stores 1782-byte values";
    // A value is a 6-byte header followed by the 1776-byte record, hence 1782, and record offset n
    // sits at raw[6 + n]. The logon password fills record bytes 1302 to 1401, which are raw bytes
    // 1308 to 1407.
    for (size_t i = 6 + 1302; i < 6 + 1402; ++i) ASSERT_EQ(raw[i], 0) << "logon password byte " << i - 6;

    ProfileRecord read[2] = {Sentinel(), Sentinel()};
    ASSERT_EQ(LoadProfileList(read, 2), 1);
    // The 728 bytes after the head are compared one at a time, so that a failure names the offset.
    // The logon password range is expected to be zero although the written record holds text
    // there.
    for (size_t i = 1048; i < 1776; ++i) {
        const BYTE expected = (i >= 1302 && i < 1402) ? 0 : Bytes(written)[i];
        ASSERT_EQ(Bytes(read[0])[i], expected) << "byte " << i;
    }
    EXPECT_EQ(std::memcmp(&read[0], &written, 1048), 0) << "the shared head";
    EXPECT_STREQ(read[0].szMeshId, "MeshLab");
    EXPECT_STREQ(written.szLogonPassword, "logon-secret") << "the caller's record keeps it";

    // Bytes 1048-1087 are the credential source and the domain, not a mesh ID.
    uint32_t source = 0;
    // Read by offset rather than by field name, so the check pins the stored layout itself. Going
    // through the struct member would still pass if the field moved.
    std::memcpy(&source, Bytes(read[0]) + 1048, sizeof source);
    EXPECT_EQ(source, CredentialSource::Prompt);
    EXPECT_STREQ(reinterpret_cast<const char*>(Bytes(read[0]) + 1052), "CORP");
}

TEST_F(XpProfileStoreTest, SecretsAreProtectedBesideTheXpRecordAndReadBackWhole)
{
    ProfileRecord corp = CorpRecord();
    PutText(corp.szPassword, "corp-radius-pw");
    ProfileRecord home = PskRecord("Home", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes,
                                   "correct horse battery", 6);
    const ProfileRecord written[] = {corp, home};
    ASSERT_TRUE(WriteProfile(written, 2));

    std::string everything;
    // Record values and key values are joined, so the search below also fails if a secret lies in
    // clear inside a key value.
    for (const char* name : {"Profile0", "Profile1", "Profile0Key", "Profile1Key"}) {
        const std::vector<BYTE> raw = RawValue(name);
        ASSERT_FALSE(raw.empty()) << name;
        everything.append(raw.begin(), raw.end());
    }
    for (const char* name : {"Profile0", "Profile1"}) {
        const std::vector<BYTE> raw = RawValue(name);
        ASSERT_EQ(raw.size(), 1782u);
        // These four loops check the exact fields in the stored record: 64 WEP bytes at 108, 256
        // of key text at 188, 32 of PMK at 448 and 100 of password at 530. The search after them
        // covers every other position.
        for (size_t i = 6 + 108; i < 6 + 172; ++i) ASSERT_EQ(raw[i], 0) << name << " WEP byte " << i - 6;
        for (size_t i = 6 + 188; i < 6 + 444; ++i) ASSERT_EQ(raw[i], 0) << name << " key text byte " << i - 6;
        for (size_t i = 6 + 448; i < 6 + 480; ++i) ASSERT_EQ(raw[i], 0) << name << " PMK byte " << i - 6;
        for (size_t i = 6 + 530; i < 6 + 630; ++i) ASSERT_EQ(raw[i], 0) << name << " password byte " << i - 6;
    }
    for (const std::string& secret : {std::string("corp-radius-pw"), std::string("correct horse battery"),
                                     std::string("logon-secret"),
                                     std::string(reinterpret_cast<const char*>(home.pmk), sizeof home.pmk)})
        EXPECT_EQ(everything.find(secret), std::string::npos) << secret.size() << "-byte secret stored";

    ProfileRecord read[2] = {Sentinel(), Sentinel()};
    ASSERT_EQ(LoadProfileList(read, 2), 2);
    // The logon password is the one secret that does not come back, so it is cleared in the
    // expected record. The RADIUS password stays in, because the load has to restore it from
    // Profile0Key.
    std::memset(corp.szLogonPassword, 0, sizeof corp.szLogonPassword);
    EXPECT_EQ(std::memcmp(&read[0], &corp, sizeof corp), 0);
    EXPECT_EQ(std::memcmp(&read[1], &home, sizeof home), 0);
}

TEST_F(XpProfileStoreTest, ClearXpValueOfAnEarlierVersionLoadsAndIsProtectedAtItsNextSave)
{
    ProfileRecord home = PskRecord("Home", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes,
                                   "correct horse battery", 6);
    // Puts a value with its secrets still inside the record and no Profile0Key beside it. The load
    // has to take the passphrase and PMK from the record itself.
    PutRaw("Profile0", linktest::EarlierStoredValue(home, 1));

    ProfileRecord read[1] = {Sentinel()};
    ASSERT_EQ(LoadProfileList(read, 1), 1);
    EXPECT_EQ(std::memcmp(&read[0], &home, sizeof home), 0);
    // Writing back exactly what was loaded is the conversion: the passphrase leaves Profile0 and a
    // key value appears. The second load shows that nothing was lost on the way.
    ASSERT_TRUE(WriteProfile(read, 1));
    const std::vector<BYTE> raw = RawValue("Profile0");
    EXPECT_EQ(std::string(raw.begin(), raw.end()).find("correct horse battery"), std::string::npos);
    EXPECT_FALSE(RawValue("Profile0Key").empty());
    ProfileRecord again[1] = {Sentinel()};
    ASSERT_EQ(LoadProfileList(again, 1), 1);
    EXPECT_EQ(std::memcmp(&again[0], &home, sizeof home), 0);
}

// A value written by name goes through a different function from the list, so the blanking of the
// logon password is checked here separately.
TEST_F(XpProfileStoreTest, SingleValuesAreStoredWithoutTheLogonPasswordToo)
{
    const ProfileRecord written = CorpRecord();
    ASSERT_TRUE(WriteSingleProfileValue("Access Point Mode", &written));
    const std::vector<BYTE> raw = RawValue("Access Point Mode");
    ASSERT_EQ(raw.size(), 1782u);
    for (size_t i = 6 + 1302; i < 6 + 1402; ++i) ASSERT_EQ(raw[i], 0) << "logon password byte " << i - 6;
}

TEST_F(XpProfileStoreTest, MainEditionValueAmongXpValuesIsSkippedWithATraceLine)
{
    TestFolder logFolder;
    ASSERT_EQ(DbgLogOpenIn(logFolder.path().c_str()), 1);
    const ProfileRecord first = CorpRecord();
    ProfileRecord third = Record("Third", "KvaThird", true, 11);
    ASSERT_TRUE(WriteProfile(&first, 1));
    std::vector<BYTE> firstValue = RawValue("Profile0");
    // Header byte 5 marks the end of the list, and writing a list of one sets it. Left set, the
    // load would stop after Profile0 and never reach the short value or Profile2.
    firstValue[5] = 0; // no longer the last one
    PutRaw("Profile0", firstValue);
    // A main-edition value: the same header, 1088 record bytes.
    const std::vector<BYTE> shortValue(firstValue.begin(), firstValue.begin() + 1094);
    // 1094 bytes are the 6-byte header plus 1088 of record. The copy also carries the cleared byte
    // 5, so this value does not end the list either.
    PutRaw("Profile1", shortValue);
    PutRaw("Profile2", linktest::EarlierStoredValue(third, 1));

    ProfileRecord read[3] = {Sentinel(), Sentinel(), Sentinel()};
    // A skipped value leaves no gap: Profile2 lands in read[1], and the count is 2 although three
    // values are stored.
    ASSERT_EQ(LoadProfileList(read, 3), 2);
    EXPECT_STREQ(read[0].szProfileName, "Corp");
    EXPECT_STREQ(read[1].szProfileName, "Third");
    DbgLogReset();

    std::ifstream log(logFolder.path() + "ZxWlan.LOG");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("Profile1"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("too short"), std::string::npos) << text.str();
}

TEST_F(XpProfileStoreTest, SwappedKeysHealAndAKeyThatDoesNotOpenSurvivesAChangeOfDefault)
{
    ProfileRecord corp = CorpRecord(); // the default
    PutText(corp.szPassword, "corp-radius-pw");
    const ProfileRecord home =
        PskRecord("Home", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "correct horse battery", 6);
    const ProfileRecord lab =
        PskRecord("Lab", "KvaLab", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "lab passphrase of the week", 11);
    const ProfileRecord written[] = {corp, home, lab};
    ASSERT_TRUE(WriteProfile(written, 3));
    // Home's and Lab's key values swapped; Corp's damaged inside its blob, so that it does not
    // open here, as another user's would not.
    const std::vector<BYTE> homeKey = RawValue("Profile1Key"), labKey = RawValue("Profile2Key");
    PutRaw("Profile1Key", labKey);
    PutRaw("Profile2Key", homeKey);
    std::vector<BYTE> corpKey = RawValue("Profile0Key");
    // Inverting a byte is certain to change it. The index lies 8 bytes past the header, so the
    // header stays intact and only the blob is damaged.
    corpKey[kProfileKeyHeaderSize + 8] ^= 0xFF;
    PutRaw("Profile0Key", corpKey);

    ProfileRecord expected[] = {corp, home, lab};
    ProfileSecrets secrets;
    // Expected after the load: Corp without its secrets, since its key value does not open, and
    // Home and Lab whole. The last two hold only if a key value is matched to the record it
    // belongs to and not to its number.
    TakeProfileSecrets(&expected[0], &secrets);
    std::memset(expected[0].szLogonPassword, 0, sizeof expected[0].szLogonPassword);
    ProfileRecord read[3] = {Sentinel(), Sentinel(), Sentinel()};
    ASSERT_EQ(LoadProfileList(read, 3), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(std::memcmp(&read[i], &expected[i], sizeof read[i]), 0) << i;

    // One Apply that makes Home the default: the flags of Corp and Home change.
    for (ProfileRecord* list : {read, expected}) {
        // Both lists get the same change, so the expected records still describe what the last
        // load must return.
        list[0].dwFlags &= ~ProfileFlags::Default;
        list[1].dwFlags |= ProfileFlags::Default;
    }
    // Corp is written here without its password, because the load could not open it. The store
    // must not take that gap as a wish to delete the password; it has to keep the existing key
    // value.
    ASSERT_TRUE(WriteProfile(read, 3));
    const std::vector<BYTE> kept = RawValue("Profile0Key");
    ASSERT_EQ(kept.size(), corpKey.size());
    EXPECT_TRUE(
        std::equal(corpKey.begin() + kProfileKeyHeaderSize, corpKey.end(), kept.begin() + kProfileKeyHeaderSize))
        << "Corp's key value stays beside it, its blob byte for byte";
    // After this save Home's key value is back under Home's own number. The record compared
    // against lacks the Default flag that was just stored, so the check also requires that the
    // binding not depend on that flag.
    EXPECT_TRUE(ProfileKeyValueBindsTo(RawValue("Profile1Key"), WithoutSecretsOf(home)));
    ProfileRecord again[3] = {Sentinel(), Sentinel(), Sentinel()};
    ASSERT_EQ(LoadProfileList(again, 3), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(std::memcmp(&again[i], &expected[i], sizeof again[i]), 0) << i;
}

TEST_F(XpProfileStoreTest, AccessPointProfileOfUiType2IsTheHostsOpenNetworkUnderItsOwnValueName)
{
    const MachineNameReader saved = SetHostNameReader(HostLab7);
    g_nUIType = kUiTypeCompanion;
    ProfileRecord out = Sentinel();
    GetDefaultApProfile(&out);
    // The previous reader goes back before any check runs, so the fixed host name does not reach
    // other tests.
    SetHostNameReader(saved);

    EXPECT_STREQ(out.szProfileName, "Access Point Mode");
    EXPECT_STREQ(out.szSsid, "LAB7_AP");
    EXPECT_EQ(out.wChannel, 1);
    // Compares the whole flag word instead of masking one bit, so a leftover security or Default
    // flag would fail here.
    EXPECT_EQ(out.dwFlags, ProfileFlags::Infrastructure) << "open infrastructure";
    EXPECT_EQ(RawValue("Access Point Mode").size(), 1782u);
    ProfileRecord stored = Sentinel();
    // GetDefaultApProfile stores the profile as well as returning it; this reads the stored copy.
    // The checks that follow make sure that no other value name was written.
    ASSERT_TRUE(ReadProfileValue("Access Point Mode", nullptr, &stored));
    EXPECT_STREQ(stored.szSsid, "LAB7_AP");
    EXPECT_TRUE(RawValue("APProfile").empty());
    EXPECT_TRUE(RawValue("VWiFiProfile").empty());
}

TEST_F(XpProfileStoreTest, AccessPointProfileOfUiType1IsRebuiltFromTheMacOnEveryLoad)
{
    g_nUIType = kUiTypeHiddenCompanion;
    // Even with the hosted-network switches on, the XP edition has no hosted network.
    g_bSoftApEnabled = 1;
    g_bAdapterApMode = 0;
    ProfileRecord out = Sentinel();
    GetDefaultApProfile(&out);
    EXPECT_STREQ(out.szSsid, "Trelvo_00:1D:7A:44:10:01_SP");
    EXPECT_EQ(out.wChannel, kProfileChannelAuto);
    // The simulated library's journal shows that the hosted network was not even asked for its
    // profile.
    EXPECT_EQ(CountCalls("ZX_ACM_SoftAP_GetProfile"), 0);

    ProfileRecord changed = out;
    PutText(changed.szSsid, "SomethingElse");
    changed.dwFlags |= ProfileFlags::Ieee8021x;
    // Plants an edited profile under the value name in use. A load that trusted the stored value
    // would return SomethingElse with 802.1x set; instead the generated name returns and
    // overwrites the edit.
    ASSERT_TRUE(WriteSingleProfileValue("SPProfile", &changed));
    ProfileRecord again = Sentinel();
    GetDefaultApProfile(&again);
    EXPECT_STREQ(again.szSsid, "Trelvo_00:1D:7A:44:10:01_SP");
    EXPECT_EQ(again.dwFlags & ProfileFlags::Ieee8021x, 0u);
    ProfileRecord stored = Sentinel();
    ASSERT_TRUE(ReadProfileValue("SPProfile", nullptr, &stored));
    EXPECT_STREQ(stored.szSsid, "Trelvo_00:1D:7A:44:10:01_SP") << "stored again";
    EXPECT_TRUE(RawValue("Access Point Mode").empty());
}

// Methods 0 to 6 have names of their own and the higher ones tried here fall back to the general
// 802.1x. For example, 5 gives EAP-PEAP and 9 gives 802.1x. No fixture is needed, since the
// function is given nothing but a record.
TEST(XpProfileEapName, NamesEachMethodAndNothingWithout8021x)
{
    struct Case {
        uint32_t method;
        const char* name;
    };
    const Case cases[] = {{0, "EAP-MD5"},  {1, "EAP-GTC"},  {2, "EAP-TLS"}, {3, "EAP-LEAP"}, {4, "EAP-TTLS"},
                          {5, "EAP-PEAP"}, {6, "EAP-FAST"}, {7, "802.1x"},  {9, "802.1x"},   {15, "802.1x"}};
    for (const Case& c : cases) {
        ProfileRecord r = Sentinel();
        r.dwFlags = SetProfileFlagField(ProfileFlags::Ieee8021x, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift,
                                        c.method);
        EXPECT_STREQ(GetProfileEapName(&r), c.name) << c.method;
        // Clears only the 802.1x bit and leaves the method number in the flags, so the empty name
        // must come from that bit alone.
        r.dwFlags &= ~ProfileFlags::Ieee8021x;
        EXPECT_STREQ(GetProfileEapName(&r), "") << c.method;
    }
    EXPECT_STREQ(GetProfileEapName(nullptr), "");
}

namespace {

class DefaultPasswordTest : public XpTest {
protected:
    // The default profile is the second one, so code that simply changed the first record would
    // fail. The credential source decides where a new password goes, so each test passes its own.
    std::vector<ProfileRecord> List(uint32_t source)
    {
        ProfileRecord other = Record("Home", "KvaHome", true, 1);
        PutText(other.szPassword, "home-pw");
        ProfileRecord corp = CorpRecord();
        corp.dwCredentialSource = source;
        PutText(corp.szUserName, "bob");
        PutText(corp.szPassword, "old-pw");
        return {other, corp};
    }
};

} // namespace

TEST_F(DefaultPasswordTest, NullTextOrNoDefaultProfileChangesNothing)
{
    EXPECT_FALSE(SaveDefaultProfilePassword(nullptr));
    EXPECT_FALSE(SaveDefaultProfilePassword("new-pw")) << "nothing stored";

    std::vector<ProfileRecord> list = List(CredentialSource::Saved);
    // With the Default flag removed, the list is valid but has no target. The raw values are
    // compared before and after, which also catches a rewrite that loads back the same.
    list[1].dwFlags &= ~ProfileFlags::Default;
    ASSERT_TRUE(WriteProfile(list.data(), 2));
    const std::vector<BYTE> before0 = RawValue("Profile0"), before1 = RawValue("Profile1");
    // Cleared after the setup, so the call counts cover only the function under test.
    SimAir_ClearJournal();
    EXPECT_FALSE(SaveDefaultProfilePassword("new-pw"));
    EXPECT_EQ(RawValue("Profile0"), before0);
    EXPECT_EQ(RawValue("Profile1"), before1);
    EXPECT_EQ(CountCalls("ZX_SetLoginInfo"), 0);
}

TEST_F(DefaultPasswordTest, SavedCredentialsTakeTheNewPassword)
{
    const std::vector<ProfileRecord> list = List(CredentialSource::Saved);
    ASSERT_TRUE(WriteProfile(list.data(), 2));
    SimAir_ClearJournal();
    EXPECT_TRUE(SaveDefaultProfilePassword("new-pw"));
    ProfileRecord read[2] = {Sentinel(), Sentinel()};
    ASSERT_EQ(LoadProfileList(read, 2), 2);
    EXPECT_STREQ(read[1].szPassword, "new-pw");
    EXPECT_STREQ(read[0].szPassword, "home-pw") << "only the default profile";
    EXPECT_EQ(CountCalls("ZX_SetLoginInfo"), 0);
}

TEST_F(DefaultPasswordTest, WindowsLogonSourceHandsThePasswordToTheLibraryOnly)
{
    const std::vector<ProfileRecord> list = List(CredentialSource::WindowsLogon);
    ASSERT_TRUE(WriteProfile(list.data(), 2));
    SimAir_ClearJournal();
    EXPECT_TRUE(SaveDefaultProfilePassword("new-logon-pw"));
    // The user must be bob from szUserName, not alice from the logon fields. The domain read back
    // below is likewise CORP and not KVA.
    EXPECT_TRUE(CallsInOrder({"ZX_SetLoginInfo(\"bob\""}));
    EXPECT_EQ(JournalText().find("new-logon-pw"), std::string::npos) << "the journal hides it";
    ProfileRecord read[2] = {Sentinel(), Sentinel()};
    ASSERT_EQ(LoadProfileList(read, 2), 2);
    EXPECT_STREQ(read[1].szPassword, "old-pw") << "the record's password stays";

    char user[100], password[100], domain[100];
    // Fills the buffer with a known pattern, so the match below can only come from what the
    // library wrote.
    std::memset(password, 0xCC, sizeof password);
    ASSERT_TRUE(ZX_GetLoginInfo(user, password, domain));
    EXPECT_STREQ(password, "new-logon-pw");
    EXPECT_STREQ(user, "bob");
    EXPECT_STREQ(domain, "CORP");
}

// Runs a password save and a list write at the same time and accepts only complete lists
// afterwards. The two lists have 2 and 5 records and different names, so a mixture shows in the
// count or in the bytes.
TEST_F(DefaultPasswordTest, ConcurrentListWritesLeaveOneWholeList)
{
    const std::vector<ProfileRecord> first = List(CredentialSource::Saved);
    std::vector<ProfileRecord> second;
    for (int i = 0; i < 5; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Other%d", i);
        second.push_back(Record(name, name, true, 3));
    }
    second[4].dwFlags |= ProfileFlags::Default;

    auto sameList = [](const ProfileRecord* read, int count, const std::vector<ProfileRecord>& list) {
        // The count is checked first, so the loop cannot index past the end of the expected list.
        if (count != static_cast<int>(list.size())) return false;
        for (int i = 0; i < count; ++i) {
            ProfileRecord expected = list[i];
            std::memset(expected.szLogonPassword, 0, sizeof expected.szLogonPassword);
            if (std::memcmp(&read[i], &expected, sizeof expected) != 0) return false;
        }
        return true;
    };
    // Works on its own copy of the list. The index from FindDefaultProfile is used unchecked, so
    // the list must contain a default profile; that is why the last record of the second list is
    // given the flag.
    auto withPassword = [](std::vector<ProfileRecord> list) {
        PutText(list[FindDefaultProfile(list.data(), static_cast<int>(list.size()))].szPassword, "cb-pw");
        return list;
    };

    for (int round = 0; round < 200; ++round) {
        // Each round starts from the first list again, so the outcome of one round cannot satisfy
        // the next.
        ASSERT_TRUE(WriteProfile(first.data(), static_cast<int>(first.size())));
        std::thread callback([] { SaveDefaultProfilePassword("cb-pw"); });
        std::thread page([&] { WriteProfile(second.data(), static_cast<int>(second.size())); });
        // Both threads have to finish before the load, which must see the final state, and before
        // the round ends, since destroying a joinable std::thread terminates the program.
        callback.join();
        page.join();
        ProfileRecord read[kMaxProfiles];
        const int count = LoadProfileList(read, kMaxProfiles);
        // The second list alone results when the page writes last. With the new password it
        // results when the callback runs after the page. The first list with the password remains
        // when the callback's write lands last with the list it had read earlier. The first list
        // without the password is not accepted.
        ASSERT_TRUE(sameList(read, count, withPassword(first)) || sameList(read, count, second) ||
                    sameList(read, count, withPassword(second)))
            << "round " << round << ": " << count << " records";
    }
}
