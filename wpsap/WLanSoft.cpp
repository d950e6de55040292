#include "WLanSoft.h"

#include <cstring>

#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/ZxAnswer.h"
#include "classlib/Clock.h"
#include "sim/include/ZxlLib.h"

namespace {
// The list is the adapter's own access point's: a WDS access point shares nothing, and the
// hosted network (adapter AP mode off) is not served here.
bool InAccessPointState()
{
    return bProtocolDriverInitialized && g_nOpMode != kOpModeAccessPointWds && IsZxTrue(ZX_AP_GetIsAPMode());
}
} // namespace

WLanSoft::WLanSoft() : CPropertyViewPage(static_cast<UINT>(IDD), 0) { std::memset(m_Entries, 0, sizeof m_Entries); }

void WLanSoft::Refresh(BOOL force)
{
    if (!force || !InAccessPointState()) return;
    if (ReadConnections()) return;
    kva::ClockSleep(kIcsListRetryMs);
    ReadConnections();
}

bool WLanSoft::ReadConnections()
{
    // Read into a scratch table so that a failed answer leaves the page's list whole.
    IcsConnectionEntry rows[kMaxIcsConnections];
    std::memset(rows, 0, sizeof rows);
    int count = 0;
    if (!IsZxTrue(ZxlIcs_GetConnectionList(g_szAdapterName, rows, &count, g_nUIType))) return false;
    // The library is not told the table's size: never trust its count beyond the table, and
    // end every name inside its field, since the dialogs show them as texts.
    if (count < 0) count = 0;
    if (count > kMaxIcsConnections) count = kMaxIcsConnections;
    for (IcsConnectionEntry& row : rows) {
        row.connectionName[sizeof row.connectionName - 1] = 0;
        row.deviceName[sizeof row.deviceName - 1] = 0;
    }
    std::memcpy(m_Entries, rows, sizeof rows);
    m_nEntryCount = count;
    if (m_nSelected >= m_nEntryCount) m_nSelected = -1;
    return true;
}
