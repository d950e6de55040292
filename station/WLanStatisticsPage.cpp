/*
 * Shows the adapter's traffic counters in a two-column list, measured against a stored baseline.
 * OnInitDialog builds the labels and rows once and zeroes the baseline; after that RefreshCounters
 * rewrites only the value column. Reset moves the baseline and leaves the adapter's own counters
 * alone.
 */
#include "station/WLanStatisticsPage.h"

#include <cstring>

#include "base/AppConfig.h"
#include "base/Globals.h"
#include "classlib/CDataExchange.h"
#include "classlib/ScopedFlag.h"
#include "station/StatisticsBaseline.h"

IMPLEMENT_DYNCREATE(CWLanStatisticsPage, CPropertyViewPage)

BEGIN_MESSAGE_MAP(CWLanStatisticsPage, CPropertyViewPage)
    ON_BN_CLICKED(IDC_STATISTICS_RESET, OnResetCounters)
END_MESSAGE_MAP()

char g_szStatisticsNames[kStatCount][100];
BYTE g_bStatisticsRefreshing = 0;

namespace {

const char kSection[] = "WLanStatisticsPage";

// Each pair is the ini key and the fallback label. The position is the counter index that
// kShownCounterIndex refers to, so reordering entries would put wrong labels beside the values.
const char* const kNameKeys[kStatCount][2] = {
    {"TxOK", "Tx OK"},
    {"TxError", "Tx Error"},
    {"TxRetry", "Tx Retry"},
    {"TxBeaconOK", "Tx Beacon OK"},
    {"TxBeaconError", "Tx Beacon Error"},
    {"RxOK", "Rx OK"},
    {"RxPacketCount", "Rx Packet Count"},
    {"RxRetry", "Rx Retry"},
    {"RxCRCError0", "Rx CRC Error(0-500)"},
    {"RxCRCError500", "Rx CRC Error(500-1000)"},
    {"RxCRCError1000", "Rx CRC Error(>1000)"},
    {"RxICVError", "Rx ICV Error"},
};

} // namespace

CWLanStatisticsPage::CWLanStatisticsPage() : CPropertyViewPage(static_cast<UINT>(IDD), 0) {}

CWLanStatisticsPage::~CWLanStatisticsPage() = default;

void CWLanStatisticsPage::DoDataExchange(CDataExchange* dx)
{
    CPropertyViewPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_STATISTICS_LIST, m_List);
}

BOOL CWLanStatisticsPage::OnInitDialog()
{
    CPropertyViewPage::OnInitDialog();
    m_List.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, LVS_EX_GRIDLINES);
    m_List.InsertColumn(0, ReadStringIni(kSection, "CounterName", "Counter Name"), LVCFMT_LEFT, 250);
    m_List.InsertColumn(1, ReadStringIni(kSection, "Value", "Value"), LVCFMT_RIGHT, 100);
    for (int i = 0; i < kStatCount; ++i)
        lstrcpynA(g_szStatisticsNames[i], ReadStringIni(kSection, kNameKeys[i][0], kNameKeys[i][1]),
                  sizeof g_szStatisticsNames[i]);
    SetDlgItemText(IDC_STATISTICS_RESET, ReadStringIni(kSection, "RESET", "Reset"));
    // A row's label goes through kShownCounterIndex, while RefreshCounters writes values[row]
    // directly, so ShownCounterValues must fill its array in this same row order.
    for (int row = 0; row < kShownCounterCount; ++row)
        m_List.InsertItem(row, g_szStatisticsNames[kShownCounterIndex[row]]);
    // The remaining rows stay blank, as RefreshCounters stops at kShownCounterCount.
    for (int row = kShownCounterCount; row < kStatisticsRowCount; ++row) m_List.InsertItem(row, "");
    std::memset(&m_baseline, 0, sizeof m_baseline);
    return TRUE;
}

BOOL CWLanStatisticsPage::OnSetActive()
{
    CPropertyViewPage::OnSetActive();
    if (!bDOSiteSurveyThread) RefreshCounters(FALSE);
    return TRUE;
}

void CWLanStatisticsPage::OnResetCounters()
{
    StatisticsCounters current = {};
    // A failed read keeps the old baseline. The rows change only at the next RefreshCounters.
    if (ZX_GetStatistics(&current)) m_baseline = current;
}

void CWLanStatisticsPage::RefreshCounters(BOOL force)
{
    if (g_bUIBusy || bIsUnplug || bDOSiteSurveyThread || g_bStatisticsRefreshing) return;
    // The test above reads this flag, so a call arriving during a refresh returns at once.
    CScopedFlag refreshing(g_bStatisticsRefreshing);
    // Forcing drops an earlier Reset, even if the read below then fails.
    if (force) std::memset(&m_baseline, 0, sizeof m_baseline);
    StatisticsCounters current = {};
    // A failed read is no restart of the counters: the rows keep their values.
    if (!ZX_GetStatistics(&current)) return;
    // Must come before the values are computed, because they are worked out from this baseline.
    RebaseIfRestarted(current, m_baseline);
    unsigned values[kShownCounterCount];
    ShownCounterValues(current, m_baseline, values);
    for (int row = 0; row < kShownCounterCount; ++row) {
        // The largest 32-bit value, 4294967295, takes 10 characters plus the terminator.
        char text[16];
        wsprintfA(text, "%u", values[row]);
        m_List.SetItemText(row, 1, text);
    }
}
