/*
 * Stateless lookups and conversions for radio settings: list positions and region rows become
 * channel-plan, preamble and rate codes, thresholds are forced into range, and hex text is
 * filtered and turned into bytes. The list index checks share SafeIndex, which swaps a bad index
 * for a fallback and reports it, whereas the plan name and region code lookups answer a bad one
 * with null or -1. Rate flags are converted both ways, by DataRatePosition and RatesForPosition.
 */
#include "station/RadioSettingTables.h"

#include <cctype>
#include <cstring>

namespace {

const char* const kChannelPlanNames[kChannelPlanCount] = {"FCC",   "IC",  "ETSI", "Spain", "France",
                                                          "MKK",   "MKK1", "Israel", "TELEC", "Default"};

// The channel-plan code of each row of g_RegulatoryNames, in its order.
const unsigned char kRegionPlanCodes[kRegionCount] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, // the nine plan standards
    0, 0, // African, Australia
    2, // Belgium
    0, // Canada
    2, // China
    0, // Colombia
    2, 2, 2, 2, // Czech Republic, Egypt, Europe, France
    7, // Gaza Strip
    2, 2, // Germany, Greece
    0, // Hong Kong
    2, 2, 2, // India, Israel, Italy
    5, // Japan(MKK)
    6, // Japan(MKK1)
    2, 2, // Korea, Luxembourg
    0, // Malaysia
    2, 2, // Mexico, Netherlands
    0, // New Zealand
    2, 2, // Poland, Portugal
    4, // Singapore
    2, 2, // South Africa, Spain
    0, // Taiwan
    2, 2, 2, 2, // Thailand, Turkey, Ukraine, United Kingdom
    0, // United States
};

// The fallback is returned unchecked, so for an empty list SafeListItem still yields 0, which is
// no valid item; only inRange, which may be null, tells.
int SafeIndex(int value, int count, int fallback, bool* inRange)
{
    const bool ok = value >= 0 && value < count;
    if (inRange) *inRange = ok;
    return ok ? value : fallback;
}

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

} // namespace

const char* ChannelPlanName(int position)
{
    return position >= 0 && position < kChannelPlanCount ? kChannelPlanNames[position] : nullptr;
}

CString ChannelPlanText(int plan)
{
    // A plan without a name is shown as its number, so -1 gives "-1".
    if (const char* name = ChannelPlanName(plan)) return name;
    CString text;
    text.Format("%d", plan);
    return text;
}

int ChannelPlanCodeForPosition(int position)
{
    // Negative positions pass through unchanged; only those past the last named plan become the
    // default code.
    return position > kChannelPlanLastNamed ? kChannelPlanDefaultCode : position;
}

int RegionPlanCode(int row) { return row >= 0 && row < kRegionCount ? kRegionPlanCodes[row] : -1; }

int SafeRegionRow(int row, bool* inRange) { return SafeIndex(row, kRegionCount, kRegionDefaultRow, inRange); }

int SafeChannelPlanPosition(int position, bool* inRange)
{
    return SafeIndex(position, kChannelPlanCount, kChannelPlanDefaultPosition, inRange);
}

int SafeListItem(int item, int itemCount, bool* inRange) { return SafeIndex(item, itemCount, 0, inRange); }

int ClampFragmentationThreshold(int value)
{
    return EvenFragmentationValue(Clamp(value, kFragThresholdMin, kThresholdMax));
}

int ClampRtsThreshold(int value) { return Clamp(value, kRtsThresholdMin, kThresholdMax); }

// Odd values go up, not down: 501 becomes 502.
int EvenFragmentationValue(int position) { return position % 2 ? position + 1 : position; }

int PreambleCodeForPosition(int position)
{
    switch (position) {
    case 1:
        return 2;
    case 2:
        return 1;
    default:
        return 0;
    }
}

int DataRatePosition(const int flags[kRateFlagCount], int previous)
{
    if (flags[0]) return 0;
    // Scans from the top, so the highest position wins when several hold the fixed-rate flag.
    for (int position = kRateFlagCount - 1; position >= 1; --position)
        if (flags[position] == kFixedRateFlag) return position;
    return previous;
}

bool RatesForPosition(int position, int flags[kRateFlagCount])
{
    if (position < 0 || position >= kRateFlagCount) return false;
    // Entry 0 must be cleared too, as DataRatePosition looks at it first; a bad position has
    // already returned with the array untouched.
    for (int i = 0; i < kRateFlagCount; ++i) flags[i] = 0;
    if (position == 0)
        flags[0] = 1;
    else
        flags[position] = kFixedRateFlag;
    return true;
}

unsigned char HexPairToByte(char high, char low)
{
    auto value = [](char c) {
        const int code = static_cast<unsigned char>(c);
        // Letters must be upper case, as KeepHexDigits leaves them: "4F" gives 4 * 16 + 15 = 79,
        // while 'f' would count as 47.
        return code <= 0x40 ? code - 0x30 : code - 0x37;
    };
    return static_cast<unsigned char>((value(high) * 16 + value(low)) & 0xFF);
}

CString KeepHexDigits(const char* text)
{
    CString kept;
    for (const char* p = text; *p; ++p)
        if (std::isxdigit(static_cast<unsigned char>(*p)))
            kept += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return kept;
}

bool IsHexByteText(const char* text)
{
    return std::strlen(text) == 2 && std::isxdigit(static_cast<unsigned char>(text[0])) &&
           std::isxdigit(static_cast<unsigned char>(text[1]));
}
