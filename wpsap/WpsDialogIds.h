#pragma once
// Templates and control ids of the WPS push-button and PIN dialogs (the program's resources
// hold the templates).
#define IDD_WPS_PBC 189
#define IDD_WPS_PIN 190

#define IDC_PBC_TITLE 1257
#define IDC_PBC_STATUS 1276
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
// The XP edition numbers the push-button dialog's texts apart (template 190 is the same).
#define IDC_PBC_HELP 1303
#define IDC_PBC_STATUS_LABEL 1304
#define IDC_PBC_COMPLETE_LABEL 1305
#else
#define IDC_PBC_HELP 1305
#define IDC_PBC_STATUS_LABEL 1306
#define IDC_PBC_COMPLETE_LABEL 1307
#endif
#define IDC_PBC_PROGRESS 1258
#define IDC_PBC_BUTTON 1255

#define IDC_PIN_TITLE 1260
#define IDC_PIN_HELP 1209
#define IDC_PIN_CODE 1261
#define IDC_PIN_STATUS_LABEL 1308
#define IDC_PIN_STATUS 1275
#define IDC_PIN_PROGRESS 1277
