#include "SoftApProfileBuild.h"

#include <cstring>

#include "station/crypto/HexKey.h"

namespace {
constexpr int kWep64Bytes = 5;
constexpr int kWep128Bytes = 13;
constexpr size_t kWep64Digits = 10;

void CopyField(char* field, size_t size, const char* text)
{
    std::memset(field, 0, size);
    if (text) std::strncpy(field, text, size - 1);
}
} // namespace

void ApplySoftApSettings(ProfileRecord* r, const SoftApSettings& s)
{
    CopyField(r->szSsid, sizeof r->szSsid, s.ssid);
    r->wChannel = s.channel;
    uint32_t flags = r->dwFlags & ~ProfileFlags::Ieee8021x;
    flags = SetProfileFlagField(flags, ProfileFlags::CipherMask, ProfileFlags::CipherShift,
                                static_cast<uint32_t>(s.cipher) & 3u);
    flags = SetProfileFlagField(flags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift,
                                static_cast<uint32_t>(s.auth) & 3u);
    flags = (s.cipher != 0 || s.auth != 0) ? (flags | ProfileFlags::Privacy) : (flags & ~ProfileFlags::Privacy);
    r->dwFlags = flags;

    if (s.cipher == static_cast<int>(ProfileCipher::Wep)) {
        if (s.fourKeys) {
            for (int i = 0; i < 4; ++i) {
                const char* text = s.keys[i] ? s.keys[i] : "";
                std::memset(r->wepKey[i], 0, sizeof r->wepKey[i]);
                HexKeyToBytes(text, static_cast<int>(strnlen(text, kWep64Digits)), r->wepKey[i], kWep64Bytes, false);
                r->wWepKeyLength[i] = kWep64Bytes;
            }
        } else {
            const char* text = s.key ? s.key : "";
            const size_t length = std::strlen(text);
            const int size = length > kWep64Digits ? kWep128Bytes : kWep64Bytes;
            unsigned char key[kWep128Bytes];
            HexKeyToBytes(text, static_cast<int>(strnlen(text, 2 * static_cast<size_t>(size))), key, size, false);
            for (int i = 0; i < 4; ++i) {
                std::memset(r->wepKey[i], 0, sizeof r->wepKey[i]);
                std::memcpy(r->wepKey[i], key, static_cast<size_t>(size));
                r->wWepKeyLength[i] = static_cast<uint16_t>(size);
            }
        }
        r->wKeyIndex = 0;
    }
    if (s.cipher == static_cast<int>(ProfileCipher::Tkip) || s.cipher == static_cast<int>(ProfileCipher::Aes)) {
        CopyField(r->szKeyText, sizeof r->szKeyText, s.key);
        r->dwKeyTextLength = static_cast<uint32_t>(std::strlen(r->szKeyText));
    }
    if (s.auth == static_cast<int>(ProfileAuthMode::WpaPsk) || s.auth == static_cast<int>(ProfileAuthMode::Wpa2Psk)) {
        r->dwWpaInfo = kWpaInfoUsed;
        const bool tkip = s.cipher == static_cast<int>(ProfileCipher::Tkip);
        r->dwGroupCipher = r->dwPairwiseCipher = tkip ? WpaCipherSuite::Tkip : WpaCipherSuite::Aes;
        r->dwFlags = SetProfileFlagField(r->dwFlags, ProfileFlags::CipherMask, ProfileFlags::CipherShift,
                                         tkip ? ProfileCipher::Tkip : ProfileCipher::Aes);
        r->dwAkmSuite = s.auth == static_cast<int>(ProfileAuthMode::WpaPsk) ? AkmSuite::WpaPsk : AkmSuite::Wpa2Psk;
    }
}
