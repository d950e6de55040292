/*
 * Checks the rules behind the main window one by one, without opening it: how a text chooses the
 * mode or hides its switch, where the window is placed, which help file may be opened and where
 * the skin library is loaded from. The first three tests run pure functions over tables of inputs
 * and expected results. The last two use real folders, because there the answer depends on which
 * files exist.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/tests/TestFolder.h"
#include "skinui/HelpFile.h"
#include "skinui/MainWindowRules.h"
#include "skinui/SkinLibrary.h"

TEST(MainWindowRules, ApTypeTextNamesTheMode)
{
    // The leading number decides, not the exact text: "01" and "1x" both read as 1, while "11"
    // reads as eleven and gives mode 0.
    const struct {
        const char* text;
        int mode;
    } cases[] = {{"1", 1}, {"01", 1}, {"1x", 1}, {"2", 0}, {"0", 0}, {"", 0}, {nullptr, 0}, {"x1", 0}, {"11", 0}};
    for (const auto& c : cases) EXPECT_EQ(c.mode, ApModeFromText(c.text)) << (c.text ? c.text : "(none)");
}

TEST(MainWindowRules, OnlyTheExactTextOneHidesTheModeSwitch)
{
    const struct {
        const char* text;
        bool hides;
    } cases[] = {{"1", true}, {"01", false}, {" 1", false}, {"1 ", false}, {"", false}, {"yes", false}, {nullptr, false}};
    for (const auto& c : cases) EXPECT_EQ(c.hides, HideSoftApFromText(c.text)) << (c.text ? c.text : "(none)");
}

TEST(MainWindowRules, WindowIsCentredAcrossAndAFifthDown)
{
    const struct {
        int screenW, screenH, windowW, windowH, x, y;
    } cases[] = {
        {1024, 768, 750, 490, 137, 27},
        {1024, 768, 750, 768 + 14, 137, -1}, // d = -7, -1.4 toward zero
        {1024, 768, 750, 768 + 4, 137, 0},   // d = -2, -0.4 toward zero
        {800, 600, 801, 600, 0, 0},          // -1 / 2 toward zero
        {1280, 1024, 750, 490, 265, 53},
    };
    // Both offsets start from half the free space, and y then takes a fifth of it. For 768 and 490
    // that is 278 / 2 = 139, then 139 / 5 = 27.
    for (const auto& c : cases) {
        const POINT at = MainWindowPosition(c.screenW, c.screenH, c.windowW, c.windowH);
        EXPECT_EQ(c.x, at.x) << c.screenW << "x" << c.screenH << " window " << c.windowW << "x" << c.windowH;
        EXPECT_EQ(c.y, at.y) << c.screenW << "x" << c.screenH << " window " << c.windowW << "x" << c.windowH;
    }
}

TEST(HelpFile, OnlyAPlainNameOfAFileInTheProgramFolderIsOpened)
{
    TestFolder folder;
    folder.write("KVA4410.chm", "help");
    const CString base = folder.path().c_str();
    // "C:x.chm" has no separator but still names a drive, so looking for slashes alone would let
    // it through.
    const struct {
        const char* name;
        bool opens;
    } cases[] = {
        {"KVA4410.chm", true}, {"..\\x.chm", false},   {"C:\\x.chm", false},  {"C:x.chm", false},
        {"sub\\KVA4410.chm", false}, {"sub/KVA4410.chm", false}, {"..", false}, {"missing.chm", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const CString path = HelpFilePath(base, c.name);
        if (c.opens)
            EXPECT_EQ(base + c.name, path) << c.name;
        else
            EXPECT_TRUE(path.IsEmpty()) << c.name << " gave " << static_cast<const char*>(path);
    }
}

TEST(SkinLibraryLoad, TheLibraryComesOnlyFromTheGivenFolder)
{
    // The test runs in the program folder, where KavloIMG.dll lies: a search by bare name would
    // find it there. From an empty folder nothing may be loaded.
    TestFolder empty;
    EXPECT_EQ(nullptr, LoadSkinLibraryFrom(empty.path().c_str()));
    EXPECT_EQ(nullptr, LoadSkinLibraryFrom(""));
    HMODULE fromProgramFolder = LoadSkinLibraryFrom(SkinLibraryFolder());
    ASSERT_NE(nullptr, fromProgramFolder);
    ::FreeLibrary(fromProgramFolder);
}
