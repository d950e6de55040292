#pragma once
#include <windows.h>

#include "classlib/CString.h"

// The skin's warning boxes: caption the utility's name (IDS_KVA4410_NUSB_UTILITY), a warning
// icon, owned by the skin main window when its window exists and without an owner when there is
// no main window object. While the object lives but its window is gone nothing is shown.
//
// The plain form: OK only; returns the box's result, 0 when nothing was shown.
int ShowWarningMessage(CString text);
// With askOkCancel, OK and Cancel: IDCANCEL (2) is the refusal, and a box that was not shown
// also answers IDCANCEL so that no caller takes an unanswered question as consent. Without it,
// exactly ShowWarningMessage.
int ShowWarningMessageEx(CString text, BOOL askOkCancel);
