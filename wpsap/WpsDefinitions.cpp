/*
 * Defines the run flags and run data that the WPS windows share, and maps the poll's status codes
 * to displayed texts. ResetWpsRunState restores the shared values between uses; the text functions
 * depend on none of them.
 */
#include "WpsDefinitions.h"

#include <cstring>

#include "base/AppConfig.h"

BYTE g_bHwPbcActive = 0;
BYTE g_bHwPbcRearm = 0;
char g_szWpsPin[kWpsPinLength + 1] = {};
BYTE g_bWpsPinFromAp = 0;
char g_szWpsRegistrarPin[kWpsPinLength + 1] = {};
char g_szWpsApSsid[kWpsSsidMax + 1] = {};
BYTE g_WpsApBssid[6] = {};
BYTE g_bWpsRegistrarConfig = 1;

// Repeats the initial values above, so a new variable or a changed start value belongs in both
// places. Note that g_bWpsRegistrarConfig returns to 1, not 0.
void ResetWpsRunState()
{
    g_bHwPbcActive = 0;
    g_bHwPbcRearm = 0;
    std::memset(g_szWpsPin, 0, sizeof g_szWpsPin);
    g_bWpsPinFromAp = 0;
    std::memset(g_szWpsRegistrarPin, 0, sizeof g_szWpsRegistrarPin);
    std::memset(g_szWpsApSsid, 0, sizeof g_szWpsApSsid);
    std::memset(g_WpsApBssid, 0, sizeof g_WpsApBssid);
    g_bWpsRegistrarConfig = 1;
}

CString WpsStatusTextByKey(const char* key, const char* defaultText)
{
    return ReadStringIni(kWpsStatusSection, key, defaultText);
}

CString WpsStatusText(int status)
{
    switch (status) {
    case WpsStatus::Initial:
        return WpsStatusTextByKey("WPS_Status_1", "Initial WPS ...");
    case WpsStatus::ApSurvey:
        return WpsStatusTextByKey("WPS_Status_2", "AP Sitesurvey ...");
    case WpsStatus::ApSelected:
        return WpsStatusTextByKey("WPS_Status_3", "Selected AP ...");
    case WpsStatus::MessageTimeout:
        return WpsStatusTextByKey("WPS_Status_4", "Message Timeout!Restart AP Sitesurvey...");
    // Any status without its own case gets this general text.
    default:
        return WpsStatusTextByKey("WPS_Status_5", "WPS Protocol Communication ...");
    }
}
