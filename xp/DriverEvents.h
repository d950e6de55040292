#pragma once
// The XP edition's driver events beyond the frame's queue (shell/MainFrame.h: OnDriverMessage,
// PopDriverEvent, ClearDriverEvents): the balloon shown on an authentication, the text event
// of the authentication monitor, and one queued event with the text that goes with it.
#include <string>

#include "classlib/CString.h"

class CMainFrame;

// The text of the last PostDriverTextEvent (event 21).
extern char g_szDriverText[256];

// Shows a sliding balloon with `text` for 2000 ms; nothing after a /LogOff start or when the
// balloon cannot be made. The balloon deletes itself; g_pBalloon points at it meanwhile.
void ShowBalloon(const char* text);

// Keeps `text` (cut to 255 characters) as the driver text and posts event 21 to the frame.
void PostDriverTextEvent(const CString& text);

// One driver event as the message pipe hands it on.
struct DriverEventWithText {
    int code = -1; // -1: the queue was empty
    bool hasText = false; // events 13 and 21 carry a text
    std::string text; // without its NUL
};

// Removes the frame's oldest event and adds its text: the adapter's IP address, read now
// (ReadAdapterAddress, shell/SharingSteps.h), to event 13, the driver text to event 21.
DriverEventWithText PopDriverEventWithText(CMainFrame& frame);
