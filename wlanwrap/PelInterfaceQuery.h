#pragma once
// Queries of the selected interface, with the service's memory released after use.

#include <windows.h>
#include <wlanapi.h>

#include "PelSession.h"

// The session's client handle and selected interface; false before PelSelectInterface.
inline bool PelTarget(HANDLE& client, const GUID*& guid)
{
    if (!PelHasSelection()) return false;
    client = g_pPelSession->client;
    guid = &g_pPelSession->selected.InterfaceGuid;
    return true;
}

// The answer to one WlanQueryInterface; the error says why there is none.
class PelQueried {
public:
    explicit PelQueried(WLAN_INTF_OPCODE opcode)
    {
        HANDLE client = nullptr;
        const GUID* guid = nullptr;
        if (!PelTarget(client, guid)) return;
        m_error = ::WlanQueryInterface(client, guid, opcode, nullptr, &m_size, &m_data, nullptr);
        if (m_error != ERROR_SUCCESS) m_data = nullptr;
    }
    ~PelQueried()
    {
        if (m_data) ::WlanFreeMemory(m_data);
    }
    PelQueried(const PelQueried&) = delete;
    PelQueried& operator=(const PelQueried&) = delete;

    DWORD Error() const { return m_error; }
    // The answer as T, or null when there is none or it is too short for T.
    template <typename T>
    const T* As() const
    {
        return m_data && m_size >= sizeof(T) ? static_cast<const T*>(m_data) : nullptr;
    }

private:
    DWORD m_error = ERROR_INVALID_HANDLE; // no selected interface
    DWORD m_size = 0;
    void* m_data = nullptr;
};
