/*
 * Shifts a dBm range onto a slider and checks typed powers.
 */
#include "xp/CcxTxPower.h"

#include <cerrno>
#include <cstdlib>

CcxTxPowerScale ScaleForTxPowerRange(int minimumDbm, int maximumDbm)
{
    // For -10..20 the offset is 10 and the slider runs 0..30.
    const int offset = minimumDbm < 0 ? -minimumDbm : 0;
    return {offset, minimumDbm + offset, maximumDbm + offset};
}

bool ParseTxPowerInRange(const char* text, int minimumDbm, int maximumDbm, int* dbm)
{
    if (!text) return false;
    while (*text == ' ') ++text;
    if (*text == '\0') return false;
    char* end = nullptr;
    // strtol reports overflow through errno but never clears it; a stale error would reject good
    // numbers.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text) return false;
    while (*end == ' ') ++end;
    if (*end != '\0' || value < minimumDbm || value > maximumDbm) return false;
    *dbm = static_cast<int>(value);
    return true;
}
