#include "ZeroConfigKey.h"

#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/RegistryChangeWatch.h"
#include "classlib/CRegKey.h"

namespace {

// Query, set, create, enumerate and notify, plus read-control.
constexpr REGSAM kInterfacesAccess = 0x2001F;
constexpr char kInterfacesKey[] = "Software\\Microsoft\\WZCSVC\\Parameters\\Interfaces";

bool OpensWith(REGSAM access)
{
    CRegKey key;
    return key.Open(HKEY_LOCAL_MACHINE, kInterfacesKey, access) == ERROR_SUCCESS;
}

// The timer's ticks ask this several times a round; the answer changes only with the key (made,
// deleted, its rights), so it is asked of the registry again only after such a change.
bool OpensInView(REGSAM view)
{
    struct Watched {
        RegistryChangeWatch watch;
        WatchedAnswer<bool> opens{watch};
        explicit Watched(REGSAM v) : watch(HKEY_LOCAL_MACHINE, kInterfacesKey, v) {}
    };
    static Watched* view64 = new Watched(KEY_WOW64_64KEY); // kept for the process's life
    static Watched* view32 = new Watched(KEY_WOW64_32KEY);
    Watched& watched = view == KEY_WOW64_32KEY ? *view32 : *view64;
    return watched.opens.Get([view] { return OpensWith(kInterfacesAccess | view); });
}

} // namespace

BYTE IsWzcKeyMissing()
{
    if (g_nOSVersion >= kOsVistaX86) return FALSE;
    if (!g_bXPOrLater || !bProtocolDriverInitialized) return FALSE;
    if (OpensInView(KEY_WOW64_64KEY) || OpensInView(KEY_WOW64_32KEY)) return FALSE;
    return TRUE;
}
