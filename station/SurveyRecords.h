#pragma once
// Rules on the driver library's scan records: their order, the texts of the survey list, the
// skin's network rows and the profile record built from a scanned network.

#include <vector>

#include "classlib/CString.h"
#include "sim/include/ProfileRecord.h"
#include "sim/include/ZxlLib.h"

enum { kSurveyCapacity = 100 };

// Sorts records[first..last] in place by channel (unsigned), then SSID (byte-wise); records
// equal in both keep no defined order. Recursive quicksort on whole records.
void SortSurveyList(SiteSurveyRecord* records, int first, int last);

// A record count as the library reported it, cut to 0..kSurveyCapacity.
int ClampSurveyCount(int count);

// The SSID of a record, read as at most 32 bytes whether or not its 33rd byte ends it.
CString SurveySsid(const SiteSurveyRecord& record);

// Texts of the survey list; String.ini [WLanAvailableNetworkPage], defaults are the texts.
struct SurveyTexts {
    CString waitForSearching = "Wait for searching...";
    CString none = "None", unknown = "Unknown", wep = "WEP";
    CString wep40 = "WEP-40", tkip = "TKIP", aes = "AES", wep104 = "WEP-104";
    CString wpa8021x = "WPA 802.1x", wpaPsk = "WPA Pre-SharedKey";
    CString wpa28021x = "WPA2 802.1x", wpa2Psk = "WPA2 Pre-SharedKey";
    CString ibss = "IBSS", infrastructure = "Infrastructure";
    CString mesh = "Mesh"; // XP edition: BSS type 2 while a mesh role is active
};
extern SurveyTexts g_SurveyTexts;
// Reads g_SurveyTexts from the strings file.
void LoadSurveyTexts();

// Encryption column: the pairwise-cipher texts joined with "/" (WEP-40, TKIP, AES, WEP-104 by
// bits 2, 4, 0x10, 2); "" when none is set.
CString PairwiseCipherJoin(uint32_t pairwise, const SurveyTexts& texts);
// Network Authentication column: key-management texts joined with "/"; "" when none.
CString KeyManagementJoin(uint32_t keyManagement, const SurveyTexts& texts);
// Both columns of a record (encryption first).
void SurveySecurityColumns(const SiteSurveyRecord& record, const SurveyTexts& texts, CString& encryption,
                           CString& authentication);
// Type column: IBSS for BSS type 0; in the XP edition, while a mesh role is active, the mesh
// text for type 2; else infrastructure.
const CString& SurveyTypeText(int bssType, bool meshActive, const SurveyTexts& texts);
// Mode column by PHY type: B, G, A, "N,G", "N,A"; "" for other values.
const char* SurveyPhyText(uint32_t phyType);

// Indexes into the security-name table of a network row's authentication and cipher texts.
void SurveySecurityNameIndexes(const SiteSurveyRecord& record, int& authIndex, int& cipherIndex);

// One network as the skin pages see it.
struct NetworkListEntry {
    int bssType = 0;
    int signal = 0;
    CString ssid;
    CString channelText;
    CString authText;
    CString cipherText;
    int current = 0;
    int privacy = 0;
    int wps = 0;
    unsigned char bssid[6] = {};
};
// names: the security-name table (null gives empty texts).
NetworkListEntry MakeNetworkListEntry(const SiteSurveyRecord& record, const CString* names);
// The rows of the last survey (cleared and refilled on the interface thread by every scan
// that completes); the skin reads them after WM_SITESURVEY_DONE.
extern std::vector<NetworkListEntry> g_NetworkListEntries;

// The profile record Add to Profile builds from a scanned network (zeroed first).
void BuildProfileFromSurvey(const SiteSurveyRecord& record, ProfileRecord* out);

// Index of the linked network among records, or -1: the first with the link's network type,
// SSID and BSSID. ssid empty or longer than 32 characters: none. With bssidOptional (the
// wizard's scan) a record matching type and SSID is taken when none also matches the BSSID.
int FindLinkedSurveyRecord(const SiteSurveyRecord* records, int count, int networkType, const char* ssid,
                           const unsigned char bssid[6], bool bssidOptional);
