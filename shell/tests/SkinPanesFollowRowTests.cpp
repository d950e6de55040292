// The skin lists' detail panes follow the chosen row however it is chosen
// (shell/tests/SkinPanesFollowRowRun.h).
#include "SkinPanesFollowRowRun.h"

#include "SkinPageFixture.h"

namespace {

using SkinPanes = panefollow::PanesFollowTheRow<skinpagetest::SkinPageTest>;

} // namespace

TEST_F(SkinPanes, SiteInformationFollowsTheKeysASortAndARescanAndNamesWhatConnectOpens) { RunSurvey(); }

TEST_F(SkinPanes, ProfileInfoFollowsTheKeysASortAndARebuildAndNamesWhatEditOpens) { RunProfiles(); }
