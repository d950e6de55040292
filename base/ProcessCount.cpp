/*
 * Counts processes by walking a one-time system snapshot and comparing name beginnings.
 */
#include "ProcessCount.h"

#include <windows.h>

#include <tlhelp32.h>

#include <cstring>

#include "classlib/CHandle.h"

int CountProcessesByName(const char* prefix)
{
    CHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    // So 0 can mean no match or no snapshot.
    if (!snapshot.IsValid()) return 0;
    const size_t prefixLength = std::strlen(prefix);
    int count = 0;
    PROCESSENTRY32 entry = {};
    // Process32First fails unless the structure size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (std::strlen(entry.szExeFile) >= prefixLength && _strnicmp(entry.szExeFile, prefix, prefixLength) == 0)
            ++count;
    }
    return count;
}
