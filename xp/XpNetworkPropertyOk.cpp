// The XP profile editor's own part of OK: the fields of its own controls, and what a stored
// record sets going (a relink, and a mesh access point's SSID).
#include "base/Globals.h"
#include "station/EditedProfile.h"
#include "station/NetworkProperty.h"
#include "xp/XpNetworkPropertyParts.h"

char g_szMapSsid[33] = {};

void CNetworkProperty::ReadEditionControls(EditedProfile& edited)
{
    CopyTextField(edited.certificateName, sizeof edited.certificateName, m_szUserCertReference);
    edited.meshMode = EditorInMeshMode();
    edited.meshRole = g_nMeshType;
    XpParts* xp = m_pXp;
    if (!xp) return;
    edited.xpControls = true;
    xp->meshId.GetWindowText(edited.meshId, sizeof edited.meshId);
    edited.radioMeasurement = xp->radioMeasurement.GetCheck() == BST_CHECKED;
    xp->domain.GetWindowText(edited.domain, sizeof edited.domain);
    edited.credentialSource = xp->credentialSourceShown ? xp->credentialSource.GetSelectedIndex() : -1;
}

void CNetworkProperty::OnEditionSaved(const EditedProfile& edited)
{
    if (edited.meshMode && edited.xpControls && edited.meshRole == kMeshRoleAccessPoint)
        CopyTextField(g_szMapSsid, sizeof g_szMapSsid, edited.ssid);
    // The stored profile is linked anew, and the link thread may relink again.
    g_bForceRelink = 1;
    g_bProfileEditorOpen = 0;
}
