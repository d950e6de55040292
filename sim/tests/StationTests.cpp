// Station use of the simulated adapter: listing, start, scans and links that succeed only
// when what the program programs matches the network.

#include "SimLibraries.h"

#include "../core/PlatformCrypto.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {
// The access point of KvaHome in the default scenario, compared with the BSSID reported after
// linking.
const unsigned char kHomeBssid[6] = {0x00, 0x24, 0x01, 0xAA, 0x10, 0x01};

// Fills pmk with the 32-byte key derived from passphrase and SSID. It returns void because the
// ASSERT macros can only be used in such functions; a failure ends this helper, not the test that
// called it.
void DerivePmk(const char* passphrase, const char* ssid, unsigned char pmk[32])
{
    ASSERT_TRUE(PlatformWpaPsk(passphrase, ssid, pmk));
}

// The common start of the profile records: an open network on an automatic channel. Everything not
// set here is zero, so the helpers below add only what their kind of security needs. Both names
// must fit the record's fields, terminating zero included.
ProfileRecord BaseRecord(const char* name, const char* ssid, bool infrastructure)
{
    ProfileRecord r;
    std::memset(&r, 0, sizeof r);
    std::strcpy(r.szProfileName, name);
    std::strcpy(r.szSsid, ssid);
    r.dwFlags = infrastructure ? ProfileFlags::Infrastructure : 0;
    r.wChannel = kProfileChannelAuto;
    return r;
}

// Builds a WPA or WPA2 personal profile. The record carries the passphrase as text and the derived
// key beside it; a test that wants a wrong key can overwrite pmk alone.
ProfileRecord PskRecord(const char* ssid, const char* passphrase, bool wpa2, uint32_t cipher)
{
    ProfileRecord r = BaseRecord(ssid, ssid, true);
    r.dwFlags |= ProfileFlags::Privacy;
    r.dwFlags = SetProfileFlagField(r.dwFlags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift,
                                    wpa2 ? ProfileAuthMode::Wpa2Psk : ProfileAuthMode::WpaPsk);
    r.dwFlags = SetProfileFlagField(r.dwFlags, ProfileFlags::CipherMask, ProfileFlags::CipherShift, cipher);
    std::strcpy(r.szKeyText, passphrase);
    r.dwKeyTextLength = static_cast<uint32_t>(std::strlen(passphrase));
    // The SSID is part of the derivation, so the key fits only a network of this name; changing
    // szSsid afterwards would need a new key.
    DerivePmk(passphrase, ssid, r.pmk);
    return r;
}

// Puts the key into the slot given by the zero-based index and selects that same slot; the other
// slots stay empty with length 0. The length is 5 or 13 bytes in these tests.
ProfileRecord WepRecord(const char* ssid, bool shared, int index, const unsigned char* key, int length)
{
    ProfileRecord r = BaseRecord(ssid, ssid, true);
    r.dwFlags |= ProfileFlags::Privacy;
    r.dwFlags = SetProfileFlagField(r.dwFlags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift,
                                    shared ? ProfileAuthMode::SharedKey : ProfileAuthMode::OpenSystem);
    r.dwFlags = SetProfileFlagField(r.dwFlags, ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Wep);
    r.wKeyIndex = static_cast<uint16_t>(index);
    r.wWepKeyLength[index] = static_cast<uint16_t>(length);
    std::memcpy(r.wepKey[index], key, static_cast<size_t>(length));
    return r;
}

// Hands the record over and lets the simulation settle, so that callers see the final outcome and
// not a link still in progress. Whether the link came up is left to the caller to check: the
// assertion covers only the acceptance of the request.
void Link(const ProfileRecord& record)
{
    char name[33] = {};
    char ssid[33] = {};
    // Copies 32 characters into zeroed arrays of 33, so even an SSID of full length ends with a
    // zero.
    std::memcpy(name, record.szProfileName, 32);
    std::memcpy(ssid, record.szSsid, 32);
    ASSERT_TRUE(
        ZXL(ZX_ACM_LinkZxlProfileNew)(&record, name, ssid, (record.dwFlags & ProfileFlags::Infrastructure) ? 1 : 0, 0));
    SIMAIR(SimAir_Settle)();
}

struct LinkInfo {
    int state = -99;
    int type = -99;
    char ssid[33] = {};
    unsigned char bssid[6] = {};
};

LinkInfo ReadLink()
{
    LinkInfo info;
    // Filled with 'x' so that an empty SSID in the result proves the library wrote the terminating
    // zero itself.
    std::memset(info.ssid, 'x', sizeof info.ssid);
    ZXL(ZX_GetStatusLinkInfo)(&info.state, &info.type, info.ssid, info.bssid);
    return info;
}

std::string AdapterAddress()
{
    unsigned char mac[6] = {};
    EXPECT_TRUE(ZXL(ZX_GetMacAddress)(mac));
    IpInformationBlock block;
    std::memset(&block, 0xCC, sizeof block);
    EXPECT_TRUE(NETADDR(GetIpInformation)(mac, &block));
    return block.adapter[0].address;
}
} // namespace

TEST_F(SimTest, ListsOneAdapterAndStartsIt)
{
    AdapterListRecord list;
    // Without this fill, the check for zeros in the unused slot could pass by chance on memory
    // that nobody wrote.
    std::memset(&list, 0xCC, sizeof list);
    ASSERT_TRUE(ZXL(ZX_GetAdapterList)(&list, 0));
    EXPECT_EQ(list.count, 1u);
    EXPECT_STREQ(list.descriptions[0], "KVA-4410 Wireless LAN USB Adapter");
    EXPECT_EQ(list.unusable[0], 0);
    EXPECT_STREQ(list.guidNames[0], "{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}");
    EXPECT_STREQ(list.driverFileNames[0], "zxx432u.sys");
    EXPECT_EQ(list.unusable[1], 0) << "unused slots are zero";

    // Indexes start at 0, so with one adapter listed index 1 must be refused; the valid choice
    // follows before the adapter is initialised.
    EXPECT_FALSE(ZXL(ZX_SetDefaultAdapterIndex)(1)) << "there is no second adapter";
    ASSERT_TRUE(ZXL(ZX_SetDefaultAdapterIndex)(0));
    ASSERT_TRUE(ZXL(ZX_Initialize)(0));

    char path[300];
    std::memset(path, 0xCC, sizeof path);
    ASSERT_TRUE(ZXL(ZX_GetDriverPath)(path));
    EXPECT_STREQ(path, "ZXK_0012");
    // "ZXK_" is dropped and "0012" is left, the part a program gets by skipping four characters.
    EXPECT_EQ(std::string(path).substr(4), "0012") << "the text without its first four characters";

    char mac[32];
    ASSERT_TRUE(ZXL(ZX_GetMacAddressString)(mac));
    EXPECT_STREQ(mac, "00:1D:7A:44:10:01");
    LinkInfo link = ReadLink();
    EXPECT_EQ(link.state, ZxLinkState::NotAssociated);
    EXPECT_STREQ(link.ssid, "");
}

// Checks the exact form of the journal lines. Strings are quoted with inner quotes escaped, so
// Kva"Net is kept as "Kva\"Net", and pointers show only as "&" or "NULL". The text begins with the
// first call of the test because SetUp cleared the journal.
TEST_F(SimTest, JournalKeepsEveryCallInOrder)
{
    ZXL(ZX_SetDefaultAdapterIndex)(0);
    ZXL(ZX_Initialize)(0);
    ZXL(ZX_SetSSID)("Kva\"Net");
    int state = 0;
    ZXL(ZX_GetStatusLinkInfo)(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(Journal(), "ZX_SetDefaultAdapterIndex(0)\n"
                         "ZX_Initialize(0)\n"
                         "ZX_SetSSID(\"Kva\\\"Net\")\n"
                         "ZX_GetStatusLinkInfo(&, NULL, NULL, NULL)\n");
    ClearJournal();
    // The empty prefix matches every entry, so this covers lines of all kinds, not only those
    // starting with "ZX_".
    EXPECT_EQ(Journal(""), "");
}

// Calls made while the journal is off are lost, not added later: ZX_Initialize and the first
// ZX_SetSSID are missing, while the line from before the pause is still there.
TEST_F(SimTest, JournalSwitchedOffKeepsNoLines)
{
    ZXL(ZX_SetDefaultAdapterIndex)(0);
    SIMAIR(SimAir_KeepJournal)(FALSE);
    ZXL(ZX_Initialize)(0);
    ZXL(ZX_SetSSID)("KvaHome");
    SIMAIR(SimAir_KeepJournal)(TRUE);
    ZXL(ZX_SetSSID)("KvaOffice");
    EXPECT_EQ(Journal(), "ZX_SetDefaultAdapterIndex(0)\n"
                         "ZX_SetSSID(\"KvaOffice\")\n");
}

// Pins the scan result of the default scenario record by record, in the order of the file. Adding,
// removing or moving a network there means changing this table and the fixed indexes below it.
TEST_F(SimTest, ScanListsTheDefaultScenario)
{
    StartAdapter();
    SiteSurveyRecord records[kMaxSurveyRecords];
    std::memset(records, 0xCC, sizeof records);
    unsigned char fresh = 0;
    int count = ZXL(ZX_SiteSurveyEx)(records, &fresh, 0);
    // Fatal on purpose: the loop below uses count as its limit for the table of nine rows.
    ASSERT_EQ(count, 9);
    EXPECT_EQ(fresh, 1);
    struct Expected {
        const char* ssid;
        int bssType;
        int privacy;
        int channel;
    } const expected[] = {
        {"KvaHome", 1, 1, 6},   {"KvaOffice", 1, 1, 1}, {"KvaCafe", 1, 0, 11},
        {"KvaLegacy", 1, 1, 3}, {"KvaLab", 1, 1, 9},    {"KvaRouterWPS", 1, 1, 6},
        {"KvaCorp", 1, 1, 36},  {"KvaPeer", 0, 0, 11},  {"", 1, 1, 4},
    };
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(records[i].ssid, expected[i].ssid);
        EXPECT_EQ(records[i].bssType, expected[i].bssType);
        EXPECT_EQ(records[i].privacy, expected[i].privacy);
        EXPECT_EQ(records[i].channel, expected[i].channel);
        EXPECT_EQ(records[i].reserved321[0], 0) << "untouched bytes are cleared";
    }
    // Index 5 is KvaRouterWPS, the network used by the WPS tests; index 0, KvaHome, stands for one
    // without WPS.
    EXPECT_EQ(records[5].wpsFlag, 1);
    EXPECT_EQ(records[0].wpsFlag, 0);
    EXPECT_EQ(records[1].cipherSuites, 2u) << "WPA-TKIP";
    // Index 9 is the first record behind the nine reported ones, so the fill must still be there.
    EXPECT_EQ(static_cast<unsigned char>(records[9].bssType), 0xCC) << "nothing written past the count";
}

TEST_F(SimTest, ScanWithMoreNetworksThanRecordsKeepsTheStrongestInScenarioOrder)
{
    // 136 networks whose signals run up and down through the file, so that the first hundred in
    // the file are not the strongest hundred.
    const int networks = 136;
    // Gives signals from 1 to 99 in a mixed order: 1, 38, 75, 13 for the first four. As 37 and 99
    // share no factor, the first 99 networks all differ, and from number 99 on the values repeat.
    auto signalOf = [](int i) { return 1 + (i * 37) % 99; };
    std::string text = "[Adapter]\nScanMs = 0\n";
    for (int i = 0; i < networks; ++i) {
        char section[200];
        // Spreads the number over the last two BSSID bytes so that each network has its own:
        // number 135 ends in 00:87.
        std::snprintf(section, sizeof section, "[Network:N%d]\nSSID = Net%d\nBSSID = 00:11:22:33:%02X:%02X\nSignal = %d\n",
                      i, i, i / 256, i % 256, signalOf(i));
        text += section;
    }
    ASSERT_TRUE(Load(WriteScenario("many", text))) << ScenarioError();
    StartAdapter();
    std::vector<int> bySignal;
    for (int i = 0; i < networks; ++i) bySignal.push_back(signalOf(i));
    std::sort(bySignal.begin(), bySignal.end(), std::greater<int>());
    // With the signals sorted downwards, this is the last one that still finds room, hence the
    // lower limit for every reported network.
    const int weakestKept = bySignal[kMaxSurveyRecords - 1];
    ASSERT_GT(weakestKept, bySignal.back()) << "the scenario must leave weaker networks out";

    // One record more than can be reported, to show that nothing is written behind the last. Being
    // static, the array takes no stack space.
    static SiteSurveyRecord records[kMaxSurveyRecords + 1];
    std::memset(records, 0xCC, sizeof records);
    ASSERT_EQ(ZXL(ZX_SiteSurveyEx)(records, nullptr, 0), kMaxSurveyRecords);
    EXPECT_EQ(records[kMaxSurveyRecords].signal, 0xCC) << "nothing written past the count";
    int previous = -1;
    for (int k = 0; k < kMaxSurveyRecords; ++k) {
        int index = -1;
        ASSERT_EQ(std::sscanf(records[k].ssid, "Net%d", &index), 1) << k;
        // Strictly rising numbers prove both the order of the file and that no network is reported
        // twice.
        EXPECT_GT(index, previous) << "reported in scenario order";
        previous = index;
        EXPECT_EQ(records[k].signal, signalOf(index));
        // Equal is allowed because signals repeat: of several networks at the limit, some may be
        // kept and others left out.
        EXPECT_GE(records[k].signal, weakestKept) << records[k].ssid << " kept while a stronger one was left out";
    }
}

// The full picture of a good link: state, BSSID, signal, rates, security, address and counters.
// The tests for failing links check the opposite values of several of these.
TEST_F(SimTest, Wpa2LinkNeedsThePmkOfTheNetworksPassphrase)
{
    StartAdapter();
    Link(PskRecord("KvaHome", "correct horse battery", true, ProfileCipher::Aes));
    EXPECT_TRUE(ZXL(ZX_GetStatusMediaStatus)());
    LinkInfo link = ReadLink();
    EXPECT_EQ(link.state, ZxLinkState::Associated);
    EXPECT_EQ(link.type, 1);
    EXPECT_STREQ(link.ssid, "KvaHome");
    EXPECT_EQ(std::memcmp(link.bssid, kHomeBssid, 6), 0);

    int signal = 0, quality = 0;
    ASSERT_TRUE(ZXL(ZX_GetStatusSignalInfo)(&signal, &quality));
    EXPECT_EQ(signal, 86);
    EXPECT_GE(quality, signal);
    EXPECT_LE(quality, 100);
    // 802.11n with a strong signal: 150 Mbps out, 130 Mbps in, in units of 100 bit/s.
    EXPECT_EQ(ZXL(ZX_GetStatusDynamicRate)(), 1500000u);
    // In units of 100 bit/s, 1300000 is 130 Mbps.
    EXPECT_EQ(ZXL(ZX_GetStatus_11N_Rxrate)(), 1300000u);
    int encryption = -1, auth = -1;
    ZXL(ZX_GetStatusSecurityInfo)(&encryption, &auth);
    EXPECT_EQ(encryption, 6) << "AES";
    EXPECT_EQ(auth, 7) << "WPA2-PSK";
    EXPECT_EQ(AdapterAddress(), "192.168.1.57");
    EXPECT_FALSE(ZXL(ZX_GetStatusWEPKeyMisMatch)());

    // The counters grow while the link is up.
    StatisticsCounters before, after;
    ExtendedStatistics bytesBefore, bytesAfter;
    ZXL(ZX_GetStatistics)(&before);
    ZXL(ZX_GetExtendedStatistics)(&bytesBefore);
    // The counters depend on simulation time, so the clock has to move between the two samples.
    // Good packets and bytes must grow in both directions, while the ICV errors stay equal because
    // the keys match.
    SIMAIR(SimAir_AdvanceClock)(4000);
    ZXL(ZX_GetStatistics)(&after);
    ZXL(ZX_GetExtendedStatistics)(&bytesAfter);
    EXPECT_GT(after.counter[kStatTxOk], before.counter[kStatTxOk]);
    EXPECT_GT(after.counter[kStatRxOk], before.counter[kStatRxOk]);
    EXPECT_EQ(after.counter[kStatRxIcvError], before.counter[kStatRxIcvError]);
    EXPECT_GT(bytesAfter.bytesSent, bytesBefore.bytesSent);
    EXPECT_GT(bytesAfter.bytesReceived, bytesBefore.bytesReceived);
}

TEST_F(SimTest, Wpa2LinkFailsWithAWrongPmk)
{
    StartAdapter();
    ProfileRecord record = PskRecord("KvaHome", "correct horse battery", true, ProfileCipher::Aes);
    // Only the key is replaced; the text in the record is still the right passphrase. The failure
    // therefore shows that the link is decided by pmk and not by the text.
    DerivePmk("correct horse battery!", "KvaHome", record.pmk); // what a wrong passphrase gives
    Link(record);
    EXPECT_FALSE(ZXL(ZX_GetStatusMediaStatus)());
    LinkInfo link = ReadLink();
    EXPECT_EQ(link.state, ZxLinkState::NotAssociated);
    EXPECT_STREQ(link.ssid, "");
    int signal = 0, quality = 0;
    ZXL(ZX_GetStatusSignalInfo)(&signal, &quality);
    // Without a link, signal and quality are -1, which a program can tell from a very weak signal.
    EXPECT_EQ(signal, -1);
    EXPECT_EQ(quality, -1);
    EXPECT_EQ(ZXL(ZX_GetStatusDynamicRate)(), 0u);
    EXPECT_EQ(AdapterAddress(), "0.0.0.0");
    // Entries that start with "#" are remarks of the simulation itself; this one names the reason
    // for the refusal.
    EXPECT_NE(Journal("#").find("PMK does not match"), std::string::npos) << Journal("#");
}

// Each row differs from the working KvaHome profile in one point. The key is right in both, as it
// depends only on passphrase and SSID, so the refusal must come from the authentication mode or
// the cipher.
TEST_F(SimTest, PskLinkIsRefusedForTheWrongKindOrCipher)
{
    struct Case {
        const char* label;
        bool wpa2;
        uint32_t cipher;
    } const cases[] = {
        {"WPA instead of WPA2", false, ProfileCipher::Aes},
        {"TKIP on an AES-only network", true, ProfileCipher::Tkip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(Load(DefaultScenarioPath()));
        StartAdapter();
        Link(PskRecord("KvaHome", "correct horse battery", c.wpa2, c.cipher));
        EXPECT_FALSE(ZXL(ZX_GetStatusMediaStatus)());
    }
}

TEST_F(SimTest, SecretsNeverReachTheJournal)
{
    StartAdapter();
    ProfileRecord record = PskRecord("KvaHome", "correct horse battery", true, ProfileCipher::Aes);
    Link(record);
    char hexPmk[3] = {};
    std::snprintf(hexPmk, sizeof hexPmk, "%02X", record.pmk[0]);
    std::string all = Journal("");
    EXPECT_EQ(all.find("correct horse"), std::string::npos);
    // Makes sure the search above looked at a journal that does hold the profile: the key text
    // must be there in its hidden form, with 21 as the length of "correct horse battery".
    EXPECT_NE(all.find("keyText=(hidden 21)"), std::string::npos) << all;
}

// Separates the two ways WEP goes wrong. Shared-key authentication tests the key while
// associating, so a bad key gives no link and no mismatch flag. Open-system authentication lets
// the adapter in, and the bad key shows only afterwards, as a mismatch.
TEST_F(SimTest, WepLinkChecksKeyBytesAndIndex)
{
    const unsigned char legacyKey[5] = {0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    // Differs from the right key in its last byte only, so all five bytes have to be compared.
    const unsigned char wrongKey[5] = {0x1A, 0x2B, 0x3C, 0x4D, 0x5F};
    const unsigned char labKey[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    struct Case {
        const char* label;
        const char* ssid;
        bool shared;
        int index;
        const unsigned char* key;
        int length;
        bool media;
        bool mismatch;
    } const cases[] = {
        {"open WEP, right key", "KvaLegacy", false, 0, legacyKey, 5, true, false},
        // Open-system WEP associates with any key; the data then fails.
        {"open WEP, wrong key", "KvaLegacy", false, 0, wrongKey, 5, true, true},
        {"open WEP, right key at the wrong index", "KvaLegacy", false, 1, legacyKey, 5, true, true},
        {"open WEP, shared authentication asked", "KvaLegacy", true, 0, legacyKey, 5, false, false},
        {"shared WEP, right key", "KvaLab", true, 1, labKey, 13, true, false},
        {"shared WEP, wrong key", "KvaLab", true, 1, labKey, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(Load(DefaultScenarioPath()));
        StartAdapter();
        Link(WepRecord(c.ssid, c.shared, c.index, c.key, c.length));
        EXPECT_EQ(ZXL(ZX_GetStatusMediaStatus)() != 0, c.media);
        EXPECT_EQ(ZXL(ZX_GetStatusWEPKeyMisMatch)() != 0, c.mismatch);
        // Address and counters say something about the key only when there is a link.
        if (c.media) {
            int encryption = -1;
            ZXL(ZX_GetStatusSecurityInfo)(&encryption, nullptr);
            EXPECT_EQ(encryption, 0) << "WEP";
            EXPECT_EQ(AdapterAddress() == "0.0.0.0", c.mismatch) << "no address without working keys";
            StatisticsCounters before, after;
            ZXL(ZX_GetStatistics)(&before);
            SIMAIR(SimAir_AdvanceClock)(2000);
            ZXL(ZX_GetStatistics)(&after);
            // With working keys the good packets grow and the ICV errors stand still; with wrong
            // keys it is the other way round.
            EXPECT_EQ(after.counter[kStatRxOk] > before.counter[kStatRxOk], !c.mismatch);
            EXPECT_EQ(after.counter[kStatRxIcvError] > before.counter[kStatRxIcvError], c.mismatch);
        }
    }
}

// Links through the single driver calls instead of a profile record. Network type, privacy,
// authentication and cipher are set first, old keys are cleared, the new key is given either as a
// PMK block or as a passphrase, and the SSID comes last because it starts the association.
TEST_F(SimTest, DriverRoadLinksWithProgrammedKeys)
{
    struct Case {
        const char* label;
        const char* passphrase;
        bool viaBlock;
        bool media;
    } const cases[] = {
        {"PMK in the key block", "office-passphrase-42", true, true},
        {"passphrase handed over", "office-passphrase-42", false, true},
        {"wrong passphrase", "office-passphrase-43", false, false},
        {"wrong PMK in the key block", "office-passphrase-43", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(Load(DefaultScenarioPath()));
        StartAdapter();
        ASSERT_TRUE(ZXL(ZX_Disassociate)());
        ASSERT_TRUE(ZXL(ZX_SetNetworkType)(1));
        ASSERT_TRUE(ZXL(ZX_SetPrivacy)(1, 64));
        ASSERT_TRUE(ZXL(ZX_SetAuthenticaionMode)(3));
        ASSERT_TRUE(ZXL(ZX_SetEncryptionStatus)(4));
        unsigned length = 572;
        PskConnectRequest clear = {};
        ASSERT_TRUE(ZXL(ZX_CustomRequest)(kZxRequestClearPsk, &clear, &length));
        ASSERT_TRUE(ZXL(ZX_REMOVE_PSK_CONX)());
        if (c.viaBlock) {
            PskConnectRequest block = {};
            // Counts the nine letters of "KvaOffice" without a terminating zero; keyLength is
            // likewise the plain 32 bytes of the PMK.
            block.ssidLength = 9;
            std::memcpy(block.ssid, "KvaOffice", 9);
            block.keyLength = 32;
            DerivePmk(c.passphrase, "KvaOffice", block.pmk);
            ASSERT_TRUE(ZXL(ZX_CustomRequest)(kZxRequestSetPsk, &block, &length));
        } else {
            // On this way the program hands over only the text, and the key is worked out on the
            // other side; the result must be the same as with the block.
            unsigned passLength = static_cast<unsigned>(std::strlen(c.passphrase));
            ASSERT_TRUE(ZXL(ZX_ADD_PSK_CONX)(c.passphrase, &passLength));
        }
        ASSERT_TRUE(ZXL(ZX_SetSSID)("KvaOffice"));
        // Read before the settle call on purpose: ZX_SetSSID returns while the association is
        // still running, so a program must wait for the final state.
        EXPECT_EQ(ReadLink().state, ZxLinkState::Checking) << "association takes its time";
        SIMAIR(SimAir_Settle)();
        EXPECT_EQ(ZXL(ZX_GetStatusMediaStatus)() != 0, c.media);
        if (c.media) {
            int encryption = -1;
            ZXL(ZX_GetStatusSecurityInfo)(&encryption, nullptr);
            EXPECT_EQ(encryption, 4) << "TKIP";
            EXPECT_EQ(ZXL(ZX_GetStatusDynamicRate)(), 360000u) << "802.11g at a good signal: 36 Mbps";
        }
    }
}

TEST_F(SimTest, HiddenNetworkIsScannedWithoutNameAndLinkedByName)
{
    StartAdapter();
    SiteSurveyRecord records[128];
    // The plain scan of the default scenario lists one network with an empty name. Here the wanted
    // name is passed along, and the hidden network answers with it.
    int count = ZXL(ZX_AutoCfgScan)(records, 0, "KvaHidden");
    bool found = false;
    // Keeps a hit from an earlier record; the position in the list does not matter.
    for (int i = 0; i < count; ++i) found = found || std::strcmp(records[i].ssid, "KvaHidden") == 0;
    EXPECT_TRUE(found) << "a directed scan names the hidden network";

    ProfileRecord record = PskRecord("KvaHidden", "nobody sees me", false, ProfileCipher::Tkip);
    Link(record);
    EXPECT_TRUE(ZXL(ZX_GetStatusMediaStatus)());
}

// "ANY" works as a wildcard, not as a name. The record has no key, so only open access points can
// be joined; KvaCafe is the one without privacy in the default scan, as KvaPeer is an ad hoc cell.
// The link then reports the real SSID.
TEST_F(SimTest, AnyJoinsTheStrongestOpenAccessPoint)
{
    StartAdapter();
    Link(BaseRecord("ANY", "ANY", true));
    LinkInfo link = ReadLink();
    EXPECT_EQ(link.state, ZxLinkState::Associated);
    EXPECT_STREQ(link.ssid, "KvaCafe");
}

// The state is the same whether the adapter joins a cell or starts one, so it cannot tell them
// apart. The media status can: it is true with KvaPeer, which the scenario provides, and false in
// the new cell "Lonely", where nobody else is present.
TEST_F(SimTest, AdhocJoinsACellOrStartsItsOwn)
{
    StartAdapter();
    Link(BaseRecord("KvaPeer", "KvaPeer", false));
    EXPECT_EQ(ReadLink().state, ZxLinkState::AdhocOrAp);
    EXPECT_EQ(ReadLink().type, 0);
    EXPECT_TRUE(ZXL(ZX_GetStatusMediaStatus)());
    EXPECT_EQ(ZXL(ZX_GetStatusDynamicRate)(), 55000u) << "802.11b at a good signal: 5.5 Mbps";

    Link(BaseRecord("Lonely", "Lonely", false));
    EXPECT_EQ(ReadLink().state, ZxLinkState::AdhocOrAp);
    EXPECT_FALSE(ZXL(ZX_GetStatusMediaStatus)()) << "no peer in an own cell";
}

TEST_F(SimTest, DisconnectSsidDropsTheLink)
{
    StartAdapter();
    Link(PskRecord("KvaHome", "correct horse battery", true, ProfileCipher::Aes));
    ASSERT_TRUE(ZXL(ZX_GetStatusMediaStatus)());
    char unused[32];
    // Fills the name with the control characters 1 to 16, twice over. No network is called that,
    // so the link is dropped without any call to ZX_Disassociate.
    for (int i = 0; i < 32; ++i) unused[i] = static_cast<char>(1 + i % 16);
    ZXL(ZX_SetNetworkType)(1);
    ZXL(ZX_SetPrivacy)(0, 64);
    ZXL(ZX_SetAuthenticaionMode)(0);
    ZXL(ZX_SetSSID)(unused);
    SIMAIR(SimAir_Settle)();
    EXPECT_FALSE(ZXL(ZX_GetStatusMediaStatus)());
    EXPECT_EQ(ReadLink().state, ZxLinkState::NotAssociated);
}

// SetUp loads the scenario but does not start the adapter. The profile is one that links once the
// adapter is running, so the refusal can only come from the missing start; a scan then returns 0
// records.
TEST_F(SimTest, CallsBeforeInitializeAreRefused)
{
    ProfileRecord record = PskRecord("KvaHome", "correct horse battery", true, ProfileCipher::Aes);
    EXPECT_FALSE(ZXL(ZX_ACM_LinkZxlProfileNew)(&record, "KvaHome", "KvaHome", 1, 0));
    SiteSurveyRecord records[kMaxSurveyRecords];
    EXPECT_EQ(ZXL(ZX_SiteSurveyEx)(records, nullptr, 0), 0);
    EXPECT_FALSE(ZXL(ZX_GetStatusMediaStatus)());
}

TEST_F(SimTest, PassphraseWepKeysHaveTheirShapes)
{
    unsigned char keys[64];
    std::memset(keys, 0xCC, sizeof keys);
    ASSERT_TRUE(ZXL(ZX_Passphrase64)("kva", keys));
    // The 64 bytes are four slots of 16, each with a 5-byte key and 11 zero bytes behind it. Slot
    // 1, for example, has its key in bytes 16 to 20 and zeros in 21 to 31.
    for (int k = 0; k < 4; ++k) {
        for (int j = 5; j < 16; ++j) EXPECT_EQ(keys[16 * k + j], 0) << "slot " << k << " byte " << j;
    }
    EXPECT_NE(std::memcmp(keys, keys + 16, 5), 0) << "four different keys";
    unsigned char key[16];
    std::memset(key, 0xCC, sizeof key);
    ASSERT_TRUE(ZXL(ZX_Passphrase128)("kva", key));
    // Byte 13 is the first one behind the key and still holds the fill.
    EXPECT_EQ(key[13], 0xCC) << "only 13 bytes are written";
    unsigned char again[16];
    ZXL(ZX_Passphrase128)("kva", again);
    // The same passphrase must give the same key. Only 13 bytes are compared, since the rest of
    // the second array was never set.
    EXPECT_EQ(std::memcmp(key, again, 13), 0);
}

// The simulated access points derive keys with the platform's PBKDF2: the 802.11i test
// vectors show it is the standard derivation.
TEST(PlatformCrypto, WpaPskGivesThe80211iVectors)
{
    struct Case {
        const char* passphrase;
        const char* ssid;
        const char* pmkHex;
    };
    const Case cases[] = {
        {"password", "IEEE", "f4283b8e6940bc1d97d04814799eeff98ed1b904ac01079fbff2591de6862e91"},
        {"ThisIsAPassword", "ThisIsASSID", "0dc6e368c20ad8b091d39484626366da2481302443ee8419b473201c1b64a0b6"},
    };
    for (const Case& c : cases) {
        unsigned char pmk[32];
        std::memset(pmk, 0xCC, sizeof pmk);
        ASSERT_TRUE(PlatformWpaPsk(c.passphrase, c.ssid, pmk)) << c.ssid;
        char hex[65] = {};
        // Each call writes two digits and a zero, and the next call overwrites that zero. The last
        // one starts at 62 and puts its zero at index 64, the end of the 65 characters.
        for (int i = 0; i < 32; ++i) std::snprintf(hex + 2 * i, 3, "%02x", pmk[i]);
        EXPECT_STREQ(c.pmkHex, hex) << c.ssid;
    }
}

// A network that offers WPA and WPA2 together must show both in the scan and accept a profile of
// either kind. The masks add up: the row with both ciphers is the union of the two single rows,
// 0x04 | 0x10 = 0x14 for the pairwise ciphers.
TEST_F(SimTest, NetworkOfBothPersonalKindsIsScannedWithBothAndLinksWithEither)
{
    struct Case {
        const char* cipher;
        uint32_t pairwise, suites;
    } const cases[] = {
        {"aes", 0x10, 0x04 | 0x40},
        {"tkip", 0x04, 0x02 | 0x20},
        {"tkip+aes", 0x14, 0x02 | 0x04 | 0x20 | 0x40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cipher);
        std::string text =
            std::string("[Adapter]\nScanMs = 0\nConnectDelayMs = 0\n[Network:Both]\nSSID = KvaBoth\n"
                        "BSSID = 00:24:01:AA:A0:0A\nSecurity = wpa-wpa2-psk\nPassphrase = both kinds here\n"
                        "Cipher = ") +
            c.cipher + "\n";
        ASSERT_TRUE(Load(WriteScenario("both", text))) << ScenarioError();
        StartAdapter();
        SiteSurveyRecord record;
        std::memset(&record, 0xCC, sizeof record);
        // The scenario has a single network, so one record is enough room for the scan.
        ASSERT_EQ(ZXL(ZX_SiteSurveyEx)(&record, nullptr, 0), 1);
        EXPECT_EQ(record.keyManagement, 0x44u);
        EXPECT_EQ(record.pairwiseCiphers, c.pairwise);
        EXPECT_EQ(record.cipherSuites, c.suites);
        for (bool wpa2 : {false, true}) {
            SCOPED_TRACE(wpa2 ? "WPA2" : "WPA");
            // TKIP is used only where the network offers nothing else; the row with both ciphers
            // is linked with AES.
            const uint32_t cipher = std::strcmp(c.cipher, "tkip") == 0 ? ProfileCipher::Tkip : ProfileCipher::Aes;
            Link(PskRecord("KvaBoth", "both kinds here", wpa2, cipher));
            EXPECT_TRUE(ZXL(ZX_GetStatusMediaStatus)());
            // Ends the good link first, so that the failed attempt below cannot be mistaken for
            // the old link still standing.
            ZXL(ZX_Disassociate)();
            ProfileRecord wrong = PskRecord("KvaBoth", "both kinds here!", wpa2, cipher);
            Link(wrong);
            EXPECT_FALSE(ZXL(ZX_GetStatusMediaStatus)());
        }
    }
}

// A survey within ScanRefreshMs of the last one returns 0 and sets fresh to 0. A program must take
// that as "nothing new", not as "no networks". Once the 4000 ms are over, the same network is
// reported again as new.
TEST_F(SimTest, SurveyWithinTheRefreshTimeReportsNoNewResults)
{
    ASSERT_TRUE(Load(WriteScenario("refresh", "[Adapter]\nScanMs = 0\nScanRefreshMs = 4000\n[Network:A]\nSSID = "
                                              "KvaA\nBSSID = 00:24:01:AA:B0:0B\n")))
        << ScenarioError();
    StartAdapter();
    SiteSurveyRecord records[kMaxSurveyRecords];
    unsigned char fresh = 0xCC;
    ASSERT_EQ(ZXL(ZX_SiteSurveyEx)(records, &fresh, 0), 1);
    EXPECT_EQ(fresh, 1);
    // Set back to the fill before each survey, so that the 0 or 1 found afterwards was written by
    // that call.
    fresh = 0xCC;
    std::memset(records, 0xCC, sizeof records);
    EXPECT_EQ(ZXL(ZX_SiteSurveyEx)(records, &fresh, 0), 0);
    EXPECT_EQ(fresh, 0);
    EXPECT_EQ(records[0].bssType, 0xCC) << "nothing written";
    SIMAIR(SimAir_AdvanceClock)(4000);
    fresh = 0xCC;
    EXPECT_EQ(ZXL(ZX_SiteSurveyEx)(records, &fresh, 0), 1);
    EXPECT_EQ(fresh, 1);
}

// A set-up network's key belongs to the joining adapter: MD5 of the BSSID and the adapter's
// MAC (24 upper-case digits) followed by the secret, first 5 bytes. The expected keys were
// worked out apart from the simulation.
TEST_F(SimTest, SetupNetworkTakesOnlyTheKeyDerivedForThisAdapter)
{
    const unsigned char ownKey[5] = {0x64, 0xC0, 0xF6, 0xFB, 0xED}; // MAC 00:1D:7A:44:10:01
    const unsigned char otherMacKey[5] = {0x55, 0xE9, 0x44, 0xE0, 0xD5}; // MAC ...:10:02
    // Shows that the secret enters the derivation exactly as written, with upper and lower case
    // kept apart.
    const unsigned char lowerSecretKey[5] = {0x13, 0xE1, 0x5B, 0x68, 0x43}; // secret in lower case
    struct Case {
        const char* label;
        const unsigned char* key;
        bool mismatch;
    } const cases[] = {
        {"key of this adapter", ownKey, false},
        {"key of another adapter", otherMacKey, true},
        {"key of another secret", lowerSecretKey, true},
    };
    // The adapter's MAC is fixed in the scenario because the expected keys were worked out for it;
    // another address would need other keys.
    const std::string text = "[Adapter]\nMac = 00:1D:7A:44:10:01\n[Network:Setup]\nSSID = ZINTRAX_EASY_CONFIG\n"
                             "BSSID = 00:50:43:21:00:09\nChannel = 11\nSetupSecret = KvaSetupSecret\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(Load(WriteScenario("setup", text))) << ScenarioError();
        StartAdapter();
        // The derived five bytes serve as an ordinary open-system WEP key at index 0, so a wrong
        // one shows as a mismatch and a missing address, not as a failed association.
        Link(WepRecord("ZINTRAX_EASY_CONFIG", false, 0, c.key, 5));
        EXPECT_NE(ZXL(ZX_GetStatusMediaStatus)(), 0) << "open system associates with any key";
        EXPECT_EQ(ZXL(ZX_GetStatusWEPKeyMisMatch)() != 0, c.mismatch);
        EXPECT_EQ(AdapterAddress() == "0.0.0.0", c.mismatch);
    }
    // The access point's own network once set up may share the set-up network's BSSID.
    ASSERT_TRUE(
        Load(WriteScenario("setup-pair", text + "[Network:New]\nSSID = KvaNewNet\nBSSID = 00:50:43:21:00:09\n")))
        << ScenarioError();
    // A set-up secret that is named but left without a value makes the whole load fail.
    ASSERT_FALSE(
        Load(WriteScenario("setup-empty", "[Network:S]\nSSID = S\nBSSID = 00:50:43:21:00:09\nSetupSecret =\n")));
}
