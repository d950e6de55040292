#pragma once
// Key derivation, digests, random numbers and the certificate store of the platform (bcrypt.dll,
// crypt32.dll, loaded on first use), for the simulated access points' own checks: the simulation
// never uses the program's derivation, so a fault there cannot be hidden by the check that should
// catch it.

#include <cstddef>
#include <string>

// The WPA/WPA2 pre-shared key: PBKDF2-HMAC-SHA1 of the passphrase, salted with the SSID,
// 4096 rounds, 32 bytes. False when the platform refuses.
bool PlatformWpaPsk(const std::string& passphrase, const std::string& ssid, unsigned char pmk[32]);

// MD5 of `length` bytes. False when the platform refuses.
bool PlatformMd5(const void* data, size_t length, unsigned char digest[16]);

// `length` bytes of the platform's random source. False when the platform refuses.
bool PlatformRandom(void* out, size_t length);

// True when the current user's personal store ("MY") holds a certificate of that SHA-1 hash.
bool PlatformUserHasCertificate(const unsigned char sha1[20]);
