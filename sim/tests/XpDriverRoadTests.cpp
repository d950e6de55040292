// The XP edition's driver road: the ad hoc group key at either place in its buffer, 802.1X
// kinds named by the security information (CCKM), and the network's EAP method and server CA.

#include "SimLibraries.h"

#include "../core/PlatformCrypto.h"

#include <cstring>
#include <string>

namespace {

// The passphrase and SSID here must match those the test derives its key from, or the cases that
// should join would fail.
const char kAdhocScenario[] = "[Adapter]\n"
                              "[Network:Cell]\n"
                              "SSID = KvaCell\n"
                              "BSSID = 02:24:01:AA:A0:0A\n"
                              "Channel = 11\n"
                              "Type = adhoc\n"
                              "Security = wpa2-psk\n"
                              "Cipher = aes\n"
                              "Passphrase = cell-passphrase-1\n";

// "Other Root" is listed among the certificates but is not the ServerCa of KvaCorp, which lets a
// case name a listed root that the network still refuses. The second network sets neither Eap nor
// ServerCa.
const char kDot1xScenario[] = "[Adapter]\n"
                              "[Certificates]\n"
                              "CA = Kva Root CA, Other Root\n"
                              "[Network:Corp]\n"
                              "SSID = KvaCorp\n"
                              "BSSID = 00:24:01:AA:70:07\n"
                              "Security = wpa2-8021x\n"
                              "Cipher = aes\n"
                              "Identities = alice:wonderland\n"
                              "Eap = peap\n"
                              "ServerCa = Kva Root CA\n"
                              "[Network:Legacy8021x]\n"
                              "SSID = KvaWpa1x\n"
                              "BSSID = 00:24:01:AA:70:08\n"
                              "Security = wpa-8021x\n"
                              "Cipher = tkip\n"
                              "Identities = alice:wonderland\n";

// Places an add-key structure at `offset` of a 1000-byte buffer of 0xCC.
void FillAddKey(unsigned char (&buffer)[1000], size_t offset, uint32_t length, uint32_t keyLength, const char* pass)
{
    // The filler is nonzero so that a structure looked for at the wrong offset shows lengths of
    // 0xCCCCCCCC or shifted fields, not plausible zeros.
    std::memset(buffer, 0xCC, sizeof buffer);
    NdisAddKey key;
    std::memset(&key, 0, sizeof key);
    key.length = length;
    // Only the stated length varies: the key material below is always derived in full, so the
    // 16-byte case differs from the first case in this field alone.
    key.keyLength = keyLength;
    std::memset(key.bssid, 0xFF, sizeof key.bssid);
    // The SSID is the salt of the WPA passphrase derivation, so it has to be that of the network.
    // ASSERT macros return without a value, which is why this function must stay void.
    ASSERT_TRUE(PlatformWpaPsk(pass, "KvaCell", key.keyMaterial));
    std::memcpy(buffer + offset, &key, sizeof key);
}

TEST_F(SimTest, AdhocGroupKeyIsTakenAtEitherOffsetAndJoinsOnlyWithTheRightKey)
{
    // "taken" is the answer of the add-key call and "joined" the media state afterwards. They
    // differ for the wrong passphrase: the key is well formed and accepted, and the mismatch shows
    // only when joining.
    struct Case {
        const char* label;
        size_t offset;
        uint32_t length, keyLength;
        const char* passphrase;
        bool taken, joined;
    } const cases[] = {
        {"structure at the start", 0, 71, 32, "cell-passphrase-1", true, true},
        {"structure 8 bytes in", 8, 71, 32, "cell-passphrase-1", true, true},
        {"right place, wrong passphrase", 0, 71, 32, "cell-passphrase-2", true, false},
        {"structure 4 bytes in", 4, 71, 32, "cell-passphrase-1", false, false},
        {"16-byte key", 0, 71, 16, "cell-passphrase-1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Loading the scenario and starting the adapter again in each round keeps a key accepted
        // in one case from helping the next one to join.
        ASSERT_TRUE(Load(WriteScenario("xp_adhoc.ini", kAdhocScenario)));
        StartAdapter();
        ASSERT_TRUE(ZXL(ZX_Disassociate)());
        ASSERT_TRUE(ZXL(ZX_SetNetworkType)(0));
        ASSERT_TRUE(ZXL(ZX_SetAuthenticaionMode)(5));
        ASSERT_TRUE(ZXL(ZX_SetEncryptionStatus)(6));
        unsigned char buffer[1000];
        FillAddKey(buffer, c.offset, c.length, c.keyLength, c.passphrase);
        // Cleared right before the call, so that a refusal found in the journal belongs to this
        // key.
        ClearJournal();
        EXPECT_EQ(ZXL(ZX_SetOID)(ZxOid::AddKey, buffer, sizeof buffer) != 0, c.taken);
        EXPECT_EQ(Journal("#").find("add-key refused") != std::string::npos, !c.taken) << Journal("#");
        // Setting the SSID comes last because it starts the join with the mode, encryption and key
        // set so far. The call succeeds even when the join will fail; the outcome is read after
        // settling.
        ASSERT_TRUE(ZXL(ZX_SetSSID)("KvaCell"));
        SIMAIR(SimAir_Settle)();
        EXPECT_EQ(ZXL(ZX_GetStatusMediaStatus)() != 0, c.joined) << Journal("#");
    }
}

TEST_F(SimTest, DriverRoad8021xIsJudgedByKindMethodAndServerCa)
{
    // The rows are variations on the first: 11, 9, 10 with the right root joins with port state 0.
    // Changing the 10 to 5 ends in port state 100, and changing only the root in 301. A portState
    // of -1 means that it is not checked.
    struct Case {
        const char* label;
        const char* ssid;
        int authCode; // -1: no authentication call (CCKM)
        int mh1, mh2;
        const char* trustedRoot;
        bool media;
        int portState;
    } const cases[] = {
        {"WPA2 PEAP, trusted root by store reference", "KvaCorp", 11, 9, 10, "ROOT\\Kva Root CA", true, 0},
        {"WPA2 CCKM: the kind from the security information", "KvaCorp", -1, 9, 12, "", true, 0},
        {"CCKM naming WPA on a WPA2 network", "KvaCorp", -1, 7, 10, "", false, -1},
        {"WPA CCKM with TKIP on a WPA network", "KvaWpa1x", -1, 6, 3, "", true, 0},
        {"TTLS code on a PEAP network", "KvaCorp", 11, 9, 5, "", false, 100},
        {"FAST code on a PEAP network", "KvaCorp", 11, 9, 17, "", false, 100},
        {"another trusted root", "KvaCorp", 11, 9, 10, "ROOT\\Other Root", false, 301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(Load(WriteScenario("xp_dot1x.ini", kDot1xScenario)));
        StartAdapter();
        ASSERT_TRUE(ZXL(ZX_Disassociate)());
        ASSERT_TRUE(ZXL(ZX_SetNetworkType)(1));
        ASSERT_TRUE(ZXL(ZX_Set802_1xStatus)(1));
        // Without this call the kind can come only from the two codes given to
        // ZX_SetMHSecurityInfo, which is what the CCKM rows test.
        if (c.authCode >= 0) {
            ASSERT_TRUE(ZXL(ZX_SetAuthenticaionMode)(c.authCode));
        }
        // The second argument selects the credential: 2 goes with the user name and 3 with the
        // password, together the "alice:wonderland" of the scenario.
        ASSERT_TRUE(ZXL(ZX_Set_8021x_conf)("alice", 2));
        ASSERT_TRUE(ZXL(ZX_Set_8021x_conf)("wonderland", 3));
        ASSERT_TRUE(ZXL(ZX_SetMHSecurityInfo)(1, c.mh1, c.mh2));
        ZxServerVerification verification;
        std::memset(&verification, 0, sizeof verification);
        // The first case passes "ROOT\Kva Root CA" while the scenario says "Kva Root CA", so the
        // store prefix must not count in the comparison.
        std::strcpy(verification.trustedRootCa, c.trustedRoot);
        ASSERT_TRUE(ZXL(ZX_credServerVerify)(verification));
        ClearJournal();
        // All the settings above must be in place by now, since this call starts the attempt that
        // is judged.
        ASSERT_TRUE(ZXL(ZX_SetSSID)(c.ssid));
        SIMAIR(SimAir_Settle)();
        EXPECT_EQ(ZXL(ZX_GetStatusMediaStatus)() != 0, c.media) << Journal("#");
        // Missing media alone could have other causes, so the journal must also show a refusal.
        if (!c.media) {
            EXPECT_NE(Journal("#").find("refused"), std::string::npos) << Journal("#");
        }
        if (c.portState >= 0) {
            EXPECT_EQ(ZXL(ZX_GetPort_Auth_State)(), c.portState);
        }
    }
}

TEST_F(SimTest, ScenarioRefusesAnUnknownEapMethod)
{
    EXPECT_FALSE(Load(WriteScenario("xp_bad_eap.ini", "[Adapter]\n[Network:X]\nSSID = X\nBSSID = 00:24:01:AA:70:09\n"
                                                      "Security = wpa2-8021x\nIdentities = a\nEap = chap\n")));
    // The error has to name the key, which shows that the load failed over the method and not over
    // another line of this short scenario.
    EXPECT_NE(ScenarioError().find("'Eap'"), std::string::npos) << ScenarioError();
}

} // namespace
