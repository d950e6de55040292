#pragma once
// The XP edition's own functions of the profile store: the 802.1X method name of a record and
// the password callback's store step. The store itself is station/ProfileStore.h, compiled
// for the 1776-byte record.
#include <cstddef>
#include <cstring>

#include "sim/include/ProfileRecord.h"

// The list that the password callback and the pipe server's default-profile lookup load into.
extern ProfileRecord g_XpProfileList[kMaxProfiles];
extern int g_nXpProfileCount;

// The EAP method's name of an 802.1X record ("EAP-MD5" ... "EAP-FAST", "802.1x" for a method
// beyond them); "" for a null record or one without the 802.1X bit.
const char* GetProfileEapName(const ProfileRecord* record);

// The driver library's new password for the default profile: loads the list, and for the
// default record either stores the password in it (saved credentials) or, with the Windows
// logon as its source, hands it to ZX_SetLoginInfo only; then writes the list back, all under
// the store lock. False for a null text, an empty store or no default profile (nothing written).
bool SaveDefaultProfilePassword(const char* password);

// Copies text into a fixed text field: cut to the field, always NUL-terminated, the rest
// zeroed. A null text empties the field. For texts that come from the driver library or a
// dialog and go into a record.
template <size_t N>
void CopyTextToField(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    if (text != nullptr) std::memcpy(field, text, strnlen(text, N - 1));
}
