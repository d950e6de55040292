#pragma once
// The XP edition's driver events beyond the frame's queue (shell/MainFrame.h: OnDriverMessage,
// PopDriverEvent, ClearDriverEvents): the balloon shown on an authentication, the text event
// of the authentication monitor.
#include "classlib/CString.h"

class CMainFrame;

// The text of the last PostDriverTextEvent (event 21).
extern char g_szDriverText[256];

// Shows a sliding balloon with `text` for 2000 ms; nothing after a /LogOff start or when the
// balloon cannot be made. The balloon deletes itself; g_pBalloon points at it meanwhile.
void ShowBalloon(const char* text);

// Keeps `text` (cut to 255 characters) as the driver text and posts event 21 to the frame.
void PostDriverTextEvent(const CString& text);
