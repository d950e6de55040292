// The main edition's profile editor has no controls beyond the shared ones; the XP edition
// defines these functions in xp/ for its 802.1X/CCX client and mesh controls.
#include "NetworkProperty.h"

void CNetworkProperty::InitEditionControls() {}

void CNetworkProperty::LoadEditionFields() {}

bool CNetworkProperty::OnEditionCommand(UINT, UINT) { return false; }

void CNetworkProperty::ReleaseEditionParts() {}

int CNetworkProperty::GetKeyFormat() const { return -1; }

void CNetworkProperty::SetKeyFormat(char) {}
