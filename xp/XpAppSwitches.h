#pragma once
#include <windows.h>

// Rules of the XP application's start-up switches.

// A registry switch from its stored text: missing or empty keeps `defaultValue`; otherwise
// TRUE exactly when the text's number is 1. The CCX page reads the same values again when it
// opens, as exactly "1" (ReadCcxSwitches); both agree on every value the program writes
// ("0" and "1") and part only on hand-made texts such as "01", which start-up takes as on.
BOOL ClientSwitchValue(const char* text, BOOL defaultValue);

// TRUE when the whole command line is /LogOff (any case); anything after it makes it another line.
bool IsLogOffCommandLine(const char* commandLine);
