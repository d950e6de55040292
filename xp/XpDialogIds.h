#pragma once
// Templates and control ids of the XP edition's own dialogs (exe/XpDialogs.rc).

// CPromptCredDlg: the credentials prompt of a profile whose credential source is "ask".
#define IDD_XP_PROMPT_CREDENTIAL 210
#define IDC_XP_CRED_USER 1364
#define IDC_XP_CRED_DOMAIN 1365
#define IDC_XP_CRED_PASSWORD 11153

// CCertificate: the server-certificate settings of an 802.1X profile.
#define IDD_XP_CERTIFICATE 213
#define IDC_XP_CERT_VALIDATE 1380
#define IDC_XP_CERT_LIST_LABEL 1381
#define IDC_XP_CERT_CA_LIST 1382
#define IDC_XP_CERT_SERVERS_CHECK 1383
#define IDC_XP_CERT_SERVERS_EDIT 1384

// CWLanCCX: the CCX page of the station property view.
#define IDD_XP_WLAN_CCX 212
#define IDC_XP_CCX_FAST_V1A 1363
#define IDC_XP_CCX_DISABLE_SSO 1366
#define IDC_XP_CCX_ERROR_MESSAGE 1369
#define IDC_XP_CCX_AUTO_PROVISION_MESSAGE 1370
#define IDC_XP_CCX_AID_ERROR_MESSAGE 1371
#define IDC_XP_CCX_AUTO_PROVISION_WO_PAC 1373
#define IDC_XP_CCX_APPLY 11042
#define IDC_XP_CCX_TXPOWER_LABEL 1374
#define IDC_XP_CCX_TXPOWER_SLIDER 1375
#define IDC_XP_CCX_TXPOWER_VALUE 1376
#define IDC_XP_CCX_TXPOWER_MIN 1377
#define IDC_XP_CCX_TXPOWER_MAX 1378
#define IDC_XP_CCX_TXPOWER_UNIT 1386
#define IDC_XP_CCX_TXPOWER_EDIT 1356
#define IDC_XP_CCX_SET_POWER 1357
