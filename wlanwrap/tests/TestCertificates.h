/*
 * Builds certificates from nothing with CryptoAPI and files them where the code under test looks
 * for them. Add makes a key pair in a named container, fills a CERT_INFO, signs and encodes it,
 * puts the result into the store that Open gives and returns the SHA-1 hash that identifies it.
 * RemoveAll runs on construction as well as on destruction, so a run that ended early leaves
 * nothing behind for the next. It clears the user's whole MY key, not just what this object added,
 * so only one guard should be alive at a time.
 */
#pragma once
// Certificates in the current user's personal store ("MY") of the test prefix: each is signed
// with a throw-away key under its issuer's name and removed again by the guard's destructor.

#include <windows.h>

#include <wincrypt.h>

#include <string>
#include <vector>

class MyStoreCertificates {
public:
    MyStoreCertificates() { RemoveAll(); }
    ~MyStoreCertificates() { RemoveAll(); }
    // A copy's destructor would empty the store while the first guard still needs it.
    MyStoreCertificates(const MyStoreCertificates&) = delete;
    MyStoreCertificates& operator=(const MyStoreCertificates&) = delete;

    // Adds a certificate for `subject` issued by `issuer`; its SHA-1 hash, empty on a failure.
    std::vector<BYTE> Add(const std::string& subject, const std::string& issuer, const wchar_t* friendlyName = nullptr)
    {
        std::vector<BYTE> hash;
        HCRYPTPROV provider = 0;
        const std::string container = "KvaTest" + std::to_string(GetCurrentProcessId()) + subject;
        // CRYPT_NEWKEYSET fails when the container exists, as when one process adds the same
        // subject twice; the second call then opens it.
        if (!CryptAcquireContextA(&provider, container.c_str(), nullptr, PROV_RSA_FULL, CRYPT_NEWKEYSET) &&
            !CryptAcquireContextA(&provider, container.c_str(), nullptr, PROV_RSA_FULL, 0))
            return hash;
        HCRYPTKEY key = 0;
        // The upper 16 bits of the flags carry the key length, here 1024 bits.
        CryptGenKey(provider, AT_SIGNATURE, 1024 << 16, &key);
        std::vector<BYTE> subjectName = Name(subject), issuerName = Name(issuer);
        DWORD keyInfoSize = 0;
        // With no buffer the call only reports the size needed; the second call fills the buffer.
        CryptExportPublicKeyInfo(provider, AT_SIGNATURE, X509_ASN_ENCODING, nullptr, &keyInfoSize);
        std::vector<BYTE> keyInfo(keyInfoSize);
        CryptExportPublicKeyInfo(provider, AT_SIGNATURE, X509_ASN_ENCODING,
                                 reinterpret_cast<CERT_PUBLIC_KEY_INFO*>(keyInfo.data()), &keyInfoSize);
        // CryptoAPI stores serial numbers lowest byte first, so the first certificate gets
        // 0x01104401 and the second 0x01104402. Different serials keep certificates of one issuer
        // from replacing each other in the store.
        BYTE serial[4] = {static_cast<BYTE>(++m_serial), 0x44, 0x10, 0x01};
        CERT_INFO info = {};
        info.dwVersion = CERT_V3;
        info.SerialNumber = {sizeof serial, serial};
        info.SignatureAlgorithm.pszObjId = const_cast<char*>(szOID_RSA_SHA1RSA);
        info.Issuer = {static_cast<DWORD>(issuerName.size()), issuerName.data()};
        info.Subject = {static_cast<DWORD>(subjectName.size()), subjectName.data()};
        SYSTEMTIME now;
        GetSystemTime(&now);
        SystemTimeToFileTime(&now, &info.NotBefore);
        now.wYear = static_cast<WORD>(now.wYear + 2);
        SystemTimeToFileTime(&now, &info.NotAfter);
        // This copies only the structure: its pointers still lead into keyInfo, which must live
        // until the signing is done.
        info.SubjectPublicKeyInfo = *reinterpret_cast<CERT_PUBLIC_KEY_INFO*>(keyInfo.data());
        CRYPT_ALGORITHM_IDENTIFIER algorithm = {const_cast<char*>(szOID_RSA_SHA1RSA), {}};
        DWORD encodedSize = 0;
        CryptSignAndEncodeCertificate(provider, AT_SIGNATURE, X509_ASN_ENCODING, X509_CERT_TO_BE_SIGNED, &info,
                                      &algorithm, nullptr, nullptr, &encodedSize);
        std::vector<BYTE> encoded(encodedSize);
        const BOOL signedOk =
            CryptSignAndEncodeCertificate(provider, AT_SIGNATURE, X509_ASN_ENCODING, X509_CERT_TO_BE_SIGNED, &info,
                                          &algorithm, nullptr, encoded.data(), &encodedSize);
        if (key) CryptDestroyKey(key);
        CryptReleaseContext(provider, 0);
        if (!signedOk) return hash;
        HCERTSTORE store = Open();
        PCCERT_CONTEXT added = nullptr;
        if (store && CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, encoded.data(), encodedSize,
                                                      CERT_STORE_ADD_REPLACE_EXISTING, &added)) {
            if (friendlyName) {
                // The size is in bytes and includes the ending null: "ab" gives (2 + 1) * 2 = 6.
                CRYPT_DATA_BLOB blob = {static_cast<DWORD>((wcslen(friendlyName) + 1) * sizeof(wchar_t)),
                                        reinterpret_cast<BYTE*>(const_cast<wchar_t*>(friendlyName))};
                CertSetCertificateContextProperty(added, CERT_FRIENDLY_NAME_PROP_ID, 0, &blob);
            }
            DWORD size = 20;
            hash.resize(size);
            CertGetCertificateContextProperty(added, CERT_SHA1_HASH_PROP_ID, hash.data(), &size);
            CertFreeCertificateContext(added);
        }
        if (store) CertCloseStore(store, 0);
        return hash;
    }

    // The prefix's store keeps a deletion made through the system store only in memory: the
    // certificates' registry key goes instead.
    static void RemoveAll() { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Microsoft\\SystemCertificates\\MY"); }

private:
    // Without an open-existing flag the store is created when missing, which matters after
    // RemoveAll has deleted its key.
    static HCERTSTORE Open()
    {
        return CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, "MY");
    }
    static std::vector<BYTE> Name(const std::string& commonName)
    {
        // The quotes keep a comma or plus sign in the name from being read as an X.500 separator.
        const std::string x500 = "CN=\"" + commonName + "\"";
        DWORD size = 0;
        CertStrToNameA(X509_ASN_ENCODING, x500.c_str(), CERT_X500_NAME_STR, nullptr, nullptr, &size, nullptr);
        std::vector<BYTE> name(size);
        CertStrToNameA(X509_ASN_ENCODING, x500.c_str(), CERT_X500_NAME_STR, nullptr, name.data(), &size, nullptr);
        return name;
    }
    int m_serial = 0;
};
