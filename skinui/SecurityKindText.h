#pragma once
#include <windows.h>

#include "classlib/CString.h"

// The security kind the site survey and profile list pages show for a row's authentication
// and cipher texts: one of the wizard's kinds, entries 12 to 18 of the security-name table
// `names` (base's g_pSecurityNames). Comparisons are exact. Unknown or empty texts give the
// "disabled" kind; without a table the text is empty.
CString SecurityKindText(const CString& authentication, const CString& cipher, const CString* names);
