#pragma once
// Resource identifiers of the mesh general page (shared by the resource script and the code).
// The XP edition's page (xp/exe/XpDialogs.rc) shows the link status too and numbers its value
// fields apart; its labels and buttons keep the main edition's ids.

#define IDD_WLAN_GENERAL_MESH 206
#define IDC_MESH_TYPE_LABEL 1173
#define IDC_MESH_ENCRYPTION_LABEL 1174
#define IDC_MESH_ID_LABEL 1175
#define IDC_MESH_SIGNAL_LABEL 1176
#define IDC_MESH_QUALITY_LABEL 1155
#define IDC_MESH_ADDRESS_GROUP 1177
#define IDC_MESH_MAC_LABEL 1178
#define IDC_MESH_IP_LABEL 1179
#define IDC_MESH_MASK_LABEL 1180
#define IDC_MESH_GATEWAY_LABEL 1181
#define IDC_MESH_THROUGHPUT_LABEL 1182
#define IDC_MESH_STATUS_LABEL 1183 // XP edition's template only
#define IDC_MESH_RENEW_IP 1127
#define IDC_MESH_CONFIG 1349
#define IDC_MESH_THROUGHPUT_BAR 11044
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
#define IDC_MESH_MAC 11022
#define IDC_MESH_IP 11024
#define IDC_MESH_MASK 11026
#define IDC_MESH_GATEWAY 11027
#define IDC_MESH_TYPE 11030
#define IDC_MESH_ID 11031
#define IDC_MESH_STATUS 11032
#define IDC_MESH_ENCRYPTION 11033
#define IDC_MESH_SIGNAL_BAR 11036
#define IDC_MESH_SIGNAL_PERCENT 11037
#define IDC_MESH_QUALITY_BAR 11038
#define IDC_MESH_QUALITY_PERCENT 11039
#define IDC_MESH_THROUGHPUT 11040
#else
#define IDC_MESH_TYPE 11030
#define IDC_MESH_ENCRYPTION 11031
#define IDC_MESH_ID 11029
#define IDC_MESH_SIGNAL_BAR 11026
#define IDC_MESH_SIGNAL_PERCENT 11034
#define IDC_MESH_QUALITY_BAR 11032
#define IDC_MESH_QUALITY_PERCENT 11035
#define IDC_MESH_MAC 11022
#define IDC_MESH_IP 11023
#define IDC_MESH_MASK 11024
#define IDC_MESH_GATEWAY 11025
#endif
