#pragma once
// The current user's personal certificates ("MY"), described in store order; the program lists
// their lines in its certificate combo box and passes an index back to PelLink802_1xProfile.

#include <windows.h>

#include <wincrypt.h>

#include <vector>

struct CertDesc {
    char subject[256];
    char issuer[256];
    char expiry[256];
    WCHAR friendlyName[128]; // 256 bytes, as the store holds it
    DWORD hashLength;
    BYTE* hash; // heap buffer owned by the record
    DWORD hasFriendlyName;
    DWORD store; // 0: the personal store
};

// Describes one certificate; an empty subject means it is not listed (its hash is released).
void DescribeCertificate(PCCERT_CONTEXT certificate, CertDesc& desc);

// Releases every record's hash and empties the list.
void PelClearCertList();
// The listed certificates (rebuilt by PelInitCertList).
const std::vector<CertDesc>& PelCertList();
// True once PelInitCertList has run in this process.
bool PelCertListBuilt();

extern "C" int PelInitCertList(char (*table)[128]);
