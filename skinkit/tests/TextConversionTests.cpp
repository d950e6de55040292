/*
 * Checks the text helpers: splitting at a delimiter, widening ANSI text, reading hex digits and
 * joining a label to its value. The tests are tables of input and expected result, run against
 * output prefilled with a marker, so that a write past the allowed end shows up. The two hex
 * decoders differ on purpose in the tables: HexStringToBytes takes bad digits as they come,
 * HexStringToAscii reports failure.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "skinkit/TextConversion.h"

namespace {

TEST(SplitString, PartsBetweenEveryDelimiter)
{
    const struct {
        const char* text;
        char delimiter;
        std::vector<std::string> parts;
    } cases[] = {
        {"a,,b", ',', {"a", "", "b"}},
        {"a,", ',', {"a", ""}},
        {"", ',', {""}},
        {",", ',', {"", ""}},
        {"0.24,0.66", ',', {"0.24", "0.66"}},
        {"no delimiter", ',', {"no delimiter"}},
        {"a;b,c", ';', {"a", "b,c"}},
    };
    for (const auto& c : cases) {
        // Filled beforehand with more parts than any case yields, so old entries left behind by
        // SplitString would show.
        std::vector<CString> parts = {"stale", "stale", "stale", "stale"};
        // The count is one more than the number of delimiters: "a,,b" gives 3, and an empty text
        // still gives one empty part.
        const int count = SplitString(c.text, c.delimiter, parts);
        std::vector<std::string> got;
        for (const CString& part : parts) got.emplace_back(part);
        EXPECT_EQ(c.parts, got) << c.text;
        EXPECT_EQ(static_cast<int>(c.parts.size()), count) << c.text;
    }
}

TEST(AnsiToWide, ConvertsAndTerminatesWithinTheDestination)
{
    // A length of 0 means the whole source. The capacity counts the terminator, so 4 units hold
    // three characters, and 1 unit holds just the terminator.
    const struct {
        const char* source;
        int length;
        int capacity;
        const wchar_t* expected;
    } cases[] = {
        {"abc", 0, 8, L"abc"}, // whole source
        {"abcdef", 2, 8, L"ab"}, // only the given length
        {"abcdef", 0, 4, L"abc"}, // cut to the destination
        {"abcdef", 5, 4, L"abc"}, {"", 0, 4, L""}, {"x", 0, 1, L""},
    };
    for (const auto& c : cases) {
        WCHAR buffer[10];
        for (WCHAR& unit : buffer) unit = 0xCCCC;
        AnsiToWide(c.source, buffer, c.length, c.capacity);
        EXPECT_EQ(std::wstring(c.expected), std::wstring(reinterpret_cast<const wchar_t*>(buffer))) << c.source;
        for (int i = c.capacity; i < 10; ++i) EXPECT_EQ(0xCCCC, buffer[i]) << c.source << " unit " << i;
    }
    WCHAR untouched = 0xCCCC;
    // With no room at all not even a terminator may be written.
    AnsiToWide("abc", &untouched, 0, 0);
    EXPECT_EQ(0xCCCC, untouched);
}

TEST(HexDigitValue, HexDigitsInEitherCaseAndNothingElse)
{
    // 0xFF marks a character that is no hex digit; valid values end at 15. The refused characters
    // include the direct neighbours of the valid ranges, such as '/' before '0' and ':' after '9',
    // where a wrong comparison would slip.
    const struct {
        char digit;
        BYTE value;
    } cases[] = {{'0', 0},    {'9', 9},    {'A', 10},   {'F', 15},   {'a', 10},   {'f', 15},   {'g', 0xFF},
                 {'G', 0xFF}, {'/', 0xFF}, {':', 0xFF}, {'@', 0xFF}, {'`', 0xFF}, {' ', 0xFF}, {'\0', 0xFF}};
    for (const auto& c : cases) EXPECT_EQ(c.value, HexDigitValue(c.digit)) << "'" << c.digit << "'";
}

TEST(HexStringToBytes, PairsUncheckedInEightBits)
{
    // The count is in output bytes, each taking two digits. The first digit is shifted up by four
    // bits and the second added, with the result cut to eight bits: "a5" gives 0xA0 + 0x05.
    const struct {
        const char* hex;
        int count;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"0G", 1, {0xFF}}, // 0x00 + 0xFF
        {"a5", 1, {0xA5}},   {"001122AaBbFF", 6, {0x00, 0x11, 0x22, 0xAA, 0xBB, 0xFF}},
        {"G0", 1, {0xF0}}, // 0xFF << 4 wraps to 0xF0
        {"0100", 1, {0x01}}, // only the requested bytes
    };
    for (const auto& c : cases) {
        BYTE out[8];
        std::memset(out, 0xCC, sizeof out);
        HexStringToBytes(c.hex, out, c.count);
        EXPECT_EQ(c.bytes, std::vector<BYTE>(out, out + c.count)) << c.hex;
        // The byte right after the output must keep its marker, so a count in the table has to
        // stay below the 8 bytes of the buffer.
        EXPECT_EQ(0xCC, out[c.count]) << c.hex;
    }
}

TEST(HexStringToAscii, DecodesPairsWithinTheOutput)
{
    // An odd length or a size of 0 is refused before anything is written. Otherwise a refusal
    // leaves the characters decoded so far, terminated. Codes 0x20 and 0x7F pass, 0x01 and 0x80 do
    // not. In "4a" the second digit counts as 'a' - 'A' + 10 = 42, or 0x2A, which with 0x40 makes
    // 0x6A.
    const struct {
        const char* hex;
        size_t size;
        BOOL result;
        const char* text; // nullptr: output untouched
    } cases[] = {
        {"414243", 16, TRUE, "ABC"}, {"41424", 16, FALSE, nullptr}, // odd length
        {"01", 16, FALSE, ""},       {"4101", 16, FALSE, "A"}, // refused at the second pair, what came before kept
        {"4a", 16, TRUE, "\x6A"}, // lower-case second digit counts from 'A'
        {"207F", 16, TRUE, " \x7F"}, {"8041", 16, FALSE, ""},
        {"", 16, TRUE, ""},          {"414243", 3, FALSE, "AB"}, // does not fit with its terminator
        {"414243", 4, TRUE, "ABC"},  {"41", 0, FALSE, nullptr},
    };
    for (const auto& c : cases) {
        char buffer[20];
        std::memset(buffer, 0xCC, sizeof buffer);
        EXPECT_EQ(c.result, HexStringToAscii(buffer, c.size, c.hex)) << c.hex << " into " << c.size;
        if (c.text)
            EXPECT_STREQ(c.text, buffer) << c.hex;
        else
            EXPECT_EQ(static_cast<char>(0xCC), buffer[0]) << c.hex;
        // Bytes from the given size onward stay untouched, whatever the result was.
        for (size_t i = c.size; i < sizeof buffer; ++i)
            EXPECT_EQ(static_cast<char>(0xCC), buffer[i]) << c.hex << " byte " << i;
    }
}

} // namespace

// Blanks at the end of the label are dropped and one is put back, so translated labels may end
// with none or several. Blanks at its start stay, and an empty label still gives a blank before
// the tail.
TEST(JoinedWithOneBlank, OneBlankWhateverTheLabelEndsWith)
{
    const struct {
        const char* label;
        const char* tail;
        const char* joined;
    } cases[] = {
        {"Key ", "1:", "Key 1:"},
        {"Key", "1:", "Key 1:"},
        {"Key   ", "4:", "Key 4:"},
        {"Current PIN: ", "12345670", "Current PIN: 12345670"},
        {"", "2", " 2"},
        {"   ", "2", " 2"},
        {" Lead", "x", " Lead x"},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.joined, JoinedWithOneBlank(c.label, c.tail)) << c.label;
}
