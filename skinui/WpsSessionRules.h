#pragma once
// The rules of the skin's WPS popups and status page that need no window: the PIN check, the
// status line of a session state, the security text of a received profile and the numbered
// name a received profile gets.
#include <windows.h>

#include <functional>

#include "classlib/CString.h"
#include "sim/include/ProfileRecord.h"

class CLanguageTable;

// The check digit (0..9) of a 7-digit WPS PIN body (unsigned 32-bit arithmetic).
unsigned ComputePinChecksum(unsigned pinBody);

enum WpsPinVerdict {
    kPinValid = 0,
    kPinWrongLength = 2, // not 8 characters, or not all decimal digits
    kPinWrongCheckDigit = 3,
};
// A typed PIN: exactly 8 decimal digits whose last is the check digit of the first seven.
WpsPinVerdict CheckPinText(const char* text);
// Exactly 8 decimal digits in the first 8 bytes of pin (no terminator needed).
bool IsEightDigitPin(const char* pin);

enum { kWpsStatusLineMax = 199 };
// The state whose line tells a run that succeeded, with the access point's SSID as the text.
enum { kWpsSucceededState = 256 };
// The status line for a session state and the library's 33-byte text (null: none), formatted
// with the table's language texts and cut to kWpsStatusLineMax characters.
CString WpsStatusLine(int state, const char* libraryText, const CLanguageTable& texts);

// The security a received profile shows, from its flags (security name table entries).
CString WpsResultSecurityText(const ProfileRecord& record);

// The first of "WpsProfile_00" .. "WpsProfile_99" that nameTaken refuses; false when all are.
bool FirstFreeWpsProfileName(const std::function<bool(const char*)>& nameTaken, char name[32]);
