#pragma once
// Resource and command identifiers of the main program (shared by the resource script and
// the code).

#define IDR_MAINFRAME 128
#define IDD_ABOUTBOX 100
#define IDD_COMMAND_BAR 130
#define IDD_NO_ADAPTER 132
#define IDD_PROGRESS 172
#define IDD_SET_SSID 197
#define IDC_SET_SSID_EDIT 11098
#define IDD_SET_ICS 198
#define IDC_SET_ICS_COMBO 1273

// Icons of the adapter tree and the notification area
#define IDI_COMPUTER 134
#define IDI_ADAPTER 135
#define IDI_ADAPTER_DISABLED 137
#define IDI_RADIO_OFF 139
#define IDI_ADAPTER_SELECTED 141
#define IDI_TRAY_MESH 208
#define IDI_TRAY_DISCONNECTED 209
#define IDI_TRAY_SIGNAL 210

// The tray icon's popup menu
#define IDR_TRAY_MENU 211

// About box
#define IDC_ABOUT_VERSION 1168
#define IDC_ABOUT_TEXT 1243

// No-adapter view
#define IDC_NO_ADAPTER_TEXT1 1165
#define IDC_NO_ADAPTER_TEXT2 1166
#define IDC_NO_ADAPTER_TEXT3 1167

// Progress dialog
#define IDC_PROGRESS_BAR 1128
#define IDC_PROGRESS_TEXT 1129

// Dialog bar
#define IDC_SHOW_TRAY_ICON 21000
#define IDC_RADIO_OFF 11007
#define IDC_DISABLE_ADAPTER 11008
#define IDC_ZERO_CONFIG 176
#define IDC_CLOSE_FRAME 11021
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
// The XP edition's dialog bar (xp/exe/XpDialogs.rc) numbers its texts and the HW-off box apart.
#define IDC_RADIO_HW_OFF 11091
#define IDC_TEXT_SHOW_TRAY_ICON 1332
#define IDC_TEXT_DISABLE_ADAPTER 1333
#define IDC_TEXT_ZERO_CONFIG 1336
#define IDC_TEXT_RADIO_HW_OFF 1335
#define IDC_TEXT_RADIO_OFF 1334
#else
#define IDC_RADIO_HW_OFF 11081
#define IDC_TEXT_SHOW_TRAY_ICON 1330
#define IDC_TEXT_DISABLE_ADAPTER 1331
#define IDC_TEXT_ZERO_CONFIG 1332
#define IDC_TEXT_RADIO_HW_OFF 1333
#define IDC_TEXT_RADIO_OFF 1334
#endif

// Menu 128 and other commands
#define ID_VIEW_REFRESH 32771
#define ID_STATION_MODE 32773
#define ID_AP_MODE 32774
#define ID_AP_WDS_MODE 32779
#define ID_MESH_MP 32783
#define ID_MESH_MAP 32784
#define ID_MESH_MPP 32785
#define ID_VIZED 32786
#define ID_APP_ABOUT 57664
#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_FILE_PRINT_SETUP 57606

// Commands of the adapter tree view (the tray menu and other windows send them)
#define ID_VIEW_HIDE_UI 32775
#define ID_VIEW_ABOUT 32776
#define ID_VIEW_CONFIG 32777
#define ID_VIEW_ZXSET 32778
#define ID_VIEW_SET_SSID 32780
#define ID_VIEW_SET_ICS 32781
#define ID_VIEW_QUIT 32782
#define ID_TRAY_EXIT 32787
// The XP edition's tray menu: its Zero Config item, and the command the view turns it into.
#define ID_TRAY_ZERO_CONFIG 32788
#define ID_VIEW_TRAY_ZERO_CONFIG 32789

// The tray icon's callback message (the wrapper library's notices use other numbers)
#define WM_TRAY_NOTIFY (WM_USER + 1)
// Messages to the companion window
#define WM_COMPANION_REFRESH (WM_USER + 30)
#define WM_COMPANION_UNPLUG (WM_USER + 60)

// Window messages of the hidden frame
#define WM_UNCHECK_TRAY_ICON (WM_USER + 666)
// Rebuild the tabs of the access-point, station and mesh views; link the default profile.
#define WM_UPDATE_AP_VIEW (WM_USER + 222)
#define WM_UPDATE_STATION_VIEW (WM_USER + 333)
#define WM_UPDATE_MESH_VIEW (WM_USER + 555)
#define WM_LINK_DEFAULT_PROFILE (WM_USER + 777)
#define WM_SHOW_MAIN_WINDOW (WM_USER + 988)
#define WM_MY_CLOSE (WM_USER + 999)
// The XP edition's driver events, posted by the driver library (its kZxDriverEventMessage).
#define WM_DRIVER_EVENT 0x1920
