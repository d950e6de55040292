// Hexadecimal key text to bytes.

#include "HexKey.h"

#include <cstring>

namespace {

int DigitValue(char c)
{
    // The signed cast makes bytes above 127 negative, so they take the last branch on every
    // platform.
    const int code = static_cast<signed char>(c);
    if (code >= 'a' && code <= 'z') return code - 87;
    if (code >= 'A') return code - 55;
    return code - 48;
}

} // namespace

BYTE* HexKeyToBytes(const char* text, int length, BYTE* out, int outLength, bool fromFront)
{
    if (!out || outLength <= 0) return out;
    std::memset(out, 0, static_cast<unsigned>(outLength));
    if (!text) return out;

    int written = 0;
    // "ABC" into two bytes with fromFront false: first 0xBC goes to out[1], then the lone A gives
    // 0x0A in out[0].
    for (int p = length - 1; p >= 0 && written < outLength; p -= 2, ++written) {
        const int high = p > 0 ? DigitValue(text[p - 1]) : 0;
        const int low = DigitValue(text[p]);
        const BYTE value = static_cast<BYTE>((high * 16 + low) & 0xFF);
        out[fromFront ? written : outLength - 1 - written] = value;
    }
    return out;
}
