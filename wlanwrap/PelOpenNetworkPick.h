#pragma once
// What a BSSID-list image entry's information elements offer, and the strongest open
// infrastructure network of an image (the network a profile without an SSID names).

#include <windows.h>

#include <string>

struct PelSecurityElements {
    bool wps = false;
    bool highThroughput = false;
    bool wpa = false; // a WPA vendor element was read
    bool rsn = false; // an RSN element was read
    bool tkip = false;
    bool ccmp = false;
    bool ieee8021x = false;
    bool psk = false;
    bool pskAdhoc = false;
};

// The elements of one image entry (the layout of PelBssidImage.h); nothing for a short entry.
PelSecurityElements ParseSecurityElements(const BYTE* entry);

// The SSID bytes of the strongest entry that is infrastructure, without privacy and without any WPA,
// RSN or cipher finding; false when the image holds none.
bool PickOpenNetwork(const BYTE* image, size_t imageSize, std::string& ssid);
