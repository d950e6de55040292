// The XP edition's refresh of the mesh general page: the mesh link shown like the station
// general page shows its link.
#include <cstring>

#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "sim/include/NetAddrLib.h"
#include "sim/include/ZxlLib.h"
#include "station/GeneralPageText.h"
#include "station/LinkStatusText.h"
#include "station/WLanGeneralMeshPage.h"

namespace {

const char kSection[] = "WLanGeneralPage";
// The throughput is measured over four refreshes.
const unsigned kThroughputEvery = 4;

CString SecurityText(int encryptionStatus)
{
    switch (EncryptionNameOf(encryptionStatus)) {
    case EncryptionName::Wep:
        return ReadStringIni(kSection, "WEP", "WEP");
    case EncryptionName::Tkip:
        return ReadStringIni(kSection, "TKIP", "TKIP");
    case EncryptionName::Aes:
        return ReadStringIni(kSection, "AES", "AES");
    default:
        return ReadStringIni(kSection, "None", "None");
    }
}

CString Percent(int value)
{
    CString text;
    text.Format("%d%%", value);
    return text;
}

} // namespace

void CWLanGeneralMeshPage::RefreshStatus()
{
    if (!m_hWnd || !bProtocolDriverInitialized) return;
    char mac[64] = {};
    ZX_GetMacAddressString(mac);
    mac[sizeof mac - 1] = 0;
    SetDlgItemText(IDC_MESH_MAC, mac);

    char status[kLinkStatusTextSize] = {}, netType[kLinkNetTypeSize] = {}, ssid[kLinkSsidSize] = {};
    BYTE bssid[6] = {};
    const bool linked = GetLinkStatusText(status, netType, ssid, bssid);
    CString name = ssid;
    if (g_bMeshActive) {
        // The mesh is named by the ID in use, not by the link's SSID.
        char meshId[64] = {};
        ZX_GetMeshID(meshId);
        meshId[sizeof meshId - 1] = 0;
        name = DoubleAmpersands(meshId);
    }
    SetDlgItemText(IDC_MESH_ID, name);
    SetDlgItemText(IDC_MESH_STATUS, status);
    SetDlgItemText(IDC_MESH_TYPE, netType[0] ? netType : "N/A");

    if (linked && !name.IsEmpty()) {
        int encryption = -1, authentication = -1;
        ZX_GetStatusSecurityInfo(&encryption, &authentication);
        SetDlgItemText(IDC_MESH_ENCRYPTION, SecurityText(encryption));
        int signal = 0, quality = 0;
        ZX_GetStatusSignalInfo(&signal, &quality);
        SetDlgItemText(IDC_MESH_SIGNAL_PERCENT, Percent(signal));
        SetDlgItemText(IDC_MESH_QUALITY_PERCENT, Percent(quality));
        m_signalBar.SetPos(signal);
        m_qualityBar.SetPos(quality);
        if (m_nRefreshCount++ % kThroughputEvery == 0) {
            ExtendedStatistics counters = {};
            if (ZX_GetExtendedStatistics(&counters)) {
                const ByteCounters now = {counters.bytesSent, counters.bytesReceived};
                const unsigned halfMbps = HalfMbpsOf(ZX_GetStatusDynamicRate());
                SetDlgItemText(IDC_MESH_THROUGHPUT,
                               FormatMeshThroughput(ComputeThroughputShare(m_baseline, now, halfMbps)));
                m_baseline = now;
            }
        }
    } else {
        SetDlgItemText(IDC_MESH_ENCRYPTION, "N/A");
        SetDlgItemText(IDC_MESH_SIGNAL_PERCENT, "");
        SetDlgItemText(IDC_MESH_QUALITY_PERCENT, "");
        m_signalBar.SetPos(0);
        m_qualityBar.SetPos(0);
    }

    unsigned char adapterMac[100] = {};
    ZX_GetMacAddress(adapterMac);
    IpInformationBlock block = {};
    if (GetIpInformation(adapterMac, &block)) {
        const IpAdapterRecord& own = block.adapter[0];
        SetDlgItemText(IDC_MESH_IP, own.address);
        SetDlgItemText(IDC_MESH_MASK, own.mask);
        SetDlgItemText(IDC_MESH_GATEWAY, ShownGateway(own.address, own.gateway));
    } else {
        for (int id : {IDC_MESH_IP, IDC_MESH_MASK, IDC_MESH_GATEWAY}) SetDlgItemText(id, "0.0.0.0");
    }
}
