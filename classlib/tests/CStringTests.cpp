/*
 * Checks the string class at its edges: text of thousands of characters, arguments that point into
 * the string itself, positions outside the text and direct writes to its buffer. The tables pair
 * each input with its expected result, and a failure prints the input that caused it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "classlib/CString.h"

namespace {

TEST(CStringTest, FormatHandlesLongTextAndItsOwnContent)
{
    std::string big(5000, 'x');
    CString s;
    s.Format("[%s] %d", big.c_str(), 42);
    // 5000 letters, 2 brackets and the 3 characters of " 42" make 5005.
    EXPECT_EQ(5000 + 2 + 3, s.GetLength());
    EXPECT_EQ(CString("] 42"), s.Right(4));

    // Formatting a string with itself as an argument.
    CString self("abc");
    // Both arguments point into the buffer being replaced, so the result must be complete before
    // the old text is released or overwritten.
    self.Format("%s-%s", self.GetString(), self.GetString());
    EXPECT_EQ(CString("abc-abc"), self);

    CString appended("x=");
    appended.AppendFormat("%ld, %s", 7L, big.c_str());
    EXPECT_EQ(2 + 3 + 5000, appended.GetLength());
}

TEST(CStringTest, SubstringsClampToTheText)
{
    const CString s("Access");
    struct Case {
        int first;
        int count;
        const char* mid;
    };
    // A negative start becomes 0 and the count is kept, so {-2, 2} gives "Ac" and not an empty
    // string. A count past the end is cut: {3, 100} gives the 3 letters left.
    const Case mids[] = {{0, 3, "Acc"}, {3, 100, "ess"}, {-2, 2, "Ac"}, {6, 1, ""},
                         {10, 2, ""},   {2, 0, ""},      {2, -1, ""}};
    for (const Case& c : mids) EXPECT_EQ(CString(c.mid), s.Mid(c.first, c.count)) << c.first << "," << c.count;
    EXPECT_EQ(CString("ess"), s.Mid(3));
    EXPECT_EQ(CString(""), s.Mid(7));
    struct Edge {
        int count;
        const char* left;
        const char* right;
    };
    const Edge edges[] = {{0, "", ""}, {2, "Ac", "ss"}, {6, "Access", "Access"}, {9, "Access", "Access"}, {-1, "", ""}};
    for (const Edge& e : edges) {
        EXPECT_EQ(CString(e.left), s.Left(e.count)) << e.count;
        EXPECT_EQ(CString(e.right), s.Right(e.count)) << e.count;
    }
    EXPECT_EQ(-1, s.Find('x'));
    // Start 7 lies beyond the 6 letters and must give "not found" without reading past the end.
    EXPECT_EQ(-1, s.Find('s', 7));
    EXPECT_EQ(4, s.Find("ss", 1));
    EXPECT_EQ(5, s.ReverseFind('s'));
}

TEST(CStringTest, ReplaceCountsAndDoesNotRescanItsOwnOutput)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        int count;
        const char* result;
    };
    // Rescanning the output would never finish on "a" to "aa". Replacing "ab" with itself still
    // counts 2, and an empty search text matches nothing.
    const Case cases[] = {
        {"aaa", "a", "aa", 3, "aaaaaa"},     {"a.b.c", ".", "", 2, "abc"}, {"abab", "ab", "ab", 2, "abab"},
        {"nothing", "x", "y", 0, "nothing"}, {"text", "", "y", 0, "text"}, {"", "a", "b", 0, ""},
    };
    for (const Case& c : cases) {
        CString s(c.text);
        EXPECT_EQ(c.count, s.Replace(c.from, c.to)) << c.text;
        EXPECT_EQ(CString(c.result), s) << c.text;
    }
}

TEST(CStringTest, BufferAccessForWin32Calls)
{
    CString s("old text");
    char* buffer = s.GetBuffer(64);
    std::strcpy(buffer, "new");
    // Without a length the string measures itself up to the null that strcpy wrote, giving 3.
    s.ReleaseBuffer();
    EXPECT_EQ(CString("new"), s);
    EXPECT_EQ(3, s.GetLength());

    buffer = s.GetBufferSetLength(5);
    std::memcpy(buffer, "12345", 5);
    // memcpy wrote no ending null, so the length is given; 4 drops the "5".
    s.ReleaseBuffer(4);
    EXPECT_EQ(CString("1234"), s);

    CString small("abcdef");
    buffer = small.GetBuffer(2); // smaller than the text: the text stays
    EXPECT_STREQ("abcdef", buffer);
    small.ReleaseBuffer();
    EXPECT_EQ(CString("abcdef"), small);
}

TEST(CStringTest, TrimAndCase)
{
    CString s(" \t Mixed Case \r\n");
    s.Trim();
    EXPECT_EQ(CString("Mixed Case"), s);
    // MakeUpper works on a copy here, so s keeps its mixed case for the next comparison.
    EXPECT_EQ(CString("MIXED CASE"), CString(s).MakeUpper());
    EXPECT_EQ(0, s.CompareNoCase("mixed case"));
    CString blank("   ");
    blank.Trim();
    EXPECT_TRUE(blank.IsEmpty());
}

} // namespace
