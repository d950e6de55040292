#pragma once
// MD5 (RFC 1321) with the classic context interface. Portable C++17; safe to include
// next to <windows.h>.

#include <cstdint>

// Same definition as <windows.h>; C++ allows the identical typedef twice.
typedef unsigned char BYTE;

struct Md5Context {
    std::uint32_t state[4]; // A, B, C, D
    std::uint32_t count[2]; // message length in bits, low word first
    BYTE buffer[64]; // bytes of the block being filled
};
static_assert(sizeof(Md5Context) == 88, "Md5Context keeps the 88-byte layout");

void Md5ContextInit(Md5Context* ctx);
void Md5ContextUpdate(Md5Context* ctx, const BYTE* data, unsigned length);
// Writes the digest and then zeroes the whole context.
void Md5ContextFinal(BYTE digest[16], Md5Context* ctx);

// MD5 of the text's characters, without the terminating NUL. A null text counts as empty.
void Md5DigestOfString(const char* text, BYTE digest[16]);
