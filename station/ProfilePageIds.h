#pragma once
// Dialog templates and controls of the profile page, its two small dialogs and the
// available-network page (shared by the resource script and the code).

#define IDD_WLAN_PROFILE 134
#define IDD_GET_PROFILE_NAME 142
#define IDD_CHOOSE_MATCH_PROFILE 143
#define IDD_WLAN_AVAILABLE_NETWORK 133

// Small images of the profile and network lists: ad hoc, infrastructure, default mark,
// linked mark.
#define IDI_LIST_ADHOC 138
#define IDI_LIST_INFRASTRUCTURE 139
#define IDI_LIST_DEFAULT 140
#define IDI_LIST_LINKED 204

// Profile page
#define IDC_PROFILE_LIST 11001
#define IDC_PROFILE_AVAILABLE_GROUP 1183
#define IDC_PROFILE_ADD 21001
#define IDC_PROFILE_REMOVE 21008
#define IDC_PROFILE_EDIT 21013
#define IDC_PROFILE_DUPLICATE 11020
#define IDC_PROFILE_SET_DEFAULT 11042

// Profile choice and name dialogs
#define IDC_CHOOSE_PROFILE_LIST 11002
#define IDC_PROFILE_NAME_EDIT 11055

// Available-network page
#define IDC_SURVEY_LIST 11039
#define IDC_SURVEY_GROUP 1184
#define IDC_SURVEY_REFRESH 11040
#define IDC_SURVEY_ADD_TO_PROFILE 11041
#define IDC_SURVEY_NOTE_GROUP 1185
#define IDC_SURVEY_NOTE_TEXT 1170
#define IDC_SURVEY_MODE_GROUP 1300
#define IDC_SURVEY_MODE_LABEL 1189
#define IDC_SURVEY_MODE_COMBO 11016
#define IDC_SURVEY_MODE_SET 1302
