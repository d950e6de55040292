// The adapter view's power events: suspend and resume.
#include "ZxWLanView.h"

#include "MainFrame.h"
#include "WLanSetView.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "classlib/Clock.h"
#include "sim/include/ZxlLib.h"
#include "station/ProfileEditorClose.h"

namespace {

// The query and the final notice both count, so one suspend can match more than once; the
// g_bSuspended test in OnPowerBroadcast lets the preparation run just once.
bool IsSuspendEvent(UINT event)
{
    return event == PBT_APMQUERYSUSPEND || event == PBT_APMQUERYSTANDBY || event == PBT_APMSUSPEND ||
           event == PBT_APMSTANDBY;
}

bool IsResumeEvent(UINT event)
{
    return event == PBT_APMRESUMECRITICAL || event == PBT_APMRESUMESUSPEND || event == PBT_APMRESUMESTANDBY ||
           event == PBT_APMRESUMEAUTOMATIC;
}

} // namespace

BOOL CZxWLanView::OnPowerBroadcast(UINT eventType, LPARAM)
{
    DbgLogKeyNumber("<<CZxWLanView::OnPowerBroadcast>>", "nEventType", static_cast<long>(eventType));
    if (IsSuspendEvent(eventType)) {
        g_bForceRelink = 1;
        // A second pass would find g_bShowTrayIcon already 0 and store that in
        // g_bTrayIconWasShown, so the icon would not come back on resume.
        if (g_bSuspended) return TRUE;
        DbgLogText(">>**CZxWLanView::OnPowerBroadcast** (SUSPEND or STANDBY)");
        ::OutputDebugStringA("(SUSPEND or STANDBY)\n");
        CloseOpenProfileEditor();
        // A started adapter in access-point mode brings the frame back whatever its visibility;
        // otherwise the choice is made below, from whether the window is visible just before it is
        // hidden.
        g_bRestoreFrame = (bProtocolDriverInitialized && IsAccessPointMode(g_nOpMode)) ? 1 : 0;
        SetAdapterUnplugged();
        CMainFrame* frame = MainFrame();
        if (frame) frame->OnAdapterRemoved();
        // Stays 1 until a resume event clears it; meanwhile FinishResume, RefreshPages and the
        // adapter work of the fourth tick return early.
        g_bUIBusy = 1;
        g_bSuspended = 1;
        if (g_bShowTrayIcon) {
            g_bTrayIconWasShown = 1;
            g_bShowTrayIcon = 0; // the next tick removes the icon
        } else {
            g_bTrayIconWasShown = 0;
        }
        if (!g_bRestoreFrame && frame) {
            g_bRestoreFrame = frame->IsWindowVisible() ? 1 : 0;
            frame->ShowWindow(SW_HIDE);
        }
    } else if (IsResumeEvent(eventType)) {
        DbgLogText("<<**CZxWLanView::OnPowerBroadcast** (Wakeuped1)");
        char text[64];
        wsprintfA(text, "OnPowerBroadcast EventType=%d \n", static_cast<int>(eventType));
        ::OutputDebugStringA(text);
        g_bUIBusy = 1;
        if (g_bSuspended) {
            DbgLogText("(Wake UP) \n");
            g_bSuspended = 0;
            DbgLogText("<<**CZxWLanView::OnPowerBroadcast** (Wakeuped2)");
            // Only flags are set here; the slow part, with its 3000 ms wait, is left to
            // FinishResume on a timer tick.
            g_bResumePending = 1;
            if (g_bTrayIconWasShown) {
                g_bShowTrayIcon = 1;
                UpdateTrayIcon();
            }
            g_nStartAttempts = 60;
            g_bForceRelink = 1;
            g_bDeviceChanged = 1;
            g_bAwaitingPlug = 1;
        }
        g_bUIBusy = 0;
    }
    return TRUE;
}
