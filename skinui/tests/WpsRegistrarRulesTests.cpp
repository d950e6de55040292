// The registrar page's input check, the credential its entries make and the form the library
// takes, and the stored WpsAuthProfile value (its layout, the protected key beside it, and
// values that must restore nothing).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/Globals.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/CRegKey.h"
#include "skinui/WpsAuthProfile.h"
#include "skinui/WpsRegistrarRules.h"
#include "station/ProfileStore.h"

namespace {

// The name is judged before the key: an empty name gives SsidEmpty even with a good passphrase.
// Entry 1 takes 5 or 13 characters of free text or 10 or 26 hexadecimal digits. Entries 2 and 3
// take 8 to 63 characters or exactly 64 hexadecimal digits. Each refusal has its own verdict, so a
// changed order of checks shows up here.
TEST(WpsRegistrarRules, InputCheckByEntryAndKeyLength)
{
    // Both keys have 64 characters and differ only in the last one, so the check has to read to
    // the end. The lower-case f also shows that either case is accepted at this length.
    const std::string hex64 = std::string(63, 'A') + "f";
    const std::string bad64 = std::string(63, 'A') + "G";
    const struct {
        const char* ssid;
        int entry;
        std::string key;
        RegistrarInputVerdict verdict;
    } cases[] = {
        {"", 0, "", RegistrarInputVerdict::SsidEmpty},
        {"", 3, "registrar-pass-9", RegistrarInputVerdict::SsidEmpty},
        {"Net", 0, "", RegistrarInputVerdict::Accepted},
        {"Net", 1, "ab!de", RegistrarInputVerdict::Accepted},
        {"Net", 1, "13 characters", RegistrarInputVerdict::Accepted},
        // 10 or 26 characters are hexadecimal digits, of either case, as the classic dialog takes them.
        {"Net", 1, "1a2B3c4D5e", RegistrarInputVerdict::Accepted},
        {"Net", 1, "00112233445566778899aabbcc", RegistrarInputVerdict::Accepted},
        {"Net", 1, "zzzzzzzzzz", RegistrarInputVerdict::WepKey64NotHex},
        {"Net", 1, "12345678zz", RegistrarInputVerdict::WepKey64NotHex},
        {"Net", 1, std::string(26, '#'), RegistrarInputVerdict::WepKey128NotHex},
        {"Net", 1, std::string(25, 'A') + "G", RegistrarInputVerdict::WepKey128NotHex},
        {"Net", 1, "abcdef", RegistrarInputVerdict::WepKeyLength},
        {"Net", 1, "", RegistrarInputVerdict::WepKeyEmpty},
        {"Net", 2, "1234567", RegistrarInputVerdict::PreSharedKey},
        {"Net", 2, "12345678", RegistrarInputVerdict::Accepted},
        {"Net", 3, std::string(63, 'x'), RegistrarInputVerdict::Accepted},
        {"Net", 3, hex64, RegistrarInputVerdict::Accepted},
        {"Net", 3, bad64, RegistrarInputVerdict::PreSharedKey},
        {"Net", 3, std::string(64, 'x'), RegistrarInputVerdict::PreSharedKey},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.verdict, CheckRegistrarInput(c.ssid, c.entry, c.key.c_str())) << c.entry << " '" << c.key << "'";
    // IsHexText alone is stricter than the page check: it refuses lower-case digits that the table
    // above accepts. It also passes an empty text, so it can't stand in for the length and empty
    // checks.
    EXPECT_TRUE(IsHexText(""));
    EXPECT_TRUE(IsHexText("09AF"));
    EXPECT_FALSE(IsHexText("09af"));
}

// Two forms of one credential are compared: the page form with the key as typed, and the form
// ToLibraryCredential derives from it.
TEST(WpsRegistrarRules, PageFormKeepsTheTypedKeyAndTheLibraryFormCountsFromZeroInHexDigits)
{
    // For the WPA entries the third argument picks the cipher: 1 gives AES here and 0 gives TKIP
    // below.
    const WpsCredential wpa = BuildRegistrarPageCredential("KvaNewName", 3, 1, 0, "registrar-pass-9");
    EXPECT_STREQ("KvaNewName", wpa.ssid);
    EXPECT_EQ(WpsAuthType::Wpa2Psk, wpa.authType);
    EXPECT_EQ(WpsEncryptionType::Aes, wpa.encryptionType);
    EXPECT_STREQ("registrar-pass-9", wpa.networkKey);
    const WpsCredential tkip = BuildRegistrarPageCredential("N", 2, 0, 0, "12345678");
    EXPECT_EQ(WpsAuthType::WpaPsk, tkip.authType);
    EXPECT_EQ(WpsEncryptionType::Tkip, tkip.encryptionType);
    // An entry of -1 leaves both type fields at zero although a key is passed.
    const WpsCredential none = BuildRegistrarPageCredential("N", -1, 0, 0, "12345678");
    EXPECT_EQ(0u, none.authType);
    EXPECT_EQ(0u, none.encryptionType);

    // The page form counts the key index from one, yet the key itself lies in slot 0.
    const WpsCredential wep = BuildRegistrarPageCredential("KvaWep", 1, 0, 0, "abcde");
    EXPECT_EQ(WpsAuthType::Open, wep.authType);
    EXPECT_EQ(WpsEncryptionType::Wep, wep.encryptionType);
    EXPECT_EQ(1u, wep.wepKeyIndex);
    // Six bytes are compared so that the terminator after the five characters is checked too.
    EXPECT_EQ(0, std::memcmp("abcde", wep.wepKeys[0], 6));

    // The index drops from 1 to 0 and each key character becomes two hexadecimal digits: 'a' is
    // 0x61, so "abcde" becomes "6162636465". The 11 bytes compared include the terminator.
    const WpsCredential library = ToLibraryCredential(wep);
    EXPECT_EQ(0u, library.wepKeyIndex);
    EXPECT_EQ(0, std::memcmp("6162636465", library.wepKeys[0], 11));
    // A WPA passphrase passes through the conversion as text; only the WEP key is rewritten in
    // digits.
    const WpsCredential libraryWpa = ToLibraryCredential(wpa);
    EXPECT_STREQ("registrar-pass-9", libraryWpa.networkKey);
    EXPECT_EQ(WpsAuthType::Wpa2Psk, libraryWpa.authType);
}

// Raw and WriteRaw reach the registry values directly, so the tests can inspect what
// SaveWpsAuthProfile wrote and plant values it would never write.
class WpsAuthProfileStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::strcpy(g_szDriverPath, "\\\\.\\0012");
        EnsureProfileKeys();
    }
    // The driver path is a global, so it is zeroed here to keep it from reaching later tests.
    void TearDown() override { std::memset(g_szDriverPath, 0, sizeof g_szDriverPath); }
    // An empty result means a missing key, a failed query or a zero-length value alike, so callers
    // check the size or emptiness before they use the bytes.
    std::string Raw(const char* name)
    {
        CRegKey key;
        if (key.Open(HKEY_LOCAL_MACHINE, GetProfileStoreKey(), KEY_READ) != ERROR_SUCCESS) return "";
        BYTE data[3000];
        std::memset(data, 0xCC, sizeof data);
        // The count goes in as the buffer's capacity and comes back as the value's length, which
        // keeps embedded zero bytes in the returned string.
        ULONG bytes = sizeof data;
        if (key.QueryBinaryValue(name, data, &bytes) != ERROR_SUCCESS) return "";
        return std::string(reinterpret_cast<char*>(data), bytes);
    }
    void WriteRaw(const char* name, const std::string& data)
    {
        CRegKey key;
        // A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
        ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_LOCAL_MACHINE, GetProfileStoreKey()));
        ASSERT_EQ(ERROR_SUCCESS, key.SetBinaryValue(name, data.data(), static_cast<ULONG>(data.size())));
    }
    PrivateInstallFolder m_folder;
};

TEST_F(WpsAuthProfileStore, StoredValueHoldsNoKeyAndTheRestoreTakesItFromTheProtectedValue)
{
    SaveWpsAuthProfile(BuildRegistrarPageCredential("KvaNewName", 3, 1, 0, "registrar-pass-9"));
    const std::string value = Raw(kWpsAuthProfileValue);
    // The tag takes 15 bytes with its terminator, which leaves 224 for the credential.
    ASSERT_EQ(239u, value.size());
    EXPECT_EQ(0, std::memcmp(value.data(), "WpsAuthProfile", 15));
    WpsCredential stored;
    // The credential starts at the odd offset 15, so it is copied out instead of being read
    // through a cast pointer.
    std::memcpy(&stored, value.data() + 15, sizeof stored);
    // Plain numbers pin the stored format: changing the constants behind the types would make
    // values already in the registry unreadable, and this would fail.
    EXPECT_EQ(0x20u, stored.authType);
    EXPECT_EQ(8u, stored.encryptionType);
    EXPECT_EQ(std::string::npos, value.find("registrar"));
    // The whole field is checked, since a key left behind a leading zero byte would escape a
    // string comparison.
    for (char c : std::string(stored.networkKey, sizeof stored.networkKey)) EXPECT_EQ(0, c);
    const std::string protectedKey = Raw(kWpsAuthProfileKeyValue);
    EXPECT_FALSE(protectedKey.empty());
    EXPECT_EQ(std::string::npos, protectedKey.find("registrar-pass-9"));

    WpsCredential restored;
    // The 0xCC fill ensures that the values below can only come from the load.
    std::memset(&restored, 0xCC, sizeof restored);
    ASSERT_TRUE(LoadWpsAuthProfile(&restored));
    EXPECT_STREQ("KvaNewName", restored.ssid);
    EXPECT_STREQ("registrar-pass-9", restored.networkKey);

    // Saving again replaces the first profile, and the WEP key likewise stays out of the plain
    // value. The index comes back as 1, in the page's counting.
    SaveWpsAuthProfile(BuildRegistrarPageCredential("KvaWep", 1, 0, 0, "abcde"));
    ASSERT_TRUE(LoadWpsAuthProfile(&restored));
    EXPECT_EQ(1u, restored.wepKeyIndex);
    EXPECT_EQ(0, std::memcmp("abcde", restored.wepKeys[0], 6));
    EXPECT_EQ(std::string::npos, Raw(kWpsAuthProfileValue).find("abcde"));
}

TEST_F(WpsAuthProfileStore, ShortForeignOrMissingValuesRestoreNothingAndABadKeyRestoresNoKey)
{
    WpsCredential restored;
    std::memset(&restored, 0xCC, sizeof restored);
    // This test has stored nothing yet; the load fails but still clears the name.
    EXPECT_FALSE(LoadWpsAuthProfile(&restored));
    EXPECT_EQ(0, restored.ssid[0]);

    // A minimal valid value: zeros, the tag with its terminator, then the name at offset 15. The
    // rows cut it inside the name, cut it one byte short, and change only the tag's last letter at
    // full length.
    std::string whole(239, '\0');
    std::memcpy(&whole[0], "WpsAuthProfile", 15);
    std::memcpy(&whole[15], "KvaOld", 6);
    const struct {
        std::string value;
        BOOL loaded;
    } cases[] = {
        {whole.substr(0, 20), FALSE},
        {whole.substr(0, 238), FALSE},
        {"WpsAuthProfilX" + whole.substr(14), FALSE},
        {whole, TRUE},
    };
    for (const auto& c : cases) {
        WriteRaw(kWpsAuthProfileValue, c.value);
        std::memset(&restored, 0xCC, sizeof restored);
        EXPECT_EQ(c.loaded, LoadWpsAuthProfile(&restored)) << c.value.size();
        EXPECT_EQ(c.loaded ? std::string("KvaOld") : std::string(), std::string(restored.ssid));
    }

    SaveWpsAuthProfile(BuildRegistrarPageCredential("KvaNewName", 3, 1, 0, "registrar-pass-9"));
    // Only the protected key is damaged, so the load still succeeds and returns the name with an
    // empty key.
    WriteRaw(kWpsAuthProfileKeyValue, "not a protected blob");
    std::memset(&restored, 0xCC, sizeof restored);
    ASSERT_TRUE(LoadWpsAuthProfile(&restored));
    EXPECT_STREQ("KvaNewName", restored.ssid);
    EXPECT_EQ(0, restored.networkKey[0]);
}

} // namespace
