/*
 * Derives WEP key bytes from a passphrase, by a folded seed and generator or by an MD5 digest.
 */
#include "skinui/WepPassphraseKeys.h"

#include <cstring>

#include "station/crypto/Md5.h"

void Wep40KeysFromPassphrase(const char* passphrase, BYTE out[20])
{
    if (!passphrase || passphrase[0] == '\0') return;
    BYTE folded[4] = {};
    // For "abcde" the fifth byte meets the first: 0x65 ^ 0x61 = 0x04, giving the seed 0x64636204.
    for (size_t i = 0; passphrase[i] != '\0'; ++i) folded[i % 4] ^= static_cast<BYTE>(passphrase[i]);
    uint32_t seed = folded[0] | (uint32_t(folded[1]) << 8) | (uint32_t(folded[2]) << 16) | (uint32_t(folded[3]) << 24);
    for (int i = 0; i < 20; ++i) {
        // The unsigned arithmetic wraps at 32 bits, as the generator requires.
        seed = seed * 214013u + 2531011u;
        out[i] = static_cast<BYTE>((seed >> 16) & 0xFF);
    }
}

int Wep104KeyFromPassphrase(const char* passphrase, BYTE out[16])
{
    if (!passphrase || passphrase[0] == '\0') return 0;
    const size_t length = std::strlen(passphrase);
    BYTE block[64];
    // "abc" repeats as "abcabc..." and is cut at 64 bytes, ending in "a"; the empty passphrase has
    // already returned, so length is not 0.
    for (size_t i = 0; i < sizeof block; ++i) block[i] = static_cast<BYTE>(passphrase[i % length]);
    Md5Context context;
    Md5ContextInit(&context);
    Md5ContextUpdate(&context, block, sizeof block);
    Md5ContextFinal(out, &context);
    SecureZeroMemory(block, sizeof block);
    return 1;
}
