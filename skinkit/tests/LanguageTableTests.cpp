#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "base/tests/TestFolder.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/tests/ShippedEnglishText.h"

namespace {

const char kSentinel[] = "\xCC\xCC sentinel";

// A program folder with a Languages subfolder, removed afterwards.
class LanguageFolder {
public:
    LanguageFolder() { CreateDirectoryA(languages().c_str(), nullptr); }
    ~LanguageFolder()
    {
        for (const char* name : {"Lang.ini", "Lang0409.ini"}) DeleteFileA((languages() + name).c_str());
        RemoveDirectoryA(languages().c_str());
    }
    void Write(const char* name, const std::string& content) const
    {
        CHandle file(CreateFileA((languages() + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    }
    const std::string& folder() const { return m_folder.path(); }
    std::string languages() const { return m_folder.path() + "Languages\\"; }

private:
    TestFolder m_folder;
};

// Every member overwritten with the sentinel, so a load that skips a member shows.
void FillWithSentinel(CLanguageTable& table)
{
    for (std::size_t i = 0; i < g_nLanguageKeyCount; ++i) table.*g_LanguageKeys[i].member = kSentinel;
    table.FaceName = kSentinel;
    table.CharSet = -77;
    table.m_strSourceFile = kSentinel;
}

// Loads the folder's files as Load does for the program folder.
void LoadFolder(CLanguageTable& table, const LanguageFolder& folder)
{
    FillWithSentinel(table);
    table.LoadFrom(CLanguageTable::LanguageFilePath(folder.folder().c_str()),
                   CLanguageTable::EnglishFilePath(folder.folder().c_str()));
}

// A file with every key of the given sections, each value "<tag>:<key>".
std::string FileWithEveryKey(const std::string& tag, const std::set<std::string>& sections)
{
    std::map<std::string, std::string> bySection;
    for (std::size_t i = 0; i < g_nLanguageKeyCount; ++i) {
        const LanguageKeyInfo& info = g_LanguageKeys[i];
        if (sections.count(info.section))
            bySection[info.section] += std::string(info.key) + "=" + tag + ":" + info.key + "\r\n";
    }
    std::string content;
    for (const auto& section : bySection) content += "[" + section.first + "]\r\n" + section.second;
    return content;
}

// The entry of the key list for a member.
const LanguageKeyInfo* InfoOf(CString CLanguageTable::*member)
{
    for (std::size_t i = 0; i < g_nLanguageKeyCount; ++i)
        if (g_LanguageKeys[i].member == member) return &g_LanguageKeys[i];
    return nullptr;
}

// Without any language file every text is the shipped English one, and none is empty.
void ExpectEveryMemberInShippedEnglish(const CLanguageTable& table)
{
    for (std::size_t i = 0; i < g_nLanguageKeyCount; ++i) {
        const LanguageKeyInfo& info = g_LanguageKeys[i];
        EXPECT_EQ(ShippedEnglishText(info), std::string(table.*info.member)) << info.key;
        EXPECT_STRNE("", table.*info.member) << info.key;
    }
    EXPECT_EQ(1, table.CharSet);
    EXPECT_STREQ("Trebuchet MS", table.FaceName);
}

const std::set<std::string> kAllSections = {"Strings", "StringsApAdded", "Columns", "Language"};

TEST(LanguageKeyList, HoldsEveryKeyOnceInItsSectionWithTheFiveDefaults)
{
    std::map<std::string, int> perSection;
    std::set<std::string> keys;
    std::map<std::string, std::string> defaults;
    for (std::size_t i = 0; i < g_nLanguageKeyCount; ++i) {
        ++perSection[g_LanguageKeys[i].section];
        EXPECT_TRUE(keys.insert(g_LanguageKeys[i].key).second) << g_LanguageKeys[i].key;
        if (*g_LanguageKeys[i].defaultText) defaults[g_LanguageKeys[i].key] = g_LanguageKeys[i].defaultText;
    }
    EXPECT_EQ(915u, g_nLanguageKeyCount);
    EXPECT_EQ((std::map<std::string, int>{{"Strings", 828}, {"StringsApAdded", 83}, {"Columns", 3}, {"Language", 1}}),
              perSection);
    EXPECT_EQ(
        (std::map<std::string, std::string>{{"IDS_HELP_FILE", "KVA4410.chm"},
                                            {"IDS_VAL_CONTRY_WPS_WIFIPROTECTEDSETUP", "WPS(Wi-Fi Protected Setup)"},
                                            {"IDS_VAL_CONTRY_MBPS", "Mbps"},
                                            {"IDS_VAL_CONTRY_KBPS", "Kbps"},
                                            {"IDS_VAL_MHZ", "MHZ"}}),
        defaults);
    // Spellings of the file are kept as they stand.
    EXPECT_TRUE(keys.count("IDS_SHOW_PASSWARD") && keys.count("IDS_VAL_CONTRY_MBPS") &&
                keys.count("IDS_INVAILDRADIOOFF"));
}

TEST(LanguageTable, WithoutLangIniEveryTextComesFromLang0409)
{
    LanguageFolder folder;
    folder.Write("Lang0409.ini",
                 "[Font]\r\nCharSet=GREEK_CHARSET\r\nFaceName=Tahoma\r\n" + FileWithEveryKey("0409", kAllSections));
    CLanguageTable table;
    LoadFolder(table, folder);
    for (std::size_t i = 0; i < g_nLanguageKeyCount; ++i)
        EXPECT_EQ(std::string("0409:") + g_LanguageKeys[i].key, std::string(table.*g_LanguageKeys[i].member));
    EXPECT_EQ(161, table.CharSet);
    EXPECT_STREQ("Tahoma", table.FaceName);
    EXPECT_EQ(folder.languages() + "Lang0409.ini", std::string(table.m_strSourceFile));
}

TEST(LanguageTable, AFileCutShortEmptiedOrMissingKeepsItsTextsAndTakesTheEnglishOnesForTheRest)
{
    // A translated file with a text of its own for every key.
    const std::string whole = "[Font]\r\nCharSet=ANSI_CHARSET\r\n" + FileWithEveryKey("de", kAllSections);
    const std::string cutShort = whole.substr(0, whole.find("\r\n", whole.size() / 2) + 2); // within [Strings]
    const struct {
        const char* name;
        bool written;
        std::string content;
    } cases[] = {{"cut short", true, cutShort}, {"emptied", true, ""}, {"missing", false, ""}};
    for (bool englishFileThere : {true, false}) {
        for (const auto& c : cases) {
            const std::string name =
                std::string(c.name) + (englishFileThere ? ", Lang0409.ini there" : ", no Lang0409.ini");
            LanguageFolder folder;
            if (c.written) folder.Write("Lang.ini", c.content);
            // The English file of the folder, told apart from the built-in texts by its own.
            if (englishFileThere) folder.Write("Lang0409.ini", FileWithEveryKey("en", kAllSections));
            CLanguageTable table;
            LoadFolder(table, folder);
            int kept = 0;
            for (std::size_t i = 0; i < g_nLanguageKeyCount; ++i) {
                const LanguageKeyInfo& info = g_LanguageKeys[i];
                const bool inFile = c.content.find("\n" + std::string(info.key) + "=") != std::string::npos;
                kept += inFile ? 1 : 0;
                const std::string expected = inFile             ? std::string("de:") + info.key
                                             : englishFileThere ? std::string("en:") + info.key
                                                                : ShippedEnglishText(info);
                EXPECT_EQ(expected, std::string(table.*info.member)) << name << ": " << info.key;
                EXPECT_STRNE("", table.*info.member) << name << ": " << info.key;
            }
            EXPECT_TRUE(c.content != cutShort || kept > 300) << name << ": the cut file keeps its first texts";
        }
    }
}

TEST(LanguageTable, LangIniWinsOverLang0409)
{
    LanguageFolder folder;
    folder.Write("Lang.ini", "[Strings]\nIDS_KVA4410_NUSB_UTILITY=Main file\n");
    folder.Write("Lang0409.ini", "[Strings]\nIDS_KVA4410_NUSB_UTILITY=Fallback\nIDS_TRAY_EXIT=Quit\n");
    CLanguageTable table;
    LoadFolder(table, folder);
    EXPECT_STREQ("Main file", table.IDS_KVA4410_NUSB_UTILITY);
    EXPECT_STREQ("Quit", table.IDS_TRAY_EXIT); // a key Lang.ini lacks: the English file's text
    EXPECT_EQ(folder.languages() + "Lang.ini", std::string(table.m_strSourceFile));
}

TEST(LanguageTable, FontSettings)
{
    const struct {
        const char* file;
        int charSet;
        const char* faceName;
    } cases[] = {
        {"[Font]\nCharSet=russian_charset\n", 1, "Trebuchet MS"},
        {"[Font]\nCharSet=RUSSIAN_CHARSET\n", 204, "Trebuchet MS"},
        {"[Font]\nCharSet=HANGEUL_CHARSET\nFaceName=Gulim\n", 129, "Gulim"},
        {"[Font]\nCharSet=HANGUL_CHARSET\n", 129, "Trebuchet MS"},
        {"[Font]\nCharSet=ANSI_CHARSET\n", 0, "Trebuchet MS"},
        {"[Font]\nCharSet=THAI_CHARSET\n", 222, "Trebuchet MS"},
        {"[Font]\nCharSet=SHIFTJIS_CHARSET2\n", 1, "Trebuchet MS"},
        {"[Font]\nFaceName=Verdana\n", 1, "Verdana"},
        {"[Strings]\nIDS_VAL_ANY=ANY\n", 1, "Trebuchet MS"},
    };
    LanguageFolder folder;
    for (const auto& c : cases) {
        folder.Write("Lang.ini", c.file);
        CLanguageTable table;
        LoadFolder(table, folder);
        EXPECT_EQ(c.charSet, table.CharSet) << c.file;
        EXPECT_STREQ(c.faceName, table.FaceName) << c.file;

        // The two readers on their own give the same from the file's path.
        CLanguageTable reader;
        reader.m_byCharSet = 0xCC;
        const std::string path = folder.languages() + "Lang.ini";
        EXPECT_EQ(c.charSet, reader.ReadCharSet(path.c_str())) << c.file;
        EXPECT_EQ(static_cast<BYTE>(c.charSet), reader.m_byCharSet) << c.file;
        EXPECT_STREQ(c.faceName, CLanguageTable::ReadFaceName(path.c_str())) << c.file;
    }
    // No file (or no path): the defaults, DEFAULT_CHARSET and "Trebuchet MS".
    for (const std::string& path : {folder.languages() + "Missing.ini", std::string()}) {
        CLanguageTable reader;
        reader.m_byCharSet = 0xCC;
        EXPECT_EQ(1, reader.ReadCharSet(path.c_str())) << path;
        EXPECT_EQ(1, reader.m_byCharSet) << path;
        EXPECT_STREQ("Trebuchet MS", CLanguageTable::ReadFaceName(path.c_str())) << path;
    }
}

TEST(LanguageTable, SingleKeysOfAFile)
{
    const std::string longValue(600, 'v');
    const struct {
        std::string file;
        CString CLanguageTable::*member;
        std::string expected; // "<English>": the shipped English text
    } cases[] = {
        {"[Strings]\nIDS_HELP_FILE=\n", &CLanguageTable::IDS_HELP_FILE, ""},
        {"[Strings]\nIDS_VAL_ANY=ANY\n", &CLanguageTable::IDS_HELP_FILE, "KVA4410.chm"},
        {"[Strings]\nIDS_VAL_ANY=ANY\n", &CLanguageTable::IDS_VAL_MHZ, "MHz"},
        {"[Strings]\nIDS_VAL_ANY=ANY\n", &CLanguageTable::IDS_VAL_CONTRY_MBPS, "Mbps"},
        {"[Strings]\nIDS_VAL_ANY=ANY\n", &CLanguageTable::IDS_VAL_CONTRY_KBPS, "Kbps"},
        {"[Strings]\nIDS_VAL_ANY=ANY\n", &CLanguageTable::IDS_VAL_CONTRY_WPS_WIFIPROTECTEDSETUP,
         "WPS(Wi-Fi Protected Setup)"},
        {"[Strings]\nIDS_VAL_ANY=ANY\n", &CLanguageTable::IDS_TRAY_EXIT, "Exit"},
        {"[Strings]\nIDS_VAL_MHZ=\n", &CLanguageTable::IDS_VAL_MHZ, ""},
        {"[strings]\nids_val_open=Open\n", &CLanguageTable::IDS_VAL_OPEN, "Open"},
        {"[StringsApAdded]\nIDS_SHOW_PASSWORD=x\n", &CLanguageTable::IDS_SHOW_PASSWARD, "Show Password"},
        {"[StringsApAdded]\nIDS_SHOW_PASSWORD=x\n", &CLanguageTable::IDS_SHOW_PASSWORD, "<English>"}, // [Strings]
        {"[Strings]\nIDS_VAL_SHARE=" + longValue + "\n", &CLanguageTable::IDS_VAL_SHARE, longValue.substr(0, 511)},
        {"[Strings]\nIDS_VAL_SHARE=   Shared  \n", &CLanguageTable::IDS_VAL_SHARE, "Shared"},
        {"[Strings]\nIDS_VAL_ANY=ANY\n", &CLanguageTable::IDS_VAL_ANY, "ANY"},
        {"[Strings]\nIDS_UI_LANGUAGE=Russian\n", &CLanguageTable::IDS_UI_LANGUAGE, "English"}, // [Language]
        {"[Language]\nIDS_UI_LANGUAGE=Russian\n", &CLanguageTable::IDS_UI_LANGUAGE, "Russian"},
        {"[Columns]\nIDS_LIST_DEPART_PROFILE=0.24,0.66\n", &CLanguageTable::IDS_LIST_DEPART_PROFILE, "0.24,0.66"},
    };
    LanguageFolder folder;
    for (const auto& c : cases) {
        folder.Write("Lang.ini", c.file);
        CLanguageTable table;
        LoadFolder(table, folder);
        const std::string english = ShippedEnglishText(*InfoOf(c.member));
        EXPECT_EQ(c.expected == "<English>" ? english : c.expected, std::string(table.*c.member)) << c.file;
    }
}

TEST(LanguageTable, WithoutStringsApAddedTheSoftApTextsAreTheEnglishOnesAndTheStationTextsShow)
{
    LanguageFolder folder;
    folder.Write("Lang.ini", FileWithEveryKey("en", {"Strings", "Columns", "Language"}));
    CLanguageTable table;
    LoadFolder(table, folder);
    for (std::size_t i = 0; i < g_nLanguageKeyCount; ++i) {
        const LanguageKeyInfo& info = g_LanguageKeys[i];
        const std::string expected =
            std::string(info.section) == "StringsApAdded" ? ShippedEnglishText(info) : std::string("en:") + info.key;
        EXPECT_EQ(expected, std::string(table.*info.member)) << info.key;
    }
}

TEST(LanguageTable, NeitherFileGivesTheBuiltInEnglishTextsAndRemembersNoFile)
{
    LanguageFolder folder;
    CLanguageTable table;
    LoadFolder(table, folder);
    ExpectEveryMemberInShippedEnglish(table);
    EXPECT_STREQ("", table.m_strSourceFile);
}

TEST(LanguageTable, AFolderPathTooLongForTheFileNameReadsNoFile)
{
    // A 256-character path buffer: folder + "Languages\Lang0409.ini" (22) must leave room for the zero.
    const std::string fits(233, 'f');
    const std::string tooLong(234, 'f');
    EXPECT_EQ(fits + "Languages\\Lang0409.ini", std::string(CLanguageTable::LanguageFilePath(fits.c_str())));
    EXPECT_STREQ("", CLanguageTable::LanguageFilePath(tooLong.c_str()));
    EXPECT_STREQ("", CLanguageTable::LanguageFilePath(std::string(300, 'f').c_str()));

    CLanguageTable table;
    FillWithSentinel(table);
    table.LoadFrom(CLanguageTable::LanguageFilePath(tooLong.c_str()), CLanguageTable::EnglishFilePath(tooLong.c_str()));
    ExpectEveryMemberInShippedEnglish(table);
    EXPECT_STREQ("", table.m_strSourceFile);
}

TEST(LanguageTable, MalformedFilesGiveWhatTheReaderFindsAndTheEnglishTextsElsewhere)
{
    std::string randomBytes;
    unsigned seed = 12345;
    for (int i = 0; i < 4096; ++i) {
        seed = seed * 1103515245u + 12345u;
        randomBytes += static_cast<char>(seed >> 16);
    }
    const struct {
        std::string file;
        const char* openText; // IDS_VAL_OPEN
        const char* shareText; // IDS_VAL_SHARE
    } cases[] = {
        {randomBytes, "Open", "Shared"},
        {"IDS_VAL_OPEN=before any section\n[Strings]\nIDS_VAL_SHARE=Geteilt\n", "Open", "Geteilt"},
        {"[Strings]\nno equals sign on this line\nIDS_VAL_OPEN=Offen\n", "Offen", "Shared"},
        {"[Strings]\nIDS_VAL_OPEN=Offen\n\x01\x02\xFF\xFE garbage\nIDS_VAL_SHARE=Geteilt\n", "Offen", "Geteilt"},
        {"[Font]\nCharSet=ANSI_CHARSET\n", "Open", "Shared"},
        {std::string("[Strings]\nIDS_VAL_OPEN=Offen\n", 27), "Offe", "Shared"}, // cut off in its last line
    };
    LanguageFolder folder;
    for (const auto& c : cases) {
        folder.Write("Lang.ini", c.file);
        CLanguageTable table;
        LoadFolder(table, folder);
        EXPECT_STREQ(c.openText, table.IDS_VAL_OPEN) << c.file.substr(0, 40);
        EXPECT_STREQ(c.shareText, table.IDS_VAL_SHARE) << c.file.substr(0, 40);
        EXPECT_STREQ("KVA4410.chm", table.IDS_HELP_FILE);
        EXPECT_STREQ("Exit", table.IDS_TRAY_EXIT);
    }
}

} // namespace
