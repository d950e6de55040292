/*
 * Holds the name tables the editor's lists are built from and the switches that turn WPA2 and
 * access point WPA-PSK off. The tables start with English literals; loading the texts replaces the
 * translatable entries with pointers into global strings.
 */
#include "ProfileEditorTables.h"

#include "base/AppConfig.h"
#include "base/Globals.h"

const char* AuthenticationNames[7] = {"Open System", "Shared Key",  "WPA-PSK",   "WPA2-PSK",
                                      "WPA 802.1X",  "WPA2 802.1X", "WEP 802.1x"};
const char* AdHocAuthenticationNames[2] = {"Open System", "WPA2-Personal"};
const char* EncryptionNames[4] = {"Disabled", "WEP", "TKIP", "AES"};
const char* const EapTypeNames[6] = {"MD5", "GTC", "TLS", "LEAP", "TTLS", "PEAP"};
const char* const TtlsInnerNames[4] = {"CHAP", "MSCHAP", "MSCHAP-V2", "PAP"};
const char* const PeapInnerNames[4] = {"MD5", "GTC", "TLS", "MSCHAP-V2"};

BYTE g_bWpa2Disabled = 0;
BYTE g_bApWpa2Disabled = 0;
BYTE g_bApWpaPskDisabled = 0;

void LoadSecurityNameTexts()
{
    g_strOpenText = ReadStringIni("WLanStatusPage", "Open", "Open System");
    g_strSharedText = ReadStringIni("WLanStatusPage", "Shared", "Shared Key");
    g_strDisabledText = ReadStringIni("WLanStatusPage", "Disabled", "Disabled");
    // The tables borrow the strings' buffers and don't copy them, so the strings are filled first.
    // Assigning one of them later means setting these entries again.
    AuthenticationNames[0] = g_strOpenText;
    AuthenticationNames[1] = g_strSharedText;
    AdHocAuthenticationNames[0] = g_strOpenText;
    EncryptionNames[0] = g_strDisabledText;
}

void ReadProfileEditorSwitches(const char* wpa2Default, const char* apWpaPskDefault)
{
    CString wpa2 = ReadUIConfig("WPA2_ENABLE");
    if (wpa2.IsEmpty()) wpa2 = wpa2Default;
    g_bWpa2Disabled = wpa2 == "0";
    const CString apWpa2 = ReadUIConfig("AP_WPA2_ENABLE");
    // Unlike the other two, this switch has no default text: a missing entry turns WPA2 off for
    // the access point. Any text but "0" leaves it on.
    g_bApWpa2Disabled = apWpa2.IsEmpty() || apWpa2 == "0";
    CString apWpaPsk = ReadUIConfig("AP_Mode_WPA_PSK_ENABLE");
    if (apWpaPsk.IsEmpty()) apWpaPsk = apWpaPskDefault;
    g_bApWpaPskDisabled = apWpaPsk == "0";
}
