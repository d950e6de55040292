// Twin records on the main edition's skinned profile page (shell/tests/SkinProfileTwinsRun.h).
#include "shell/tests/SkinProfileTwinsRun.h"

#include "SkinPageFixture.h"

namespace {

using SkinProfileTwins = skintwins::SkinProfileTwins<skinpagetest::SkinPageTest>;

} // namespace

TEST_F(SkinProfileTwins, DeleteAndEditActOnTheTwinWhoseRowTheUserChose)
{
    for (const skintwins::TwinCase& c : skintwins::TwinCases()) Run(c);
}

TEST_F(SkinProfileTwins, EveryLinkFromAChosenTwinLinksThatTwinAndMarksItAloneTheDefault)
{
    for (const skintwins::LinkCase& c : skintwins::LinkCases()) RunLink(c);
}
