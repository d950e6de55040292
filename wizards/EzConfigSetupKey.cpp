/*
 * Reads the shared text and hashes it together with two MAC addresses into the 5-byte key of the
 * set-up network.
 */
#include "EzConfigSetupKey.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/AppConfig.h"
#include "station/crypto/Md5.h"

const char kEzConfigSecretSwitch[] = "EZCONFIG_SECRET";

CString ReadEzConfigSecret()
{
    CString secret = ReadUIConfig(kEzConfigSecretSwitch, "");
    // The MD5 depends on letter case; upper-casing makes "abc" and "ABC" in the switch give the
    // same key.
    secret.MakeUpper();
    return secret;
}

void DeriveEzSetupKey(const BYTE bssid[6], const BYTE ownMac[6], const char* secret, BYTE key[5])
{
    const size_t secretLength = secret ? std::strlen(secret) : 0;
    std::vector<char> text(24 + secretLength + 1, '\0');
    // Each call writes two digits and a terminator, which the next call overwrites: byte 0x0A at i
    // = 1 puts "0A" at positions 2 and 3.
    for (int i = 0; i < 6; ++i) std::snprintf(&text[static_cast<size_t>(2 * i)], 3, "%02X", bssid[i]);
    for (int i = 0; i < 6; ++i) std::snprintf(&text[static_cast<size_t>(12 + 2 * i)], 3, "%02X", ownMac[i]);
    // Overwrites the terminator at position 24; the extra zero byte at the end of the buffer then
    // closes the string.
    if (secretLength) std::memcpy(&text[24], secret, secretLength);
    BYTE digest[16] = {};
    Md5DigestOfString(text.data(), digest);
    std::memcpy(key, digest, 5);
    SecureZeroMemory(digest, sizeof digest);
    SecureZeroMemory(text.data(), text.size());
}
