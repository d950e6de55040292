/*
 * Wraps the system's data protection calls so that callers deal only with their own buffers: each
 * function copies the system-allocated result out and then releases it with LocalFree. Prompts are
 * forbidden, so a call that would need one fails instead.
 */
#include "DataProtection.h"

#include <wincrypt.h>

#include <cstring>

bool ProtectForUser(const void* data, size_t size, const wchar_t* description, std::vector<BYTE>* blob)
{
    blob->clear();
    DATA_BLOB in = {static_cast<DWORD>(size), static_cast<BYTE*>(const_cast<void*>(data))};
    DATA_BLOB out = {};
    if (!::CryptProtectData(&in, description, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) return false;
    blob->assign(out.pbData, out.pbData + out.cbData);
    ::LocalFree(out.pbData);
    return true;
}

bool UnprotectForUser(const BYTE* blob, size_t blobSize, void* out, size_t capacity, size_t* length)
{
    std::memset(out, 0, capacity);
    *length = 0;
    if (blob == nullptr || blobSize == 0) return false;
    DATA_BLOB in = {static_cast<DWORD>(blobSize), const_cast<BYTE*>(blob)};
    DATA_BLOB plain = {};
    if (!::CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &plain)) return false;
    // A 40-byte secret with a capacity of 32 is not cut short: nothing is copied, and the wipe and
    // release below still run.
    const bool fits = plain.cbData <= capacity;
    if (fits) {
        std::memcpy(out, plain.pbData, plain.cbData);
        *length = plain.cbData;
    }
    SecureZeroMemory(plain.pbData, plain.cbData);
    ::LocalFree(plain.pbData);
    return fits;
}
