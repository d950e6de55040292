/*
 * Wraps the Win32 registry calls around one owned key handle, m_hKey. Open and Create hand a new
 * handle to Attach, which closes the one held before, and Detach gives it up without closing. The
 * typed reads share QueryRaw, which checks the stored type and fetches the data into a private
 * string, so the caller's buffer is written only once the value is known to fit. QueryValue,
 * SetValue and EnumValue pass straight to the system. A read or write needs a key opened with
 * matching access.
 */
#include "CRegKey.h"

#include <cstring>
#include <string>

LONG CRegKey::Open(HKEY parent, LPCSTR name, REGSAM access)
{
    HKEY key = nullptr;
    LONG result = ::RegOpenKeyExA(parent, name, 0, access, &key);
    // Only success replaces the held key; after a failed open the object still holds its previous
    // one.
    if (result == ERROR_SUCCESS) Attach(key);
    return result;
}

LONG CRegKey::Create(HKEY parent, LPCSTR name, LPSTR keyClass, DWORD options, REGSAM access,
                     LPSECURITY_ATTRIBUTES security, LPDWORD disposition)
{
    HKEY key = nullptr;
    DWORD how = 0;
    LONG result = ::RegCreateKeyExA(parent, name, 0, keyClass, options, access, security, &key, &how);
    // Written on failure too, where it is normally still 0, so the caller should test the result
    // first.
    if (disposition) *disposition = how;
    if (result == ERROR_SUCCESS) Attach(key);
    return result;
}

LONG CRegKey::Close()
{
    LONG result = ERROR_SUCCESS;
    if (m_hKey) result = ::RegCloseKey(m_hKey);
    m_hKey = nullptr;
    return result;
}

void CRegKey::Attach(HKEY key)
{
    // The object becomes the owner of the new key, so the old handle has to be closed before it is
    // overwritten or it would leak.
    Close();
    m_hKey = key;
}

HKEY CRegKey::Detach()
{
    HKEY key = m_hKey;
    m_hKey = nullptr;
    return key;
}

LONG CRegKey::QueryRaw(LPCSTR name, DWORD typeA, DWORD typeB, std::string& data, DWORD& type)
{
    // Size first, then the data; a value that grows in between is read again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = 0;
        LONG result = ::RegQueryValueExA(m_hKey, name, nullptr, &type, nullptr, &size);
        if (result != ERROR_SUCCESS) return result;
        // The type is tested here before any data is fetched, and again after the second call,
        // because another writer may replace the value in between.
        if (type != typeA && type != typeB) return ERROR_INVALID_DATA;
        data.assign(size, '\0');
        result =
            ::RegQueryValueExA(m_hKey, name, nullptr, &type, size ? reinterpret_cast<BYTE*>(&data[0]) : nullptr, &size);
        // The value grew after its size was taken, so the loop measures again; after four such
        // rounds the caller gets ERROR_MORE_DATA.
        if (result == ERROR_MORE_DATA) continue;
        if (result != ERROR_SUCCESS) return result;
        if (type != typeA && type != typeB) return ERROR_INVALID_DATA;
        data.resize(size);
        return ERROR_SUCCESS;
    }
    return ERROR_MORE_DATA;
}

LONG CRegKey::QueryStringValue(LPCSTR name, LPSTR value, ULONG* chars)
{
    if (!chars) return ERROR_INVALID_PARAMETER;
    std::string data;
    DWORD type = 0;
    LONG result = QueryRaw(name, REG_SZ, REG_EXPAND_SZ, data, type);
    if (result != ERROR_SUCCESS) return result;
    // The text ends at its first terminator, or at the end of a value stored without one.
    size_t length = std::strlen(data.c_str());
    // Stored "abc" needs 4 characters whether or not its own terminator was stored.
    ULONG needed = static_cast<ULONG>(length + 1);
    if (!value || *chars < needed) {
        *chars = needed;
        return ERROR_MORE_DATA;
    }
    // c_str() supplies the terminator that a value stored without one lacks.
    std::memcpy(value, data.c_str(), needed);
    *chars = needed;
    return ERROR_SUCCESS;
}

LONG CRegKey::QueryStringValue(LPCSTR name, CString& value)
{
    std::string data;
    DWORD type = 0;
    LONG result = QueryRaw(name, REG_SZ, REG_EXPAND_SZ, data, type);
    if (result == ERROR_SUCCESS) value = data.c_str();
    return result;
}

LONG CRegKey::SetStringValue(LPCSTR name, LPCSTR value, DWORD type)
{
    if (!value) value = "";
    // The count includes the terminator, so "abc" is written as 4 bytes.
    return ::RegSetValueExA(m_hKey, name, 0, type, reinterpret_cast<const BYTE*>(value),
                            static_cast<DWORD>(std::strlen(value) + 1));
}

LONG CRegKey::QueryBinaryValue(LPCSTR name, void* value, ULONG* bytes)
{
    if (!bytes) return ERROR_INVALID_PARAMETER;
    std::string data;
    DWORD type = 0;
    LONG result = QueryRaw(name, REG_BINARY, REG_BINARY, data, type);
    if (result != ERROR_SUCCESS) return result;
    ULONG size = static_cast<ULONG>(data.size());
    if (!value || *bytes < size) {
        *bytes = size;
        return ERROR_MORE_DATA;
    }
    if (size) std::memcpy(value, data.data(), size);
    *bytes = size;
    return ERROR_SUCCESS;
}

LONG CRegKey::SetBinaryValue(LPCSTR name, const void* value, ULONG bytes)
{
    return ::RegSetValueExA(m_hKey, name, 0, REG_BINARY, static_cast<const BYTE*>(value), bytes);
}

LONG CRegKey::QueryDWORDValue(LPCSTR name, DWORD& value)
{
    std::string data;
    DWORD type = 0;
    LONG result = QueryRaw(name, REG_DWORD, REG_DWORD, data, type);
    if (result != ERROR_SUCCESS) return result;
    // A REG_DWORD value can be stored with any length; a size other than 4 bytes is refused and
    // `value` stays unchanged.
    if (data.size() != sizeof(DWORD)) return ERROR_INVALID_DATA;
    std::memcpy(&value, data.data(), sizeof(DWORD));
    return ERROR_SUCCESS;
}

LONG CRegKey::SetDWORDValue(LPCSTR name, DWORD value)
{
    return ::RegSetValueExA(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

LONG CRegKey::QueryValue(LPCSTR name, DWORD* type, void* data, ULONG* bytes)
{
    // With null data the system reports success and the size, whereas QueryBinaryValue answers
    // ERROR_MORE_DATA to the same question.
    return ::RegQueryValueExA(m_hKey, name, nullptr, type, static_cast<BYTE*>(data), bytes);
}

LONG CRegKey::SetValue(LPCSTR name, DWORD type, const void* data, ULONG bytes)
{
    return ::RegSetValueExA(m_hKey, name, 0, type, static_cast<const BYTE*>(data), bytes);
}

LONG CRegKey::EnumValue(DWORD index, LPSTR name, DWORD* nameChars, DWORD* type, void* data, ULONG* bytes)
{
    return ::RegEnumValueA(m_hKey, index, name, nameChars, nullptr, type, static_cast<BYTE*>(data), bytes);
}
