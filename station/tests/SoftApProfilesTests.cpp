// The soft-AP and mesh profiles: defaults built from the host, computer and MAC names, the
// stored values, and the Big5 rule.
#include "station/tests/LinkTestSupport.h"

#include <functional>
#include <string>
#include <vector>

#include "classlib/CRegKey.h"
#include "station/ProfileStore.h"
#include "station/SoftApProfiles.h"
#include "station/WepKeyFormValue.h"

using namespace linktest;

namespace {

// Fixed machine names keep the expected texts, such as LAB7_AP and PC1_MP, the same on whatever
// machine runs the tests.
bool HostLab7(char* buffer, int size)
{
    std::snprintf(buffer, static_cast<size_t>(size), "LAB7");
    return true;
}

bool ComputerPc1(char* buffer, int size)
{
    std::snprintf(buffer, static_cast<size_t>(size), "PC1");
    return true;
}

// Every byte is 0xCC, padding included, so a field that the code under test fails to write can't
// pass for a zero, and two sentinels compare equal under memcmp.
ProfileRecord Sentinel()
{
    ProfileRecord r;
    std::memset(&r, 0xCC, sizeof r);
    return r;
}

// The name readers are state shared by the whole process. SetUp puts the fixed readers in and
// keeps the ones they replace; TearDown puts those back before the base fixture is taken down, so
// that later tests don't inherit the fixed names.
class SoftApProfilesTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        m_host = SetHostNameReader(HostLab7);
        m_computer = SetComputerNameReader(ComputerPc1);
    }
    void TearDown() override
    {
        SetHostNameReader(m_host);
        SetComputerNameReader(m_computer);
        LinkTest::TearDown();
    }
    MachineNameReader m_host = nullptr, m_computer = nullptr;
};

} // namespace

TEST_F(SoftApProfilesTest, FirstReadBuildsAndStoresAnOpenAccessPointNamedAfterTheHost)
{
    g_nUIType = kUiTypeModeByMacAddress;
    ProfileRecord out = Sentinel();
    GetDefaultApProfile(&out);
    EXPECT_STREQ(out.szProfileName, "Access Point Mode");
    EXPECT_STREQ(out.szSsid, "LAB7_AP");
    EXPECT_EQ(out.wChannel, 1);
    EXPECT_EQ(out.dwFlags, ProfileFlags::Infrastructure);
    EXPECT_EQ(out.dwKeyTextLength, 0u) << "the rest of the record is zero";
    // Reading the value back shows that the first read also wrote what it built. The memcmp covers
    // the whole record, so the stored copy must match in the fields that are not checked by name
    // too.
    ProfileRecord stored = Sentinel();
    ASSERT_TRUE(ReadProfileValue("APProfile", nullptr, &stored));
    EXPECT_EQ(std::memcmp(&stored, &out, sizeof out), 0);
}

TEST_F(SoftApProfilesTest, LongHostNameIsCutTo32Characters)
{
    g_nUIType = kUiTypeModeByMacAddress;
    // The reader returned here may be dropped, because TearDown restores the one that SetUp saved.
    // The lambda captures nothing, which lets it convert to a plain function pointer.
    SetHostNameReader([](char* buffer, int size) {
        std::snprintf(buffer, static_cast<size_t>(size), "%s", std::string(40, 'H').c_str());
        return true;
    });
    ProfileRecord out = Sentinel();
    GetDefaultApProfile(&out);
    // The 40 letters fill all 32 places, so nothing of the _AP suffix is left. Index 32 must still
    // hold the terminator.
    EXPECT_EQ(std::string(out.szSsid), std::string(32, 'H'));
    EXPECT_EQ(out.szSsid[32], 0);
}

TEST_F(SoftApProfilesTest, UiType1NamesTheAccessPointAfterTheMacOnEveryRead)
{
    g_nUIType = kUiTypeHiddenCompanion;
    ProfileRecord out = Sentinel();
    GetDefaultApProfile(&out);
    EXPECT_STREQ(out.szSsid, "Trelvo_00:1D:7A:44:10:01_SP");
    EXPECT_EQ(out.wChannel, kProfileChannelAuto);
    ProfileRecord stored = Sentinel();
    ASSERT_TRUE(ReadProfileValue("SPProfile", nullptr, &stored));
    EXPECT_STREQ(stored.szSsid, "Trelvo_00:1D:7A:44:10:01_SP");

    // Both the SSID and the 802.1x flag are changed in the store. The next read must undo both, in
    // the record it returns and, for the SSID, in the stored value as well.
    std::strcpy(stored.szSsid, "Renamed");
    stored.dwFlags |= ProfileFlags::Ieee8021x;
    ASSERT_TRUE(WriteSingleProfileValue("SPProfile", &stored));
    out = Sentinel();
    GetDefaultApProfile(&out);
    EXPECT_STREQ(out.szSsid, "Trelvo_00:1D:7A:44:10:01_SP");
    EXPECT_EQ(out.dwFlags & ProfileFlags::Ieee8021x, 0u);
    ASSERT_TRUE(ReadProfileValue("SPProfile", nullptr, &stored));
    EXPECT_STREQ(stored.szSsid, "Trelvo_00:1D:7A:44:10:01_SP") << "stored again";
}

TEST_F(SoftApProfilesTest, UiType2ReplacesOnlyBig5Ssids)
{
    // The bytes A4 40 form one Big5 pair, and that pair is enough to have the whole SSID replaced
    // by the MAC name, including its plain "Net" part. "Plain" has no such pair and comes back as
    // stored.
    struct Case {
        const char* stored;
        const char* read;
    } const cases[] = {{"Plain", "Plain"}, {"Net\xA4\x40", "Trelvo_00:1D:7A:44:10:01_SP"}};
    g_nUIType = kUiTypeCompanion;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        ProfileRecord stored = Record("Access Point Mode", c.stored, true, 6);
        ASSERT_TRUE(WriteSingleProfileValue("APProfile", &stored));
        ProfileRecord out = Sentinel();
        GetDefaultApProfile(&out);
        EXPECT_STREQ(out.szSsid, c.read);
        // Channel 6 comes from the stored record in both cases, so replacing the SSID must not
        // rebuild the rest of the profile.
        EXPECT_EQ(out.wChannel, 6);
    }
}

TEST_F(SoftApProfilesTest, HostedNetworkIsReadBackFromTheSystem)
{
    // With this flag set the profile is fetched through ZX_ACM_SoftAP_GetProfile, exactly once for
    // the read, instead of being built from the host name.
    g_bSoftApEnabled = 1;
    ProfileRecord out = Sentinel();
    GetDefaultApProfile(&out);
    EXPECT_STREQ(out.szProfileName, "HOSTED_NETWORK_PROFILE");
    EXPECT_TRUE(out.dwFlags & ProfileFlags::Privacy);
    EXPECT_EQ(GetProfileFlagField(out.dwFlags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift),
              ProfileAuthMode::Wpa2Psk);
    EXPECT_EQ(out.dwFlags & ProfileFlags::Ieee8021x, 0u);
    EXPECT_EQ(CountCalls("ZX_ACM_SoftAP_GetProfile(&, 3000)"), 1);

    // A save while the hosted network is on goes to its own value, VWiFiProfile. APProfile must
    // stay absent, or the two kinds of access point would overwrite each other's settings.
    ProfileRecord saved = out;
    SaveDefaultApProfile(&saved);
    ProfileRecord stored = Sentinel();
    EXPECT_TRUE(ReadProfileValue("VWiFiProfile", nullptr, &stored));
    EXPECT_FALSE(ReadProfileValue("APProfile", nullptr, &stored));
}

TEST_F(SoftApProfilesTest, MeshRoleProfileIsBuiltFromTheComputerName)
{
    // The SSID and the mesh ID are the same text, the computer name plus the suffix of the role:
    // role 2 gives PC1_MAP for both. Each role has its own stored value, so switching roles in the
    // loop leaves the earlier profiles in place.
    struct Case {
        int role;
        const char *name, *ssid, *value;
    } const cases[] = {
        {1, "Mesh Mode (MP)", "PC1_MP", "MPProfile"},
        {2, "Mesh Mode (MAP)", "PC1_MAP", "MAPProfile"},
        {3, "Mesh Mode (MPP)", "PC1_MPP", "MPPProfile"},
        {4, "Mesh Mode (MSTA)", "PC1_MSTA", "MSTAProfile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The role is all that changes between rounds; a nonzero one makes GetDefaultApProfile
        // return a mesh profile instead of the access point's.
        g_nMeshType = c.role;
        ProfileRecord out = Sentinel();
        GetDefaultApProfile(&out);
        EXPECT_STREQ(out.szProfileName, c.name);
        EXPECT_STREQ(out.szSsid, c.ssid);
        EXPECT_STREQ(out.szMeshId, c.ssid);
        EXPECT_EQ(out.wChannel, 1);
        EXPECT_EQ(out.dwFlags, ProfileFlags::Infrastructure);
        ProfileRecord stored = Sentinel();
        ASSERT_TRUE(ReadProfileValue(c.value, nullptr, &stored));
        EXPECT_STREQ(stored.szProfileName, c.name);
    }
}

TEST_F(SoftApProfilesTest, MeshProfileIsLeftAloneWithoutTheDriver)
{
    g_nMeshType = 2;
    bProtocolDriverInitialized = 0;
    ProfileRecord out = Sentinel();
    GetMeshProfile(&out);
    // Comparing with a fresh sentinel proves that not one byte of the caller's record was written,
    // so a caller must fill the record beforehand if it means to use it after such a call.
    const ProfileRecord untouched = Sentinel();
    EXPECT_EQ(std::memcmp(&out, &untouched, sizeof out), 0);
}

TEST_F(SoftApProfilesTest, NewSsidTakesAtMost32CharactersOfTheText)
{
    kva::SetClockDivisor(50);
    g_nUIType = kUiTypeModeByMacAddress;
    g_nOpMode = kOpModeAccessPoint;
    // The order of the cases matters. The 40 digits are cut to 32, ending in 01, and the empty
    // text that follows must leave that SSID in place, so the last case expects the result of the
    // one before it.
    struct Case {
        const char* text;
        const char* ssid;
    } const cases[] = {{"Short", "Short"},
                       {"0123456789012345678901234567890123456789", "01234567890123456789012345678901"},
                       {"", "01234567890123456789012345678901"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ssid);
        // The text sits in a larger buffer whose bytes after the terminator must not be taken.
        char text[64];
        std::memset(text, 0xCC, sizeof text);
        std::strcpy(text, c.text);
        SetDefaultApSsid(text);
        // The link runs on a thread of its own. It has to end before the stored value and the
        // journal are read, or the checks below would race with it.
        ASSERT_TRUE(LinkThreadEnds());
        ProfileRecord stored = Sentinel();
        ASSERT_TRUE(ReadProfileValue("APProfile", nullptr, &stored));
        EXPECT_STREQ(stored.szSsid, c.ssid);
        // Everything from the end of the SSID to the end of its field must be zero. That catches
        // both 0xCC bytes copied from behind the terminator and leftovers of a longer, earlier
        // SSID.
        const std::vector<char> rest(stored.szSsid + std::strlen(c.ssid), stored.szSsid + sizeof stored.szSsid);
        EXPECT_EQ(rest, std::vector<char>(rest.size(), 0));
        EXPECT_EQ(CountCalls("ZX_SetSSID(\"" + std::string(c.ssid) + "\")"), 1) << "linked under it";
        // The last two cases link under the same SSID, so without clearing the journal the final
        // count would be 2 instead of 1.
        SimAir_ClearJournal();
    }
}

// The cases sit on the edges of the ranges. Lead bytes A1 and F9 count while A0 and FA do not;
// trail bytes 40, 7F, A1 and FE count while 3F, 80 and FF do not. A lead byte right before the
// terminator is no pair, and a pair is also found after a plain letter.
TEST(Big5Text, PairsNeedALeadAndATrailByteInTheirRanges)
{
    struct Case {
        const char* text;
        int expected;
    } const cases[] = {
        {"", 0},         {"\xA4", 0},     {"\xA4\x40", 1}, {"ab", 0},       {"a\xA4\xA1", 1}, {"\xA0\x40", 0},
        {"\xF9\xFE", 1}, {"\xFA\x40", 0}, {"\xA1\x7F", 1}, {"\xA1\x80", 0}, {"\xA1\xFF", 0},  {"\xA1\x3F", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(ContainsBig5Char(c.text), c.expected);
    }
    EXPECT_EQ(ContainsBig5Char(nullptr), 0);
}

TEST(ComputerName, TextIsTerminatedInEveryBufferSize)
{
    // strnlen returns the full size when it finds no terminator, so a result below the size proves
    // that one lies inside the buffer. With size 1 the terminator is all that fits.
    for (DWORD size : {1u, 2u, 4u, 256u}) {
        SCOPED_TRACE(size);
        std::vector<char> buffer(size, '\xCC');
        ReadComputerNameFromRegistry(buffer.data(), size);
        EXPECT_LT(strnlen(buffer.data(), size), size);
    }
    char name[256];
    std::memset(name, '\xCC', sizeof name);
    EXPECT_EQ(ReadComputerNameFromRegistry(name, sizeof name), ERROR_SUCCESS);
    EXPECT_GT(std::strlen(name), 0u);
}

// The form of the access point's WEP key holds for the transmit key it was written for, while the
// key value beside the record holds the key it was written beside; anything else tells nothing.
TEST_F(SoftApProfilesTest, AWepKeyFormHoldsOnlyForTheStoredKeyItWasWrittenBeside)
{
    g_nUIType = kUiTypeModeByMacAddress;
    const char* const name = DefaultApProfileValueName();
    ASSERT_STREQ("APProfile", name);
    // Stores the key as the first of the WEP keys, with its 5 bytes unterminated and their count
    // beside them. A null key leaves the length at 0 while the Privacy flag stays set, which is
    // the "no key stored" case.
    const auto withKey = [](const char* key, uint16_t channel, const char* ssid) {
        ProfileRecord r;
        std::memset(&r, 0, sizeof r);
        std::snprintf(r.szProfileName, sizeof r.szProfileName, "Access Point Mode");
        std::snprintf(r.szSsid, sizeof r.szSsid, "%s", ssid);
        r.wChannel = channel;
        r.dwFlags = ProfileFlags::Infrastructure | ProfileFlags::Privacy;
        if (key) {
            std::memcpy(r.wepKey[0], key, 5);
            r.wWepKeyLength[0] = 5;
        }
        return r;
    };
    // The returned function runs only later, from the case table, so it captures its arguments by
    // value; references to them would dangle by then.
    const auto storeAgain = [&](const char* key, uint16_t channel, const char* ssid) {
        return [=] {
            ProfileRecord r = withKey(key, channel, ssid);
            SaveDefaultApProfile(&r);
        };
    };
    // Writes the form value directly, past WriteWepKeyForm, so that the reader meets bytes the
    // writer would not produce. A failed ASSERT in here leaves only the lambda, not the test.
    const auto setRaw = [&](const std::vector<BYTE>& bytes) {
        CRegKey key;
        ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_LOCAL_MACHINE, GetProfileStoreKey(), KEY_READ | KEY_WRITE));
        key.SetBinaryValue((std::string(name) + "KeyForm").c_str(), bytes.data(), static_cast<ULONG>(bytes.size()));
    };
    const auto setOtherVersion = [&] {
        CRegKey key;
        ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_LOCAL_MACHINE, GetProfileStoreKey(), KEY_READ));
        BYTE value[27] = {};
        ULONG size = sizeof value;
        ASSERT_EQ(ERROR_SUCCESS, key.QueryBinaryValue((std::string(name) + "KeyForm").c_str(), value, &size));
        // Only this one byte of a properly written value changes, so an answer of unknown can come
        // from nothing else.
        value[4] = 2;
        setRaw(std::vector<BYTE>(value, value + size));
    };
    // A form survives saving the same key on channel 6, but not a change of key or of SSID. It was
    // written for transmit key 0, so asking for key 1 gives unknown even with the store untouched.
    const struct {
        const char* what;
        std::function<void()> after; // after the record with "ABCDE" and its form were stored
        int keyIndex;
        int form;
    } cases[] = {
        {"as written", [] {}, 0, kWepKeyFormDigits},
        {"another transmit key", [] {}, 1, kWepKeyFormUnknown},
        {"the same key stored on another channel", storeAgain("ABCDE", 6, "KvaAp"), 0, kWepKeyFormDigits},
        {"another key stored", storeAgain("VWXYZ", 1, "KvaAp"), 0, kWepKeyFormUnknown},
        {"another SSID stored", storeAgain("ABCDE", 1, "KvaOther"), 0, kWepKeyFormUnknown},
        {"no key stored", storeAgain(nullptr, 1, "KvaAp"), 0, kWepKeyFormUnknown},
        {"a form of unknown written", [&] { EXPECT_TRUE(WriteWepKeyForm(name, 0, kWepKeyFormUnknown)); }, 0,
         kWepKeyFormUnknown},
        {"a damaged form", [&] { setRaw({'W', 'k', 'f', 'm', 1, 1, 0}); }, 0, kWepKeyFormUnknown},
        {"a form of another version", [&] { setOtherVersion(); }, 0, kWepKeyFormUnknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts by saving the record and its form again, which removes what the case
        // before did to either. The change under test must come after both writes.
        ProfileRecord r = withKey("ABCDE", 1, "KvaAp");
        SaveDefaultApProfile(&r);
        ASSERT_TRUE(WriteWepKeyForm(name, 0, kWepKeyFormDigits));
        c.after();
        EXPECT_EQ(c.form, ReadWepKeyForm(name, c.keyIndex));
    }
    // The second known form must come back as itself, which a reader that answered digits for
    // every match would fail.
    ProfileRecord r = withKey("ABCDE", 1, "KvaAp");
    SaveDefaultApProfile(&r);
    ASSERT_TRUE(WriteWepKeyForm(name, 0, kWepKeyFormCharacters));
    EXPECT_EQ(kWepKeyFormCharacters, ReadWepKeyForm(name, 0));
}
