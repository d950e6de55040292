/*
 * Compares the text position by position with a fixed pattern in which x accepts one hexadecimal
 * digit of either case; null and other lengths fail first.
 */
#include "BraceGuid.h"

#include <cctype>
#include <cstring>

bool IsBraceGuid(const char* text)
{
    static const char kPattern[] = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
    if (!text || std::strlen(text) != sizeof kPattern - 1) return false;
    for (size_t i = 0; i < sizeof kPattern - 1; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (kPattern[i] == 'x' ? !std::isxdigit(c) : c != static_cast<unsigned char>(kPattern[i])) return false;
    }
    return true;
}
