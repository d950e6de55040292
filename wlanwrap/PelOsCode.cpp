/*
 * Maps the running Windows' version to one of the library's OS codes. DetectOSCode copies the
 * version record into a PelVersionFacts and passes it to PelOsCodeFor with the present code, so a
 * version without a mapping leaves g_nPelOsCode as it was.
 */
#include "PelOsCode.h"

#include "base/OsVersion.h"

int g_nPelOsCode = 0;

int PelOsCodeFor(const PelVersionFacts& f, int current)
{
    // Without the extended record the product type is unknown and counts as no workstation: 5.2
    // then gives the Server 2003 code.
    const bool workstation = f.extended && f.productType == VER_NT_WORKSTATION;
    if (f.platform == VER_PLATFORM_WIN32_WINDOWS) {
        if (f.major != 4) return current;
        if (f.minor == 0) return kWrapOsWin95;
        // Windows 9x repeats major and minor in the high word, so build 2222 of 4.10 arrives as
        // 0x040A08AE and needs the mask.
        if (f.minor == 10) return (f.build & 0xFFFF) == 2222 ? kWrapOsWin98Se : kWrapOsWin98;
        if (f.minor == 90) return kWrapOsWinMe;
        return current;
    }
    if (f.platform != VER_PLATFORM_WIN32_NT) return current;
    if (f.major <= 4) return kWrapOsNT4;
    if (f.major == 5 && f.minor == 0) return kWrapOsWin2000;
    if (f.major == 5 && f.minor == 1) return kWrapOsWinXP;
    if (f.major == 5 && f.minor == 2) return workstation ? kWrapOsWinXPx64 : kWrapOsServer2003;
    if (f.major == 6) return kWrapOsNT6;
    return workstation ? kWrapOsOtherNtWorkstation : kWrapOsOtherNtServer;
}

void DetectOSCode()
{
    OSVERSIONINFOEXA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    PelVersionFacts facts;
    facts.extended = ::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)) != FALSE;
    // The call judges the record by its size field, so a refusal of the larger size is followed by
    // a try with the basic one.
    if (!facts.extended) {
        info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        if (!::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) return;
    }
    facts.platform = info.dwPlatformId;
    facts.major = info.dwMajorVersion;
    facts.minor = info.dwMinorVersion;
    facts.build = info.dwBuildNumber;
    facts.productType = facts.extended ? info.wProductType : 0;
    g_nPelOsCode = PelOsCodeFor(facts, g_nPelOsCode);
}
