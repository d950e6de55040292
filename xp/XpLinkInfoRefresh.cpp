// The XP edition's refresh of the link information page. There is no Native Wi-Fi before
// Vista: whether the adapter is linked, and to what, is the station view's last reading of the
// driver; the link's attributes come from the driver library.
#include "base/Globals.h"
#include "base/ViewGlobals.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "skinui/KavloPageLinkInfoDlg.h"
#include "xp/XpLinkInfoRules.h"

void CKavloPageLinkInfoDlg::RefreshLink()
{
    const bool linked = g_bConnected && bProtocolDriverInitialized;
    // The trend chart judges the link by the same reading.
    g_bWlanConnected = linked ? 1 : 0;
    if (!linked) {
        ClearFields();
        return;
    }
    // The placeholder default profile links to whatever network the driver found for it.
    ShowProfileAndNetwork(true);
    int state = 0, networkType = -1;
    char ssid[64] = {};
    unsigned char bssid[6] = {};
    ZX_GetStatusLinkInfo(&state, &networkType, ssid, bssid);
    Static(1019).SetText(networkType == 0   ? g_LangTable.IDS_VAL_ADHOC.GetString()
                         : networkType == 1 ? g_LangTable.IDS_VAL_INFRA.GetString()
                                            : "");
    ShowLinkRates();
    CString security, authentication;
    FormatSecurity(security, authentication);
    Static(1021).SetText(security);
    Static(1032).SetText(authentication);
    CString text;
    text.Format("%d", ZX_GetStatusChannel());
    Static(1022).SetText(text);
    ShowSignalAndQuality();
    ShowTrafficTotals();
}

void CKavloPageLinkInfoDlg::FormatSecurity(CString& security, CString& authentication)
{
    security = "";
    authentication = "";
    if (!g_pSecurityNames) return;
    uint32_t mode = 0;
    ZX_QueryOID(ZxOid::AuthenticationMode, &mode, sizeof mode);
    // Preset to "disabled": only a reading of 0 marks WEP.
    uint32_t encryption = 1;
    ZX_QueryOID(ZxOid::EncryptionStatus, &encryption, sizeof encryption);
    const SecurityNameIndices names = XpLinkSecurityNames(mode, encryption == 0);
    authentication = g_pSecurityNames[names.authentication];
    if (names.security >= 0) security = g_pSecurityNames[names.security];
}
