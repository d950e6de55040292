/*
 * Pins the access-point page rules to known results, mostly through tables of cases run by one
 * loop each, with a label or key added to a failure. Where a refused input must leave the output
 * alone, the output is filled with a marker beforehand and compared afterwards. Most tests need
 * only their own data, but the one on the refusal texts loads the language files from the
 * application directory and depends on them being there.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "skinkit/LanguageTable.h"
#include "skinui/ApConfigRules.h"
#include "skinui/MacFilterSlotRules.h"
#include "skinui/WepPassphraseKeys.h"
#include "station/TextFormat.h"

// The pure rules of the skin's access-point pages: passphrase keys, the check before saving, the
// key take-over into the profile editor, the bridge word and the MAC slot check.
namespace {

std::string Hex(const BYTE* bytes, int count)
{
    // Each byte takes two digits, so 80 characters hold at most 39 bytes and a terminator; the
    // longest request here is 13 bytes. The non-zero fill lets a missing terminator show up in the
    // comparison.
    char text[80];
    std::memset(text, 0xCC, sizeof text);
    return BytesToHexString(bytes, count, text, 2 * count, false);
}

} // namespace

TEST(WepPassphraseKeys, FortyBitKeysAndTheHundredFourBitDigestOfAKnownPassphrase)
{
    BYTE keys[20];
    std::memset(keys, 0xCC, sizeof keys);
    // One passphrase makes four keys of 5 bytes, laid end to end in the 20-byte buffer, so they
    // are compared at offsets 0, 5, 10 and 15.
    Wep40KeysFromPassphrase("Kavlo", keys);
    EXPECT_EQ("FD374C31C9", Hex(keys, 5));
    EXPECT_EQ("190B036356", Hex(keys + 5, 5));
    EXPECT_EQ("78926D536E", Hex(keys + 10, 5));
    EXPECT_EQ("22AB14FB58", Hex(keys + 15, 5));

    BYTE digest[16];
    std::memset(digest, 0xCC, sizeof digest);
    EXPECT_EQ(1, Wep104KeyFromPassphrase("Kavlo", digest));
    // 104 bits are 13 bytes, so the last three bytes of the 16-byte digest are not part of the key
    // and are not compared.
    EXPECT_EQ("AFC2B648926E3E69679E3891A4", Hex(digest, 13));
}

TEST(WepPassphraseKeys, AnEmptyPassphraseLeavesTheOutputAlone)
{
    BYTE keys[20], digest[16];
    // The marker makes any written byte visible in the loops at the end.
    std::memset(keys, 0xCC, sizeof keys);
    std::memset(digest, 0xCC, sizeof digest);
    Wep40KeysFromPassphrase("", keys);
    // The result 0 tells that no key was made, against 1 for the passphrase in the test above.
    EXPECT_EQ(0, Wep104KeyFromPassphrase("", digest));
    for (BYTE b : keys) EXPECT_EQ(0xCC, b);
    for (BYTE b : digest) EXPECT_EQ(0xCC, b);
}

// The first two rows also fix the order of the checks: both have an empty WPA2 key that would fail
// by itself, yet the SSID and the channel are reported. The disabled row carries one-character
// keys to show that they are ignored. A wrong WEP length has its own verdict per key size: 6
// characters at 64 bits give WepKeyError2, 20 at 128 bits give WepKeyError4.
TEST(ApConfigCheck, FirstFailureNamesItsMessage)
{
    const std::string hex26 = "0123456789ABCDEF0123456789";
    // The WPA limits: 63 characters may be of any kind, while 64 must all be hexadecimal digits.
    // The g stands in the very last place, so a check that stopped one character early would
    // wrongly accept text64.
    const std::string psk63(63, 'z'), hex64(64, 'a'), text64 = std::string(63, 'a') + "g";
    struct Case {
        const char* what;
        bool ssidEmpty, channel;
        int kind, length;
        std::string wep, psk;
        ApInputVerdict verdict;
    } const cases[] = {
        {"no SSID", true, true, kApSecurityWpa2Psk, 0, "", "", ApInputVerdict::SsidEmpty},
        {"no channel", false, false, kApSecurityWpa2Psk, 0, "", "", ApInputVerdict::NoChannel},
        {"disabled", false, true, kApSecurityDisable, 0, "x", "x", ApInputVerdict::Passes},
        {"5 characters", false, true, kApSecurityWep, kApWep64, "abcde", "", ApInputVerdict::Passes},
        {"10 lower-case digits", false, true, kApSecurityWep, kApWep64, "0a1b2c3d4e", "", ApInputVerdict::Passes},
        {"10 with a non-digit", false, true, kApSecurityWep, kApWep64, "0a1b2c3d4g", "", ApInputVerdict::WepKeyError1},
        {"6 characters", false, true, kApSecurityWep, kApWep64, "abcdef", "", ApInputVerdict::WepKeyError2},
        {"13 characters", false, true, kApSecurityWep, kApWep128, "abcdefghijklm", "", ApInputVerdict::Passes},
        {"26 digits", false, true, kApSecurityWep, kApWep128, hex26, "", ApInputVerdict::Passes},
        {"26 with a non-digit", false, true, kApSecurityWep, kApWep128, hex26.substr(0, 25) + "x", "",
         ApInputVerdict::WepKeyError3},
        {"20 at 128 bits", false, true, kApSecurityWep, kApWep128, std::string(20, 'a'), "",
         ApInputVerdict::WepKeyError4},
        {"psk of 7", false, true, kApSecurityWpaPsk, 0, "", "1234567", ApInputVerdict::PreKeyError},
        {"psk of 8", false, true, kApSecurityWpaPsk, 0, "", "12345678", ApInputVerdict::Passes},
        {"psk of 63", false, true, kApSecurityWpa2Psk, 0, "", psk63, ApInputVerdict::Passes},
        {"64 digits", false, true, kApSecurityWpa2Psk, 0, "", hex64, ApInputVerdict::Passes},
        {"64 not all digits", false, true, kApSecurityWpa2Psk, 0, "", text64, ApInputVerdict::PreKeyError},
        {"psk of 65", false, true, kApSecurityWpa2Psk, 0, "", hex64 + "a", ApInputVerdict::PreKeyError},
    };
    for (const Case& c : cases) {
        // Built anew for each row, so no field carries over from the row before.
        ApConfigInput input;
        input.ssidEmpty = c.ssidEmpty;
        input.channelSelected = c.channel;
        input.securityKind = c.kind;
        input.wepLength = c.length;
        input.wepKey = c.wep;
        input.preSharedKey = c.psk;
        EXPECT_EQ(c.verdict, CheckApConfigInput(input)) << c.what;
    }
}

// Five or 13 characters are turned into their character codes, so "abcde" becomes 6162636465 with
// the flag false. Ten digits are only upper-cased, and the flag is true.
TEST(ApConfigCheck, KeysTakenOverAsUpperCaseHexWithTheirForm)
{
    struct Case {
        const char* key;
        int length;
        ApInputVerdict verdict;
        const char* hex; // what the editor gets; the sentinel stays on a refusal
        bool typedAsHex;
    } const cases[] = {
        {"abcde", kApWep64, ApInputVerdict::Passes, "6162636465", false},
        {"0a1b2c3d4e", kApWep64, ApInputVerdict::Passes, "0A1B2C3D4E", true},
        {"0A1B2C3D4E", kApWep64, ApInputVerdict::Passes, "0A1B2C3D4E", true},
        {"Kavlo-softap!", kApWep128, ApInputVerdict::Passes, "4B61766C6F2D736F6674617021", false},
        {"abcdef", kApWep64, ApInputVerdict::WepKeyError2, "#sentinel#", true},
        {"0a1b2c3d4z", kApWep64, ApInputVerdict::WepKeyError1, "#sentinel#", true},
    };
    for (const Case& c : cases) {
        std::string hex = "#sentinel#";
        // Starts as the opposite of the expected value, so an accepted key passes only if the
        // function really wrote the flag.
        bool typedAsHex = !c.typedAsHex;
        // A refusal must leave the flag alone, so it starts at the true that those rows list.
        if (c.verdict != ApInputVerdict::Passes) typedAsHex = true;
        EXPECT_EQ(c.verdict, WepKeyToEditorHex(c.key, c.length, hex, typedAsHex)) << c.key;
        EXPECT_EQ(c.hex, hex) << c.key;
        EXPECT_EQ(c.typedAsHex, typedAsHex) << c.key;
    }
}

// The way back from the stored hexadecimal form: the flag decides whether the digits themselves or
// the characters they encode are shown, so the same ten digits give two different texts.
TEST(ApConfigCheck, KeysShownBackAsTypedOrAsTheirCharacters)
{
    EXPECT_EQ("abcde", WepKeyShownFromHex("6162636465", false));
    EXPECT_EQ("6162636465", WepKeyShownFromHex("6162636465", true));
    // 0A is a line feed and 1B an escape character, so this key has no typed form to show.
    EXPECT_EQ("", WepKeyShownFromHex("0A1B2C3D4E", false)) << "bytes that are not printable convert to nothing";
    EXPECT_EQ(kApWep128, WepLengthForKeyText(26));
    EXPECT_EQ(kApWep128, WepLengthForKeyText(13));
    EXPECT_EQ(kApWep64, WepLengthForKeyText(10));
    // With no key text at all, the choice falls to 64 bits.
    EXPECT_EQ(kApWep64, WepLengthForKeyText(0));
}

TEST(BridgeWord, TheByteSumNamesTheAdapterAndTheFirstOfEqualSumsWins)
{
    // "ab" and "ba" have the same byte sum (195).
    EXPECT_EQ(0x10000u + 195u, BridgeWordForName("ab"));
    // Read as a signed char this byte would be -1 and the word 0xFFFF; counted unsigned it gives
    // 0x100FF.
    EXPECT_EQ(0x10000u + 0xFFu, BridgeWordForName("\xFF")) << "bytes count unsigned";
    const std::vector<CString> names = {CString("Ethernet"), CString("ab"), CString("ba")};
    // The word carries only the sum, so looking for "ba" finds "ab" at index 1, ahead of the real
    // "ba" at index 2. A lookup therefore cannot tell such names apart.
    EXPECT_EQ(1, FindBridgeAdapter(names, BridgeWordForName("ba")));
    EXPECT_EQ(0, FindBridgeAdapter(names, BridgeWordForName("Ethernet")));
    EXPECT_EQ(-1, FindBridgeAdapter(names, 195)) << "no bridge bit";
    EXPECT_EQ(-1, FindBridgeAdapter(names, BridgeWordForName("Wireless")));
    EXPECT_EQ(-1, FindBridgeAdapter({}, BridgeWordForName("ab")));
}

// The broadcast address also has the multicast bit set in its first byte, yet its row expects
// Broadcast, so that test has to come before the one for multicast. Empty slots are no fault and
// are not duplicates of each other, as the row with all slots empty shows.
TEST(MacFilterSlots, FirstFaultBySlotOrder)
{
    // Builds a complete set of slots with only the named ones filled, so each row states just what
    // matters to it. The indexes are not checked and must be below kMacFilterSlots.
    auto slots = [](std::initializer_list<std::pair<int, const char*>> filled) {
        std::vector<std::string> s(kMacFilterSlots);
        for (const auto& f : filled) s[static_cast<size_t>(f.first)] = f.second;
        return s;
    };
    // Slots count from 0. `other` is the later slot holding the same address and stays -1 for a
    // fault that concerns one slot. In the last row slot 3 is malformed and slots 0 and 9 are
    // equal: the pair counts at its lower slot, so it is reported before slot 3.
    struct Case {
        const char* what;
        std::vector<std::string> slots;
        MacSlotFault fault;
        int slot, other;
    } const cases[] = {
        {"all empty", slots({}), MacSlotFault::None, -1, -1},
        {"plain", slots({{0, "00:11:22:33:44:55"}, {5, "00:11:22:33:44:56"}}), MacSlotFault::None, -1, -1},
        {"lower case", slots({{3, "0a:1b:2c:3d:4e:5f"}}), MacSlotFault::None, -1, -1},
        {"multicast", slots({{2, "01:00:5E:00:00:01"}}), MacSlotFault::Multicast, 2, -1},
        {"broadcast", slots({{7, "ff:ff:ff:ff:ff:ff"}}), MacSlotFault::Broadcast, 7, -1},
        {"zero", slots({{1, "00:00:00:00:00:00"}}), MacSlotFault::AllZero, 1, -1},
        {"16 characters", slots({{4, "00:11:22:33:44:5"}}), MacSlotFault::BadForm, 4, -1},
        {"dash", slots({{0, "00-11:22:33:44:55"}}), MacSlotFault::BadForm, 0, -1},
        {"leading space", slots({{0, " 0:11:22:33:44:55"}}), MacSlotFault::BadForm, 0, -1},
        {"duplicate", slots({{1, "00:11:22:33:44:55"}, {6, "00:11:22:33:44:55"}}), MacSlotFault::Duplicate, 1, 6},
        {"duplicate any case", slots({{1, "0A:11:22:33:44:55"}, {6, "0a:11:22:33:44:55"}}), MacSlotFault::Duplicate, 1,
         6},
        {"earlier slot first", slots({{0, "00:11:22:33:44:55"}, {3, "bad"}, {9, "00:11:22:33:44:55"}}),
         MacSlotFault::Duplicate, 0, 9},
    };
    for (const Case& c : cases) {
        const MacSlotVerdict verdict = CheckMacFilterSlots(c.slots);
        EXPECT_EQ(c.fault, verdict.fault) << c.what;
        // Without a fault the slot numbers are not compared; the -1 values in those rows only fill
        // the table.
        if (c.fault == MacSlotFault::None) continue;
        EXPECT_EQ(c.slot, verdict.slot) << c.what;
        EXPECT_EQ(c.other, verdict.other) << c.what;
    }
    // Blanks in front of an address are accepted, one behind it is not.
    EXPECT_TRUE(IsValidMacText("  00:11:22:33:44:55"));
    EXPECT_FALSE(IsValidMacText("00:11:22:33:44:55 "));
}

// The refusals' shipped texts (the main edition's, and the XP edition's for a slot of the wrong
// form) show the form the slots take: the example each gives, typed as it stands, passes the check.
TEST(MacFilterSlots, TheShippedRefusalTextsShowAnAddressTheCheckTakes)
{
    // The folder name is appended directly, so this relies on the application directory ending in
    // a backslash.
    const std::string languages = std::string(GetAppDirectory()) + "Languages\\";
    for (const char* file : {"Lang.ini", "Lang0409.ini"}) {
        CLanguageTable shipped;
        shipped.LoadFrom((languages + file).c_str());
        for (const CString* refusal : {&shipped.IDS_AP_INVALID_MAC, &shipped.IDS_INVALIDMACADDR}) {
            const std::string text = refusal->GetString();
            SCOPED_TRACE(std::string(file) + ": " + text);
            // Deliberately no address: if a text holds no example, this placeholder fails the slot
            // check below. An empty string would pass there as an unused slot and hide the
            // problem.
            std::string example = "<none>";
            // Slides a window of one slot's length over the text. Adding to `at`, not subtracting
            // from the unsigned size, keeps the loop from running when the text is shorter than a
            // window.
            for (size_t at = 0; at + kMacFilterSlotChars <= text.size(); ++at) {
                const std::string candidate = text.substr(at, kMacFilterSlotChars);
                // The colon in third place rules out windows that begin with blanks, which
                // IsValidMacText lets pass.
                if (candidate[2] == ':' && IsValidMacText(candidate)) {
                    example = candidate;
                    break;
                }
            }
            std::vector<std::string> slots(kMacFilterSlots);
            slots[0] = example;
            EXPECT_EQ(MacSlotFault::None, CheckMacFilterSlots(slots).fault) << example;
        }
    }
}

TEST(ApSecurityKinds, ThePageOffersWhatTheEditorListsAndChoosesItsEntryByText)
{
    // The first two names stand for translated texts, so matching has to go by the names passed in
    // and not by fixed English words.
    const char* const names[4] = {"Open (translated)", "Shared (translated)", "WPA-PSK", "WPA2-PSK"};
    // The WPA kinds are offered only when the editor lists their text, but the first two are
    // always expected, even for an empty editor list.
    struct Case {
        std::vector<std::string> editor;
        std::vector<int> offered;
    } const cases[] = {
        {{names[0], names[1], "WPA-PSK", "WPA2-PSK"},
         {kApSecurityDisable, kApSecurityWep, kApSecurityWpaPsk, kApSecurityWpa2Psk}},
        {{names[0], names[1], "WPA-PSK"}, {kApSecurityDisable, kApSecurityWep, kApSecurityWpaPsk}},
        {{names[0], names[1], "WPA2-PSK"}, {kApSecurityDisable, kApSecurityWep, kApSecurityWpa2Psk}},
        // A station's list (the hosted network's editor): the 802.1X entries are no page kinds.
        {{names[0], names[1], "WPA-PSK", "WPA2-PSK", "WPA 802.1X", "WPA2 802.1X", "WEP 802.1x"},
         {kApSecurityDisable, kApSecurityWep, kApSecurityWpaPsk, kApSecurityWpa2Psk}},
        {{}, {kApSecurityDisable, kApSecurityWep}},
    };
    // The list length is printed on a failure to help find the row.
    for (const Case& c : cases) EXPECT_EQ(c.offered, ApSecurityKindsOffered(c.editor, names)) << c.editor.size();

    // The flag matters for WEP, where false gives entry 0 and true entry 1. Disable stays at 0
    // even with the flag set.
    EXPECT_EQ(0, EditorEntryForApSecurity(kApSecurityDisable, true));
    EXPECT_EQ(0, EditorEntryForApSecurity(kApSecurityWep, false));
    EXPECT_EQ(1, EditorEntryForApSecurity(kApSecurityWep, true));
    EXPECT_EQ(2, EditorEntryForApSecurity(kApSecurityWpaPsk, false));
    EXPECT_EQ(3, EditorEntryForApSecurity(kApSecurityWpa2Psk, true));
    // Kind 4 lies past the four names, so there is no entry for it.
    EXPECT_EQ(-1, EditorEntryForApSecurity(4, false));

    // A text's position in `names` is its entry number, so each must come back as its own index;
    // texts outside the list, the empty one included, give -1.
    for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(kind, EditorEntryOfText(names[kind], names));
    EXPECT_EQ(-1, EditorEntryOfText("WPA 802.1X", names));
    EXPECT_EQ(-1, EditorEntryOfText("", names));
    EXPECT_EQ(-1, EditorEntryOfText("wpa2-psk", names)) << "the editor's own texts, exactly";
}
