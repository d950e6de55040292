#pragma once
// Resource and command identifiers of the main program (shared by the resource script and
// the code).

#define IDR_MAINFRAME 128
#define IDD_ABOUTBOX 100
#define IDD_COMMAND_BAR 130
#define IDD_NO_ADAPTER 132
#define IDD_PROGRESS 172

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
#define IDC_RADIO_HW_OFF 11081
#define IDC_DISABLE_ADAPTER 11008
#define IDC_ZERO_CONFIG 176
#define IDC_CLOSE_FRAME 11021
#define IDC_TEXT_SHOW_TRAY_ICON 1330
#define IDC_TEXT_DISABLE_ADAPTER 1331
#define IDC_TEXT_ZERO_CONFIG 1332
#define IDC_TEXT_RADIO_HW_OFF 1333
#define IDC_TEXT_RADIO_OFF 1334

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

// Window messages of the hidden frame
#define WM_SHOW_MAIN_WINDOW (WM_USER + 988)
#define WM_MY_CLOSE (WM_USER + 999)
