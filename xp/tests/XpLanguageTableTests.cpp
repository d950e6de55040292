/*
 * Checks which texts, charset and face name a language table holds after a load, and what the skin
 * controls then make of them. Most table tests fill a local table with sentinels, write an ini
 * file into a test folder, load it, and compare every key with the file's text or the shipped
 * English one. The control tests change the global table instead, open a dialog with plain
 * controls and bind the skin classes to them, so the table must be set before the binding. A
 * fixture saves and restores that global table, since the controls take no table as an argument.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "base/Globals.h"
#include "base/tests/TestFolder.h"
#include "skinkit/ComboBoxSuper.h"
#include "skinkit/ImageQuickList.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SecurityNames.h"
#include "skinkit/TransparentEdit.h"
#include "skinkit/tests/ShippedEnglishText.h"
#include "skinkit/tests/SkinTestSupport.h"

// The XP edition's language table: the keys it reads and their defaults, the layout switches,
// the byte charset and the edition's font rules of the skin controls.
namespace {

// Neither empty nor equal to a text the tests expect from a load, so a member still holding it was
// not written. The last test also uses it as a guard behind the end of an array.
const char kSentinel[] = "\xCC\xCC sentinel";

// Every member this edition has set to the sentinel, so a read that skips one shows.
void FillWithSentinel(CLanguageTable& table)
{
    for (std::size_t i = 0; i < g_nLanguageKeyCount; ++i) table.*g_LanguageKeys[i].member = kSentinel;
    table.FaceName = kSentinel;
    // -77 lies outside the 0 to 255 of a charset byte. The byte below cannot do that: 0xCC is 204,
    // the Russian charset, so a test that expects 204 would prove nothing after this fill. Those
    // that use it expect 1 or 238.
    table.CharSet = -77;
    table.m_byCharSet = 0xCC;
}

// A language file with the given lines under [Strings] and any further sections.
std::string LanguageFile(const std::string& strings, const std::string& more = "")
{
    // `strings` must end with its own line break, or a section header in `more` would join the
    // last value.
    return "[Strings]\r\n" + strings + more;
}

// The global table as it was, back after each test.
class XpLanguageTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = g_LangTable; }
    // Runs even when an ASSERT ends the test body early, so a changed language cannot leak into
    // later tests.
    void TearDown() override { g_LangTable = m_saved; }
    // Does not reset the table first. A test that calls it twice therefore also shows whether a
    // key missing from the second file loses the first file's value.
    void LoadGlobal(const std::string& content)
    {
        m_folder.write("Lang.ini", content);
        g_LangTable.LoadFrom(m_folder.file("Lang.ini").c_str());
    }

    CLanguageTable m_saved;
    TestFolder m_folder;
};

TEST(XpLanguageKeys, TheXpTableReadsTheMainKeysLessItsOwnListPlusThree)
{
    std::map<std::string, int> perSection;
    std::set<std::string> read;
    for (std::size_t i = 0; i < g_nLanguageKeyCount; ++i) {
        ++perSection[g_LanguageKeys[i].section];
        EXPECT_TRUE(read.insert(g_LanguageKeys[i].key).second) << g_LanguageKeys[i].key;
    }
    // Comparing the whole map also fails on a section that is not named here. The counts add up to
    // 770 keys.
    EXPECT_EQ((std::map<std::string, int>{{"Strings", 683}, {"StringsApAdded", 83}, {"Columns", 3}, {"Language", 1}}),
              perSection);
    int mainOnly = 0, xpOnly = 0;
    for (std::size_t i = 0; i < g_nAllLanguageKeyCount; ++i) {
        const LanguageKeyMark& mark = g_AllLanguageKeys[i];
        // `editions` is a bit mask: a key shared by both editions passes this test and neither of
        // the two equality tests below, which count keys of one edition alone. With 3 of the 770
        // keys for XP only, 767 are shared.
        EXPECT_EQ((mark.editions & kXpEditionKey) != 0, read.count(mark.key) == 1) << mark.key;
        if (mark.editions == kMainEditionKey) {
            ++mainOnly;
            EXPECT_STREQ("Strings", mark.section) << mark.key;
        }
        if (mark.editions == kXpEditionKey) ++xpOnly;
    }
    EXPECT_EQ(148, mainOnly);
    EXPECT_EQ(3, xpOnly);
    for (const char* key : {"IDS_failed", "IDS_PROF_TRANS_RATE", "IDS_VAL_CONTRY_DBM"}) EXPECT_EQ(1u, read.count(key));
    for (const char* key : {"STR_FAILED", "IDS_IBSS", "IDS_MSG_SWITCH_APCLIENT_MODE_FAIL", "IDS_CCX"})
        EXPECT_EQ(0u, read.count(key)) << key;
}

TEST(XpLanguageTable, AFileCutShortEmptiedOrMissingKeepsItsTextsAndTakesTheEnglishOnesForTheRest)
{
    // A translated file with a text of its own for every key this edition reads.
    std::map<std::string, std::string> bySection;
    for (std::size_t i = 0; i < g_nLanguageKeyCount; ++i)
        bySection[g_LanguageKeys[i].section] +=
            std::string(g_LanguageKeys[i].key) + "=pl:" + g_LanguageKeys[i].key + "\r\n";
    std::string whole = "[Font]\r\nCharSet=EASTEUROPE_CHARSET\r\n";
    for (const auto& section : bySection) whole += "[" + section.first + "]\r\n" + section.second;
    // The cut falls after the first line break past a third of the file, and the 2 keeps that
    // break. Each key is thus either whole or absent; a cut inside a line would leave a shortened
    // value that matches neither expected text. A break is always found, because the file ends
    // with one.
    const std::string cutShort = whole.substr(0, whole.find("\r\n", whole.size() / 3) + 2);
    const struct {
        const char* name;
        bool written;
        std::string content;
    } cases[] = {{"cut short", true, cutShort}, {"emptied", true, ""}, {"missing", false, ""}};
    for (const auto& c : cases) {
        TestFolder folder;
        ::CreateDirectoryA((folder.path() + "Languages").c_str(), nullptr);
        // "emptied" leaves a file of no bytes, "missing" leaves only the folder; both must give
        // English texts throughout.
        if (c.written) folder.write("Languages\\Lang.ini", c.content);
        CLanguageTable table;
        FillWithSentinel(table);
        // As the frame's load reads the program folder.
        table.LoadFrom(CLanguageTable::LanguageFilePath(folder.path().c_str()),
                       CLanguageTable::EnglishFilePath(folder.path().c_str()));
        int kept = 0;
        for (std::size_t i = 0; i < g_nLanguageKeyCount; ++i) {
            const LanguageKeyInfo& info = g_LanguageKeys[i];
            // The line break in front and the equals sign behind stop a match inside a longer key
            // or in a value, where the key's name follows "pl:". Even the first key has a break
            // before it, since the file opens with the [Font] lines.
            const bool inFile = c.content.find("\n" + std::string(info.key) + "=") != std::string::npos;
            kept += inFile ? 1 : 0;
            EXPECT_EQ(inFile ? std::string("pl:") + info.key : ShippedEnglishText(info),
                      std::string(table.*info.member))
                << c.name << ": " << info.key;
            EXPECT_STRNE("", table.*info.member) << c.name << ": " << info.key;
        }
        // Without this the test could pass with every key taken from the defaults. The two cases
        // with empty content are exempt, as they keep nothing.
        EXPECT_TRUE(c.content.empty() || kept > 100) << c.name << ": the cut file keeps its first texts";
        ::DeleteFileA((folder.path() + "Languages\\Lang.ini").c_str());
        ::RemoveDirectoryA((folder.path() + "Languages").c_str());
    }
}

TEST(XpLanguageTable, WithoutAnyFileEveryTextIsTheShippedEnglishOneAndTheFaceItsDefault)
{
    TestFolder empty;
    CLanguageTable table;
    FillWithSentinel(table);
    table.LoadFrom(CLanguageTable::LanguageFilePath(empty.path().c_str()));
    for (std::size_t i = 0; i < g_nLanguageKeyCount; ++i) {
        const LanguageKeyInfo& info = g_LanguageKeys[i];
        EXPECT_EQ(ShippedEnglishText(info), std::string(table.*info.member)) << info.key;
        EXPECT_STRNE("", table.*info.member) << info.key;
    }
    EXPECT_STREQ("Trebuchet MS", table.FaceName);
    // 1 is DEFAULT_CHARSET. The int and the byte are separate members, and both must lose their
    // sentinel.
    EXPECT_EQ(1, table.CharSet);
    EXPECT_EQ(1, table.m_byCharSet);
}

TEST(XpLanguageTable, AMainEditionFileLoadsAndGivesTheThreeXpKeysTheirEnglishTexts)
{
    // Every key the main edition reads, with a text of its own.
    std::map<std::string, std::string> bySection;
    for (std::size_t i = 0; i < g_nAllLanguageKeyCount; ++i) {
        const LanguageKeyMark& mark = g_AllLanguageKeys[i];
        // The bit test takes shared keys as well as those of the main edition alone. The latter
        // have no member in this table, so the load has to pass over them.
        if (mark.editions & kMainEditionKey)
            bySection[mark.section] += std::string(mark.key) + "=main:" + mark.key + "\r\n";
    }
    std::string content = "[Font]\r\nCharSet=EASTEUROPE_CHARSET\r\nFaceName=Kva Sans\r\n";
    for (const auto& section : bySection) content += "[" + section.first + "]\r\n" + section.second;
    TestFolder folder;
    folder.write("Lang.ini", content);
    CLanguageTable table;
    FillWithSentinel(table);
    table.LoadFrom(folder.file("Lang.ini").c_str());
    const std::set<std::string> xpOnly = {"IDS_failed", "IDS_PROF_TRANS_RATE", "IDS_VAL_CONTRY_DBM"};
    for (std::size_t i = 0; i < g_nLanguageKeyCount; ++i) {
        const LanguageKeyInfo& info = g_LanguageKeys[i];
        const std::string expected =
            xpOnly.count(info.key) ? ShippedEnglishText(info) : std::string("main:") + info.key;
        EXPECT_EQ(expected, std::string(table.*info.member)) << info.key;
    }
    // 238 is the value of EASTEUROPE_CHARSET: the file gives the name, the table holds the number.
    EXPECT_EQ(238, table.CharSet);
    EXPECT_EQ(238, table.m_byCharSet);
    EXPECT_STREQ("Kva Sans", table.FaceName);
}

TEST(XpLanguageTable, AValueOfSixHundredCharactersIsCutTo511)
{
    TestFolder folder;
    folder.write("Lang.ini", LanguageFile("IDS_failed=" + std::string(600, 'k') + "\r\n"));
    CLanguageTable table;
    FillWithSentinel(table);
    table.LoadFrom(folder.file("Lang.ini").c_str());
    // 511 characters and the closing null make 512 bytes; the other 89 characters are dropped
    // without failing the load.
    EXPECT_EQ(std::string(511, 'k'), std::string(table.IDS_failed));
}

TEST(XpLanguageTable, TheLayoutSwitchesComeFromTheirOwnFileAndDefaultToOne)
{
    TestFolder folder;
    CLanguageTable table;
    // The sentinel shows that a missing file writes the default "1" rather than leaving the
    // members alone.
    table.IDS_DPI_BE_USED = table.IDS_DPI_READY = kSentinel;
    table.LoadDpiSwitches(folder.file("Config.ini").c_str()); // no such file
    EXPECT_STREQ("1", table.IDS_DPI_BE_USED);
    EXPECT_STREQ("1", table.IDS_DPI_READY);
    folder.write("Config.ini", "[Config]\r\nIDS_DPI_BE_USED=0\r\nIDS_DPI_READY= yes\r\n");
    table.LoadDpiSwitches(folder.file("Config.ini").c_str());
    EXPECT_STREQ("0", table.IDS_DPI_BE_USED);
    EXPECT_STREQ("yes", table.IDS_DPI_READY); // the profile reader trims the spaces
    // The language file never sets them.
    folder.write("Lang.ini", "[Config]\r\nIDS_DPI_BE_USED=7\r\n");
    // Same section and key as in Config.ini, but in the language file. The "0" expected next is
    // left from the load before, so this step must come after it.
    table.LoadFrom(folder.file("Lang.ini").c_str());
    EXPECT_STREQ("0", table.IDS_DPI_BE_USED);
    EXPECT_EQ(folder.path() + "DpiConfig\\Config.ini", std::string(CLanguageTable::DpiConfigFilePath(folder.path().c_str())));
}

TEST_F(XpLanguageTest, RussianComboBoxTakesTheFilesCharSetAndTheEditKeepsItsOwn)
{
    const struct {
        const char* font;
        int comboCharSet;
    } cases[] = {{"[Font]\r\nCharSet=RUSSIAN_CHARSET\r\n", 204}, {"", 1}};
    for (const auto& c : cases) {
        // The second case has no [Font] section, so the charset must fall back from the first
        // case's 204 to 1.
        LoadGlobal(c.font + std::string("[Language]\r\nIDS_UI_LANGUAGE=RUSSIAN\r\n"));
        TestDialog dialog;
        dialog.Add("COMBOBOX", "", 1601, CBS_DROPDOWNLIST, 10, 30, 60, 80);
        dialog.Add("EDIT", "", 1600, WS_BORDER, 10, 10, 80, 12);
        ASSERT_TRUE(dialog.Open());
        const HWND edit = ::GetDlgItem(dialog.dialog().m_hWnd, 1600);
        // Taken before the binding, as the font to compare with afterwards. Equal handles mean
        // that the edit still uses the very same font object.
        const HGDIOBJ editFont = reinterpret_cast<HGDIOBJ>(::SendMessageA(edit, WM_GETFONT, 0, 0));
        CRussianFontComboBox combo;
        CTransparentEdit transparentEdit;
        dialog.Bind(1601, combo);
        dialog.Bind(1600, transparentEdit);
        EXPECT_EQ(c.comboCharSet, FontOf(combo.m_hWnd).lfCharSet) << c.font;
        EXPECT_NE(nullptr, combo.GetLanguageFont());
        EXPECT_EQ(editFont, reinterpret_cast<HGDIOBJ>(::SendMessageA(edit, WM_GETFONT, 0, 0)));
        EXPECT_EQ(nullptr, transparentEdit.GetLanguageFont());
    }
}

TEST_F(XpLanguageTest, ListsKnowRussianAndPolishButNotTraditionalChinese)
{
    // The list view's window class must be registered before a dialog template can create one.
    EnsureCommonControls();
    const struct {
        const char* language;
        int charSet; // -1: the template's font kept
    } cases[] = {{"polish", 238}, {"Russian", 204}, {"TChinese", -1}, {"English", -1}};
    for (const auto& c : cases) {
        // Only the language name changes and no file is loaded, so the name alone has to decide
        // the font. "polish" and "Russian" differ in their capitals, yet both must be recognised.
        g_LangTable.IDS_UI_LANGUAGE = c.language;
        TestDialog dialog;
        dialog.Add(WC_LISTVIEWA, "", 1602, LVS_REPORT, 10, 10, 100, 60);
        ASSERT_TRUE(dialog.Open());
        const HWND list = ::GetDlgItem(dialog.dialog().m_hWnd, 1602);
        const HGDIOBJ templateFont = reinterpret_cast<HGDIOBJ>(::SendMessageA(list, WM_GETFONT, 0, 0));
        CImageQuickList quickList;
        dialog.Bind(1602, quickList);
        if (c.charSet < 0)
            EXPECT_EQ(templateFont, reinterpret_cast<HGDIOBJ>(::SendMessageA(list, WM_GETFONT, 0, 0))) << c.language;
        else
            EXPECT_EQ(c.charSet, FontOf(list).lfCharSet) << c.language;
    }
}

TEST_F(XpLanguageTest, TheSecurityNamesHoldTwentyEightEntriesTheLastFiveForTtls)
{
    // Stops here on another count, because the array, the expected texts and the loop below are
    // all sized by it.
    ASSERT_EQ(28, kSecurityNameCount);
    g_LangTable.IDS_VAL_OPEN = "Offen";
    g_LangTable.IDS_VAL_SHARE = "Geteilt";
    g_LangTable.IDS_VAL_DISABLE = "Aus";
    // One entry more than the table needs; the check at the end shows that the fill stops at entry
    // 27.
    CString table[kSecurityNameCount + 1];
    for (CString& entry : table) entry = kSentinel;
    FillSecurityNameTable(table);
    // Entry 0 must still read "Offen", so the table has to hold the text from the time of the fill
    // and not follow later changes.
    g_LangTable.IDS_VAL_OPEN = "changed later";
    const char* const expected[kSecurityNameCount] = {
        "Offen", "Geteilt", "WEP",      "WPA",  "WPA-PSK", "WPA2",    "WPA2-PSK", "802.1X",    "None",   "WEP",
        "TKIP",  "AES",     "Aus",      "WEP",  "WPA-PSK", "WPA",     "WPA2-PSK", "WPA2",      "802.1X", "TLS",
        "PEAP",  "TLS",     "MS-CHAPII", "TTLS", "CHAP",    "MSCHAP", "MSCHAP-V2", "PAP",
    };
    // Compared by position, since names repeat: "WEP" stands at 2, 9 and 13, and "WPA" comes
    // before "WPA-PSK" at 3 and 4 but after it at 14 and 15. Entries 0, 1 and 12 come from the
    // language table.
    for (int i = 0; i < kSecurityNameCount; ++i) EXPECT_STREQ(expected[i], table[i]) << "entry " << i;
    EXPECT_STREQ(kSentinel, table[kSecurityNameCount]);
}

} // namespace
