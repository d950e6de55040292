/*
 * Turns the text of address fields into bytes and back, and keeps the numbered peer addresses in
 * the registry. The functions share no state: each registry access opens the key anew, and
 * ReadWdsPeerList is built on repeated ReadWdsPeerAddress calls. Address parts that cannot be read
 * become 0 instead of an error, so callers cannot tell them from a real 0.
 */
#include "WdsRules.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "classlib/CRegKey.h"
#include "station/RadioSettingTables.h"
#include "station/ProfileStore.h"

namespace {

CString PeerValueName(int n)
{
    CString name;
    name.Format("WDS_AP_ADDRESS%d", n);
    return name;
}

BYTE DottedPart(const std::string& part)
{
    // At most three digits keeps value at 999 or below; "256" passes here but yields 0 at the
    // return.
    if (part.empty() || part.size() > 3) return 0;
    int value = 0;
    for (char ch : part) {
        if (ch < '0' || ch > '9') return 0;
        value = value * 10 + (ch - '0');
    }
    return value <= 255 ? static_cast<BYTE>(value) : 0;
}

std::string Dotted(DWORD address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", static_cast<int>(FIRST_IPADDRESS(address)),
                  static_cast<int>(SECOND_IPADDRESS(address)), static_cast<int>(THIRD_IPADDRESS(address)),
                  static_cast<int>(FOURTH_IPADDRESS(address)));
    return text;
}

} // namespace

bool IsWdsByteChar(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F'); }

BYTE WdsByteFromText(const char* text)
{
    std::string pair = text ? std::string(text).substr(0, 2) : std::string();
    // toupper is undefined for negative values, hence the cast to unsigned char.
    for (char& ch : pair) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    while (pair.size() < 2) pair.insert(pair.begin(), '0');
    return HexPairToByte(pair[0], pair[1]);
}

void ParseDottedAddress(const char* text, BYTE fields[4])
{
    std::memset(fields, 0, 4);
    std::string rest = text ? text : "";
    for (int field = 3; field >= 0; --field) {
        const size_t dot = rest.rfind('.');
        if (dot == std::string::npos) {
            fields[field] = DottedPart(rest);
            return;
        }
        fields[field] = DottedPart(rest.substr(dot + 1));
        rest.erase(dot);
    }
}

std::string WdsNameServerText(bool automatic, DWORD primary, DWORD secondary)
{
    if (automatic) return std::string();
    if (primary == 0 && secondary == 0) return std::string();
    if (secondary == 0) return Dotted(primary);
    // A lone secondary is written without a comma, so SplitNameServerText later returns it as the
    // primary.
    if (primary == 0) return Dotted(secondary);
    return Dotted(primary) + "," + Dotted(secondary);
}

void SplitNameServerText(const std::string& text, std::string& primary, std::string& secondary)
{
    const size_t comma = text.rfind(',');
    if (comma == std::string::npos) {
        primary = text;
        secondary.clear();
        return;
    }
    primary = text.substr(0, comma);
    secondary = text.substr(comma + 1);
}

bool ReadWdsPeerAddress(int n, BYTE out[6])
{
    std::memset(out, 0, 6);
    CRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, GetFolderKey(), KEY_READ) != ERROR_SUCCESS) return false;
    BYTE data[6];
    ULONG bytes = sizeof data;
    DWORD type = 0;
    // out is filled only after the length check, so a short value cannot leave stray bytes in it.
    if (key.QueryValue(PeerValueName(n), &type, data, &bytes) != ERROR_SUCCESS || bytes != sizeof data) return false;
    std::memcpy(out, data, sizeof data);
    return true;
}

void WriteWdsPeerAddress(int n, const BYTE address[6])
{
    CRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, GetFolderKey(), KEY_SET_VALUE) != ERROR_SUCCESS) return;
    key.SetBinaryValue(PeerValueName(n), address, 6);
    key.Flush();
}

std::vector<BYTE> ReadWdsPeerList()
{
    std::vector<BYTE> list;
    BYTE address[6];
    // A gap ends the list: with values 1, 2 and 4 stored, it holds 12 bytes.
    for (int n = 1; n <= kMaxWdsPeers && ReadWdsPeerAddress(n, address); ++n)
        list.insert(list.end(), address, address + 6);
    return list;
}
