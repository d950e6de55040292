#pragma once
// The XP edition's 802.1X/CCX switches: registry values under the program's key, read at
// start-up and by the CCX page, written back by its Apply. The driver library's callbacks
// read them on its own thread, hence atomics.
#include <windows.h>

#include <atomic>

#include "base/XpClientSwitches.h"

// The switches themselves are declared in base/XpClientSwitches.h: the application reads them
// at start-up, this page and the callbacks here.
// X432.ini [UI Config] CCXTxPower_SHOW = "1": the CCX page offers the transmit power.
extern BYTE g_bCcxTxPowerShown;

// One switch with its registry value, in the order the CCX page writes them.
struct CcxSwitch {
    std::atomic<BOOL>* value;
    const char* registryName;
    BOOL startValue; // what the application takes when the value is missing or empty
};
extern const CcxSwitch kCcxSwitches[5];

// Each switch from its value: "1" on, another text off, missing or empty: unchanged.
void ReadCcxSwitches();
void WriteCcxSwitch(const CcxSwitch& entry, bool on);
