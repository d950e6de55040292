#pragma once
// Resource identifiers of the status and statistics pages (shared by the resource script and
// the code).

#define IDD_WLAN_STATUS 136
#define IDC_STATUS_LIST 11035
#define IDS_MANUFACTURER 129
#define IDS_STATUS_ITEM_MASK 130

#define IDD_WLAN_STATISTICS 137
#define IDC_STATISTICS_LIST 11032
#define IDC_STATISTICS_RESET 11033
