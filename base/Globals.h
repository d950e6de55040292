#pragma once
#include <windows.h>

#include "base/Edition.h"
#include "base/OpModes.h"
#include "base/ViewGlobals.h"
#include "classlib/CString.h"
#include "classlib/Sync.h"

// The main program's shared state: globals that live from static initialisation to exit.
// Workers and the main thread share them without locks; each flag has one writer at a time,
// by the idle-event protocol below.

// --- Worker idle events -------------------------------------------------------------------
// Manual-reset, unnamed, non-signalled after static initialisation. An idle event is
// signalled exactly while no instance of its worker runs; the frame constructor sets them
// all before any worker can start. A starter tests it with a zero wait, then refuses, stops
// or ends the worker (as its owner decides), resets it and starts the worker; the worker
// sets it as its last action on every path.
extern CEvent SWtoStationIdleEvent;
extern CEvent SWtoAPIdleEvent;
extern CEvent SWtoMeshIdleEvent;
extern CEvent SetPublicNicIdleEvent;
extern CEvent RfOffIdleEvent;
extern CEvent ShutdownWaitEvent;
extern CEvent ScanIdleEvent;
extern CEvent LinkIdleEvent;
extern CEvent AdapterSelectEvent;

// Sets the first eight idle events in the frame constructor's order (AdapterSelectEvent is
// set by the frame itself after it allocated the link engine's work record).
void SetWorkerIdleEvents();
// True when the event is signalled now (a zero wait).
bool IsIdle(HANDLE idleEvent);
// The shut-down wait set: RfOffIdleEvent, ShutdownWaitEvent and ScanIdleEvent all signalled,
// tried 1 ms at a time with a message pump in between, at most 3000 attempts. False when
// the attempts ran out or WM_QUIT arrived (it stays posted).
bool WaitForShutdownWaitSet();

// --- Paths, texts and switches ------------------------------------------------------------
extern CString g_strUtilityTitle;
extern CString g_strOpenText, g_strSharedText, g_strDisabledText;
extern CString g_strStringIni; // program folder + String.ini
extern CString g_strUIConfigIni; // program folder + X432.ini
extern CString g_strInstallFolder; // last folder name of the program folder
extern CString g_strUIConfigSection; // "UI Config", or "98UI Config" below OS code 103
extern CString g_strCompanionTitle;

extern const DWORD g_argbWizardPink; // ARGB 0xFFF0008C
extern const DWORD g_argbWizardYellow; // ARGB 0xFFFFF000

extern char g_szHideWindowName[255];
extern int g_nOSVersion;
extern BYTE g_bXPOrLater;
extern int g_nUIType; // UiType
extern int g_bFrameHidden;
extern int g_bHideFramePending;
extern BYTE g_bLinkDefaultRequest;
extern BYTE g_bEasySetupOnly;

// --- String groups filled by their owners -------------------------------------------------
// g_strSelectedAdapterText: the description of the selected adapter as the tree shows it;
// pages and the skin read it here rather than from the adapter view.
extern CString g_strAdapterText, g_strSelectedAdapterText, g_strAdapterDescText;
extern CString g_strMyComputer;
extern CString g_strPageNames[kPageNameCount];
extern CString g_strTrayTexts[6];
extern CString g_strStatusTexts[22];

enum { kRegulatoryNameCount = 45 };
extern const CString g_RegulatoryNames[kRegulatoryNameCount];

// --- State shared between the shell, the station side and the workers ---------------------
extern BYTE bProtocolDriverInitialized;
extern BYTE bIsUnplug;
extern BYTE bWZCSVCRunning;
extern int g_nOpMode; // OpMode
extern int g_nAPType; // ApType
extern int g_nMeshType; // mesh role: 0 none, 1 MP, 2 MAP, 3 MPP, 4 MSTA
extern BYTE g_bAdapterApMode;

// The mode and the unplug flag change through these. Besides the write, each signals
// SharedStateChangeEvent, so that a thread that must see such a change at once (the link
// thread between two re-links) can sleep until it comes instead of looking every second.
void SetOpMode(int mode);
void SetAdapterUnplugged();
// Manual-reset; set by SignalSharedStateChange, which the two above and a new link-buffer
// record call. A waiter resets it, then looks at the state, then waits: a change between the
// look and the wait is not lost.
HANDLE SharedStateChangeEvent();
void SignalSharedStateChange();
extern BYTE g_bSoftApEnabled, g_bSoftApRunning;
extern BYTE g_bUIBusy;
extern BYTE g_bForceRelink; // initially 1
extern BYTE g_bRadioOff, g_bHwRadioOff;
extern BYTE g_bRadioOffRequested; // the radio-off box was checked when the radio worker was asked
extern BYTE g_bProfileEditorOpen; // a profile editor was set up and not cancelled: no periodic re-link
extern char g_szAdapterName[50];
// Driver path of the selected adapter as the driver-access library reported it after the
// last successful start; the adapter view fills it, the profile store derives the adapter key.
extern char g_szDriverPath[300];
extern int g_nChipType, g_nStartAttempts;
extern BYTE g_bLinkThreadBusy;
extern BYTE g_bLinkStateFour;
class CNetworkProperty;
extern CNetworkProperty* g_pNetworkProperty;
extern BYTE bDOSiteSurveyThread;

// --- Flags of the WPS, soft-AP and set-up subsystems that the station side reads ----------
extern BYTE g_bDoing_WPS; // a WPS run is under way: the link thread does not re-link
enum { kSoftApGuidSize = 64 };
extern char g_szSoftApGuid[kSoftApGuidSize]; // "{GUID}" of the hosted-network interface, upper case
extern BYTE g_bSoftApBusy; // a soft-AP page is changing the hosted network

// The fixed TCP/IP settings the easy-setup wizard leaves for the link thread, which applies
// them after its next link while g_bTcpIpReapply is set. Copies of the texts, in the argument
// order of ZX_SetNicTcpipAddr.
struct StaticTcpIpSettings {
    CString adapterName;
    BOOL dhcp = FALSE;
    CString address, mask, gateway, dnsServer;
};
extern BYTE g_bTcpIpReapply;
extern StaticTcpIpSettings g_StaticTcpIp;

// The security names (authentication and cipher texts) that the skin window allocates and
// fills; null until it exists. The XP edition adds five names of its TTLS methods.
enum { kSecurityNameCount = kXpEdition ? 28 : 23 };
extern CString* g_pSecurityNames;

// The skinned main window object while it exists (null before and after); skinui sets it, lower
// folders use it as a window only. Its window may already be gone while the object lives.
class CWnd;
extern CWnd* g_pMainUIDlg;

// The product's icon as the adapter view's first update loaded it (the icon file of the
// program folder, else the program's own icon); null before. The skin window takes it.
extern HICON g_hAppIcon;
