// The main edition's skinned window while the radio is off and after it is back
// (shell/tests/SkinRadioOffRun.h).
#include "shell/tests/SkinRadioOffRun.h"

namespace {

using SkinRadioOff = skinradiooff::SkinRadioOff<skinpagetest::SkinPageTest>;

TEST_F(SkinRadioOff, EachActionThatNeedsTheRadioRefusesWhileItIsOffAndWorksWhenItIsBack)
{
    RunActionTable();
}

TEST_F(SkinRadioOff, LinkInformationAndSiteSurveySayTheRadioIsOff)
{
    RunRadioOffTexts();
}

TEST_F(SkinRadioOff, AWpsSessionThatCannotStartOrGoOnEndsAndSaysWhy)
{
    RunWpsSessions();
}

} // namespace
