#include "MacFilterRules.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "station/RadioSettingTables.h"

int MacFilterTypeFromStored(const char* stored)
{
    if (stored == nullptr || *stored == '\0') return kMacFilterDisabled;
    const int type = std::atoi(stored);
    return type == kMacFilterAccept || type == kMacFilterReject ? type : kMacFilterDisabled;
}

bool ParseMacFilterAddress(const char* text, BYTE out[6])
{
    constexpr size_t kTextLength = 17;
    if (text == nullptr || out == nullptr || std::strlen(text) != kTextLength) return false;
    BYTE bytes[6];
    for (size_t i = 0; i < 6; ++i) {
        const size_t at = i * 3;
        if (i > 0 && text[at - 1] != ':') return false;
        const int high = std::toupper(static_cast<unsigned char>(text[at]));
        const int low = std::toupper(static_cast<unsigned char>(text[at + 1]));
        if (!std::isxdigit(high) || !std::isxdigit(low)) return false;
        bytes[i] = HexPairToByte(static_cast<char>(high), static_cast<char>(low));
    }
    std::memcpy(out, bytes, sizeof bytes);
    return true;
}
