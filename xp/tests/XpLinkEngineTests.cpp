// The XP link engine against the simulated adapter's call journal: the order of the driver
// calls for each kind of profile, the 802.1X texts and codes, and the links that come up.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/OpModes.h"
#include "sim/include/SimAir.h"
#include "station/LinkSteps.h"
#include "xp/XpLinkEngine.h"
#include "xp/tests/XpTestSupport.h"

namespace {

using linktest::CallsInOrder;
using linktest::CountCalls;
using linktest::JournalLines;
using linktest::JournalText;
using linktest::PskRecord;
using linktest::Record;
using linktest::SetField;

// Both the engine tests and the base fixture's set-up meet here: a test builds a record, calls
// Link and reads the adapter's journal as soon as Link returns, since DoLinkProfile is called
// directly and no link thread is started.
class XpLinkEngineTest : public xptest::XpTest {
protected:
    void Link(const ProfileRecord& record)
    {
        // Clearing first limits the journal to this one link, so a count of 0 or 1 in a test
        // speaks of the latest Link call and not of an earlier one in the same loop.
        SimAir_ClearJournal();
        DoLinkProfile(&record, record.szProfileName);
    }
};

// Writes a scenario into the temporary folder; returns its path.
std::string WriteScenarioText(const std::string& text)
{
    // GetTempPathA returns a path that ends in a backslash, so the file name is appended without a
    // separator.
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    const std::string path = std::string(folder) + "xp_link_engine.ini";
    // Binary mode keeps the line ends of the text as they are; text mode would turn each \n into
    // \r\n.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    return path;
}

// Builds an 802.1X profile for KvaCorp on channel 36. The flags are ORed in and the three code
// fields set one by one, so that what Record put into dwFlags stays. The identity "alice" is what
// the tests look for in the journal, and "wonderland" is what must not appear there.
ProfileRecord Dot1xRecord(uint32_t kind, uint32_t eap, uint32_t cipher)
{
    ProfileRecord r = Record("Corp", "KvaCorp", true, 36);
    r.dwFlags |= ProfileFlags::Privacy | ProfileFlags::Ieee8021x;
    SetField(r, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift, kind);
    SetField(r, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift, eap);
    SetField(r, ProfileFlags::CipherMask, ProfileFlags::CipherShift, cipher);
    std::strcpy(r.szIdentity, "alice");
    std::strcpy(r.szUserName, "alice");
    std::strcpy(r.szPassword, "wonderland");
    return r;
}

std::string ComputerName()
{
    char name[128] = {};
    // The size goes in as the buffer's capacity and comes back as the name's length, so it has to
    // be a variable that is set before the call.
    DWORD size = sizeof name;
    GetComputerNameA(name, &size);
    return name;
}

// Runs in two parts. The loop checks which key call each form of key text leads to, from the
// journal alone; the second part lets the simulated network decide whether the key that was
// programmed is the right one.
TEST_F(XpLinkEngineTest, Wpa2PskStationLinkProgramsKeyAndComesUpOnlyWithTheRightPassphrase)
{
    struct Case {
        const char* label;
        const char* keyText; // 63 characters or 64 hex digits
        // The one call that differs between the cases: a passphrase is handed over as a PSK, 64
        // hex digits as a finished PMK.
        const char* lastCall;
    } const cases[] = {
        {"passphrase", "correct horse battery", "ZX_ADD_PSK_CONX("},
        {"64 hex digits", "0000000000000000000000000000000000000000000000000000000000000000", "ZX_ADD_PMK_CONX("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProfileRecord r = PskRecord("Home", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes,
                                    "correct horse battery", kProfileChannelAuto);
        // The case's text replaces the one PskRecord was given. Text and length are separate
        // fields and must change together: 21 for the passphrase, 64 for the digit string.
        std::strcpy(r.szKeyText, c.keyText);
        r.dwKeyTextLength = static_cast<uint32_t>(std::strlen(c.keyText));
        Link(r);
        // Entries are beginnings of calls, cut off where the remaining arguments don't matter, as
        // after "{". Old keys are removed before the security modes are set, and the SSID stands
        // last, so a key that is programmed only after the SSID fails the check.
        EXPECT_TRUE(CallsInOrder({"ZX_Disassociate()", "ZX_CustomRequest(0x813BFE20, ", "ZX_REMOVE_PSK_CONX()",
                                  "ZX_SetNetworkType(1)", "ZX_ConfigCCX(0)", "ZX_SetAuthenticaionMode(4)",
                                  "ZX_SetEncryptionStatus(6)", "ZX_SetMHSecurityInfo(1, 4, 3)",
                                  "ZX_CustomRequest(0x813BFE1C, {", c.lastCall, "ZX_SetSSID(\"KvaHome\")"}))
            << JournalText();
        EXPECT_EQ(CountCalls("ZX_SetChannel("), 0) << "channel 99 in station use: no channel call";
        EXPECT_EQ(CountCalls("ZX_SetAUTOChannel("), 0);
        EXPECT_NE(JournalText().find("wpa2=1"), std::string::npos) << JournalText();
    }
    // Only the passphrase's PMK brings the link up; the zero key does not.
    ProfileRecord right = PskRecord("Home", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes,
                                    "correct horse battery", kProfileChannelAuto);
    // Differs from the right record only by the "!" at the end of the passphrase, so a different
    // result can come only from the key. It is linked first: after the right one, a connection
    // still up could be taken for a success of the wrong one.
    ProfileRecord wrong = PskRecord("Home", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes,
                                    "correct horse battery!", kProfileChannelAuto);
    Link(wrong);
    // The link attempt needs simulated time to finish, so the media status is read only after the
    // simulation has settled.
    SimAir_Settle();
    EXPECT_EQ(ZX_GetStatusMediaStatus(), 0) << JournalText("#");
    Link(right);
    SimAir_Settle();
    EXPECT_NE(ZX_GetStatusMediaStatus(), 0) << JournalText("#");
}

// Each row pairs a profile's EAP, cipher and key management with the exact codes the engine must
// send. The two FAST rows for WPA2 differ only in provisioning, 3 against 1, and that alone moves
// the last security code from 17 to 21.
TEST_F(XpLinkEngineTest, Dot1xMethodsGiveTheirTunnelCcxAndSecurityCodes)
{
    struct Case {
        const char* label;
        // The row lists inner before provisioning, but the tunnel call quotes them the other way
        // round: inner 2 with provisioning 3 is expected as "(6, 3, 2)", where 6 is the code for
        // FAST.
        uint32_t kind, eap, cipher, inner, provisioning;
        const char* tunnel; // nullptr: no tunnel call
        const char* authCall; // nullptr: no authentication call
        const char* ccx;
        const char* mh;
    } const cases[] = {
        {"WPA2 FAST TLS anonymous", ProfileIeee8021xMode::Wpa2, ProfileEapType::Fast, ProfileCipher::Aes, 2, 3,
         "ZX_Set_8021x_tunnle(6, 3, 2)", "ZX_SetAuthenticaionMode(11)", "ZX_ConfigCCX(0)",
         "ZX_SetMHSecurityInfo(1, 9, 17)"},
        {"WPA2 FAST TLS authenticated server", ProfileIeee8021xMode::Wpa2, ProfileEapType::Fast, ProfileCipher::Aes, 2,
         1, "ZX_Set_8021x_tunnle(6, 1, 2)", "ZX_SetAuthenticaionMode(11)", "ZX_ConfigCCX(0)",
         "ZX_SetMHSecurityInfo(1, 9, 21)"},
        {"WPA LEAP TKIP", ProfileIeee8021xMode::Wpa, ProfileEapType::Leap, ProfileCipher::Tkip, 0, 0, nullptr,
         "ZX_SetAuthenticaionMode(8)", "ZX_ConfigCCX(2)", "ZX_SetMHSecurityInfo(1, 6, 4)"},
        {"WPA CCKM PEAP TKIP", ProfileIeee8021xMode::WpaCckm, ProfileEapType::Peap, ProfileCipher::Tkip, 0, 0,
         "ZX_Set_8021x_tunnle(5, ", nullptr, "ZX_ConfigCCX(3)", "ZX_SetMHSecurityInfo(1, 6, 10)"},
        {"WEP FAST", ProfileIeee8021xMode::Wep, ProfileEapType::Fast, ProfileCipher::Wep, 0, 0,
         "ZX_Set_8021x_tunnle(6, 0, 0)", "ZX_SetAuthenticaionMode(12)", "ZX_ConfigCCX(3)",
         "ZX_SetMHSecurityInfo(1, 10, 15)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProfileRecord r = Dot1xRecord(c.kind, c.eap, c.cipher);
        // Both FAST fields are written for every row. Rows without a choice pass 0, which the WEP
        // FAST row expects back as "(6, 0, 0)".
        SetField(r, ProfileFlags::FastInnerMask, ProfileFlags::FastInnerShift, c.inner);
        SetField(r, ProfileFlags::FastProvisioningMask, ProfileFlags::FastProvisioningShift, c.provisioning);
        Link(r);
        // The expected order is put together per row, because some methods leave calls out.
        // ZX_ConfigCCX(0) belongs to the common start; the row's own CCX call comes later, so LEAP
        // expects 0 first and then 2.
        std::vector<std::string> order = {"ZX_Set802_1xStatus(1)", "ZX_ConfigCCX(0)", "ZX_GetLoginInfo(",
                                          "ZX_Set_8021x_conf(\"alice\", 5)"};
        if (c.authCall) order.push_back(c.authCall);
        // The identity is handed over twice, with code 5 before the authentication mode and with
        // code 2 after it.
        order.push_back("ZX_Set_8021x_conf(\"alice\", 2)");
        if (c.tunnel) order.push_back(c.tunnel);
        order.push_back(c.ccx);
        order.push_back(c.mh);
        // Server verification has to be configured before the SSID is set, for LEAP as for the
        // tunnelled methods.
        order.push_back("ZX_credServerVerify(");
        order.push_back("ZX_SetSSID(\"KvaCorp\")");
        EXPECT_TRUE(CallsInOrder(order)) << JournalText();
        // Leaving a call out of the ordered list does not forbid it, so for CCKM its absence is
        // checked by counting.
        if (!c.authCall) {
            EXPECT_EQ(CountCalls("ZX_SetAuthenticaionMode("), 0) << "CCKM: no authentication call";
            EXPECT_EQ(CountCalls("ZX_SetEncryptionStatus("), 0) << "CCKM: no encryption call";
        }
        EXPECT_EQ(JournalText().find("wonderland"), std::string::npos) << "no password in the journal";
    }
}

TEST_F(XpLinkEngineTest, WindowsLogonIdentityTakesTheDomainOnlyWhenItIsNotTheComputer)
{
    struct Case {
        const char* label;
        std::string domain;
        // The journal doubles a backslash inside quotes and the C++ literal doubles it again,
        // hence four here for the single one in the identity.
        std::string slotText; // as the journal quotes it
        bool linked;
    } const cases[] = {
        {"domain is the computer", ComputerName(), "\"user1\"", false},
        {"domain CORP", "CORP", "\"CORP\\\\user1\"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case loads the scenario anew and then selects and initializes the adapter again, so
        // the second case does not start from the first one's link.
        ASSERT_TRUE(SimAir_LoadScenario(
            WriteScenarioText("[Adapter]\n[Network:Corp]\nSSID = KvaCorp\nBSSID = 00:24:01:AA:70:07\n"
                              "Security = wpa2-8021x\nCipher = aes\nIdentities = CORP\\user1:logon-secret\n"
                              "Eap = peap\n")
                .c_str()));
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        // The logon data must be in place before Link, which fetches it through ZX_GetLoginInfo.
        ASSERT_TRUE(ZX_SetLoginInfo("user1", "logon-secret", c.domain.c_str()));
        ProfileRecord r = Dot1xRecord(ProfileIeee8021xMode::Wpa2, ProfileEapType::Peap, ProfileCipher::Aes);
        SetField(r, ProfileFlags::PeapInnerMask, ProfileFlags::PeapInnerShift, ProfilePeapInner::MschapV2);
        // The record still holds "alice" from Dot1xRecord. Finding user1 in both identity calls
        // therefore shows that the credential source decides and the saved texts are passed over.
        r.dwCredentialSource = CredentialSource::WindowsLogon;
        Link(r);
        EXPECT_TRUE(CallsInOrder({"ZX_Set_8021x_conf(" + c.slotText + ", 5)",
                                  "ZX_Set_8021x_conf(" + c.slotText + ", 2)", "ZX_SetMHSecurityInfo(1, 9, 13)"}))
            << JournalText();
        EXPECT_EQ(JournalText().find("logon-secret"), std::string::npos) << "no password in the journal";
        SimAir_Settle();
        EXPECT_EQ(ZX_GetStatusMediaStatus() != 0, c.linked) << JournalText("#");
    }
}

// Checks the length limit of FormatLinkIdentity with guard bytes around the buffer, then its rules
// for short input.
TEST_F(XpLinkEngineTest, LongLogonDomainAndUserAreCutAtTheIdentityBuffer)
{
    // The 16 extra bytes are 8 guard bytes on each side. All are filled with 0xCC, so a write
    // outside the buffer shows as a changed byte.
    char identity[kLinkIdentitySize + 16];
    std::memset(identity, 0xCC, sizeof identity);
    // A reference to an array of exactly kLinkIdentitySize characters that starts 8 bytes into the
    // larger one.
    auto& bounded = *reinterpret_cast<char(*)[kLinkIdentitySize]>(identity + 8);
    // Domain, backslash and user come to 99 + 1 + 99 = 199 characters, too many for the buffer.
    // The cut falls within the user name, so the first 100 characters, domain and backslash, must
    // be whole.
    const std::string domain(99, 'D');
    const std::string user(99, 'u');
    // True goes with a text that was cut; the short texts below fit and give false.
    EXPECT_TRUE(FormatLinkIdentity(bounded, domain.c_str(), user.c_str(), "HOST"));
    EXPECT_EQ(std::strlen(bounded), static_cast<size_t>(kLinkIdentitySize - 1));
    EXPECT_EQ(std::string(bounded).substr(0, 100), domain + "\\");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(static_cast<unsigned char>(identity[i]), 0xCC) << "before, byte " << i;
    for (size_t i = 8 + kLinkIdentitySize; i < sizeof identity; ++i)
        EXPECT_EQ(static_cast<unsigned char>(identity[i]), 0xCC) << "after, byte " << i;
    // An empty domain gives the bare user name, with no leading backslash.
    EXPECT_FALSE(FormatLinkIdentity(bounded, "", "user1", "HOST"));
    EXPECT_STREQ(bounded, "user1");
    // "host" is not equal to "HOST" letter for letter, so it counts as a foreign domain and is
    // kept.
    EXPECT_FALSE(FormatLinkIdentity(bounded, "host", "user1", "HOST")) << "an exact comparison";
    EXPECT_STREQ(bounded, "host\\user1");
}

TEST_F(XpLinkEngineTest, ChannelWepAdhocMeshAndLegacyPaths)
{
    // Channel rules in AP mode.
    ZX_AP_SwitchToAPMode();
    // Auto channel is sent only in AP mode: the same value leads to ZX_SetAUTOChannel(1) here and
    // to no channel call in station mode. A fixed channel first turns auto off, then sets the
    // number.
    ProfileRecord ap = Record("Ap", "KvaAp", true, kProfileChannelAuto);
    Link(ap);
    EXPECT_TRUE(CallsInOrder({"ZX_SetAUTOChannel(1)", "ZX_SetSSID("})) << JournalText();
    ap.wChannel = 6;
    Link(ap);
    EXPECT_TRUE(CallsInOrder({"ZX_SetAUTOChannel(0)", "ZX_SetChannel(6)"})) << JournalText();
    // The links below expect station behaviour, so the mode has to be switched back before them.
    ZX_AP_SwitchToStationMode();

    // A 13-byte WEP default key is 128-bit.
    ProfileRecord wep = linktest::WepRecord("Wep", "KvaLegacy", false, 1, std::vector<BYTE>(13, 0x11), 1);
    Link(wep);
    // 13 key bytes are 104 bits; with WEP's 24-bit initialization vector this makes the 128 in the
    // privacy call.
    EXPECT_TRUE(CallsInOrder({"ZX_SetPrivacy(1, 128)", "ZX_SetAuthenticaionMode(0)", "ZX_SetDefaultKeyID(1)"}))
        << JournalText();

    // WPA-None AES: the key structure at the start of the buffer joins the cell.
    ASSERT_TRUE(SimAir_LoadScenario(WriteScenarioText("[Adapter]\n[Network:Cell]\nSSID = KvaCell\n"
                                                      "BSSID = 02:24:01:AA:A0:0A\nChannel = 11\nType = adhoc\n"
                                                      "Security = wpa2-psk\nCipher = aes\n"
                                                      "Passphrase = cell-passphrase-1\n")
                                        .c_str()));
    ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
    ASSERT_TRUE(ZX_Initialize(0));
    ProfileRecord cell =
        PskRecord("Cell", "KvaCell", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "cell-passphrase-1", 11);
    // Without the Infrastructure flag the same WPA2-PSK AES settings take the ad hoc path:
    // authentication mode 5 instead of 4, security codes (0, 5, 3) instead of (1, 4, 3), and the
    // key sent through ZX_SetOID.
    cell.dwFlags &= ~ProfileFlags::Infrastructure;
    Link(cell);
    EXPECT_TRUE(CallsInOrder({"ZX_SetAuthenticaionMode(5)", "ZX_SetEncryptionStatus(6)",
                              "ZX_SetMHSecurityInfo(0, 5, 3)", "ZX_SetOID(0x0D01011D, ", "ZX_SetSSID(\"KvaCell\")"}))
        << JournalText();
    EXPECT_NE(JournalText().find(", 1000)"), std::string::npos) << JournalText();
    SimAir_Settle();
    EXPECT_NE(ZX_GetStatusMediaStatus(), 0) << JournalText("#");

    // Mesh roles: MP sets only the mesh ID, MAP the SSID and then the mesh ID.
    ProfileRecord mesh = Record("Mesh", "KvaMesh", true, 6);
    std::strcpy(mesh.szMeshId, "MeshNet");
    // The mesh role is a global that each link reads, so it is set before Link and put back to 0
    // before the next section.
    g_nMeshType = 1;
    Link(mesh);
    EXPECT_EQ(CountCalls("ZX_SetSSID("), 0) << JournalText();
    EXPECT_EQ(CountCalls("ZX_SetMeshID(\"MeshNet\")"), 1) << JournalText();
    g_nMeshType = 2;
    Link(mesh);
    EXPECT_TRUE(CallsInOrder({"ZX_SetSSID(\"KvaMesh\")", "ZX_SetMeshID(\"MeshNet\")"})) << JournalText();
    g_nMeshType = 0;

    // Before Windows 2000: the legacy path, no filters, credentials or security information.
    g_nOSVersion = 102;
    g_bXPOrLater = 0;
    ProfileRecord corp = Dot1xRecord(ProfileIeee8021xMode::Wpa2, ProfileEapType::Peap, ProfileCipher::Aes);
    Link(corp);
    EXPECT_EQ(CountCalls("ZX_SetMHSecurityInfo("), 0) << JournalText();
    EXPECT_EQ(CountCalls("ZX_GetLoginInfo("), 0) << JournalText();
    EXPECT_EQ(CountCalls("ZX_Set_8021x_conf("), 0) << JournalText();
    EXPECT_EQ(CountCalls("ZX_CCX_ENABLE_RM("), 0) << JournalText();
    // The fixed channel 36 is sent in this path, and privacy goes out as (0, 64) even though the
    // record carries the Privacy flag.
    EXPECT_TRUE(CallsInOrder({"ZX_Set802_1xStatus(1)", "ZX_SetNetworkType(1)", "ZX_SetChannel(36)",
                              "ZX_SetPrivacy(0, 64)", "ZX_SetSSID(\"KvaCorp\")"}))
        << JournalText();
}

// Fills source and target with known bytes, so that a byte missed, shifted or copied beyond its
// field can be told from a correct one.
TEST(XpLinkBlocks, KeyBlocksAreZeroedAndTakeAtMost32SsidBytes)
{
    ProfileRecord r = xptest::Sentinel();
    // Without a terminator only the limit of 32, the longest SSID in 802.11, can stop the copy.
    std::memset(r.szSsid, 'S', sizeof r.szSsid); // no terminator in the whole field
    // The key bytes run from 1 to 32: none is zero and no two are equal, so a shifted or shortened
    // copy cannot compare equal.
    for (int i = 0; i < 32; ++i) r.pmk[i] = static_cast<unsigned char>(i + 1);
    const PskConnectRequest request = BuildWpaKeyBlock(r, true);
    EXPECT_EQ(request.ssidLength, 32u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(request.ssid), 32), std::string(32, 'S'));
    for (size_t i = 32; i < sizeof request.ssid; ++i) EXPECT_EQ(request.ssid[i], 0) << "ssid byte " << i;

    struct Case {
        size_t offset;
    } const cases[] = {{0}, {8}};
    // The key structure is written at the given offset: at 0 it starts the buffer, at 8 it follows
    // eight bytes that must be zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        unsigned char buffer[kAdhocKeyBufferSize];
        // The 0xCC filling makes sure that the zeros found below were written by
        // FillAdhocKeyBuffer and were not there by chance.
        std::memset(buffer, 0xCC, sizeof buffer);
        FillAdhocKeyBuffer(r, c.offset, buffer);
        NdisAddKey key;
        // Copied out instead of read through a cast pointer, because the byte buffer need not be
        // aligned for the structure.
        std::memcpy(&key, buffer + c.offset, sizeof key);
        EXPECT_EQ(key.length, 71u);
        EXPECT_EQ(key.keyIndex, 0u);
        EXPECT_EQ(key.keyLength, 32u);
        EXPECT_EQ(0, std::memcmp(key.keyMaterial, r.pmk, 32));
        for (size_t i = 0; i < c.offset; ++i) EXPECT_EQ(buffer[i], 0) << "leading byte " << i;
        // ASSERT stops at the first wrong byte; EXPECT would report each one in the rest of the
        // buffer.
        for (size_t i = c.offset + sizeof key; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 0) << "byte " << i;
    }
}

} // namespace
