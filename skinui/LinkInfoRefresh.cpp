// The main edition's refresh of the link information page: the connection's state and
// attributes come from the Native Wi-Fi service. The XP edition, which has no such service,
// reads them from the station view and the driver (xp/XpLinkInfoRefresh.cpp).
#include "base/Globals.h"
#include "base/ViewGlobals.h"
#include "skinkit/LanguageTable.h"
#include "skinui/KavloPageLinkInfoDlg.h"
#include "skinui/NetworkForProfileSecurity.h"

void CKavloPageLinkInfoDlg::RefreshLink()
{
    int connected = 0;
    m_wlan.IsConnected(&connected);
    g_bWlanConnected = connected;
    if (!connected) {
        ClearFields();
        return;
    }
    if (!m_wlan.IsInterfaceKnown()) {
        m_wlan.FindInterface(m_wszAdapterName);
        if (!m_wlan.IsInterfaceKnown()) return;
    }
    ShowProfileAndNetwork(g_bDefaultProfileMatched == 1);
    int infrastructure = 1;
    m_wlan.IsInfrastructure(&infrastructure);
    Static(1019).SetText(infrastructure ? g_LangTable.IDS_VAL_INFRA : g_LangTable.IDS_VAL_ADHOC);
    CString security, authentication;
    FormatSecurity(security, authentication);
    Static(1021).SetText(security);
    Static(1032).SetText(authentication);
    int channel = 0;
    m_wlan.GetChannel(&channel);
    CString text;
    text.Format("%d", channel);
    Static(1022).SetText(text);
    ShowSignalAndQuality();
    ShowLinkRates();
    ShowTrafficTotals();
}

void CKavloPageLinkInfoDlg::FormatSecurity(CString& security, CString& authentication)
{
    security = "";
    authentication = "";
    if (!m_wlan.HasHandle() || !g_pSecurityNames) return;
    DOT11_AUTH_ALGORITHM auth = static_cast<DOT11_AUTH_ALGORITHM>(0);
    DOT11_CIPHER_ALGORITHM cipher = static_cast<DOT11_CIPHER_ALGORITHM>(0);
    m_wlan.GetAuthAlgorithm(&auth);
    m_wlan.GetCipherAlgorithm(&cipher);
    const SecurityNameIndices names = SecurityNamesFor(static_cast<uint32_t>(auth), static_cast<uint32_t>(cipher));
    authentication = g_pSecurityNames[names.authentication];
    if (names.security >= 0) security = g_pSecurityNames[names.security];
}
