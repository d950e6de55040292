// The XP edition's skin lists' detail panes follow the chosen row however it is chosen
// (shell/tests/SkinPanesFollowRowRun.h).
#include "shell/tests/SkinPanesFollowRowRun.h"

#include "XpSkinPageFixture.h"

namespace {

using XpSkinPanes = panefollow::PanesFollowTheRow<xpskintest::XpSkinPageTest>;

} // namespace

TEST_F(XpSkinPanes, SiteInformationFollowsTheKeysASortAndARescanAndNamesWhatConnectOpens) { RunSurvey(); }

TEST_F(XpSkinPanes, ProfileInfoFollowsTheKeysASortAndARebuildAndNamesWhatEditOpens) { RunProfiles(); }
