#pragma once
// Hexadecimal key text to bytes. Portable C++17; safe to include next to <windows.h>.

// Same definition as <windows.h>; C++ allows the identical typedef twice.
typedef unsigned char BYTE;

// Zeroes out[0..outLength-1], then converts the text two digits at a time from its end
// (an odd leading digit stands alone). With fromFront false the bytes fill `out` from its
// last byte backwards, so 2 * outLength digits come out in text order and a shorter text
// is right-aligned behind zeros; with fromFront true they fill it from the first byte on,
// which reverses the byte order. Stops when the text or the output is used up.
// Characters are not checked: 'a'-'z' count from 10, other characters from 'A' on count
// from 10 at 'A', anything lower from 0 at '0'; each byte is taken modulo 256.
// Returns out.
BYTE* HexKeyToBytes(const char* text, int length, BYTE* out, int outLength, bool fromFront);
