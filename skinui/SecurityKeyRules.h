#pragma once
#include <windows.h>

#include <cstddef>
#include <vector>

#include "classlib/CString.h"
#include "station/WepKeyFormValue.h"

// The pure rules of the security wizard's key steps (WEP, pre-shared key, 802.1X): what a typed
// key must look like, how the editor's keys are shown, and which entries the lists offer. The
// steps gather their controls' texts and ask these.

// Why a WEP key is refused, first failure first; None passes.
enum class WepKeyProblem { None, Empty, Not64BitLength, Not64BitHex, Not128BitLength, Not128BitHex };
// `keyLengthIndex` 0 is 64-bit, anything else 128-bit. 5 or 13 characters are taken as
// characters of any kind, 10 or 26 only as hexadecimal digits.
WepKeyProblem CheckWepKey(const char* key, int keyLengthIndex);

class CLanguageTable;
// The text of `texts` the WEP step shows for a problem; null for None.
const CString* WepKeyProblemText(WepKeyProblem problem, const CLanguageTable& texts);

// A key of 10 or 26 characters is handed to the editor as hexadecimal digits; any other as
// characters through the editor's ASCII mode.
bool IsWepHexKeyLength(size_t length);

// The key length list's index for a key of the editor: 13 or 26 characters are 128-bit (1),
// every other length 64-bit (0).
int WepKeyLengthIndexForKey(size_t length);

// After a key length change the key box keeps the editor's recomputed key only when it is a
// whole hexadecimal key of the new length: 10 digits for 64-bit (index 0), 26 for 128-bit.
bool WepKeyFitsKeyLength(size_t length, int keyLengthIndex);

// The key label for a transmit index: the language text followed by "1:" to "4:" (the XP
// edition puts one blank between); an index outside 1 to 3 gives "1:".
CString WepKeyLabel(const CString& keyText, int transmitIndex);

// The most characters the WEP step's key box holds.
enum { kWepKeyBoxLimit = 26 };

// What the WEP step's key box shows for the editor's hexadecimal key: as it stands when the
// key was handed over as digits, else converted back to characters. A converted key longer than
// the box holds, in either form, shows nothing.
CString WepKeyForDisplay(const char* editorHexKey, bool hexKey);

// Whether a key the editor holds as hexadecimal digits shows again as those digits rather than
// as the characters they spell. Typed as digits: the digits. Otherwise (typed as characters, or
// unknown) the characters when every digit pair (0-9, A-F) spells a printable character, blank
// to tilde, and they fit the key box; else the digits: a key whose bytes no keyboard typed is
// never shown cut or empty, and passes the check again as it stands.
bool WepKeyShownAsDigits(const char* editorHexKey, int form);

// The form a page last handed to the editor, bound to that key: only the same key (its digits in
// either case) finds it again; any other key is of unknown form. Keeps a digest, not the key.
class TypedWepKeyMemory {
public:
    void Remember(const char* editorHexKey, bool digits);
    int FormOf(const char* editorHexKey) const;

private:
    unsigned long long m_digest = 0;
    int m_form = kWepKeyFormUnknown;
};

// A pre-shared key passes with 8 to 63 characters of any kind, or with exactly 64 hexadecimal
// digits.
bool IsAcceptablePreSharedKey(const char* key);

// The type step's kind (security-name table index) whose name is `text`; -1 for none.
int WizardKindNamed(const CString& text, const CString* names);

// The encryption entries an 802.1X step offers for the type step's kind (its security-name
// table index): 802.1X only "WEP", WPA and WPA2 "TKIP" and "AES"; given as table indices.
std::vector<int> WizardCipherEntries(int kind);

// How the PEAP step shows the editor's tunnel (inner method) text: "TLS" a certificate,
// "MSCHAP-V2" a password; anything else is first switched to "TLS" in the editor.
enum class PeapInnerMode { Certificate, Password, SwitchToTls };
PeapInnerMode PeapInnerModeForTunnel(const CString& tunnelText);
