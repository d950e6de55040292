#pragma once
#include <windows.h>

// The two widely used ways of turning a passphrase into WEP keys, as the access-point page
// offers them.

// Four 40-bit keys (bytes 0-4 key 1, 5-9 key 2, ...): the passphrase bytes folded by XOR into
// a little-endian 32-bit seed, then twenty steps of the C library's random generator
// (seed * 214013 + 2531011), each giving bits 16-23 as the next byte. An empty (or null)
// passphrase leaves out untouched.
void Wep40KeysFromPassphrase(const char* passphrase, BYTE out[20]);

// The MD5 digest of 64 bytes of the repeated passphrase; the key is its first 13 bytes.
// Returns 1. A null or empty passphrase leaves out untouched and returns 0.
int Wep104KeyFromPassphrase(const char* passphrase, BYTE out[16]);
