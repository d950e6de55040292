/*
 * Supplies the comparisons for sorting profile and network rows by text, channel number or signal.
 * Each ascending order has a descending twin with the operands' test turned round, not negated.
 * Equal rows therefore give false in both, which a standard sort requires of its comparison.
 */
#include "skinui/ListRowOrder.h"

#include <mbstring.h>

namespace {

// The casts are needed because _mbscmp takes unsigned characters; it returns a negative, zero or
// positive value, which the callers compare with 0.
int CompareTexts(const CString& a, const CString& b)
{
    return _mbscmp(reinterpret_cast<const unsigned char*>(a.GetString()),
                   reinterpret_cast<const unsigned char*>(b.GetString()));
}

} // namespace

bool LessByName(const ProfileListEntry& a, const ProfileListEntry& b) { return CompareTexts(a.name, b.name) < 0; }
bool GreaterByName(const ProfileListEntry& a, const ProfileListEntry& b) { return CompareTexts(a.name, b.name) > 0; }

bool LessBySsid(const ProfileListEntry& a, const ProfileListEntry& b) { return CompareTexts(a.ssid, b.ssid) < 0; }
bool GreaterBySsid(const ProfileListEntry& a, const ProfileListEntry& b) { return CompareTexts(a.ssid, b.ssid) > 0; }
bool LessBySsid(const NetworkListEntry& a, const NetworkListEntry& b) { return CompareTexts(a.ssid, b.ssid) < 0; }
bool GreaterBySsid(const NetworkListEntry& a, const NetworkListEntry& b) { return CompareTexts(a.ssid, b.ssid) > 0; }

int ChannelNumber(const char* text)
{
    int number = 0;
    // "11" grows from 1 to 11, and "6x" stops at 6. A null text fails the first test and gives 0.
    for (const char* digit = text; digit && *digit >= '0' && *digit <= '9'; ++digit) {
        // A channel has at most three digits; a longer text stops growing instead of overflowing.
        if (number > 100000) break;
        // The check above lets at most 100000 through to this step, so the result cannot exceed
        // 1000009 and fits an int.
        number = number * 10 + (*digit - '0');
    }
    return number;
}

bool LessByChannel(const NetworkListEntry& a, const NetworkListEntry& b)
{
    return ChannelNumber(a.channelText) < ChannelNumber(b.channelText);
}
bool GreaterByChannel(const NetworkListEntry& a, const NetworkListEntry& b)
{
    return ChannelNumber(a.channelText) > ChannelNumber(b.channelText);
}

bool LessBySignal(const NetworkListEntry& a, const NetworkListEntry& b) { return a.signal < b.signal; }
bool GreaterBySignal(const NetworkListEntry& a, const NetworkListEntry& b) { return a.signal > b.signal; }
