#pragma once
#include <windows.h>

#include "classlib/CString.h"

// The security kind the site survey and profile list pages show for a row's authentication
// and cipher texts: one of the wizard's kinds, entries 12 to 18 of the security-name table
// `names` (base's g_pSecurityNames). Comparisons are exact. Unknown or empty texts give the
// "disabled" kind; without a table the text is empty.
CString SecurityKindText(const CString& authentication, const CString& cipher, const CString* names);
// The kind itself (WizardSecurityKind); `names` must not be null.
int SecurityKindOf(const CString& authentication, const CString& cipher, const CString* names);

struct ProfileListEntry;
// Profile Information's security: the row's kind, except that an ad hoc profile with a
// pre-shared WPA key is a WPA-None profile (`wpaNone`, the language's IDS_WPANONE).
CString ProfileSecurityText(const ProfileListEntry& row, const CString* names, const CString& wpaNone);

struct NetworkListEntry;
// A scanned ad hoc network whose security no ad hoc profile of the wizard can hold (WPA of any
// kind): Connect refuses it rather than store a profile that cannot link.
bool AdHocNetworkBeyondProfiles(const NetworkListEntry& row, const CString* names);
