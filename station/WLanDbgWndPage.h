#pragma once
#include <windows.h>

#include <string>

#include "base/PropertyViewPage.h"
#include "classlib/RuntimeClass.h"
#include "sim/include/ZxlLib.h"
#include "station/DbgWndPageIds.h"
#include "station/DebugCommands.h"

// The "X429 Debug Window" tab of the station view (DbgWnd_SHOW): a signal monitor per antenna
// path refreshed by the view's page refresh, and a small interpreter that sends the commands
// of DbgCmd.ini (program folder) to the driver every fifth refresh and lists its answers.
class CWLanDbgWndPage : public CPropertyViewPage {
    DECLARE_DYNCREATE(CWLanDbgWndPage)

public:
    enum { IDD = IDD_WLAN_DBGWND };

    CWLanDbgWndPage();
    ~CWLanDbgWndPage() override;

    BOOL OnInitDialog() override;

    void RefreshMonitor(BOOL forced);
    // 1 when the line held a word, 0 for an empty line.
    int ExecuteCommand(const char* line);
    void SetMode(int mode);
    void AppendOutput(const char* text);
    void ShowMonitorItems(const char* text);
    void LoadCommandFile();
    void ResetConsole();

    // The command file's path: the program folder, never the current directory, since its
    // commands go to the driver.
    static CString CommandFilePath();

    const DebugCommandEntry* m_pCommands = kDriverModeCommands;
    uint32_t m_nMode = 0;
    DebugCommandRequest m_Request = {};
    DebugCommandReply m_Reply = {};
    std::string m_strHistory[11];
    int m_nHistory = 0;
    std::string m_strPrompt = "DODA429 > ";

protected:
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()

private:
    void ShowPercent(int valueId, int barId, int percent);
    void ClearMonitor();
    void SetRateText(int id, unsigned rate);
};

// Program-wide state of the debug page.
extern char g_szDbgCommands[100][100]; // the loaded DbgCmd.ini lines
extern int g_nDbgCommandCount;
extern BYTE g_bDbgCommandsLoaded;
extern BYTE g_bDbgColumnsAdded;
extern int g_nDbgRefreshCount;
