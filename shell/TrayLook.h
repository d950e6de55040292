#pragma once
#include <windows.h>

#include "base/OpModes.h"
#include "classlib/CString.h"

// What the notification-area icon shows for a state: which picture and which tooltip. Kept
// apart from the window code so that the rules can be checked on their own.

enum TrayPicture {
    kTrayNoIcon, // adapter not started or unplugged: the icon is removed
    kTrayAccessPoint, // icon resource 128
    kTrayMesh, // icon resource 208
    kTrayDisconnected, // icon resource 209 (also a WEP key mismatch)
    kTraySignal, // icon resource 210, one per signal step
};

// Slots of g_strTrayTexts.
enum TrayTextIndex { kTrayTextConnected, kTrayTextDisconnected, kTrayTextApMode, kTrayTextMeshMode };

struct TrayStatus {
    bool started = false; // bProtocolDriverInitialized
    bool unplugged = false; // bIsUnplug
    int opMode = kOpModeStation; // g_nOpMode
    bool connected = false; // GetLinkStatusText
    bool wepKeyMismatch = false;
    int signal = -1; // ZX_GetStatusSignalInfo, percent
};

struct TrayLook {
    TrayPicture picture = kTrayNoIcon;
    int signalStep = 0; // 0..4 for kTraySignal
    CString tipTemplate; // holds [Product] and perhaps [SSID]
};

// Signal 1 to 99 gives signal / 20; anything else (none, 0, 100 and more) the top step 4.
int SignalStepOf(int signal);

// The first matching row of the state table.
TrayLook ChooseTrayLook(const TrayStatus& status, const CString trayTexts[4]);

// A [TrayIconShow] text as read from String.ini, completed when it lacks "[Product]".
CString CompleteTrayText(const char* text, TrayTextIndex which);

// The tooltip: "ANY" as network name counts as none; from OS code 103 on the name's
// ampersands are doubled; then [Product] and [SSID] are filled in.
CString BuildTrayTip(const char* tipTemplate, const char* product, const char* ssid, int osCode);

// Longest tooltip the shell takes: 63 characters before Windows Vista (OS code 107), 127 after.
int TrayTipLimit(int osCode);
// Copies the tooltip into the shell record's 128-byte szTip, cut at TrayTipLimit.
void CopyTrayTip(char (&szTip)[128], const char* tip, int osCode);
