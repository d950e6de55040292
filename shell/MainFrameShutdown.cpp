// The orderly way out of the program: the skin window first, then the workers, the pages,
// the driver library and the frame.
#include "MainFrame.h"

#include "DhcpServerTool.h"
#include "ModeSwitchThreads.h"
#include "ProcessEnd.h"
#include "ZxWLanView.h"
#include "base/AppConfig.h"
#include "base/BenchTiming.h"
#include "base/Edition.h"
#include "base/Globals.h"
#include "base/OwnWindow.h"
#include "base/ShutdownHooks.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "classlib/Clock.h"
#include "sim/include/ZxlLib.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "station/LinkStop.h"
#include "station/LinkThread.h"
#include "station/ProfileEditorClose.h"

namespace {

constexpr DWORD kPagesSettleMs = 1000;

// Ending at once skips the orderly path: the driver library is stopped and a pending profile
// change written first, so neither the adapter session nor the user's change is lost.
bool EndProcessKeepingData()
{
    WritePendingProfileChange();
    if (bProtocolDriverInitialized) {
        bProtocolDriverInitialized = 0;
        DbgLogText(">> ZX_Stop");
        ZX_Stop();
        DbgLogText("<< ZX_Stop");
    }
    EndProcessNow(0);
    return false;
}

} // namespace

void CMainFrame::RestoreZeroConfig() { ZX_EnableZeroConfig(1); }

bool CMainFrame::CloseSkinWindow()
{
    auto* view = dynamic_cast<CZxWLanView*>(GetView(kTreeView));
    CKavloPageMainUIDlg* skin = view ? view->m_pMainUIDlg : nullptr;
    if (!skin || !skin->m_hWnd || !::IsWindow(skin->m_hWnd)) return true;
    skin->ShowWindow(SW_HIDE);
    if (skin->m_nMode == 1) {
        // Back to station mode before anything else, on this thread.
        SWtoStationThread(nullptr);
        RestoreZeroConfig();
        if (skin->m_pAboutDlg) return EndProcessKeepingData();
    } else {
        RestoreZeroConfig();
        if (skin->AnyPopupOpen()) return EndProcessKeepingData();
    }
    skin->DestroyWindow();
    return true;
}

void CMainFrame::StopLinkThreadForShutdown()
{
    if ((ZX_AP_GetIsAPMode() & 0xFF) || !IsLinkThreadRunning() || IsIdle(LinkIdleEvent)) return;
    StopLinkThreadUntilIdle();
}

LRESULT CMainFrame::OnMyClose(WPARAM, LPARAM)
{
    if constexpr (kXpEdition) {
        if (m_bClosing) return 0;
        // The XP edition's DHCP server tool ends with the program, before any early way out.
        StopDhcpServerTool();
    }
    BenchMark("quit: close request");
    if (!CloseSkinWindow()) return 0;
    if (m_bClosing) return 0;
    BenchMark("quit: skin window closed");
    m_bClosing = TRUE;
    DbgLogText(">>**CMainFrame::OnMyClose**");
    // A profile removal of the last moments is stored before anything can end the process.
    WritePendingProfileChange();
    OnCloseFrame();
    StopLinkThreadForShutdown();
    BenchMark("quit: link thread stopped");

    if (g_pNetworkProperty) {
        DbgLogText(">> Exit PropertyDig");
        CloseOpenProfileEditor();
        DbgLogText("<< Exit PropertyDig");
    }
    const CString wizardTitle = ReadStringIni("PopupMEMU", "VI-Zed", "VI-Zed");
    if (HWND wizard = FindOwnTopLevelWindow(wizardTitle)) {
        DbgLogText(">> Exit VI-Zed");
        ::PostMessageA(wizard, WM_CLOSE, 0, 0);
    }

    DbgLogText(">> Wait all thread to terminate");
    WaitForShutdownWaitSet();
    DbgLogText("<< Wait all thread to terminate");
    BenchMark("quit: workers idle");
    DbgLogText(">> Delete All Page");
    RemoveAllViewPages();
    DbgLogText("<< Delete All Page");
    BenchMark("quit: pages removed");
    kva::ClockSleep(kPagesSettleMs);

    if (bProtocolDriverInitialized) {
        bProtocolDriverInitialized = 0;
        DbgLogText(">> ZX_Stop");
        ZX_Stop();
        DbgLogText("<< ZX_Stop");
    }
    BenchMark("quit: driver library stopped");

    m_bClosing = FALSE;
    DbgLogText("<<**CMainFrame::OnMyClose**");
    // Destroys the frame, which ends the message loop (the frame object goes with it).
    CFrameWnd::OnClose();
    return 0;
}
