/*
 * Links a default profile that holds only a placeholder name and SSID, and checks which visible
 * network, if one fits, takes its place. The fixture loads the simulated wlanapi.dll from the
 * program folder, sets a test adapter text and default name, and installs the shell services
 * before a test body runs. The tests read the network list directly or hand a record to
 * LinkProfile, then judge the result by the call journal, the global profile names and the
 * adapter's link state. The adapter text and default name are process-wide, so set-up saves both
 * and tear-down restores them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/ShellServices.h"
#include "skinkit/LanguageTable.h"
#include "skinui/NativeWifiNetworks.h"
#include "skinui/NetworkForProfileSecurity.h"
#include "station/tests/LinkTestSupport.h"

// The placeholder default profile on the simulated Native Wi-Fi service: the service's network
// list picks the network, the link engine links it under the language's default name.
namespace {

using namespace linktest;

constexpr char kAdapterText[] = "KVA-4410 Wireless LAN USB Adapter";
constexpr char kDefaultName[] = "Standardprofil";
constexpr char kNameBefore[] = "before";

// Algorithms of the Native Wi-Fi service.
enum : uint32_t { kOpen = 1, kShared = 2, kWpa = 3, kWpaPsk = 4, kRsna = 6, kRsnaPsk = 7 };
// Ciphers in the service's own numbering. Compare them with VisibleNetwork fields; profile records
// take ProfileCipher values instead.
enum : uint32_t { kNone = 0, kWep40 = 1, kTkip = 2, kCcmp = 4, kWep104 = 5 };

// Keeps the trailing separator so that a file name can be appended directly: C:\t\a.exe gives
// C:\t\. Without a separator npos + 1 wraps to 0 and the result is empty.
std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string file = path;
    return file.substr(0, file.find_last_of("\\/") + 1);
}

// Callers pass only security bits, which are ORed onto the infrastructure and default flags.
ProfileRecord PlaceholderDefault(uint32_t flags)
{
    ProfileRecord record;
    std::memset(&record, 0, sizeof record);
    std::strcpy(record.szProfileName, kPlaceholderDefaultProfileName);
    std::strcpy(record.szSsid, kPlaceholderDefaultSsid);
    record.dwFlags = ProfileFlags::Infrastructure | ProfileFlags::Default | flags;
    record.wChannel = kProfileChannelAuto;
    return record;
}

// The inner call fills the authentication field of an empty word, and the outer one adds the
// cipher to that result, so both fields end up in one flag word.
uint32_t Security(uint32_t authMode, uint32_t cipher)
{
    return SetProfileFlagField(
        SetProfileFlagField(0, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, authMode),
        ProfileFlags::CipherMask, ProfileFlags::CipherShift, cipher);
}

uint32_t Ieee8021xSecurity(uint32_t mode, uint32_t cipher)
{
    return ProfileFlags::Ieee8021x | SetProfileFlagField(SetProfileFlagField(0, ProfileFlags::Ieee8021xModeMask,
                                                                             ProfileFlags::Ieee8021xModeShift, mode),
                                                         ProfileFlags::CipherMask, ProfileFlags::CipherShift, cipher);
}

// The SSID is a counted byte array, so its length bounds the copy instead of a terminating zero.
std::string SsidOf(const VisibleNetwork& network)
{
    return std::string(reinterpret_cast<const char*>(network.ssid), network.ssidLength);
}

// The simulated service brought into the process the way the wrapper library brings it in
// (from the program folder), and released afterwards so that other tests see the system's own.
class DefaultProfileOnNativeWifi : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        // The altered search path needs a full path and makes the loader look for the library's
        // own dependencies in its folder first.
        m_service = ::LoadLibraryExA((ProgramFolder() + "wlanapi.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        ASSERT_NE(nullptr, m_service);
        m_savedAdapter = g_strSelectedAdapterText;
        m_savedDefaultName = g_LangTable.IDS_VAL_DEFAULT;
        g_strSelectedAdapterText = kAdapterText;
        g_LangTable.IDS_VAL_DEFAULT = kDefaultName;
        // With no substitute reader installed, the lists come from the service, whose calls the
        // tests count.
        SetVisibleNetworkReader(nullptr);
        InstallSkinShellServices();
        // A known name lets a test tell an untouched current profile from one that LinkProfile
        // renamed.
        std::strcpy(g_szCurrentProfileName, kNameBefore);
        // Cleared last, so that calls made during set-up are not counted by the test.
        SimAir_ClearJournal();
    }
    void TearDown() override
    {
        g_shellServices.findSsidForProfileSecurity = nullptr;
        g_strSelectedAdapterText = m_savedAdapter;
        g_LangTable.IDS_VAL_DEFAULT = m_savedDefaultName;
        // Tear-down also runs after a failed assertion in set-up, when the handle may still be
        // null.
        if (m_service) ::FreeLibrary(m_service);
        // GetModuleHandleA adds no reference, so null here proves that each load of this copy was
        // matched by a release.
        EXPECT_EQ(nullptr, ::GetModuleHandleA((ProgramFolder() + "wlanapi.dll").c_str())) << "the search holds no copy";
        LinkTest::TearDown();
    }

    HMODULE m_service = nullptr;
    CString m_savedAdapter;
    CString m_savedDefaultName;
};

} // namespace

TEST_F(DefaultProfileOnNativeWifi, VisibleNetworksAreTheServicesListWithTheirAlgorithms)
{
    std::vector<VisibleNetwork> networks(1);
    // One stale element full of 0xCC shows whether the read replaces the vector's contents or
    // merely adds to them.
    std::memset(networks.data(), 0xCC, sizeof(VisibleNetwork));
    ASSERT_TRUE(ReadVisibleNetworks(kAdapterText, networks));
    EXPECT_EQ(1, CountJournalCalls("WlanGetAvailableNetworkList(", "Wlan"));

    const struct {
        const char* ssid;
        uint32_t auth;
        uint32_t cipher;
    } expected[] = {
        {"KvaHome", kRsnaPsk, kCcmp},
        {"KvaOffice", kWpaPsk, kTkip},
        {"KvaCafe", kOpen, kNone},
        {"KvaCorp", kRsna, kCcmp},
    };
    // Order and additional networks do not matter: each expected SSID must occur, and each entry
    // bearing it must have the right algorithms.
    for (const auto& e : expected) {
        bool seen = false;
        for (const VisibleNetwork& network : networks) {
            if (SsidOf(network) != e.ssid) continue;
            seen = true;
            EXPECT_EQ(e.auth, network.authAlgorithm) << e.ssid;
            EXPECT_EQ(e.cipher, network.cipherAlgorithm) << e.ssid;
        }
        EXPECT_TRUE(seen) << e.ssid;
    }
    for (const VisibleNetwork& network : networks) EXPECT_NE(0xCCCCCCCCu, network.ssidLength);

    // No interface like another adapter's text: nothing, and the old contents are gone.
    EXPECT_FALSE(ReadVisibleNetworks("Other Wireless Adapter", networks));
    EXPECT_TRUE(networks.empty());
}

TEST_F(DefaultProfileOnNativeWifi, OpenPlaceholderLinksTheFirstOpenNetworkUnderTheDefaultName)
{
    // Open without a cipher fits KvaCafe, the entry listed above with kOpen and kNone.
    ProfileRecord record = PlaceholderDefault(Security(ProfileAuthMode::OpenSystem, ProfileCipher::None));
    LinkProfile(&record, 1, kPlaceholderDefaultProfileName);

    EXPECT_EQ(1, CountJournalCalls("WlanGetAvailableNetworkList(", "Wlan"));
    EXPECT_STREQ(kDefaultName, g_szCurrentProfileName);
    EXPECT_STREQ(kDefaultName, g_szLinkedProfileName);
    EXPECT_EQ(1, CountCalls(std::string("ZX_ACM_LinkZxlProfileNew({name=\"") + kDefaultName + "\" ssid=\"KvaCafe\""));
    // The placeholder SSID must not reach the adapter in any journaled call.
    EXPECT_EQ(std::string::npos, JournalText().find(kPlaceholderDefaultSsid));

    SimAir_Settle();
    // Start values that differ from the expected state show that the call really wrote its
    // results.
    int state = -2;
    int type = -2;
    char ssid[40];
    BYTE bssid[6];
    // No zero byte is left in the buffer, so the string comparison below relies on the call to
    // terminate the SSID.
    std::memset(ssid, 0xCC, sizeof ssid);
    ASSERT_TRUE(ZX_GetStatusLinkInfo(&state, &type, ssid, bssid));
    EXPECT_EQ(1, state);
    EXPECT_STREQ("KvaCafe", ssid);
}

TEST_F(DefaultProfileOnNativeWifi, SecurityNoNetworkOffersLinksNothing)
{
    const uint32_t securities[] = {
        Ieee8021xSecurity(ProfileIeee8021xMode::Wpa, ProfileCipher::Tkip), // no WPA enterprise network
        Ieee8021xSecurity(ProfileIeee8021xMode::Wep, ProfileCipher::Wep), // plain 802.1X no list names
        Security(ProfileAuthMode::Wpa2Psk, ProfileCipher::Tkip), // WPA2 networks default to AES
    };
    // The journal and current name are reset for each security, so that one pass cannot hide what
    // the next one does.
    for (const uint32_t security : securities) {
        SimAir_ClearJournal();
        std::strcpy(g_szCurrentProfileName, kNameBefore);
        ProfileRecord record = PlaceholderDefault(security | ProfileFlags::Privacy);
        LinkProfile(&record, 1, kPlaceholderDefaultProfileName);

        // The list is read once even when nothing fits, so the zero counts below come from a
        // failed match and not from a skipped search.
        EXPECT_EQ(1, CountJournalCalls("WlanGetAvailableNetworkList(", "Wlan")) << std::hex << security;
        EXPECT_STREQ(kNameBefore, g_szCurrentProfileName) << std::hex << security;
        EXPECT_EQ(0, CountCalls("ZX_SetSSID(")) << std::hex << security;
        EXPECT_EQ(0, CountCalls("ZX_ACM_LinkZxlProfileNew(")) << std::hex << security;
        EXPECT_EQ(0, CountCalls("ZX_ACM_Delete_Profile(")) << std::hex << security;
    }
    SimAir_Settle();
    int state = -2;
    int type = -2;
    char ssid[40] = {};
    BYTE bssid[6] = {};
    ASSERT_TRUE(ZX_GetStatusLinkInfo(&state, &type, ssid, bssid));
    // State 3 is the unlinked result here, where the successful link above reports 1.
    EXPECT_EQ(3, state);
}
