// MD5 message digest (RFC 1321).

#include "Md5.h"

#include <cstring>

namespace {

// Valid for n from 1 to 31, since a shift by 32 is undefined; the amounts in kShift run from 4 to
// 23.
inline std::uint32_t Rol(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Picks bits of y where x is set and bits of z elsewhere; G does the same with z as the selector.
inline std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & y) | (~x & z); }
inline std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & z) | (y & ~z); }
inline std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
inline std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (x | ~z); }

// Sine-derived additive constants, one per step.
const std::uint32_t kT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Left-rotation amounts, four per round.
const int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The volatile pointer keeps the compiler from dropping these writes as dead stores to memory that
// is not read again.
void Wipe(void* data, std::size_t size)
{
    volatile BYTE* p = static_cast<volatile BYTE*>(data);
    while (size-- > 0) *p++ = 0;
}

void Transform(std::uint32_t state[4], const BYTE block[64])
{
    std::uint32_t x[16];
    // Words are assembled low byte first whatever the host's byte order: bytes 01 02 03 04 become
    // 0x04030201.
    for (int i = 0; i < 16; ++i)
        x[i] = std::uint32_t(block[4 * i]) | (std::uint32_t(block[4 * i + 1]) << 8) |
               (std::uint32_t(block[4 * i + 2]) << 16) | (std::uint32_t(block[4 * i + 3]) << 24);

    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int step = 0; step < 64; ++step) {
        const int round = step / 16;
        std::uint32_t f;
        int k;
        switch (round) {
        case 0:
            f = F(b, c, d);
            k = step;
            break;
        case 1:
            f = G(b, c, d);
            // Each round reads all sixteen words in its own order. Here steps 16, 17 and 18 take
            // words 1, 6 and 11.
            k = (5 * step + 1) % 16;
            break;
        case 2:
            f = H(b, c, d);
            k = (3 * step + 5) % 16;
            break;
        default:
            f = I(b, c, d);
            k = (7 * step) % 16;
            break;
        }
        // Computed before the registers move along, because it needs the old a and b.
        const std::uint32_t next = b + Rol(a + f + x[k] + kT[step], kShift[round][step % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // Adding to the previous state, modulo 2^32, chains this block to the ones before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    Wipe(x, sizeof x);
}

} // namespace

void Md5ContextInit(Md5Context* ctx)
{
    if (!ctx) return;
    ctx->count[0] = ctx->count[1] = 0;
    ctx->state[0] = 0x67452301;
    ctx->state[1] = 0xefcdab89;
    ctx->state[2] = 0x98badcfe;
    ctx->state[3] = 0x10325476;
}

void Md5ContextUpdate(Md5Context* ctx, const BYTE* data, unsigned length)
{
    if (!ctx || !data || length == 0) return;
    // The count is in bits, so after 70 bytes it is 560 and the index into the buffer is 6.
    unsigned index = (ctx->count[0] >> 3) & 0x3F;

    const std::uint32_t bitsLow = std::uint32_t(length) << 3;
    ctx->count[0] += bitsLow;
    // A sum smaller than what was added means the low word wrapped, so one is carried. The three
    // bits that the shift by 3 pushed out of the length are added to the high word next.
    if (ctx->count[0] < bitsLow) ++ctx->count[1];
    ctx->count[1] += std::uint32_t(length) >> 29;

    const unsigned room = 64 - index;
    unsigned done = 0;
    if (length >= room) {
        std::memcpy(ctx->buffer + index, data, room);
        Transform(ctx->state, ctx->buffer);
        // Whole blocks are hashed straight from the input. With 10 bytes buffered and 200 new
        // ones, 54 complete the buffer, two blocks follow up to offset 182, and the last 18 bytes
        // are kept.
        for (done = room; done + 63 < length; done += 64) Transform(ctx->state, data + done);
        index = 0;
    }
    std::memcpy(ctx->buffer + index, data + done, length - done);
}

void Md5ContextFinal(BYTE digest[16], Md5Context* ctx)
{
    if (!ctx) return;
    BYTE bits[8];
    // The length must be saved before the padding goes in, because Md5ContextUpdate counts the
    // padding as well.
    for (int i = 0; i < 8; ++i) bits[i] = BYTE(ctx->count[i / 4] >> (8 * (i % 4)));

    static const BYTE padding[64] = {0x80};
    const unsigned index = (ctx->count[0] >> 3) & 0x3F;
    // Padding ends 8 bytes short of a block boundary and is at least one byte long. Index 55 takes
    // 1 byte; index 60 has no space left for the length and takes 60, running into a second block.
    const unsigned padLength = index < 56 ? 56 - index : 120 - index;
    Md5ContextUpdate(ctx, padding, padLength);
    Md5ContextUpdate(ctx, bits, 8);

    // A null digest only skips the output; the context is still finished and wiped.
    if (digest)
        for (int i = 0; i < 16; ++i) digest[i] = BYTE(ctx->state[i / 4] >> (8 * (i % 4)));
    Wipe(ctx, sizeof *ctx);
}

void Md5DigestOfString(const char* text, BYTE digest[16])
{
    Md5Context ctx;
    Md5ContextInit(&ctx);
    if (text) Md5ContextUpdate(&ctx, reinterpret_cast<const BYTE*>(text), unsigned(std::strlen(text)));
    Md5ContextFinal(digest, &ctx);
}
