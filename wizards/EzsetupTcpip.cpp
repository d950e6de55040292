/*
 * Lets the user choose between automatic and typed settings, separately for the address and for
 * DNS. Each radio button's handler goes through ApplyIpChoice or ApplyDnsChoice, which keep the
 * flag and the enabled state of the edit controls in step. OnOK then turns the controls' values
 * into text members, which stay readable after the window is gone.
 */
#include "wizards/EzsetupTcpip.h"

#include <commctrl.h>

#include <cstdio>

#include "base/AppConfig.h"
#include "wizards/EzsetupRules.h"

BEGIN_MESSAGE_MAP(EzsetupTcpip, EzsetupPage)
    ON_BN_CLICKED(IDC_EZ_IP_DHCP, OnIpAuto)
    ON_BN_CLICKED(IDC_EZ_IP_MANUAL, OnIpManual)
    ON_BN_CLICKED(IDC_EZ_DNS_AUTO, OnDnsAuto)
    ON_BN_CLICKED(IDC_EZ_DNS_MANUAL, OnDnsManual)
END_MESSAGE_MAP()

EzsetupTcpip::EzsetupTcpip() : EzsetupPage(IDD) {}

BOOL EzsetupTcpip::OnInitDialog()
{
    EzsetupPage::OnInitDialog();
    struct Text {
        int id;
        const char* key;
        const char* defaultText;
    };
    // Each row pairs a control with its key in the [EzsetupTcpip] section and the text used by
    // default.
    static const Text kTexts[] = {
        {IDC_EZ_TCPIP_GROUP, "TCP_IP", "TCP/IP"},
        {IDC_EZ_IP_DHCP, "IP_DHCP", "Obtain an IP address automatically"},
        {IDC_EZ_IP_MANUAL, "IP_MANUAL", "Use the following IP address:"},
        {IDC_EZ_IP_LABEL, "IP", "IP"},
        {IDC_EZ_MASK_LABEL, "MASK", "MASK"},
        {IDC_EZ_GATEWAY_LABEL, "GATEWAY", "GATEWAY"},
        {IDC_EZ_DNS_GROUP, "DNS", "DNS"},
        {IDC_EZ_DNS_AUTO, "DNS_AUTO", "Obtain DNS server address automatically"},
        {IDC_EZ_DNS_MANUAL, "DNS_MANUAL", "Use the following DNS server addresses:"},
        {IDC_EZ_DNS1_LABEL, "Primary", "Primary"},
        {IDC_EZ_DNS2_LABEL, "Sec", "Sec"},
    };
    for (const Text& text : kTexts) SetDlgItemText(text.id, ReadStringIni("EzsetupTcpip", text.key, text.defaultText));
    for (int id : {IDC_EZ_IP, IDC_EZ_GATEWAY, IDC_EZ_DNS1, IDC_EZ_DNS2}) SendDlgItemMessage(id, IPM_CLEARADDRESS, 0, 0);
    SendDlgItemMessage(IDC_EZ_MASK, IPM_SETADDRESS, 0, MAKEIPADDRESS(255, 255, 255, 0));
    // CheckDlgButton sends no click notification, so the handlers do not run and the matching
    // Apply call must follow by hand. The same holds for the DNS pair below.
    CheckDlgButton(IDC_EZ_IP_DHCP, BST_CHECKED);
    ApplyIpChoice(true);
    CheckDlgButton(IDC_EZ_DNS_AUTO, BST_CHECKED);
    ApplyDnsChoice(true);
    return TRUE;
}

// Disabling leaves the controls' contents alone, so typed addresses come back when the user
// returns to manual.
void EzsetupTcpip::ApplyIpChoice(bool automatic)
{
    m_bIpAuto = automatic ? 1 : 0;
    for (int id : {IDC_EZ_IP, IDC_EZ_MASK, IDC_EZ_GATEWAY}) EnableItem(id, !automatic);
}

void EzsetupTcpip::ApplyDnsChoice(bool automatic)
{
    m_bDnsAuto = automatic ? 1 : 0;
    for (int id : {IDC_EZ_DNS1, IDC_EZ_DNS2}) EnableItem(id, !automatic);
}

// The control writes the address through the pointer passed in lParam. The variable starts at 0,
// so a control that does not answer reads as 0.0.0.0.
DWORD EzsetupTcpip::Address(int id) const
{
    DWORD address = 0;
    ::SendDlgItemMessageA(m_hWnd, id, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
    return address;
}

// With nothing typed, the mask member still gets the preset 255.255.255.0. The DNS text alone
// depends on its flag and is empty when automatic. The base handler comes last because it ends the
// dialog whose controls are read here.
void EzsetupTcpip::OnOK()
{
    // The address texts are taken whatever the choice: the driver passes them on with the flag.
    std::snprintf(m_szIp, sizeof m_szIp, "%s", DottedQuad(Address(IDC_EZ_IP)).c_str());
    std::snprintf(m_szMask, sizeof m_szMask, "%s", DottedQuad(Address(IDC_EZ_MASK)).c_str());
    std::snprintf(m_szGateway, sizeof m_szGateway, "%s", DottedQuad(Address(IDC_EZ_GATEWAY)).c_str());
    std::snprintf(m_szDns, sizeof m_szDns, "%s",
                  DnsServersText(m_bDnsAuto != 0, Address(IDC_EZ_DNS1), Address(IDC_EZ_DNS2)).c_str());
    EzsetupPage::OnOK();
}
