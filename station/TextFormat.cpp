/*
 * Turns raw driver numbers and bytes into values a page can show, with texts written to the
 * caller's buffers. The functions work independently, apart from FormatSupportedRates, which
 * builds its two rate groups through AppendRate. Only FormatSupportedRates is told the size of its
 * buffer; the other writers need one as large as the header demands.
 */
#include "TextFormat.h"

#include <cstdio>
#include <cstring>
#include <string>

void MacToString(const unsigned char mac[6], char* out)
{
    std::snprintf(out, kMacTextSize, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

int ChannelToFrequency(int channel)
{
    static const int kBand24[15] = {0,    2412, 2417, 2422, 2427, 2432, 2437, 2442,
                                    2447, 2452, 2457, 2462, 2467, 2472, 2484};
    if (channel < 0) return 0;
    if (channel <= 14) return kBand24[channel];
    // Channels here lie 5 MHz apart, so channel 36 gives 5180; from 184 the base drops to 4000, so
    // 184 gives 4920.
    if (channel < 184) return 5000 + 5 * channel;
    return 4000 + 5 * channel;
}

char* BytesToHexString(const unsigned char* bytes, int count, char* out, int width, bool fromFront)
{
    static const char kDigits[] = "0123456789ABCDEF";
    if (width < 0) width = 0;
    std::memset(out, '0', static_cast<size_t>(width));
    out[width] = '\0';
    if (!bytes || count <= 0) return out;
    auto writePair = [&](int position, unsigned char value) {
        out[position] = kDigits[value >> 4];
        out[position + 1] = kDigits[value & 0x0F];
    };
    if (fromFront) {
        for (int i = 0; i < count && 2 * i + 1 < width; ++i) writePair(2 * i, bytes[i]);
    } else {
        int position = width;
        // With width 4, the bytes 0A 1B 2C give "1B2C" here and "0A1B" from the front. An odd
        // width leaves the leading '0' in place.
        for (int i = count - 1; i >= 0 && position >= 2; --i) {
            position -= 2;
            writePair(position, bytes[i]);
        }
    }
    return out;
}

void FormatUpTime(unsigned int tenths, char* out)
{
    const unsigned int hours = tenths / 36000u;
    const unsigned int minutes = (tenths / 600u) % 60u;
    const unsigned int seconds = (tenths / 10u) % 60u;
    std::snprintf(out, kUpTimeTextSize, "%u:%2u:%2u", hours, minutes, seconds);
    // The %2u fields pad with spaces, so 36610 tenths first reads "1: 1: 1" and becomes "1:01:01".
    for (char* p = out; *p != '\0'; ++p) {
        if (*p == ' ') *p = '0';
    }
}

namespace {

void AppendRate(std::string& text, unsigned int halfMegabits)
{
    char rate[16];
    // An odd count of half megabits adds ".5": 11 gives "5.5M", 12 gives "6M".
    std::snprintf(rate, sizeof rate, "%u%sM", halfMegabits / 2, (halfMegabits & 1) ? ".5" : "");
    if (!text.empty()) text += ',';
    text += rate;
}

} // namespace

char* FormatSupportedRates(const unsigned char* rates, int count, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0) return out;

    std::string basic;
    std::string additional;
    const int usable = (rates == nullptr || count < 0) ? 0 : (count > 100 ? 100 : count);
    for (int i = 0; i < usable; ++i) {
        const unsigned char rate = rates[i];
        if (rate == 0) continue;
        if (rate & 0x80)
            AppendRate(basic, rate & 0x7F);
        else
            AppendRate(additional, rate);
    }

    std::string text;
    if (!basic.empty()) text = basic + "(Basic)";
    if (!additional.empty()) text = text.empty() ? additional : text + "; " + additional;

    std::snprintf(out, outSize, "%s", text.c_str());
    return out;
}
