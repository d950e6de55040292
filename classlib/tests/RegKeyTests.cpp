#include <gtest/gtest.h>

#include <cstring>

#include "classlib/ClassLib.h"

namespace {

const char kTestKey[] = "Software\\KvaClasslibTest";

class RegKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey);
        ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_CURRENT_USER, kTestKey));
    }
    void TearDown() override
    {
        key.Close();
        EXPECT_EQ(ERROR_SUCCESS, ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey));
    }
    CRegKey key;
};

TEST_F(RegKeyTest, StringRoundTripAndBufferSizes)
{
    ASSERT_EQ(ERROR_SUCCESS, key.SetStringValue("Name", "ZxWLan"));

    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    ULONG chars = sizeof buffer;
    ASSERT_EQ(ERROR_SUCCESS, key.QueryStringValue("Name", buffer, &chars));
    EXPECT_EQ(7u, chars);
    EXPECT_STREQ("ZxWLan", buffer);
    EXPECT_EQ('#', buffer[7]);   // nothing written past the terminator

    // Exactly the size needed, then one short: the short buffer is left untouched.
    std::memset(buffer, '#', sizeof buffer);
    chars = 7;
    EXPECT_EQ(ERROR_SUCCESS, key.QueryStringValue("Name", buffer, &chars));
    std::memset(buffer, '#', sizeof buffer);
    chars = 6;
    EXPECT_EQ(ERROR_MORE_DATA, key.QueryStringValue("Name", buffer, &chars));
    EXPECT_EQ(7u, chars);
    for (char c : buffer) EXPECT_EQ('#', c);

    CString text;
    ASSERT_EQ(ERROR_SUCCESS, key.QueryStringValue("Name", text));
    EXPECT_EQ(CString("ZxWLan"), text);
}

TEST_F(RegKeyTest, StringStoredWithoutTerminatorComesBackTerminated)
{
    const char raw[4] = {'a', 'b', 'c', 'd'};
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExA(key, "Raw", 0, REG_SZ, reinterpret_cast<const BYTE*>(raw), sizeof raw));
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    ULONG chars = 4;   // room for the four bytes, none for a terminator
    EXPECT_EQ(ERROR_MORE_DATA, key.QueryStringValue("Raw", buffer, &chars));
    EXPECT_EQ(5u, chars);
    EXPECT_EQ('#', buffer[0]);
    chars = sizeof buffer;
    ASSERT_EQ(ERROR_SUCCESS, key.QueryStringValue("Raw", buffer, &chars));
    EXPECT_STREQ("abcd", buffer);
    EXPECT_EQ('#', buffer[5]);
}

TEST_F(RegKeyTest, WrongTypeAndMissingValuesAreErrors)
{
    ASSERT_EQ(ERROR_SUCCESS, key.SetDWORDValue("Number", 7));
    char buffer[8] = {};
    ULONG chars = sizeof buffer;
    EXPECT_EQ(ERROR_INVALID_DATA, key.QueryStringValue("Number", buffer, &chars));
    BYTE bytes[8];
    ULONG size = sizeof bytes;
    EXPECT_EQ(ERROR_INVALID_DATA, key.QueryBinaryValue("Number", bytes, &size));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, key.QueryStringValue("Missing", buffer, &chars));
    DWORD number = 0;
    EXPECT_EQ(ERROR_SUCCESS, key.QueryDWORDValue("Number", number));
    EXPECT_EQ(7u, number);
}

TEST_F(RegKeyTest, BinaryRoundTripAndDelete)
{
    const BYTE record[5] = {'W', 'e', 'n', 'k', 4};
    ASSERT_EQ(ERROR_SUCCESS, key.SetBinaryValue("Profile", record, sizeof record));
    BYTE buffer[8];
    std::memset(buffer, 0xCC, sizeof buffer);
    ULONG size = 4;
    EXPECT_EQ(ERROR_MORE_DATA, key.QueryBinaryValue("Profile", buffer, &size));
    EXPECT_EQ(5u, size);
    EXPECT_EQ(0xCC, buffer[0]);
    size = sizeof buffer;
    ASSERT_EQ(ERROR_SUCCESS, key.QueryBinaryValue("Profile", buffer, &size));
    EXPECT_EQ(5u, size);
    EXPECT_EQ(0, std::memcmp(record, buffer, sizeof record));
    EXPECT_EQ(0xCC, buffer[5]);

    EXPECT_EQ(ERROR_SUCCESS, key.DeleteValue("Profile"));
    size = sizeof buffer;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, key.QueryBinaryValue("Profile", buffer, &size));
}

TEST_F(RegKeyTest, KeyIsClosedWhenTheObjectGoes)
{
    HKEY raw;
    {
        CRegKey scoped;
        ASSERT_EQ(ERROR_SUCCESS, scoped.Open(HKEY_CURRENT_USER, kTestKey, KEY_READ));
        raw = scoped;
    }
    DWORD values = 0;
    EXPECT_EQ(ERROR_INVALID_HANDLE, ::RegQueryInfoKeyA(raw, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                       &values, nullptr, nullptr, nullptr, nullptr));
}

TEST(RegKeyOpen, MissingKeyLeavesTheObjectEmpty)
{
    CRegKey key;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, key.Open(HKEY_CURRENT_USER, "Software\\KvaClasslibTest\\DoesNotExist"));
    EXPECT_EQ(nullptr, key.m_hKey);
}

TEST(HandleTest, ClosesWhatItOwnsAndHandsOverOnMove)
{
    HANDLE raw = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(nullptr, raw);
    {
        CHandle first(raw);
        CHandle second(std::move(first));
        EXPECT_EQ(nullptr, static_cast<HANDLE>(first));
        EXPECT_EQ(raw, static_cast<HANDLE>(second));
        DWORD flags = 0;
        EXPECT_TRUE(::GetHandleInformation(raw, &flags));
    }
    DWORD flags = 0;
    EXPECT_FALSE(::GetHandleInformation(raw, &flags));

    CHandle invalid(INVALID_HANDLE_VALUE);   // CreateFile's failure value is not "closed"
    EXPECT_FALSE(invalid.IsValid());
}

} // namespace
