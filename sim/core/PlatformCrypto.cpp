#include "PlatformCrypto.h"

#include <windows.h>

#include <bcrypt.h>
#include <wincrypt.h>

#include <string>

namespace {

// The platform's cryptography libraries are loaded from the system folder, by their full path,
// when a check first needs them: a simulated adapter that links an open network never does, and
// loading them starts the platform's cryptography provider in the process that uses the
// simulation.
FARPROC SystemLibraryFunction(const wchar_t* library, const char* name)
{
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder) + L"\\" + library;
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return module ? GetProcAddress(module, name) : nullptr;
}

template <typename Function>
void Bind(Function& function, const wchar_t* library, const char* name)
{
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(SystemLibraryFunction(library, name)));
}

struct BcryptFunctions {
    decltype(&BCryptOpenAlgorithmProvider) openProvider = nullptr;
    decltype(&BCryptCloseAlgorithmProvider) closeProvider = nullptr;
    decltype(&BCryptDeriveKeyPBKDF2) deriveKeyPbkdf2 = nullptr;
    decltype(&BCryptCreateHash) createHash = nullptr;
    decltype(&BCryptHashData) hashData = nullptr;
    decltype(&BCryptFinishHash) finishHash = nullptr;
    decltype(&BCryptDestroyHash) destroyHash = nullptr;
    decltype(&BCryptGenRandom) genRandom = nullptr;
    bool loaded = false;
};

const BcryptFunctions& Bcrypt()
{
    static const BcryptFunctions functions = [] {
        const wchar_t* library = L"bcrypt.dll";
        BcryptFunctions f;
        Bind(f.openProvider, library, "BCryptOpenAlgorithmProvider");
        Bind(f.closeProvider, library, "BCryptCloseAlgorithmProvider");
        Bind(f.deriveKeyPbkdf2, library, "BCryptDeriveKeyPBKDF2");
        Bind(f.createHash, library, "BCryptCreateHash");
        Bind(f.hashData, library, "BCryptHashData");
        Bind(f.finishHash, library, "BCryptFinishHash");
        Bind(f.destroyHash, library, "BCryptDestroyHash");
        Bind(f.genRandom, library, "BCryptGenRandom");
        f.loaded = f.openProvider && f.closeProvider && f.deriveKeyPbkdf2 && f.createHash && f.hashData &&
                   f.finishHash && f.destroyHash && f.genRandom;
        return f;
    }();
    return functions;
}

struct CertFunctions {
    decltype(&CertOpenStore) openStore = nullptr;
    decltype(&CertFindCertificateInStore) findCertificate = nullptr;
    decltype(&CertFreeCertificateContext) freeCertificate = nullptr;
    decltype(&CertCloseStore) closeStore = nullptr;
    bool loaded = false;
};

const CertFunctions& Crypt32()
{
    static const CertFunctions functions = [] {
        const wchar_t* library = L"crypt32.dll";
        CertFunctions f;
        Bind(f.openStore, library, "CertOpenStore");
        Bind(f.findCertificate, library, "CertFindCertificateInStore");
        Bind(f.freeCertificate, library, "CertFreeCertificateContext");
        Bind(f.closeStore, library, "CertCloseStore");
        f.loaded = f.openStore && f.findCertificate && f.freeCertificate && f.closeStore;
        return f;
    }();
    return functions;
}

// An open algorithm provider, closed when it goes.
class Provider {
public:
    Provider(LPCWSTR algorithm, ULONG flags)
    {
        if (!Bcrypt().loaded || Bcrypt().openProvider(&m_handle, algorithm, nullptr, flags) != 0) m_handle = nullptr;
    }
    ~Provider()
    {
        if (m_handle) Bcrypt().closeProvider(m_handle, 0);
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
    Provider hmac(BCRYPT_SHA1_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
    if (!hmac.get()) return false;
    auto* password = reinterpret_cast<PUCHAR>(const_cast<char*>(passphrase.data()));
    auto* salt = reinterpret_cast<PUCHAR>(const_cast<char*>(ssid.data()));
    return Bcrypt().deriveKeyPbkdf2(hmac.get(), password, static_cast<ULONG>(passphrase.size()), salt,
                                    static_cast<ULONG>(ssid.size()), 4096, pmk, 32, 0) == 0;
}

bool PlatformMd5(const void* data, size_t length, unsigned char digest[16])
{
    Provider md5(BCRYPT_MD5_ALGORITHM, 0);
    if (!md5.get()) return false;
    const BcryptFunctions& bcrypt = Bcrypt();
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (bcrypt.createHash(md5.get(), &hash, nullptr, 0, nullptr, 0, 0) != 0) return false;
    bool ok = bcrypt.hashData(hash, static_cast<PUCHAR>(const_cast<void*>(data)), static_cast<ULONG>(length), 0) == 0 &&
              bcrypt.finishHash(hash, digest, 16, 0) == 0;
    bcrypt.destroyHash(hash);
    return ok;
}

bool PlatformRandom(void* out, size_t length)
{
    const BcryptFunctions& bcrypt = Bcrypt();
    return bcrypt.loaded && bcrypt.genRandom(nullptr, static_cast<PUCHAR>(out), static_cast<ULONG>(length),
                                             BCRYPT_USE_SYSTEM_PREFERRED_RNG) >= 0;
}

bool PlatformUserHasCertificate(const unsigned char sha1[20])
{
    const CertFunctions& crypt = Crypt32();
    if (!crypt.loaded) return false;
    HCERTSTORE store = crypt.openStore(CERT_STORE_PROV_SYSTEM_A, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, "MY");
    if (!store) return false;
    CRYPT_HASH_BLOB blob = {20, const_cast<BYTE*>(sha1)};
    PCCERT_CONTEXT found =
        crypt.findCertificate(store, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0, CERT_FIND_SHA1_HASH, &blob, nullptr);
    if (found) crypt.freeCertificate(found);
    crypt.closeStore(store, 0);
    return found != nullptr;
}
