#pragma once
// A PelProfile as the texts the Native Wi-Fi service takes: the WLAN profile document (with the
// EAP configuration for 802.1X) and the EAP user-credentials document.

#include <windows.h>

#include <string>

#include "PelProfile.h"

// The documents' buffers: a document that would not fit is refused.
constexpr size_t kPelXmlDocumentCharacters = 5000;
// Bytes of the stored profile name that the profile is named by.
constexpr size_t kPelProfileNameBytes = 36;

struct PelProfileXml {
    PelProfileXml() = default;
    PelProfileXml(const PelProfileXml&) = delete;
    PelProfileXml& operator=(const PelProfileXml&) = delete;
    ~PelProfileXml(); // wipes the texts, which may hold a key or a password

    std::wstring profileName; // the name the service stores the profile under
    std::wstring nameText; // the name element's text
    std::wstring profileXml;
    std::wstring userDataXml; // empty when no user credentials are stored
    DWORD bssType = 0; // DOT11_BSS_TYPE
    DWORD connectSelector = 0;
    int secured = 0;
};

// Fills `out` from `profile`, named by `storedName`; `bssidImage` (may be null) is the last scan
// image, whose strongest open network a profile without an SSID names. Releases the first
// present WEP key record of the profile. False when a document would pass its buffer.
bool BuildProfileXml(PelProfile& profile, const char* storedName, const BYTE* bssidImage, size_t imageSize,
                     PelProfileXml& out);

// The table values the documents take.
const wchar_t* PelAuthenticationText(int authMode);
const wchar_t* PelEncryptionText(int authMode, int encryptionStatus);
