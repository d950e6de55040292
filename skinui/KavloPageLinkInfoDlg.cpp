#include "skinui/KavloPageLinkInfoDlg.h"
#include "skinui/SkinLibrary.h"

#include <cstdio>
#include <vector>

#include "base/Edition.h"
#include "base/Globals.h"
#include "base/PollBeat.h"
#include "base/ViewGlobals.h"
#include "classlib/CDataExchange.h"
#include "classlib/CWinApp.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TextConversion.h"
#include "skinui/KavloPageDatarateDlg.h"
#include "skinui/NetworkForProfileSecurity.h"
#include "skinui/RadioOffNotice.h"

int g_bWlanConnected = 0;

namespace {

LOGFONTA PageFont(const char* face, int height, int weight)
{
    LOGFONTA font = {};
    font.lfHeight = height;
    font.lfWeight = weight;
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    return font;
}

// Left-column values on a light ground, right-column values on a slightly darker one.
const int kLeftValues[] = {1016, 1017, 1018, 1019, 1020, 1021, 1022, 1044};
const int kRightValues[] = {1030, 1031, 1032, 1033, 1034, 1035, 1036};
const int kLabels[] = {1002, 1003, 1004, 1005, 1006, 1007, 1008, 1023, 1024,
                       1025, 1026, 1027, 1028, 1029, 1042, 1038, 1039};

RECT ChildRect(HWND page, int id)
{
    RECT rect = {};
    HWND control = ::GetDlgItem(page, id);
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void MoveChild(HWND page, int id, int left, int top)
{
    ::SetWindowPos(::GetDlgItem(page, id), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlaceChild(HWND page, int id, const RECT& rect)
{
    ::SetWindowPos(::GetDlgItem(page, id), nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

IMPLEMENT_DYNCREATE(CKavloPageLinkInfoDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageLinkInfoDlg, CSkinPage)
    ON_BN_CLICKED(1000, OnTrendChart)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CKavloPageLinkInfoDlg::CKavloPageLinkInfoDlg() : CSkinPage(IDD)
{
    Static(1016).EnableTruncate(20);
    Static(1017).EnableTruncate(16);
}

CKavloPageLinkInfoDlg::~CKavloPageLinkInfoDlg()
{
    delete m_pPopup;
    m_pPopup = nullptr;
}

void CKavloPageLinkInfoDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    for (int id = kFirstLabel; id <= kLastLabel; ++id) {
        if (id == 1009) id = 1016; // 1009 to 1015 are the bullets
        if (id == 1040) id = 1042; // 1040 and 1041 are the bars, 1043 a bullet
        if (id == 1043) continue;
        DDX_Control(dx, id, Static(id));
    }
    DDX_Control(dx, 1040, m_barSignal);
    DDX_Control(dx, 1041, m_barQuality);
    DDX_Control(dx, 1000, m_btnTrendChart);
}

void CKavloPageLinkInfoDlg::SetupSkin()
{
    const LOGFONTA title = PageFont("Arial", -12, 800);
    Static(1001).SetFont(0xFFFFFF, &title);
    Static(1037).SetFont(0x989898, &title);
    const LOGFONTA label = PageFont("Tahoma", -11, 800);
    for (int id : kLabels) Static(id).SetFont(0x4F4F4F, &label);
    const LOGFONTA value = PageFont("Tahoma", -11, 300);
    for (int id : kLeftValues) {
        Static(id).SetFont(0x4F4F4F, &value);
        Static(id).SetBkColor(0xFDFDFD);
    }
    for (int id : kRightValues) {
        Static(id).SetFont(0x4F4F4F, &value);
        Static(id).SetBkColor(0xFAFAFA);
    }
    m_barSignal.SetBitmaps(1007, 1052, g_hKavloIMG);
    m_barQuality.SetBitmaps(1007, 1052, g_hKavloIMG);
    m_btnTrendChart.SetBitmaps(1006, 1005, g_hKavloIMG, 0);
    m_btnTrendChart.SetOptions(1, 0, 1);
    const struct {
        int id;
        const CString& text;
    } texts[] = {
        {1001, g_LangTable.IDS_LAB_NETSTATS_PAGE},
        {1037, g_LangTable.IDS_LAB_STATISTICS_PAGE},
        {1002, g_LangTable.IDS_LAB_PROFILE_NAME},
        {1003, g_LangTable.IDS_LAB_NETWORK_NAME},
        {1004, g_LangTable.IDS_LAB_APMAC},
        {1005, g_LangTable.IDS_LAB_NETWORK_TYPE},
        {1006, g_LangTable.IDS_LAB_TRANS_SPEED},
        {1042, g_LangTable.IDS_LAB_RECV_SPEED},
        {1007, g_LangTable.IDS_LAB_SECURITY},
        {1008, g_LangTable.IDS_LAB_CHANNEL},
        {1023, g_LangTable.IDS_LAB_TRANS_RATE},
        {1024, g_LangTable.IDS_LAB_RECV_RATE},
        {1025, g_LangTable.IDS_LAB_AUTHENTICATION},
        {1026, g_LangTable.IDS_LAB_NETMODE},
        {1027, g_LangTable.IDS_LAB_TOTAL_TRANS},
        {1028, g_LangTable.IDS_LAB_TOTAL_RECV},
        {1029, g_LangTable.IDS_LAB_LINK_QUALITY},
        {1038, g_LangTable.IDS_LAB_SIGNALSTREN_BAR},
        {1039, g_LangTable.IDS_LAB_LINK_QUALITY_BAR},
    };
    for (const auto& t : texts) Static(t.id).SetText(t.text);
}

BOOL CKavloPageLinkInfoDlg::OnInitDialog()
{
    CSkinPage::OnInitDialog(); // base, SetupSkin
    m_nTimerId = 0;
    if constexpr (kXpEdition) {
        // No Native Wi-Fi before Vista: the driver library gives the adapter's own address,
        // which the trend chart shows.
        ZX_GetMacAddress(m_abAdapterMac);
    } else if (!g_strSelectedAdapterText.IsEmpty()) {
        AnsiToWide(g_strSelectedAdapterText, m_wszAdapterName, 0, static_cast<int>(sizeof m_wszAdapterName / 2));
        m_wlan.FindInterface(m_wszAdapterName);
    }
    RelayoutSpeedRows();
    ClearFields();
    return TRUE;
}

void CKavloPageLinkInfoDlg::RelayoutSpeedRows()
{
    // The receive-speed row takes the transmit row's place and caption; security and channel
    // move up one row each, so seven rows remain on the left.
    const RECT transmitLabel = ChildRect(m_hWnd, 1006);
    const RECT receiveLabel = ChildRect(m_hWnd, 1042);
    const RECT receiveValue = ChildRect(m_hWnd, 1044);
    const RECT transmitValue = ChildRect(m_hWnd, 1020);
    const RECT securityLabel = ChildRect(m_hWnd, 1007);
    const RECT securityValue = ChildRect(m_hWnd, 1021);
    const int shift = SpeedRowShift(receiveLabel.right - receiveLabel.left, g_LangTable.IDS_LAB_TRANS_SPEED.GetLength(),
                                    g_LangTable.IDS_LAB_RECV_SPEED.GetLength());
    MoveChild(m_hWnd, 1042, receiveLabel.left, transmitLabel.top);
    MoveChild(m_hWnd, 1044, receiveValue.left - shift, transmitValue.top);
    MoveChild(m_hWnd, 1007, securityLabel.left, receiveLabel.top);
    MoveChild(m_hWnd, 1021, securityValue.left, receiveValue.top);
    // The channel row takes the security row's former place whole, label and value with their
    // widths: its own label (28 units) is narrower than "Channel:" in the labels' font, so the
    // caption was cut; the security label's width holds it, and the value starts where the
    // security value did.
    PlaceChild(m_hWnd, 1008, securityLabel);
    PlaceChild(m_hWnd, 1022, securityValue);
    ::ShowWindow(::GetDlgItem(m_hWnd, 1006), SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, 1020), SW_HIDE);
    Static(1042).SetText(g_LangTable.IDS_LAB_TRANS_SPEED);
    ::ShowWindow(::GetDlgItem(m_hWnd, 1015), SW_HIDE);
}

void CKavloPageLinkInfoDlg::ClearFields()
{
    for (int id : kLeftValues) Static(id).SetText("");
    for (int id : kRightValues) Static(id).SetText("");
    m_barSignal.SetLevel(0);
    m_barQuality.SetLevel(0);
    m_throughput = ThroughputState();
    for (uint32_t& counter : m_statisticsBaseline) counter = 0;
}

void CKavloPageLinkInfoDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (show) {
        StartRefreshTimer();
    } else {
        StopRefreshTimer();
    }
}

void CKavloPageLinkInfoDlg::StartRefreshTimer()
{
    m_throughput = ThroughputState();
    m_nTimerId = kva::SetBeatFollower(m_hWnd, kRefreshTimer, kRefreshMs);
}

void CKavloPageLinkInfoDlg::StopRefreshTimer()
{
    // The timer was set with id 0; whatever SetTimer answered, that is the id to kill.
    kva::KillBeatTimer(m_hWnd, kRefreshTimer);
    m_nTimerId = 0;
}

void CKavloPageLinkInfoDlg::OnTimer(UINT_PTR id)
{
    if (id != kRefreshTimer) return;
    // The page in front of a main window hidden to the tray is off screen, and nothing reads
    // what it would show until the window comes back (the trend chart, which reads the link
    // state this refresh keeps, runs only over a shown window): it stops polling until then.
    if (!::IsWindowVisible(m_hWnd) && !m_pPopup) {
        StopRefreshTimer();
        return;
    }
    Refresh();
}

void CKavloPageLinkInfoDlg::Refresh()
{
    const RadioState radio = ReadRadioState();
    if (!IsRadioOff(radio)) {
        RefreshLink();
        return;
    }
    // Nothing is linked while the radio is off; the trend chart judges by the same reading.
    g_bWlanConnected = 0;
    ClearFields();
    Static(1016).SetText(LinkInfoRadioOffText(radio, g_LangTable));
}

void CKavloPageLinkInfoDlg::ResumeOnScreen()
{
    // Asked while the main window is about to show: the page's own style says whether it is
    // the page in front, and a page in front runs its timer from its showing on, unless its
    // timer stopped while the window was hidden.
    if (!m_hWnd || IsTimerRunning() || !(GetStyle() & WS_VISIBLE)) return;
    StartRefreshTimer();
}

void CKavloPageLinkInfoDlg::ShowLinkRates()
{
    CString tx, rx;
    FormatLinkRates(tx, rx);
    Static(1020).SetText(tx);
    Static(1044).SetText(rx);
}

void CKavloPageLinkInfoDlg::ShowProfileAndNetwork(bool placeholderMatched)
{
    static const std::vector<ProfileListEntry> kNoRows;
    const std::vector<ProfileListEntry>& rows = m_pProfileRows ? *m_pProfileRows : kNoRows;
    Static(1016).SetText(ProfileNameForLink(rows, g_szLinkSsid, g_LangTable.IDS_VAL_ANY, g_LangTable.IDS_VAL_DEFAULT,
                                            placeholderMatched));
    Static(1017).SetText(g_szLinkSsid);
    CString text;
    text.Format("%02X:%02X:%02X:%02X:%02X:%02X", g_abLinkBssid[0], g_abLinkBssid[1], g_abLinkBssid[2], g_abLinkBssid[3],
                g_abLinkBssid[4], g_abLinkBssid[5]);
    Static(1018).SetText(text);
}

void CKavloPageLinkInfoDlg::ShowSignalAndQuality()
{
    int signal = 0, quality = 0;
    ZX_GetStatusSignalInfo(&signal, &quality);
    CString text;
    text.Format("%d%%", quality);
    Static(1036).SetText(text);
    m_barQuality.SetLevel(BarLevel(quality));
    m_barSignal.SetLevel(BarLevel(signal));
}

void CKavloPageLinkInfoDlg::ShowTrafficTotals()
{
    ExtendedStatistics bytes = {};
    ZX_GetExtendedStatistics(&bytes);
    const ThroughputDeltas deltas = AdvanceThroughput(m_throughput, bytes.bytesSent, bytes.bytesReceived);
    const int seconds = 1;
    Static(1030).SetText(FormatThroughputText(deltas.tx / seconds / 125, g_LangTable.IDS_VAL_CONTRY_KBPS,
                                              g_LangTable.IDS_VAL_CONTRY_MBPS));
    Static(1031).SetText(FormatThroughputText(deltas.rx / seconds / 125, g_LangTable.IDS_VAL_CONTRY_KBPS,
                                              g_LangTable.IDS_VAL_CONTRY_MBPS));
    StatisticsCounters counters = {};
    ZX_GetStatistics(&counters);
    uint32_t current[kLinkStatCount] = {};
    for (int i = 0; i < kLinkStatCount; ++i) current[i] = counters.counter[i];
    const PacketTotals totals = CountPackets(m_statisticsBaseline, current);
    CString text;
    text.Format("%u", totals.tx);
    Static(1034).SetText(text);
    text.Format("%u", totals.rx);
    Static(1035).SetText(text);
    Static(1033).SetText(WirelessModeText(m_nTxRateMbps));
}

void CKavloPageLinkInfoDlg::FormatLinkRates(CString& tx, CString& rx)
{
    tx = "";
    rx = "";
    if (g_bLinkStateFour) {
        m_nTxRateMbps = 0;
        return;
    }
    const unsigned txRaw = ZX_GetStatusDynamicRate();
    const unsigned rxRaw = ZX_GetStatus_11N_Rxrate();
    tx = FormatRateText(txRaw, g_LangTable.IDS_VAL_CONTRY_MBPS);
    rx = FormatRateText(rxRaw, g_LangTable.IDS_VAL_CONTRY_MBPS);
    m_nTxRateMbps = RateWholeMbps(txRaw);
}

void CKavloPageLinkInfoDlg::OnTrendChart()
{
    delete m_pPopup;
    m_pPopup = nullptr;
    {
        // The popup's template is in the skin library; the page's timer keeps running meanwhile.
        ScopedResourceHandle skin(g_hKavloIMG ? g_hKavloIMG : AfxGetResourceHandle());
        m_pPopup = new CKavloPageDatarateDlg(nullptr);
        m_pPopup->DoModal();
    }
    delete m_pPopup;
    m_pPopup = nullptr;
}
