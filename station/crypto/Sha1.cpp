// SHA-1 and HMAC-SHA1. The compression function has two forms: a portable one and one
// on the x86 SHA extensions, chosen at run time by CPUID. Only the functions that use
// the extensions are compiled for them, so the rest runs on any x86-64 processor.

#include "Sha1.h"

#include <atomic>
#include <cstring>
#include <utility>

#include "WipeSecret.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
// The extension path needs GCC or Clang on x86, since it relies on target attributes, cpuid.h and
// inline assembly. Elsewhere this is 0 and just the portable form is compiled.
#define KVA_SHA1_HAVE_SHA_NI 1
#include <cpuid.h>
#include <immintrin.h>
#else
#define KVA_SHA1_HAVE_SHA_NI 0
#endif

// The extern declaration in Sha1.h gives this const array external linkage; without it, a const at
// namespace scope would be private to this translation unit.
const std::uint32_t kSha1InitialState[5] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};

namespace {

// ---------------------------------------------------------------------------------
// Portable compression
// ---------------------------------------------------------------------------------

inline std::uint32_t Rol(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Reads byte by byte, so p needs no alignment and the result does not depend on the host's byte
// order.
inline std::uint32_t LoadBigEndian(const BYTE* p)
{
    // Each byte is widened to unsigned before the shift; as a plain int, a first byte of 0x80 or
    // more shifted by 24 would not fit the signed range.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

inline void StoreBigEndian(BYTE* p, std::uint32_t v)
{
    p[0] = BYTE(v >> 24);
    p[1] = BYTE(v >> 16);
    p[2] = BYTE(v >> 8);
    p[3] = BYTE(v);
}

// Message word i (0..79) of the rolling 16-word schedule in w.
#define KVA_W(w, i)                                                                                                    \
    ((i) < 16 ? w[(i)&15]                                                                                              \
              : (w[(i)&15] = Rol(w[((i) + 13) & 15] ^ w[((i) + 8) & 15] ^ w[((i) + 2) & 15] ^ w[(i)&15], 1)))
// Picks c where a bit of b is 1 and d where it is 0, without needing the complement of b.
#define KVA_F1(b, c, d) ((((c) ^ (d)) & (b)) ^ (d))
#define KVA_F2(b, c, d) ((b) ^ (c) ^ (d))
// Bitwise majority: a result bit is 1 when at least two of the three inputs have it set.
#define KVA_F3(b, c, d) ((((b) | (c)) & (d)) | ((b) & (c)))
// Updates e and b in place instead of shifting all five variables along. The next round must
// therefore be called with the names rotated by one, because the new e plays the part of a there.
#define KVA_ROUND(a, b, c, d, e, f, k, i, w)                                                                           \
    e += Rol(a, 5) + f(b, c, d) + (k) + KVA_W(w, i);                                                                   \
    b = Rol(b, 30);
// One round for one block (variables a..e, schedule w) ...
#define KVA_ROUND_ONE(a, b, c, d, e, f, k, i) KVA_ROUND(a, b, c, d, e, f, k, i, w)
// ... or for two blocks at once (a0..e0 with w0, a1..e1 with w1).
#define KVA_ROUND_TWO(a, b, c, d, e, f, k, i)                                                                          \
    KVA_ROUND(a##0, b##0, c##0, d##0, e##0, f, k, i, w0)                                                               \
    KVA_ROUND(a##1, b##1, c##1, d##1, e##1, f, k, i, w1)
// Five rounds bring the rotated names back to their starting places, so groups of five can follow
// one another with the same argument order. KVA_W may also write to w, so the rounds must run in
// ascending i.
#define KVA_FIVE(R, f, k, i)                                                                                           \
    R(a, b, c, d, e, f, k, (i))                                                                                        \
    R(e, a, b, c, d, f, k, (i) + 1)                                                                                    \
    R(d, e, a, b, c, f, k, (i) + 2)                                                                                    \
    R(c, d, e, a, b, f, k, (i) + 3)                                                                                    \
    R(b, c, d, e, a, f, k, (i) + 4)
#define KVA_TWENTY(R, f, k, i)                                                                                         \
    KVA_FIVE(R, f, k, (i)) KVA_FIVE(R, f, k, (i) + 5) KVA_FIVE(R, f, k, (i) + 10) KVA_FIVE(R, f, k, (i) + 15)
#define KVA_EIGHTY(R)                                                                                                  \
    KVA_TWENTY(R, KVA_F1, 0x5A827999u, 0)                                                                              \
    KVA_TWENTY(R, KVA_F2, 0x6ED9EBA1u, 20)                                                                             \
    KVA_TWENTY(R, KVA_F3, 0x8F1BBCDCu, 40)                                                                             \
    KVA_TWENTY(R, KVA_F2, 0xCA62C1D6u, 60)

// One block given as 16 message words; w is used as the schedule and left scrambled.
void PortableCompressWords(std::uint32_t state[5], std::uint32_t w[16])
{
    // The round macros refer to a..e and w by name, so these locals and the parameter must keep
    // those names.
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    // Eighty is a multiple of five, so each variable ends in its own role and can be added to the
    // matching state word. From round 16 on, each word overwrites the one sixteen rounds older:
    // round 16 stores Rol(w[13] ^ w[8] ^ w[2] ^ w[0], 1) in w[0].
    KVA_EIGHTY(KVA_ROUND_ONE)
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

// Two independent blocks, round by round, so the processor can overlap them.
void PortableCompressWords2(std::uint32_t s0[5], std::uint32_t w0[16], std::uint32_t s1[5], std::uint32_t w1[16])
{
    // The suffixes 0 and 1 are pasted on by KVA_ROUND_TWO. The two states and the two schedules
    // must be separate arrays, since both blocks are updated in the same pass.
    std::uint32_t a0 = s0[0], b0 = s0[1], c0 = s0[2], d0 = s0[3], e0 = s0[4];
    std::uint32_t a1 = s1[0], b1 = s1[1], c1 = s1[2], d1 = s1[3], e1 = s1[4];
    KVA_EIGHTY(KVA_ROUND_TWO)
    s0[0] += a0;
    s0[1] += b0;
    s0[2] += c0;
    s0[3] += d0;
    s0[4] += e0;
    s1[0] += a1;
    s1[1] += b1;
    s1[2] += c1;
    s1[3] += d1;
    s1[4] += e1;
}

#undef KVA_EIGHTY
#undef KVA_TWENTY
#undef KVA_FIVE
#undef KVA_ROUND_TWO
#undef KVA_ROUND_ONE
#undef KVA_ROUND
#undef KVA_F3
#undef KVA_F2
#undef KVA_F1
#undef KVA_W

// Chains count blocks through state; with a count of zero the state stays as it was. blocks must
// hold 64 * count readable bytes.
void PortableCompressBlocks(std::uint32_t state[5], const BYTE* blocks, std::size_t count)
{
    std::uint32_t w[16];
    for (; count > 0; --count, blocks += 64) {
        // The words are reloaded for each block because the previous compression used w as its
        // schedule and overwrote it.
        for (int i = 0; i < 16; ++i) w[i] = LoadBigEndian(blocks + 4 * i);
        PortableCompressWords(state, w);
    }
    // The leftover schedule is derived from the message, which may be an HMAC pad block holding
    // key bytes.
    WipeSecret(w, sizeof w);
}

// The block that follows a 64-byte key block when HMAC hashes a 20-byte value:
// the value, the 0x80 end mark, zeros, and the length of 84 bytes in bits.
void FillDigestBlock(std::uint32_t w[16], const std::uint32_t value[5])
{
    // The value is already in chaining words, so no byte order conversion takes place. Callers
    // refill the whole array before each compression, since compressing leaves none of it
    // reusable.
    for (int i = 0; i < 5; ++i) w[i] = value[i];
    w[5] = 0x80000000u;
    for (int i = 6; i < 15; ++i) w[i] = 0;
    // 84 bytes are 672 bits, which fits the low length word; the high length word w[14] stays zero
    // from the loop above.
    w[15] = (64 + 20) * 8;
}

// Each step is one HMAC of chain.u with the two pad blocks already absorbed in key, so it costs
// two compressions: 100 steps take 200. The key is only read and can be shared between chains.
void PortableAdvanceOne(const HmacSha1Key& key, HmacSha1Chain& chain, int steps)
{
    std::uint32_t w[16];
    std::uint32_t h[5];
    for (int step = 0; step < steps; ++step) {
        std::memcpy(h, key.inner, sizeof h);
        // chain.u must be copied into the message before the outer chaining words overwrite it two
        // lines below.
        FillDigestBlock(w, chain.u);
        PortableCompressWords(h, w);
        std::memcpy(chain.u, key.outer, sizeof chain.u);
        // The inner digest becomes the message of the outer hash, whose result lands directly in
        // chain.u as the input of the next step.
        FillDigestBlock(w, h);
        PortableCompressWords(chain.u, w);
        for (int i = 0; i < 5; ++i) chain.sum[i] ^= chain.u[i];
    }
    WipeSecret(w, sizeof w);
    WipeSecret(h, sizeof h);
}

// Gives the same result as two calls of PortableAdvanceOne, but interleaves the compressions.
// first and second must be different objects, because both are written within one compression
// call.
void PortableAdvanceTwo(const HmacSha1Key& key, HmacSha1Chain& first, HmacSha1Chain& second, int steps)
{
    std::uint32_t w0[16], w1[16];
    std::uint32_t h0[5], h1[5];
    for (int step = 0; step < steps; ++step) {
        std::memcpy(h0, key.inner, sizeof h0);
        std::memcpy(h1, key.inner, sizeof h1);
        FillDigestBlock(w0, first.u);
        FillDigestBlock(w1, second.u);
        PortableCompressWords2(h0, w0, h1, w1);
        std::memcpy(first.u, key.outer, sizeof first.u);
        std::memcpy(second.u, key.outer, sizeof second.u);
        FillDigestBlock(w0, h0);
        FillDigestBlock(w1, h1);
        PortableCompressWords2(first.u, w0, second.u, w1);
        for (int i = 0; i < 5; ++i) {
            first.sum[i] ^= first.u[i];
            second.sum[i] ^= second.u[i];
        }
    }
    WipeSecret(w0, sizeof w0);
    WipeSecret(w1, sizeof w1);
    WipeSecret(h0, sizeof h0);
    WipeSecret(h1, sizeof h1);
}

// ---------------------------------------------------------------------------------
// SHA extensions
// ---------------------------------------------------------------------------------

#if KVA_SHA1_HAVE_SHA_NI

#define KVA_SHA_TARGET __attribute__((target("sha,sse4.1")))
// These helpers carry the same target as the functions that call them; the compiler rejects an
// always_inline call into a function that lacks the needed instruction set.
#define KVA_SHA_INLINE __attribute__((target("sha,sse4.1"), always_inline)) inline

// The register state of one compression in flight. The chaining words ABCD sit in one
// register with A in the top lane, E in the top lane of another; m0..m3 hold the
// message schedule four words at a time, first word in the top lane.
struct NiLane {
    // e0 and e1 swap roles every four rounds: one feeds E into the current group while the other
    // keeps the ABCD from before it, from which the next E is derived.
    __m128i abcd, e0, e1, m0, m1, m2, m3;
};

// Selects a message register at compile time, so the lane can stay in registers with no run-time
// indexing. Callers pass an index reduced modulo 4.
template <int K>
KVA_SHA_INLINE __m128i& Msg(NiLane& s)
{
    if constexpr (K == 0)
        return s.m0;
    else if constexpr (K == 1)
        return s.m1;
    else if constexpr (K == 2)
        return s.m2;
    else
        return s.m3;
}

// Rounds 4G..4G+3, with the schedule computed just ahead of its use.
template <int G>
KVA_SHA_INLINE void NiRounds(NiLane& s)
{
    // cur holds the four words for this group. The other three registers are at different stages
    // of becoming later groups.
    __m128i& cur = Msg<G % 4>(s);
    // Even groups take E from e0 and odd groups from e1. NiFinish depends on this parity.
    __m128i& ex = (G % 2 == 0) ? s.e0 : s.e1;
    __m128i& ey = (G % 2 == 0) ? s.e1 : s.e0;
    // Group 0 gets the true E from the chaining value and simply adds it. Later groups hold an
    // older ABCD in ex, and sha1nexte rotates its A by 30 bits to obtain the current E before
    // adding the words.
    if constexpr (G == 0)
        ex = _mm_add_epi32(ex, cur);
    else
        ex = _mm_sha1nexte_epu32(ex, cur);
    // Saved before the rounds change abcd; the next group derives its E from this copy.
    ey = s.abcd;
    // Last of three schedule steps for group G + 1. The words of group 4, for example, are built
    // in m0: msg1 in group 1, the xor in group 2, msg2 in group 3, ready for use in group 4. The
    // bounds on G limit each step to producing groups 4 to 19.
    if constexpr (G >= 3 && G <= 18) Msg<(G + 1) % 4>(s) = _mm_sha1msg2_epu32(Msg<(G + 1) % 4>(s), cur);
    // G / 5 selects the round function and constant for each twenty rounds: groups 0 to 4 use 0,
    // groups 5 to 9 use 1, and group 19 uses 3.
    s.abcd = _mm_sha1rnds4_epu32(s.abcd, ex, G / 5);
    if constexpr (G >= 1 && G <= 16) Msg<(G + 3) % 4>(s) = _mm_sha1msg1_epu32(Msg<(G + 3) % 4>(s), cur);
    if constexpr (G >= 2 && G <= 17) Msg<(G + 2) % 4>(s) = _mm_xor_si128(Msg<(G + 2) % 4>(s), cur);
}

// The comma fold runs the groups strictly in ascending order, which the schedule and the E
// hand-over both need. Callers pass the sequence 0 to 19, giving 80 rounds.
template <std::size_t... G>
KVA_SHA_INLINE void NiAllRounds(NiLane& s, std::index_sequence<G...>)
{
    (NiRounds<int(G)>(s), ...);
}

// Two independent compressions, round group by round group, so one waits on the SHA
// unit while the other issues.
template <std::size_t... G>
KVA_SHA_INLINE void NiAllRounds2(NiLane& s, NiLane& t, std::index_sequence<G...>)
{
    ((NiRounds<int(G)>(s), NiRounds<int(G)>(t)), ...);
}

// Starts a compression from the chaining registers; the caller has set m0..m3.
KVA_SHA_INLINE void NiStart(NiLane& s, __m128i abcd, __m128i e)
{
    // Group 0 overwrites e1 before anything reads it, so the zero set here never reaches the
    // result.
    s.abcd = abcd;
    s.e0 = e;
    s.e1 = _mm_setzero_si128();
}

// Adds the chaining value back; E keeps the lower lanes of `e` (zeros for our states).
KVA_SHA_INLINE void NiFinish(NiLane& s, __m128i abcd, __m128i e, __m128i& outAbcd, __m128i& outE)
{
    // Group 19 is odd, so e0 holds the ABCD from before the last four rounds; its A rotated by 30
    // bits is the final E, to which the chaining E is added. The chaining inputs are passed by
    // value, so callers may name the same variables as outputs.
    outE = _mm_sha1nexte_epu32(s.e0, e);
    outAbcd = _mm_add_epi32(s.abcd, abcd);
}

KVA_SHA_INLINE __m128i NiLoadAbcd(const std::uint32_t state[5])
{
    // 0x1B reverses the four lanes, moving state[0] from the lowest lane to the top one. The load
    // is unaligned and covers state[0] to state[3]; E is loaded separately.
    return _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
}

// The three zero lanes matter: NiFinish carries them through, and NiSetDigestMessage later
// combines message words into them.
KVA_SHA_INLINE __m128i NiLoadE(const std::uint32_t state[5]) { return _mm_set_epi32(int(state[4]), 0, 0, 0); }

KVA_SHA_INLINE void NiStore(std::uint32_t out[5], __m128i abcd, __m128i e)
{
    // Reversing the lanes a second time restores memory order, so this undoes NiLoadAbcd.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi32(abcd, 0x1B));
    out[4] = std::uint32_t(_mm_extract_epi32(e, 3));
}

// The SHA code keeps message and key words only in vector registers; clear them before
// returning so no secret outlives the call there. Callee-saved registers among them are
// saved and restored around the function by the compiler.
KVA_SHA_INLINE void NiClearRegisters()
{
#if defined(__x86_64__)
    // The clobber list tells the compiler that nothing survives in these registers, and volatile
    // keeps the statement although it has no outputs. Results must therefore be stored before this
    // call.
    __asm__ volatile(
        "pxor %%xmm0, %%xmm0\n\tpxor %%xmm1, %%xmm1\n\tpxor %%xmm2, %%xmm2\n\tpxor %%xmm3, %%xmm3\n\t"
        "pxor %%xmm4, %%xmm4\n\tpxor %%xmm5, %%xmm5\n\tpxor %%xmm6, %%xmm6\n\tpxor %%xmm7, %%xmm7\n\t"
        "pxor %%xmm8, %%xmm8\n\tpxor %%xmm9, %%xmm9\n\tpxor %%xmm10, %%xmm10\n\tpxor %%xmm11, %%xmm11\n\t"
        "pxor %%xmm12, %%xmm12\n\tpxor %%xmm13, %%xmm13\n\tpxor %%xmm14, %%xmm14\n\tpxor %%xmm15, %%xmm15" ::
            : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10", "xmm11", "xmm12",
              "xmm13", "xmm14", "xmm15");
#else
    __asm__ volatile("pxor %%xmm0, %%xmm0\n\tpxor %%xmm1, %%xmm1\n\tpxor %%xmm2, %%xmm2\n\tpxor %%xmm3, %%xmm3\n\t"
                     "pxor %%xmm4, %%xmm4\n\tpxor %%xmm5, %%xmm5\n\tpxor %%xmm6, %%xmm6\n\tpxor %%xmm7, %%xmm7" ::
                         : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7");
#endif
}

KVA_SHA_TARGET void NiCompressBlocks(std::uint32_t state[5], const BYTE* blocks, std::size_t count)
{
    // The mask reverses all 16 bytes at once. That both turns big-endian words into native ones
    // and puts the first word in the top lane, as the round code expects.
    const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607LL, 0x08090A0B0C0D0E0FLL);
    // The chaining value stays in registers from block to block and is written back once after the
    // loop.
    __m128i abcd = NiLoadAbcd(state);
    __m128i e = NiLoadE(state);
    NiLane s;
    for (; count > 0; --count, blocks += 64) {
        const __m128i* p = reinterpret_cast<const __m128i*>(blocks);
        s.m0 = _mm_shuffle_epi8(_mm_loadu_si128(p + 0), byteSwap);
        s.m1 = _mm_shuffle_epi8(_mm_loadu_si128(p + 1), byteSwap);
        s.m2 = _mm_shuffle_epi8(_mm_loadu_si128(p + 2), byteSwap);
        s.m3 = _mm_shuffle_epi8(_mm_loadu_si128(p + 3), byteSwap);
        NiStart(s, abcd, e);
        NiAllRounds(s, std::make_index_sequence<20>());
        NiFinish(s, abcd, e, abcd, e);
    }
    NiStore(state, abcd, e);
    NiClearRegisters();
}

// The message of the block after a key block for a 20-byte value held as ABCD and E
// registers (E's lower lanes zero): the value, the end mark and the 84-byte length.
KVA_SHA_INLINE void NiSetDigestMessage(NiLane& s, __m128i abcd, __m128i e)
{
    // Fills the same sixteen words as FillDigestBlock, four per register: the value takes words 0
    // to 4, the mark word 5, and 672 goes in word 15, the lowest lane of m3.
    s.m0 = abcd;
    // The OR works as a plain insert because e is zero below its top lane; anything left there
    // would corrupt words 5 to 7.
    s.m1 = _mm_or_si128(e, _mm_set_epi32(0, int(0x80000000u), 0, 0));
    s.m2 = _mm_setzero_si128();
    s.m3 = _mm_set_epi32(0, 0, 0, (64 + 20) * 8);
}

// A chain in register form, with u and sum each split into ABCD and E. It is loaded once before a
// run of steps and stored once after it.
struct NiChain {
    __m128i uAbcd, uE, sumAbcd, sumE;
};

KVA_SHA_INLINE NiChain NiLoadChain(const HmacSha1Chain& c)
{
    return NiChain{NiLoadAbcd(c.u), NiLoadE(c.u), NiLoadAbcd(c.sum), NiLoadE(c.sum)};
}

KVA_SHA_INLINE void NiStoreChain(HmacSha1Chain& c, const NiChain& n)
{
    NiStore(c.u, n.uAbcd, n.uE);
    NiStore(c.sum, n.sumAbcd, n.sumE);
}

// Same calculation as PortableAdvanceOne. Key and chain are converted to lane order once, so the
// loop itself does no byte or lane shuffling of them.
KVA_SHA_TARGET void NiAdvanceOne(const HmacSha1Key& key, HmacSha1Chain& chain, int steps)
{
    const __m128i innerAbcd = NiLoadAbcd(key.inner), innerE = NiLoadE(key.inner);
    const __m128i outerAbcd = NiLoadAbcd(key.outer), outerE = NiLoadE(key.outer);
    NiChain c = NiLoadChain(chain);
    NiLane s;
    __m128i hAbcd, hE;
    for (int step = 0; step < steps; ++step) {
        NiSetDigestMessage(s, c.uAbcd, c.uE);
        NiStart(s, innerAbcd, innerE);
        NiAllRounds(s, std::make_index_sequence<20>());
        NiFinish(s, innerAbcd, innerE, hAbcd, hE);

        // The inner result is already in lane order with zeros below E, so it serves directly as
        // the next message.
        NiSetDigestMessage(s, hAbcd, hE);
        NiStart(s, outerAbcd, outerE);
        NiAllRounds(s, std::make_index_sequence<20>());
        NiFinish(s, outerAbcd, outerE, c.uAbcd, c.uE);

        c.sumAbcd = _mm_xor_si128(c.sumAbcd, c.uAbcd);
        c.sumE = _mm_xor_si128(c.sumE, c.uE);
    }
    NiStoreChain(chain, c);
    NiClearRegisters();
}

// Runs s for the first chain and t for the second through identical stages. Both start from the
// same key registers, which the loop never changes.
KVA_SHA_TARGET void NiAdvanceTwo(const HmacSha1Key& key, HmacSha1Chain& first, HmacSha1Chain& second, int steps)
{
    const __m128i innerAbcd = NiLoadAbcd(key.inner), innerE = NiLoadE(key.inner);
    const __m128i outerAbcd = NiLoadAbcd(key.outer), outerE = NiLoadE(key.outer);
    NiChain c = NiLoadChain(first);
    NiChain d = NiLoadChain(second);
    NiLane s, t;
    __m128i hAbcd, hE, gAbcd, gE;
    for (int step = 0; step < steps; ++step) {
        NiSetDigestMessage(s, c.uAbcd, c.uE);
        NiSetDigestMessage(t, d.uAbcd, d.uE);
        NiStart(s, innerAbcd, innerE);
        NiStart(t, innerAbcd, innerE);
        NiAllRounds2(s, t, std::make_index_sequence<20>());
        NiFinish(s, innerAbcd, innerE, hAbcd, hE);
        NiFinish(t, innerAbcd, innerE, gAbcd, gE);

        NiSetDigestMessage(s, hAbcd, hE);
        NiSetDigestMessage(t, gAbcd, gE);
        NiStart(s, outerAbcd, outerE);
        NiStart(t, outerAbcd, outerE);
        NiAllRounds2(s, t, std::make_index_sequence<20>());
        NiFinish(s, outerAbcd, outerE, c.uAbcd, c.uE);
        NiFinish(t, outerAbcd, outerE, d.uAbcd, d.uE);

        c.sumAbcd = _mm_xor_si128(c.sumAbcd, c.uAbcd);
        c.sumE = _mm_xor_si128(c.sumE, c.uE);
        d.sumAbcd = _mm_xor_si128(d.sumAbcd, d.uAbcd);
        d.sumE = _mm_xor_si128(d.sumE, d.uE);
    }
    NiStoreChain(first, c);
    NiStoreChain(second, d);
    NiClearRegisters();
}

// Tests for each instruction set the Ni functions use. __get_cpuid fails when the processor does
// not offer the requested leaf, which counts as no support.
bool CpuHasShaExtensions()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    // Evaluated before the second query, which overwrites c. SSSE3 is needed for the byte shuffle
    // and SSE4.1 for the lane extract.
    const bool sse41 = (c & bit_SSE4_1) != 0 && (c & bit_SSSE3) != 0;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    return sse41 && (b & bit_SHA) != 0;
}

#undef KVA_SHA_INLINE
#undef KVA_SHA_TARGET

#endif // KVA_SHA1_HAVE_SHA_NI

// Relaxed ordering is enough because the flag publishes no other data: both paths give the same
// digests, so a thread that sees a change late still computes correctly.
std::atomic<bool> g_forcePortable{false};

// Registers that did not fit spill onto the stack; after a chain run those slots hold key
// material. Overwrites the stack area that a just-returned callee used.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
void BurnStack()
{
    // Volatile makes each store count as observable, so the loop is kept although nothing reads
    // the array. Being noinline gives the function a frame of its own.
    volatile BYTE area[2048];
    for (std::size_t i = 0; i < sizeof area; ++i) area[i] = 0;
}

} // namespace

// ---------------------------------------------------------------------------------
// Dispatch
// ---------------------------------------------------------------------------------

bool Sha1UsesShaExtensions()
{
#if KVA_SHA1_HAVE_SHA_NI
    // CPUID runs once, on the first call; initialisation of a local static is thread-safe. The
    // flag is read on each call instead, so a switch takes effect at the next compression.
    static const bool present = CpuHasShaExtensions();
    return present && !g_forcePortable.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

void Sha1ForcePortable(bool force) { g_forcePortable.store(force, std::memory_order_relaxed); }

void Sha1CompressBlocks(std::uint32_t state[5], const BYTE* blocks, std::size_t count)
{
#if KVA_SHA1_HAVE_SHA_NI
    // Both paths use the same state layout, so one message may pass from one path to the other
    // between calls.
    if (Sha1UsesShaExtensions()) {
        NiCompressBlocks(state, blocks, count);
        return;
    }
#endif
    PortableCompressBlocks(state, blocks, count);
}

// Hashes one pad block for each half of the key, so the cost of absorbing the key is paid once
// however many steps follow. The key is not read when keyLength is zero.
void HmacSha1PrepareKey(HmacSha1Key* prepared, const BYTE* key, int keyLength)
{
    BYTE digest[20];
    // A 64-byte key is used as it is; one of 65 bytes is replaced by its 20-byte digest, and the
    // pad loop then supplies 44 zero bytes.
    if (keyLength > 64) {
        Sha1Context ctx;
        Sha1Init(&ctx);
        Sha1Update(&ctx, key, keyLength);
        Sha1Final(&ctx, digest);
        WipeSecret(&ctx, sizeof ctx);
        key = digest;
        keyLength = 20;
    }
    BYTE pad[64];
    for (int i = 0; i < 64; ++i) pad[i] = BYTE((i < keyLength ? key[i] : 0) ^ 0x36);
    std::memcpy(prepared->inner, kSha1InitialState, sizeof prepared->inner);
    Sha1CompressBlocks(prepared->inner, pad, 1);
    // 0x36 ^ 0x5C cancels the inner pad and applies the outer one, since k ^ 0x36 ^ 0x36 ^ 0x5C is
    // k ^ 0x5C. The key need not be read again.
    for (int i = 0; i < 64; ++i) pad[i] ^= 0x36 ^ 0x5C;
    std::memcpy(prepared->outer, kSha1InitialState, sizeof prepared->outer);
    Sha1CompressBlocks(prepared->outer, pad, 1);
    WipeSecret(pad, sizeof pad);
    WipeSecret(digest, sizeof digest);
}

// Takes the chains in pairs and a leftover one alone: a count of 5 makes two pair runs and one
// single run. A count of zero or less touches no chain.
void HmacSha1AdvanceChains(const HmacSha1Key& key, HmacSha1Chain* chains, int count, int steps)
{
    if (steps <= 0) return;
#if KVA_SHA1_HAVE_SHA_NI
    if (Sha1UsesShaExtensions()) {
        int i = 0;
        for (; i + 1 < count; i += 2) NiAdvanceTwo(key, chains[i], chains[i + 1], steps);
        if (i < count) NiAdvanceOne(key, chains[i], steps);
        BurnStack();
        return;
    }
#endif
    int i = 0;
    for (; i + 1 < count; i += 2) PortableAdvanceTwo(key, chains[i], chains[i + 1], steps);
    if (i < count) PortableAdvanceOne(key, chains[i], steps);
    BurnStack();
}

// ---------------------------------------------------------------------------------
// Context interface
// ---------------------------------------------------------------------------------

int Sha1Init(Sha1Context* ctx)
{
    // Init must come before the first Update or Final, which read the fields set here. It also
    // clears an earlier error, making the context usable again.
    if (!ctx) return kSha1Null;
    std::memcpy(ctx->state, kSha1InitialState, sizeof ctx->state);
    ctx->lengthLow = 0;
    ctx->lengthHigh = 0;
    ctx->blockIndex = 0;
    ctx->computed = 0;
    ctx->corrupted = 0;
    return kSha1Success;
}

int Sha1Update(Sha1Context* ctx, const BYTE* data, int length)
{
    // Comes before the null checks, so an empty piece succeeds even with null pointers; HmacSha1
    // relies on this for an empty text.
    if (length == 0) return kSha1Success;
    if (!ctx || !data || length < 0) return kSha1Null;
    // Once Final has padded the message, more input cannot be hashed. The error is stored, so a
    // later Final reports it too.
    if (ctx->computed) {
        ctx->corrupted = kSha1StateError;
        return kSha1StateError;
    }
    if (ctx->corrupted) return ctx->corrupted;

    // A message may hold at most 2^64 - 1 bits; input that would pass that is refused.
    const std::uint64_t bits = (std::uint64_t(ctx->lengthHigh) << 32) | ctx->lengthLow;
    // length is positive here and at most 2^31 - 1, so the product stays far below 64 bits.
    const std::uint64_t added = std::uint64_t(length) * 8;
    // An unsigned sum smaller than one of its operands has wrapped round. The counters are updated
    // only after this test passes.
    if (bits + added < bits) {
        ctx->corrupted = 1;
        return ctx->corrupted;
    }
    ctx->lengthLow = std::uint32_t(bits + added);
    ctx->lengthHigh = std::uint32_t((bits + added) >> 32);

    std::size_t remaining = std::size_t(length);
    int index = ctx->blockIndex;
    if (index > 0) {
        // Takes just enough to complete the waiting block: with 60 bytes waiting and 10 new ones,
        // it takes 4, compresses, and leaves 6 for the code below.
        const std::size_t take = remaining < std::size_t(64 - index) ? remaining : std::size_t(64 - index);
        std::memcpy(ctx->block + index, data, take);
        index += int(take);
        data += take;
        remaining -= take;
        if (index < 64) {
            ctx->blockIndex = std::int16_t(index);
            return kSha1Success;
        }
        Sha1CompressBlocks(ctx->state, ctx->block, 1);
        index = 0;
    }
    // Whole blocks are compressed straight from the caller's memory without being copied. Given
    // 200 bytes and an empty buffer, three blocks go through and 8 bytes remain.
    if (remaining >= 64) {
        Sha1CompressBlocks(ctx->state, data, remaining / 64);
        data += remaining & ~std::size_t(63);
        remaining &= 63;
    }
    // At most 63 bytes remain here, so a full block never waits in the buffer; Sha1Final counts on
    // that for its end mark.
    std::memcpy(ctx->block, data, remaining);
    ctx->blockIndex = std::int16_t(remaining);
    return kSha1Success;
}

int Sha1Final(Sha1Context* ctx, BYTE digest[20])
{
    if (!ctx || !digest) return kSha1Null;
    if (ctx->corrupted) return ctx->corrupted;
    // Padding happens once. A repeated call skips it and writes the digest again from the
    // unchanged state.
    if (!ctx->computed) {
        int index = ctx->blockIndex;
        ctx->block[index++] = 0x80;
        // The last 8 bytes of the final block belong to the length. With 55 bytes waiting the mark
        // brings index to 56 and all fits; with 56 it becomes 57, so this block is closed and
        // another one carries the length.
        if (index > 56) {
            std::memset(ctx->block + index, 0, std::size_t(64 - index));
            Sha1CompressBlocks(ctx->state, ctx->block, 1);
            index = 0;
        }
        std::memset(ctx->block + index, 0, std::size_t(56 - index));
        StoreBigEndian(ctx->block + 56, ctx->lengthHigh);
        StoreBigEndian(ctx->block + 60, ctx->lengthLow);
        Sha1CompressBlocks(ctx->state, ctx->block, 1);
        // Clears message bytes left in the buffer. The state stays, since it is the digest that
        // later calls return.
        WipeSecret(ctx->block, sizeof ctx->block);
        ctx->blockIndex = 0;
        ctx->lengthLow = 0;
        ctx->lengthHigh = 0;
        ctx->computed = 1;
    }
    for (int i = 0; i < 5; ++i) StoreBigEndian(digest + 4 * i, ctx->state[i]);
    return kSha1Success;
}

// ---------------------------------------------------------------------------------
// HMAC-SHA1
// ---------------------------------------------------------------------------------

int HmacSha1(const BYTE* text, int textLength, const BYTE* key, int keyLength, BYTE digest[20])
{
    // All arguments are checked before anything is written, so a refused call leaves digest alone.
    // A null text or key is accepted when its length is zero.
    if (!digest || textLength < 0 || keyLength < 0 || (!text && textLength > 0) || (!key && keyLength > 0))
        return kSha1Null;

    Sha1Context ctx;
    BYTE keyDigest[20];
    if (keyLength > 64) {
        Sha1Init(&ctx);
        Sha1Update(&ctx, key, keyLength);
        Sha1Final(&ctx, keyDigest);
        key = keyDigest;
        keyLength = 20;
    }

    BYTE pad[64];
    BYTE innerDigest[20];
    for (int i = 0; i < 64; ++i) pad[i] = BYTE((i < keyLength ? key[i] : 0) ^ 0x36);
    Sha1Init(&ctx);
    Sha1Update(&ctx, pad, 64);
    // The text follows exactly one full pad block, so its whole blocks can be compressed in place.
    Sha1Update(&ctx, text, textLength);
    Sha1Final(&ctx, innerDigest);

    for (int i = 0; i < 64; ++i) pad[i] ^= 0x36 ^ 0x5C;
    // A fresh start is required: after the inner Final the context counts as computed and would
    // refuse the outer pad.
    Sha1Init(&ctx);
    Sha1Update(&ctx, pad, 64);
    Sha1Update(&ctx, innerDigest, 20);
    const int result = Sha1Final(&ctx, digest);

    // Sha1Final clears only the block buffer, so the chaining state is wiped here with the rest of
    // the context.
    WipeSecret(&ctx, sizeof ctx);
    WipeSecret(pad, sizeof pad);
    WipeSecret(innerDigest, sizeof innerDigest);
    WipeSecret(keyDigest, sizeof keyDigest);
    return result;
}
