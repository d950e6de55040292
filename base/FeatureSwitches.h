#pragma once
#include <windows.h>

// Feature switches of X432.ini (section g_strUIConfigSection) as the frame reads them; the
// pages and workers test these bytes. Written only on the main thread.
extern BYTE g_bApModeEnabled; // AP_Mode_ENABLE
extern BYTE g_bWdsApModeEnabled; // WDS_AP_Mode_ENABLE, only with access-point mode
extern BYTE g_bShowMacFilterPage; // MACfilterPage_SHOW, only with access-point mode
extern BYTE g_bZxSetEnabled; // ZX_SET_ENABLE
extern BYTE g_bLinkAnyEnabled; // Link_ANY_ENABLE: on until a "0" is read
extern BYTE g_bShowEzConfigPage; // EzConfigPage_SHOW, only before Vista
extern BYTE g_bShowSimpleConfigPage; // SimpleConfigPage_SHOW
extern BYTE g_bShowAdvancedPage; // AdvancedPage_SHOW
extern BYTE g_bShowDebugPage; // DbgWnd_SHOW
extern BYTE g_bWlanModeTo90; // WLANModeTo90
extern BYTE g_bMeshModeEnabled; // Mesh_MP_Mode_ENABLE
extern BYTE g_bShowIcsPage; // ICS_Page_SHOW: on unless "0"
extern BYTE g_bShowZeroConfig; // ZeroConfig_SHOW: on unless "0"
extern BYTE g_bShowWmm; // WMM_SHOW
extern BYTE g_bShowTxPowerPercentage; // TxPowerPercentage_SHOW
extern BYTE g_bShowVWiFi; // VWiFi_SHOW: Windows 7 and later, on unless "0"
extern BYTE g_bEnableAsterisked; // String.ini [WLan Utility] EnableAsterisked not empty

// Reads every X432.ini switch above (not g_bEnableAsterisked), in the table's order, from
// g_strUIConfigIni; the OS-dependent ones use g_nOSVersion.
void ReadFeatureSwitches();
// Reads g_bEnableAsterisked from String.ini.
void ReadEnableAsterisked();
