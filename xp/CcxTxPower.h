#pragma once
// The CCX page's transmit-power rules: the slider starts at 0 whatever the driver's range, and
// a typed power is sent only when it is a number within that range.

// The slider for a driver range: an offset added to driver powers, the slider's range.
struct CcxTxPowerScale {
    int offset;
    int sliderMin, sliderMax;
};
CcxTxPowerScale ScaleForTxPowerRange(int minimumDbm, int maximumDbm);

// A power typed by the user: a whole number (sign allowed, blanks around) within min..max.
bool ParseTxPowerInRange(const char* text, int minimumDbm, int maximumDbm, int* dbm);
