/*
 * Shows the state of the station link on the General tab and lets the user renew the address and
 * set the transmit power. OnInitDialog decides from settings which rows are visible and restores
 * the stored power; the first activation then forces a refresh. RefreshStatus is the centre: it
 * copies the link texts from globals, then picks ShowLink or ShowNoLink by the connection, and
 * ShowAddresses or ShowNoAddresses by whether the driver is initialized. Throughput is worked out
 * between two refreshes, with m_baseline holding the earlier byte counters.
 */
#include "WLanGeneralPage.h"

#include <cstdlib>

#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "classlib/CDataExchange.h"
#include "sim/include/NetAddrLib.h"
#include "sim/include/ZxlLib.h"

IMPLEMENT_DYNCREATE(CWLanGeneralPage, CPropertyViewPage)

BEGIN_MESSAGE_MAP(CWLanGeneralPage, CPropertyViewPage)
    ON_BN_CLICKED(IDC_GENERAL_RENEW_IP, OnRenewIp)
    ON_BN_CLICKED(IDC_GENERAL_TXPOWER_APPLY, OnApplyTxPower)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_GENERAL_TXPOWER_SLIDER, OnTxPowerSliderDraw)
END_MESSAGE_MAP()

BYTE g_bGeneralFirstRefresh = 0;
BYTE g_bShowThroughput = 0;
BYTE g_bShowCcxTxPower = 0;
int g_nTxPowerPercent = 0;
BYTE g_bStatusRefreshBusy = 0;

namespace {

const char kSection[] = "WLanGeneralPage";
const char kTxPowerValue[] = "TxPowerPercentage";

// The encryption names of String.ini [WLanGeneralPage], read when the first page is built.
struct EncryptionTexts {
    CString wep, tkip, aes, none;
};

// The static object is built on first use and shared by every page object, so it does not depend
// on the initialization order of other globals.
EncryptionTexts& Encryption()
{
    static EncryptionTexts texts;
    return texts;
}

// The reference stays valid after the call because the texts live in the static object. A name
// other than the three ciphers gets the "None" text.
const CString& EncryptionText(EncryptionName name)
{
    const EncryptionTexts& texts = Encryption();
    switch (name) {
    case EncryptionName::Wep:
        return texts.wep;
    case EncryptionName::Tkip:
        return texts.tkip;
    case EncryptionName::Aes:
        return texts.aes;
    default:
        return texts.none;
    }
}

const int kQualityRow[] = {IDC_GENERAL_QUALITY_LABEL, IDC_GENERAL_QUALITY_PERCENT, IDC_GENERAL_QUALITY_BAR};
const int kThroughputRow[] = {IDC_GENERAL_THROUGHPUT_LABEL, IDC_GENERAL_THROUGHPUT_BAR, IDC_GENERAL_THROUGHPUT};
const int kPowerText[] = {IDC_GENERAL_TXPOWER_LABEL, IDC_GENERAL_TXPOWER};
// Kept apart from kPowerText because the dBm display shows the power text without a slider.
const int kPowerSlider[] = {IDC_GENERAL_TXPOWER_MIN, IDC_GENERAL_TXPOWER_MAX, IDC_GENERAL_TXPOWER_SLIDER,
                            IDC_GENERAL_TXPOWER_APPLY, IDC_GENERAL_TXPOWER_VALUE};
const int kLowerAddressSet[] = {IDC_GENERAL_LOWER_DESCRIPTION,  IDC_GENERAL_LOWER_IP,
                                IDC_GENERAL_LOWER_MASK,         IDC_GENERAL_LOWER_GATEWAY,
                                IDC_GENERAL_LOWER_IP_LABEL,     IDC_GENERAL_LOWER_MASK_LABEL,
                                IDC_GENERAL_LOWER_GATEWAY_LABEL};

// The block is zeroed first and the call's result is not looked at, so counters the driver leaves
// unfilled count as 0 bytes.
ByteCounters ReadByteCounters()
{
    ExtendedStatistics counters = {};
    ZX_GetExtendedStatistics(&counters);
    return {counters.bytesSent, counters.bytesReceived};
}

// The template's label texts: control, String.ini key, default.
struct LabelText {
    int id;
    const char* key;
    const char* defaultText;
};

const LabelText kLabels[] = {
    {IDC_GENERAL_STATUS_LABEL, "Status", "Status:"},
    {IDC_GENERAL_SPEED_LABEL, "Speed", "Speed:"},
    {IDC_GENERAL_TYPE_LABEL, "Type", "Type:"},
    {IDC_GENERAL_ENCRYPTION_LABEL, "Encryption", "Encryption:"},
    {IDC_GENERAL_SSID_LABEL, "SSID", "SSID:"},
    {IDC_GENERAL_SIGNAL_LABEL, "SignalStrength", "Signal Strength:"},
    {IDC_GENERAL_QUALITY_LABEL, "LinkQuality", "Link Quality:"},
    {IDC_GENERAL_ADDRESS_GROUP, "NetworkAddress", "Network Address:"},
    {IDC_GENERAL_MAC_LABEL, "MacAddress", "Mac Address:"},
    {IDC_GENERAL_IP_LABEL, "IPAddress", "IP Address:"},
    {IDC_GENERAL_MASK_LABEL, "SubnetMask", "Subnet Mask:"},
    {IDC_GENERAL_GATEWAY_LABEL, "Gateway", "Gateway:"},
    {IDC_GENERAL_LOWER_IP_LABEL, "IPAddress", "IP Address:"},
    {IDC_GENERAL_LOWER_MASK_LABEL, "SubnetMask", "Subnet Mask:"},
    {IDC_GENERAL_LOWER_GATEWAY_LABEL, "Gateway", "Gateway:"},
    {IDC_GENERAL_THROUGHPUT_LABEL, "Throughput", "Throughput:"},
    {IDC_GENERAL_RENEW_IP, "RENEWIP", "RENEWIP"},
};

// The doubled percent sign prints one: 57 gives "57%".
CString PercentText(int value)
{
    CString text;
    text.Format("%d%%", value);
    return text;
}

} // namespace

// Each construction reads the names again into the shared object, so the latest reading holds for
// all pages.
CWLanGeneralPage::CWLanGeneralPage() : CPropertyViewPage(static_cast<UINT>(IDD), 0)
{
    EncryptionTexts& texts = Encryption();
    texts.wep = ReadStringIni(kSection, "WEP", "WEP");
    texts.tkip = ReadStringIni(kSection, "TKIP", "TKIP");
    texts.aes = ReadStringIni(kSection, "AES", "AES");
    texts.none = ReadStringIni(kSection, "None", "None");
}

CWLanGeneralPage::~CWLanGeneralPage() = default;

void CWLanGeneralPage::DoDataExchange(CDataExchange* dx)
{
    CPropertyViewPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_GENERAL_QUALITY_BAR, m_qualityBar);
    DDX_Control(dx, IDC_GENERAL_SIGNAL_BAR, m_signalBar);
    DDX_Control(dx, IDC_GENERAL_TXPOWER_SLIDER, m_txPowerSlider);
}

// An id without a control in the template is skipped, so the same lists can serve templates that
// lack some controls.
void CWLanGeneralPage::ShowControls(const int* ids, size_t count, bool show)
{
    for (size_t i = 0; i < count; ++i) {
        if (HWND control = ::GetDlgItem(m_hWnd, ids[i])) ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
    }
}

void CWLanGeneralPage::ShowLowerAddressSet(bool show)
{
    ShowControls(kLowerAddressSet, sizeof kLowerAddressSet / sizeof kLowerAddressSet[0], show);
}

BOOL CWLanGeneralPage::OnInitDialog()
{
    CPropertyViewPage::OnInitDialog();
    // Makes the next OnSetActive force a refresh. ShowAddresses clears it, not OnSetActive, so
    // activations keep forcing until a refresh has run with the driver initialized.
    g_bGeneralFirstRefresh = 1;
    m_qualityBar.SetRange(0, 100);
    m_signalBar.SetRange(0, 100);

    char shown[8] = {};
    if (::LoadStringA(::GetModuleHandleA(nullptr), IDS_GENERAL_SHOW_QUALITY, shown, sizeof shown) > 0 &&
        CString(shown) == "0")
        ShowControls(kQualityRow, sizeof kQualityRow / sizeof kQualityRow[0], false);

    for (const LabelText& label : kLabels)
        SetDlgItemText(label.id, ReadStringIni(kSection, label.key, label.defaultText));

    // Throughput_SHOW always lives in [UI Config], whatever the OS-dependent section is.
    char iniPath[kIniPathSize];
    // Visible by default: a missing key reads as "1", and just the exact text "0" hides the row.
    // The CCXTxPower_SHOW test below works the other way round and needs an exact "1".
    const CString throughput(
        ReadIniString(CopyIniPath(iniPath, g_strUIConfigIni), "UI Config", "Throughput_SHOW", "1"));
    g_bShowThroughput = throughput == "0" ? 0 : 1;
    if (!g_bShowThroughput) ShowControls(kThroughputRow, sizeof kThroughputRow / sizeof kThroughputRow[0], false);

    g_bShowCcxTxPower = ReadUIConfig("CCXTxPower_SHOW") == "1" ? 1 : 0;
    ShowControls(kPowerText, sizeof kPowerText / sizeof kPowerText[0], g_bShowCcxTxPower != 0);

    // The percentage display comes second on purpose: it shows the power text again even if the
    // dBm setting has just hidden it.
    if (g_bShowTxPowerPercentage) {
        ShowControls(kPowerText, sizeof kPowerText / sizeof kPowerText[0], true);
        m_txPowerSlider.SetRange(1, 100);
        m_txPowerSlider.SetTicFreq(1);
        SetDlgItemText(IDC_GENERAL_TXPOWER_APPLY, ReadStringIni("WLanAdvancedPage", "APPLY", "Apply"));
        const CString stored = ReadAppRegText(kTxPowerValue, 10);
        // atoi turns text without a leading number into 0. A stored "75" is sent to the driver;
        // "150" fails the range check, is logged, and the driver's own value is read instead.
        const int storedPercent = stored.IsEmpty() ? 0 : std::atoi(stored);
        if (!stored.IsEmpty() && IsTxPowerPercentValid(storedPercent)) {
            g_nTxPowerPercent = storedPercent;
            ZX_CCX_SetTxPowerPercentage(g_nTxPowerPercent);
        } else {
            // A stored value the driver cannot take is no setting: the driver keeps its own.
            if (!stored.IsEmpty()) DbgLogValue("TxPowerPercentage out of 1-100, not applied", stored);
            g_nTxPowerPercent = ZX_CCX_GetTxPowerPercentage();
        }
        m_txPowerSlider.SetPos(g_nTxPowerPercent);
        SetDlgItemText(IDC_GENERAL_TXPOWER_VALUE, FormatTxPowerPercent(g_nTxPowerPercent));
        ShowControls(kPowerSlider, sizeof kPowerSlider / sizeof kPowerSlider[0], true);
    } else {
        ShowControls(kPowerSlider, sizeof kPowerSlider / sizeof kPowerSlider[0], false);
    }

    // Just the starting visibility. ShowAddresses and ShowNoAddresses decide it again at each
    // refresh.
    const bool secondSet = g_bShowVWiFi && g_nOSVersion > 108;
    ShowControls(kLowerAddressSet, sizeof kLowerAddressSet / sizeof kLowerAddressSet[0], secondSet);
    GetDlgItem(IDC_GENERAL_DESCRIPTION)->ShowWindow(secondSet ? SW_SHOW : SW_HIDE);
    return TRUE;
}

BOOL CWLanGeneralPage::OnSetActive()
{
    CPropertyViewPage::OnSetActive();
    if (g_bGeneralFirstRefresh) RefreshStatus(TRUE);
    return TRUE;
}

// Besides clearing the bars it takes a new byte baseline, so traffic from before this moment does
// not count in the next throughput figure.
void CWLanGeneralPage::ResetQuality()
{
    SetDlgItemText(IDC_GENERAL_QUALITY_PERCENT, "");
    m_signalBar.SetPos(0);
    m_qualityBar.SetPos(0);
    m_baseline = ReadByteCounters();
}

// The percentage wins when both displays are enabled, and with neither the field becomes empty. A
// percentage of 0 means that none is known yet, so the driver is asked again.
void CWLanGeneralPage::ShowTxPower()
{
    CString text;
    if (g_bShowTxPowerPercentage) {
        if (g_nTxPowerPercent == 0) g_nTxPowerPercent = ZX_CCX_GetTxPowerPercentage();
        text = FormatTxPowerPercent(g_nTxPowerPercent);
    } else if (g_bShowCcxTxPower) {
        text = FormatTxPowerDbm(ZX_CCX_GetTpower());
    }
    SetDlgItemText(IDC_GENERAL_TXPOWER, text);
}

// RefreshStatus calls this only while the link is up and the driver is initialized, since nearly
// all values here are asked from the driver.
void CWLanGeneralPage::ShowLink()
{
    SetDlgItemText(IDC_GENERAL_TYPE, g_szLinkNetType);
    char mac[64] = {};
    ZX_GetMacAddressString(mac);
    // Ends the text even if the driver filled the whole buffer.
    mac[sizeof mac - 1] = 0;
    SetDlgItemText(IDC_GENERAL_MAC, mac);

    // Both start at -1, so an answer the driver does not give stays distinct from a reported 0.
    int encryption = -1, authentication = -1;
    ZX_GetStatusSecurityInfo(&encryption, &authentication);
    SetDlgItemText(IDC_GENERAL_ENCRYPTION, EncryptionText(EncryptionNameOf(encryption)));

    const unsigned txRate = ZX_GetStatusDynamicRate();
    // For chip and system combinations that report just a transmit rate, the receive rate is not
    // asked for and 0 stands in its place.
    const unsigned rxRate = ReportsOnlyTxRate(g_nChipType, g_nOSVersion) ? 0 : ZX_GetStatus_11N_Rxrate();
    SetDlgItemText(IDC_GENERAL_SPEED, FormatLinkRate(txRate, rxRate, g_nChipType, g_nOSVersion));

    int signal = 0, quality = 0;
    ZX_GetStatusSignalInfo(&signal, &quality);
    SetDlgItemText(IDC_GENERAL_SIGNAL_PERCENT, PercentText(signal));
    SetDlgItemText(IDC_GENERAL_QUALITY_PERCENT, PercentText(quality));
    m_signalBar.SetPos(signal);
    m_qualityBar.SetPos(quality);

    if (g_bShowThroughput) {
        ExtendedStatistics counters = {};
        // The baseline moves only after a successful read. If one read fails, the old text stays
        // and the next figure covers the bytes of both intervals.
        if (ZX_GetExtendedStatistics(&counters)) {
            const ByteCounters now = {counters.bytesSent, counters.bytesReceived};
            SetDlgItemText(IDC_GENERAL_THROUGHPUT,
                           FormatThroughput(ComputeThroughputShare(m_baseline, now, HalfMbpsOf(txRate))));
            m_baseline = now;
        }
    }
}

// ResetQuality is part of this path so that the baseline keeps moving while there is no link, and
// a new link does not start with old traffic.
void CWLanGeneralPage::ShowNoLink()
{
    SetDlgItemText(IDC_GENERAL_TYPE, "N/A");
    SetDlgItemText(IDC_GENERAL_MAC, "");
    SetDlgItemText(IDC_GENERAL_ENCRYPTION, "N/A");
    SetDlgItemText(IDC_GENERAL_SPEED, "N/A");
    SetDlgItemText(IDC_GENERAL_SIGNAL_PERCENT, "");
    ResetQuality();
    SetDlgItemText(IDC_GENERAL_THROUGHPUT, "");
}

void CWLanGeneralPage::FillUpperAddressSet(const IpAdapterRecord& record)
{
    SetDlgItemText(IDC_GENERAL_DESCRIPTION, record.description);
    SetDlgItemText(IDC_GENERAL_IP, record.address);
    SetDlgItemText(IDC_GENERAL_MASK, record.mask);
    SetDlgItemText(IDC_GENERAL_GATEWAY, ShownGateway(record.address, record.gateway));
}

void CWLanGeneralPage::SetTextIfNotEmpty(int id, const char* text)
{
    if (text[0]) SetDlgItemText(id, text);
}

// With onlyNonEmpty an empty field of the record leaves the text on screen as it is; without it
// the field is blanked. The hosted network's layout uses the first form.
void CWLanGeneralPage::FillLowerAddressSet(const IpAdapterRecord& record, bool onlyNonEmpty)
{
    const char* gateway = ShownGateway(record.address, record.gateway);
    if (onlyNonEmpty) {
        SetTextIfNotEmpty(IDC_GENERAL_LOWER_DESCRIPTION, record.description);
        SetTextIfNotEmpty(IDC_GENERAL_LOWER_IP, record.address);
        SetTextIfNotEmpty(IDC_GENERAL_LOWER_MASK, record.mask);
        SetTextIfNotEmpty(IDC_GENERAL_LOWER_GATEWAY, gateway);
        return;
    }
    SetDlgItemText(IDC_GENERAL_LOWER_DESCRIPTION, record.description);
    SetDlgItemText(IDC_GENERAL_LOWER_IP, record.address);
    SetDlgItemText(IDC_GENERAL_LOWER_MASK, record.mask);
    SetDlgItemText(IDC_GENERAL_LOWER_GATEWAY, gateway);
}

void CWLanGeneralPage::ShowAddresses()
{
    // Cleared before the query, so a refresh whose address query fails still counts as the first
    // one.
    g_bGeneralFirstRefresh = 0;
    unsigned char mac[100] = {};
    ZX_GetMacAddress(mac);
    IpInformationBlock block = {};
    if (!GetIpInformation(mac, &block)) return; // the last addresses stay on screen

    const IpAdapterRecord& first = block.adapter[0];
    const IpAdapterRecord& second = block.adapter[1];
    const bool partnerNamed = second.name[0] != 0;
    AddressLayout layout = ChooseAddressLayout(g_nOSVersion, g_bSoftApEnabled != 0, partnerNamed);

    unsigned char hostedMac[100] = {};
    // Layout C needs the hosted network's MAC address for its second query. Without one the page
    // falls back to the single-adapter layout A.
    if (layout == AddressLayout::C && !ZX_ACM_SoftAP_GetMacAddress(hostedMac)) layout = AddressLayout::A;

    switch (layout) {
    case AddressLayout::A:
        FillUpperAddressSet(first);
        GetDlgItem(IDC_GENERAL_DESCRIPTION)->ShowWindow(SW_HIDE);
        ShowLowerAddressSet(false);
        break;
    case AddressLayout::B:
        // Here the second record goes into the upper set and the first into the lower one, which
        // is filled and shown only while the soft access point is enabled.
        FillUpperAddressSet(second);
        GetDlgItem(IDC_GENERAL_DESCRIPTION)->ShowWindow(SW_SHOW);
        if (g_bSoftApEnabled) FillLowerAddressSet(first, false);
        ShowLowerAddressSet(g_bSoftApEnabled != 0);
        break;
    case AddressLayout::C: {
        // The hosted network's own record, found by its MAC address and its GUID.
        GetIpInformation(hostedMac, &block);
        // Find is case-sensitive, hence the upper-casing. The search uses the bare GUID, so an
        // adapter name matches with or without braces; the global gets the braced form, "ab12"
        // becoming "{AB12}". lstrcpynA cuts the text to the buffer's size and terminates it.
        CString guid(ZX_ACM_SoftAP_GetGUID());
        guid.MakeUpper();
        if (!guid.IsEmpty()) {
            CString braced;
            braced.Format("{%s}", static_cast<const char*>(guid));
            lstrcpynA(g_szSoftApGuid, braced, kSoftApGuidSize);
        }
        // The test for an empty GUID is needed because an empty search text would be found at
        // position 0 and select the first record for no reason.
        const bool firstIsHosted = !guid.IsEmpty() && CString(block.adapter[0].name).Find(guid) >= 0;
        FillLowerAddressSet(firstIsHosted ? block.adapter[0] : block.adapter[1], true);
        GetDlgItem(IDC_GENERAL_DESCRIPTION)->ShowWindow(SW_SHOW);
        ShowLowerAddressSet(true);
        break;
    }
    }
}

void CWLanGeneralPage::ShowNoAddresses()
{
    if (!kXpEdition && g_bSoftApEnabled) {
        GetDlgItem(IDC_GENERAL_DESCRIPTION)->ShowWindow(SW_SHOW);
        ShowLowerAddressSet(true);
        for (int id : {IDC_GENERAL_LOWER_IP, IDC_GENERAL_LOWER_MASK, IDC_GENERAL_LOWER_GATEWAY})
            SetDlgItemText(id, "0.0.0.0");
    } else {
        if (g_nOSVersion < 109) GetDlgItem(IDC_GENERAL_DESCRIPTION)->ShowWindow(SW_HIDE);
        ShowLowerAddressSet(false);
    }
    for (int id : {IDC_GENERAL_IP, IDC_GENERAL_MASK, IDC_GENERAL_GATEWAY}) SetDlgItemText(id, "0.0.0.0");
    SetDlgItemText(IDC_GENERAL_MAC, "");
    SetDlgItemText(IDC_GENERAL_ENCRYPTION, "N/A");
}

// The busy flag stops a second refresh from starting inside this one. Nothing between setting and
// clearing it may return early, or each later refresh would be refused.
void CWLanGeneralPage::RefreshStatus(BOOL force)
{
    if (g_bStatusRefreshBusy || bIsUnplug || !m_hWnd) return;
    g_bStatusRefreshBusy = 1;
    // A forced refresh first wipes what the last link left behind. It also renews the byte
    // baseline, so a throughput figure computed further down covers just the short time since this
    // reset.
    if (force) {
        SetDlgItemText(IDC_GENERAL_TYPE, "N/A");
        SetDlgItemText(IDC_GENERAL_ENCRYPTION, "");
        SetDlgItemText(IDC_GENERAL_MAC, "");
        SetDlgItemText(IDC_GENERAL_SIGNAL_PERCENT, "");
        ResetQuality();
        SetDlgItemText(IDC_GENERAL_THROUGHPUT, "");
    }
    SetDlgItemText(IDC_GENERAL_STATUS, g_szLinkStatusText);
    SetDlgItemText(IDC_GENERAL_SSID, g_szLinkSsid);
    // While g_bLinkStateFour is set the power text is left as it stands.
    if (!g_bLinkStateFour && bProtocolDriverInitialized) ShowTxPower();

    if (g_bConnected && bProtocolDriverInitialized)
        ShowLink();
    else
        ShowNoLink();

    if (bProtocolDriverInitialized)
        ShowAddresses();
    else
        ShowNoAddresses();
    g_bStatusRefreshBusy = 0;
}

void CWLanGeneralPage::OnRenewIp()
{
    for (int id : {IDC_GENERAL_IP, IDC_GENERAL_MASK, IDC_GENERAL_GATEWAY, IDC_GENERAL_LOWER_IP, IDC_GENERAL_LOWER_MASK,
                   IDC_GENERAL_LOWER_GATEWAY})
        SetDlgItemText(id, "");
    ZX_ReNewIPAddress();
}

void CWLanGeneralPage::OnApplyTxPower()
{
    // Without a slider window the last known percentage is applied again. The registry gets it as
    // plain decimal text, such as "75", which OnInitDialog reads back when the page is next
    // created.
    g_nTxPowerPercent = m_txPowerSlider.m_hWnd ? m_txPowerSlider.GetPos() : g_nTxPowerPercent;
    ZX_CCX_SetTxPowerPercentage(g_nTxPowerPercent);
    CString text;
    text.Format("%d", g_nTxPowerPercent);
    WriteAppRegString(kAppRegKey, kTxPowerValue, text);
}

// A slider sends this notification whenever it is drawn, so the number follows the thumb during a
// drag. Nothing reaches the driver before Apply. The result 0 lets the control draw itself as
// usual.
void CWLanGeneralPage::OnTxPowerSliderDraw(NMHDR*, LRESULT* result)
{
    if (m_txPowerSlider.m_hWnd)
        SetDlgItemText(IDC_GENERAL_TXPOWER_VALUE, FormatTxPowerPercent(m_txPowerSlider.GetPos()));
    *result = 0;
}
