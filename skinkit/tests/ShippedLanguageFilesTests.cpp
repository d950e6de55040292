#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "classlib/CHandle.h"
#include "skinkit/LanguageTable.h"

// The English language files that the installer puts into the program folder (the build copies
// dist/ next to the test programs) hold every key of the list, of both editions, none empty, and
// nothing else.
namespace {

std::string ProgramFolder()
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string folder(self);
    folder.resize(folder.rfind('\\') + 1);
    return folder;
}

std::string ReadWholeFile(const std::string& path)
{
    std::string content;
    CHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.IsValid()) return "<missing>";
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got) content.append(buffer, got);
    return content;
}

// The zero-separated list the profile reader returns, as strings.
std::vector<std::string> SplitZeroList(const std::vector<char>& buffer)
{
    std::vector<std::string> items;
    for (const char* at = buffer.data(); *at; at += std::strlen(at) + 1) items.emplace_back(at);
    return items;
}

// Section name -> key names, as the profile reader sees the file.
std::map<std::string, std::set<std::string>> KeysOfFile(const std::string& path)
{
    std::map<std::string, std::set<std::string>> keys;
    std::vector<char> names(65536, '\0');
    GetPrivateProfileSectionNamesA(names.data(), static_cast<DWORD>(names.size()), path.c_str());
    for (const std::string& section : SplitZeroList(names)) {
        std::vector<char> lines(1 << 20, '\0');
        GetPrivateProfileSectionA(section.c_str(), lines.data(), static_cast<DWORD>(lines.size()), path.c_str());
        auto& set = keys[section];
        for (const std::string& line : SplitZeroList(lines)) set.insert(line.substr(0, line.find('=')));
    }
    return keys;
}

class ShippedLanguageFile : public ::testing::TestWithParam<const char*> {
protected:
    std::string Path() const { return ProgramFolder() + "Languages\\" + GetParam(); }
};

TEST_P(ShippedLanguageFile, HoldsEveryKeyWithAnEnglishText)
{
    const std::string path = Path();
    ASSERT_TRUE(CLanguageTable::FileExists(path.c_str())) << path;
    const char kMissing[] = "\x01 missing";
    // Every key either edition reads: a translator works from this file alone.
    for (std::size_t i = 0; i < g_nAllLanguageKeyCount; ++i) {
        const LanguageKeyMark& mark = g_AllLanguageKeys[i];
        const CString text = CLanguageTable::ReadString(mark.section, mark.key, kMissing, path.c_str());
        EXPECT_STRNE(kMissing, text) << mark.key;
        EXPECT_STRNE("", text) << mark.key;
    }
    CLanguageTable table;
    table.LoadFrom(path.c_str());
    EXPECT_STREQ("KVA4410.chm", table.IDS_HELP_FILE);
    EXPECT_STREQ("English", table.IDS_UI_LANGUAGE);
    EXPECT_EQ(0, table.CharSet); // ANSI_CHARSET
    EXPECT_STREQ("Trebuchet MS", table.FaceName);
    // A reader builds "Key" + "1:"; the text keeps its blank so that it reads "Key 1:".
    EXPECT_STREQ("Key 1:", table.IDS_LAB_KEY + "1:");
}

TEST_P(ShippedLanguageFile, HoldsNothingTheKeyListDoesNotKnow)
{
    std::map<std::string, std::set<std::string>> expected;
    expected["Font"] = {"CharSet", "FaceName"};
    for (std::size_t i = 0; i < g_nAllLanguageKeyCount; ++i)
        expected[g_AllLanguageKeys[i].section].insert(g_AllLanguageKeys[i].key);
    EXPECT_EQ(expected, KeysOfFile(Path()));
}

INSTANTIATE_TEST_SUITE_P(LanguageFiles, ShippedLanguageFile, ::testing::Values("Lang0409.ini", "Lang.ini"));

TEST(ShippedLanguageFiles, LangIniAndLang0409HoldTheSameTexts)
{
    const std::string folder = ProgramFolder() + "Languages\\";
    EXPECT_EQ(ReadWholeFile(folder + "Lang0409.ini"), ReadWholeFile(folder + "Lang.ini"));
}

TEST(ShippedLanguageFiles, TheProgramTableWasFilledFromLangIniBeforeTheProgramStarted)
{
    EXPECT_EQ(ProgramFolder() + "Languages\\Lang.ini", std::string(g_LangTable.m_strSourceFile));
    EXPECT_STREQ("English", g_LangTable.IDS_UI_LANGUAGE);
    EXPECT_STRNE("", g_LangTable.IDS_VAL_OPEN);
}

} // namespace
