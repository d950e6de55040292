/*
 * Reduces a row's authentication and cipher texts to one of the wizard's security kinds. KindFor
 * makes the decision by comparing the texts with entries of the names table, and the other
 * functions build on it: two turn the kind into a text, one hands it out, and one looks it up
 * among the kinds the wizard lists for ad hoc profiles.
 */
#include "skinui/SecurityKindText.h"

#include <algorithm>

#include "base/SkinListRows.h"
#include "skinui/ProfileWizardRules.h"
#include "station/SurveyRecords.h"

namespace {

// Entries of the security-name table that the rows carry.
enum {
    kAuthOpen = 0,
    kAuthShared = 1,
    kAuthWep = 2,
    kAuthWpa = 3,
    kAuthWpaPsk = 4,
    kAuthWpa2 = 5,
    kAuthWpa2Psk = 6,
    kAuth8021x = 7,
    kCipherNone = 8,
    kCipherWep = 9,
};

// The cipher counts only for open authentication: open with WEP is the WEP kind, open with
// anything else is disabled, while shared is WEP whatever the cipher. The result also serves as an
// index into names.
int KindFor(const CString& authentication, const CString& cipher, const CString* names)
{
    if (authentication == names[kAuthOpen]) return cipher == names[kCipherWep] ? kWizardWep : kWizardDisable;
    if (authentication == names[kAuthShared] || authentication == names[kAuthWep]) return kWizardWep;
    if (authentication == names[kAuthWpaPsk]) return kWizardWpaPsk;
    if (authentication == names[kAuthWpa2Psk]) return kWizardWpa2Psk;
    if (authentication == names[kAuthWpa]) return kWizardWpa;
    if (authentication == names[kAuthWpa2]) return kWizardWpa2;
    if (authentication == names[kAuth8021x]) return kWizard8021x;
    return kWizardDisable;
}

} // namespace

CString SecurityKindText(const CString& authentication, const CString& cipher, const CString* names)
{
    if (!names) return CString();
    return names[KindFor(authentication, cipher, names)];
}

int SecurityKindOf(const CString& authentication, const CString& cipher, const CString* names)
{
    return KindFor(authentication, cipher, names);
}

CString ProfileSecurityText(const ProfileListEntry& row, const CString* names, const CString& wpaNone)
{
    if (!names) return CString();
    const int kind = KindFor(row.authText, row.cipherText, names);
    // Only the two pre-shared key kinds are renamed; an ad hoc row of another kind keeps its own
    // name.
    if (!row.infrastructure && (kind == kWizardWpaPsk || kind == kWizardWpa2Psk)) return wpaNone;
    return names[kind];
}

bool AdHocNetworkBeyondProfiles(const NetworkListEntry& row, const CString* names)
{
    // A bssType of 0 marks the ad hoc rows; other rows, or a missing table, are never reported as
    // beyond the profiles.
    if (row.bssType != 0 || !names) return false;
    const std::vector<int> held = WizardKindsListed(true);
    return std::find(held.begin(), held.end(), KindFor(row.authText, row.cipherText, names)) == held.end();
}
