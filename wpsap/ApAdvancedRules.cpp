/*
 * Translates between the advanced page's items and the driver's codes in both directions, and
 * checks typed numbers. The functions keep no state; those that read driver values hand back
 * `current` when no item fits.
 */
#include "ApAdvancedRules.h"

#include <cstring>

bool ParseNumberInRange(const char* text, int low, int high, int* out)
{
    // Nine digits reach at most 999999999, which fits an int, so the sum below cannot overflow.
    // Leading zeros count as digits too.
    constexpr size_t kMaxDigits = 9;
    if (text == nullptr) return false;
    const size_t length = std::strlen(text);
    if (length == 0 || length > kMaxDigits) return false;
    int value = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    if (value < low || value > high) return false;
    if (out) *out = value;
    return true;
}

int PreambleItemFromDriver(int mode, int current)
{
    if (mode == 0) return kPreambleLong;
    if (mode == 1 || mode == 2) return kPreambleShort;
    return current;
}

int PreambleModeForSelection(int selection)
{
    // Modes 1 and 2 both read back as Short in PreambleItemFromDriver.
    if (selection == 1) return 2;
    if (selection == 2) return 1;
    return 0;
}

int RateItemFromDriver(int automatic, int r1, int r2, int r5_5, int r11, int current)
{
    if (automatic != 0) return kRateAuto;
    if (r11 == kRateSelected) return kRate11;
    if (r5_5 == kRateSelected) return kRate5_5;
    if (r2 == kRateSelected) return kRate2;
    if (r1 == kRateSelected) return kRate1;
    return current;
}

RateFlags RateFlagsForItem(int item)
{
    RateFlags flags = {0, 0, 0, 0, 0};
    switch (item) {
    case kRate1:
        flags.r1 = kRateSelected;
        break;
    case kRate2:
        flags.r2 = kRateSelected;
        break;
    case kRate5_5:
        flags.r5_5 = kRateSelected;
        break;
    case kRate11:
        flags.r11 = kRateSelected;
        break;
    default:
        flags.automatic = 1;
        break;
    }
    return flags;
}

WmmState WmmFromBoxes(bool qosChecked, bool apsdChecked)
{
    return {qosChecked, qosChecked && apsdChecked ? kApsdAllCategories : 0};
}

bool WmmDiffers(unsigned char driverQos, int driverApsd, const WmmState& wanted)
{
    // A non-zero QoS byte counts as on, and higher APSD bits are ignored: 15 & 7 equals the wanted
    // 7.
    const bool qosDiffers = (driverQos != 0) != wanted.qos;
    return qosDiffers || (driverApsd & 7) != (wanted.apsd & 7);
}
