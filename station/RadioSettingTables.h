#pragma once
// The channel-plan and region tables of the advanced page, and the small rules that turn its
// stored values, list positions and typed numbers into what the driver takes. No state and no
// driver calls: the page gathers the values and asks. Stored values that index a table are
// range-checked here, since the registry may hold anything.

#include "classlib/CString.h"

enum {
    kChannelPlanCount = 10, // FCC .. TELEC, Default
    kChannelPlanDefaultPosition = 9, // "Default": the driver picks its own plan
    kChannelPlanDefaultCode = 15, // what "Default" is sent as
    kChannelPlanLastNamed = 8, // TELEC: positions above this are "Default"
    kRegionCount = 45, // rows of g_RegulatoryNames
    kRegionDefaultRow = 4, // nCountry's default
    kFragThresholdMin = 256,
    kRtsThresholdMin = 0,
    kThresholdMax = 2432,
};

// Name of channel-plan position 0..9; null outside.
const char* ChannelPlanName(int position);
// The status page's channel-set text: a plan name for 0..9, the number otherwise.
CString ChannelPlanText(int plan);
// The code Apply sends for a channel-plan list position ("Default" and beyond: 15).
int ChannelPlanCodeForPosition(int position);
// The channel-plan code of region row 0..44; -1 outside.
int RegionPlanCode(int row);

// A stored region row, plan position or wireless-mode item, made safe to select: a value
// outside its table takes the default (row 4, "Default", item 0). inRange, when given, tells
// whether the value was usable as it stood.
int SafeRegionRow(int row, bool* inRange = nullptr);
int SafeChannelPlanPosition(int position, bool* inRange = nullptr);
int SafeListItem(int item, int itemCount, bool* inRange = nullptr);

// Thresholds as the edits accept them when they lose the focus: fragmentation 256..2432 and
// even (an odd value is rounded up), RTS 0..2432.
int ClampFragmentationThreshold(int value);
int ClampRtsThreshold(int value);
// The fragmentation slider shows only even values.
int EvenFragmentationValue(int position);

// Preamble list position (0 Long, 1 Short, 2 Auto) to the driver's code and back
// (0 long, 1 auto, 2 short).
int PreambleCodeForPosition(int position);

// The data-rate list (0 automatic, 1..4 = 1, 2, 5.5, 11 Mbps) and ZX_GetRates/ZX_SetRates'
// five values (automatic flag, then 1, 2, 5.5, 11 Mbps; 2 marks a fixed rate).
enum { kRateFlagCount = 5, kFixedRateFlag = 2 };
// Position of the driver's rates: 0 when automatic, else the highest fixed rate, else
// previous.
int DataRatePosition(const int flags[kRateFlagCount], int previous);
// The five values that select position (0..4); false outside.
bool RatesForPosition(int position, int flags[kRateFlagCount]);

// One byte of two hexadecimal digits: value(high) x 16 + value(low), modulo 256, where a
// character's value is its code minus '0' up to '@' and minus 0x37 above. It does not check:
// callers pass upper-case digits (see IsHexByteText).
unsigned char HexPairToByte(char high, char low);
// The text of a MAC-byte edit with everything but hexadecimal digits removed, upper-case.
CString KeepHexDigits(const char* text);
// Exactly two hexadecimal digits.
bool IsHexByteText(const char* text);
