#pragma once
#include <cstdint>

#include "sim/include/ProfileRecord.h"

// The soft-AP settings that the VI-Zed wizard chooses, put into the stored soft-AP profile.
struct SoftApSettings {
    const char* ssid = "";
    uint16_t channel = 0;
    int cipher = 0; // 0 none, 1 WEP, 2 TKIP, 3 AES
    int auth = 0; // 0 open, 1 shared, 2 WPA-PSK, 3 WPA2-PSK
    const char* key = ""; // WEP hex digits (one key), or the passphrase
    bool fourKeys = false; // WEP: four keys of 10 hex digits each in keys[]
    const char* keys[4] = {"", "", "", ""};
};

// Writes the settings into `record`; every field they do not name keeps its value (the skin
// keeps its bridge setting in the identity field). Texts are cut to their fields.
void ApplySoftApSettings(ProfileRecord* record, const SoftApSettings& settings);
