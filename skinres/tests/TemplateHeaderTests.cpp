// Headers and languages of the library's 28 dialog templates.
#include <gtest/gtest.h>

#include <set>

#include "DialogTemplateReader.h"
#include "SkinLibrary.h"

namespace {

// The header test compares the whole style word, so one extra or missing bit in a template fails
// it. DS_SETFONT belongs to each of the three styles because a template stores its typeface, size
// and weight only when that bit is set.
constexpr DWORD kPage = WS_CHILD | DS_SETFONT;
constexpr DWORD kPopup = WS_POPUP | DS_SETFONT;
constexpr DWORD kMainWindow = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_SETFONT;
const char kNamedVariant[] = "IDD_PAGE_KAVLO_UI_II_DLG";

// The values expected in one template's header, with the size in dialog units. The point size has
// no field because the test expects 8 of every template.
struct TemplateHeader {
    int id; // 0: the named variant
    short cx, cy;
    DWORD style;
    DWORD exStyle;
    const char* typeface;
    WORD weight;
    WORD language;
};

// Ids 1000 to 1026 give 27 rows and the named variant the 28th, matching the count the first test
// expects. A weight of 0 is the stored value and is compared as such, not treated as 400.
const TemplateHeader kTemplates[] = {
    {1000, 398, 159, kPage, 0, "Trebuchet MS", 400, kLangFrench},
    {1001, 398, 159, kPage, 0, "Trebuchet MS", 700, kLangFrench},
    {1002, 358, 159, kPopup | WS_VISIBLE | DS_CENTER, 0, "Trebuchet MS", 400, kLangFrench},
    {1003, 398, 159, kPage | WS_SYSMENU, 0, "Trebuchet MS", 400, kLangFrench},
    {1004, 398, 159, kPage, 0, "Trebuchet MS", 400, kLangFrench},
    {1005, 398, 159, kPage, 0, "Trebuchet MS", 400, kLangFrench},
    {1006, 398, 159, kPage, 0, "Trebuchet MS", 400, kLangFrench},
    {1007, 398, 159, kPage, 0, "Trebuchet MS", 400, kLangFrench},
    {1008, 398, 159, kPage, 0, "Trebuchet MS", 400, kLangFrench},
    {1009, 360, 159, kPopup, 0, "Trebuchet MS", 0, kLangFrench},
    {1010, 360, 159, kPopup, 0, "Trebuchet MS", 0, kLangFrench},
    {1011, 398, 159, kPage, 0, "Trebuchet MS", 400, kLangFrench},
    {1012, 398, 159, kPage, 0, "Trebuchet MS", 400, kLangFrench},
    {1013, 398, 159, kPage, 0, "Trebuchet MS", 400, kLangFrench},
    {1014, 398, 159, kPage, 0, "Trebuchet MS", 400, kLangFrench},
    {1015, 398, 159, kPage, 0, "Trebuchet MS", 400, kLangFrench},
    {1016, 398, 158, kPage, 0, "Trebuchet MS", 400, kLangFrench},
    {1017, 398, 159, kPage, 0, "Trebuchet MS", 400, kLangFrench},
    {1018, 360, 160, kPopup, 0, "Trebuchet MS", 0, kLangFrench},
    {1019, 399, 159, kPage, 0, "Trebuchet MS", 400, kLangFrench},
    {1020, 257, 170, kPopup, 0, "MS Sans Serif", 0, kLangFrench},
    {1021, 398, 159, kPage, 0, "Trebuchet MS", 400, kLangFrench},
    {1022, 398, 157, kPage, 0, "Trebuchet MS", 0, kLangFrench},
    {1023, 398, 159, kPage, 0, "Trebuchet MS", 0, kLangFrench},
    {1024, 398, 159, kPage, 0, "Trebuchet MS", 0, kLangFrench},
    {1025, 398, 157, kPage, 0, "Trebuchet MS", 400, kLangFrench},
    {1026, 500, 400, kMainWindow, WS_EX_APPWINDOW, "Trebuchet MS", 400, kLangChineseSimplified},
    {0, 500, 230, kMainWindow, WS_EX_APPWINDOW, "Trebuchet MS", 400, kLangChineseSimplified},
};

// For a numbered template the result is an integer packed into a pointer: pass it to the resource
// functions, but don't read it as a string.
LPCSTR NameOf(const TemplateHeader& t) { return t.id == 0 ? kNamedVariant : MAKEINTRESOURCEA(t.id); }

// The last parameter carries the address of the caller's set; returning TRUE keeps the enumeration
// going to the next language.
BOOL CALLBACK CollectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR found)
{
    reinterpret_cast<std::set<WORD>*>(found)->insert(language);
    return TRUE;
}

// Leaves the name alone, since for a numbered template it is an id and not a readable string.
BOOL CALLBACK CountName(HMODULE, LPCSTR, LPSTR, LONG_PTR count)
{
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

} // namespace

TEST(SkinTemplates, LibraryHoldsExactlyTheTwentyEightTemplates)
{
    // Must stop here on null: the enumeration would take a null module as the test program itself
    // and count the wrong templates.
    ASSERT_NE(SkinLibrary(), nullptr);
    int count = 0;
    ::EnumResourceNamesA(SkinLibrary(), reinterpret_cast<LPCSTR>(RT_DIALOG), CountName,
                         reinterpret_cast<LONG_PTR>(&count));
    EXPECT_EQ(count, 28);
}

TEST(SkinTemplates, HeadersHaveTheirSizeStyleFontAndLanguage)
{
    for (const TemplateHeader& expected : kTemplates) {
        SCOPED_TRACE(expected.id == 0 ? std::string(kNamedVariant) : std::to_string(expected.id));
        std::set<WORD> languages;
        ::EnumResourceLanguagesA(SkinLibrary(), reinterpret_cast<LPCSTR>(RT_DIALOG), NameOf(expected), CollectLanguage,
                                 reinterpret_cast<LONG_PTR>(&languages));
        // Comparing the whole set catches a missing template (empty set) as well as a second
        // language beside the expected one.
        EXPECT_EQ(languages, std::set<WORD>{expected.language});

        ResourceBytes bytes =
            FindSkinResource(reinterpret_cast<LPCSTR>(RT_DIALOG), NameOf(expected), expected.language);
        ASSERT_NE(bytes.data, nullptr);
        DialogTemplate t = ReadDialogTemplate(bytes.data, bytes.size);
        // Only the extended format stores a weight, so the checks below depend on this one.
        ASSERT_TRUE(t.extended);
        EXPECT_EQ(t.style, expected.style);
        EXPECT_EQ(t.exStyle, expected.exStyle);
        EXPECT_EQ(t.cx, expected.cx);
        EXPECT_EQ(t.cy, expected.cy);
        EXPECT_EQ(t.typeface, expected.typeface);
        EXPECT_EQ(t.pointSize, 8);
        EXPECT_EQ(t.weight, expected.weight);
    }
}

TEST(SkinTemplates, SiteSurveyIsFrenchAndTheMainWindowVariantsChinese)
{
    EXPECT_NE(FindSkinResource(reinterpret_cast<LPCSTR>(RT_DIALOG), MAKEINTRESOURCEA(1025), kLangFrench).data, nullptr);
    EXPECT_NE(
        FindSkinResource(reinterpret_cast<LPCSTR>(RT_DIALOG), MAKEINTRESOURCEA(1026), kLangChineseSimplified).data,
        nullptr);
    EXPECT_NE(FindSkinResource(reinterpret_cast<LPCSTR>(RT_DIALOG), kNamedVariant, kLangChineseSimplified).data,
              nullptr);
    // Asking for French must come back empty, not fall back to the Chinese template.
    EXPECT_EQ(FindSkinResource(reinterpret_cast<LPCSTR>(RT_DIALOG), MAKEINTRESOURCEA(1026), kLangFrench).data, nullptr);
}

TEST(SkinTemplates, MainWindowVariantsCarryTheirOwnFrameAndTabs)
{
    // The lookup without a language is enough here, as the header test holds each template to a
    // single language.
    DialogTemplate tall =
        ReadDialogTemplate(FindSkinResource(reinterpret_cast<LPCSTR>(RT_DIALOG), MAKEINTRESOURCEA(1026)).data,
                           FindSkinResource(reinterpret_cast<LPCSTR>(RT_DIALOG), MAKEINTRESOURCEA(1026)).size);
    const DialogItem* lowerFrame = tall.Find(1011);
    ASSERT_NE(lowerFrame, nullptr);
    EXPECT_EQ(lowerFrame->windowClass, "Static");
    EXPECT_EQ(lowerFrame->style & WS_VISIBLE, 0u);
    // The frame starts below the 230 units of the named variant and ends at 250 + 150 = 400, the
    // full height of template 1026.
    EXPECT_EQ((std::vector<short>{lowerFrame->x, lowerFrame->y, lowerFrame->cx, lowerFrame->cy}),
              (std::vector<short>{0, 250, 499, 150}));

    ResourceBytes named = FindSkinResource(reinterpret_cast<LPCSTR>(RT_DIALOG), kNamedVariant);
    DialogTemplate wide = ReadDialogTemplate(named.data, named.size);
    // The tabs step by 87 units, which leaves 3 between tabs 84 wide; the last ends at 415 + 84 =
    // 499, just inside the 500-unit window. Controls 1002 to 1005 run left to right.
    const short tabX[] = {154, 241, 328, 415};
    for (int i = 0; i < 4; ++i) {
        const DialogItem* tab = wide.Find(1002 + i);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ((std::vector<short>{tab->x, tab->cx, tab->cy}), (std::vector<short>{tabX[i], 84, 32})) << 1002 + i;
    }
}
