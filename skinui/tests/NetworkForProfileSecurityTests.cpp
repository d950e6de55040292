/*
 * Checks how a stored profile's authentication and cipher are matched to the networks in sight,
 * and how the winner's SSID gets into the record. The first three tests call the matching rules
 * directly with hand-made lists. The fixture tests run the whole search: the installed reader
 * supplies a list for the selected adapter, the first network that fits gives its SSID, and a
 * global flag records the match. Reader, adapter text and shell service slot are process-wide, so
 * the fixture sets them before each test and takes its own values out afterwards. Records start
 * full of filler bytes, which makes an unexpected write visible.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/ShellServices.h"
#include "sim/include/ProfileRecord.h"
#include "skinui/NativeWifiNetworks.h"
#include "skinui/NetworkForProfileSecurity.h"
#include "skinui/ProfileSecurityMatch.h"

// The skin's search for a visible network with a profile's security, on swapped-in network
// lists and on the system's own Native Wi-Fi service.
namespace {

uint32_t Flags(bool ieee8021x, uint32_t mode, uint32_t cipher)
{
    uint32_t flags = ProfileFlags::Infrastructure | (cipher << ProfileFlags::CipherShift);
    if (ieee8021x) return flags | ProfileFlags::Ieee8021x | (mode << ProfileFlags::Ieee8021xModeShift);
    return flags | (mode << ProfileFlags::AuthModeShift);
}

// The 0xCC filler stands in each byte not set here, so a test can tell a cleared byte from an
// untouched one. The old SSID is 26 characters long, longer than the names that replace it, so
// leftovers of it would show.
ProfileRecord PlaceholderRecord(uint32_t flags)
{
    ProfileRecord record;
    std::memset(&record, 0xCC, sizeof record);
    std::strcpy(record.szProfileName, "Default");
    std::strcpy(record.szSsid, "VnxptomSelbjnqNfsz_3544285");
    record.dwFlags = flags;
    return record;
}

// The SSID is stored without a terminator, followed by filler, so code that ignores ssidLength
// would pick up 0xCC bytes. The text must fit the ssid array, as nothing here limits the copy.
VisibleNetwork Network(const char* ssid, uint32_t auth, uint32_t cipher)
{
    VisibleNetwork network;
    std::memset(&network, 0xCC, sizeof network);
    network.ssidLength = static_cast<unsigned>(std::strlen(ssid));
    std::memcpy(network.ssid, ssid, network.ssidLength);
    network.authAlgorithm = auth;
    network.cipherAlgorithm = cipher;
    return network;
}

// Algorithms of the Native Wi-Fi service.
enum : uint32_t { kOpen = 1, kShared = 2, kWpa = 3, kWpaPsk = 4, kWpaNone = 5, kRsna = 6, kRsnaPsk = 7 };
// A profile knows a single WEP cipher while the service tells key sizes apart, so kWep40 and
// kWep104 must both match ProfileCipher::Wep.
enum : uint32_t { kNone = 0, kWep40 = 1, kTkip = 2, kCcmp = 4, kWep104 = 5, kWep = 0x101 };

// The reader is installed as a plain function and can carry no state of its own, so its list, its
// answer and the adapter it was asked for pass through these globals.
std::vector<VisibleNetwork> g_networks;
bool g_readerAnswer = true;
std::string g_askedAdapter;

// Hands the list over even when the answer is false. A search that overlooked the answer would
// then find a match in the unreadable case and fail the test.
bool ReadSwappedNetworks(const char* adapterText, std::vector<VisibleNetwork>& networks)
{
    g_askedAdapter = adapterText;
    networks = g_networks;
    return g_readerAnswer;
}

class NetworkForProfileSecurity : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedAdapter = g_strSelectedAdapterText;
        g_strSelectedAdapterText = "KVA-4410 Wireless LAN USB Adapter";
        g_networks.clear();
        g_readerAnswer = true;
        g_askedAdapter.clear();
    }
    // Takes out the reader and the slot's function so that neither serves a later test in the same
    // process.
    void TearDown() override
    {
        SetVisibleNetworkReader(nullptr);
        g_strSelectedAdapterText = m_savedAdapter;
        g_shellServices.findSsidForProfileSecurity = nullptr;
    }
    CString m_savedAdapter;
};

} // namespace

// Both halves must fit the same network: WPA2-PSK with TKIP gives -1, although Wpa2Aes has that
// authentication and WpaTkip has that cipher. The result is an index into the list, with -1 for no
// match.
TEST(ProfileSecurityMatch, FirstNetworkWithTheSameAuthenticationAndCipher)
{
    const std::vector<VisibleNetwork> networks = {
        Network("OpenWep", kOpen, kWep104), Network("Open", kOpen, kNone),        Network("Shared", kShared, kWep40),
        Network("WpaTkip", kWpaPsk, kTkip), Network("NoneTkip", kWpaNone, kTkip), Network("Wpa2Aes", kRsnaPsk, kCcmp),
        Network("EntWpa", kWpa, kTkip),     Network("EntWpa2", kRsna, kCcmp),     Network("Odd", 9, 0x100),
    };
    struct Case {
        uint32_t flags;
        int index;
    };
    const Case cases[] = {
        {Flags(false, ProfileAuthMode::OpenSystem, ProfileCipher::None), 1},
        {Flags(false, ProfileAuthMode::OpenSystem, ProfileCipher::Wep), 0}, // WEP-104 counts as WEP
        {Flags(false, ProfileAuthMode::SharedKey, ProfileCipher::Wep), 2}, // and so does WEP-40
        {Flags(false, ProfileAuthMode::WpaPsk, ProfileCipher::Tkip), 3},
        {Flags(false, ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes), 5},
        {Flags(false, ProfileAuthMode::Wpa2Psk, ProfileCipher::Tkip), -1},
        {Flags(true, ProfileIeee8021xMode::Wpa, ProfileCipher::Tkip), 6},
        {Flags(true, ProfileIeee8021xMode::Wpa2, ProfileCipher::Aes), 7},
        // Plain 802.1X is a name no network's algorithm gives.
        {Flags(true, ProfileIeee8021xMode::Wep, ProfileCipher::Wep), -1},
    };
    for (const Case& c : cases) {
        const ProfileRecord record = PlaceholderRecord(c.flags);
        EXPECT_EQ(c.index, FirstNetworkWithSecurity(record, networks.data(), static_cast<int>(networks.size())))
            << std::hex << c.flags;
    }
    // With a count of 0 the list pointer may be null.
    EXPECT_EQ(-1, FirstNetworkWithSecurity(PlaceholderRecord(0), nullptr, 0));
}

// After "Cafe" the bytes from index 4 on must be zero, where the longer old name and the filler
// stood before. The first bssid byte serves as a sentinel behind the field.
TEST(ProfileSecurityMatch, TakingTheSsidClearsTheWholeField)
{
    ProfileRecord record = PlaceholderRecord(0);
    TakeNetworkSsid(record, Network("Cafe", kOpen, kNone));
    EXPECT_STREQ("Cafe", record.szSsid);
    for (size_t i = 4; i < sizeof record.szSsid; ++i) EXPECT_EQ(0, record.szSsid[i]) << i;
    EXPECT_EQ(static_cast<unsigned char>(0xCC), record.bssid[0]); // nothing past the field

    // A full 32-byte name stays terminated inside the 36-byte field.
    const std::string longest(32, 'L');
    TakeNetworkSsid(record, Network(longest.c_str(), kOpen, kNone));
    EXPECT_EQ(longest, std::string(record.szSsid));
    VisibleNetwork overlong = Network("x", kOpen, kNone);
    // A length beyond the 32 bytes an SSID can have must be cut: the zero at index 32 shows that
    // the terminator still has its place.
    overlong.ssidLength = 200;
    TakeNetworkSsid(record, overlong);
    EXPECT_EQ(0, record.szSsid[32]);
}

// Either text may be the beginning of the other, whatever the case: the system may add " #2" to
// the description, or give only "KVA-4410". An empty text has to be refused explicitly, since it
// is the beginning of every text.
TEST(ProfileSecurityMatch, InterfaceDescriptionLikeTheAdapters)
{
    const struct {
        const char* description;
        const char* adapter;
        bool like;
    } cases[] = {
        {"KVA-4410 Wireless LAN USB Adapter", "KVA-4410 Wireless LAN USB Adapter", true},
        {"KVA-4410 Wireless LAN USB Adapter #2", "KVA-4410 Wireless LAN USB Adapter", true},
        {"kva-4410 wireless lan usb adapter", "KVA-4410 Wireless LAN USB Adapter", true},
        {"KVA-4410", "KVA-4410 Wireless LAN USB Adapter", true},
        {"Other Wireless Adapter", "KVA-4410 Wireless LAN USB Adapter", false},
        {"", "KVA-4410 Wireless LAN USB Adapter", false},
        {"KVA-4410 Wireless LAN USB Adapter", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.like, IsDescriptionLikeAdapter(c.description, c.adapter)) << c.description << " / " << c.adapter;
}

// KvaHome is passed over for its security, and KvaCafe wins over the equally fitting Cafe2 because
// it comes first. The flag starts at 0xCC, so the expected 1 can only have been written by this
// search.
TEST_F(NetworkForProfileSecurity, FoundNetworkGivesItsSsidAndAnswersOne)
{
    SetVisibleNetworkReader(ReadSwappedNetworks);
    g_networks = {Network("KvaHome", kRsnaPsk, kCcmp), Network("KvaCafe", kOpen, kNone),
                  Network("Cafe2", kOpen, kNone)};
    ProfileRecord record = PlaceholderRecord(Flags(false, ProfileAuthMode::OpenSystem, ProfileCipher::None));
    g_bDefaultProfileMatched = 0xCC;
    EXPECT_EQ(1, FindNetworkForProfileSecurity(&record));
    EXPECT_STREQ("KvaCafe", record.szSsid);
    EXPECT_EQ(1, g_bDefaultProfileMatched) << "the link page names the placeholder for this link";
    EXPECT_EQ("KVA-4410 Wireless LAN USB Adapter", g_askedAdapter);
}

TEST_F(NetworkForProfileSecurity, NoMatchOrNoListLeavesTheRecordAsItWas)
{
    SetVisibleNetworkReader(ReadSwappedNetworks);
    const ProfileRecord original = PlaceholderRecord(Flags(false, ProfileAuthMode::WpaPsk, ProfileCipher::Tkip));
    struct Case {
        std::vector<VisibleNetwork> networks;
        bool answer;
    };
    const Case cases[] = {
        {{Network("KvaHome", kRsnaPsk, kCcmp)}, true}, // none with this security
        {{}, true}, // none at all
        {{Network("KvaOffice", kWpaPsk, kTkip)}, false}, // the list could not be read
    };
    for (const Case& c : cases) {
        g_networks = c.networks;
        g_readerAnswer = c.answer;
        // Each case gets a fresh copy, so a change made in one cannot hide in the next comparison.
        ProfileRecord record = original;
        g_bDefaultProfileMatched = 1; // an earlier search's match
        EXPECT_EQ(0, FindNetworkForProfileSecurity(&record));
        EXPECT_EQ(0, std::memcmp(&original, &record, sizeof record));
        // A failed search must also clear the flag; otherwise the match of an earlier search would
        // still count for this record.
        EXPECT_EQ(0, g_bDefaultProfileMatched);
    }
    EXPECT_EQ(0, FindNetworkForProfileSecurity(nullptr));
}

// FindSsidForProfileSecurity reaches the search only through the slot in g_shellServices. It is
// called once before InstallSkinShellServices and once after, with the same record and list, so
// the installation alone accounts for the change from 0 to 1.
TEST_F(NetworkForProfileSecurity, StartUpFillsTheBaseSlot)
{
    SetVisibleNetworkReader(ReadSwappedNetworks);
    g_networks = {Network("KvaLab", kShared, kWep104)};
    ProfileRecord record = PlaceholderRecord(Flags(false, ProfileAuthMode::SharedKey, ProfileCipher::Wep));
    g_shellServices.findSsidForProfileSecurity = nullptr;
    EXPECT_EQ(0, FindSsidForProfileSecurity(&record)); // empty slot: nothing found
    InstallSkinShellServices();
    EXPECT_EQ(1, FindSsidForProfileSecurity(&record));
    EXPECT_STREQ("KvaLab", record.szSsid);
}

// With no Native Wi-Fi service in the process, the system's own (Wine's here) sees no interface
// like the adapter: no network, and the record stays as it was.
TEST_F(NetworkForProfileSecurity, SystemServiceWithoutTheAdaptersInterfaceAnswersZero)
{
    // Starts with a stale entry because a failed read must empty the caller's list, not just
    // answer false.
    std::vector<VisibleNetwork> networks(1, Network("stale", kOpen, kNone));
    EXPECT_FALSE(ReadVisibleNetworks(g_strSelectedAdapterText, networks));
    EXPECT_TRUE(networks.empty());

    const ProfileRecord original = PlaceholderRecord(Flags(false, ProfileAuthMode::OpenSystem, ProfileCipher::None));
    ProfileRecord record = original;
    EXPECT_EQ(0, FindNetworkForProfileSecurity(&record));
    EXPECT_EQ(0, std::memcmp(&original, &record, sizeof record));
}
