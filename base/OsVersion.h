#pragma once
#include <windows.h>

#include "classlib/CString.h"

// Windows version codes that features test by range: below 103 is Windows 9x or NT 4, below
// 107 is before Vista, 107 and above use the Native Wi-Fi service, 109 and above is Windows 7
// (hosted network); 106, 108 and 110 are the 64-bit systems.
enum OsCode {
    kOsUnknown = 0,
    kOsWin95 = 1,
    kOsWin95Sp1 = 2,
    kOsWin95Osr2 = 3,
    kOsWin98 = 4,
    kOsWin98Sp1 = 5,
    kOsWin98Se = 6,
    kOsWinMe = 7,
    kOsNT351 = 101,
    kOsNT4 = 102,
    kOsWin2000 = 103,
    kOsWinXP = 104,
    kOsWin2003 = 105,
    kOsWinX64 = 106,
    kOsVistaX86 = 107,
    kOsVistaX64 = 108,
    kOsWin7X86 = 109,
    kOsWin7X64 = 110,
    kOsWinCE = 201,
};

// What the classification looks at: the version record and the processor architecture text.
struct OsVersionFacts {
    DWORD platform = 0; // VER_PLATFORM_WIN32_WINDOWS, _NT or 3 (CE)
    DWORD major = 0;
    DWORD minor = 0;
    DWORD build = 0; // low 16 bits are used
    CString servicePack;
    CString architecture; // PROCESSOR_ARCHITECTURE; only "x86" is 32-bit
};

// Pure classification; returns the code and sets name and service-pack text.
int ClassifyOsVersion(const OsVersionFacts& facts, CString& name, CString& servicePack);

// The running Windows. FALSE only when the version cannot be read; outputs then keep
// "unknown Windows version", 0 and "".
BOOL GetOSVersionCode(CString& name, int* code, CString& servicePack);

// Seam for tests: where GetOSVersionCode takes its facts from (nullptr restores the system).
using OsFactsProbe = BOOL (*)(OsVersionFacts* facts);
void SetOsFactsProbe(OsFactsProbe probe);

// A display text of the Windows version and edition, and the product type.
BOOL GetOSDisplayString(char text[256], int* productType);

// The wrapper library's own OS codes (its private requests pass data differently on 64-bit
// XP, code 10); set from the version record, 0 until then.
enum WrapperOsCode {
    kWrapOsWin95 = 2,
    kWrapOsWin98 = 3,
    kWrapOsWin98Se = 4,
    kWrapOsWinMe = 5,
    kWrapOsNT4 = 6,
    kWrapOsWin2000 = 7,
    kWrapOsWinXP = 8,
    kWrapOsServer2003 = 9,
    kWrapOsWinXPx64 = 10,
    kWrapOsNT6 = 11,
    kWrapOsOtherNtWorkstation = 12,
    kWrapOsOtherNtServer = 13,
};
