#pragma once
// Every value of a registry key as stored, for tests that check what the program wrote.
#include <windows.h>

#include <string>
#include <vector>

#include "classlib/CRegKey.h"

struct RegistryValue {
    std::string name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

// The values of root\path in the order the registry lists them, none when the key does not
// exist. Names and data are read whole, however long (the key says how long its longest are).
inline std::vector<RegistryValue> RegistryValues(HKEY root, const char* path)
{
    std::vector<RegistryValue> values;
    CRegKey key;
    if (key.Open(root, path, KEY_READ) != ERROR_SUCCESS) return values;
    DWORD count = 0, longestName = 0, longestData = 0;
    if (::RegQueryInfoKeyA(key.m_hKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                           &longestData, nullptr, nullptr) != ERROR_SUCCESS)
        return values;
    for (DWORD i = 0; i < count; ++i) {
        std::vector<char> name(longestName + 1);
        DWORD nameChars = static_cast<DWORD>(name.size());
        RegistryValue value;
        value.data.resize(longestData);
        ULONG bytes = longestData;
        if (key.EnumValue(i, name.data(), &nameChars, &value.type, value.data.data(), &bytes) != ERROR_SUCCESS) break;
        value.name.assign(name.data(), nameChars);
        value.data.resize(bytes);
        values.push_back(std::move(value));
    }
    return values;
}
