// A loaded record alone decides what the XP edition's profile editor and the wizard's steps
// show (shell/tests/RecordLoadTable.h).
#include "shell/tests/RecordLoadTable.h"

#include "XpSkinPageFixture.h"

namespace {

using XpRecordLoad = recordload::RecordLoad<xpskintest::XpSkinPageTest>;

TEST_F(XpRecordLoad, EveryKindShowsOnlyItselfAfterEveryOtherKindFullOfSentinels)
{
    recordload::CheckEveryKindAfterEveryOther(*m_editor, Main());
}

TEST_F(XpRecordLoad, AProfileAddedAfterAPeapProfileShowsAndStoresNoneOfItsCredentials) { AddAfterPeap("TTLS"); }

} // namespace
