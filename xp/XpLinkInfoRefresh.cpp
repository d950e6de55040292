// The XP edition's refresh of the link information page. There is no Native Wi-Fi before
// Vista: whether the adapter is linked, and to what, is the station view's last reading of the
// driver; the link's attributes come from the driver library.
#include <vector>

#include "base/Globals.h"
#include "base/ViewGlobals.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "skinui/KavloPageLinkInfoDlg.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/KavloPageProfileDlg.h"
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
    CKavloPageMainUIDlg* main = MainUIDlg();
    static const std::vector<ProfileListEntry> kNoRows;
    const std::vector<ProfileListEntry>& rows = main && main->m_pProfilePage ? main->m_pProfilePage->m_rows : kNoRows;
    // The placeholder default profile links to whatever network the driver found for it.
    Static(1016).SetText(
        ProfileNameForLink(rows, g_szLinkSsid, g_LangTable.IDS_VAL_ANY, g_LangTable.IDS_VAL_DEFAULT, true));
    Static(1017).SetText(g_szLinkSsid);
    CString text;
    text.Format("%02X:%02X:%02X:%02X:%02X:%02X", g_abLinkBssid[0], g_abLinkBssid[1], g_abLinkBssid[2], g_abLinkBssid[3],
                g_abLinkBssid[4], g_abLinkBssid[5]);
    Static(1018).SetText(text);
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
