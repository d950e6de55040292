#pragma once
// The library's OS code (base/OsVersion.h, WrapperOsCode), set by every enumeration.

#include <windows.h>

extern int g_nPelOsCode;

// What the code is taken from: the version record and, when the extended record was read,
// its product type (1: workstation).
struct PelVersionFacts {
    DWORD platform = 0;
    DWORD major = 0;
    DWORD minor = 0;
    DWORD build = 0;
    bool extended = false;
    BYTE productType = 0;
};

// The code for these facts; versions the table does not know keep `current`.
int PelOsCodeFor(const PelVersionFacts& facts, int current);

// Reads the running Windows' version into g_nPelOsCode (unchanged when it cannot be read).
void DetectOSCode();
