#include <gtest/gtest.h>

#include <string>

#include "base/tests/TestFolder.h"
#include "classlib/CHandle.h"
#include "skinkit/IniSectionReader.h"

namespace {

const char kFixture[] =
    "; a comment\r\n"
    "[Strings]\r\n"
    "Plain=Linked\r\n"
    "  Blanks  =   spaced out   \r\n"
    "Quoted=\"  kept blanks  \"\r\n"
    "Single='one'\r\n"
    "HalfQuoted=\"open\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    "Twice=first\r\n"
    "twice=second\r\n"
    "MixedCase=Upper\r\n"
    "Long=0123456789abcdefghij\r\n"
    "Equals=a=b\r\n"
    "; Hidden=comment\r\n"
    "[font]\r\n"
    "FaceName=Trebuchet MS\r\n"
    "Plain=font section\r\n"
    "[Strings]\r\n"
    "Late=second block\r\n";

std::string Profile(const char* section, const char* key, const char* defaultText, size_t size, const char* path)
{
    std::string buffer(size, '\xCC');
    GetPrivateProfileStringA(section, key, defaultText, &buffer[0], static_cast<DWORD>(size), path);
    return buffer.c_str();
}

} // namespace

// The reader answers each lookup as GetPrivateProfileString does on the same file.
TEST(IniSectionReader, AnswersEveryLookupAsTheProfileFunctionDoes)
{
    TestFolder folder;
    const std::string path = folder.path() + "lang.ini";
    {
        CHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(file, kFixture, sizeof kFixture - 1, &written, nullptr));
    }
    const std::string missing = folder.path() + "absent.ini";
    struct Lookup {
        const char* section;
        const char* key;
        const char* defaultText;
        size_t size;
        const std::string* file;
    } const lookups[] = {
        {"Strings", "Plain", "d", 512, &path},        {"Strings", "Blanks", "d", 512, &path},
        {"Strings", "Quoted", "d", 512, &path},       {"Strings", "Single", "d", 512, &path},
        {"Strings", "HalfQuoted", "d", 512, &path},   {"Strings", "Empty", "d", 512, &path},
        {"Strings", "NoEquals", "d", 512, &path},     {"Strings", "Twice", "d", 512, &path},
        {"Strings", "TWICE", "d", 512, &path},        {"strings", "mixedcase", "d", 512, &path},
        {"Strings", "Long", "d", 8, &path},           {"Strings", "Long", "d", 1, &path},
        {"Strings", "Equals", "d", 512, &path},       {"Strings", "Hidden", "d", 512, &path},
        {"Strings", "Missing", "def  ", 512, &path},  {"Strings", "Missing", "long default", 5, &path},
        {"Font", "FaceName", "d", 512, &path},        {"FONT", "Plain", "d", 512, &path},
        {"Strings", "Late", "d", 512, &path},         {"Nowhere", "Plain", "none", 512, &path},
        {"Strings", "Plain", "no file", 512, &missing},
    };
    IniSectionReader reader(path.c_str());
    IniSectionReader absent(missing.c_str());
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(std::string(l.section) + "/" + l.key + " size " + std::to_string(l.size));
        IniSectionReader& r = l.file == &path ? reader : absent;
        EXPECT_EQ(Profile(l.section, l.key, l.defaultText, l.size, l.file->c_str()),
                  std::string(r.Read(l.section, l.key, l.defaultText, l.size)));
    }
}
