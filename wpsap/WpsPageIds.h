#pragma once
// Templates and control ids of the WPS page, the access-point selection, the external-registrar
// dialogs and the simple-config page (the program's resources hold the templates, one source
// for both editions). The XP edition numbers some of these controls differently: its ids are
// chosen here by the edition switch, and the code names the controls only by these constants.
#define IDD_WPS_NORMAL_PAGE 192
#define IDD_WPS_SELECT_AP 199
#define IDD_WPS_REG_RUN 201
#define IDD_WPS_REG_SEC_INPUT 202
#define IDD_WPS_REG_SELECT 203
#define IDD_WPS_SIMPLE_CONFIG 182

// WPS page (192).
#define IDC_NSC_TITLE 1249
#define IDC_NSC_HELP 1250
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
#define IDC_NSC_PIN_GROUP 1306
#define IDC_NSC_PBC_GROUP 1307
#define IDC_NSC_REG_GROUP 1324
#define IDC_NSC_REG_BUTTON 1322
#else
#define IDC_NSC_PIN_GROUP 1303
#define IDC_NSC_PBC_GROUP 1304
#define IDC_NSC_REG_GROUP 1329
#define IDC_NSC_REG_BUTTON 1319
#endif
#define IDC_NSC_PIN_HELP 1209
#define IDC_NSC_PIN_BUTTON 1252
#define IDC_NSC_PIN_CODE 1284
#define IDC_NSC_PIN_FROM_AP 1350
#define IDC_NSC_AP_PIN_EDIT 1351
#define IDC_NSC_PBC_HELP 1251
#define IDC_NSC_PBC_BUTTON 1253
#define IDC_NSC_REG_HELP 1254

// Access-point selection (199).
#define IDC_SELECTAP_LIST 11000
#define IDC_SELECTAP_REFRESH 1278

// Registrar choice (203).
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
#define IDC_REGSEL_HELP 1323
#define IDC_REGSEL_CONFIG 1311
#define IDC_REGSEL_ADD 1312
#define IDC_REGSEL_PIN_LABEL 1313
#define IDC_REGSEL_PIN_EDIT 1315
#define IDC_REGSEL_NEXT 1314
#else
#define IDC_REGSEL_HELP 1322
#define IDC_REGSEL_CONFIG 1310
#define IDC_REGSEL_ADD 1314
#define IDC_REGSEL_PIN_LABEL 1311
#define IDC_REGSEL_PIN_EDIT 1313
#define IDC_REGSEL_NEXT 1312
#endif

// Registrar security input (202).
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
#define IDC_REGSEC_SSID_LABEL 1331
#define IDC_REGSEC_SSID 1321
#define IDC_REGSEC_AUTH_LABEL 1328
#define IDC_REGSEC_AUTH 1317
#define IDC_REGSEC_ENC_LABEL 1329
#define IDC_REGSEC_ENC 1318
#define IDC_REGSEC_KEY_LABEL 1330
#define IDC_REGSEC_KEY 11145
#define IDC_REGSEC_INDEX_LABEL 1316
#define IDC_REGSEC_INDEX 1319
#else
#define IDC_REGSEC_SSID_LABEL 1323
#define IDC_REGSEC_SSID 1318
#define IDC_REGSEC_AUTH_LABEL 1324
#define IDC_REGSEC_AUTH 1315
#define IDC_REGSEC_ENC_LABEL 1325
#define IDC_REGSEC_ENC 1316
#define IDC_REGSEC_KEY_LABEL 1326
#define IDC_REGSEC_KEY 11132
#define IDC_REGSEC_INDEX_LABEL 1320
#define IDC_REGSEC_INDEX 1317
#endif

// Registrar run (201).
#define IDC_REGRUN_TITLE 1327
#define IDC_REGRUN_PIN 1261
#define IDC_REGRUN_STATUS 1275
#define IDC_REGRUN_PROGRESS 1277
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
#define IDC_REGRUN_HELP 1325
#define IDC_REGRUN_STATUS_LABEL 1326
#else
#define IDC_REGRUN_HELP 1321
#define IDC_REGRUN_STATUS_LABEL 1328
#endif

// Simple-config page (182).
#define IDC_SC_START 1241
#define IDC_SC_STOP 1242
#define IDC_SC_GET_PIN 1264
#define IDC_SC_PBC 1265
#define IDC_SC_PIN 1266
#define IDC_SC_COUNTER 1267
#define IDC_SC_LIST 11004
#define IDC_SC_REFRESH 11018
