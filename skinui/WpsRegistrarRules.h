#pragma once
// The registrar settings page's rules: the input check, the credential its entries make (the
// page's own form, the one stored) and the form the driver library takes. No windows: the page
// gathers its controls and asks here.
#include <windows.h>

#include "sim/include/ZxlLib.h"

// The security type entries of the registrar page, in list order.
enum RegistrarSecurityEntry { kRegistrarDisable = 0, kRegistrarWep = 1, kRegistrarWpaPsk = 2, kRegistrarWpa2Psk = 3 };

enum class RegistrarInputVerdict {
    Accepted,
    SsidEmpty, // IDS_ADHOCINPUTSSID
    WepKeyEmpty, // IDS_MSG_WPS_WEPKEY_ERROR2
    WepKeyLength, // IDS_MSG_WEPKEY_ERROR2
    WepKey64NotHex, // 10 characters not all hexadecimal digits: IDS_MSG_WEPKEY_ERROR1
    WepKey128NotHex, // 26 characters not all hexadecimal digits: IDS_MSG_WEPKEY_ERROR3
    PreSharedKey, // IDS_MSG_PREKEY_ERROR
};

// TRUE when every character is 0-9 or A-F (upper case only); an empty text is TRUE.
BOOL IsHexText(const char* text);

// WEP: 5 or 13 characters of any kind, or 10 or 26 hexadecimal digits of either case (the
// classic registrar dialog's check, CheckRegistrarKey). WPA: 8 to 63 characters, or 64 that
// upper-cased are all hexadecimal digits. Entry 0 (and no entry) needs no key.
RegistrarInputVerdict CheckRegistrarInput(const char* ssid, int securityEntry, const char* key);

// The page's own form of its settings: auth/encryption types by entry, the WEP key as typed in
// the first key field (at most 26 characters), the WEP key index counted from 1
// (keyIndexEntry + 1), a WPA key in NetworkKey. No security entry (-1) leaves both types 0.
WpsCredential BuildRegistrarPageCredential(const char* ssid, int securityEntry, int encryptionEntry,
                                           int keyIndexEntry, const char* key);

// The form the driver library takes: WEP key index counted from 0 and the WEP key as hexadecimal
// digits in the slot the index names (5 or 13 typed characters become 10 or 26 digits).
WpsCredential ToLibraryCredential(const WpsCredential& page);
