/*
 * Holds the state that the main thread and the workers share, with the few functions that signal
 * it or wait for it. The idle events start unset, so no worker counts as idle until
 * SetWorkerIdleEvents has run. The operating mode and the unplug flag have setters that write the
 * value and then wake whoever sleeps on the shared change event.
 */
#include "Globals.h"

#include "classlib/CWinThread.h"

// Definitions in the order static initialisation builds them (one translation unit, so
// the order below is the construction order; destructors run in reverse at exit).

CString g_strUtilityTitle;

// Manual reset matters here: a successful wait leaves the event signalled, so IsIdle can test it
// any number of times. An auto-reset event would read as idle once and as busy from then on.
CEvent SWtoStationIdleEvent(EventReset::Manual, EventState::Unset);
CEvent SWtoAPIdleEvent(EventReset::Manual, EventState::Unset);
CEvent SWtoMeshIdleEvent(EventReset::Manual, EventState::Unset);
CEvent SetPublicNicIdleEvent(EventReset::Manual, EventState::Unset);
CEvent RfOffIdleEvent(EventReset::Manual, EventState::Unset);
CEvent ShutdownWaitEvent(EventReset::Manual, EventState::Unset);
CEvent ScanIdleEvent(EventReset::Manual, EventState::Unset);

const DWORD g_argbWizardPink = 0xFFF0008C;
const DWORD g_argbWizardYellow = 0xFFFFF000;

CString g_strOpenText, g_strSharedText, g_strDisabledText;

CEvent LinkIdleEvent(EventReset::Manual, EventState::Unset);
CEvent AdapterSelectEvent(EventReset::Manual, EventState::Unset);

CString g_strAdapterText, g_strSelectedAdapterText, g_strAdapterDescText;
CString g_strMyComputer;
CString g_strPageNames[kPageNameCount];
CString g_strTrayTexts[6];

// Start values without a folder. The profile functions of Windows look for such a bare name in the
// Windows folder, so the full paths have to be in place before the files are read.
CString g_strStringIni("string.ini");
CString g_strUIConfigIni("X432.ini");
CString g_strInstallFolder("ZINTRAX ZXLX41X Wireless LAN Driver and Utility");
CString g_strUIConfigSection("UI Config");
CString g_strCompanionTitle("Trelvo S1 Utility");

// The array size is fixed by kRegulatoryNameCount. One name too many does not compile, but one too
// few compiles and leaves an empty string at the end, so change the count and the list together.
const CString g_RegulatoryNames[kRegulatoryNameCount] = {
    "FCC Standard",  "IC Standard",     "ETSI Standard",  "Spain Standard", "France Standard", "MKK Standard",
    "MKK1 Standard", "Israel Standard", "TELEC Standard", "African",        "Australia",       "Belgium",
    "Canada",        "China",           "Colombia",       "Czech Republic", "Egypt",           "Europe",
    "France",        "Gaza Strip",      "Germany",        "Greece",         "Hong Kong",       "India",
    "Israel",        "Italy",           "Japan(MKK)",     "Japan(MKK1)",    "Korea",           "Luxembourg",
    "Malaysia",      "Mexico",          "Netherlands",    "New Zealand",    "Poland",          "Portugal",
    "Singapore",     "South Africa",    "Spain",          "Taiwan",         "Thailand",        "Turkey",
    "Ukraine",       "United Kingdom",  "United States",
};

CString g_strStatusTexts[22];

char g_szHideWindowName[255] = {};
int g_nOSVersion = 0;
BYTE g_bXPOrLater = 1;
int g_nUIType = kUiTypeOwnWindows;
int g_bFrameHidden = 0;
int g_bHideFramePending = 0;
BYTE g_bLinkDefaultRequest = 0;
BYTE g_bEasySetupOnly = 0;

BYTE bProtocolDriverInitialized = 0;
BYTE bIsUnplug = 0;
BYTE bWZCSVCRunning = 0;
int g_nOpMode = kOpModeNone;
int g_nAPType = kApTypePlain;
int g_nMeshType = 0;
BYTE g_bAdapterApMode = 0;
BYTE g_bSoftApEnabled = 0, g_bSoftApRunning = 0;
BYTE g_bUIBusy = 0;
BYTE g_bForceRelink = 1;
BYTE g_bRadioOff = 0, g_bHwRadioOff = 0;
BYTE g_bRadioOffRequested = 0;
BYTE g_bProfileEditorOpen = 0;
char g_szAdapterName[50] = {};
char g_szDriverPath[300] = {};
int g_nChipType = 0, g_nStartAttempts = 60;
BYTE g_bLinkThreadBusy = 0;
BYTE g_bLinkStateFour = 0;
CNetworkProperty* g_pNetworkProperty = nullptr;
BYTE bDOSiteSurveyThread = 0;

BYTE g_bDoing_WPS = 0;
char g_szSoftApGuid[kSoftApGuidSize] = {};
BYTE g_bSoftApBusy = 0;
BYTE g_bTcpIpReapply = 0;
StaticTcpIpSettings g_StaticTcpIp;
CString* g_pSecurityNames = nullptr;
CWnd* g_pMainUIDlg = nullptr;
HICON g_hAppIcon = nullptr;

void SetWorkerIdleEvents()
{
    CEvent* const order[] = {&SWtoStationIdleEvent, &SWtoAPIdleEvent,   &SWtoMeshIdleEvent, &SetPublicNicIdleEvent,
                             &RfOffIdleEvent,       &ShutdownWaitEvent, &ScanIdleEvent,     &LinkIdleEvent};
    for (CEvent* event : order) event->SetEvent();
}

// The zero wait returns at once. A wait that fails, as on an invalid handle, counts as not idle.
bool IsIdle(HANDLE idleEvent) { return WaitForSingleObject(idleEvent, 0) == WAIT_OBJECT_0; }

bool WaitForShutdownWaitSet()
{
    const HANDLE set[] = {RfOffIdleEvent, ShutdownWaitEvent, ScanIdleEvent};
    const DWORD stepMs = 1;
    const int attempts = 3000;
    // 3000 tries of 1 ms give up after about three seconds, or later when handling messages takes
    // time. The pumping lets a worker that is blocked sending a message to this thread go on and
    // set its event; a plain wait would hold up both.
    return KvaWaitAllPumping(set, sizeof set / sizeof set[0], stepMs, attempts);
}

HANDLE SharedStateChangeEvent()
{
    // Lives as long as the process; made on first use, before any thread waits for it.
    static const HANDLE event = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    return event;
}

void SignalSharedStateChange()
{
    // The handle is null if the event could not be created; the signal is then skipped, while the
    // caller's state change stands. Once set, the event stays set until a waiter resets it, so a
    // signal sent while nobody waits is kept.
    if (HANDLE changed = SharedStateChangeEvent()) ::SetEvent(changed);
}

void SetOpMode(int mode)
{
    // The write must come before the signal. The other way round, a waiter could wake, reset the
    // event, still see the old mode and go back to sleep with no further signal to come.
    g_nOpMode = mode;
    SignalSharedStateChange();
}

void SetAdapterUnplugged()
{
    // Written before the signal for the same reason as the mode in SetOpMode.
    bIsUnplug = 1;
    SignalSharedStateChange();
}
