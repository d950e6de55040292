/*
 * Turns the text of a scenario file into a Scenario, or into one error message that names the file
 * and the line. LoadScenarioFile reads the file and passes its text to ParseScenarioText, which
 * has ParseIniText cut it into sections and hands each one to the parser for its name. The section
 * parsers lower-case the keys and read values through one shared ValueReader, whose failures write
 * the caller's error string and return false, so the first bad value ends the load. Checks that
 * need several keys run after a section's key loop, and those that compare sections run in
 * ParseScenarioText. The result grows in a local Scenario and reaches the caller only when
 * everything has passed. ParseAction turns the text of one action into a SimAction and serves the
 * [Event:] sections.
 */
#include "Scenario.h"

#include "IniText.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

bool MacAddress::operator==(const MacAddress& other) const
{
    for (int i = 0; i < 6; ++i) {
        if (bytes[i] != other.bytes[i]) return false;
    }
    return true;
}

bool MacAddress::IsZero() const
{
    for (uint8_t b : bytes) {
        if (b != 0) return false;
    }
    return true;
}

// Upper-case pairs joined by colons, 17 characters and the terminator, a form ParseMacAddress
// reads back.
std::string MacAddress::ToText() const
{
    char text[32];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", bytes[0], bytes[1], bytes[2], bytes[3], bytes[4],
                  bytes[5]);
    return text;
}

// Gives 0 to 15 for a hexadecimal digit of either case and -1 for anything else, so callers must
// test for a negative value before they do arithmetic with it.
static int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes colons, dashes or no separators at all: 00:11:22:33:44:55, 00-11-22-33-44-55 and
// 001122334455 give the same bytes. The digits are gathered first and mac is written only after
// all checks, so a failed call leaves it as it was.
bool ParseMacAddress(const std::string& text, MacAddress& mac)
{
    std::string digits;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == ':' || c == '-') {
            // With two digits per byte a separator can stand only at index 2, 5, 8 and so on,
            // where the index modulo 3 is 2. In "0:11" the colon is at index 1 and the text is
            // refused.
            if (i % 3 != 2) return false;
            continue;
        }
        if (HexValue(c) < 0) return false;
        digits += c;
    }
    if (digits.size() != 12) return false;
    // Two digits make one byte, the high one first: "1D" gives 1 * 16 + 13 = 29. HexValue cannot
    // return -1 here, because the loop above let only hexadecimal digits through.
    for (int i = 0; i < 6; ++i)
        mac.bytes[i] = static_cast<uint8_t>(HexValue(digits[2 * i]) * 16 + HexValue(digits[2 * i + 1]));
    return true;
}

// Sets the values an adapter has when the scenario does not give them. The results of
// ParseMacAddress can be ignored because both texts are well-formed constants. The 'Channels' key
// clears the list of 1 to 13 before it adds its own, so the file replaces these channels and does
// not extend them.
AdapterConfig::AdapterConfig()
{
    ParseMacAddress("00:1D:7A:44:10:01", mac);
    ParseMacAddress("02:1D:7A:44:10:01", hostedMac);
    for (int c = 1; c <= 13; ++c) channels.push_back(c);
}

namespace {
// Reads the values of one section, reporting the first bad one.
class ValueReader {
public:
    // Keeps its own copy of the file name but only a reference to the error text, so the caller's
    // string must outlive the reader.
    ValueReader(const std::string& fileName, std::string& error) : m_fileName(fileName), m_error(error) {}

    // Writes the message as "name(12): message" and always returns false, so that a caller can
    // report and leave with a single return. Each call replaces the text before it; code that goes
    // on after a failure must therefore test its ok flag before it calls this again.
    bool Fail(int line, const std::string& message)
    {
        m_error = m_fileName + "(" + std::to_string(line) + "): " + message;
        return false;
    }

    // Letter case does not matter, and an empty value is refused like an unknown word. out changes
    // only on success, so a default already in it survives a failure.
    bool Bool(const IniEntry& e, bool& out)
    {
        std::string v = ToLowerText(e.value);
        if (v == "1" || v == "yes" || v == "true" || v == "on")
            out = true;
        else if (v == "0" || v == "no" || v == "false" || v == "off")
            out = false;
        else
            return Fail(e.line, "'" + e.key + "' wants 0 or 1, not '" + e.value + "'");
        return true;
    }

    // Accepts low and high themselves and writes out only on success.
    bool Int(const IniEntry& e, int low, int high, int& out)
    {
        const char* text = e.value.c_str();
        char* end = nullptr;
        // Base 0 lets the text choose its base: "16", "0x10" and "020" all mean 16. A leading zero
        // therefore makes a number octal, and "08" fails because parsing stops at the 8.
        long value = std::strtol(text, &end, 0);
        // The empty text needs a test of its own: strtol reads nothing from it and leaves end on
        // the terminator, which would look like a complete number 0. The comparison is made on the
        // long, before the value is narrowed to int.
        if (e.value.empty() || *end != '\0' || value < low || value > high)
            return Fail(e.line, "'" + e.key + "' wants a number from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ", not '" + e.value + "'");
        out = static_cast<int>(value);
        return true;
    }

    bool Mac(const IniEntry& e, MacAddress& out)
    {
        if (!ParseMacAddress(e.value, out))
            return Fail(e.line, "'" + e.key + "' wants a MAC address like 00:11:22:33:44:55, not '" + e.value + "'");
        return true;
    }

    // The limit counts bytes, so a character that takes several bytes in the file uses up several
    // of them. An empty value passes; a key that must not be empty checks that itself after this
    // call.
    bool Text(const IniEntry& e, size_t maxLength, std::string& out)
    {
        if (e.value.size() > maxLength)
            return Fail(e.line, "'" + e.key + "' is longer than " + std::to_string(maxLength) + " characters");
        out = e.value;
        return true;
    }

    // An unknown key is an error and is not skipped, so a misspelled key cannot quietly leave a
    // default in place.
    bool Unknown(const IniEntry& e, const std::string& section)
    {
        return Fail(e.line, "unknown key '" + e.key + "' in [" + section + "]");
    }

private:
    std::string m_fileName;
    std::string& m_error;
};

// Trims each part and drops the empty ones: "a, ,b," gives "a" and "b". Callers can rely on each
// part having at least one character, but they cannot tell from the result that a part was
// missing.
std::vector<std::string> SplitText(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) {
        part = TrimText(part);
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

// Reads two digits per byte and at most 26 digits, so out must have room for 13 bytes. An empty
// text succeeds with length 0, which is why the caller checks the length as well. On failure
// length is unchanged, though out may already hold the first bytes.
bool ParseHexBytes(const std::string& text, uint8_t* out, int& length)
{
    if (text.size() % 2 != 0 || text.size() > 26) return false;
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = HexValue(text[i]);
        int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) return false;
        out[i / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    length = static_cast<int>(text.size() / 2);
    return true;
}

bool IsValidIpv4(const std::string& text)
{
    std::vector<std::string> parts = SplitText(text, '.');
    // A dot at the end yields no extra part, so "1.2.3.4." would also count four and needs the
    // second test. back() is reached only when there are four parts, so the text is not empty
    // there.
    if (parts.size() != 4 || text.back() == '.') return false;
    for (const std::string& p : parts) {
        // At most three digits, so atoi below cannot overflow.
        if (p.size() > 3) return false;
        for (char c : p) {
            // The cast is needed because isdigit is undefined for negative values, which a plain
            // char can hold for bytes above 127.
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        }
        if (std::atoi(p.c_str()) > 255) return false;
    }
    return true;
}

// 38 is the 36 characters of a GUID plus its two braces. The length is tested first, so front()
// and back() are never called on an empty text.
bool IsGuidText(const std::string& text) { return text.size() == 38 && text.front() == '{' && text.back() == '}'; }

// An interface name in braces, as the adapter's and the other adapters' Guid keys take.
bool ReadGuid(ValueReader& r, const IniEntry& e, std::string& guid)
{
    if (!r.Text(e, 49, guid)) return false;
    if (!IsGuidText(guid)) return r.Fail(e.line, "'Guid' wants a text like {6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}");
    return true;
}

// Writes straight into a, so a key that is absent keeps the value already there, and of a repeated
// key the last one counts. No key is required. ParseScenarioText passes the same AdapterConfig for
// each [Adapter] section, so a second section adds to the first and does not start afresh.
bool ParseAdapter(const IniSection& s, ValueReader& r, AdapterConfig& a)
{
    for (const IniEntry& e : s.entries) {
        const std::string k = ToLowerText(e.key);
        bool ok = true;
        if (k == "description")
            ok = r.Text(e, 199, a.description);
        else if (k == "guid")
            ok = ReadGuid(r, e, a.guid);
        else if (k == "mac")
            ok = r.Mac(e, a.mac);
        else if (k == "driverversion")
            ok = r.Text(e, 63, a.driverVersion);
        else if (k == "driverfile")
            ok = r.Text(e, 49, a.driverFile);
        else if (k == "driverkey") {
            // Text only sets the upper limit, so a shorter key is caught by the next line. The
            // test of ok keeps the message about the length that Text may already have written.
            ok = r.Text(e, 4, a.driverKey);
            if (ok && a.driverKey.size() != 4) ok = r.Fail(e.line, "'DriverKey' wants exactly 4 characters");
        } else if (k == "wirelessmodes") {
            // The modes in the file replace the earlier set, so the bits are cleared before the
            // names are added: "b, g" ends as kModeB | kModeG. A value with no names leaves 0 and
            // is refused after the loop.
            a.supportedModes = 0;
            for (const std::string& m : SplitText(ToLowerText(e.value), ',')) {
                if (m == "b")
                    a.supportedModes |= kModeB;
                else if (m == "g")
                    a.supportedModes |= kModeG;
                else if (m == "a")
                    a.supportedModes |= kModeA;
                else if (m == "n")
                    a.supportedModes |= kModeN24;
                else if (m == "n5")
                    a.supportedModes |= kModeN5;
                else
                    return r.Fail(e.line, "'WirelessModes' knows b, g, a, n and n5, not '" + m + "'");
            }
            if (a.supportedModes == 0) ok = r.Fail(e.line, "'WirelessModes' names no mode");
        } else if (k == "apcapable")
            ok = r.Bool(e, a.apCapable);
        else if (k == "wmm")
            ok = r.Bool(e, a.wmm);
        else if (k == "hostednetwork")
            ok = r.Bool(e, a.hostedNetwork);
        else if (k == "powersavemode")
            ok = r.Int(e, 0, 3, a.powerSaveMode);
        else if (k == "wmmqos")
            ok = r.Bool(e, a.wmmQos);
        else if (k == "hostednetworkguid")
            ok = r.Text(e, 49, a.hostedGuid);
        else if (k == "hostednetworkmac")
            ok = r.Mac(e, a.hostedMac);
        else if (k == "radioswitchoff")
            ok = r.Bool(e, a.radioSwitchOff);
        else if (k == "channelplan")
            ok = r.Int(e, 0, 15, a.channelPlan);
        else if (k == "channels") {
            a.channels.clear();
            for (const std::string& part : SplitText(e.value, ',')) {
                size_t dash = part.find('-');
                char* end = nullptr;
                long first = std::strtol(part.c_str(), &end, 10);
                long last = first;
                // For "1-11" the first call stops at the dash and gives 1, and this one reads 11
                // and moves end behind it. For "36" there is no dash, last stays equal to first
                // and the range is one channel long. "5-" gives last = 0 and fails because first
                // is then greater.
                if (dash != std::string::npos) last = std::strtol(part.c_str() + dash + 1, &end, 10);
                if (*end != '\0' || first < 1 || last > 196 || first > last)
                    return r.Fail(e.line, "'Channels' wants numbers and ranges like 1-11,36, not '" + part + "'");
                // The 64 is a limit for the whole list, not for one range: "1-196" keeps channels
                // 1 to 64. Channels are added in the order of the file and a repeated one is
                // stored again.
                for (long c = first; c <= last && a.channels.size() < 64; ++c)
                    a.channels.push_back(static_cast<int>(c));
            }
        } else if (k == "connectdelayms")
            ok = r.Int(e, 0, 60000, a.connectDelayMs);
        else if (k == "scanms")
            ok = r.Int(e, 0, 10000, a.scanMs);
        else if (k == "scanrefreshms")
            ok = r.Int(e, 0, 600000, a.scanRefreshMs);
        else if (k == "wpsstepms")
            ok = r.Int(e, 0, 60000, a.wpsStepMs);
        else if (k == "zeroconfigservice")
            ok = r.Bool(e, a.zeroConfigService);
        else if (k == "hostedaddressdelayms")
            ok = r.Int(e, -1, 3600000, a.hostedAddressDelayMs);
        else if (k == "dhcpreturndelayms")
            ok = r.Int(e, -1, 3600000, a.dhcpReturnDelayMs);
        else if (k == "aplivetime")
            ok = r.Int(e, 0, 100000000, a.apLiveTime);
        else if (k == "txpowerrange") {
            const std::vector<std::string> parts = SplitText(e.value, ',');
            char* end1 = nullptr;
            char* end2 = nullptr;
            // With a wrong number of parts nothing is indexed and both end pointers stay null. The
            // condition below must therefore test the number of parts first, before it reads
            // through end1 and end2.
            const long low = parts.size() == 2 ? std::strtol(parts[0].c_str(), &end1, 10) : 0;
            const long high = parts.size() == 2 ? std::strtol(parts[1].c_str(), &end2, 10) : -1;
            if (parts.size() != 2 || *end1 != '\0' || *end2 != '\0' || low > high || low < -100 || high > 100)
                return r.Fail(e.line, "'TxPowerRange' wants min,max in dBm, like -1,20");
            a.txPowerMinDbm = static_cast<int>(low);
            a.txPowerMaxDbm = static_cast<int>(high);
        } else
            ok = r.Unknown(e, s.name);
        if (!ok) return false;
    }
    return true;
}

// The caller sets a.id before this call, because the description falls back on it. Guid is the one
// key that must be given.
bool ParseOtherAdapter(const IniSection& s, ValueReader& r, OtherAdapterConfig& a)
{
    for (const IniEntry& e : s.entries) {
        const std::string k = ToLowerText(e.key);
        bool ok = true;
        if (k == "description")
            ok = r.Text(e, 199, a.description);
        else if (k == "guid")
            ok = ReadGuid(r, e, a.guid);
        else if (k == "driverfile")
            ok = r.Text(e, 49, a.driverFile);
        else if (k == "removed")
            ok = r.Bool(e, a.removed);
        else if (k == "nativewifi")
            ok = r.Bool(e, a.nativeWifi);
        else
            ok = r.Unknown(e, s.name);
        if (!ok) return false;
    }
    if (a.guid.empty()) return r.Fail(s.line, "[" + s.name + "] has no Guid");
    // The id stands in for a missing description, cut to the 199 characters that the 'Description'
    // key itself allows.
    if (a.description.empty()) a.description = a.id.substr(0, 199);
    return true;
}

// "1*, 2*, 5.5, 11": rates in Mbit/s, a star marks a basic rate; kept in units of 500 kbit/s
// with bit 15 for basic, as the service's rate set holds them.
bool ReadRates(ValueReader& r, const IniEntry& e, std::vector<unsigned short>& rates)
{
    // The default rates are replaced, not extended.
    rates.clear();
    std::string rest = e.value;
    while (!rest.empty()) {
        // The list is cut here by hand and not by SplitText, so an empty item stays visible:
        // "1,,2" reaches the check below with an empty text and fails, where SplitText would have
        // dropped it.
        size_t comma = rest.find(',');
        std::string item = TrimText(rest.substr(0, comma));
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
        bool basic = !item.empty() && item.back() == '*';
        // The star must go before strtod runs, or it would be left over behind the number and fail
        // the *end test.
        if (basic) item.pop_back();
        char* end = nullptr;
        double mbps = std::strtod(item.c_str(), &end);
        if (item.empty() || *end || mbps < 0.5 || mbps > 63.5)
            return r.Fail(e.line, "'Rates' holds rates in Mbit/s from 0.5 to 63.5, not '" + item + "'");
        // Adding 0.5 before the cast rounds to the nearest unit: 5.5 gives 11.5 and is stored as
        // 11. "11*" gives 22 with bit 15 set, 0x8016. The upper limit of 63.5 gives 127, so the
        // rate stays within the low seven bits, well clear of the flag.
        rates.push_back(static_cast<unsigned short>(static_cast<int>(mbps * 2 + 0.5) | (basic ? 0x8000 : 0)));
    }
    if (rates.empty() || rates.size() > 126) return r.Fail(e.line, "'Rates' names 1 to 126 rates");
    return true;
}

// The keys may come in any order, so the loop checks each value only by itself. Whatever depends
// on two keys, such as the WEP key length and 'Security', waits until the loop is done. The have
// flags record that a key was given, which the config alone would not show.
bool ParseNetwork(const IniSection& s, ValueReader& r, NetworkConfig& n)
{
    bool haveSsid = false;
    std::string meshId; // Type = mesh
    bool haveBssid = false;
    int wepKeysGiven = 0;
    // Starts at zero, so a WEP key that is not in the file has length 0 and fails the length check
    // after the loop.
    int keyLengths[4] = {};
    for (const IniEntry& e : s.entries) {
        const std::string k = ToLowerText(e.key);
        const std::string v = ToLowerText(e.value);
        bool ok = true;
        if (k == "ssid") {
            ok = r.Text(e, 32, n.ssid);
            if (ok && n.ssid.empty()) ok = r.Fail(e.line, "'SSID' must not be empty");
            haveSsid = true;
        } else if (k == "hidden")
            ok = r.Bool(e, n.hidden);
        else if (k == "bssid") {
            ok = r.Mac(e, n.bssid);
            haveBssid = true;
        } else if (k == "channel")
            ok = r.Int(e, 1, 196, n.channel);
        else if (k == "signal")
            ok = r.Int(e, 0, 100, n.signal);
        else if (k == "rssi")
            ok = r.Int(e, -100, -1, n.rssi);
        else if (k == "rates")
            ok = ReadRates(r, e, n.rates);
        else if (k == "type") {
            if (v == "infrastructure")
                n.adhoc = false;
            else if (v == "adhoc")
                n.adhoc = true;
            else if (v == "mesh")
                n.mesh = true;
            else
                ok = r.Fail(e.line, "'Type' is infrastructure, adhoc or mesh, not '" + e.value + "'");
        } else if (k == "meshid") {
            ok = r.Text(e, 32, meshId);
            if (ok && meshId.empty()) ok = r.Fail(e.line, "'MeshId' must not be empty");
        } else if (k == "security") {
            if (v == "open")
                n.security = NetworkSecurity::Open;
            else if (v == "wep64")
                n.security = NetworkSecurity::Wep64;
            else if (v == "wep128")
                n.security = NetworkSecurity::Wep128;
            else if (v == "wpa-psk")
                n.security = NetworkSecurity::WpaPsk;
            else if (v == "wpa2-psk")
                n.security = NetworkSecurity::Wpa2Psk;
            else if (v == "wpa-wpa2-psk")
                n.security = NetworkSecurity::WpaWpa2Psk;
            else if (v == "wpa-8021x")
                n.security = NetworkSecurity::Wpa8021x;
            else if (v == "wpa2-8021x")
                n.security = NetworkSecurity::Wpa28021x;
            else if (v == "wep-8021x")
                n.security = NetworkSecurity::Wep8021x;
            else
                ok = r.Fail(
                    e.line,
                    "unknown security '" + e.value +
                        "' (open, wep64, wep128, wpa-psk, wpa2-psk, wpa-wpa2-psk, wpa-8021x, wpa2-8021x, wep-8021x)");
        } else if (k == "cipher") {
            if (v == "tkip")
                n.ciphers = kCipherTkip;
            else if (v == "aes")
                n.ciphers = kCipherAes;
            else if (v == "tkip+aes")
                n.ciphers = kCipherTkip | kCipherAes;
            else
                ok = r.Fail(e.line, "'Cipher' is tkip, aes or tkip+aes, not '" + e.value + "'");
        } else if (k.size() == 7 && k.compare(0, 6, "wepkey") == 0 && k[6] >= '0' && k[6] <= '3') {
            // The condition above has made sure that the last character is 0 to 3, so the index
            // fits the arrays: "WepKey2" gives 2. 'WepKeyIndex' has 11 letters and cannot match
            // here.
            int index = k[6] - '0';
            // ParseHexBytes also accepts other even lengths, so the length is tested as well: 10
            // digits are 5 bytes, 26 are 13. Which of the two is right depends on 'Security',
            // which may still follow.
            if (!ParseHexBytes(e.value, n.wepKeys[index], keyLengths[index]) ||
                (keyLengths[index] != 5 && keyLengths[index] != 13))
                ok = r.Fail(e.line, "'" + e.key + "' wants 10 or 26 hexadecimal digits");
            ++wepKeysGiven;
        } else if (k == "wepkeyindex")
            ok = r.Int(e, 0, 3, n.wepKeyIndex);
        else if (k == "wepauth") {
            if (v == "open")
                n.wepShared = false;
            else if (v == "shared")
                n.wepShared = true;
            else
                ok = r.Fail(e.line, "'WepAuth' is open or shared, not '" + e.value + "'");
        } else if (k == "setupsecret") {
            ok = r.Text(e, 63, n.setupSecret);
            if (ok && n.setupSecret.empty()) ok = r.Fail(e.line, "'SetupSecret' must not be empty");
        } else if (k == "passphrase") {
            ok = r.Text(e, 63, n.passphrase);
            if (ok && n.passphrase.size() < 8) ok = r.Fail(e.line, "'Passphrase' needs 8 to 63 characters");
        } else if (k == "identities") {
            for (const std::string& item : SplitText(e.value, ',')) {
                NetworkIdentity id;
                // Only the first colon separates: "user1:a:b" is the identity "user1" with the
                // password "a:b". Without a colon the whole item is the identity and the password
                // keeps its default. A comma always ends the item, so a password cannot contain
                // one.
                size_t colon = item.find(':');
                id.identity = TrimText(item.substr(0, colon));
                if (colon != std::string::npos) id.password = TrimText(item.substr(colon + 1));
                n.identities.push_back(id);
            }
        } else if (k == "eap") {
            static const char* const kMethods[] = {"md5", "gtc", "tls", "leap", "ttls", "peap", "fast"};
            bool known = false;
            for (const char* method : kMethods) known = known || v == method;
            // Stores the lower-cased name, so code that reads eap can compare it with these
            // spellings directly.
            if (known)
                n.eap = v;
            else
                ok = r.Fail(e.line, "'Eap' is md5, gtc, tls, leap, ttls, peap or fast, not '" + e.value + "'");
        } else if (k == "serverca") {
            ok = r.Text(e, 100, n.serverCa);
        } else if (k == "serveraid") {
            ok = r.Text(e, 100, n.serverAid);
        } else if (k == "portauthstate") {
            ok = r.Int(e, 0, 65535, n.portAuthState);
        } else if (k == "phy") {
            if (v == "b")
                n.phy = PhyKind::B;
            else if (v == "g")
                n.phy = PhyKind::G;
            else if (v == "a")
                n.phy = PhyKind::A;
            else if (v == "n")
                n.phy = PhyKind::N24;
            else if (v == "n5")
                n.phy = PhyKind::N5;
            else
                ok = r.Fail(e.line, "'Phy' is b, g, a, n or n5, not '" + e.value + "'");
        } else if (k == "wps") {
            // "none" is accepted and sets nothing. The flags are only ever switched on here, so
            // "pbc, pin" gives both methods.
            for (const std::string& m : SplitText(v, ',')) {
                if (m == "pbc")
                    n.wpsPushButton = true;
                else if (m == "pin")
                    n.wpsPin = true;
                else if (m != "none")
                    return r.Fail(e.line, "'Wps' lists pbc and pin, not '" + m + "'");
            }
        } else if (k == "wpspbcarmed")
            ok = r.Bool(e, n.wpsPbcArmed);
        else if (k == "wpsappin") {
            ok = r.Text(e, 8, n.wpsApPin);
            if (ok && n.wpsApPin.size() != 8) ok = r.Fail(e.line, "'WpsApPin' wants 8 digits");
        } else if (k == "wpsacceptsdevicepin")
            ok = r.Bool(e, n.wpsAcceptsDevicePin);
        else if (k == "wpsenrolleepin") {
            ok = r.Text(e, 8, n.wpsEnrolleePin);
            if (ok && n.wpsEnrolleePin.size() != 8) ok = r.Fail(e.line, "'WpsEnrolleePin' wants 8 digits");
        }
        else if (k == "address" || k == "mask" || k == "gateway" || k == "dns") {
            // All four keys share one check, made before any of the fields is written.
            if (!IsValidIpv4(e.value))
                return r.Fail(e.line, "'" + e.key + "' wants an address like 192.168.1.10, not '" + e.value + "'");
            if (k == "address")
                n.address = e.value;
            else if (k == "mask")
                n.mask = e.value;
            else if (k == "gateway")
                n.gateway = e.value;
            else
                n.dns = e.value;
        } else
            ok = r.Unknown(e, s.name);
        if (!ok) return false;
    }
    if (n.mesh) {
        // A mesh network is named by its mesh ID alone.
        if (meshId.empty()) return r.Fail(s.line, "[" + s.name + "] is a mesh network and needs a MeshId");
        if (haveSsid) return r.Fail(s.line, "[" + s.name + "] is a mesh network: its name is MeshId, not SSID");
        // From here on the mesh ID is the network's ssid, and setting haveSsid lets it pass the
        // check for a missing SSID below.
        n.ssid = meshId;
        haveSsid = true;
    } else if (!meshId.empty())
        return r.Fail(s.line, "[" + s.name + "] has a MeshId but is not Type = mesh");
    if (!haveSsid) return r.Fail(s.line, "[" + s.name + "] has no SSID");
    if (!haveBssid) return r.Fail(s.line, "[" + s.name + "] has no BSSID");
    // Overrides whatever 'Security', 'WepAuth' and 'WepKeyIndex' said, in any order. This branch
    // must come before the IsWep test: the kind set here would otherwise ask for a WepKey that
    // such a section need not have.
    if (!n.setupSecret.empty()) {
        // The key is per joining adapter (decided at the link); the kind is fixed.
        n.security = NetworkSecurity::Wep64;
        n.wepShared = false;
        n.wepKeyIndex = 0;
        n.wepKeyLength = 5;
    } else if (n.IsWep()) {
        // Only the key that 'WepKeyIndex' selects has to fit; the other slots may be empty or of
        // the other length. With wep128 and WepKeyIndex = 1, WepKey1 must have 26 digits. A key
        // that was not given has length 0 and gets the same message.
        int want = n.security == NetworkSecurity::Wep64 ? 5 : 13;
        if (keyLengths[n.wepKeyIndex] != want)
            return r.Fail(s.line, "[" + s.name + "] needs WepKey" + std::to_string(n.wepKeyIndex) + " of " +
                                      std::to_string(want * 2) + " hexadecimal digits");
        n.wepKeyLength = want;
    }
    if (n.IsPsk() && n.passphrase.empty()) return r.Fail(s.line, "[" + s.name + "] needs a Passphrase");
    if (n.Is8021x() && n.identities.empty()) return r.Fail(s.line, "[" + s.name + "] needs Identities");
    (void)wepKeysGiven;
    return true;
}

// Mac is the one required key; the times and the aid keep their defaults when absent.
bool ParseClient(const IniSection& s, ValueReader& r, SoftApClientConfig& c)
{
    bool haveMac = false;
    for (const IniEntry& e : s.entries) {
        const std::string k = ToLowerText(e.key);
        bool ok = true;
        if (k == "mac") {
            ok = r.Mac(e, c.mac);
            haveMac = true;
        } else if (k == "joinafterms")
            ok = r.Int(e, 0, 3600000, c.joinAfterMs);
        else if (k == "aid")
            ok = r.Int(e, 1, 2007, c.aid);
        else if (k == "idlems")
            ok = r.Int(e, 0, 100000000, c.idleMs);
        else
            ok = r.Unknown(e, s.name);
        if (!ok) return false;
    }
    if (!haveMac) return r.Fail(s.line, "[" + s.name + "] has no Mac");
    return true;
}

bool ParseConnection(const IniSection& s, ValueReader& r, ConnectionConfig& c)
{
    for (const IniEntry& e : s.entries) {
        const std::string k = ToLowerText(e.key);
        bool ok = true;
        if (k == "name")
            ok = r.Text(e, 127, c.name);
        else if (k == "device")
            ok = r.Text(e, 127, c.device);
        else if (k == "status")
            ok = r.Int(e, 0, 100, c.status);
        else if (k == "wired")
            ok = r.Bool(e, c.wired);
        else if (k == "usable")
            ok = r.Bool(e, c.usable);
        else if (k == "speedmbps")
            ok = r.Int(e, 0, 100000, c.speedMbps);
        else
            ok = r.Unknown(e, s.name);
        if (!ok) return false;
    }
    if (c.name.empty()) return r.Fail(s.line, "[" + s.name + "] has no Name");
    return true;
}

// Action is required and At is not. The action is parsed while the file loads, so a bad one is
// reported with its line at once and not when the event falls due.
bool ParseEvent(const IniSection& s, ValueReader& r, EventConfig& ev)
{
    bool haveAction = false;
    for (const IniEntry& e : s.entries) {
        const std::string k = ToLowerText(e.key);
        bool ok = true;
        if (k == "at")
            ok = r.Int(e, 0, 86400000, ev.atMs);
        else if (k == "action") {
            std::string reason;
            // ParseAction knows nothing of files or lines; Fail puts them in front of its reason.
            if (!ParseAction(e.value, ev.action, reason)) return r.Fail(e.line, reason);
            haveAction = true;
        } else
            ok = r.Unknown(e, s.name);
        if (!ok) return false;
    }
    if (!haveAction) return r.Fail(s.line, "[" + s.name + "] has no Action");
    return true;
}

// Serves [Sharing], [Bridge], [Certificates] and [Logon]. Each branch tests the section together
// with the key, so a key that belongs to one section is unknown in the others. The values go
// straight into the Scenario, and a repeated section changes only the keys it names.
bool ParseSimpleSection(const IniSection& s, ValueReader& r, Scenario& sc)
{
    const std::string name = ToLowerText(s.name);
    for (const IniEntry& e : s.entries) {
        const std::string k = ToLowerText(e.key);
        bool ok = true;
        if (name == "sharing" && k == "serviceready")
            ok = r.Bool(e, sc.sharingServiceReady);
        else if (name == "bridge" && k == "status")
            ok = r.Int(e, 0, 1000, sc.bridgeStatus);
        else if (name == "bridge" && k == "flag")
            ok = r.Int(e, 0, 1000, sc.bridgeFlag);
        else if (name == "bridge" && k == "answer")
            ok = r.Bool(e, sc.bridgeAnswers);
        else if (name == "certificates" && k == "user") {
            // "A|B" becomes the pair A and B, and an item without a bar gets an empty second text.
            // The pairs are added to those already there, whereas 'CA' and 'PacFiles' replace
            // their lists.
            for (const std::string& item : SplitText(e.value, ',')) {
                size_t bar = item.find('|');
                sc.userCertificates.emplace_back(TrimText(item.substr(0, bar)),
                                                 bar == std::string::npos ? "" : TrimText(item.substr(bar + 1)));
            }
        } else if (name == "certificates" && k == "ca")
            sc.caCertificates = SplitText(e.value, ',');
        else if (name == "certificates" && k == "pacfiles") {
            // name:aid; a name alone has the A-ID "A-ID-<its place from 1>".
            sc.pacFiles.clear();
            // pacFiles and pacAids belong together by index, so both are cleared here and both
            // grow by one for each item.
            sc.pacAids.clear();
            for (const std::string& item : SplitText(e.value, ',')) {
                size_t colon = item.find(':');
                sc.pacFiles.push_back(TrimText(item.substr(0, colon)));
                // The name has been added just above, so size() is already its place counted from
                // 1. "x, y:K" gives the A-IDs "A-ID-1" and "K".
                sc.pacAids.push_back(colon == std::string::npos ? "A-ID-" + std::to_string(sc.pacFiles.size())
                                                                : TrimText(item.substr(colon + 1)));
            }
        } else if (name == "logon" && k == "user")
            sc.logonUser = e.value;
        else if (name == "logon" && k == "password")
            sc.logonPassword = e.value;
        else if (name == "logon" && k == "domain")
            sc.logonDomain = e.value;
        else
            ok = r.Unknown(e, s.name);
        if (!ok) return false;
    }
    return true;
}

// The prefix must be given in lower case, since only the name is converted. The id is cut from the
// original name and keeps its letter case: "Network: Home" gives "Home". On a mismatch id is not
// touched, which lets the chain of tests in ParseScenarioText share one variable.
bool SectionIs(const std::string& name, const char* prefix, std::string& id)
{
    std::string lower = ToLowerText(name);
    std::string p = prefix;
    if (lower.compare(0, p.size(), p) != 0) return false;
    id = TrimText(name.substr(p.size()));
    return true;
}
} // namespace

// The first word chooses the action, in any letter case, and the number of words after it is
// checked. On false, reason says why and action may be half filled, so it must be used only after
// true. Repeated blanks between words do not count, because SplitText drops empty parts.
bool ParseAction(const std::string& text, SimAction& action, std::string& reason)
{
    std::vector<std::string> words = SplitText(text, ' ');
    if (words.empty()) {
        reason = "empty action";
        return false;
    }
    const std::string verb = ToLowerText(words[0]);
    auto wantArgs = [&](size_t count, const char* form) {
        // words also holds the verb, hence the one more: "signal Home 40" has three words for a
        // count of 2.
        if (words.size() == count + 1) return true;
        reason = std::string("action '") + verb + "' is written '" + form + "'";
        return false;
    };
    // Clears what the caller's action held before, so fields that a verb does not set have their
    // defaults.
    action = SimAction();
    if (verb == "unplug") {
        action.kind = ActionKind::Unplug;
        return wantArgs(0, "unplug");
    }
    if (verb == "replug") {
        action.kind = ActionKind::Replug;
        return wantArgs(0, "replug");
    }
    if (verb == "radio-off") {
        action.kind = ActionKind::HardwareRadioOff;
        return wantArgs(0, "radio-off");
    }
    if (verb == "radio-on") {
        action.kind = ActionKind::HardwareRadioOn;
        return wantArgs(0, "radio-on");
    }
    if (verb == "counters-reset") {
        action.kind = ActionKind::CountersReset;
        return wantArgs(0, "counters-reset");
    }
    if (verb == "driver-event") {
        action.kind = ActionKind::DriverEvent;
        if (!wantArgs(1, "driver-event <code>")) return false;
        char* end = nullptr;
        long code = std::strtol(words[1].c_str(), &end, 10);
        // A word is never empty here, so when strtol finds no digits end stays on the first
        // character and the text is refused. The same test guards the other numbers of this
        // function.
        if (*end != '\0' || code < 0 || code > 0xFFFF) {
            reason = "driver-event wants a code from 0 to 65535";
            return false;
        }
        action.value = static_cast<int>(code);
        return true;
    }
    if (verb == "port-auth") {
        // What ZX_GetPort_Auth_State answers from now on.
        action.kind = ActionKind::PortAuth;
        if (!wantArgs(1, "port-auth <state>")) return false;
        char* end = nullptr;
        long state = std::strtol(words[1].c_str(), &end, 10);
        if (*end != '\0' || state < 0 || state > 0xFFFF) {
            reason = "port-auth wants a state from 0 to 65535";
            return false;
        }
        action.value = static_cast<int>(state);
        return true;
    }
    if (verb == "zero-config-service") {
        // Windows Zero Configuration's service stops or starts while the program runs.
        action.kind = ActionKind::ZeroConfigService;
        if (!wantArgs(1, "zero-config-service on|off")) return false;
        const std::string state = ToLowerText(words[1]);
        if (state != "on" && state != "off") {
            reason = "zero-config-service is on or off";
            return false;
        }
        action.value = state == "on" ? 1 : 0;
        return true;
    }
    if (verb == "ccx-password") {
        // The rest of the line is the password, blanks included.
        action.kind = ActionKind::CcxPassword;
        // Goes back to the raw text, because splitting has lost the number of blanks:
        // "ccx-password a  b" must keep both blanks between a and b. The search uses words[0] and
        // not verb, since the lower-cased verb might not occur in the text. When nothing follows
        // the verb, start is npos.
        const size_t start = text.find_first_not_of(' ', text.find(words[0]) + words[0].size());
        if (start == std::string::npos) {
            reason = "action 'ccx-password' is written 'ccx-password <text>'";
            return false;
        }
        action.text = TrimText(text.substr(start));
        return true;
    }
    if (verb == "wps-button") {
        action.kind = ActionKind::WpsButton;
        return wantArgs(0, "wps-button");
    }
    if (verb == "link-loss") {
        action.kind = ActionKind::LinkLoss;
        // The time is optional; without it value keeps its default from SimAction. Since one word
        // returns here, wantArgs below only has to refuse more than one argument.
        if (words.size() == 1) return true;
        if (!wantArgs(1, "link-loss [milliseconds]")) return false;
        char* end = nullptr;
        long ms = std::strtol(words[1].c_str(), &end, 10);
        if (*end != '\0' || ms < 0 || ms > 3600000) {
            reason = "link-loss wants milliseconds from 0 to 3600000";
            return false;
        }
        action.value = static_cast<int>(ms);
        return true;
    }
    if (verb == "wps-outcome") {
        action.kind = ActionKind::WpsOutcome;
        if (!wantArgs(1, "wps-outcome success|success+overlap|overlap|timeout|fail|upnp-fail")) return false;
        action.outcome = ToLowerText(words[1]);
        if (action.outcome != "success" && action.outcome != "success+overlap" && action.outcome != "overlap" &&
            action.outcome != "timeout" && action.outcome != "fail" && action.outcome != "upnp-fail") {
            reason = "wps-outcome is success, success+overlap, overlap, timeout, fail or upnp-fail";
            return false;
        }
        return true;
    }
    if (verb == "client-join" || verb == "client-leave") {
        action.kind = verb == "client-join" ? ActionKind::ClientJoin : ActionKind::ClientLeave;
        if (!wantArgs(1, "client-join|client-leave <mac>")) return false;
        if (!ParseMacAddress(words[1], action.mac)) {
            reason = "'" + words[1] + "' is not a MAC address";
            return false;
        }
        return true;
    }
    if (verb == "signal") {
        action.kind = ActionKind::Signal;
        if (!wantArgs(2, "signal <network> <percent>")) return false;
        // The network is kept as written, with its letter case, and is not compared with the
        // [Network:] sections here. As the words are split at blanks, the name in an action cannot
        // contain one.
        action.network = words[1];
        char* end = nullptr;
        long v = std::strtol(words[2].c_str(), &end, 10);
        if (*end != '\0' || v < 0 || v > 100) {
            reason = "signal wants a percent from 0 to 100";
            return false;
        }
        action.value = static_cast<int>(v);
        return true;
    }
    if (verb == "network-off" || verb == "network-on") {
        action.kind = verb == "network-off" ? ActionKind::NetworkOff : ActionKind::NetworkOn;
        if (!wantArgs(1, "network-off|network-on <network>")) return false;
        action.network = words[1];
        return true;
    }
    if (verb == "roam") {
        action.kind = ActionKind::Roam;
        if (!wantArgs(1, "roam <network>")) return false;
        action.network = words[1];
        return true;
    }
    reason = "unknown action '" + words[0] + "'";
    return false;
}

// scenario is reset at the start and filled only at the very end, so after a failure it holds the
// defaults and never a half-read file. After success error is empty.
bool ParseScenarioText(const std::string& text, const std::string& fileName, Scenario& scenario, std::string& error)
{
    scenario = Scenario();
    std::vector<IniSection> sections;
    IniError iniError;
    if (!ParseIniText(text, sections, iniError)) {
        // The same form as ValueReader::Fail, so errors of the INI syntax and errors of values
        // read alike.
        error = fileName + "(" + std::to_string(iniError.line) + "): " + iniError.message;
        return false;
    }
    ValueReader reader(fileName, error);
    Scenario parsed;
    bool ok = true;
    bool haveAdapter = false;
    std::vector<int> otherAdapterLines;
    for (const IniSection& s : sections) {
        std::string id;
        if (EqualsNoCase(s.name, "Adapter")) {
            // The number of other adapters listed so far is the place of the simulated one among
            // them: with two [OtherAdapter:] sections ahead of it, the position is 2. Only the
            // first [Adapter] section sets it.
            if (!haveAdapter) parsed.adapterPosition = parsed.otherAdapters.size();
            haveAdapter = true;
            ok = ParseAdapter(s, reader, parsed.adapter);
        } else if (SectionIs(s.name, "otheradapter:", id)) {
            OtherAdapterConfig a;
            a.id = id;
            ok = ParseOtherAdapter(s, reader, a);
            for (const OtherAdapterConfig& other : parsed.otherAdapters) {
                // The new adapter is not in the list yet, so it is not compared with itself.
                // Testing ok first keeps the first message: without it a later match would
                // overwrite the error from ParseOtherAdapter.
                if (ok && (EqualsNoCase(other.id, id) || EqualsNoCase(other.guid, a.guid)))
                    ok = reader.Fail(s.line,
                                     "[" + s.name + "] repeats the id or Guid of [OtherAdapter:" + other.id + "]");
            }
            // Tested before the adapter is added, so exactly kMaxOtherAdapters are allowed and the
            // next one fails.
            if (ok && parsed.otherAdapters.size() >= kMaxOtherAdapters)
                ok =
                    reader.Fail(s.line, "more than " + std::to_string(kMaxOtherAdapters) + " [OtherAdapter:] sections");
            parsed.otherAdapters.push_back(a);
            // Grows in step with otherAdapters, so that the check at the end can still name the
            // line of the section at fault.
            otherAdapterLines.push_back(s.line);
        } else if (SectionIs(s.name, "network:", id)) {
            NetworkConfig n;
            n.id = id;
            ok = ParseNetwork(s, reader, n);
            for (const NetworkConfig& other : parsed.networks) {
                // A set-up network's access point offers its own network under the same BSSID.
                const bool setupPair = other.setupSecret.empty() != n.setupSecret.empty();
                if (ok && (EqualsNoCase(other.id, id) || (other.bssid == n.bssid && !setupPair)))
                    ok = reader.Fail(s.line, "[" + s.name + "] repeats the id or BSSID of [Network:" + other.id + "]");
            }
            parsed.networks.push_back(n);
        } else if (SectionIs(s.name, "softapclient:", id)) {
            SoftApClientConfig c;
            c.id = id;
            ok = ParseClient(s, reader, c);
            parsed.clients.push_back(c);
        } else if (SectionIs(s.name, "connection:", id)) {
            ConnectionConfig c;
            c.id = id;
            ok = ParseConnection(s, reader, c);
            parsed.connections.push_back(c);
        } else if (SectionIs(s.name, "event:", id)) {
            EventConfig ev;
            ev.id = id;
            ok = ParseEvent(s, reader, ev);
            parsed.events.push_back(ev);
        } else if (EqualsNoCase(s.name, "Sharing") || EqualsNoCase(s.name, "Bridge") ||
                   EqualsNoCase(s.name, "Certificates") || EqualsNoCase(s.name, "Logon"))
            ok = ParseSimpleSection(s, reader, parsed);
        else
            ok = reader.Fail(s.line, "unknown section [" + s.name + "]");
        // The one exit for all section parsers. The branches above may already have stored a
        // faulty entry in parsed, which does not matter because parsed is dropped here.
        if (!ok) return false;
    }
    // back() is valid because more than 10 connections mean that more than 10 sections were read.
    // The error gives the line of the last section in the file, whatever its kind.
    if (parsed.connections.size() > 10) return reader.Fail(sections.back().line, "more than 10 [Connection:] sections");
    // Checked at the end: the [Adapter] may come after them.
    for (size_t i = 0; i < parsed.otherAdapters.size(); ++i) {
        // Without an [Adapter] section this compares with the default Guid, so an other adapter
        // cannot take that one either.
        if (EqualsNoCase(parsed.otherAdapters[i].guid, parsed.adapter.guid))
            return reader.Fail(otherAdapterLines[i], "[OtherAdapter:" + parsed.otherAdapters[i].id +
                                                         "] has the Guid of the simulated adapter");
    }
    scenario = parsed;
    error.clear();
    return true;
}

// The path also serves as the file name in the error messages. A file that cannot be opened gives
// a message without a line number.
bool LoadScenarioFile(const std::string& path, Scenario& scenario, std::string& error)
{
    // Needed here as well, because ParseScenarioText, which does the same, is not reached when the
    // file cannot be opened.
    scenario = Scenario();
    // Binary mode hands the bytes over as they are stored, so carriage returns reach ParseIniText
    // too.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot open the scenario file";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseScenarioText(text.str(), path, scenario, error);
}
