// The VI-Zed wizard's soft-AP settings in the stored soft-AP profile: security fields by
// cipher and authentication, WEP keys, and the fields the settings leave alone.
#include <gtest/gtest.h>

#include <cstring>

#include "wpsap/SoftApProfileBuild.h"

namespace {

// The 0xCC fill marks whatever the settings do not write. The Ieee8021x flag is set on purpose, so
// that a test can see it being removed.
ProfileRecord StoredProfile()
{
    ProfileRecord r;
    std::memset(&r, 0xCC, sizeof r);
    std::strcpy(r.szProfileName, "Access Point Mode");
    std::strcpy(r.szIdentity, "bridge");
    r.dwFlags = ProfileFlags::Infrastructure | ProfileFlags::Ieee8021x;
    return r;
}

TEST(SoftApProfileBuild, Wpa2AesKeepsTheFieldsItDoesNotName)
{
    ProfileRecord r = StoredProfile();
    SoftApSettings s;
    s.ssid = "KvaShare";
    s.channel = 6;
    s.cipher = 3;
    s.auth = 3;
    s.key = "share-passphrase";
    ApplySoftApSettings(&r, s);
    EXPECT_STREQ("KvaShare", r.szSsid);
    EXPECT_EQ(6, r.wChannel);
    // Infrastructure survives from the stored profile and Ieee8021x is gone. Cipher 3 lands at bit
    // 10 as 0xC00 and authentication 3 at bit 1 as 0x006.
    EXPECT_EQ(ProfileFlags::Infrastructure | ProfileFlags::Privacy | (3u << 10) | (3u << 1), r.dwFlags);
    EXPECT_STREQ("share-passphrase", r.szKeyText);
    EXPECT_EQ(16u, r.dwKeyTextLength);
    EXPECT_EQ(kWpaInfoUsed, r.dwWpaInfo);
    EXPECT_EQ(WpaCipherSuite::Aes, r.dwGroupCipher);
    EXPECT_EQ(WpaCipherSuite::Aes, r.dwPairwiseCipher);
    EXPECT_EQ(AkmSuite::Wpa2Psk, r.dwAkmSuite);
    EXPECT_STREQ("bridge", r.szIdentity) << "the skin's bridge setting stays";
    EXPECT_STREQ("Access Point Mode", r.szProfileName);
}

TEST(SoftApProfileBuild, WpaTkipAndOpen)
{
    ProfileRecord r = StoredProfile();
    SoftApSettings s;
    s.ssid = "KvaTkip";
    s.cipher = 2;
    s.auth = 2;
    s.key = "tkip-passphrase";
    ApplySoftApSettings(&r, s);
    EXPECT_EQ(WpaCipherSuite::Tkip, r.dwPairwiseCipher);
    EXPECT_EQ(AkmSuite::WpaPsk, r.dwAkmSuite);
    EXPECT_EQ(2u, GetProfileFlagField(r.dwFlags, ProfileFlags::CipherMask, ProfileFlags::CipherShift));

    // The same record is used again, so the privacy, cipher and authentication bits of the TKIP
    // settings are really there to be cleared. Settings with only an SSID stand for an open
    // network.
    SoftApSettings open;
    open.ssid = "KvaOpen";
    ApplySoftApSettings(&r, open);
    EXPECT_EQ(0u, r.dwFlags & (ProfileFlags::Privacy | ProfileFlags::CipherMask | ProfileFlags::AuthModeMask));
}

TEST(SoftApProfileBuild, WepKeys)
{
    ProfileRecord r = StoredProfile();
    SoftApSettings s;
    s.cipher = 1;
    s.auth = 1;
    // The 26 hex digits give 13 bytes. Without fourKeys this one key goes into all four slots, so
    // every key index finds it.
    s.key = "0102030405060708090A0B0C0D";
    ApplySoftApSettings(&r, s);
    const unsigned char key128[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(13, r.wWepKeyLength[i]) << i;
        EXPECT_EQ(0, std::memcmp(r.wepKey[i], key128, 13)) << i;
    }
    EXPECT_EQ(0, r.wKeyIndex);

    SoftApSettings four;
    four.cipher = 1;
    // With fourKeys each slot gets its own key from the array, and the single key is not used.
    four.fourKeys = true;
    const char* keys[4] = {"1111111111", "2222222222", "3333333333", "AABBCCDDEE"};
    for (int i = 0; i < 4; ++i) four.keys[i] = keys[i];
    ApplySoftApSettings(&r, four);
    // Ten digits give five bytes. The sixth byte was 6 from the 13-byte key before, so comparing
    // it with 0 shows that the rest of the old key is cleared.
    const unsigned char last[6] = {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0};
    EXPECT_EQ(0, std::memcmp(r.wepKey[3], last, 6));
    EXPECT_EQ(5, r.wWepKeyLength[0]);
}

} // namespace
