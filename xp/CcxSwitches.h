#pragma once
// The XP edition's 802.1X/CCX switches: registry values under the program's key, read at
// start-up and by the CCX page, written back by its Apply. The driver library's callbacks
// read them on its own thread, hence atomics.
#include <windows.h>

#include <atomic>

extern std::atomic<BYTE> g_bShowErrorMessage; // ERRORMESSAGE, on
extern std::atomic<BYTE> g_bDisableSso; // DisableSso, off
extern std::atomic<BYTE> g_bShowAutoProvisionMessage; // ShowAutoProvisionMessage, on
extern std::atomic<BYTE> g_bShowAidErrorMessage; // ShowAidErrorMessage, on
extern std::atomic<BYTE> g_bAutoProvisionWoPac; // AutoProvisionWoPac, on
// Started with /LogOff: nobody is there to answer a question.
extern std::atomic<BYTE> g_bUserLoggedOff;
// X432.ini [UI Config] CCXTxPower_SHOW = "1": the CCX page offers the transmit power.
extern BYTE g_bCcxTxPowerShown;

// One switch with its registry value, in the order the CCX page writes them.
struct CcxSwitch {
    std::atomic<BYTE>* value;
    const char* registryName;
};
extern const CcxSwitch kCcxSwitches[5];

// Each switch from its value: "1" on, another text off, missing or empty: unchanged.
void ReadCcxSwitches();
void WriteCcxSwitch(const CcxSwitch& entry, bool on);
