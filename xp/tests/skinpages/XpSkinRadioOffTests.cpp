// The XP edition's skinned window while the radio is off and after it is back
// (shell/tests/SkinRadioOffRun.h).
#include "shell/tests/SkinRadioOffRun.h"

#include "XpSkinPageFixture.h"

namespace {

using XpSkinRadioOff = skinradiooff::SkinRadioOff<xpskintest::XpSkinPageTest>;

TEST_F(XpSkinRadioOff, EachActionThatNeedsTheRadioRefusesWhileItIsOffAndWorksWhenItIsBack)
{
    RunActionTable();
}

TEST_F(XpSkinRadioOff, LinkInformationAndSiteSurveySayTheRadioIsOff)
{
    RunRadioOffTexts();
}

TEST_F(XpSkinRadioOff, AWpsSessionThatCannotStartOrGoOnEndsAndSaysWhy)
{
    RunWpsSessions();
}

} // namespace
