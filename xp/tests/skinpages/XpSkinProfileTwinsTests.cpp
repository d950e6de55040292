// Twin records on the XP edition's skinned profile page, saved through the XP profile editor
// (shell/tests/SkinProfileTwinsRun.h).
#include "shell/tests/SkinProfileTwinsRun.h"

#include "XpSkinPageFixture.h"

namespace {

using XpSkinProfileTwins = skintwins::SkinProfileTwins<xpskintest::XpSkinPageTest>;

} // namespace

TEST_F(XpSkinProfileTwins, DeleteAndEditActOnTheTwinWhoseRowTheUserChose)
{
    for (const skintwins::TwinCase& c : skintwins::TwinCases()) Run(c);
}

TEST_F(XpSkinProfileTwins, EveryLinkFromAChosenTwinLinksThatTwinAndMarksItAloneTheDefault)
{
    for (const skintwins::LinkCase& c : skintwins::LinkCases()) RunLink(c);
}
