#include "skinui/NativeWifiLibrary.h"

#include "base/Edition.h"
#include "classlib/CString.h"
#include "classlib/SystemFolder.h"

namespace {

template <typename Fn>
Fn Bind(HMODULE module, const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

} // namespace

NativeWifiLibrary::NativeWifiLibrary(Binding binding)
{
    static_cast<void>(binding); // the XP edition always binds at run time
    if constexpr (!kXpEdition) {
        if (binding == Binding::Imported) {
            // The main edition imports the library: the one the process was started with.
            openHandle = ::WlanOpenHandle;
            closeHandle = ::WlanCloseHandle;
            enumInterfaces = ::WlanEnumInterfaces;
            getAvailableNetworkList = ::WlanGetAvailableNetworkList;
            queryInterface = ::WlanQueryInterface;
            freeMemory = ::WlanFreeMemory;
            return;
        }
    }
    // The wrapper library may have brought in its service already: one process, one service.
    if (!::GetModuleHandleExA(0, "wlanapi.dll", &m_module)) m_module = LoadSystemLibrary("wlanapi.dll");
    if (!m_module) return;
    openHandle = Bind<OpenHandleFn>(m_module, "WlanOpenHandle");
    closeHandle = Bind<CloseHandleFn>(m_module, "WlanCloseHandle");
    enumInterfaces = Bind<EnumInterfacesFn>(m_module, "WlanEnumInterfaces");
    getAvailableNetworkList = Bind<GetAvailableNetworkListFn>(m_module, "WlanGetAvailableNetworkList");
    queryInterface = Bind<QueryInterfaceFn>(m_module, "WlanQueryInterface");
    freeMemory = Bind<FreeMemoryFn>(m_module, "WlanFreeMemory");
}

NativeWifiLibrary::~NativeWifiLibrary()
{
    if (m_module) ::FreeLibrary(m_module);
}
