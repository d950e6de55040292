#pragma once
#include <windows.h>

// Rules of the XP application's start-up switches.

// A registry switch from its stored text: missing or empty keeps `defaultValue`; otherwise
// TRUE exactly when the text's number is 1.
BOOL ClientSwitchValue(const char* text, BOOL defaultValue);

// TRUE when the whole command line is /LogOff (any case); anything after it makes it another line.
bool IsLogOffCommandLine(const char* commandLine);
