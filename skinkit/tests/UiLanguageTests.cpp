/*
 * Checks by table that UiLanguageCharSet takes a language name only as a whole, ignoring case:
 * "RUSSIAN" gives 204, while "Russia", "TChinese " with its trailing space and a null pointer give
 * -1.
 */
#include <gtest/gtest.h>

#include "skinkit/UiLanguage.h"

namespace {

TEST(UiLanguageCharSet, WholeNameInAnyCase)
{
    const struct {
        const char* language;
        int charSet;
    } cases[] = {
        {"Russian", 204},  {"russian", 204},  {"RUSSIAN", 204},  {"POLISH", 238},  {"PoLiSh", 238},
        {"TChinese", 136}, {"tchinese", 136}, {"TChinese ", -1}, {" Russian", -1}, {"Russia", -1},
        {"Russian2", -1},  {"English", -1},   {"", -1},          {nullptr, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.charSet, UiLanguageCharSet(c.language)) << (c.language ? c.language : "(null)");
    EXPECT_EQ(-1, kUiLanguageNoCharSet);
}

} // namespace
