#pragma once
#include <windows.h>

// The profile editor's entry tables and switches, shared with the skinned security pages.
// The first entries of the authentication and encryption tables point at the String.ini
// texts g_strOpenText, g_strSharedText and g_strDisabledText once an editor has been set up,
// so every list built from them shows the translated texts.

extern const char* AuthenticationNames[7]; // by SecurityKind
extern const char* AdHocAuthenticationNames[2]; // Open, "WPA2-Personal"
extern const char* EncryptionNames[4]; // "Disabled", "WEP", "TKIP", "AES"
extern const char* const EapTypeNames[6]; // "MD5", "GTC", "TLS", "LEAP", "TTLS", "PEAP"
extern const char* const TtlsInnerNames[4]; // "CHAP", "MSCHAP", "MSCHAP-V2", "PAP"
extern const char* const PeapInnerNames[4]; // "MD5", "GTC", "TLS", "MSCHAP-V2"

// X432.ini switches read by the editor's set-up.
extern BYTE g_bWpa2Disabled; // WPA2_ENABLE is "0"
extern BYTE g_bApWpa2Disabled; // AP_WPA2_ENABLE missing, empty or "0"
extern BYTE g_bApWpaPskDisabled; // AP_Mode_WPA_PSK_ENABLE is "0"

// Reads g_strOpenText, g_strSharedText and g_strDisabledText from String.ini and points the
// tables' first entries at them.
void LoadSecurityNameTexts();

// Reads the three switches; a missing or empty WPA2_ENABLE or AP_Mode_WPA_PSK_ENABLE takes the
// text of the given string resources (normally "1").
void ReadProfileEditorSwitches(const char* wpa2Default, const char* apWpaPskDefault);
