/*
 * Drives the line formatter, the line parser and the whole-file reader with tables of text and
 * compares the outcome as strings. Rectangles go through Text first, so a mismatch prints as four
 * numbers. The file tests share a fixture that writes the content into its folder, reopens it as a
 * stream and hands it to ReadDpiLayout. Rectangles and fault stay in members, which each test
 * examines after the call.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/tests/TestFolder.h"
#include "skinkit/DpiLayoutFile.h"

// The text form of a stored layout: what is written, and what a reader accepts or refuses.
namespace {

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

TEST(DpiLayoutLine, IsWrittenAsFourSignedNumbersAndACrLf)
{
    EXPECT_EQ("0,0,640,480\r\n", FormatDpiLayoutLine({0, 0, 640, 480}));
    EXPECT_EQ("-5,-7,32767,12\r\n", FormatDpiLayoutLine({-5, -7, 32767, 12}));
}

TEST(DpiLayoutLine, AcceptsFourIntegersWithSpacesAndRefusesEverythingElse)
{
    // The limits are those of a signed 16-bit number: -32768 and 32767 pass, -32769 fails. An edge
    // may equal its opposite, as in 5,5,5,5, but may not cross it.
    const struct {
        const char* line;
        const char* parsed; // null: refused
    } cases[] = {
        {"1,2,3,4", "1,2,3,4"},
        {" 1 , 2,\t3 ,4 ", "1,2,3,4"},
        {"-32768,-32768,32767,32767", "-32768,-32768,32767,32767"},
        {"+1,2,3,4", "1,2,3,4"},
        {"5,5,5,5", "5,5,5,5"},
        {"1,2,x,4", nullptr},
        {"1,2,3", nullptr},
        {"1,2,3,4,5", nullptr},
        {"1,2,3,4x", nullptr},
        {"1,2,3,40000", nullptr},
        {"-32769,0,0,0", nullptr},
        {"1,2,99999999999999999999,4", nullptr},
        {"10,0,9,5", nullptr}, // right left of left
        {"0,10,5,9", nullptr}, // bottom above top
        {"", nullptr},
        {"1,,3,4", nullptr},
        {"1.5,2,3,4", nullptr},
        {"- 1,2,3,4", nullptr},
    };
    for (const auto& c : cases) {
        // No accepted row contains -99, so finding it again after a refusal proves that the
        // caller's rectangle was left untouched.
        RECT out = {-99, -99, -99, -99};
        const char* reason = nullptr;
        const bool ok = ParseDpiLayoutLine(c.line, out, reason);
        EXPECT_EQ(c.parsed != nullptr, ok) << c.line;
        if (c.parsed) {
            EXPECT_EQ(c.parsed, Text(out)) << c.line;
        } else {
            EXPECT_NE(nullptr, reason) << c.line;
            EXPECT_EQ("-99,-99,-99,-99", Text(out)) << "nothing written for " << c.line;
        }
    }
}

class DpiLayoutReadTest : public ::testing::Test {
protected:
    bool Read(const std::string& content, size_t windows)
    {
        folder.write("layout", content);
        // Binary mode keeps the CR in front of the LF; text mode on Windows would strip it before
        // the reader sees it.
        std::FILE* file = std::fopen(folder.file("layout").c_str(), "rb");
        if (!file) return false;
        // One stale rectangle is planted before each read, so a reader that appended instead of
        // replacing would return four entries for three windows.
        rects.assign(1, RECT{-1, -1, -1, -1});
        const bool ok = ReadDpiLayout(file, windows, rects, fault);
        std::fclose(file);
        return ok;
    }
    TestFolder folder;
    std::vector<RECT> rects;
    DpiLayoutFault fault;
};

TEST_F(DpiLayoutReadTest, AWellFormedFileGivesOneRectanglePerWindow)
{
    ASSERT_TRUE(Read("0,0,300,200\r\n10,20,110,40\r\n-3,4,5,6\r\n", 3));
    ASSERT_EQ(3u, rects.size());
    EXPECT_EQ("0,0,300,200", Text(rects[0]));
    EXPECT_EQ("-3,4,5,6", Text(rects[2]));
    EXPECT_EQ(0, fault.line);
    // Plain line ends and a last line without one read the same.
    ASSERT_TRUE(Read("0,0,300,200\n10,20,110,40", 2));
    EXPECT_EQ("10,20,110,40", Text(rects[1]));
}

TEST_F(DpiLayoutReadTest, ABadLineOrAnotherLineCountIsRefusedWithItsLine)
{
    // Blanks around a number are accepted, so the 300 spaces leave only the length as a ground for
    // refusal.
    static const std::string longLine = "0,0,1,1\r\n" + std::string(300, ' ') + "1,2,3,4\r\n";
    const struct {
        const char* content;
        size_t windows;
        int line;
        const char* reasonPart;
    } cases[] = {
        {"0,0,1,1\r\n1,2,3,4\r\n", 3, 3, "ends after 2 lines"},
        {"0,0,1,1\r\n1,2,3,4\r\n5,6,7,8\r\n9,9,9,9\r\n", 3, 4, "more lines"},
        {"0,0,1,1\r\n1,2,x,4\r\n5,6,7,8\r\n", 3, 2, "whole number"},
        {"0,0,1,1\r\n1,2,3\r\n5,6,7,8\r\n", 3, 2, "four values"},
        {"0,0,1,1\r\n1,2,3,40000\r\n5,6,7,8\r\n", 3, 2, "-32768..32767"},
        {"1,2,x,4\r\n", 1, 1, "whole number"},
        {"0,0,1,1\r\n\r\n5,6,7,8\r\n", 3, 2, "whole number"},
        {"", 1, 1, "ends after 0 lines"},
        {longLine.c_str(), 2, 2, "too long"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Read(c.content, c.windows)) << c.content;
        EXPECT_EQ(c.line, fault.line) << c.content;
        EXPECT_NE(std::string::npos, fault.reason.find(c.reasonPart)) << fault.reason;
    }
}

TEST_F(DpiLayoutReadTest, ReadsNoMoreThanOneLinePastTheWindowCount)
{
    // A line that could not be read would be reported; the reader stops before it.
    std::string content = "0,0,1,1\r\n1,1,2,2\r\n";
    for (int i = 0; i < 1000; ++i) content += "garbage\r\n";
    EXPECT_FALSE(Read(content, 1));
    EXPECT_EQ(2, fault.line);
    EXPECT_NE(std::string::npos, fault.reason.find("more lines")) << fault.reason;
}

} // namespace
