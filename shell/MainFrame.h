#pragma once
#include <windows.h>

#include <deque>

#include "base/Edition.h"
#include "base/MultiViewSplitter.h"
#include "classlib/CDialogBar.h"
#include "classlib/CFrameWnd.h"
#include "classlib/CMenu.h"
#include "classlib/Sync.h"

class CCmdUI;

// The hidden frame's title: a second instance and outside programs find the running one by
// it. The main edition also names its single-instance mutex after it; the XP edition's
// mutex has a name of its own (kXpInstanceMutexName), shared with its companion programs.
inline constexpr const char* kHideWindowName = kXpEdition ? "ZxwLanX430Kva4410HideWindow" : "ZxwLanX432HideWindow";
inline constexpr const char* kXpInstanceMutexName = "Session\\ZxWLan.exe";
// The classic frame's size in pixels; the XP edition's dialog bar is shorter.
inline constexpr int kFrameWidth = 700;
inline constexpr int kFrameHeight = kXpEdition ? 550 : 640;

// The frame of the single-document template. It is made off-screen and never stays
// visible; its title kHideWindowName lets a second instance and outside programs
// find it. It holds the classic interface the skin drives: the dialog bar, the menu whose
// check marks record the operating mode, and a splitter with the adapter tree on the left
// and, stacked on the right, the no-adapter view and the station, access-point and mesh
// set views.
class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)

public:
    // View indexes of GetView and ShowView.
    enum ViewIndex { kTreeView = 0, kNoAdapterView = 1, kStationView = 2, kApView = 3, kMeshView = 4 };

    CMainFrame();
    ~CMainFrame() override;

    // The view of entry `index` of m_nViewIds, or null.
    CView* GetView(int index) const;
    // Shows the view of entry `index` in the right pane.
    void ShowView(int index);
    // Reads the feature switches and rebuilds the menu.
    void LoadUIConfig();
    // The dialog bar's texts from String.ini [COMMAND_DIALOG].
    void SetCommandBarTexts();
    // Shows the classic frame at the screen's corner, large enough for its pages, or hides it
    // remembering its place; sets m_bShowFrame to match.
    void ShowFrame(bool show);
    // 0 while the frame must stay hidden (it hides itself whenever it paints).
    int m_bShowFrame = 0;
    // Removes every tab page of the access-point, station and mesh views (at shut-down).
    void RemoveAllViewPages();
    // Turns Windows Zero Configuration back on (at shut-down).
    void RestoreZeroConfig();

    // ---- Adapter presence, power and the tray (MainFrameAdapterEvents.cpp) ----
    // The selected adapter is gone: stops its use and looks for adapters again.
    void OnAdapterRemoved();
    // WM_DEVICECHANGE: plug and unplug of the selected adapter, other adapters' changes.
    LRESULT OnDeviceChangeMessage(WPARAM wParam, LPARAM lParam);
    // WM_POWERBROADCAST reaches only top-level windows: handed on to the adapter view.
    virtual BOOL OnPowerBroadcast(UINT eventType, LPARAM eventData);
    LRESULT OnShowMainWindow(WPARAM, LPARAM);
    // WM_UNCHECK_TRAY_ICON: unchecks the Show Tray Icon box (the registry is not written).
    LRESULT OnUncheckTrayIcon(WPARAM, LPARAM);
    // The shell's TaskbarCreated broadcast (top-level windows only): handed to the adapter view.
    LRESULT OnTaskbarCreated(WPARAM wParam, LPARAM lParam);

    // ---- Dialog bar and mode state (MainFrameModeState.cpp) ----
    // Dialog-bar controls after a change of adapter state; with TRUE after a change in UI
    // types 1 and 2, asks the view's timer to notify the companion window.
    void UpdateCommandBar(BOOL show);
    // Run by the view's page refresh: applies what a finished mode switch left behind.
    void RefreshModeState(BOOL force);

    // ---- Tab rebuilds (MainFrameTabs.cpp) ----
    // Each removes the view's tabs, waits (bounded) for a running mode switch, adds the tabs
    // of the current mode, selects the first and shows the view; without a started adapter
    // the view is left empty.
    void UpdateApView();
    void UpdateStationView();
    // The same, keeping the station view's first tab when it has one.
    void UpdateStationViewKeepFirst();
    void UpdateMeshView();
    // After the hosted network was switched on or off: adds or removes the Virtual WiFi tab
    // at the end of the station view.
    void UpdateVirtualWifiTab();
    LRESULT OnUpdateApView(WPARAM, LPARAM);
    LRESULT OnUpdateStationView(WPARAM, LPARAM);
    LRESULT OnUpdateMeshView(WPARAM, LPARAM);

    // ---- Mode commands and dialog-bar boxes (MainFrameCommands.cpp, RadioOffWorker.cpp,
    // DisableAdapterWorker.cpp) ----
    // Starters of the mode-switch workers: FALSE at once, changing nothing, while a switch of
    // that kind runs. Station and mesh remove the WLAN-service profiles the utility made;
    // all show the no-adapter pane for the time of the switch.
    BOOL StartStationSwitch();
    BOOL StartApSwitch();
    BOOL StartMeshSwitch();
    // The Mode commands set the requested mode and start its worker; a command arriving
    // while a switch runs is dropped. The registry's nAPtype and nMeshtype are written
    // before they return.
    void OnStation();
    void OnAccessPoint();
    void OnAccessPointWds();
    void OnMeshMP();
    void OnMeshMAP();
    void OnMeshMPP();
    // Access Point is disabled when the started adapter has no AP mode.
    void OnUpdateAccessPoint(CCmdUI* ui);
    void OnShowTrayIcon();
    // Box 176: Zero Config before Vista, the hosted network from Windows 7 on.
    void OnZeroConfig();
    void OnRadioOff();
    void OnDisableAdapter();
    LRESULT OnLinkDefaultProfile(WPARAM, LPARAM);

#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    // ---- The XP edition's driver events (xp/XpDriverEvents.cpp) ----
    // At most this many events wait in the queue; the oldest goes first.
    static constexpr size_t kMaxDriverEvents = 256;
    // WM_DRIVER_EVENT from the driver library (event code in wParam): queued for the message
    // pipe and acted on, both only while the CCX switch (g_bShowCCXPage) is on.
    LRESULT OnDriverMessage(WPARAM event, LPARAM);
    // The oldest queued event, removed; -1 when there is none. Any thread.
    int PopDriverEvent();
    // Empties the queue (a new pipe client sees only what comes after it). Any thread.
    void ClearDriverEvents();
    // Starts the message pipe's server and asks the driver library to post its events here.
    void StartMessageLink();
    // Stops the message pipe's server (bounded); the frame's destructor calls it.
    void StopMessageLink();
    // The constructor's part of the XP state: not authenticated, no balloon.
    void ResetDriverEventState();

    // Driver events in arrival order, oldest first; only under m_DriverEventLock.
    std::deque<int> m_DriverEventQueue;
    CMutex m_DriverEventLock;
    // The 802.1X link is authenticated: event 11 sets it, events 0 and 10 clear it.
    int m_bAuthenticated = 0;
#endif

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context) override;

    CDialogBar m_wndDlgBar;
    AW_CMultiViewSplitter m_wndSplitter;
    int m_nViewIds[5] = {-1, -1, -1, -1, -1};

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnCloseFrame();
    LRESULT OnCloseMessage(WPARAM, LPARAM);
    void OnZxSet();
    LRESULT OnMyClose(WPARAM, LPARAM);
    LRESULT OnPowerBroadcastMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void BuildMenu(CMenu& menu);
    void SetModeChecks(CMenu& menu);
    // The XP edition's check marks of an active mesh role (also sets the mesh state).
    void SetMeshRoleChecks(CMenu& menu);
    void RememberFrameRect();
    // Makes the frame large enough to show each page of its set views whole (never smaller).
    void FitFrameToPages();
    void RebuildStationTabs(bool keepFirst);
    void SwitchToMeshRole(int meshType, UINT item, bool refuseWhileBusy);
    // Zero Config before Vista (MainFrameCommands.cpp). Hands the adapter to Zero Config or
    // takes it back; a refusal turns the box back and, for a click only, says so. True when
    // the mode changed.
    bool SwitchZeroConfig(bool on, bool byClick);
    // The flag, the stored choice, the box and the skin's configuration controls show `on`.
    void ShowZeroConfigMode(bool on);
    // Without its service Zero Config manages nothing: whatever showed it on shows it off,
    // without a word to the driver library, and Zero Config is to be told to leave the adapter
    // once its service runs again. True when something still showed it on.
    bool ForgetZeroConfigWithoutService();
    // The adapter taken back from a Zero Config that lost its service is linked, as after a
    // switch off (an access point keeps its link).
    void TakeAdapterBackWithoutService();
    // A service that runs again would manage the adapter the program took back: Zero Config is
    // told to leave it, once, before the mode is read again.
    void KeepAdapterFromReturningService();
    // Pieces of RefreshModeState (MainFrameModeState.cpp).
    void RefreshVirtualWifiBox(BOOL force);
    // Finishes at most one finished mode switch; false when the driver went away meanwhile.
    bool FinishModeSwitch();
    void FollowHardwareRadio(bool hwOff, BOOL force);
    void ReshowAfterSwitch();
    // The skin window's part of the shut-down (MainFrameShutdown.cpp); false when it ended
    // the process.
    bool CloseSkinWindow();
    void StopLinkThreadForShutdown();

    BOOL m_bClosing = FALSE;
    bool m_bZeroConfigToRelease = false; // the adapter taken back while the service was stopped
    BOOL m_bLastCommandBarShow = FALSE; // UpdateCommandBar's argument at the last call
    BYTE m_bLastSoftApEnabled = 0; // g_bSoftApEnabled as RefreshModeState saw it last
};

// The program's frame: the application's main window, else the frame window of this
// process titled g_szHideWindowName; null when there is none.
CMainFrame* GetMainFrame();

#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
// The XP edition's frame, stored by PreCreateWindow (the XP skin window reads it).
extern CMainFrame* g_pMainFrame;
#endif

// The frame's placement (kept although the frame stays hidden).
extern int g_nFrameLeft, g_nFrameTop, g_nFrameWidth, g_nFrameHeight;

// Registers `window` for arrival and removal notices of network adapters. FALSE on failure.
BOOL RegisterAdapterNotification(HWND window);
