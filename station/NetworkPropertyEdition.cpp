// The main edition's profile editor has no controls beyond the shared ones; the XP edition
// defines these functions in xp/ for its 802.1X/CCX client and mesh controls.
#include "NetworkProperty.h"

#include "base/TraceLog.h"
#include "station/EditedProfile.h"

void CNetworkProperty::InitEditionControls() {}

void CNetworkProperty::LoadEditionFields() {}

bool CNetworkProperty::OnEditionCommand(UINT, UINT) { return false; }

void CNetworkProperty::ReleaseEditionParts() {}

void CNetworkProperty::ReadEditionControls(EditedProfile&) {}

void CNetworkProperty::OnEditionSaved(const EditedProfile& edited)
{
    // The trace notes the length of an 802.1X password stored.
    if (m_pProfile->dwFlags & ProfileFlags::Ieee8021x) DbgLogSecret("Profile editor 802.1X password", edited.password);
}

int CNetworkProperty::GetKeyFormat() const { return -1; }

void CNetworkProperty::SetKeyFormat(char) {}
