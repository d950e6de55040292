#pragma once
#include <windows.h>

#include "classlib/CString.h"

class CComboBox;

// Selects the first item whose text equals `text` byte for byte (case counts); with no such
// item the selection stays as it was.
void SelectComboItemByText(CComboBox* combo, const CString& text);
void SelectComboItemBySz(CComboBox* combo, const char* text);

// Moves `window` (size and Z order kept) so that its centre is over the reference window's; a
// window larger than the reference goes left of or above the reference's corner.
void CenterWindowOver(HWND window, HWND reference);

// Moves `window` (size and Z order kept) over the reference window: centred across, and down by
// `factor` of the free height (0.5 centres it; 0.2 puts it at a fifth from the top). The result
// of the move.
BOOL CenterWindowWithFactor(HWND window, HWND reference, double factor);
