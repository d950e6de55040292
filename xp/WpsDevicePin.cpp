#include "xp/WpsDevicePin.h"

#include <wincrypt.h>

#include <cstdio>
#include <cstring>

#include "skinui/DevicePinSource.h"
#include "skinui/WpsSessionRules.h"

namespace {

// Windows XP has no bcrypt.dll; CryptGenRandom reaches the same system generator there.
bool SystemRandom(uint32_t* value)
{
    HCRYPTPROV provider = 0;
    if (!::CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT | CRYPT_SILENT))
        return false;
    const BOOL filled = ::CryptGenRandom(provider, sizeof *value, reinterpret_cast<BYTE*>(value));
    ::CryptReleaseContext(provider, 0);
    return filled != FALSE;
}

WpsPinRandomSource g_randomSource = SystemRandom;

constexpr uint32_t kBodyRange = 10000000u; // seven digits
// The largest multiple of the range that 32 bits hold: values at or above it are drawn again,
// so that every body is equally likely.
constexpr uint32_t kUniformLimit = (0xFFFFFFFFu / kBodyRange) * kBodyRange;
// A working generator refuses a draw once in about 4000; this many refusals in a row mean it
// is broken.
constexpr int kMaxDraws = 32;

} // namespace

WpsPinRandomSource SetWpsPinRandomSourceForTests(WpsPinRandomSource source)
{
    WpsPinRandomSource previous = g_randomSource;
    g_randomSource = source ? source : SystemRandom;
    return previous;
}

int MakeWpsDevicePin(int* pin)
{
    if (!pin) return 0;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        uint32_t value = 0;
        if (!g_randomSource(&value)) return 0;
        if (value >= kUniformLimit) continue;
        const unsigned body = value % kBodyRange;
        *pin = static_cast<int>(body * 10u + ComputePinChecksum(body));
        return 1;
    }
    return 0;
}

bool MakeDevicePinText(char (&pin)[8])
{
    std::memset(pin, 0, sizeof pin);
    int number = 0;
    if (!MakeWpsDevicePin(&number)) return false;
    char text[16] = {};
    std::snprintf(text, sizeof text, "%08d", number);
    std::memcpy(pin, text, sizeof pin);
    return IsEightDigitPin(pin);
}
