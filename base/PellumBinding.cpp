/*
 * Loads Pellum.dll and fills four global function pointers from its exports, or sets them back to
 * null.
 */
#include "PellumBinding.h"

#include "TraceLog.h"
#include "classlib/CString.h"

PelInitCertListFn g_pfnPelInitCertList = nullptr;
PelLink802_1xProfileFn g_pfnPelLink802_1xProfile = nullptr;
PelSelectInterfaceFn g_pfnPelSelectInterface = nullptr;
PelEnumInterfaceFn g_pfnPelEnumInterface = nullptr;

namespace {

// A missing export is logged and comes back as null, so the other three are still bound.
template <typename Fn>
Fn Export(HMODULE module, const char* name)
{
    FARPROC address = ::GetProcAddress(module, name);
    if (!address) DbgLogValue("Pellum.dll export missing", name);
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(address));
}

} // namespace

HMODULE BindPellumLibrary(const char* programFolder)
{
    // The file name is appended directly, so the folder must end with a backslash: "C:\App\" gives
    // "C:\App\Pellum.dll".
    const CString path = CString(programFolder) + "Pellum.dll";
    // With a full path the loader also resolves the library's own imports from its folder.
    HMODULE module = ::LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) {
        // The error code is fetched before the log call runs, which could otherwise change it.
        DbgLogNumber("Pellum.dll not loaded, error", static_cast<long>(::GetLastError()));
        // This return leaves the four pointers as they were before the call.
        return nullptr;
    }
    g_pfnPelInitCertList = Export<PelInitCertListFn>(module, PEL_INIT_CERT_LIST_NAME);
    g_pfnPelLink802_1xProfile = Export<PelLink802_1xProfileFn>(module, PEL_LINK_8021X_PROFILE_NAME);
    g_pfnPelSelectInterface = Export<PelSelectInterfaceFn>(module, PEL_SELECT_INTERFACE_NAME);
    g_pfnPelEnumInterface = Export<PelEnumInterfaceFn>(module, PEL_ENUM_INTERFACE_NAME);
    return module;
}

void ForgetPellumExports()
{
    g_pfnPelInitCertList = nullptr;
    g_pfnPelLink802_1xProfile = nullptr;
    g_pfnPelSelectInterface = nullptr;
    g_pfnPelEnumInterface = nullptr;
}
