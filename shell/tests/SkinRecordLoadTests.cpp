// A loaded record alone decides what the profile editor and the wizard's steps show, in the
// main edition (shell/tests/RecordLoadTable.h).
#include "shell/tests/RecordLoadTable.h"

namespace {

using RecordLoad = recordload::RecordLoad<skinpagetest::SkinPageTest>;

TEST_F(RecordLoad, EveryKindShowsOnlyItselfAfterEveryOtherKindFullOfSentinels)
{
    recordload::CheckEveryKindAfterEveryOther(*m_editor, Main());
}

// The main edition's wizard offers no TTLS step: the second profile takes PEAP as well.
TEST_F(RecordLoad, AProfileAddedAfterAPeapProfileShowsAndStoresNoneOfItsCredentials) { AddAfterPeap("PEAP"); }

} // namespace
