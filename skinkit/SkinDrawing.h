#pragma once
#include <windows.h>

#include "classlib/CWnd.h"
#include "classlib/Gdi.h"

// Small drawing chores that every skin control shares.

// The screen's horizontal pixels per inch / 96 (the shell pins the answer at 96: 1.0).
double DisplayScaleFactor();

// Makes a font from `font` and gives it to `control` (WM_SETFONT, redraw); `held` then owns
// it and the font it held before is deleted, after the control has let go of it.
void ReplaceControlFont(CWnd& control, CFont& held, const LOGFONTA& font);

// A bitmap resource of `module` (a 16-bit id); null when there is none.
HBITMAP LoadModuleBitmap(HMODULE module, UINT id);
// (0, 0, width, height) of a bitmap; empty for none.
RECT BitmapRect(HBITMAP bitmap);

// Copies (StretchBlt, SRCCOPY) from the bitmap's source rectangle to the destination.
void StretchBitmap(HDC target, int x, int y, int width, int height, HBITMAP bitmap, int xSrc, int ySrc, int srcWidth,
                   int srcHeight);
