// Digests, HMAC, PBKDF2 / WPA key derivation and hex key conversion.

#include "station/crypto/HexKey.h"
#include "station/crypto/Md5.h"
#include "station/crypto/Pbkdf2.h"
#include "station/crypto/Sha1.h"

#ifdef _WIN32
#include <windows.h> // our headers must sit next to it; BYTE is the same type in both
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Writes two lower-case digits per byte, high half first, so expected digests in the tests must be
// lower case.
std::string ToHex(const BYTE* data, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < size; ++i) {
        s += digits[data[i] >> 4];
        s += digits[data[i] & 15];
    }
    return s;
}

// The pointer is valid only while the string lives. A temporary passed directly in a call lasts
// until that full statement ends, which is enough for the uses below.
const BYTE* AsBytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }

// Hashes the message in a single Update. It uses EXPECT rather than ASSERT because the fatal form
// can only be used in functions returning void.
std::string Sha1Hex(const std::string& message)
{
    Sha1Context ctx;
    BYTE digest[20];
    EXPECT_EQ(Sha1Init(&ctx), 0);
    EXPECT_EQ(Sha1Update(&ctx, AsBytes(message), int(message.size())), 0);
    EXPECT_EQ(Sha1Final(&ctx, digest), 0);
    return ToHex(digest, 20);
}

// Runs each test once on the portable code and once on the SHA extensions (where the
// processor has them), so both must reproduce the published vectors.
class BothSha1Paths : public ::testing::TestWithParam<bool> {
protected:
    // A parameter of true forces the portable code; false leaves the choice automatic, which is
    // also portable where the processor lacks the extensions.
    void SetUp() override { Sha1ForcePortable(GetParam()); }
    // The switch is process-wide, so it is reset after each test, including one that ended in a
    // failed ASSERT.
    void TearDown() override { Sha1ForcePortable(false); }
};

// Supplies the readable suffix of each test's name in place of a bare index.
std::string PathName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Portable" : "Automatic"; }

// ---------------------------------------------------------------------------------
// SHA-1
// ---------------------------------------------------------------------------------

class Sha1Vectors : public BothSha1Paths {};

// The messages reach different padding cases: the empty one is padding alone, and the 56-byte one
// leaves no room for the length and needs a second block.
TEST_P(Sha1Vectors, ReproduceFipsAndRfc3174Digests)
{
    struct Case {
        std::string message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case& c : cases) EXPECT_EQ(Sha1Hex(c.message), c.digest) << "message length " << c.message.size();

    // 640 bytes are exactly ten blocks, so the padding has to form a block of its own.
    std::string repeated;
    for (int i = 0; i < 80; ++i) repeated += "01234567";
    EXPECT_EQ(Sha1Hex(repeated), "dea356a2cddd90c7a7ecedc5ebb563934f460452");
}

// Splitting the message must not matter. Each run ends with the same digest, whichever mix of
// buffered and direct compression Sha1Update goes through.
TEST_P(Sha1Vectors, PiecewiseInputGivesTheSameDigest)
{
    const std::string million(1000000, 'a');
    // The sizes sit around the edges of the 64-byte block: 63 leaves one byte to fill, 64 never
    // uses the partial buffer, 65 shifts the fill by one each time, and 4099 mixes multi-block
    // runs with leftovers.
    for (int piece : {1, 7, 55, 56, 63, 64, 65, 1000, 4099}) {
        Sha1Context ctx;
        Sha1Init(&ctx);
        for (std::size_t at = 0; at < million.size(); at += std::size_t(piece)) {
            // The last piece may be shorter: pieces of 7 cover 999999 bytes and leave one.
            const int n = int(std::min<std::size_t>(std::size_t(piece), million.size() - at));
            ASSERT_EQ(Sha1Update(&ctx, AsBytes(million) + at, n), 0);
        }
        BYTE digest[20];
        ASSERT_EQ(Sha1Final(&ctx, digest), 0);
        EXPECT_EQ(ToHex(digest, 20), "34aa973cd4c4daa4f61eeb2bdbad27316534016f") << "pieces of " << piece;
    }
}

// Bool() supplies false and true, so each test in the suite is run as Automatic and as Portable.
INSTANTIATE_TEST_SUITE_P(Paths, Sha1Vectors, ::testing::Bool(), PathName);

// The first Final pads the message and the second only writes the state out again. Input after
// that puts the context in an error state that lasts until Init.
TEST(Sha1Context, FinalIsRepeatableAndLaterInputIsAStateError)
{
    Sha1Context ctx;
    Sha1Init(&ctx);
    Sha1Update(&ctx, AsBytes(std::string("abc")), 3);
    BYTE first[20], second[20];
    ASSERT_EQ(Sha1Final(&ctx, first), 0);
    ASSERT_EQ(Sha1Final(&ctx, second), 0);
    EXPECT_EQ(ToHex(first, 20), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ToHex(second, 20), ToHex(first, 20));

    // 3 is kSha1StateError. The code is also kept in the context, which makes the next Final fail.
    EXPECT_EQ(Sha1Update(&ctx, AsBytes(std::string("d")), 1), 3);
    EXPECT_EQ(ctx.corrupted, 3);
    BYTE untouched[20];
    // The fill pattern shows whether the failing Final writes anything: 20 untouched bytes of 0xEE
    // print as forty letters e.
    std::memset(untouched, 0xEE, sizeof untouched);
    EXPECT_EQ(Sha1Final(&ctx, untouched), 3);
    EXPECT_EQ(ToHex(untouched, 20), std::string(40, 'e'));

    // Init starts afresh.
    EXPECT_EQ(Sha1Init(&ctx), 0);
    // With no Update since Init, this must be the digest of the empty message, showing that
    // neither "abc" nor the error survived.
    EXPECT_EQ(Sha1Final(&ctx, first), 0);
    EXPECT_EQ(ToHex(first, 20), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

// Return code 1 is kSha1Null, which covers negative lengths as well as null pointers.
TEST(Sha1Context, NullPointersAndBadLengths)
{
    Sha1Context ctx;
    BYTE digest[20];
    const BYTE data[1] = {'x'};
    EXPECT_EQ(Sha1Init(nullptr), 1);
    ASSERT_EQ(Sha1Init(&ctx), 0);
    EXPECT_EQ(Sha1Update(nullptr, data, 1), 1);
    EXPECT_EQ(Sha1Update(&ctx, nullptr, 1), 1);
    EXPECT_EQ(Sha1Update(&ctx, data, -1), 1);
    // Zero length is tested before the pointers, so this call succeeds even without a context.
    EXPECT_EQ(Sha1Update(nullptr, nullptr, 0), 0);
    EXPECT_EQ(Sha1Final(nullptr, digest), 1);
    EXPECT_EQ(Sha1Final(&ctx, nullptr), 1);
    // None of the refused calls changed the message.
    ASSERT_EQ(Sha1Final(&ctx, digest), 0);
    // This is the digest of the empty message, so no byte and no length was counted by the refused
    // calls.
    EXPECT_EQ(ToHex(digest, 20), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

// Writes the length counters directly, because reaching the limit by hashing would take about 2^61
// bytes.
TEST(Sha1Context, MessageBeyondTheLengthLimitCorruptsTheContext)
{
    Sha1Context ctx;
    Sha1Init(&ctx);
    ctx.lengthHigh = 0xFFFFFFFFu;
    // The counter stands at 2^64 - 16 bits. The first byte brings it to 2^64 - 8, which still
    // fits; the second would bring it to 2^64, which wraps to zero and is refused.
    ctx.lengthLow = 0xFFFFFFF0u; // two bytes below 2^64 bits
    const BYTE data[1] = {'x'};
    EXPECT_EQ(Sha1Update(&ctx, data, 1), 0);
    EXPECT_EQ(Sha1Update(&ctx, data, 1), 1);
    EXPECT_EQ(ctx.corrupted, 1);
    // The error is sticky: this call returns the stored code without trying the length again.
    EXPECT_EQ(Sha1Update(&ctx, data, 1), 1);
    BYTE digest[20];
    std::memset(digest, 0xEE, sizeof digest);
    EXPECT_EQ(Sha1Final(&ctx, digest), 1);
    EXPECT_EQ(ToHex(digest, 20), std::string(40, 'e'));
}

// Lengths 0 to 1100 cover each possible remainder of a 64-byte block, with up to 17 whole blocks
// in front. The comparison needs no published digests.
TEST(Sha1Paths, PortableAndShaExtensionCodeAgreeOnEveryLength)
{
    std::string message;
    // 131 is odd, so the low byte takes all 256 values before repeating, and neighbouring blocks
    // differ.
    for (int i = 0; i < 1100; ++i) message += char((i * 131 + 7) & 0xFF);
    for (std::size_t length = 0; length <= message.size(); ++length) {
        const std::string part = message.substr(0, length);
        Sha1ForcePortable(true);
        const std::string portable = Sha1Hex(part);
        // Automatic choice is restored before the assertion, so a failure that leaves the loop
        // does not keep the portable code forced for later tests.
        Sha1ForcePortable(false);
        ASSERT_EQ(Sha1Hex(part), portable) << "length " << length;
    }
}

// ---------------------------------------------------------------------------------
// HMAC-SHA1
// ---------------------------------------------------------------------------------

class HmacVectors : public BothSha1Paths {};

TEST_P(HmacVectors, ReproduceRfc2202)
{
    // The 25-byte key 0x01 to 0x19 of the fourth case.
    Bytes key4;
    for (int i = 1; i <= 25; ++i) key4.push_back(BYTE(i));
    struct Case {
        Bytes key;
        std::string text;
        const char* digest;
    };
    // Keys of 4, 20 and 25 bytes are padded with zeros to the block size; the 80-byte keys exceed
    // 64 bytes and are first replaced by their digest. The truncation case is compared over all 20
    // bytes.
    const Case cases[] = {
        {Bytes(20, 0x0b), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {Bytes{'J', 'e', 'f', 'e'}, "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {Bytes(20, 0xaa), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {key4, std::string(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {Bytes(20, 0x0c), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {Bytes(80, 0xaa), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {Bytes(80, 0xaa), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    // Counts the cases from 1 so that a failure message names the RFC's own number.
    int number = 1;
    for (const Case& c : cases) {
        BYTE digest[20];
        EXPECT_EQ(HmacSha1(AsBytes(c.text), int(c.text.size()), c.key.data(), int(c.key.size()), digest), 0);
        EXPECT_EQ(ToHex(digest, 20), c.digest) << "RFC 2202 case " << number;
        ++number;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, HmacVectors, ::testing::Bool(), PathName);

// Each refused call lacks one pointer that its length says is needed, or the output. The buffer is
// checked once after all three, so none of them may write.
TEST(Hmac, RefusesNullPointersWithoutWriting)
{
    const BYTE key[4] = {'J', 'e', 'f', 'e'};
    BYTE digest[20];
    std::memset(digest, 0xEE, sizeof digest);
    EXPECT_EQ(HmacSha1(nullptr, 5, key, 4, digest), 1);
    EXPECT_EQ(HmacSha1(key, 4, nullptr, 5, digest), 1);
    EXPECT_EQ(HmacSha1(key, 4, key, 4, nullptr), 1);
    EXPECT_EQ(ToHex(digest, 20), std::string(40, 'e'));
    // Empty text and key are valid input.
    EXPECT_EQ(HmacSha1(nullptr, 0, nullptr, 0, digest), 0);
    // The HMAC of an empty text under an empty key, where both pads are built from zero bytes
    // alone.
    EXPECT_EQ(ToHex(digest, 20), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
}

// ---------------------------------------------------------------------------------
// PBKDF2 and the WPA passphrase mapping
// ---------------------------------------------------------------------------------

class Pbkdf2Vectors : public BothSha1Paths {};

TEST_P(Pbkdf2Vectors, WpaPassphraseToPskReproducesIeee80211iVectors)
{
    struct Case {
        std::string passphrase, ssid;
        const char* out40; // PSK (32 bytes) followed by the rest of block 2
    };
    const Case cases[] = {
        {"password", "IEEE", "f42cdc09fab278fa8b800f31ea30a9a74382757c0d1c059f85f06f15f50bca6edd6bec60fc83017c"},
        {"ThisIsAPassword", "ThisIsASSID",
         "0dc0d6eb90555ed6419756b9a15ec3e3209b63df707dd508d14581f8982721afcac2806de3fd47a8"},
        {std::string(32, 'a'), std::string(32, 'Z'),
         "becb93866bb8c3832cb777c2f559807c8c59afcb6eae734885001300a981cc621d20bd880f552cbb"},
        // Longest accepted passphrase; no lower limit on the passphrase here.
        {"012345678901234567890123456789012345678901234567890123456789abc", std::string(32, 'x'),
         "4c40f27488b62757893453a798fae20fed507a4639c017e6367fb7ca162f63c4d8a82467067f4c06"},
        {"", "IEEE", "17eecc38ea2a55a6ca1f40b11a915bf8262b9014219b88565b652c7c629d6bd0f74e1f4decd5d276"},
    };
    for (const Case& c : cases) {
        // 40 bytes for the two 20-byte blocks and 4 more as a guard, which must keep their fill.
        BYTE out[44];
        std::memset(out, 0xEE, sizeof out);
        ASSERT_EQ(
            WpaPassphraseToPsk(c.passphrase.c_str(), int(c.passphrase.size()), c.ssid.c_str(), int(c.ssid.size()), out),
            1);
        EXPECT_EQ(ToHex(out, 40), c.out40) << c.passphrase << " / " << c.ssid;
        EXPECT_EQ(ToHex(out + 40, 4), "eeeeeeee") << "wrote past 40 bytes";
    }
}

// Checks single derived blocks, so the iteration count and block index can be varied independently
// of the fixed WPA mapping.
TEST_P(Pbkdf2Vectors, BlockFunctionReproducesRfc6070)
{
    struct Case {
        std::string password, salt;
        int iterations, block;
        const char* out;
    };
    // The strings with embedded zero bytes are built with an explicit length, since construction
    // from a plain literal would stop at the first zero.
    const Case cases[] = {
        {"password", "salt", 1, 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 1, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 1, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        // 36-byte salt, blocks 1 and 2 (the published key is their first 25 bytes).
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 1,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a96"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 2, "4cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 1, "56fa6aa75548099dcc37d7f03425e0c3"},
        // Block index as four big-endian bytes.
        {"password", "salt", 1, 7, "e1eda5012c57b196c69eabe7f5ddb73c3f4a372a"},
        // A password longer than the HMAC block is hashed first; a salt longer than one block.
        {std::string(100, 'L'), "salt", 3, 1, "664bfed60685491d39cbbe6e70e6968d9df98714"},
        {"password", std::string(100, 's'), 2, 1, "60a6d9ac0317dd4806e763ec6ba20d9ebf442818"},
    };
    for (const Case& c : cases) {
        BYTE out[20];
        Pbkdf2Sha1Block(c.password.data(), int(c.password.size()), AsBytes(c.salt), int(c.salt.size()), c.iterations,
                        c.block, out);
        // An expected value may be shorter than a block, and only that many leading bytes are
        // compared. For block 2 that is 5 bytes, which with the 20 of block 1 make up the 25-byte
        // key.
        const std::string expected = c.out;
        EXPECT_EQ(ToHex(out, expected.size() / 2), expected)
            << c.password.size() << "-byte password, " << c.iterations << " iterations, block " << c.block;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, Pbkdf2Vectors, ::testing::Bool(), PathName);

// Each case breaks one rule while the other arguments stay valid, so a refusal can only come from
// that rule. The lengths 64 and 33 are one above the longest accepted ones, 63 and 32.
TEST(WpaPassphraseToPsk, RefusedInputLeavesTheBufferUntouched)
{
    // These strings are named variables because the cases keep raw pointers into them.
    const std::string passphrase64(64, 'p');
    const std::string ssid33(33, 's');
    struct Case {
        const char* passphrase;
        int passphraseLength;
        const char* ssid;
        int ssidLength;
        const char* what;
    };
    const Case cases[] = {
        {passphrase64.c_str(), 64, "IEEE", 4, "64-character passphrase"},
        {"password", 8, ssid33.c_str(), 33, "33-byte SSID"},
        {nullptr, 8, "IEEE", 4, "null passphrase"},
        {"password", 8, nullptr, 4, "null SSID"},
        {"password", -1, "IEEE", 4, "negative passphrase length"},
        {"password", 8, "IEEE", -1, "negative SSID length"},
    };
    for (const Case& c : cases) {
        BYTE out[40];
        // Refilled for each case, so a write is blamed on the call that made it.
        std::memset(out, 0xEE, sizeof out);
        EXPECT_EQ(WpaPassphraseToPsk(c.passphrase, c.passphraseLength, c.ssid, c.ssidLength, out), 0) << c.what;
        EXPECT_EQ(ToHex(out, 40), std::string(80, 'e')) << c.what;
    }
    // A null output must be reported by the return value too; there is no buffer to inspect.
    EXPECT_EQ(WpaPassphraseToPsk("password", 8, "IEEE", 4, nullptr), 0);
}

// No return value is looked at here, so the unchanged fill pattern is what shows that the calls
// were refused.
TEST(Pbkdf2Sha1Block, RefusedInputLeavesTheBufferUntouched)
{
    BYTE out[20];
    std::memset(out, 0xEE, sizeof out);
    Pbkdf2Sha1Block(nullptr, 4, AsBytes(std::string("salt")), 4, 1, 1, out);
    Pbkdf2Sha1Block("pass", 4, nullptr, 4, 1, 1, out);
    Pbkdf2Sha1Block("pass", -4, AsBytes(std::string("salt")), 4, 1, 1, out);
    EXPECT_EQ(ToHex(out, 20), std::string(40, 'e'));
}

// An iteration count of zero must still give the result of one HMAC, not an empty or zero block.
TEST(Pbkdf2Sha1Block, FewerThanOneIterationCountsAsOne)
{
    BYTE one[20], zero[20];
    Pbkdf2Sha1Block("password", 8, AsBytes(std::string("salt")), 4, 1, 1, one);
    Pbkdf2Sha1Block("password", 8, AsBytes(std::string("salt")), 4, 0, 1, zero);
    EXPECT_EQ(ToHex(zero, 20), ToHex(one, 20));
}

TEST(Pbkdf2Paths, PortableAndShaExtensionCodeAgree)
{
    // Both WPA blocks run side by side on the SHA extensions; a single block alone.
    const std::string passphrases[] = {"", "x", "correct horse battery staple", std::string(63, '\x9c')};
    for (const std::string& p : passphrases)
        for (int ssidLength : {0, 1, 13, 32}) {
            // The letter varies with the length: 13 gives thirteen times 'N', and 32 gives 'G',
            // because 32 % 26 is 6. Length 0 makes an empty SSID.
            const std::string ssid(std::size_t(ssidLength), char('A' + ssidLength % 26));
            BYTE portable[40], automatic[40];
            // The portable result is taken first as the reference, then the same input goes
            // through the automatic choice.
            Sha1ForcePortable(true);
            ASSERT_EQ(WpaPassphraseToPsk(p.data(), int(p.size()), ssid.data(), ssidLength, portable), 1);
            Sha1ForcePortable(false);
            ASSERT_EQ(WpaPassphraseToPsk(p.data(), int(p.size()), ssid.data(), ssidLength, automatic), 1);
            EXPECT_EQ(ToHex(automatic, 40), ToHex(portable, 40)) << p.size() << "/" << ssidLength;

            Sha1ForcePortable(true);
            // A lone block with 100 iterations exercises the single-chain code. It fills only the
            // first 20 bytes of the buffers, so only those are compared.
            Pbkdf2Sha1Block(p.data(), int(p.size()), AsBytes(ssid), ssidLength, 100, 3, portable);
            Sha1ForcePortable(false);
            Pbkdf2Sha1Block(p.data(), int(p.size()), AsBytes(ssid), ssidLength, 100, 3, automatic);
            EXPECT_EQ(ToHex(automatic, 20), ToHex(portable, 20)) << p.size() << "/" << ssidLength;
        }
}

// ---------------------------------------------------------------------------------
// MD5
// ---------------------------------------------------------------------------------

TEST(Md5, DigestOfStringReproducesRfc1321Suite)
{
    struct Case {
        const char* text;
        const char* digest;
    };
    // The last two texts are the longer ones: 62 bytes leave no room for the length in the first
    // block, and 80 bytes spill over into a second block.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        BYTE digest[16];
        Md5DigestOfString(c.text, digest);
        EXPECT_EQ(ToHex(digest, 16), c.digest) << '"' << c.text << '"';
    }
}

TEST(Md5, PiecewiseInputGivesTheSameDigest)
{
    const std::string million(1000000, 'a');
    // The sizes surround the point where the padding needs an extra block (55 and 56) and the
    // block size itself (63 to 65); 1000000 passes the whole message in one call.
    for (unsigned piece : {1u, 55u, 56u, 63u, 64u, 65u, 1000u, 1000000u}) {
        Md5Context ctx;
        Md5ContextInit(&ctx);
        for (std::size_t at = 0; at < million.size(); at += piece)
            Md5ContextUpdate(&ctx, AsBytes(million) + at, unsigned(std::min<std::size_t>(piece, million.size() - at)));
        BYTE digest[16];
        Md5ContextFinal(digest, &ctx);
        EXPECT_EQ(ToHex(digest, 16), "7707d6ae4e027c70eea2a935c2296f21") << "pieces of " << piece;
    }
}

// Final must leave nothing behind, neither buffered text nor chaining state.
TEST(Md5, FinalZeroesTheWholeContext)
{
    Md5Context ctx;
    Md5ContextInit(&ctx);
    // 51 bytes are less than one 64-byte block, so the text waits in the context's buffer until
    // Final.
    const std::string text = "secret key material that partly stays in the buffer";
    Md5ContextUpdate(&ctx, AsBytes(text), unsigned(text.size()));
    BYTE digest[16];
    Md5ContextFinal(digest, &ctx);
    // Looks at the context as raw bytes so that each field is covered, whatever its name.
    const BYTE* raw = reinterpret_cast<const BYTE*>(&ctx);
    // Two digits for each of 88 bytes: this also fixes the size of the context, and a changed
    // layout would fail here.
    EXPECT_EQ(ToHex(raw, sizeof ctx), std::string(2 * 88, '0'));
}

// ---------------------------------------------------------------------------------
// Hexadecimal key text
// ---------------------------------------------------------------------------------

TEST(HexKeyToBytes, PlacesBytesByOrientation)
{
    // Digits are paired from the end of the text, so "ABC" yields bc and then 0a. fromFront places
    // the last pair at the start of the output; otherwise it goes at the end.
    struct Case {
        std::string text;
        int outLength;
        bool fromFront;
        const char* expected;
    };
    const Case cases[] = {
        {"1A2b", 2, false, "1a2b"}, // text order
        {"1A2b", 2, true, "2b1a"}, // reversed
        {"ABC", 2, false, "0abc"}, // odd leading digit stands alone
        {"ABC", 2, true, "bc0a"},
        {"12", 4, false, "00000012"}, // short text right-aligned
        {"12", 4, true, "12000000"},
        {"112233", 2, false, "2233"}, // output used up: the last digits win
        {"112233", 2, true, "3322"},
        {"", 3, false, "000000"},
        {"abcdef", 3, false, "abcdef"}, // case does not matter
        {"ABCDEF", 3, false, "abcdef"},
        {"aBcDeF", 3, true, "efcdab"},
        {"0123456789abcdef0123456789ABCDEF0123456789abcdef0123456789ABCDEF", 32, false,
         "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"},
    };
    for (const Case& c : cases) {
        BYTE out[40];
        std::memset(out, 0xEE, sizeof out);
        // The function returns the output pointer it was given.
        EXPECT_EQ(HexKeyToBytes(c.text.data(), int(c.text.size()), out, c.outLength, c.fromFront), out);
        EXPECT_EQ(ToHex(out, std::size_t(c.outLength)), c.expected) << c.text << (c.fromFront ? " front" : " back");
        // The four bytes after outLength must keep their fill. The longest case writes 32 bytes,
        // so the 40-byte buffer leaves room for this check.
        EXPECT_EQ(ToHex(out + c.outLength, 4), "eeeeeeee") << c.text << ": wrote past outLength";
    }
}

TEST(HexKeyToBytes, DigitValuesAreNotValidated)
{
    // 'g' counts 16 and 'z' 35; the byte is taken modulo 256: 'z','z' -> 35 * 16 + 35 = 595.
    BYTE out[2];
    HexKeyToBytes("0gzz", 4, out, 2, false);
    // "0g" is 0 * 16 + 16 = 0x10, and 595 - 2 * 256 = 83 = 0x53.
    EXPECT_EQ(ToHex(out, 2), "1053");
}

TEST(HexKeyToBytes, NothingToWriteInto)
{
    BYTE out[2] = {0xEE, 0xEE};
    // With an output length of zero the pointer still comes back, and neither byte changes.
    EXPECT_EQ(HexKeyToBytes("1234", 4, out, 0, false), out);
    EXPECT_EQ(ToHex(out, 2), "eeee");
    // A null text behaves like an empty one: the output is filled with zeros, even though the
    // length given is 4.
    EXPECT_EQ(HexKeyToBytes(nullptr, 4, out, 2, false), out);
    EXPECT_EQ(ToHex(out, 2), "0000");
}

} // namespace
