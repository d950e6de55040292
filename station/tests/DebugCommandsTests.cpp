/*
 * Tests how a typed debug command line becomes a request block and how reply blocks become text.
 * The request tests share one helper that splits the line into words, finds the table entry by
 * prefix and packs the block. Reply parts, answer items, output newlines and command files are
 * checked by direct calls, mostly at their limits and odd line endings.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "station/DebugCommands.h"

namespace {
// Filled with 0xCC so that a zero found later must have been written by the builder.
DebugCommandRequest Sentinel()
{
    DebugCommandRequest r;
    std::memset(&r, 0xCC, sizeof r);
    return r;
}

// The common table is searched first, so a word that matches in both resolves there. The line must
// hold at least one word, because words[0] is read. An unknown command fails the test and returns
// 0.
unsigned Build(const char* line, uint32_t mode, DebugCommandRequest& request, int* dropped)
{
    const std::vector<std::string> words = SplitCommandWords(line);
    const DebugCommandEntry* entry = FindDebugCommand(kCommonCommands, words[0]);
    if (!entry) entry = FindDebugCommand(kDriverModeCommands, words[0]);
    EXPECT_NE(nullptr, entry) << line;
    return entry ? BuildDebugRequest(*entry, words, mode, request, dropped) : 0;
}
} // namespace

TEST(DebugCommandsTest, FindsCommandsByPrefixCommonTableFirst)
{
    struct Case {
        const char* word;
        const DebugCommandEntry* table;
        const char* name;
    };
    // A typed word may be shorter than the command but not longer: "m" finds mode, "modes" finds
    // nothing.
    const Case cases[] = {
        {"m", kCommonCommands, "mode"}, {"mode", kCommonCommands, "mode"}, {"c", kCommonCommands, "cmd"},
        {"h", kDriverModeCommands, "help"}, {"r", kDriverModeCommands, "r4"}, {"modes", kCommonCommands, nullptr},
        {"x", kDriverModeCommands, nullptr}, {"help", kFirmwareModeCommands, nullptr},
    };
    for (const Case& c : cases) {
        const DebugCommandEntry* entry = FindDebugCommand(c.table, c.word);
        if (!c.name) {
            EXPECT_EQ(nullptr, entry) << c.word;
            continue;
        }
        ASSERT_NE(nullptr, entry) << c.word;
        EXPECT_STREQ(c.name, entry->name) << c.word;
    }
    EXPECT_TRUE(SelectsFirmwareMode("firm"));
    EXPECT_TRUE(SelectsFirmwareMode("f"));
    EXPECT_TRUE(SelectsFirmwareMode(""));
    EXPECT_FALSE(SelectsFirmwareMode("driver"));
    EXPECT_FALSE(SelectsFirmwareMode("firmware"));
}

TEST(DebugCommandsTest, BuildsTheRequestBlock)
{
    DebugCommandRequest r = Sentinel();
    int dropped = -1;
    // The count is one more than the words placed in slots, here 2 + 1 = 3. The length is 8 + 3 *
    // 16 = 56, and the returned size is 8 more, 64.
    EXPECT_EQ(64u, Build("cmd 0x10 a b", 0, r, &dropped));
    EXPECT_EQ(0u, r.kind);
    EXPECT_EQ(16u, r.code);
    EXPECT_EQ(3u, r.argumentCount);
    EXPECT_EQ(56u, r.length);
    EXPECT_STREQ("a", r.arguments[0]);
    EXPECT_STREQ("b", r.arguments[1]);
    EXPECT_EQ(0, r.arguments[2][0]);
    EXPECT_EQ(0, dropped);

    r = Sentinel();
    EXPECT_EQ(32u, Build("help", 0, r, &dropped));
    EXPECT_EQ(0u, r.kind);
    EXPECT_EQ(0u, r.code);
    EXPECT_EQ(1u, r.argumentCount);
    EXPECT_EQ(24u, r.length);

    r = Sentinel();
    Build("cmd 010 x", 1, r, &dropped);
    EXPECT_EQ(1u, r.kind) << "cmd takes the page's mode";
    EXPECT_EQ(8u, r.code) << "octal";
    r = Sentinel();
    Build("r4 0x1000 4", 0, r, &dropped);
    EXPECT_EQ(1u, r.code);
    EXPECT_STREQ("0x1000", r.arguments[0]);
    EXPECT_STREQ("4", r.arguments[1]);
}

TEST(DebugCommandsTest, NeverSendsMoreThanFifteenArgumentsOfFifteenCharacters)
{
    std::string line = "help";
    for (int i = 1; i < 20; ++i) line += " w" + std::to_string(i);
    DebugCommandRequest r = Sentinel();
    int dropped = -1;
    // Nineteen words after help would count as 20; the count stops at 15 and the other 5 are
    // reported as dropped.
    EXPECT_EQ(256u, Build(line.c_str(), 0, r, &dropped));
    EXPECT_EQ(15u, r.argumentCount);
    EXPECT_EQ(248u, r.length);
    EXPECT_EQ(5, dropped);
    EXPECT_STREQ("w15", r.arguments[14]);

    r = Sentinel();
    std::string cmd = "cmd 1";
    for (int i = 0; i < 18; ++i) cmd += " a";
    EXPECT_EQ(256u, Build(cmd.c_str(), 0, r, &dropped));
    EXPECT_EQ(15u, r.argumentCount);
    EXPECT_EQ(4, dropped);

    r = Sentinel();
    Build("cmd 2 ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, r, &dropped);
    // Fifteen characters and the terminator fill a 16-byte slot.
    EXPECT_STREQ("ABCDEFGHIJKLMNO", r.arguments[0]);
    EXPECT_EQ(0, r.arguments[1][0]) << "the cut word does not run into the next slot";
}

TEST(DebugCommandsTest, ReplyPartsAreCutAndTheAnswerStaysInItsBuffer)
{
    DebugCommandReply reply;
    std::memset(&reply, 'x', sizeof reply);
    reply.length = 5000; // a driver that claims more than the block holds
    std::string answer;
    AppendReplyPart(answer, reply);
    EXPECT_EQ(240u, answer.size());
    for (int i = 0; i < 100; ++i) AppendReplyPart(answer, reply);
    // 41 parts of 240 give 9840 characters, so the 42nd adds only 159 and later ones add nothing.
    EXPECT_EQ(9999u, answer.size());

    std::memset(&reply, 0, sizeof reply);
    std::strcpy(reply.text, "A=1\n\r");
    reply.length = 5;
    std::string small;
    AppendReplyPart(small, reply);
    EXPECT_EQ("A=1\n\r", small);
}

TEST(DebugCommandsTest, AnswerItemsAndOutputNewlines)
{
    // Only the first equals sign splits an item, and a line without one is skipped.
    auto items = ParseAnswerItems("Commands=help r4 mode cmd\n\rDriver=3.1.4410.2009\n\rno equals\n\rA=b=c\n\r");
    ASSERT_EQ(3u, items.size());
    EXPECT_EQ("Commands", items[0].first);
    EXPECT_EQ("help r4 mode cmd", items[0].second);
    EXPECT_EQ("Driver", items[1].first);
    EXPECT_EQ("3.1.4410.2009", items[1].second);
    EXPECT_EQ("A", items[2].first);
    EXPECT_EQ("b=c", items[2].second);
    items = ParseAnswerItems("X=1\r\nY=2");
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ("2", items[1].second);

    EXPECT_EQ("a\r\nb", NormaliseOutputNewlines("a\n\rb"));
    // The \n here already belongs to \r\n, so it must not be paired with the \r after it.
    EXPECT_EQ("a\r\n\rb", NormaliseOutputNewlines("a\r\n\rb"));
    EXPECT_EQ("\r\n", NormaliseOutputNewlines("\n\r"));
}

TEST(DebugCommandsTest, CommandFileSkipsEmptyAndCommentLines)
{
    // A comment anywhere in a line drops the whole line, so the r4 command is not returned.
    const auto commands = ParseCommandFile("help\r\n\r\n// note\r\nr4 0x10 4 // a comment\ncmd 1 a\n");
    ASSERT_EQ(2u, commands.size());
    EXPECT_EQ("help", commands[0]);
    EXPECT_EQ("cmd 1 a", commands[1]);

    std::string many;
    for (int i = 0; i < 30; ++i) many += "help\n";
    EXPECT_EQ(19u, ParseCommandFile(many).size());
    EXPECT_EQ(99u, ParseCommandFile(std::string(150, 'h')).at(0).size());
    EXPECT_TRUE(ParseCommandFile("").empty());
}
