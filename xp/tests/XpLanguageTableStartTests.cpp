// The XP edition's language table is built empty; the frame fills it when it is created.
#include "XpFrameTestSupport.h"
#include "skinkit/LanguageTable.h"

namespace {

TEST(XpLanguageTableStart, ATableBuiltBeforeTheFrameHoldsOnlyEmptyTexts)
{
    CLanguageTable table;
    int keys = 0;
#define KVA_LANGUAGE_KEY(section, key, defaultText)                                                                    \
    ++keys;                                                                                                            \
    EXPECT_TRUE(table.key.IsEmpty()) << #key;
#include "skinkit/LanguageKeys.h"
#undef KVA_LANGUAGE_KEY
    EXPECT_GT(keys, 100);
    EXPECT_TRUE(table.FaceName.IsEmpty());
}

class XpLanguageTableLoad : public xptest::XpFrameTest {};

TEST_F(XpLanguageTableLoad, TheFrameLoadsTheTableAsItsLastStep)
{
    g_LangTable.IDS_KVA4410_NUSB_UTILITY = "";
    ASSERT_NE(nullptr, OpenXp());
    EXPECT_FALSE(g_LangTable.IDS_KVA4410_NUSB_UTILITY.IsEmpty());
}

} // namespace
