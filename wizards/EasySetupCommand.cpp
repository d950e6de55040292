#include "AppConfig.h"
#include "Globals.h"
#include "MainFrame.h"
#include "TraceLog.h"

// The frame's VI-Zed command (menu, tray and the /E start). While it runs the program counts
// as running the easy-setup wizard only.
void CMainFrame::OnZxSet()
{
    DbgLogText("CMainFrame::OnZxSet");
    g_bEasySetupOnly = 1;
    // The wizard's pages run here, modally over the hidden frame, titled
    // String.ini [PopupMEMU] VI-Zed.
    g_bEasySetupOnly = 0;
}
