/*
 * Turns texts of the two INI files into byte flags for the rest of the program. Most flags come
 * from one of two exact comparisons, which differ in what a missing key means: off for one, on for
 * the other. The INI paths, the section name and g_nOSVersion must be set before the flags are
 * read, as a later change of them does not reach the flags.
 */
#include "FeatureSwitches.h"

#include "AppConfig.h"
#include "Edition.h"
#include "Globals.h"
#include "OsVersion.h"
#include "XpClientSwitches.h"

BYTE g_bApModeEnabled = 0;
BYTE g_bWdsApModeEnabled = 0;
BYTE g_bShowMacFilterPage = 0;
BYTE g_bZxSetEnabled = 0;
BYTE g_bLinkAnyEnabled = 1;
BYTE g_bShowEzConfigPage = 0;
BYTE g_bShowSimpleConfigPage = 0;
BYTE g_bShowAdvancedPage = 0;
BYTE g_bShowDebugPage = 0;
BYTE g_bWlanModeTo90 = 0;
BYTE g_bMeshModeEnabled = 0;
BYTE g_bShowIcsPage = 1;
BYTE g_bShowZeroConfig = 1;
BYTE g_bShowWmm = 0;
BYTE g_bShowTxPowerPercentage = 0;
BYTE g_bShowVWiFi = 0;
BYTE g_bEnableAsterisked = 0;

namespace {

bool IsOne(const char* key) { return ReadUIConfig(key) == "1"; }
// A missing key reads as empty, which is not "0", so the switch is on; "2" or "off" turns it on as
// well.
bool IsNotZero(const char* key) { return ReadUIConfig(key) != "0"; }

} // namespace

void ReadFeatureSwitches()
{
    // A missing access-point or easy-config key reads as "0": off.
    g_bApModeEnabled = IsOne("AP_Mode_ENABLE");
    // Needs the access-point flag from the statement before: with WDS_AP_Mode_ENABLE "1" but
    // AP_Mode_ENABLE "0" the result is 0.
    g_bWdsApModeEnabled = IsOne("WDS_AP_Mode_ENABLE") && g_bApModeEnabled;
    g_bShowMacFilterPage = IsOne("MACfilterPage_SHOW") && g_bApModeEnabled;
    g_bZxSetEnabled = IsOne("ZX_SET_ENABLE");
    // Can only clear the flag: once a "0" was read, a later read of "1" leaves it at 0.
    if (ReadUIConfig("Link_ANY_ENABLE") == "0") g_bLinkAnyEnabled = 0;
    g_bShowEzConfigPage = IsOne("EzConfigPage_SHOW") && g_nOSVersion < kOsVistaX86;
    g_bShowSimpleConfigPage = IsOne("SimpleConfigPage_SHOW");
    g_bShowAdvancedPage = IsOne("AdvancedPage_SHOW");
    g_bShowDebugPage = IsOne("DbgWnd_SHOW");
    g_bWlanModeTo90 = IsOne("WLANModeTo90");
    g_bMeshModeEnabled = IsOne("Mesh_MP_Mode_ENABLE");
    g_bShowIcsPage = IsNotZero("ICS_Page_SHOW");
    g_bShowZeroConfig = IsNotZero("ZeroConfig_SHOW");
    g_bShowWmm = IsOne("WMM_SHOW");
    g_bShowTxPowerPercentage = IsOne("TxPowerPercentage_SHOW");
    if constexpr (kXpEdition) {
        // The XP edition has no virtual Wi-Fi; its CCX page switch also gates the driver events.
        g_bShowCCXPage = IsOne("CCXSetPage_SHOW");
    } else {
        g_bShowVWiFi = g_nOSVersion >= kOsWin7X86 && IsNotZero("VWiFi_SHOW");
    }
}

// Any text counts as on, even "0"; only a missing or empty value is off.
void ReadEnableAsterisked() { g_bEnableAsterisked = !ReadStringIni("WLan Utility", "EnableAsterisked", "").IsEmpty(); }
