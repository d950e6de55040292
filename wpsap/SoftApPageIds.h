#pragma once
// Identifiers of the soft-AP general page (template 145) and the access point's sharing page
// (template 164, bitmap 170); shared by the pages and the main program's resource script, so
// only #define lines belong here.

#define IDD_WLAN_AP_GENERAL 145
#define IDC_SOFTAP_START 1393
#define IDC_SOFTAP_START_AT_LAUNCH 32791
#define IDC_SOFTAP_STATUS_GROUP 32789
#define IDC_SOFTAP_STATUS_LABEL 32792
#define IDC_SOFTAP_STATUS 32793
#define IDC_SOFTAP_SSID_LABEL 1191
#define IDC_SOFTAP_BSSID_LABEL 1192
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
// The XP edition's page (its own template, xp/exe/XpDialogs.rc) has no soft-AP, sharing or
// status controls; it shows the mesh ID while a mesh role is on.
#define IDC_SOFTAP_SSID 11063
#define IDC_SOFTAP_BSSID 11065
#else
#define IDC_SOFTAP_SSID 11057
#define IDC_SOFTAP_BSSID 11058
#endif
#define IDC_AP_MESH_ID_LABEL 1341
#define IDC_AP_MESH_ID 11147
#define IDC_SOFTAP_TABLE_LABEL 1193
#define IDC_SOFTAP_CLIENTS 11003
#define IDC_SOFTAP_CONFIG 21002
#define IDC_SOFTAP_ICS 1395
#define IDC_SOFTAP_AUTO_SELECT 32790
#define IDC_SOFTAP_SHARED_NETWORK 1397
#define IDC_SOFTAP_APPLY_SHARED 1399

#define IDD_WLAN_SOFT 164
#define IDB_ICS_CONNECTION_IMAGES 170
#define IDC_ICS_TITLE 1200
#define IDC_ICS_CONNECTIONS 11120
#define IDC_ICS_PUBLIC_LABEL 1201
#define IDC_ICS_PUBLIC 11121
#define IDC_ICS_CHECK 11122
#define IDC_ICS_FIREWALL 11123
#define IDC_ICS_SELECT 21011
