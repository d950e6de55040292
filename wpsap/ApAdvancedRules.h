#pragma once

// Rules of the access-point advanced page (CWLanAPAdvancedPage): its ranges, list items and
// the driver's codes for them.

constexpr int kBeaconIntervalMin = 20;
constexpr int kBeaconIntervalMax = 1000;
constexpr int kDtimPeriodMin = 1;
constexpr int kDtimPeriodMax = 255;

// Preamble items: Long, Short (the settings' default 2 is no item and shows as none).
enum { kPreambleLong = 0, kPreambleShort = 1 };
// Rate items: Auto, then 1, 2, 5.5 and 11 Mbps.
enum { kRateAuto = 0, kRate1 = 1, kRate2 = 2, kRate5_5 = 3, kRate11 = 4, kRateItemCount = 5 };
// Authentication items: Open System, Shared Key, Both.
enum { kAuthItemCount = 3 };
// The driver's flag of a chosen basic rate.
constexpr int kRateSelected = 2;
// APSD flags: power save on all access categories.
constexpr int kApsdAllCategories = 7;

// A whole decimal number (digits only, at most 9 of them) within [low, high].
bool ParseNumberInRange(const char* text, int low, int high, int* out);

// The preamble item of the driver's mode: 0 Long, 1 or 2 Short, else `current`.
int PreambleItemFromDriver(int mode, int current);
// The driver's mode for a selection as the page sends it: 0 -> 0, 1 -> 2, 2 -> 1.
int PreambleModeForSelection(int selection);

// The rate item of the driver's flags: Auto when automatic, else the fastest selected rate
// (11, 5.5, 2, 1 Mbps), else `current`.
int RateItemFromDriver(int automatic, int r1, int r2, int r5_5, int r11, int current);

struct RateFlags {
    int automatic, r1, r2, r5_5, r11;
};
// What ZX_SetRates gets for a rate item (an unknown item: Auto).
RateFlags RateFlagsForItem(int item);

struct WmmState {
    bool qos;
    int apsd; // APSD flags
};
// The boxes' state as the page sends it: APSD flags 7 only with both boxes checked.
WmmState WmmFromBoxes(bool qosChecked, bool apsdChecked);
// Whether the driver's state (qos byte, low three APSD bits) differs from the wanted one.
bool WmmDiffers(unsigned char driverQos, int driverApsd, const WmmState& wanted);
