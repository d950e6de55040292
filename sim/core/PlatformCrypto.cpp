/*
 * Derives WPA pre-shared keys and MD5 digests through the Windows CNG functions. Each call opens a
 * provider of its own, which the Provider destructor closes on every way out. A false result means
 * a CNG call failed, and the output must not be used.
 */
#include "PlatformCrypto.h"

#include <windows.h>

#include <bcrypt.h>

namespace {
// An open algorithm provider, closed when it goes.
class Provider {
public:
    Provider(LPCWSTR algorithm, ULONG flags)
    {
        // A status of 0 is success. After a failure the null handle tells the callers, and the
        // destructor skips it.
        if (BCryptOpenAlgorithmProvider(&m_handle, algorithm, nullptr, flags) != 0) m_handle = nullptr;
    }
    ~Provider()
    {
        if (m_handle) BCryptCloseAlgorithmProvider(m_handle, 0);
    }
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;
    BCRYPT_ALG_HANDLE get() const { return m_handle; }

private:
    BCRYPT_ALG_HANDLE m_handle = nullptr;
};
} // namespace

bool PlatformWpaPsk(const std::string& passphrase, const std::string& ssid, unsigned char pmk[32])
{
    // PBKDF2 needs the provider opened for HMAC.
    Provider hmac(BCRYPT_SHA1_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
    if (!hmac.get()) return false;
    auto* password = reinterpret_cast<PUCHAR>(const_cast<char*>(passphrase.data()));
    auto* salt = reinterpret_cast<PUCHAR>(const_cast<char*>(ssid.data()));
    return BCryptDeriveKeyPBKDF2(hmac.get(), password, static_cast<ULONG>(passphrase.size()), salt,
                                 static_cast<ULONG>(ssid.size()), 4096, pmk, 32, 0) == 0;
}

bool PlatformMd5(const void* data, size_t length, unsigned char digest[16])
{
    Provider md5(BCRYPT_MD5_ALGORITHM, 0);
    if (!md5.get()) return false;
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (BCryptCreateHash(md5.get(), &hash, nullptr, 0, nullptr, 0, 0) != 0) return false;
    bool ok = BCryptHashData(hash, static_cast<PUCHAR>(const_cast<void*>(data)), static_cast<ULONG>(length), 0) == 0 &&
              BCryptFinishHash(hash, digest, 16, 0) == 0;
    // Runs whether or not hashing succeeded, and before the provider closes.
    BCryptDestroyHash(hash);
    return ok;
}
