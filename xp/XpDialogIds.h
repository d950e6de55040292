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
