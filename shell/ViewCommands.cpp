// Commands of the adapter view that the tray menu and other windows send it.
#include "ZxWLanView.h"

#include "AboutDlg.h"
#include "MainFrame.h"
#include "SetIcsDlg.h"
#include "SetSsidDlg.h"
#include "ShellResources.h"
#include "WLanAPSetView.h"
#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "classlib/Clock.h"
#include "station/DefaultProfileLink.h"
#include "station/ProfileEditorClose.h"

void CZxWLanView::OnQuit()
{
    if (!IsAccessPointMode(g_nOpMode) && IsLinkThreadRunning()) StopLinkThreadUntilIdle();
    // What the view's destruction does, ahead of it: the timer stops, the adapter is let go.
    DisarmPollTimer();
    CloseAdapterSelected();
    RemoveTrayIcon();
    // The frame of this process (another program's window may carry the same title).
    if (CMainFrame* frame = MainFrame()) ::PostMessageA(frame->m_hWnd, WM_MY_CLOSE, 0, 0);
}

void CZxWLanView::OnHideUI()
{
    g_bFrameHidden = 1;
    CloseOpenProfileEditor();
    CMainFrame* frame = MainFrame();
    if (frame) frame->ShowWindow(SW_HIDE);
    DbgLogText(">>**CZxWLanView::OnHide(**");
    g_bHideFramePending = 1;
    if (frame && frame->m_hWnd) frame->OnUncheckTrayIcon(0, 0);
    g_bShowTrayIcon = 0;
    RemoveTrayIcon();
    DbgLogText("<<**CZxWLanView::OnHide(**");
}

void CZxWLanView::OnAbout() { ShowAboutBox(); }

void CZxWLanView::OnConfig()
{
    DbgLogText(">>**CZxWLanView::OnConfig**");
    if (UpdateTree()) SelectAdapterItem();
    if (g_bAdapterPresent) OnTrayNotify(0, WM_LBUTTONDBLCLK);
    DbgLogText("<<**CZxWLanView::OnConfig**");
}

void CZxWLanView::OnZxSet()
{
    CMainFrame* mainFrame = MainFrame();
    HWND frame = mainFrame ? mainFrame->m_hWnd : nullptr;
    if (!frame) return;
    ::ShowWindow(frame, SW_HIDE);
    ::SendMessageA(frame, WM_COMMAND, ID_VIZED, 0);
    ::UpdateWindow(frame);
}

// The network-name and sharing dialogs: one of each at a time, found by its title.
void CZxWLanView::OnSetSsid()
{
    if (::FindWindowA(nullptr, "Setting SSID")) return;
    CSetSSIDdig dialog(this);
    dialog.DoModal();
}

void CZxWLanView::OnSetIcs()
{
    if (::FindWindowA(nullptr, "Setting ICS")) return;
    CMainFrame* frame = MainFrame();
    auto* apView = frame ? dynamic_cast<CWLanAPSetView*>(frame->GetView(CMainFrame::kApView)) : nullptr;
    if (!apView) return;
    CSetICSdig dialog(apView->m_IcsPage, this);
    dialog.DoModal();
}
