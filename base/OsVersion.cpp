/*
 * Turns the Windows version record and the processor architecture text into a numeric code, a
 * display name and a service pack text. GetOSVersionCode presets its outputs, fetches the facts
 * through the g_probe pointer and passes them to ClassifyOsVersion, which picks a helper by
 * platform. The helpers write the name only when they return a known code, so an unmatched version
 * keeps the default text. The probe pointer is the only state that changes here.
 */
#include "OsVersion.h"

#include <cstring>

#include "AppConfig.h"

namespace {

const char kUnknownName[] = "unknown Windows version";
const DWORD kPlatformCE = 3;

BOOL ReadSystemFacts(OsVersionFacts* facts)
{
    OSVERSIONINFOA info = {};
    // GetVersionExA fails unless the size field is filled in first.
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // Windows tells a program whose manifest does not list 8.1 or later that it runs on 6.2, which
    // still lands in the last case of ClassifyNT.
    if (!GetVersionExA(&info)) return FALSE;
#pragma GCC diagnostic pop
    facts->platform = info.dwPlatformId;
    facts->major = info.dwMajorVersion;
    facts->minor = info.dwMinorVersion;
    facts->build = info.dwBuildNumber;
    facts->servicePack = info.szCSDVersion;

    char arch[20];
    DWORD size = sizeof arch;
    ReadAppRegString("SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", "PROCESSOR_ARCHITECTURE", arch,
                     &size);
    facts->architecture = arch;
    return TRUE;
}

OsFactsProbe g_probe = ReadSystemFacts;

// Each match uses the comma operator to set the name and return the code in one statement.
int ClassifyWin9x(DWORD minor, DWORD build, const char** name)
{
    if (minor < 10) {
        if (build == 950) return *name = "Windows 95", kOsWin95;
        // The limits are inclusive: with minor 0, build 1080 is still SP1 and 1081 is OSR2. A
        // build below 950 matches nothing.
        if (build >= 951 && build <= 1080) return *name = "Windows 95 SP1", kOsWin95Sp1;
        if (build > 1080) return *name = "Windows 95 OSR2", kOsWin95Osr2;
        return kOsUnknown;
    }
    if (minor == 10) {
        if (build == 1998) return *name = "Windows 98", kOsWin98;
        if (build >= 1999 && build <= 2182) return *name = "Windows 98 SP1", kOsWin98Sp1;
        if (build >= 2183) return *name = "Windows 98 SE", kOsWin98Se;
        return kOsUnknown;
    }
    if (minor == 90) return *name = "Windows ME", kOsWinMe;
    return kOsUnknown;
}

int ClassifyNT(DWORD major, DWORD minor, bool is32, const char** name)
{
    if (major == 3 && minor == 51) return *name = "Windows NT 3.51", kOsNT351;
    if (major == 4 && minor == 0) return *name = "Windows NT 4", kOsNT4;
    if (major == 5 && minor == 0) return *name = "Windows 2000", kOsWin2000;
    if (major == 5 && minor == 1) return *name = "Windows XP", kOsWinXP;
    // Version 5.2 is shared by Server 2003 and 64-bit XP, so the architecture decides between
    // them.
    if (major == 5 && minor == 2)
        return is32 ? (*name = "Windows 2003", kOsWin2003) : (*name = "Windows X64", kOsWinX64);
    if (major == 6 && minor == 0)
        return is32 ? (*name = "Windows VistaX86", kOsVistaX86) : (*name = "Windows VistaX64", kOsVistaX64);
    // Windows 7 and every later version (8, 8.1, 10 report 6.2, 6.3 or 10.0): a newer Windows
    // than the table knows is treated as the newest one it knows, never as "unknown", which
    // would stop the program from linking at all.
    if ((major == 6 && minor >= 1) || major > 6)
        return is32 ? (*name = "Windows Rer7X86", kOsWin7X86) : (*name = "Windows Rer7X64", kOsWin7X64);
    return kOsUnknown;
}

} // namespace

int ClassifyOsVersion(const OsVersionFacts& facts, CString& name, CString& servicePack)
{
    const char* text = kUnknownName;
    int code = kOsUnknown;
    // Windows 9x repeats major and minor in the high word: 0x040A07CE becomes 0x07CE, which is
    // 1998, the Windows 98 build.
    const DWORD build = facts.build & 0xFFFF;
    const bool is32 = facts.architecture == "x86";

    if (facts.platform == VER_PLATFORM_WIN32_WINDOWS && facts.major == 4)
        code = ClassifyWin9x(facts.minor, build, &text);
    else if (facts.platform == VER_PLATFORM_WIN32_NT)
        code = ClassifyNT(facts.major, facts.minor, is32, &text);
    else if (facts.platform == kPlatformCE)
        code = (text = "Windows CE", kOsWinCE);

    if (code == kOsUnknown) text = kUnknownName;
    name = text;
    // The service pack is passed on for codes 104 to 110 only; Windows 2000 (103) and CE (201) get
    // an empty text.
    servicePack = (code >= kOsWinXP && code <= kOsWin7X64) ? facts.servicePack : CString();
    return code;
}

BOOL GetOSVersionCode(CString& name, int* code, CString& servicePack)
{
    name = kUnknownName;
    *code = kOsUnknown;
    servicePack.Empty();
    OsVersionFacts facts;
    if (!g_probe(&facts)) return FALSE;
    *code = ClassifyOsVersion(facts, name, servicePack);
    return TRUE;
}

// Replacing null with ReadSystemFacts keeps g_probe callable without a test.
void SetOsFactsProbe(OsFactsProbe probe) { g_probe = probe ? probe : ReadSystemFacts; }
