/*
 * Builds a readable name of the running Windows from its version numbers, product type, suite mask
 * and processor architecture. GetOSDisplayString gathers these facts, picks a branch by major and
 * minor version, and adds service pack, build number and, above major version 5, the word size.
 * The pieces go through Append in reading order, so the order of the calls is the order of the
 * text. A 64-bit Windows 7 could give "Microsoft Windows 7 (Ver 6.1) Ultimate Edition Service Pack
 * 1 (build 7601), 64-bit".
 */
#include <cstdio>
#include <cstring>

#include "OsVersion.h"

namespace {

// Length-checked append into the 256-character display buffer.
void Append(char* text, const char* part)
{
    size_t used = std::strlen(text);
    // strncat adds its terminator beyond the count, so 255 - used leaves room for it: with 250
    // characters used, at most 5 more are copied and the zero lands at index 255. Longer parts are
    // cut, not refused.
    if (used < 255) std::strncat(text, part, 255 - used);
}

// Maps the type from GetProductInfo to words. A code not listed, or the 0 left when that function
// is absent, gives an empty string, so the caller can append the result untested.
const char* EditionName(DWORD type)
{
    switch (type) {
    case 1:
        return "Ultimate Edition";
    case 2:
        return "Home Basic Edition";
    case 3:
        return "Home Premium Edition";
    case 4:
        return "Enterprise Edition";
    case 6:
        return "Business Edition";
    case 7:
        return "Standard Edition";
    case 8:
        return "Datacenter Edition";
    case 9:
        return "Small Business Server";
    case 10:
        return "Enterprise Edition";
    case 11:
        return "Starter Edition";
    case 12:
        return "Datacenter Edition (core installation)";
    case 13:
        return "Standard Edition (core installation)";
    case 14:
        return "Enterprise Edition (core installation)";
    case 15:
        return "Enterprise Edition for Itanium-based Systems";
    case 17:
        return "Web Server Edition";
    case 18:
        return "Cluster Server Edition";
    case 25:
        return "Small Business Server Premium Edition";
    default:
        return "";
    }
}

// Datacenter is tested before Enterprise in each branch, so a mask with both bits set is named
// Datacenter. On Itanium a mask with neither bit adds nothing, while the other two branches fall
// back to a Standard name.
void AppendServer2003(char* text, const OSVERSIONINFOEXA& v, const SYSTEM_INFO& si)
{
    const WORD suite = v.wSuiteMask;
    if (si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_IA64) {
        if (suite & VER_SUITE_DATACENTER)
            Append(text, "Datacenter Edition for Itanium-based Systems");
        else if (suite & VER_SUITE_ENTERPRISE)
            Append(text, "Enterprise Edition for Itanium-based Systems");
    } else if (si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64) {
        if (suite & VER_SUITE_DATACENTER)
            Append(text, "Datacenter x64 Edition");
        else if (suite & VER_SUITE_ENTERPRISE)
            Append(text, "Enterprise x64 Edition");
        else
            Append(text, "Standard x64 Edition");
    } else {
        if (suite & 0x4000)
            Append(text, "Compute Cluster Edition");
        else if (suite & VER_SUITE_DATACENTER)
            Append(text, "Datacenter Edition");
        else if (suite & VER_SUITE_ENTERPRISE)
            Append(text, "Enterprise Edition");
        else if (suite & 0x400)
            Append(text, "Web Edition");
        else
            Append(text, "Standard Edition");
    }
}

} // namespace

// On FALSE the text is left untouched and only productType has been set, to 0. It becomes nonzero
// only in the 6.x branch, and must not be null.
BOOL GetOSDisplayString(char text[256], int* productType)
{
    *productType = 0;
    OSVERSIONINFOEXA v = {};
    // The size of the larger structure asks GetVersionExA for the service pack, suite mask and
    // product type as well, which the tests below need.
    v.dwOSVersionInfoSize = sizeof v;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&v))) return FALSE;
#pragma GCC diagnostic pop
    if (v.dwPlatformId != VER_PLATFORM_WIN32_NT || v.dwMajorVersion < 5) return FALSE;

    SYSTEM_INFO si = {};
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    using NativeInfoFn = void(WINAPI*)(LPSYSTEM_INFO);
    // Looked up at run time because Windows 2000 lacks this function, and a direct import would
    // keep the program from loading there. A 32-bit program on 64-bit Windows needs it:
    // GetSystemInfo would report the emulated x86 processor.
    auto native =
        reinterpret_cast<NativeInfoFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetNativeSystemInfo")));
    if (native)
        native(&si);
    else
        GetSystemInfo(&si);

    const bool workstation = v.wProductType == VER_NT_WORKSTATION;
    // Append starts by measuring the text, so the caller's buffer must hold an empty string before
    // the first call.
    text[0] = '\0';
    Append(text, "Microsoft ");
    if (v.dwMajorVersion == 6) {
        if (v.dwMinorVersion == 0)
            Append(text, workstation ? "Windows Vista (Ver 6.0) " : "Windows Server 2008 (Ver 6.0) ");
        else if (v.dwMinorVersion == 1)
            Append(text, workstation ? "Windows 7 (Ver 6.1) " : "Windows Server 2008 R2 (Ver 6.1) ");
        using ProductInfoFn = BOOL(WINAPI*)(DWORD, DWORD, DWORD, DWORD, PDWORD);
        // GetProductInfo exists from Windows Vista on, so it too is looked up at run time.
        auto productInfo =
            reinterpret_cast<ProductInfoFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetProductInfo")));
        DWORD type = 0;
        if (productInfo) productInfo(v.dwMajorVersion, v.dwMinorVersion, 0, 0, &type);
        *productType = static_cast<int>(type);
        Append(text, EditionName(type));
    } else if (v.dwMajorVersion == 5 && v.dwMinorVersion == 2) {
        // Version 5.2 is shared by the Server 2003 family and the x64 edition of XP, so metrics,
        // suite mask and product type tell them apart.
        if (GetSystemMetrics(SM_SERVERR2))
            Append(text, "Windows Server 2003 R2 (Ver 5.2), ");
        else if (v.wSuiteMask == 0x2000)
            Append(text, "Windows Storage Server 2003 (Ver 5.2) ");
        else if (v.wSuiteMask == 0x8000)
            Append(text, "Windows Home Server (Ver 5.2) ");
        else if (workstation && si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64)
            Append(text, "Windows XP Professional x64 Edition (Ver 5.2) ");
        else
            Append(text, "Windows Server 2003, ");
        if (!workstation) AppendServer2003(text, v, si);
    } else if (v.dwMajorVersion == 5 && v.dwMinorVersion == 1) {
        Append(text, "Windows XP (Ver 5.1) ");
        Append(text, (v.wSuiteMask & VER_SUITE_PERSONAL) ? "Home Edition" : "Professional");
    } else if (v.dwMajorVersion == 5 && v.dwMinorVersion == 0) {
        Append(text, "Windows 2000 (Ver 5.0) ");
        if (workstation)
            Append(text, "Professional");
        else if (v.wSuiteMask & VER_SUITE_DATACENTER)
            Append(text, "Datacenter Server");
        else if (v.wSuiteMask & VER_SUITE_ENTERPRISE)
            Append(text, "Advanced Server");
        else
            Append(text, "Server");
    }

    // The service pack text is empty on a system without one; the test avoids a stray blank before
    // the build number.
    if (v.szCSDVersion[0]) {
        Append(text, " ");
        Append(text, v.szCSDVersion);
    }
    // The longest result is 19 characters (8 before the number, 10 digits, 1 bracket), well within
    // 32.
    char build[32];
    std::snprintf(build, sizeof build, " (build %lu)", static_cast<unsigned long>(v.dwBuildNumber));
    Append(text, build);
    if (v.dwMajorVersion > 5) {
        if (si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64)
            Append(text, ", 64-bit");
        else if (si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_INTEL)
            Append(text, ", 32-bit");
    }
    return TRUE;
}
