#pragma once
#include <windows.h>

// The width a report list's rows have: its client width less the vertical scroll bar's, whether
// the bar shows now or only once the rows outgrow the list. The bar follows the screen's DPI
// while a dialog laid out as at 96 DPI keeps its lists' size, so columns sized to the list's
// whole width make it scroll sideways on a larger screen.
int ListRowRoom(HWND list);
