// PBKDF2-HMAC-SHA1. The password's HMAC pad blocks are hashed once per derivation; each
// further iteration is then two compressions of fixed-shape blocks, and the blocks of
// one derivation run side by side (see HmacSha1AdvanceChains).

#include "Pbkdf2.h"

#include <cstring>

#include "WipeSecret.h"

namespace {

const int kWpaIterations = 4096;
const int kWpaMaxPassphrase = 63;
const int kWpaMaxSsid = 32;

// A null pointer is accepted only together with a length of zero.
bool ValidInput(const void* data, int length) { return length >= 0 && (data != nullptr || length == 0); }

// Continues a hash whose first 64-byte block went into `state`.
void ContinueKeyedHash(const std::uint32_t state[5], const BYTE* first, int firstLength, const BYTE* second,
                       int secondLength, BYTE digest[20])
{
    Sha1Context ctx;
    Sha1Init(&ctx);
    // Replaces the standard starting state with the one reached after the key's pad block.
    std::memcpy(ctx.state, state, sizeof ctx.state);
    // That pad block counts towards the message length, in bits, which SHA-1 appends at the end;
    // without it the digest would be wrong.
    ctx.lengthLow = 64 * 8;
    Sha1Update(&ctx, first, firstLength);
    Sha1Update(&ctx, second, secondLength);
    Sha1Final(&ctx, digest);
    WipeSecret(&ctx, sizeof ctx);
}

// U1 = HMAC(password, salt || blockIndex), as words.
void FirstOutput(const HmacSha1Key& key, const BYTE* salt, int saltLength, std::uint32_t blockIndex, std::uint32_t u[5])
{
    const BYTE index[4] = {BYTE(blockIndex >> 24), BYTE(blockIndex >> 16), BYTE(blockIndex >> 8), BYTE(blockIndex)};
    BYTE inner[20];
    BYTE outer[20];
    // The two nested hashes of HMAC: the inner digest over salt and index becomes the message of
    // the outer one.
    ContinueKeyedHash(key.inner, salt, saltLength, index, 4, inner);
    ContinueKeyedHash(key.outer, inner, 20, nullptr, 0, outer);
    for (int i = 0; i < 5; ++i)
        u[i] = (std::uint32_t(outer[4 * i]) << 24) | (std::uint32_t(outer[4 * i + 1]) << 16) |
               (std::uint32_t(outer[4 * i + 2]) << 8) | std::uint32_t(outer[4 * i + 3]);
    WipeSecret(inner, sizeof inner);
    WipeSecret(outer, sizeof outer);
}

// Computes `count` (1 or 2) consecutive blocks from `firstBlock` into out, 20 bytes each.
void DeriveBlocks(const char* password, int passwordLength, const BYTE* salt, int saltLength, int iterations,
                  std::uint32_t firstBlock, int count, BYTE* out)
{
    HmacSha1Key key;
    HmacSha1PrepareKey(&key, reinterpret_cast<const BYTE*>(password), passwordLength);

    // Room for two chains, so `count` must not exceed 2.
    HmacSha1Chain chains[2];
    for (int k = 0; k < count; ++k) {
        FirstOutput(key, salt, saltLength, firstBlock + std::uint32_t(k), chains[k].u);
        // The running XOR starts out as U1.
        std::memcpy(chains[k].sum, chains[k].u, sizeof chains[k].sum);
    }
    // U1 is already done, so 4096 iterations leave 4095 to run, and a count below one leaves none.
    HmacSha1AdvanceChains(key, chains, count, (iterations < 1 ? 1 : iterations) - 1);

    for (int k = 0; k < count; ++k)
        for (int i = 0; i < 5; ++i) {
            const std::uint32_t v = chains[k].sum[i];
            // Block k starts at byte 20 * k, and its words are written high byte first, as SHA-1
            // digests are.
            BYTE* p = out + 20 * k + 4 * i;
            p[0] = BYTE(v >> 24);
            p[1] = BYTE(v >> 16);
            p[2] = BYTE(v >> 8);
            p[3] = BYTE(v);
        }
    // The prepared key and the chain values derive from the password, so neither is left on the
    // stack.
    WipeSecret(&key, sizeof key);
    WipeSecret(chains, sizeof chains);
}

} // namespace

void Pbkdf2Sha1Block(const char* password, int passwordLength, const BYTE* salt, int saltLength, int iterations,
                     int blockIndex, BYTE out[20])
{
    if (!out || !ValidInput(password, passwordLength) || !ValidInput(salt, saltLength)) return;
    DeriveBlocks(password, passwordLength, salt, saltLength, iterations, std::uint32_t(blockIndex), 1, out);
}

int WpaPassphraseToPsk(const char* passphrase, int passphraseLength, const char* ssid, int ssidLength, BYTE out[40])
{
    if (!out || !ValidInput(passphrase, passphraseLength) || !ValidInput(ssid, ssidLength)) return 0;
    if (passphraseLength > kWpaMaxPassphrase || ssidLength > kWpaMaxSsid) return 0;
    // One block gives only 20 bytes, so the 32-byte key needs two. Block numbers start at 1, and
    // the full 40 bytes are written, which `out` must have room for.
    DeriveBlocks(passphrase, passphraseLength, reinterpret_cast<const BYTE*>(ssid), ssidLength, kWpaIterations, 1, 2,
                 out);
    return 1;
}
