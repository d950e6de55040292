#pragma once
#include <windows.h>

#include <vector>

#include "classlib/CString.h"

// The pure rules of the skin's profile and security wizard: which security kind the type step
// offers and selects, which step follows it, and how a scanned network's texts map onto the
// profile editor's lists. The texts compared are the security-name table's (`names`, the
// table of base's g_pSecurityNames) and the editor's list entries.

// The type step's kinds, by their index in the security-name table.
enum WizardSecurityKind {
    kWizardDisable = 12,
    kWizardWep = 13,
    kWizardWpaPsk = 14,
    kWizardWpa = 15,
    kWizardWpa2Psk = 16,
    kWizardWpa2 = 17,
    kWizard8021x = 18,
};

// The kinds the type step lists, in order: an ad hoc profile can only be open or WEP.
std::vector<int> WizardKindsListed(bool adHoc);

// The kind that matches the editor's authentication and encryption texts.
int WizardKindForEditor(const CString& authentication, const CString& encryption);

// The editor's authentication entry that a WPA or 802.1X kind stands for; null for Disable and
// WEP (and anything else).
const char* EditorAuthenticationForKind(int kind);

// What the type step's Next shows.
enum class WizardStep { None, Summary, Wep, Psk, Tls, Peap, Ttls };
// The EAP type list's positions that have a step of their own in edit mode.
enum { kEapIndexTls = 1, kEapIndexPeap = 4 };
WizardStep StepAfterType(int kind, bool addMode, int eapIndex);
// The XP edition's: an 802.1X kind leads by the editor's EAP type text, "PEAP" to the PEAP
// step, "TTLS" to the TTLS step, anything else to the TLS step; the other kinds as above.
WizardStep StepAfterTypeByEapText(int kind, const CString& eapText);

// Select on an infrastructure row: the position in the editor's infrastructure authentication
// list for the row's authentication text, or -1 (no change).
int InfrastructureAuthenticationIndex(const CString& rowAuthentication, const CString* names);

// Select on an ad hoc row: the editor's ad hoc list holds only "Open System" and
// "WPA2-Personal", so the entry is chosen by meaning; null changes nothing.
const char* AdHocAuthenticationText(const CString& rowAuthentication, const CString* names);

// The editor's encryption entry for a row: by its cipher text, except that an ad hoc WEP row
// (open system on the ad hoc list) needs "WEP" whatever cipher it reports; null changes nothing.
const char* EditorEncryptionText(const CString& rowAuthentication, const CString& rowCipher, bool adHoc,
                                 const CString* names);

// The profile step's Exit unlocks the debug button for exactly this name and SSID.
bool IsDebugUnlock(const char* name, const char* ssid, const char* unlockName, const char* unlockSsid);
