/*
 * Runs CRegKey against the real registry under HKEY_CURRENT_USER, and ends with the handle owner
 * CHandle. The fixture hands its tests an open, empty scratch key and deletes the tree afterwards,
 * so no test sees another's values. Values go in through the wrapper, or through the system call
 * where the stored bytes must be exact. Reads mostly go into buffers prefilled with a sentinel,
 * which shows what was written and also what was left alone. The last two tests do without the
 * fixture: one needs its key to be absent, the other does not touch the registry.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "classlib/ClassLib.h"

namespace {

// The fixture deletes this whole tree before and after its tests, so it must never name a key with
// real data. Two runs at once under one user would delete each other's values.
const char kTestKey[] = "Software\\KvaClasslibTest";

class RegKeyTest : public ::testing::Test {
protected:
    // Clears what an interrupted run may have left. The delete's result goes unchecked because
    // normally there is no such key and the call fails. If Create fails, the assertion keeps the
    // test body from running on a closed key.
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey);
        ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_CURRENT_USER, kTestKey));
    }
    void TearDown() override
    {
        // Closed before the delete, because the registry does not remove a deleted key until the
        // last handle to it is closed.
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
    // The count includes the terminator: six letters and one zero make 7, so buffer[7] is the
    // first byte that must stay untouched.
    EXPECT_EQ(7u, chars);
    EXPECT_STREQ("ZxWLan", buffer);
    EXPECT_EQ('#', buffer[7]); // nothing written past the terminator

    // Exactly the size needed, then one short: the short buffer is left untouched.
    std::memset(buffer, '#', sizeof buffer);
    chars = 7;
    EXPECT_EQ(ERROR_SUCCESS, key.QueryStringValue("Name", buffer, &chars));
    std::memset(buffer, '#', sizeof buffer);
    chars = 6;
    EXPECT_EQ(ERROR_MORE_DATA, key.QueryStringValue("Name", buffer, &chars));
    // A refused read still reports the size needed, so a caller can make room for 7 and ask again.
    EXPECT_EQ(7u, chars);
    for (char c : buffer) EXPECT_EQ('#', c);

    CString text;
    ASSERT_EQ(ERROR_SUCCESS, key.QueryStringValue("Name", text));
    EXPECT_EQ(CString("ZxWLan"), text);
}

TEST_F(RegKeyTest, StringStoredWithoutTerminatorComesBackTerminated)
{
    const char raw[4] = {'a', 'b', 'c', 'd'};
    // Written by the system call so that exactly four bytes are stored, with no terminator among
    // them.
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExA(key, "Raw", 0, REG_SZ, reinterpret_cast<const BYTE*>(raw), sizeof raw));
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    ULONG chars = 4; // room for the four bytes, none for a terminator
    EXPECT_EQ(ERROR_MORE_DATA, key.QueryStringValue("Raw", buffer, &chars));
    // Four stored bytes plus the terminator the read has to add.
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
    // The type decides here, not the room: the stored number's four bytes would fit in the eight
    // offered.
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
    // Binary data gets no terminator, so the size needed is the stored 5, unlike the string reads
    // above.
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

TEST_F(RegKeyTest, RawValuesComeBackAsStoredWithTheirType)
{
    struct Case {
        const char* name;
        DWORD type;
        std::string data;
    };
    // The lengths are given because a string built from a bare literal stops at the first zero:
    // "We\0nk" would shrink from five bytes to two.
    const Case cases[] = {
        {"Text", REG_SZ, std::string("abc\0", 4)},
        {"Number", REG_DWORD, std::string("\x07\0\0\0", 4)},
        {"Record", REG_BINARY, std::string("We\0nk", 5)},
        {"Empty", REG_BINARY, ""},
    };
    for (const Case& c : cases)
        ASSERT_EQ(ERROR_SUCCESS, key.SetValue(c.name, c.type, c.data.data(), static_cast<ULONG>(c.data.size())));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size alone.
        DWORD type = 0xCCCCCCCC;
        ULONG bytes = 0xCCCCCCCC;
        // With no buffer the call succeeds and gives only type and size. Both start as a sentinel,
        // so the empty value's size of 0 must really have been written.
        ASSERT_EQ(ERROR_SUCCESS, key.QueryValue(c.name, &type, nullptr, &bytes));
        EXPECT_EQ(c.type, type);
        EXPECT_EQ(c.data.size(), bytes);

        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        type = 0xCCCCCCCC;
        bytes = sizeof buffer;
        ASSERT_EQ(ERROR_SUCCESS, key.QueryValue(c.name, &type, buffer, &bytes));
        EXPECT_EQ(c.type, type);
        ASSERT_EQ(c.data.size(), bytes);
        EXPECT_EQ(c.data, std::string(buffer, bytes));
        EXPECT_EQ('#', buffer[bytes]); // nothing written past the data

        // An empty value has no shorter buffer to try, and its size less one would wrap round to a
        // huge number.
        if (!c.data.empty()) {
            bytes = static_cast<ULONG>(c.data.size() - 1);
            EXPECT_EQ(ERROR_MORE_DATA, key.QueryValue(c.name, nullptr, buffer, &bytes));
            EXPECT_EQ(c.data.size(), bytes);
        }
    }

    ULONG bytes = 4;
    char buffer[4];
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, key.QueryValue("Missing", nullptr, buffer, &bytes));
}

TEST_F(RegKeyTest, EnumValueListsEveryValueThenEnds)
{
    ASSERT_EQ(ERROR_SUCCESS, key.SetBinaryValue("First", "\x01\x02", 2));
    ASSERT_EQ(ERROR_SUCCESS, key.SetStringValue("Second", "two"));
    ASSERT_EQ(ERROR_SUCCESS, key.SetDWORDValue("Third", 3));

    // Keyed by name, so the comparison at the end does not depend on the order in which the
    // registry lists the values.
    std::map<std::string, std::pair<DWORD, std::string>> seen;
    DWORD index = 0;
    for (;; ++index) {
        char name[32];
        std::memset(name, '#', sizeof name);
        DWORD nameChars = sizeof name;
        DWORD type = 0xCCCCCCCC;
        char data[8];
        ULONG bytes = sizeof data;
        const LONG result = key.EnumValue(index, name, &nameChars, &type, data, &bytes);
        if (result == ERROR_NO_MORE_ITEMS) break;
        ASSERT_EQ(ERROR_SUCCESS, result);
        // On the way in the count is the room, terminator included; on the way out it is the
        // length without it, 5 for "First".
        EXPECT_EQ(std::strlen(name), nameChars);
        seen[name] = {type, std::string(data, bytes)};

        // The name alone, as a list of names wants it.
        char only[32];
        DWORD onlyChars = sizeof only;
        ASSERT_EQ(ERROR_SUCCESS, key.EnumValue(index, only, &onlyChars));
        EXPECT_STREQ(name, only);
    }
    // The map would hide a value listed twice, so the count is checked too: indexes 0, 1 and 2
    // succeed and 3 ends the loop.
    EXPECT_EQ(3u, index);
    const std::map<std::string, std::pair<DWORD, std::string>> expected = {
        {"First", {REG_BINARY, "\x01\x02"}},
        {"Second", {REG_SZ, std::string("two\0", 4)}},
        {"Third", {REG_DWORD, std::string("\x03\0\0\0", 4)}},
    };
    EXPECT_EQ(expected, seen);

    // A name that does not fit is an error, not a cut name.
    char shortName[3];
    // Room for two letters and a terminator is too little for any of the three names, so it does
    // not matter which one is at index 0.
    DWORD shortChars = sizeof shortName;
    EXPECT_EQ(ERROR_MORE_DATA, key.EnumValue(0, shortName, &shortChars));
    EXPECT_EQ(ERROR_SUCCESS, key.Flush());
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
    // The copied handle value must be dead once its owner is gone. Open no handle between the
    // scope's end and this call: the system may give the freed value out again, and the query
    // could then succeed.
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
        // The move has to empty the source; otherwise both objects would close the same handle at
        // the end of the scope.
        EXPECT_EQ(nullptr, static_cast<HANDLE>(first));
        EXPECT_EQ(raw, static_cast<HANDLE>(second));
        DWORD flags = 0;
        EXPECT_TRUE(::GetHandleInformation(raw, &flags));
    }
    DWORD flags = 0;
    // The same query that succeeded inside the scope now fails, which shows that the second object
    // closed the event.
    EXPECT_FALSE(::GetHandleInformation(raw, &flags));

    CHandle invalid(INVALID_HANDLE_VALUE); // CreateFile's failure value is not "closed"
    EXPECT_FALSE(invalid.IsValid());
}

} // namespace
