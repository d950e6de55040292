#pragma once
#include <windows.h>

#include <vector>

#include "base/SkinListRows.h"
#include "sim/include/ProfileRecord.h"

class CPropertyViewPage;

// Sent (wParam 0, lParam 0) to the skin window when a site survey has filled its list; the
// skin window answers 0.
constexpr UINT WM_SITESURVEY_DONE = WM_USER + 257;

// What the skin window sends the hidden frame (the shell's WM_MY_CLOSE, ID_STATION_MODE and
// ID_AP_MODE): the message that ends the program, and the two mode commands.
constexpr UINT kFrameCloseMessage = WM_USER + 999;
constexpr UINT kFrameStationModeCommand = 32773;
constexpr UINT kFrameApModeCommand = 32774;

// The classic station pages that the skin window activates, by the index ClassicPage takes.
enum { kClassicSurveyPage = 0, kClassicProfilePage = 1, kClassicAdvancedPage = 2 };
// The access-point set view's pages that the VI-Zed wizard uses, by the same index.
enum { kClassicApGeneralPage = 3, kClassicApSharingPage = 4 };

// What the folders below the top-level shell ask of it: the frame, the adapter view, the
// progress window, the skin window and the mode-switch workers live above them, so they
// reach these through slots that the shell fills once at start-up (InstallShellServices in
// the shell). Each call below runs the slot when it is filled; an empty slot does nothing and
// returns the stated failure value, which is what a program or test without the shell gets.
struct ShellServices {
    // The selected adapter is gone (a status read found it removed): stop using it and look
    // for adapters again.
    void (*adapterRemoved)() = nullptr;
    // Re-read the feature switches and rebuild the frame's menu.
    void (*loadUIConfig)() = nullptr;
    // Start and end soon of a run of the one progress window (any thread).
    void (*showProgress)(const char* caption, const char* text, int count) = nullptr;
    void (*hideProgress)() = nullptr;
    // Show or hide the classic frame (its m_bShowFrame state).
    void (*showFrame)(bool show) = nullptr;
    // Make tab `tab` of the set view `view` (the frame's view index) the active one.
    void (*selectSetViewTab)(int view, int tab) = nullptr;
    // The frame's Station and Access Point mode commands.
    void (*onStation)() = nullptr;
    void (*onAccessPoint)() = nullptr;
    // Starters of the mode-switch workers; FALSE when a switch of that kind runs.
    BOOL (*startStationSwitch)() = nullptr;
    BOOL (*startAccessPointSwitch)() = nullptr;
    BOOL (*startMeshSwitch)() = nullptr;
    // Sets up connection sharing from the named public adapter (at most 127 characters).
    void (*startSetPublicNicThread)(const char* publicName) = nullptr;
    // Tells the skin window that a site survey has finished (sends WM_SITESURVEY_DONE and
    // returns when it was handled; any thread).
    void (*surveyDone)() = nullptr;
    // The rows of the skin's profile page, null while that page does not exist; and its
    // redraw after the rows changed (any thread).
    std::vector<ProfileListEntry>* (*skinProfileRows)() = nullptr;
    void (*refreshSkinProfileList)() = nullptr;
    // The scan members of the easy-setup wizard's network page `page`; false when `page` is
    // not such a page.
    bool (*ezNetworkScanTarget)(void* page, EzNetworkScanTarget* target) = nullptr;
    // The skin's search for a visible network with the record's security: writes its SSID
    // into the record and returns 1, or 0 (record unchanged). Runs on the link thread.
    int (*findSsidForProfileSecurity)(ProfileRecord* record) = nullptr;
    // A classic page that the skin drives (index as the shell numbers them), or null.
    CPropertyViewPage* (*classicPage)(int index) = nullptr;
    // The record of the skin's access-point configuration page (the skin window's
    // m_pApConfigPage), which the soft-AP profile editor's save overwrites; null while that
    // page does not exist.
    ProfileRecord* (*apConfigPageProfile)() = nullptr;
    // The hidden frame's window, null while there is none.
    HWND (*frameWindow)() = nullptr;
    // The dialog bar's Windows Zero Config box (176): whether it is checked, and unchecking it.
    bool (*zeroConfigBoxChecked)() = nullptr;
    void (*uncheckZeroConfigBox)() = nullptr;
    // A forced refresh of every page of the adapter view.
    void (*refreshAdapterPages)() = nullptr;
    // A profile editor has made its window (the end of its dialog set-up); a page that waits
    // for the soft-AP editor's window looks again.
    void (*profileEditorWindowMade)() = nullptr;
};

extern ShellServices g_shellServices;

void NotifyAdapterRemoved();
void ReloadUIConfig();
void ShowProgressRun(const char* caption, const char* text, int count);
void HideProgressRun();
void ShowClassicFrame(bool show);
void SelectSetViewTab(int view, int tab);
void RunStationCommand();
void RunAccessPointCommand();
BOOL StartStationSwitch();
BOOL StartAccessPointSwitch();
BOOL StartMeshSwitch();
void StartSetPublicNic(const char* publicName);
void NotifySurveyDone();
std::vector<ProfileListEntry>* SkinProfileRows();
void RefreshSkinProfileList();
bool EzNetworkScanTargetOf(void* page, EzNetworkScanTarget* target);
int FindSsidForProfileSecurity(ProfileRecord* record);
CPropertyViewPage* ClassicPage(int index);
ProfileRecord* ApConfigPageProfile();
HWND FrameWindow();
bool ZeroConfigBoxChecked();
void UncheckZeroConfigBox();
void RefreshAdapterPages();
void NotifyProfileEditorWindowMade();
