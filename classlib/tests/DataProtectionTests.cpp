// Secrets protected for the current user: the blob hides them, turns back whole, and a blob
// that is not ours, damaged or too big for the buffer gives nothing but zeros.
#include <gtest/gtest.h>

#include <windows.h>

#include <wincrypt.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "classlib/DataProtection.h"

TEST(DataProtection, BlobHidesTheSecretAndTurnsBackWhole)
{
    const char secret[] = "kva-secret-text-0123456789";
    // Holds a byte beforehand: a blob appended after it, instead of replacing it, would not turn
    // back below.
    std::vector<BYTE> blob = {0xEE};
    // sizeof counts the closing null, 27 bytes in all, so the text that comes back can be compared
    // as a C string.
    ASSERT_TRUE(ProtectForUser(secret, sizeof secret, L"test", &blob));
    ASSERT_GT(blob.size(), sizeof secret);
    EXPECT_EQ(std::string::npos, std::string(blob.begin(), blob.end()).find("kva-secret"));

    char out[64];
    std::memset(out, 0xCC, sizeof out);
    size_t length = 99;
    ASSERT_TRUE(UnprotectForUser(blob.data(), blob.size(), out, sizeof out, &length));
    EXPECT_EQ(sizeof secret, length);
    EXPECT_STREQ(secret, out);
    // The buffer was filled with 0xCC, so the 37 bytes after the secret are zero only if the call
    // wrote them.
    EXPECT_TRUE(std::all_of(out + sizeof secret, out + sizeof out, [](char c) { return c == 0; }));
}

TEST(DataProtection, ABlobThatIsNotOursGivesZeros)
{
    const char secret[] = "kva-secret-text";
    std::vector<BYTE> blob;
    ASSERT_TRUE(ProtectForUser(secret, sizeof secret, L"test", &blob));
    std::vector<BYTE> damaged = blob;
    damaged.back() ^= 0x5A; // the signature at its end
    std::vector<BYTE> otherUsers; // protected with a secret this program does not have
    {
        char entropy[] = "another user";
        // Extra entropy must be given again to unprotect. Using it makes a blob that the same
        // account cannot open without it, so no second account is needed.
        DATA_BLOB extra = {sizeof entropy, reinterpret_cast<BYTE*>(entropy)};
        DATA_BLOB in = {sizeof secret, reinterpret_cast<BYTE*>(const_cast<char*>(secret))};
        DATA_BLOB out = {};
        ASSERT_TRUE(CryptProtectData(&in, L"other", &extra, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out));
        otherUsers.assign(out.pbData, out.pbData + out.cbData);
        // CryptProtectData allocates the output and leaves it to the caller to free, hence the
        // copy first.
        LocalFree(out.pbData);
    }
    struct Case {
        const char* what;
        std::vector<BYTE> blob;
        size_t capacity;
    };
    // The secret takes 16 bytes with its null, so a capacity of 15 is one short although that blob
    // is intact.
    const Case cases[] = {
        {"damaged", damaged, 32},
        {"another user's", otherUsers, 32},
        {"empty", {}, 32},
        {"larger than the buffer", blob, sizeof secret - 1},
    };
    for (const Case& c : cases) {
        char out[32];
        std::memset(out, 0xCC, sizeof out);
        // A length no case expects, so that one left unwritten shows.
        size_t length = 99;
        EXPECT_FALSE(UnprotectForUser(c.blob.data(), c.blob.size(), out, c.capacity, &length)) << c.what;
        EXPECT_EQ(0u, length) << c.what;
        // Only the capacity passed in is checked; in the last case the call was told of 15 of the
        // 32 bytes.
        EXPECT_TRUE(std::all_of(out, out + c.capacity, [](char ch) { return ch == 0; })) << c.what;
    }
}
