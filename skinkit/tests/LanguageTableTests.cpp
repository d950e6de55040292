#include <gtest/gtest.h>

#include <string>

#include "classlib/CHandle.h"
#include "skinkit/LanguageTable.h"

namespace {

// A program folder with a Languages subfolder, removed afterwards.
class LanguageFolder {
public:
    LanguageFolder()
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        static int counter = 0;
        m_folder = std::string(temp) + "kva_lang_" + std::to_string(GetCurrentProcessId()) + "_" +
                   std::to_string(++counter) + "\\";
        CreateDirectoryA(m_folder.c_str(), nullptr);
        CreateDirectoryA((m_folder + "Languages").c_str(), nullptr);
    }
    ~LanguageFolder()
    {
        for (const char* name : {"Lang.ini", "Lang0409.ini"}) DeleteFileA((m_folder + "Languages\\" + name).c_str());
        RemoveDirectoryA((m_folder + "Languages").c_str());
        RemoveDirectoryA(m_folder.c_str());
    }
    void Write(const char* name, const std::string& content) const
    {
        CHandle file(CreateFileA((m_folder + "Languages\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                 nullptr));
        DWORD written = 0;
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    }
    const std::string& folder() const { return m_folder; }

private:
    std::string m_folder;
};

CLanguageTable LoadedFrom(const LanguageFolder& folder)
{
    CLanguageTable table;
    table.LoadFrom(CLanguageTable::LanguageFilePath(folder.folder().c_str()));
    return table;
}

TEST(LanguageTable, ReadsLangIniFirst)
{
    LanguageFolder folder;
    folder.Write("Lang.ini", "[Strings]\nIDS_KVA4410_NUSB_UTILITY=Main file\n");
    folder.Write("Lang0409.ini", "[Strings]\nIDS_KVA4410_NUSB_UTILITY=Fallback\n");
    EXPECT_STREQ("Main file", LoadedFrom(folder).IDS_KVA4410_NUSB_UTILITY);
}

TEST(LanguageTable, FallsBackToLang0409WhenLangIniIsMissing)
{
    LanguageFolder folder;
    folder.Write("Lang0409.ini", "[Strings]\nIDS_KVA4410_NUSB_UTILITY=Fallback\nIDS_TRAY_EXIT=Quit\n");
    const CLanguageTable table = LoadedFrom(folder);
    EXPECT_STREQ("Fallback", table.IDS_KVA4410_NUSB_UTILITY);
    EXPECT_STREQ("Quit", table.IDS_TRAY_EXIT);
    EXPECT_EQ(folder.folder() + "Languages\\Lang0409.ini",
              std::string(CLanguageTable::LanguageFilePath(folder.folder().c_str())));
}

TEST(LanguageTable, MissingKeysTakeTheirDefaultsAndEmptyValuesStayEmpty)
{
    LanguageFolder folder;
    folder.Write("Lang.ini", "[Strings]\nIDS_VAL_ANY=\n");
    const CLanguageTable table = LoadedFrom(folder);
    EXPECT_STREQ("MHZ", table.IDS_VAL_MHZ);
    EXPECT_STREQ("", table.IDS_VAL_ANY);
    EXPECT_STREQ("", table.IDS_VAL_DEFAULT);
    EXPECT_EQ(1, table.CharSet);
    EXPECT_STREQ("Trebuchet MS", table.FaceName);

    folder.Write("Lang.ini", "[Strings]\nIDS_VAL_MHZ=\n");
    EXPECT_STREQ("", LoadedFrom(folder).IDS_VAL_MHZ); // present but empty: not the default
}

TEST(LanguageTable, KeysAreFoundInAnyCase)
{
    LanguageFolder folder;
    folder.Write("Lang.ini", "[strings]\nids_val_open=Open\n");
    EXPECT_STREQ("Open", LoadedFrom(folder).IDS_VAL_OPEN);
}

TEST(LanguageTable, LongValuesAreCutTo511Characters)
{
    LanguageFolder folder;
    folder.Write("Lang.ini", "[Strings]\nIDS_VAL_SHARE=" + std::string(600, 'x') + "\n");
    EXPECT_EQ(std::string(511, 'x'), std::string(LoadedFrom(folder).IDS_VAL_SHARE));
}

TEST(LanguageTable, CharSetNamesMatchExactly)
{
    const struct {
        const char* name;
        int number;
    } cases[] = {{"ANSI_CHARSET", 0},      {"RUSSIAN_CHARSET", 204}, {"russian_charset", 1}, {"HANGUL_CHARSET", 129},
                 {"HANGEUL_CHARSET", 129}, {"THAI_CHARSET", 222},    {"DEFAULT_CHARSET", 1}, {"", 1},
                 {"SHIFTJIS_CHARSET ", 1}};
    for (const auto& c : cases) EXPECT_EQ(c.number, CLanguageTable::CharSetFromName(c.name)) << "'" << c.name << "'";

    LanguageFolder folder;
    folder.Write("Lang.ini", "[Font]\nCharSet=GREEK_CHARSET\nFaceName=Tahoma\n");
    const CLanguageTable table = LoadedFrom(folder);
    EXPECT_EQ(161, table.CharSet);
    EXPECT_STREQ("Tahoma", table.FaceName);
}

TEST(LanguageTable, NoFileAtAllLeavesTheDefaults)
{
    LanguageFolder folder;
    const CLanguageTable table = LoadedFrom(folder);
    EXPECT_STREQ("", table.IDS_KVA4410_NUSB_UTILITY);
    EXPECT_STREQ("MHZ", table.IDS_VAL_MHZ);
    EXPECT_EQ(1, table.CharSet);
}

} // namespace
