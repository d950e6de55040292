#pragma once
// Templates, controls, texts and messages of the VureDerodu wizard (the program's resources
// hold the templates, wizards/EzConfigDialogs.rc, one source for both editions; the XP
// edition numbers some controls apart, chosen below by the edition switch).
#define IDD_EZCONFIG_LAUNCHER 146
#define IDD_EZCONFIG_PROGRESS 147
#define IDD_EZCONFIG_SELECT_AP 107
#define IDD_EZCONFIG_QA 149

// The three set-up network names (string resources).
#define IDS_EZCONFIG_PUSH_BUTTON_SSID 134
#define IDS_EZCONFIG_QA_FIRST_SSID 135
#define IDS_EZCONFIG_QA_SSID 136

// Launcher page (146).
#define IDC_EZCONFIG_DESCRIPTION 1225
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
#define IDC_EZCONFIG_TOUCH_BUTTON 11078
#define IDC_EZCONFIG_QUESTION_ANSWER 11079
#else
#define IDC_EZCONFIG_TOUCH_BUTTON 11068
#define IDC_EZCONFIG_QUESTION_ANSWER 11069
#endif
#define IDC_EZCONFIG_METHOD_GROUP 11067
#define IDC_EZCONFIG_START 21004

// Access-point selection (107).
#define IDC_EZCONFIG_REFRESH 21005
#define IDC_EZCONFIG_AP_LIST 11004

// Question-answer page (149).
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
#define IDC_EZCONFIG_FIRST_TIME 11088
#define IDC_EZCONFIG_QUESTION1 11084
#define IDC_EZCONFIG_ANSWER1 11085
#define IDC_EZCONFIG_QUESTION2 11086
#define IDC_EZCONFIG_ANSWER2 11087
#else
#define IDC_EZCONFIG_FIRST_TIME 11078
#define IDC_EZCONFIG_QUESTION1 11074
#define IDC_EZCONFIG_ANSWER1 11075
#define IDC_EZCONFIG_QUESTION2 11076
#define IDC_EZCONFIG_ANSWER2 11077
#endif
#define IDC_EZCONFIG_Q1_LABEL 1226
#define IDC_EZCONFIG_PICK1_LABEL 1227
#define IDC_EZCONFIG_ANSWER1_LABEL 1228
#define IDC_EZCONFIG_ANSWER2_LABEL 1229
#define IDC_EZCONFIG_PICK2_LABEL 1230
#define IDC_EZCONFIG_Q2_LABEL 1231

// Progress page (147).
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
#define IDC_EZCONFIG_PROGRESS_BAR 11080
#define IDC_EZCONFIG_STATUS 11081
#else
#define IDC_EZCONFIG_PROGRESS_BAR 11070
#define IDC_EZCONFIG_STATUS 11071
#endif
