#pragma once
// A credential received from a WPS run as a station profile. The push-button and PIN
// dialogs, the registrar run dialog and the simple-config page each convert with their own
// variant, which differ in reading WEP key slots, in the cipher of uncommon encryption
// values and in what follows the hand-over.
#include <windows.h>

#include "sim/include/ProfileRecord.h"
#include "sim/include/ZxlLib.h"

enum class WpsCredentialVariant {
    PushButtonOrPin,
    Registrar,
    SimpleConfig,
};

enum class WpsCredentialVerdict {
    Converted,
    // The network key is 64 characters that are not all hexadecimal digits, or longer than
    // 64: stored with its length it would be taken for a hexadecimal PMK.
    InvalidNetworkKey,
};

// Fills *out (zeroed first) from the credential. On InvalidNetworkKey *out is all zero.
WpsCredentialVerdict WpsCredentialToProfile(const WpsCredential& credential, WpsCredentialVariant variant,
                                            ProfileRecord* out);

// Converts and hands the record to the station profile page, which stores it (asking before
// it overwrites a profile of the same name), makes it the default and links it; the
// push-button/PIN variant then shows the station view's first tab. A credential with an
// invalid network key stores and links nothing and is reported in a box owned by owner.
void SaveWpsCredentialAsProfile(const WpsCredential& credential, WpsCredentialVariant variant, HWND owner);

constexpr char kWpsCaption[] = "Wi-Fi Protected Setup";
constexpr char kWpsInvalidKeyText[] = "The network key received is not valid.";
