#include "ZeroConfigKey.h"

#include "base/Globals.h"
#include "base/OsVersion.h"
#include "classlib/CRegKey.h"

namespace {

// Query, set, create, enumerate and notify, plus read-control.
constexpr REGSAM kInterfacesAccess = 0x2001F;

bool OpensWith(REGSAM access)
{
    CRegKey key;
    return key.Open(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\WZCSVC\\Parameters\\Interfaces", access) == ERROR_SUCCESS;
}

} // namespace

BYTE IsWzcKeyMissing()
{
    if (g_nOSVersion >= kOsVistaX86) return FALSE;
    if (!g_bXPOrLater || !bProtocolDriverInitialized) return FALSE;
    if (OpensWith(kInterfacesAccess | KEY_WOW64_64KEY) || OpensWith(kInterfacesAccess | KEY_WOW64_32KEY)) return FALSE;
    return TRUE;
}
