#pragma once
#include "classlib/CString.h"

// The XP edition's watch on the 802.1X port of a linked profile. The adapter view's timer
// calls the station set view's CheckPortAuthState on every tick; every 30th call looks at
// the driver's port state and, after repeated failures, tells the user (driver text event 21)
// and leaves the network, so that a wrong method, a silent server or wrong credentials do
// not keep the station trying for ever.

// Port states of ZX_GetPort_Auth_State.
enum PortAuthStateCode {
    kPortAuthorized = 0,
    kPortImproperMethod = 100,
    kPortServerTimeout = 204,
    kPortNoAnswer = 300,
    kPortRefused = 301,
    kPortRefusedCredentials = 304,
    kPortRejected = 500,
};

// The counters between checks: failed checks in a row and relinks made for an improper
// method.
struct PortAuthCounters {
    int failures = 0;
    int improperRelinks = 0;
};

// What one check asks for.
struct PortAuthVerdict {
    bool relink = false; // link the default profile again (before the report)
    CString report; // the text to tell the user; empty: nothing
};

// The pure rule of one check: the port state and the default profile's EAP name in, the
// counters advanced.
PortAuthVerdict CheckPortAuthVerdict(PortAuthCounters& counters, int state, const char* eapName);

// Calls between two checks.
constexpr int kPortAuthCheckEvery = 30;

// The monitor's state back to the start (no call made yet, counters clear).
void ResetPortAuthMonitor();
