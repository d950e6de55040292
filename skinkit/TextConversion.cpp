/*
 * Splits, joins and converts short texts: ANSI to UTF-16, and hexadecimal digits to bytes or
 * characters. The functions share no state, and the conversions write into buffers the caller
 * provides.
 */
#include "TextConversion.h"

#include <cstring>
#include <string>

// The text comes by value, so `start` stays valid even when the caller passes an element of
// `parts`, which is cleared first. "a,,b" split at commas gives "a", "" and "b".
int SplitString(CString text, char delimiter, std::vector<CString>& parts)
{
    parts.clear();
    const char* start = text;
    for (const char* at = start;; ++at) {
        if (*at == delimiter || *at == '\0') {
            parts.emplace_back(CString(start, static_cast<int>(at - start)));
            if (*at == '\0') break;
            start = at + 1;
        }
    }
    return static_cast<int>(parts.size());
}

void AnsiToWide(const char* source, WCHAR* destination, int length, int destinationUnits)
{
    if (!source || !destination || destinationUnits <= 0) return;
    if (length <= 0) length = lstrlenA(source);
    if (length > destinationUnits - 1) length = destinationUnits - 1;
    std::memset(destination, 0, static_cast<size_t>(length) * sizeof(WCHAR));
    // No character takes more UTF-16 units than it has bytes, so `length` units are enough; units
    // left over stay zero from the memset.
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, source, length, destination, length);
    destination[length] = L'\0';
}

BYTE HexDigitValue(char digit)
{
    if (digit >= '0' && digit <= '9') return static_cast<BYTE>(digit - '0');
    if (digit >= 'A' && digit <= 'F') return static_cast<BYTE>(digit - 'A' + 10);
    if (digit >= 'a' && digit <= 'f') return static_cast<BYTE>(digit - 'a' + 10);
    return 0xFF;
}

void HexStringToBytes(const char* hex, BYTE* bytes, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[i] = static_cast<BYTE>((HexDigitValue(hex[2 * i]) << 4) + HexDigitValue(hex[2 * i + 1]));
}

BOOL HexStringToAscii(char* output, size_t outputSize, const char* hex)
{
    const size_t hexLength = std::strlen(hex);
    if (hexLength % 2 != 0 || outputSize == 0) return FALSE;
    size_t written = 0;
    for (const char* pair = hex; *pair; pair += 2) {
        // One byte is kept for the terminator: an `outputSize` of 3 takes two characters.
        if (pair[0] < '2' || pair[0] > '7' || written + 1 >= outputSize) {
            output[written] = '\0';
            return FALSE;
        }
        // The second digit is only expected in upper case; a lower-case one decodes as it falls.
        const int low = pair[1] >= 'A' ? pair[1] - 'A' + 10 : pair[1] - '0';
        // "4B" gives 4 * 16 + 11 = 75, the letter K.
        output[written++] = static_cast<char>((pair[0] - '0') * 16 + low);
    }
    output[written] = '\0';
    return TRUE;
}

CString JoinedWithOneBlank(const CString& label, const char* tail)
{
    std::string text(label.GetString());
    const size_t end = text.find_last_not_of(' ');
    // In a label of blanks only no end is found and the text is emptied, so the result starts with
    // the one blank.
    text.erase(end == std::string::npos ? 0 : end + 1);
    return CString((text + " " + (tail ? tail : "")).c_str());
}
