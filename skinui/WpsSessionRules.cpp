/*
 * Works out what the WPS popups and status page accept and show, using nothing but the arguments.
 * A typed PIN must pass the digit test before its number is built and its last digit compared with
 * the computed one. A session state selects a language text, which may be joined with the
 * library's bounded text and is then cut to the line limit. A received profile's flags are split
 * into authentication and cipher names, and these select the security text.
 */
#include "skinui/WpsSessionRules.h"

#include <cstdio>
#include <cstring>

#include "skinkit/LanguageTable.h"
#include "skinkit/SecurityNames.h"

namespace {

constexpr int kPinLength = 8;
constexpr int kLibraryTextBytes = 33;
constexpr int kFirstProfileNumber = 0;
constexpr int kLastProfileNumber = 99;

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The library's text is a 33-byte field that may lack its terminator.
CString LibraryText(const char* text)
{
    if (!text) return CString();
    return CString(text, static_cast<int>(strnlen(text, kLibraryTextBytes)));
}

CString CutToLine(const CString& line)
{
    if (line.GetLength() <= kWpsStatusLineMax) return line;
    return line.Left(kWpsStatusLineMax);
}

} // namespace

unsigned ComputePinChecksum(unsigned pinBody)
{
    // Shifts the body left one place to make room for the check digit, then weights the seven
    // digits 3, 1, 3, 1, 3, 1, 3. For 1234567 the sum is 3+2+9+4+15+6+21 = 60, so the digit is 0;
    // the outer remainder turns 10 into 0.
    unsigned pin = pinBody * 10u;
    unsigned sum = 0;
    sum += 3u * ((pin / 10000000u) % 10u);
    sum += 1u * ((pin / 1000000u) % 10u);
    sum += 3u * ((pin / 100000u) % 10u);
    sum += 1u * ((pin / 10000u) % 10u);
    sum += 3u * ((pin / 1000u) % 10u);
    sum += 1u * ((pin / 100u) % 10u);
    sum += 3u * ((pin / 10u) % 10u);
    return (10u - sum % 10u) % 10u;
}

bool IsEightDigitPin(const char* pin)
{
    if (!pin) return false;
    // Stops at the first byte that is no digit, terminator included, so a shorter string is not
    // read past its end.
    for (int i = 0; i < kPinLength; ++i)
        if (!IsDecimalDigit(pin[i])) return false;
    return true;
}

WpsPinVerdict CheckPinText(const char* text)
{
    // A pasted text can carry anything; only 8 decimal digits make a PIN.
    if (!text || std::strlen(text) != static_cast<size_t>(kPinLength) || !IsEightDigitPin(text))
        return kPinWrongLength;
    unsigned number = 0;
    for (int i = 0; i < kPinLength; ++i) number = number * 10u + static_cast<unsigned>(text[i] - '0');
    // 12345670 splits into the body 1234567 and the check digit 0.
    if (number % 10u != ComputePinChecksum(number / 10u)) return kPinWrongCheckDigit;
    return kPinValid;
}

CString WpsStatusLine(int state, const char* libraryText, const CLanguageTable& texts)
{
    const CString text = LibraryText(libraryText);
    CString line;
    switch (state) {
    case 0:
        line = texts.IDS_KVA4410_INIT_WPS;
        break;
    case 1:
        line = texts.IDS_KVA4410_AP_SITESURVEY;
        break;
    case 2:
        // A null text shows dots, while an empty one shows the language text alone.
        line = libraryText ? texts.IDS_KVA4410_SELECTED_AP + text : texts.IDS_KVA4410_SELECTED_AP + " ...";
        break;
    case 100:
        line = texts.IDS_KVA4410_MESSAGE_TIMEOUT;
        break;
    case kWpsSucceededState:
        line = texts.IDS_KVA4410_CONNECT_TO + " " + text + " " + texts.IDS_KVA4410_SUCCESSFUL + "!";
        break;
    default:
        line = libraryText ? texts.IDS_KVA4410_WPS_PROTOCOL_COM + text : texts.IDS_KVA4410_WPS_PROTOCOL_COM_DOT;
        break;
    }
    return CutToLine(line);
}

CString WpsResultSecurityText(const ProfileRecord& record)
{
    CString names[kSecurityNameCount];
    FillSecurityNameTable(names);
    const uint32_t flags = record.dwFlags;
    CString auth;
    if (flags & ProfileFlags::Ieee8021x) {
        // A mode above 2 leaves auth empty, which matches none of the literal names below.
        const uint32_t mode = (flags & ProfileFlags::Ieee8021xModeMask) >> ProfileFlags::Ieee8021xModeShift;
        if (mode == 0) auth = names[3];
        else if (mode == 1) auth = names[5];
        else if (mode == 2) auth = names[7];
    } else {
        // Four entries, so the masked and shifted field must stay within 0 to 3.
        static const int kAuthEntry[] = {0, 1, 4, 6};
        auth = names[kAuthEntry[(flags & ProfileFlags::AuthModeMask) >> ProfileFlags::AuthModeShift]];
    }
    const CString cipher = names[8 + ((flags & ProfileFlags::CipherMask) >> ProfileFlags::CipherShift)];
    // Compared through the table itself, so these entries match in any language; the protocol
    // names further down must be spelt exactly as written.
    if (auth == names[0] && cipher == names[8]) return names[12];
    if (auth == names[0] && cipher == names[9]) return names[13];
    if (auth == names[1]) return names[13];
    if (auth == "WPA-PSK") return names[14];
    if (auth == "WPA2-PSK") return names[16];
    if (auth == "WPA") return names[15];
    if (auth == "WPA2") return names[17];
    if (auth == "802.1X") return names[18];
    return names[12];
}

bool FirstFreeWpsProfileName(const std::function<bool(const char*)>& nameTaken, char name[32])
{
    for (int n = kFirstProfileNumber; n <= kLastProfileNumber; ++n) {
        char candidate[32] = {};
        std::snprintf(candidate, sizeof candidate, "WpsProfile_%02d", n);
        if (!nameTaken(candidate)) {
            // Copies all 32 bytes, so the caller's buffer must be that large. When every name is
            // taken it is left untouched.
            std::memcpy(name, candidate, sizeof candidate);
            return true;
        }
    }
    return false;
}
