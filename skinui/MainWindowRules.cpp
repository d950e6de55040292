/*
 * Reads two switch texts, with null counting as off, and computes the main window's place on the
 * screen.
 */
#include "skinui/MainWindowRules.h"

#include <cstdlib>
#include <cstring>

int ApModeFromText(const char* apType)
{
    return apType && apType[0] && std::atoi(apType) == 1 ? 1 : 0;
}

bool HideSoftApFromText(const char* text) { return text && std::strcmp(text, "1") == 0; }

POINT MainWindowPosition(int screenWidth, int screenHeight, int windowWidth, int windowHeight)
{
    const int x = (screenWidth - windowWidth) / 2;
    const int d = (screenHeight - windowHeight) / 2;
    // Screen height 1080 and window height 580 give d 250 and y 50.
    return {x, static_cast<int>(d * 0.2)};
}
