/*
 * Looks for a GinaDLL string under the Winlogon registry key; its text is not examined, and a key
 * that cannot be opened counts as none.
 */
#include "ReplacementLogon.h"

#include <windows.h>

#include "classlib/CRegKey.h"

bool HasReplacementLogon()
{
    CRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", KEY_READ) !=
        ERROR_SUCCESS)
        return false;
    char value[100] = {};
    ULONG size = sizeof value;
    DWORD type = 0;
    const LONG result = key.QueryValue("GinaDLL", &type, value, &size);
    return result == ERROR_SUCCESS && type == REG_SZ;
}
