// The certificate list on the test prefix's personal store.

#include "wlanwrap/PelCertList.h"
#include "wlanwrap/tests/TestCertificates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Table {
    char rows[64][128];
    // The 0xCC fill makes a write visible, even a lone terminator in a row that should stay
    // unused.
    Table() { std::memset(rows, 0xCC, sizeof rows); }
    bool Untouched(int from) const
    {
        for (int r = from; r < 64; ++r)
            for (char c : rows[r])
                if (static_cast<unsigned char>(c) != 0xCC) return false;
        return true;
    }
};

TEST(PelCertList, AnEmptyStoreListsNothingAndWritesNoRow)
{
    MyStoreCertificates store;
    Table table;
    EXPECT_EQ(0, PelInitCertList(table.rows));
    EXPECT_TRUE(table.Untouched(0));
    EXPECT_TRUE(PelCertList().empty());
    // An empty result still counts as built, so the flag cannot be derived from the list's size.
    EXPECT_TRUE(PelCertListBuilt());
}

TEST(PelCertList, RowsQuoteSubjectAndIssuerInStoreOrderAndRebuildAlike)
{
    MyStoreCertificates store;
    const std::vector<BYTE> alice = store.Add("Alice", "Corp CA");
    const std::vector<BYTE> bob = store.Add("Bob", "Corp CA");
    // The comparisons below read 20 bytes from each hash, so the lengths are checked first.
    ASSERT_EQ(20u, alice.size());
    ASSERT_EQ(20u, bob.size());
    Table first;
    ASSERT_EQ(2, PelInitCertList(first.rows));
    EXPECT_TRUE(first.Untouched(2));
    const std::vector<std::string> rows = {first.rows[0], first.rows[1]};
    // Either order passes, because the test does not rely on how the store enumerates its
    // certificates.
    EXPECT_TRUE((rows == std::vector<std::string>{"\"Alice \"Corp CA\"", "\"Bob \"Corp CA\""}) ||
                (rows == std::vector<std::string>{"\"Bob \"Corp CA\"", "\"Alice \"Corp CA\""}))
        << rows[0] << " | " << rows[1];

    // The descriptions follow the rows' order.
    for (size_t i = 0; i < 2; ++i) {
        const CertDesc& desc = PelCertList()[i];
        // The row text decides which hash is expected at this index, which ties description i to
        // row i in both orders.
        const std::vector<BYTE>& hash = rows[i] == "\"Alice \"Corp CA\"" ? alice : bob;
        ASSERT_EQ(20u, desc.hashLength);
        EXPECT_EQ(0, std::memcmp(hash.data(), desc.hash, 20)) << i;
        EXPECT_EQ(0u, desc.hasFriendlyName);
        EXPECT_STRNE("", desc.expiry);
    }

    Table second;
    ASSERT_EQ(2, PelInitCertList(second.rows));
    EXPECT_EQ(0, std::memcmp(first.rows, second.rows, 2 * 128));
    // Still two: a second call replaces the list instead of appending to it.
    EXPECT_EQ(2u, PelCertList().size());
    PelClearCertList();
    EXPECT_TRUE(PelCertList().empty());
}

TEST(PelCertList, AFriendlyNameIsKeptAsTheStoreHoldsIt)
{
    MyStoreCertificates store;
    ASSERT_FALSE(store.Add("Carol", "Corp CA", L"Carol at work").empty());
    Table table;
    ASSERT_EQ(1, PelInitCertList(table.rows));
    // The reference points into the shared list, so it is used before the list is cleared.
    const CertDesc& desc = PelCertList().front();
    EXPECT_EQ(1u, desc.hasFriendlyName);
    EXPECT_EQ(std::wstring(L"Carol at work"), desc.friendlyName);
    PelClearCertList();
}

TEST(PelCertList, LongNamesAreCutTo127Characters)
{
    MyStoreCertificates store;
    ASSERT_FALSE(store.Add(std::string(100, 's'), std::string(100, 'i')).empty());
    Table table;
    ASSERT_EQ(1, PelInitCertList(table.rows));
    const std::string row = table.rows[0];
    // 127 characters leave one byte of the 128-byte row for the terminator.
    EXPECT_EQ(127u, row.size());
    // The cut falls in the issuer: 1 quote + 100 + space and quote + 24 = 127.
    EXPECT_EQ("\"" + std::string(100, 's') + " \"" + std::string(24, 'i'), row);
    PelClearCertList();
}

} // namespace
