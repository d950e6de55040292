#pragma once
// How the WEP key of a single profile value (the access point's) was typed, which its record
// cannot say: the record keeps the key as its bytes, and its layout is fixed (other programs and
// the driver library read it). The form is kept in a value of its own beside the record, the
// REG_BINARY value "<value name>KeyForm" ("APProfileKeyForm", "Access Point ModeKeyForm", ...):
//
//   bytes 0-3   "Wkfm"
//   byte  4     version, 1
//   byte  5     the form: 0 characters, 1 hexadecimal digits
//   byte  6     the transmit key it tells of (0 to 3)
//   bytes 7-26  a SHA-1 of the protected part of the key value "<value name>Key" it was written
//               beside (station/ProfileSecrets.h: the bytes after the key value's header)
//
// The digest binds the form to the key without telling anything of it: the protected part stays
// byte for byte while the record is saved again with the same secrets and identity (another
// channel, another bridge), and is made anew when any page or program stores another key or
// another SSID. A form whose key value
// is gone or changed, of another transmit key, or not readable, tells nothing: the page falls back
// on showing the key by its bytes (skinui/SecurityKeyRules.h, WepKeyShownAsDigits), as for
// settings stored before the form was kept.

// What is known of how a WEP key was typed. The XP edition's record keeps the first two
// (CNetworkProperty::GetKeyFormat); a key stored by the main edition, by an earlier version or by
// another page is of unknown form.
enum WepKeyForm { kWepKeyFormUnknown = -1, kWepKeyFormCharacters = 0, kWepKeyFormDigits = 1 };

// The form of transmit key `keyIndex` of the single value `valueName`, kWepKeyFormUnknown when
// nothing is known of it (above).
int ReadWepKeyForm(const char* valueName, int keyIndex);

// Keeps `form` (characters or digits) for transmit key `keyIndex`, bound to the key value as it
// is stored now: called right after the record was written. A form of unknown, or a record without
// a key value, removes the form's value. False when the registry refused.
bool WriteWepKeyForm(const char* valueName, int keyIndex, int form);
