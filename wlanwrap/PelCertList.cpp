/*
 * Reads the current user's "MY" certificate store into a list that lives between calls, and writes
 * text lines for its certificates into the caller's table. PelInitCertList first frees the
 * previous list, has each certificate described, and keeps those whose subject is not empty; an
 * empty subject is also how DescribeCertificate reports a failed read. The hash buffers of the
 * kept descriptors live until PelClearCertList runs, so pointers taken from PelCertList must not
 * outlast a rebuild.
 */
#include "PelCertList.h"

#include <cstring>
#include <new>
#include <string>

namespace {

constexpr size_t kMaxLines = 64;
constexpr size_t kLineBytes = 128;

std::vector<CertDesc> g_certificates;
bool g_built = false;

void ReleaseHash(CertDesc& desc)
{
    delete[] desc.hash;
    desc.hash = nullptr;
    desc.hashLength = 0;
}

void NameOf(PCCERT_CONTEXT certificate, DWORD flags, char (&out)[256])
{
    out[0] = '\0';
    const DWORD length = ::CertGetNameStringA(certificate, CERT_NAME_FRIENDLY_DISPLAY_TYPE, flags, nullptr, nullptr, 0);
    // The length includes the terminator, so 1 means an empty name.
    if (length <= 1) return;
    ::CertGetNameStringA(certificate, CERT_NAME_FRIENDLY_DISPLAY_TYPE, flags, nullptr, out, sizeof out);
    out[sizeof out - 1] = '\0';
}

} // namespace

void DescribeCertificate(PCCERT_CONTEXT certificate, CertDesc& desc)
{
    // Wipes the hash pointer without freeing it, so desc must not own a buffer on entry.
    std::memset(&desc, 0, sizeof desc);
    NameOf(certificate, 0, desc.subject);
    NameOf(certificate, CERT_NAME_ISSUER_FLAG, desc.issuer);

    DWORD hashLength = 0;
    if (::CertGetCertificateContextProperty(certificate, CERT_SHA1_HASH_PROP_ID, nullptr, &hashLength) &&
        hashLength != 0) {
        // The buffer passes to the caller even when the read fails; the emptied subject then makes
        // PelInitCertList release it.
        desc.hash = new (std::nothrow) BYTE[hashLength];
        desc.hashLength = hashLength;
        if (!desc.hash ||
            !::CertGetCertificateContextProperty(certificate, CERT_SHA1_HASH_PROP_ID, desc.hash, &desc.hashLength))
            desc.subject[0] = '\0';
    }
    desc.store = 0;

    SYSTEMTIME expiry = {};
    if (::FileTimeToSystemTime(&certificate->pCertInfo->NotAfter, &expiry))
        ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &expiry, nullptr, desc.expiry, sizeof desc.expiry);

    DWORD nameBytes = 0;
    if (!::CertGetCertificateContextProperty(certificate, CERT_FRIENDLY_NAME_PROP_ID, nullptr, &nameBytes) ||
        nameBytes == 0) {
        // A missing friendly name is no failure: the subject stays as it is and the certificate
        // can still be listed.
        desc.hasFriendlyName = 0;
        return;
    }
    desc.hasFriendlyName = 1;
    // A longer name than the field holds cannot be read into it.
    DWORD room = sizeof desc.friendlyName;
    if (nameBytes > room ||
        !::CertGetCertificateContextProperty(certificate, CERT_FRIENDLY_NAME_PROP_ID, desc.friendlyName, &room))
        desc.subject[0] = '\0';
    desc.friendlyName[sizeof desc.friendlyName / sizeof(WCHAR) - 1] = L'\0';
}

void PelClearCertList()
{
    for (CertDesc& desc : g_certificates) ReleaseHash(desc);
    g_certificates.clear();
}

const std::vector<CertDesc>& PelCertList() { return g_certificates; }

bool PelCertListBuilt() { return g_built; }

extern "C" int PelInitCertList(char (*table)[128])
{
    PelClearCertList();
    // Set before the store is opened, so it stays true when opening fails and the list is empty.
    g_built = true;
    HCERTSTORE store = ::CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, "MY");
    if (!store) return 0;
    PCCERT_CONTEXT certificate = nullptr;
    // Each call frees the context passed in, so the finished loop leaves none to release.
    while ((certificate = ::CertEnumCertificatesInStore(store, certificate)) != nullptr) {
        CertDesc desc;
        DescribeCertificate(certificate, desc);
        if (desc.subject[0] != '\0')
            g_certificates.push_back(desc);
        else
            ReleaseHash(desc);
    }
    ::CertCloseStore(store, 0);

    size_t rows = 0;
    // The table takes at most 64 lines while the list keeps every accepted certificate; a null
    // table gives 0.
    for (; rows < g_certificates.size() && rows < kMaxLines; ++rows) {
        if (!table) break;
        const CertDesc& desc = g_certificates[rows];
        std::string line = std::string("\"") + desc.subject + " \"" + desc.issuer + "\"";
        // Cuts to 127 characters, leaving the last of the 128 bytes for the terminator.
        if (line.size() > kLineBytes - 1) line.resize(kLineBytes - 1);
        std::memcpy(table[rows], line.c_str(), line.size() + 1);
    }
    return static_cast<int>(rows);
}
