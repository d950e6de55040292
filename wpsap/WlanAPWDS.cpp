/*
 * Runs a property page that edits one peer MAC address and a fixed TCP/IP setup. Stored values
 * flow from the registry into the controls, and OnApply carries them back: it reads the byte
 * edits, stores the peer, sends the peer list, switches WDS mode on if needed and lets ApplyTcpip
 * save and set the addresses. Refresh, forced on each activation, runs the whole circle when WDS
 * mode is already on. m_bFilteringByte is shared by the code that writes the byte edits, so that
 * its own changes are not handled as typing.
 */
#include "WlanAPWDS.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "classlib/ScopedFlag.h"
#include "sim/include/ZxlICS.h"
#include "sim/include/ZxlLib.h"
#include "wpsap/WdsRules.h"

IMPLEMENT_DYNCREATE(WlanAPWDS, CPropertyViewPage)

BEGIN_MESSAGE_MAP(WlanAPWDS, CPropertyViewPage)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_WDS_BYTE0, IDC_WDS_BYTE5, OnChangeMacByte)
    ON_BN_CLICKED(IDC_WDS_DNS_AUTO, OnDnsAuto)
    ON_BN_CLICKED(IDC_WDS_DNS_MANUAL, OnDnsManual)
    ON_BN_CLICKED(IDC_WDS_APPLY, OnApply)
END_MESSAGE_MAP()

namespace {

// The order is that of the address bytes: ShowStoredPeer and OnApply use the index as the byte
// number, and OnChangeMacByte uses it to find the next edit.
const int kByteEdits[] = {IDC_WDS_BYTE0, IDC_WDS_BYTE1, IDC_WDS_BYTE2, IDC_WDS_BYTE3, IDC_WDS_BYTE4, IDC_WDS_BYTE5};
const int kAddressControls[] = {IDC_WDS_IP, IDC_WDS_MASK, IDC_WDS_GATEWAY, IDC_WDS_DNS_PRIMARY, IDC_WDS_DNS_SECONDARY};
constexpr DWORD kStoredTextSize = 100;

CString StoredText(const char* valueName)
{
    // The buffer starts zeroed, so if the read leaves it untouched the result is empty text, which
    // LoadTcpipSettings takes as nothing stored.
    char text[kStoredTextSize] = {};
    DWORD size = sizeof text;
    ReadAppRegString(kAppRegKey, valueName, text, &size);
    return CString(text);
}

void FormatDotted(DWORD address, char* out, size_t size)
{
    std::snprintf(out, size, "%d.%d.%d.%d", static_cast<int>(FIRST_IPADDRESS(address)),
                  static_cast<int>(SECOND_IPADDRESS(address)), static_cast<int>(THIRD_IPADDRESS(address)),
                  static_cast<int>(FOURTH_IPADDRESS(address)));
}

} // namespace

WlanAPWDS::WlanAPWDS(CWnd*) : CPropertyViewPage(static_cast<UINT>(IDD), 0) {}

WlanAPWDS::~WlanAPWDS()
{
    // A page whose window was never created, or is already gone, has no controls to take down.
    if (!m_hWnd || !::IsWindow(m_hWnd)) return;
    for (int id : kByteEdits)
        if (HWND control = ::GetDlgItem(m_hWnd, id)) ::DestroyWindow(control);
    for (int id : kAddressControls)
        if (HWND control = ::GetDlgItem(m_hWnd, id)) ::DestroyWindow(control);
}

BOOL WlanAPWDS::OnInitDialog()
{
    CPropertyViewPage::OnInitDialog();
    {
        // Setting an edit's text sends EN_CHANGE at once; without the flag, the two characters
        // "00" would make OnChangeMacByte move the focus from edit to edit.
        CScopedFlag filtering(m_bFilteringByte);
        for (int id : kByteEdits) {
            SendDlgItemMessage(id, EM_LIMITTEXT, 2, 0);
            SetDlgItemText(id, "00");
        }
    }
    ShowStoredPeer();
    SetDlgItemText(IDC_WDS_PROMPT, ReadStringIni("WLanAdvancedPage", "WOL_TEXT1", "Please Input MAC Address:"));
    SetDlgItemText(IDC_WDS_APPLY, ReadStringIni("WLanAdvancedPage", "APPLY", "Apply"));
    SetDlgItemText(IDC_WDS_TCPIP, ReadStringIni("EzsetupTcpip", "TCP_IP", "TCP/IP"));
    SetDlgItemText(IDC_WDS_IP_LABEL, ReadStringIni("EzsetupTcpip", "IP", "IP"));
    SetDlgItemText(IDC_WDS_MASK_LABEL, ReadStringIni("EzsetupTcpip", "MASK", "MASK"));
    SetDlgItemText(IDC_WDS_GATEWAY_LABEL, ReadStringIni("EzsetupTcpip", "GATEWAY", "GATEWAY"));
    SetDlgItemText(IDC_WDS_DNS_GROUP, ReadStringIni("EzsetupTcpip", "DNS", "DNS"));
    SetDlgItemText(IDC_WDS_DNS_AUTO,
                   ReadStringIni("EzsetupTcpip", "DNS_AUTO", "Obtain DNS server address automatically"));
    SetDlgItemText(IDC_WDS_DNS_MANUAL,
                   ReadStringIni("EzsetupTcpip", "DNS_MANUAL", "Use the following DNS server addresses:"));
    SetDlgItemText(IDC_WDS_PRIMARY_LABEL, ReadStringIni("EzsetupTcpip", "Primary", "Primary"));
    SetDlgItemText(IDC_WDS_SECONDARY_LABEL, ReadStringIni("EzsetupTcpip", "Sec", "Sec"));

    SendDlgItemMessage(IDC_WDS_IP, IPM_CLEARADDRESS, 0, 0);
    SendDlgItemMessage(IDC_WDS_MASK, IPM_SETADDRESS, 0, static_cast<LPARAM>(MAKEIPADDRESS(255, 255, 255, 0)));
    for (int id : {IDC_WDS_GATEWAY, IDC_WDS_DNS_PRIMARY, IDC_WDS_DNS_SECONDARY})
        SendDlgItemMessage(id, IPM_CLEARADDRESS, 0, 0);
    CheckDlgButton(IDC_WDS_DNS_AUTO, BST_CHECKED);
    CheckDlgButton(IDC_WDS_DNS_MANUAL, BST_UNCHECKED);
    // CheckDlgButton sends no click notification, so the handler is called directly to bring
    // m_bDnsAuto and the DNS fields into line with the buttons.
    OnDnsAuto();
    LoadTcpipSettings();
    return TRUE;
}

BOOL WlanAPWDS::OnSetActive()
{
    CPropertyViewPage::OnSetActive();
    Refresh(TRUE);
    return TRUE;
}

void WlanAPWDS::ShowStoredPeer()
{
    BYTE peer[6];
    // The result can be ignored, because a failed read leaves six zeros and the edits then show
    // "00".
    ReadWdsPeerAddress(1, peer);
    CScopedFlag filtering(m_bFilteringByte);
    for (int i = 0; i < 6; ++i) {
        char text[4];
        std::snprintf(text, sizeof text, "%02X", peer[i]);
        SetDlgItemText(kByteEdits[i], text);
    }
}

void WlanAPWDS::Refresh(BOOL forced)
{
    if (!m_hWnd || !forced || g_bLinkThreadBusy || g_bUIBusy || !bProtocolDriverInitialized) return;
    // OnApply switches WDS mode on, so this test is what keeps merely opening the tab from doing
    // so.
    if (!ZX_GetIsWDS_MODE()) return;
    g_bIcsSetupPending = 0;
    // OnApply reads the controls, so they are reloaded first; text typed but not applied is
    // replaced where a stored value exists.
    ShowStoredPeer();
    LoadTcpipSettings();
    OnApply();
}

void WlanAPWDS::OnChangeMacByte(UINT id)
{
    // The SetWindowText below raises EN_CHANGE again while this handler is still running; the flag
    // ends that nested call here.
    if (m_bFilteringByte) return;
    CScopedFlag filtering(m_bFilteringByte);
    HWND edit = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    char buffer[8] = {};
    ::GetWindowTextA(edit, buffer, sizeof buffer);
    std::string text = buffer;
    // Going from the end, an erase moves only characters already checked. The caret is put where
    // the erased character stood: "G7" becomes "7" with the caret at 0. Lower-case letters are
    // dropped as well.
    for (size_t i = text.size(); i-- > 0;) {
        if (IsWdsByteChar(text[i])) continue;
        text.erase(i, 1);
        ::SetWindowTextA(edit, text.c_str());
        ::SendMessageA(edit, EM_SETSEL, i, static_cast<LPARAM>(i));
        ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    }
    // Two valid characters complete a byte and move the focus on; the sixth edit wraps to the
    // first, as (5 + 1) % 6 is 0. The next edit's text is selected so that typing replaces it.
    if (text.size() != 2) return;
    // The search has no end test, so id must be one of kByteEdits.
    int index = 0;
    while (kByteEdits[index] != static_cast<int>(id)) ++index;
    HWND next = ::GetDlgItem(m_hWnd, kByteEdits[(index + 1) % 6]);
    ::SetFocus(next);
    ::SendMessageA(next, EM_SETSEL, 0, -1);
    ::SendMessageA(next, EM_SCROLLCARET, 0, 0);
}

void WlanAPWDS::OnDnsAuto()
{
    m_bDnsAuto = 1;
    for (int id : {IDC_WDS_DNS_PRIMARY, IDC_WDS_DNS_SECONDARY}) ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
}

void WlanAPWDS::OnDnsManual()
{
    m_bDnsAuto = 0;
    for (int id : {IDC_WDS_DNS_PRIMARY, IDC_WDS_DNS_SECONDARY}) ::EnableWindow(::GetDlgItem(m_hWnd, id), TRUE);
}

// Returns FALSE, with nothing stored or sent, when there is no window or all six bytes are 0; in
// that case the TCP/IP fields are not applied either. TRUE means the steps were run, not that each
// of them succeeded, since their results are not checked.
BOOL WlanAPWDS::OnApply()
{
    if (!m_hWnd) return FALSE;
    BYTE peer[6];
    bool allZero = true;
    for (int i = 0; i < 6; ++i) {
        char text[4] = {};
        GetDlgItemText(kByteEdits[i], text, sizeof text);
        peer[i] = WdsByteFromText(text);
        allZero = allZero && peer[i] == 0;
    }
    if (allZero) return FALSE;
    // The peer must be stored before SendPeerList, which takes its list from the registry and not
    // from the edits.
    WriteWdsPeerAddress(1, peer);
    SendPeerList();
    if (!ZX_GetIsWDS_MODE()) ZX_SetIsWDS_MODE(1);
    ApplyTcpip();
    return TRUE;
}

// The page edits peer 1 only; rereading the stored list sends peers with higher numbers along with
// it. kMaxWdsPeers keeps the count within the one byte passed.
void WlanAPWDS::SendPeerList()
{
    std::vector<BYTE> list = ReadWdsPeerList();
    list.reserve(list.size() + 1);
    ZX_SetWDS_AP_LIST(list.empty() ? nullptr : list.data(), static_cast<unsigned char>(list.size() / 6));
}

DWORD WlanAPWDS::AddressOf(int id) const
{
    DWORD address = 0;
    ::SendDlgItemMessageA(m_hWnd, id, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
    return address;
}

// Fills the text members from the controls first, because both SaveTcpipSettings and the adapter
// call take their values from them.
void WlanAPWDS::ApplyTcpip()
{
    FormatDotted(AddressOf(IDC_WDS_IP), m_szIp, sizeof m_szIp);
    FormatDotted(AddressOf(IDC_WDS_MASK), m_szMask, sizeof m_szMask);
    FormatDotted(AddressOf(IDC_WDS_GATEWAY), m_szGateway, sizeof m_szGateway);
    const std::string dns =
        WdsNameServerText(m_bDnsAuto != 0, AddressOf(IDC_WDS_DNS_PRIMARY), AddressOf(IDC_WDS_DNS_SECONDARY));
    std::snprintf(m_szDns, sizeof m_szDns, "%s", dns.c_str());
    // Without an IP address nothing is saved or set on the adapter, although the members already
    // hold the new texts.
    if (std::string(m_szIp) == "0.0.0.0") return;

    SaveTcpipSettings();
    ZxlIcs_ResetConnections();
    ZX_SetNicTcpipAddr(g_szAdapterName, 0, m_szIp, m_szMask, m_szGateway, m_szDns);
    g_bChangeIpRequest = 1;
}

void WlanAPWDS::SetAddressControl(int id, const char* dotted)
{
    BYTE fields[4];
    ParseDottedAddress(dotted, fields);
    SendDlgItemMessage(id, IPM_SETADDRESS, 0,
                       static_cast<LPARAM>(MAKEIPADDRESS(fields[0], fields[1], fields[2], fields[3])));
}

void WlanAPWDS::LoadTcpipSettings()
{
    const CString dnsAuto = StoredText("WDS_dnsAuto");
    // No stored value leaves the current choice alone, "1" means automatic, and any other text
    // means manual. The handlers are called so that m_bDnsAuto and the enabled state follow the
    // buttons.
    if (!dnsAuto.IsEmpty()) {
        const bool automatic = dnsAuto == "1";
        CheckDlgButton(IDC_WDS_DNS_AUTO, automatic ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_WDS_DNS_MANUAL, automatic ? BST_UNCHECKED : BST_CHECKED);
        if (automatic)
            OnDnsAuto();
        else
            OnDnsManual();
    }
    const struct {
        const char* value;
        int id;
    } addresses[] = {{"WDS_ipAddress", IDC_WDS_IP}, {"WDS_netMask", IDC_WDS_MASK}, {"WDS_netGate", IDC_WDS_GATEWAY}};
    for (const auto& address : addresses) {
        const CString text = StoredText(address.value);
        if (!text.IsEmpty()) SetAddressControl(address.id, text);
    }
    const CString nameServer = StoredText("WDS_nameServer");
    if (!nameServer.IsEmpty()) {
        SendDlgItemMessage(IDC_WDS_DNS_PRIMARY, IPM_CLEARADDRESS, 0, 0);
        SendDlgItemMessage(IDC_WDS_DNS_SECONDARY, IPM_CLEARADDRESS, 0, 0);
        std::string primary, secondary;
        SplitNameServerText(static_cast<const char*>(nameServer), primary, secondary);
        SetAddressControl(IDC_WDS_DNS_PRIMARY, primary.c_str());
        // With one stored server, secondary is empty and the control shows 0.0.0.0. AddressOf
        // reads that as 0, so the next save writes a single address again.
        SetAddressControl(IDC_WDS_DNS_SECONDARY, secondary.c_str());
    }
}

// Writes the members, not the controls, so ApplyTcpip has to fill them first. The value names must
// match those in LoadTcpipSettings.
void WlanAPWDS::SaveTcpipSettings()
{
    char dnsAuto[8];
    std::snprintf(dnsAuto, sizeof dnsAuto, "%d", m_bDnsAuto);
    WriteAppRegString(kAppRegKey, "WDS_dnsAuto", dnsAuto);
    WriteAppRegString(kAppRegKey, "WDS_ipAddress", m_szIp);
    WriteAppRegString(kAppRegKey, "WDS_netMask", m_szMask);
    WriteAppRegString(kAppRegKey, "WDS_netGate", m_szGateway);
    WriteAppRegString(kAppRegKey, "WDS_nameServer", m_szDns);
}
