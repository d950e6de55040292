// The XP edition's access-point general page: no hosted network beside the adapter, so the
// page shows the adapter's own access point (or mesh role): its SSID, the mesh ID while a
// mesh role is on, its MAC address and the associated clients.
#include "wpsap/WLanAPGeneralPage.h"

#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/WorkerGlobals.h"
#include "sim/include/ZxlLib.h"
#include "station/LinkStatusText.h"
#include "xp/XpLinkEngine.h"

namespace {

constexpr int kIdBufferSize = 50;
const char kMeshIdCaption[] = "Mesh ID:";

CString DriverText(ZXBOOL (*read)(char*))
{
    char text[kIdBufferSize] = {};
    read(text);
    text[sizeof text - 1] = 0;
    return text;
}

} // namespace

void CWLanAPGeneralPage::InitMeshIdControls()
{
    const bool mesh = g_bMeshActive != 0;
    if (mesh) SetDlgItemText(IDC_AP_MESH_ID_LABEL, ReadStringIni("WLanAPGeneralPage", "MeshID", kMeshIdCaption));
    Show(IDC_AP_MESH_ID_LABEL, mesh);
    Show(IDC_AP_MESH_ID, mesh);
}

void CWLanAPGeneralPage::RefreshMeshStatus()
{
    // The driver answers nothing useful while it is down, the link thread programs it or a
    // mode switch moves it.
    if (!bProtocolDriverInitialized || g_bLinkThreadBusy || g_bUIBusy) return;
    SetDlgItemText(IDC_SOFTAP_SSID, DoubleAmpersands(DriverText(ZX_GetSSID)));
    if (g_bMeshActive) SetDlgItemText(IDC_AP_MESH_ID, DoubleAmpersands(DriverText(ZX_GetMeshID)));
    SetDlgItemText(IDC_SOFTAP_BSSID, DriverText(ZX_GetMacAddressString));
    RefreshClientTable();
}

void CWLanAPGeneralPage::ForgetLinked8021xProfile()
{
    // The adapter links the access-point profile next: the port checks of a station's 802.1X
    // link end here (they start again with the next 802.1X link).
    g_b8021xProfileLinked = 0;
}
