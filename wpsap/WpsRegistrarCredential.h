#pragma once
// The credentials the external-registrar dialogs hand to ZX_WPS_Registrar_APConfig, and the
// key checks of the security input. No windows: the dialogs gather the inputs and ask here.
#include <windows.h>

#include "sim/include/ProfileRecord.h"
#include "sim/include/ZxlLib.h"

enum class AddDeviceCredentialVerdict {
    Built,
    SecurityNotSupported, // the linked network's profile uses 802.1X or an unknown key management
};

// The credential of the network the adapter is linked to (add a device): the first of the
// count profiles (at most kMaxProfiles are read) whose SSID equals linkSsid decides the
// security; without one the SSID goes alone, open. *out is zeroed first.
AddDeviceCredentialVerdict BuildAddDeviceCredential(const char* linkSsid, const ProfileRecord* profiles, int count,
                                                    WpsCredential* out);

// What the user chose in the security input.
enum class RegistrarAuth { Open, WpaPsk, Wpa2Psk };
enum class RegistrarEncryption { Disabled, Wep, Tkip, Aes };

enum class SecurityKeyVerdict {
    Accepted,
    WepEmpty,
    WepLength, // not 5 or 13 characters, nor 10 or 26 hexadecimal digits
    WpaTooShort, // fewer than 8 characters
    WpaTooLong, // more than 64, or 64 that are not all hexadecimal digits
};
SecurityKeyVerdict CheckRegistrarKey(RegistrarAuth auth, RegistrarEncryption encryption, const char* key);

// The access point's new settings; the key must have passed CheckRegistrarKey. A WEP key goes
// as hexadecimal digits into the slot that the 0-based key index names, as the library reads
// it; *out is zeroed first.
void BuildRegistrarConfigCredential(const char* ssid, RegistrarAuth auth, RegistrarEncryption encryption,
                                    int wepKeyIndex, const char* key, WpsCredential* out);

