#pragma once
// The EAP host configuration (the content of a WLAN profile's OneX element) and the EAP host
// user-credentials document for the three methods the library writes.

#include <string>

enum class PelEapKind { None, PeapMsChapV2, PeapTls, EapTls };

// The escaped and hex texts that go into the documents.
struct PelEapTexts {
    std::wstring identity;
    std::wstring userName;
    std::wstring password;
    std::wstring serverNames;
    std::wstring trustedRootHash;
    std::wstring userCertHash;
    bool serverValidation = false;
    bool fastReconnect = false;
    bool smartCard = false;
};

std::wstring PelEapConfigXml(PelEapKind kind, const PelEapTexts& texts);
// Empty when the method stores no user credentials (a TLS method with a smart card).
std::wstring PelEapUserCredentialsXml(PelEapKind kind, const PelEapTexts& texts);

// The XML declaration every document starts with.
extern const wchar_t kPelXmlDeclaration[];
