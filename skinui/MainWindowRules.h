#pragma once
#include <windows.h>

// Rules of the skin main window, apart from the window so that tests can give any input.

// The mode that the registry text "nAPtype" names: 1 (access point) when the text is not
// empty and reads as the decimal number 1 ("01" and "1x" do), else 0 (station).
int ApModeFromText(const char* apType);

// The "HideSoftAP" switch hides the mode radios only for the exact text "1".
bool HideSoftApFromText(const char* text);

// Where the main window goes on a screen: centred across, and one fifth of the centring
// offset from the top (both truncated toward zero, so a window taller than the screen can get
// a small negative y).
POINT MainWindowPosition(int screenWidth, int screenHeight, int windowWidth, int windowHeight);
