/*
 * Checks what the access-point page holds before it is saved, and converts between the page's
 * choices and the forms that the profile editor and the bridge word use. CheckApConfigInput gives
 * a verdict and ApInputVerdictText picks its message. WepKeyToEditorHex runs the same WEP key
 * check as CheckApConfigInput before it converts, so both refuse the same keys. The functions
 * share no state and work on their arguments alone.
 */
#include "skinui/ApConfigRules.h"

#include <cctype>
#include <cstdio>

#include "sim/include/ProfileRecord.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TextConversion.h"
#include "station/HexKeyInput.h"

namespace {

bool AllHex(const std::string& text) { return IsHexText(text.c_str(), text.size()); }

// The length alone decides how a key is read: 5 or 13 characters are taken as raw bytes without a
// digit check, so "12345" passes for 64 bits, while 10 or 26 must all be hexadecimal digits.
ApInputVerdict CheckWepKey(const std::string& key, int wepLength)
{
    const size_t n = key.size();
    if (n == 0) return ApInputVerdict::WepKeyEmpty;
    if (wepLength == kApWep64) {
        if (n == 5) return ApInputVerdict::Passes;
        if (n == 10) return AllHex(key) ? ApInputVerdict::Passes : ApInputVerdict::WepKeyError1;
        return ApInputVerdict::WepKeyError2;
    }
    if (n == 13) return ApInputVerdict::Passes;
    if (n == 26) return AllHex(key) ? ApInputVerdict::Passes : ApInputVerdict::WepKeyError3;
    return ApInputVerdict::WepKeyError4;
}

uint32_t ByteSum(const char* text)
{
    uint32_t sum = 0;
    // The cast keeps bytes above 0x7F positive where char is signed; a null text sums to 0.
    for (const char* p = text; p && *p; ++p) sum += static_cast<unsigned char>(*p);
    return sum;
}

} // namespace

ApInputVerdict CheckApConfigInput(const ApConfigInput& input)
{
    if (input.ssidEmpty) return ApInputVerdict::SsidEmpty;
    if (!input.channelSelected) return ApInputVerdict::NoChannel;
    if (input.securityKind == kApSecurityWep) {
        // A typed pass phrase is not enough to pass: the key itself is still checked below, so an
        // empty key gives WepKeyEmpty.
        if (input.wepFromPassphrase && input.passphrase.empty()) return ApInputVerdict::PassphraseEmpty;
        return CheckWepKey(input.wepKey, input.wepLength);
    }
    if (input.securityKind == kApSecurityWpaPsk || input.securityKind == kApSecurityWpa2Psk) {
        const size_t n = input.preSharedKey.size();
        if (n >= 8 && n <= 63) return ApInputVerdict::Passes;
        // At 64 characters the text can only be the key itself in hexadecimal; up to 63 it is a
        // pass phrase and may hold other characters.
        if (n == 64 && AllHex(input.preSharedKey)) return ApInputVerdict::Passes;
        return ApInputVerdict::PreKeyError;
    }
    return ApInputVerdict::Passes;
}

const CString* ApInputVerdictText(ApInputVerdict verdict, const CLanguageTable& texts)
{
    switch (verdict) {
    case ApInputVerdict::SsidEmpty:
        return &texts.IDS_ADHOCINPUTSSID;
    case ApInputVerdict::PassphraseEmpty:
        return &texts.IDS_MSG_PASSPHRASE_EMPTY;
    case ApInputVerdict::WepKeyEmpty:
        return &texts.IDS_MSG_WPS_WEPKEY_ERROR2;
    case ApInputVerdict::WepKeyError1:
        return &texts.IDS_MSG_WEPKEY_ERROR1;
    case ApInputVerdict::WepKeyError2:
        return &texts.IDS_MSG_WEPKEY_ERROR2;
    case ApInputVerdict::WepKeyError3:
        return &texts.IDS_MSG_WEPKEY_ERROR3;
    case ApInputVerdict::WepKeyError4:
        return &texts.IDS_MSG_WEPKEY_ERROR4;
    case ApInputVerdict::PreKeyError:
        return &texts.IDS_MSG_PREKEY_ERROR;
    case ApInputVerdict::Passes:
    case ApInputVerdict::NoChannel:
        break;
    }
    // Null stands for NoChannel as well as Passes, so a caller must test the verdict, not the
    // missing text, to know whether saving may go on.
    return nullptr;
}

ApInputVerdict WepKeyToEditorHex(const std::string& key, int wepLength, std::string& hex, bool& typedAsHex)
{
    const ApInputVerdict verdict = CheckWepKey(key, wepLength);
    if (verdict != ApInputVerdict::Passes) return verdict;
    const size_t characters = wepLength == kApWep64 ? 5 : 13;
    std::string result;
    // After the check only two lengths are left for each key size. For 64 bits "abcde" becomes
    // "6162636465", and "1a2b3c4d5e" becomes "1A2B3C4D5E".
    if (key.size() == characters) {
        char pair[3];
        for (unsigned char ch : key) {
            std::snprintf(pair, sizeof pair, "%02X", ch);
            result += pair;
        }
        typedAsHex = false;
    } else {
        for (char ch : key) result += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        typedAsHex = true;
    }
    hex = result;
    return ApInputVerdict::Passes;
}

std::string WepKeyShownFromHex(const std::string& hex, bool typedAsHex)
{
    if (typedAsHex) return hex;
    char text[64] = {}; // 26 digits give at most 13 characters
    HexStringToAscii(text, sizeof text, hex.c_str());
    return text;
}

int WepLengthForKeyText(size_t length) { return length == 13 || length == 26 ? kApWep128 : kApWep64; }

// For the name "AB" the sum is 65 + 66 = 131 (0x83), so the word is 0x10083. "BA" gives the same
// word, and FindBridgeAdapter then takes whichever comes first.
uint32_t BridgeWordForName(const char* name) { return kBridgeMarkerBridged + (ByteSum(name) & kBridgeMarkerSumMask); }

int FindBridgeAdapter(const std::vector<CString>& names, uint32_t word)
{
    if (!(word & kBridgeMarkerBridged)) return -1;
    for (size_t i = 0; i < names.size(); ++i)
        if ((ByteSum(names[i]) & kBridgeMarkerSumMask) == (word & kBridgeMarkerSumMask)) return static_cast<int>(i);
    return -1;
}

std::vector<int> ApSecurityKindsOffered(const std::vector<std::string>& editorEntries, const char* const names[4])
{
    std::vector<int> kinds = {kApSecurityDisable, kApSecurityWep};
    for (int kind : {kApSecurityWpaPsk, kApSecurityWpa2Psk}) {
        for (const std::string& entry : editorEntries) {
            // The names at the WPA-PSK and WPA2-PSK places must not be null, because a std::string
            // is compared with them here. The break below keeps a repeated entry from offering a
            // kind twice.
            if (entry != names[EditorEntryForApSecurity(kind, false)]) continue;
            kinds.push_back(kind);
            break;
        }
    }
    return kinds;
}

int EditorEntryForApSecurity(int pageKind, bool wepShared)
{
    switch (pageKind) {
    case kApSecurityDisable:
        return 0;
    case kApSecurityWep:
        return wepShared ? 1 : 0;
    case kApSecurityWpaPsk:
    case kApSecurityWpa2Psk:
        return pageKind;
    default:
        return -1;
    }
}

int EditorEntryOfText(const std::string& text, const char* const names[4])
{
    for (int kind = 0; kind < 4; ++kind)
        if (names[kind] && text == names[kind]) return kind;
    return -1;
}
