#pragma once
#include <windows.h>

#include <string>

#include "CString.h"

// An open registry key, closed when the object goes. Results are Win32 error codes
// (ERROR_SUCCESS on success), as the registry functions give them.
class CRegKey {
public:
    HKEY m_hKey = nullptr;

    CRegKey() = default;
    explicit CRegKey(HKEY key) : m_hKey(key) {}
    ~CRegKey() { Close(); }
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;

    operator HKEY() const { return m_hKey; }

    LONG Open(HKEY parent, LPCSTR name, REGSAM access = KEY_READ | KEY_WRITE);
    LONG Create(HKEY parent, LPCSTR name, LPSTR keyClass = nullptr, DWORD options = REG_OPTION_NON_VOLATILE,
                REGSAM access = KEY_READ | KEY_WRITE, LPSECURITY_ATTRIBUTES security = nullptr,
                LPDWORD disposition = nullptr);
    LONG Close();
    void Attach(HKEY key);
    HKEY Detach();

    // A REG_SZ/REG_EXPAND_SZ value into `value` of *chars characters (terminator
    // included). On success *chars is the length with terminator; with a buffer too small,
    // ERROR_MORE_DATA, *chars the size needed, and the buffer is left untouched. The text
    // is always terminated, even when the stored value is not. ERROR_INVALID_DATA for a
    // value of another type.
    LONG QueryStringValue(LPCSTR name, LPSTR value, ULONG* chars);
    LONG QueryStringValue(LPCSTR name, CString& value);
    LONG SetStringValue(LPCSTR name, LPCSTR value, DWORD type = REG_SZ);
    // A REG_BINARY value into `value` of *bytes bytes; *bytes becomes the stored size.
    // ERROR_MORE_DATA with the size needed when the buffer is too small (buffer untouched).
    LONG QueryBinaryValue(LPCSTR name, void* value, ULONG* bytes);
    LONG SetBinaryValue(LPCSTR name, const void* value, ULONG bytes);
    LONG QueryDWORDValue(LPCSTR name, DWORD& value);
    LONG SetDWORDValue(LPCSTR name, DWORD value);
    // A value of any type, as stored: *type (may be null) gets its type, `data` (may be null
    // to ask for the size) of *bytes bytes its data, *bytes the stored size. ERROR_MORE_DATA
    // when the buffer is too small; what the buffer then holds is unspecified. A text stored
    // without its terminator may come back without one: QueryStringValue always ends it.
    LONG QueryValue(LPCSTR name, DWORD* type, void* data, ULONG* bytes);
    LONG SetValue(LPCSTR name, DWORD type, const void* data, ULONG bytes);
    // The index-th value of the key (from 0): its name into `name` of *nameChars characters
    // (*nameChars becomes its length without terminator), and, when asked for, its type and
    // data as QueryValue gives them. ERROR_NO_MORE_ITEMS past the last value.
    LONG EnumValue(DWORD index, LPSTR name, DWORD* nameChars, DWORD* type = nullptr, void* data = nullptr,
                   ULONG* bytes = nullptr);
    // Writes the key's changes through to the registry's store.
    LONG Flush() { return ::RegFlushKey(m_hKey); }
    LONG DeleteValue(LPCSTR name) { return ::RegDeleteValueA(m_hKey, name); }
    LONG DeleteSubKey(LPCSTR name) { return ::RegDeleteKeyA(m_hKey, name); }
    // Deletes subkey `name` with everything below it.
    LONG RecurseDeleteKey(LPCSTR name) { return ::RegDeleteTreeA(m_hKey, name); }

private:
    // Reads a value of one of the allowed types into a private buffer.
    LONG QueryRaw(LPCSTR name, DWORD typeA, DWORD typeB, std::string& data, DWORD& type);
};
