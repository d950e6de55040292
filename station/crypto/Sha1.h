#pragma once
// SHA-1 (FIPS 180-1) with the classic context interface, and HMAC-SHA1 (RFC 2104).
// Portable C++17: no Windows headers needed, and safe to include next to <windows.h>.

#include <cstddef>
#include <cstdint>

// Same definition as <windows.h>; C++ allows the identical typedef twice, so the
// include order does not matter.
typedef unsigned char BYTE;

// Return codes of the SHA-1 functions.
enum Sha1Result {
    kSha1Success = 0,
    kSha1Null = 1, // null pointer, or a negative length
    kSha1InputTooLong = 2,
    kSha1StateError = 3 // input after the digest was taken
};

struct Sha1Context {
    std::uint32_t state[5]; // chaining words H0..H4
    std::uint32_t lengthLow; // message length in bits, low word
    std::uint32_t lengthHigh; // message length in bits, high word
    std::int16_t blockIndex; // bytes waiting in block
    BYTE block[64];
    int computed; // 1 once Sha1Final has padded the message
    int corrupted; // 0, or the code every later call returns
};

int Sha1Init(Sha1Context* ctx);
int Sha1Update(Sha1Context* ctx, const BYTE* data, int length);
int Sha1Final(Sha1Context* ctx, BYTE digest[20]);

int HmacSha1(const BYTE* text, int textLength, const BYTE* key, int keyLength, BYTE digest[20]);

// ---- Building blocks shared with the key derivation (Pbkdf2.cpp) ----

// The FIPS 180-1 initial chaining words.
extern const std::uint32_t kSha1InitialState[5];

// Runs the compression function over `count` consecutive 64-byte blocks.
void Sha1CompressBlocks(std::uint32_t state[5], const BYTE* blocks, std::size_t count);

// An HMAC-SHA1 key reduced to the chaining words after its inner and outer pad blocks.
struct HmacSha1Key {
    std::uint32_t inner[5];
    std::uint32_t outer[5];
};

void HmacSha1PrepareKey(HmacSha1Key* prepared, const BYTE* key, int keyLength);

// One running PBKDF2 chain: the last HMAC output and the XOR of all outputs so far.
struct HmacSha1Chain {
    std::uint32_t u[5];
    std::uint32_t sum[5];
};

// Advances `count` independent chains by `steps` steps each: u = HMAC(key, u), sum ^= u.
// Independent chains run side by side, which keeps the SHA unit busy.
void HmacSha1AdvanceChains(const HmacSha1Key& key, HmacSha1Chain* chains, int count, int steps);

// True when the x86 SHA extensions are present and not switched off.
bool Sha1UsesShaExtensions();

// Switches the SHA-extension code off (true) or back to automatic (false), so tests can
// compare both paths. Affects every later call on every thread.
void Sha1ForcePortable(bool force);
