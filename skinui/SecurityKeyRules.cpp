/*
 * Judges typed keys and turns the editor's keys and texts into what the wizard's key steps show.
 * The functions work on their arguments alone; only TypedWepKeyMemory keeps something between
 * calls. Its Remember records how a key was typed, FormOf gives that form back for the same key,
 * and WepKeyShownAsDigits takes such a form to choose between digits and characters.
 */
#include "skinui/SecurityKeyRules.h"

#include <cstring>

#include "base/Edition.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TextConversion.h"
#include "skinui/ProfileWizardRules.h"
#include "station/HexKeyInput.h"

namespace {

// Positions in the security-name table, the same numbering SecurityKindText.cpp uses; a reordered
// table would make the cipher lists show wrong names.
enum { kWepNameIndex = 9, kTkipNameIndex = 10, kAesNameIndex = 11 };

} // namespace

WepKeyProblem CheckWepKey(const char* key, int keyLengthIndex)
{
    const size_t length = key ? std::strlen(key) : 0;
    if (length == 0) return WepKeyProblem::Empty;
    if (keyLengthIndex == 0) {
        // Length is judged before content, so "1234567" is a length problem, "12345678zz" a digit
        // problem, and "zzzzz" passes as five characters.
        if (length != 5 && length != 10) return WepKeyProblem::Not64BitLength;
        if (length == 10 && !IsHexText(key, length)) return WepKeyProblem::Not64BitHex;
        return WepKeyProblem::None;
    }
    if (length != 13 && length != 26) return WepKeyProblem::Not128BitLength;
    if (length == 26 && !IsHexText(key, length)) return WepKeyProblem::Not128BitHex;
    return WepKeyProblem::None;
}

const CString* WepKeyProblemText(WepKeyProblem problem, const CLanguageTable& texts)
{
    switch (problem) {
    case WepKeyProblem::None:
        return nullptr;
    case WepKeyProblem::Empty:
        return &texts.IDS_MSG_WPS_WEPKEY_ERROR2;
    case WepKeyProblem::Not64BitLength:
        return &texts.IDS_MSG_WEPKEY_ERROR2;
    case WepKeyProblem::Not64BitHex:
        return &texts.IDS_MSG_WEPKEY_ERROR1;
    case WepKeyProblem::Not128BitLength:
        return &texts.IDS_MSG_WEPKEY_ERROR4;
    case WepKeyProblem::Not128BitHex:
        return &texts.IDS_MSG_WEPKEY_ERROR3;
    }
    // Reached only by a value outside the enumeration; the switch has no default.
    return nullptr;
}

bool IsWepHexKeyLength(size_t length) { return length == 10 || length == 26; }

int WepKeyLengthIndexForKey(size_t length) { return length == 13 || length == 26 ? 1 : 0; }

bool WepKeyFitsKeyLength(size_t length, int keyLengthIndex)
{
    // Five or 13 characters do not fit here although CheckWepKey takes them, because the editor's
    // recomputed key is in hexadecimal digits.
    if (keyLengthIndex == 0) return length == 10;
    if (keyLengthIndex == 1) return length == 26;
    return false;
}

CString WepKeyLabel(const CString& keyText, int transmitIndex)
{
    static const char* const numbers[] = {"1:", "2:", "3:", "4:"};
    // The index counts from 0, so 2 gives "3:", while 4 or -1 falls back to "1:".
    const int index = transmitIndex >= 1 && transmitIndex <= 3 ? transmitIndex : 0;
    // The XP edition puts a blank between; the shipped text already ends with one.
    if constexpr (kXpEdition) return JoinedWithOneBlank(keyText, numbers[index]);
    return keyText + numbers[index];
}

CString WepKeyForDisplay(const char* editorHexKey, bool hexKey)
{
    if (!editorHexKey) return CString();
    const size_t length = std::strlen(editorHexKey);
    if (hexKey) return length <= kWepKeyBoxLimit ? CString(editorHexKey) : CString();
    // Two digits make one character: 52 digits give 26 characters, which with the terminator just
    // fill the 27-byte buffer.
    if (length > 2 * kWepKeyBoxLimit) return CString();
    char text[kWepKeyBoxLimit + 1] = {};
    // A digit pair that is no printable character ends the text where it stands.
    HexStringToAscii(text, sizeof text, editorHexKey);
    CString shown(text);
    // The stack copy of the key is wiped once the text has been taken from it.
    SecureZeroMemory(text, sizeof text);
    return shown;
}

namespace {

// Lower-case digits give -1 on purpose of the rule that only 0-9 and A-F count as pairs, so
// WepKeyShownAsDigits shows a key containing "6a" as digits.
int UpperHexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// FNV-1a over the digits in upper case.
unsigned long long KeyDigest(const char* hexKey)
{
    unsigned long long digest = 14695981039346656037ull;
    for (const char* p = hexKey; p && *p; ++p) {
        // Folding the case first gives "6a" and "6A" the same digest, which FormOf relies on.
        const char ch = *p >= 'a' && *p <= 'z' ? static_cast<char>(*p - 'a' + 'A') : *p;
        digest = (digest ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    }
    return digest;
}

} // namespace

bool WepKeyShownAsDigits(const char* editorHexKey, int form)
{
    if (form == kWepKeyFormDigits) return true;
    const size_t length = editorHexKey ? std::strlen(editorHexKey) : 0;
    // An odd count cannot be split into pairs; this check also keeps the read of i + 1 below
    // inside the key.
    if (length % 2 != 0 || length / 2 > kWepKeyBoxLimit) return true;
    for (size_t i = 0; i < length; i += 2) {
        const int high = UpperHexDigitValue(editorHexKey[i]);
        const int low = UpperHexDigitValue(editorHexKey[i + 1]);
        if (high < 0 || low < 0) return true;
        const int value = high * 16 + low;
        // "4142434445" spells "ABCDE" and shows as characters; "0102030405" fails at its first
        // pair, 0x01, and shows as digits.
        if (value < 0x20 || value > 0x7E) return true;
    }
    return false;
}

void TypedWepKeyMemory::Remember(const char* editorHexKey, bool digits)
{
    m_digest = KeyDigest(editorHexKey);
    m_form = digits ? kWepKeyFormDigits : kWepKeyFormCharacters;
}

int TypedWepKeyMemory::FormOf(const char* editorHexKey) const
{
    // The form is tested first, so the initial zero digest is never compared; an empty key is of
    // unknown form even after Remember was given one.
    if (m_form == kWepKeyFormUnknown || !editorHexKey || !*editorHexKey) return kWepKeyFormUnknown;
    return KeyDigest(editorHexKey) == m_digest ? m_form : kWepKeyFormUnknown;
}

bool IsAcceptablePreSharedKey(const char* key)
{
    const size_t length = key ? std::strlen(key) : 0;
    if (length < 8 || length > 64) return false;
    return length < 64 || IsHexText(key, length);
}

int WizardKindNamed(const CString& text, const CString* names)
{
    if (!names || text.IsEmpty()) return -1;
    // Only the kinds WizardKindsListed gives are compared, and the first match wins; the names
    // table must reach the highest of them.
    for (int kind : WizardKindsListed(false))
        if (text == names[kind]) return kind;
    return -1;
}

std::vector<int> WizardCipherEntries(int kind)
{
    if (kind == kWizard8021x) return {kWepNameIndex};
    // The order matters: FillWizardCipherList selects by the editor's index, so TKIP must stay
    // before AES.
    if (kind == kWizardWpa || kind == kWizardWpa2) return {kTkipNameIndex, kAesNameIndex};
    return {};
}

PeapInnerMode PeapInnerModeForTunnel(const CString& tunnelText)
{
    if (tunnelText == "TLS") return PeapInnerMode::Certificate;
    if (tunnelText == "MSCHAP-V2") return PeapInnerMode::Password;
    // An empty text ends here too.
    return PeapInnerMode::SwitchToTls;
}
