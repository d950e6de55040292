#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "skinkit/FontLikeness.h"

// Whether a control's font already shows text as the font a layout would give it.
namespace {

LOGFONTA Font(const char* face, LONG height, BYTE charSet, LONG weight = FW_NORMAL)
{
    LOGFONTA font = {};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = charSet;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

int g_probeCalls = -1;
RealizedFont CountingProbe(const LOGFONTA& font)
{
    ++g_probeCalls;
    return RealizeOnScreen(font);
}
RealizedFont FailingProbe(const LOGFONTA&) { return RealizedFont(); }
// A second counting probe: what one probe answered is remembered for that probe only.
RealizedFont OtherCountingProbe(const LOGFONTA& font) { return CountingProbe(font); }

class FontLikenessTest : public ::testing::Test {
protected:
    void SetUp() override { g_probeCalls = 0; }
    void TearDown() override { g_pfnRealizeFont = RealizeOnScreen; }
};

// On the reference screen (a Western system): the default set is realized as the ANSI one; a
// Cyrillic set is realized as itself; any other difference is a different font without asking.
TEST_F(FontLikenessTest, OnlyACharacterSetTheMapperRealizesAlikeIsTheSameFont)
{
    const struct {
        const char* name;
        LOGFONTA current, wanted;
        bool alike;
        int probeCalls;
    } cases[] = {
        {"same description", Font("Arial", -11, ANSI_CHARSET), Font("Arial", -11, ANSI_CHARSET), true, 0},
        {"default set, realized as ANSI", Font("Arial", -11, DEFAULT_CHARSET), Font("Arial", -11, ANSI_CHARSET), true,
         2},
        {"Tahoma, default set", Font("Tahoma", -11, DEFAULT_CHARSET), Font("Tahoma", -11, ANSI_CHARSET), true, 2},
        {"Cyrillic set", Font("Arial", -11, RUSSIAN_CHARSET), Font("Arial", -11, ANSI_CHARSET), false, 2},
        {"another height", Font("Arial", -13, DEFAULT_CHARSET), Font("Arial", -11, ANSI_CHARSET), false, 0},
        {"another weight", Font("Arial", -11, ANSI_CHARSET, FW_BOLD), Font("Arial", -11, ANSI_CHARSET), false, 0},
        {"another face", Font("Tahoma", -11, ANSI_CHARSET), Font("Arial", -11, ANSI_CHARSET), false, 0},
    };
    g_pfnRealizeFont = CountingProbe;
    for (const auto& c : cases) {
        g_probeCalls = 0;
        EXPECT_EQ(c.alike, FontsShowAlike(c.current, c.wanted)) << c.name;
        EXPECT_EQ(c.probeCalls, g_probeCalls) << c.name;
        // The second question is answered from memory.
        g_probeCalls = 0;
        EXPECT_EQ(c.alike, FontsShowAlike(c.current, c.wanted)) << c.name;
        EXPECT_EQ(0, g_probeCalls) << c.name;
    }
}

TEST_F(FontLikenessTest, AFontTheMapperCannotRealizeIsNeverTakenForTheSame)
{
    const LOGFONTA current = Font("Arial", -15, DEFAULT_CHARSET), wanted = Font("Arial", -15, ANSI_CHARSET);
    g_pfnRealizeFont = FailingProbe;
    EXPECT_FALSE(FontsShowAlike(current, wanted));
    // Another probe's answer is its own: the real mapper is asked afresh.
    g_pfnRealizeFont = OtherCountingProbe;
    EXPECT_TRUE(FontsShowAlike(current, wanted));
    EXPECT_EQ(2, g_probeCalls);
}

TEST(DrawAlike, EveryMetricAndTheFaceCount)
{
    RealizedFont base;
    base.face = "Liberation Sans";
    base.metrics.tmHeight = 13;
    base.metrics.tmAveCharWidth = 5;
    base.metrics.tmCharSet = ANSI_CHARSET;
    base.metrics.tmWeight = FW_NORMAL;
    EXPECT_TRUE(DrawAlike(base, base));
    const struct {
        const char* name;
        void (*change)(RealizedFont&);
    } cases[] = {
        {"face", [](RealizedFont& f) { f.face = "Tahoma"; }},
        {"character set", [](RealizedFont& f) { f.metrics.tmCharSet = RUSSIAN_CHARSET; }},
        {"height", [](RealizedFont& f) { f.metrics.tmHeight = 14; }},
        {"average width", [](RealizedFont& f) { f.metrics.tmAveCharWidth = 6; }},
        {"weight", [](RealizedFont& f) { f.metrics.tmWeight = FW_BOLD; }},
        {"italic", [](RealizedFont& f) { f.metrics.tmItalic = 1; }},
    };
    for (const auto& c : cases) {
        RealizedFont other = base;
        c.change(other);
        EXPECT_FALSE(DrawAlike(base, other)) << c.name;
    }
    EXPECT_FALSE(DrawAlike(RealizedFont(), RealizedFont())) << "nothing realized";
}

} // namespace
