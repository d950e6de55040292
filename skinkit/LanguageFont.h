#pragma once
#include <windows.h>

#include "classlib/CWnd.h"
#include "classlib/Gdi.h"

// The Russian rule of the edit and combo boxes: with the UI language "Russian" (any case) the
// control's template font is made again with character set `charSet` (204 unless the caller
// knows better) and `held` owns it; any other language keeps the template's font. TRUE when a
// font was made.
BOOL ApplyRussianFont(CWnd& control, CFont& held, BYTE charSet = 204);
