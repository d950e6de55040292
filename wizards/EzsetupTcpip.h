#pragma once
#include "wizards/EzsetupPage.h"

// The wizard's TCP/IP page (before Vista): automatic or typed address and DNS servers. Finish
// leaves the texts in the members, which the driver hands to the link thread.
class EzsetupTcpip : public EzsetupPage {
public:
    enum { IDD = IDD_EZSETUP_TCPIP };

    EzsetupTcpip();
    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_bIpAuto = 1;
    int m_bDnsAuto = 1;
    char m_szIp[48] = {};
    char m_szMask[48] = {};
    char m_szGateway[48] = {};
    char m_szDns[96] = {};

protected:
    int DividerY() const override { return 428; }
    void OnIpAuto() { ApplyIpChoice(true); }
    void OnIpManual() { ApplyIpChoice(false); }
    void OnDnsAuto() { ApplyDnsChoice(true); }
    void OnDnsManual() { ApplyDnsChoice(false); }

    DECLARE_MESSAGE_MAP()

private:
    void ApplyIpChoice(bool automatic);
    void ApplyDnsChoice(bool automatic);
    DWORD Address(int id) const;
};
