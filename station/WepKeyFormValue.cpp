/*
 * Stores how a WEP key was typed in a small registry value, and reads it back only while it still
 * belongs to the stored key. Both entry points hold the profile store lock while they work and get
 * the key's hash from ProtectedKeyDigest: WriteWepKeyForm saves it, ReadWepKeyForm compares it.
 * The key value must be in the registry before its form is written.
 */
#include "station/WepKeyFormValue.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "base/TraceLog.h"
#include "classlib/CRegKey.h"
#include "classlib/Sync.h"
#include "station/ProfileSecrets.h"
#include "station/ProfileStore.h"
#include "station/crypto/Sha1.h"

namespace {

constexpr char kMagic[4] = {'W', 'k', 'f', 'm'};
constexpr BYTE kVersion = 1;
constexpr size_t kDigestSize = 20;
// Magic, version, form, key index and digest: 4 + 1 + 1 + 1 + 20 = 27 bytes. The digest thus
// starts at offset 7, which both functions use as a literal.
constexpr size_t kValueSize = 4 + 1 + 1 + 1 + kDigestSize;

using KeyDigest = std::array<BYTE, kDigestSize>;

std::string FormValueName(const char* valueName) { return std::string(valueName) + "KeyForm"; }

// The SHA-1 of the protected part of the key value beside `valueName`; false when there is no
// whole key value to bind to.
bool ProtectedKeyDigest(CRegKey& key, const char* valueName, KeyDigest* digest)
{
    const std::string keyName = ProfileKeyValueName(valueName);
    DWORD type = 0;
    ULONG size = 0;
    // The first query passes no buffer and only learns type and size. A value no longer than the
    // header has no protected bytes to hash.
    if (key.QueryValue(keyName.c_str(), &type, nullptr, &size) != ERROR_SUCCESS || type != REG_BINARY ||
        size <= kProfileKeyHeaderSize)
        return false;
    std::vector<BYTE> bytes(size);
    // The call updates `size` to the bytes really read, so it is checked again before the header
    // is subtracted.
    if (key.QueryValue(keyName.c_str(), &type, bytes.data(), &size) != ERROR_SUCCESS || size <= kProfileKeyHeaderSize)
        return false;
    Sha1Context context;
    Sha1Init(&context);
    Sha1Update(&context, bytes.data() + kProfileKeyHeaderSize, static_cast<int>(size - kProfileKeyHeaderSize));
    Sha1Final(&context, digest->data());
    return true;
}

bool IsKnownForm(int form) { return form == kWepKeyFormCharacters || form == kWepKeyFormDigits; }

} // namespace

int ReadWepKeyForm(const char* valueName, int keyIndex)
{
    CSingleLock lock(&ProfileStoreLock(), TRUE);
    CRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, GetProfileStoreKey(), KEY_READ) != ERROR_SUCCESS) return kWepKeyFormUnknown;
    const std::string name = FormValueName(valueName);
    // One spare byte lets a 28-byte value be read and then fail the size test.
    BYTE value[kValueSize + 1] = {};
    DWORD type = 0;
    ULONG size = sizeof value;
    const LONG rc = key.QueryValue(name.c_str(), &type, value, &size);
    // A missing value is an ordinary case and is not logged, unlike a malformed one.
    if (rc == ERROR_FILE_NOT_FOUND) return kWepKeyFormUnknown;
    if (rc != ERROR_SUCCESS || type != REG_BINARY || size != kValueSize || std::memcmp(value, kMagic, 4) != 0 ||
        value[4] != kVersion || !IsKnownForm(value[5])) {
        DbgLogKeyValue("ReadWepKeyForm", name.c_str(), "not a key form value: the key shows by its bytes");
        return kWepKeyFormUnknown;
    }
    KeyDigest digest = {};
    // A well-formed value for another key index or an older key is merely out of date, so this too
    // returns without a log line.
    if (value[6] != keyIndex || !ProtectedKeyDigest(key, valueName, &digest) ||
        std::memcmp(value + 7, digest.data(), kDigestSize) != 0)
        return kWepKeyFormUnknown;
    return value[5];
}

bool WriteWepKeyForm(const char* valueName, int keyIndex, int form)
{
    CSingleLock lock(&ProfileStoreLock(), TRUE);
    CRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, GetProfileStoreKey(), KEY_READ | KEY_WRITE) != ERROR_SUCCESS) return false;
    const std::string name = FormValueName(valueName);
    KeyDigest digest = {};
    if (!IsKnownForm(form) || keyIndex < 0 || keyIndex > 3 || !ProtectedKeyDigest(key, valueName, &digest)) {
        // Removing the old value keeps it from standing for a form that is no longer known;
        // finding none to remove counts as success.
        const LONG rc = key.DeleteValue(name.c_str());
        return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
    }
    BYTE value[kValueSize] = {};
    std::memcpy(value, kMagic, 4);
    value[4] = kVersion;
    value[5] = static_cast<BYTE>(form);
    value[6] = static_cast<BYTE>(keyIndex);
    std::memcpy(value + 7, digest.data(), kDigestSize);
    return key.SetBinaryValue(name.c_str(), value, sizeof value) == ERROR_SUCCESS && key.Flush() == ERROR_SUCCESS;
}
