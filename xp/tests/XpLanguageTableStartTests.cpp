// The XP edition's language table is built empty; the start-up loads it once, before the frame
// (CZxWLanApp::ReadStartupSwitches), and the frame leaves it as it is.
#include "XpFrameTestSupport.h"
#include "skinkit/LanguageTable.h"

namespace {

TEST(XpLanguageTableStart, ATableBuiltBeforeTheFrameHoldsOnlyEmptyTexts)
{
    CLanguageTable table;
    size_t keys = 0;
    for (size_t i = 0; i < g_nLanguageKeyCount; ++i, ++keys)
        EXPECT_TRUE((table.*g_LanguageKeys[i].member).IsEmpty()) << g_LanguageKeys[i].key;
    EXPECT_GT(keys, 100u);
    EXPECT_TRUE(table.FaceName.IsEmpty());
}

class XpLanguageTableLoad : public xptest::XpFrameTest {};

TEST_F(XpLanguageTableLoad, TheFrameLeavesTheTableAsTheStartUpLoadedIt)
{
    EXPECT_FALSE(g_LangTable.IDS_KVA4410_NUSB_UTILITY.IsEmpty()) << "loaded as the start-up loads it";
    g_LangTable.IDS_KVA4410_NUSB_UTILITY = "\xCC sentinel";
    ASSERT_NE(nullptr, OpenXp());
    EXPECT_STREQ("\xCC sentinel", g_LangTable.IDS_KVA4410_NUSB_UTILITY) << "the frame loads nothing again";
    g_LangTable.Load();
}

} // namespace
