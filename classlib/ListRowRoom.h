#pragma once
#include <windows.h>

// The width a report list's rows have: its client width less the vertical scroll bar's, whether
// the bar shows now or only once the rows outgrow the list. The bar follows the screen's DPI
// while a dialog laid out as at 96 DPI keeps its lists' size, so columns sized to the list's
// whole width make it scroll sideways on a larger screen.
int ListRowRoom(HWND list);

#include <vector>

// The columns' widths as given, or, when together they need more than `room`, each narrowed in
// proportion so that they fit it.
std::vector<int> ColumnsWithinRoom(const std::vector<int>& widths, int room);

// Gives a report list's columns those widths within its rows' room.
void SetColumnsWithinRowRoom(HWND list, const std::vector<int>& widths);
