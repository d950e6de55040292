/*
 * Shows live signal and rate figures and runs a set of driver debug commands whose answers fill an
 * item list. RefreshMonitor is the entry point: it updates the figures when called and, on every
 * fifth call, runs the commands read from a file beside the program. ExecuteCommand looks a
 * command up, builds and sends the request, polls for the reply and hands the collected text to
 * ShowMonitorItems. The command table, the loaded flags and the call counter are program-wide, and
 * OnInitDialog resets the flags and the counter for each new dialog.
 */
#include "station/WLanDbgWndPage.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/AppConfig.h"
#include "base/Globals.h"
#include "classlib/Clock.h"
#include "classlib/CommonControls.h"
#include "classlib/Controls.h"

IMPLEMENT_DYNCREATE(CWLanDbgWndPage, CPropertyViewPage)

BEGIN_MESSAGE_MAP(CWLanDbgWndPage, CPropertyViewPage)
END_MESSAGE_MAP()

char g_szDbgCommands[100][100];
int g_nDbgCommandCount = 0;
BYTE g_bDbgCommandsLoaded = 0;
BYTE g_bDbgColumnsAdded = 0;
int g_nDbgRefreshCount = 0;

namespace {

const char kCommandFileName[] = "DbgCmd.ini";
const char kNoBuffer[] = "No enough buffer!";
constexpr int kMostOutputLines = 560;
constexpr int kCheckTries = 5;
constexpr int kReadTries = 10;
constexpr DWORD kCheckWaitMs = 10;
constexpr DWORD kReadWaitMs = 1;

// The index in these tables is the path number, which is also its bit in pathMask.
const int kPathBars[4] = {1288, 1289, 1290, 1291};
const int kPathValues[4] = {1294, 1295, 1296, 1297};
const int kQualityBars[2] = {IDC_DBG_QUALITY_A_BAR, IDC_DBG_QUALITY_B_BAR};
const int kQualityValues[2] = {IDC_DBG_QUALITY_A_VALUE, IDC_DBG_QUALITY_B_VALUE};
const int kRateValues[4] = {IDC_DBG_CURRENT_TX_RATE, IDC_DBG_RX_RATE, IDC_DBG_INITIAL_TX_RATE, IDC_DBG_RETRY_COUNT};

HWND Control(HWND page, int id) { return ::GetDlgItem(page, id); }

} // namespace

CWLanDbgWndPage::CWLanDbgWndPage() : CPropertyViewPage(static_cast<UINT>(IDD), 0) {}

CWLanDbgWndPage::~CWLanDbgWndPage() = default;

void CWLanDbgWndPage::DoDataExchange(CDataExchange* dx) { CPropertyViewPage::DoDataExchange(dx); }

BOOL CWLanDbgWndPage::OnInitDialog()
{
    CPropertyViewPage::OnInitDialog();
    // A new dialog has a list without columns and should read the command file afresh, so both
    // flags start again at zero.
    g_bDbgCommandsLoaded = 0;
    g_bDbgColumnsAdded = 0;
    g_nDbgRefreshCount = 0;
    // The range matches the percentages ShowPercent sets as positions.
    for (int id : kPathBars) ::SendMessageA(Control(m_hWnd, id), PBM_SETRANGE32, 0, 100);
    for (int id : kQualityBars) ::SendMessageA(Control(m_hWnd, id), PBM_SETRANGE32, 0, 100);
    return TRUE;
}

CString CWLanDbgWndPage::CommandFilePath() { return GetAppDirectory() + kCommandFileName; }

void CWLanDbgWndPage::ShowPercent(int valueId, int barId, int percent)
{
    char text[16];
    wsprintfA(text, "%d%%", percent);
    SetDlgItemText(valueId, text);
    ::SendMessageA(Control(m_hWnd, barId), PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

// Clears the signal and quality readings only; RefreshMonitor blanks the rate fields itself when
// there is no link.
void CWLanDbgWndPage::ClearMonitor()
{
    SetDlgItemText(IDC_DBG_SIGNAL, "");
    for (int i = 0; i < 4; ++i) {
        SetDlgItemText(kPathValues[i], "");
        ::SendMessageA(Control(m_hWnd, kPathBars[i]), PBM_SETPOS, 0, 0);
    }
    for (int i = 0; i < 2; ++i) {
        SetDlgItemText(kQualityValues[i], "");
        ::SendMessageA(Control(m_hWnd, kQualityBars[i]), PBM_SETPOS, 0, 0);
    }
}

void CWLanDbgWndPage::SetRateText(int id, unsigned rate)
{
    // Counts half megabits, since 5000 units of 100 bit/s are 0.5 Mbps. A rate of 65000 gives 13,
    // shown as "6.5 Mbps"; a remainder below half a megabit is dropped. Working in halves avoids
    // floating point, which wsprintfA cannot format.
    const unsigned half = rate / 5000; // the library reports units of 100 bit/s
    char text[32];
    wsprintfA(text, "%u%s Mbps", half / 2, (half & 1) ? ".5" : "");
    SetDlgItemText(id, text);
}

void CWLanDbgWndPage::RefreshMonitor(BOOL forced)
{
    if (!m_hWnd) return;
    // Paths missing from the mask are not touched below, so without this they would keep showing
    // older readings.
    if (forced) ClearMonitor();
    if (ZX_GetStatusMediaStatus()) {
        SignalStrengthMimo strength = {};
        SignalQualityMimo quality = {};
        ZX_GetStatusSignalInfoMIMO(&strength, &quality);
        char text[16];
        wsprintfA(text, "%d%%", strength.overall);
        SetDlgItemText(IDC_DBG_SIGNAL, text);
        // A mask of 3 updates paths 0 and 1 and leaves 2 and 3 alone. The quality loop uses the
        // same mask for its two bars.
        for (int path = 0; path < 4; ++path)
            if (strength.pathMask & (1u << path)) ShowPercent(kPathValues[path], kPathBars[path], strength.strength[path]);
        for (int path = 0; path < 2; ++path)
            if (strength.pathMask & (1u << path))
                ShowPercent(kQualityValues[path], kQualityBars[path], quality.quality[path]);
        SetRateText(IDC_DBG_CURRENT_TX_RATE, ZX_GetStatus_11N_Txrate());
        SetRateText(IDC_DBG_RX_RATE, ZX_GetStatus_11N_Rxrate());
        SetRateText(IDC_DBG_INITIAL_TX_RATE, ZX_GetInitial_11N_Txrate());
        wsprintfA(text, "%d", ZX_Get_11N_Retry_Count());
        SetDlgItemText(IDC_DBG_RETRY_COUNT, text);
    } else {
        ClearMonitor();
        for (int id : kRateValues) SetDlgItemText(id, "");
    }

    // Four calls only count up from 0 to 4; the fifth sets the counter back and goes on to the
    // commands. A forced refresh does not shorten this wait.
    if (g_nDbgRefreshCount <= 3) {
        ++g_nDbgRefreshCount;
        return;
    }
    g_nDbgRefreshCount = 0;
    // The counter is already back at zero, so an adapter that is not ready is tried again five
    // calls later.
    if (!bProtocolDriverInitialized || !Control(m_hWnd, IDC_DBG_OUTPUT)) return;
    LoadCommandFile();
    // Each round starts in driver mode, whatever mode a command of the previous round switched to.
    // It also sets m_pCommands, which ExecuteCommand searches.
    ResetConsole();
    for (int i = 0; i < g_nDbgCommandCount; ++i) {
        // Emptied before each command, so after a round the box shows the output of the last one
        // only.
        SetDlgItemText(IDC_DBG_OUTPUT, "");
        ExecuteCommand(g_szDbgCommands[i]);
    }
}

void CWLanDbgWndPage::LoadCommandFile()
{
    if (g_bDbgCommandsLoaded) return;
    std::memset(g_szDbgCommands, 0, sizeof g_szDbgCommands);
    g_nDbgCommandCount = 0;
    // Marked loaded also when the file is missing: it is not looked for again until the page
    // is created anew.
    g_bDbgCommandsLoaded = 1;
    std::ifstream file(static_cast<const char*>(CommandFilePath()), std::ios::binary);
    if (!file) return;
    std::stringstream text;
    text << file.rdbuf();
    // A command longer than 99 characters is cut to fit its row with the ending zero.
    for (const std::string& command : ParseCommandFile(text.str()))
        lstrcpynA(g_szDbgCommands[g_nDbgCommandCount++], command.c_str(), sizeof g_szDbgCommands[0]);
}

void CWLanDbgWndPage::ResetConsole()
{
    m_pCommands = kDriverModeCommands;
    m_nMode = 0;
    m_nHistory = 0;
    m_strPrompt = "DODA429 > ";
}

void CWLanDbgWndPage::SetMode(int mode)
{
    const bool firmware = mode == 1;
    m_pCommands = firmware ? kFirmwareModeCommands : kDriverModeCommands;
    SetWindowText(firmware ? "Zintrax Debug Field Mode (Firmware Mode)" : "Zintrax Debug Field Mode (Driver Mode)");
    AppendOutput(firmware ? "Switch to firmware mode." : "Switch to driver mode.");
    m_nMode = 0;
}

int CWLanDbgWndPage::ExecuteCommand(const char* line)
{
    m_strHistory[m_nHistory % 11] = line;
    // Only an empty line returns 0. All other lines return 1, also when the command is unknown or
    // the send fails, so the result does not tell success.
    if (!*line) return 0;
    AppendOutput((m_strPrompt + line + "\n\r").c_str());

    const std::vector<std::string> words = SplitCommandWords(line);
    // A line made up of separators alone is not empty, yet yields no words.
    if (words.empty()) {
        AppendOutput("--> No command find!");
        return 1;
    }
    // The common table is searched first, so a common command wins over one of the same name in
    // the current mode's table.
    const DebugCommandEntry* entry = FindDebugCommand(kCommonCommands, words[0]);
    if (!entry) entry = FindDebugCommand(m_pCommands, words[0]);
    if (!entry) {
        AppendOutput("--> No matched commands!");
        return 1;
    }
    // The mode command is handled here and sends nothing to the driver. Without an argument, an
    // empty word decides the mode.
    if (entry->kind == kDebugKindCommon && entry->code == kDebugCodeMode) {
        SetMode(SelectsFirmwareMode(words.size() > 1 ? words[1] : std::string()) ? 1 : 0);
        return 1;
    }

    int dropped = 0;
    const unsigned size = BuildDebugRequest(*entry, words, m_nMode, m_Request, &dropped);
    if (dropped > 0) {
        char note[96];
        wsprintfA(note, "--> %d word(s) beyond 15 arguments not sent\n\r", dropped);
        AppendOutput(note);
    }
    // Without an accepted request there is no reply to wait for.
    if (ZX_DebugCmdSend(size, &m_Request) != 1) return 1;

    // Both loops share this counter. A reply ready at the first check leaves ten reads, one ready
    // at the fourth leaves seven. If none gets ready, six checks with 10 ms pauses pass and four
    // reads are still tried.
    int tries = 0;
    for (; tries <= kCheckTries; ++tries) {
        unsigned ready = 0;
        if (ZX_DebugCmdCheck(&ready) && ready) break;
        kva::ClockSleep(kCheckWaitMs);
    }
    std::string answer;
    for (; tries < kReadTries; ++tries) {
        // Zeroed before each read, so nothing of an earlier part can be taken for the new one.
        std::memset(&m_Reply, 0, sizeof m_Reply);
        if (!ZX_DebuggCmdReturn(&m_Reply)) break;
        AppendReplyPart(answer, m_Reply);
        // Status 0 or 1 ends the answer; with another status the loop reads the next part, as long
        // as tries remain.
        if (m_Reply.status == 0 || m_Reply.status == 1) break;
        kva::ClockSleep(kReadWaitMs);
    }
    ShowMonitorItems(answer.c_str());
    return 1;
}

void CWLanDbgWndPage::AppendOutput(const char* text)
{
    HWND output = Control(m_hWnd, IDC_DBG_OUTPUT);
    if (!output) return;
    // Text that reaches the answer size is replaced as a whole by the notice, not cut.
    const std::string shown = std::strlen(text) >= kDebugAnswerSize ? kNoBuffer : NormaliseOutputNewlines(text);
    // An empty selection at the end of the text makes the replace below append.
    const int end = ::GetWindowTextLengthA(output);
    ::SendMessageA(output, EM_SETSEL, static_cast<WPARAM>(end), end);
    ::SendMessageA(output, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(shown.c_str()));
    // At 560 lines the whole box is emptied, not just its oldest lines, which keeps it from
    // growing without limit.
    if (::SendMessageA(output, EM_GETLINECOUNT, 0, 0) >= kMostOutputLines) ::SetWindowTextA(output, "");
}

void CWLanDbgWndPage::ShowMonitorItems(const char* text)
{
    HWND list = Control(m_hWnd, IDC_DBG_ITEM_LIST);
    if (!list) return;
    CListCtrl items;
    // The wrapper only borrows the page's list control, so it must be detached again before it
    // goes out of scope.
    items.Attach(list);
    if (!g_bDbgColumnsAdded) {
        items.InsertColumn(0, "Item", LVCFMT_LEFT, 250);
        items.InsertColumn(1, "Value", LVCFMT_RIGHT, 150);
        g_bDbgColumnsAdded = 1;
    }
    const std::string answer = std::strlen(text) >= kDebugAnswerSize ? kNoBuffer : text;
    for (const auto& item : ParseAnswerItems(answer)) {
        int row = -1;
        // Looks for the first row whose text begins with the item's name, so an item that comes
        // back in a later answer updates its value in place.
        for (int i = 0; i < items.GetItemCount() && row < 0; ++i)
            if (std::string(static_cast<const char*>(items.GetItemText(i, 0))).rfind(item.first, 0) == 0) row = i;
        // A name not yet listed gets a new row at the end, so existing rows keep their places.
        if (row < 0) row = items.InsertItem(items.GetItemCount(), item.first.c_str());
        items.SetItemText(row, 1, item.second.c_str());
    }
    items.Detach();
}
