#pragma once
// Key derivation and digests of the platform (bcrypt.dll), for the simulated access points'
// own checks: the simulation never uses the program's derivation, so a fault there cannot
// be hidden by the check that should catch it.

#include <cstddef>
#include <string>

// The WPA/WPA2 pre-shared key: PBKDF2-HMAC-SHA1 of the passphrase, salted with the SSID,
// 4096 rounds, 32 bytes. False when the platform refuses.
bool PlatformWpaPsk(const std::string& passphrase, const std::string& ssid, unsigned char pmk[32]);

// MD5 of `length` bytes. False when the platform refuses.
bool PlatformMd5(const void* data, size_t length, unsigned char digest[16]);
