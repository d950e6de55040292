/*
 * Converts an RSSI and the Native Wi-Fi cipher and authentication values into the plain numbers
 * that PelLinkInfoList stores, by pure functions without shared state.
 */
#include "PelLinkFigures.h"

// Two slopes meet at -80 dBm, which gives 24. For example, -65 gives 15 * 26 / 10 + 24 = 63, and
// -85 gives 5 * 26 / 10 = 13; integer division drops the fraction.
int PelRssiPercent(LONG rssi)
{
    if (rssi > -10) rssi = -10;
    if (rssi < -200) rssi = -200;
    if (rssi >= -50) return 100;
    // Steps of 2.6 % per dB, in tenths so that no rounding creeps in.
    if (rssi >= -80) return static_cast<int>((rssi + 80) * 26 / 10 + 24);
    if (rssi >= -90) return static_cast<int>((rssi + 90) * 26 / 10);
    return 0;
}

int PelNdisEncryptionStatus(DOT11_CIPHER_ALGORITHM cipher)
{
    switch (cipher) {
    case DOT11_CIPHER_ALGO_NONE:
        return 1; // disabled
    case DOT11_CIPHER_ALGO_TKIP:
        return 4;
    case DOT11_CIPHER_ALGO_CCMP:
        return 6;
    case DOT11_CIPHER_ALGO_WEP:
        return 0;
    default:
        return 1;
    }
}

int PelNdisAuthenticationMode(DOT11_AUTH_ALGORITHM auth)
{
    switch (auth) {
    case DOT11_AUTH_ALGO_80211_SHARED_KEY:
        return 1;
    case DOT11_AUTH_ALGO_WPA:
        return 3;
    case DOT11_AUTH_ALGO_WPA_PSK:
        return 4;
    case DOT11_AUTH_ALGO_WPA_NONE:
        return 5;
    case DOT11_AUTH_ALGO_RSNA:
        return 6;
    case DOT11_AUTH_ALGO_RSNA_PSK:
        return 7;
    default:
        return 0; // open
    }
}
