#pragma once
// When the progress page ends the exchange and what it shows: the one-second tick rule and
// the status texts.
#include <windows.h>

#include "classlib/CString.h"

// The push-button set-up network; while the adapter is still on it a result is not shown.
extern const char kEzPushButtonSsid[]; // "ZINTRAX_EASY_CONFIG"

enum {
    kEzTicksAfterResult = 20, // the outcome shows on the 21st tick after the result
    kEzTickLimit = 300, // the tick after the 301st (the 302nd) ends the page at the latest
    kEzStatusTimeout = 11,
};

struct EzTickCounters {
    int ticks = 0; // ticks since the exchange started
    int afterTicks = 0; // ticks counted after a result off the push-button network
};

// One tick. `haveResult`: the engine reported a result; `currentSsid`: the SSID the adapter is
// on. True when the page is done; *timedOut is then true when the limit ended it.
bool EzProgressTick(EzTickCounters& counters, bool haveResult, const char* currentSsid, bool* timedOut);

// The status line of an exchange's status: the text of codes 0-5 and 7-11, else the
// unknown-code text with the code.
CString EzStatusText(int status);
