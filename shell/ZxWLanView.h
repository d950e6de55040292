#pragma once
#include <windows.h>

#include <shellapi.h>

#include "base/Edition.h"
#include "classlib/CTreeView.h"
#include "classlib/CommonControls.h"

struct AdapterListRecord;
class CKavloPageMainUIDlg;
class CMainFrame;

// The left pane of the hidden frame: the tree of wireless adapters under one root item. It
// chooses and starts the adapter the program works with, binds the Native Wi-Fi wrapper
// library once per run, restores the last operating mode, creates the skinned main window,
// runs the program's one polling timer (789, 800 ms; 500 ms in the XP edition), keeps the
// notification-area icon and handles power and session events.
class CZxWLanView : public CTreeView {
    DECLARE_DYNCREATE(CZxWLanView)

public:
    // The XP edition polls faster; after a console connect its first re-start tick comes after
    // 700 ms, then the device check re-arms the usual period.
    enum {
        kPollTimerId = 789,
        kPollPeriodMs = kXpEdition ? 500 : 800,
        kConsoleConnectPollMs = 700,
        kTrayIconId = 9000
    };

    CZxWLanView();
    ~CZxWLanView() override;

    // The tree without tips: it lives in the hidden frame, where no tip is ever seen, and the
    // tip control would be a top-level window of its own made with the tree.
    BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                LPVOID context = nullptr) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // ---- Adapter tree and start ----
    // Rebuilds the tree; the number of adapters listed.
    int UpdateTree();
    void UpdateTreeImages();
    // The item that stands for the adapter started last (m_strAdapterDesc), or null.
    HTREEITEM FindAdapterItem();
    void SelectAdapterItem();
    // An adapter item that is listed and not removed or disabled.
    bool IsUsableAdapterItem(HTREEITEM item);
    // The first usable adapter under the root, or null.
    HTREEITEM FirstUsableAdapterItem();
    // The adapter a start would take now is usable: the selected adapter, or with none selected
    // the first usable one listed.
    bool NextStartTakesUsableAdapter();
    // Selects an adapter and starts it (a double click, or the device check with null).
    void OnDblclk(NMHDR* header, LRESULT* result);
    // Shows the right pane that fits the adapter state.
    void SetCardSelected(BOOL selected, int unused = 0);
    // Looks for the adapter and starts it when it is there and not started.
    void CheckDeviceChange();
    void RestoreOperatingMode();
    // RestoreOperatingMode's shared step: g_nOpMode, g_nAPType and g_bAdapterApMode from the
    // MAC rule of UI type 3 or from the registry's nAPtype. True when the MAC rule chose the
    // access point.
    bool RestoreOperatingState();
    // Creates (when needed) and shows the skinned main window.
    BOOL ShowMainUIDlg();
    BOOL LoadPellumLibrary();
    void UnloadPellumLibrary() {}
    void OnRefresh();
    void CloseAdapterSelected();
    static DWORD GetProcessSessionId();

    // ---- Timer 789 and page refresh ----
    void OnTimer(UINT_PTR id);
    // (Re)arms timer 789 with that period and remembers it.
    void ArmPollTimer(UINT periodMs);
    // Stops timer 789 (it is no longer set again beside the refresh timers that follow it).
    void DisarmPollTimer();
    UINT m_nPollPeriodMs = 0; // the period timer 789 was last armed with
    void RefreshPages(BOOL force);

    // ---- Tray icon and commands ----
    // Paints the tray icon and its tooltip from the link state last read; changes nothing else.
    void UpdateTrayIcon();
    // Reads the link state the tray and the pages show (g_bConnected, the link texts and
    // g_szLinkSsid, g_bWepKeyMismatch) from the adapter.
    void RefreshLinkState();
    // Both, in that order: what the poll tick and a started or replugged adapter show.
    void ShowLinkStateInTray();
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    // Removes the icon when it is shown (NIM_DELETE).
    void RemoveTrayIcon();
    // The shell's taskbar was (re)created and has forgotten the icon: it is added again.
    LRESULT OnTaskbarCreated(WPARAM, LPARAM);
    void OnQuit();
    void OnHideUI();
    void OnAbout();
    void OnConfig();
    void OnZxSet();
    void OnSetSsid();
    void OnSetIcs();
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    // ---- The XP edition's own (xp/) ----
    // Tray command 32789: turns the dialog bar's Zero Config box over and applies it.
    void OnTrayZeroConfig();
#endif

    // ---- Power and session ----
    // Suspend and resume; a repeated event changes nothing further. Always TRUE.
    virtual BOOL OnPowerBroadcast(UINT eventType, LPARAM eventData);

    CKavloPageMainUIDlg* m_pMainUIDlg = nullptr;
    CString m_strAdapterDesc; // tree text of the adapter last started
    HMODULE m_hPellum = nullptr; // never freed
    char* m_pInterfaceList = nullptr;
    BYTE m_bForceRefresh = 1; // the next RefreshPages is a forced one
    CImageList m_ImageList;
    NOTIFYICONDATAA m_nid{}; // the tray icon's record, kept for the whole run

protected:
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    CMainFrame* MainFrame() const;
    // The item's DeviceInfoRecord adapter name into g_szAdapterName (nothing for an unknown item).
    void CopyAdapterNameOf(HTREEITEM item);
    // The item carries the overlay of a removed or disabled adapter.
    bool HasDisabledOverlay(HTREEITEM item);
    // Steps of OnDblclk. The item to start: the caret when it is an adapter, else one chosen
    // under the root (null when there is none; the root's first child is then selected).
    HTREEITEM ChooseAdapterItem(HTREEITEM caret);
    // Draws the item as the selected adapter and remembers its name.
    void MarkStartedAdapterItem(HTREEITEM item);
    // Selects entry `index` of the driver's list and starts it.
    void StartAdapter(int index, const AdapterListRecord& list);
    // The started adapter went away: it is no longer used, and what waited on it is told.
    void ReleaseUnpluggedAdapter(CMainFrame* frame);
    void LoadIcons();
    HICON TrayIconFor(int picture, int signalStep);
    // The tooltip's line of the running hosted network (main edition, Windows 7); notes its
    // SSID in g_pszHostedSsid, or clears that when there is no such line.
    void AppendHostedNetworkLine(CString& tip);
    // Steps of OnTimer. Serves the registry's ReStart request; false when it was to quit.
    bool ServeRestartRequest();
    // Finishes a resume from standby; false when the UI is busy and the tick ends there.
    bool FinishResume();
    // After an unplug the skinned window goes; a new one comes with the next start.
    void DropUnpluggedMainUIDlg();
    // The fourth-tick work: hides the frame when asked, then serves the started adapter or
    // retries the start.
    void RunFourthTickWork();
    void ServeStartedAdapter();
    void RetryAdapterStart();
    void HandleSessionChange(WPARAM code);

    HICON m_hAdapterIcon = nullptr; // 135
    HICON m_hSignalIcons[5] = {}; // 210, one per signal step
    HICON m_hDisconnectedIcon = nullptr; // 209
    HICON m_hRadioIcon = nullptr; // 139
    HICON m_hMeshIcon = nullptr; // 208
    HICON m_hApIcon = nullptr; // 128, loaded when first needed
    bool m_bPellumTried = false; // the wrapper library is bound once per run
    // The icon and tooltip the shell has now: an unchanged state is not sent again.
    HICON m_hShownIcon = nullptr;
    char m_szShownTip[128] = {};
};

extern BYTE g_bAdapterPresent; // the tree lists at least one adapter
