#include "skinui/SecurityKindText.h"

#include "skinui/ProfileWizardRules.h"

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
