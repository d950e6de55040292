#pragma once
// Texts of driver values for the pages: MAC address, channel frequency, up-time and the
// supported-rate list of a scanned network. No state; the caller provides the buffers.

#include <cstddef>

enum {
    kMacTextSize = 18, // "00:0A:1B:2C:3D:4E" and its NUL
    kUpTimeTextSize = 16, // the longest up-time, "119304:38:49", fits with room
    kSupportedRatesTextSize = 1024 // 100 rates of up to 6 characters each and the separators
};

// Six bytes as upper-case hex pairs joined by ':' (17 characters); out holds kMacTextSize.
void MacToString(const unsigned char mac[6], char* out);

// Centre frequency in MHz: channels 1-13 and 14 of 2.4 GHz, 15-183 of 5 GHz, 184 and up
// of the 4.9 GHz band. Channel 0, and negative channels, give 0.
int ChannelToFrequency(int channel);

// An up-time given in tenths of a second as "h:mm:ss" (hours not wrapped at 24);
// out holds kUpTimeTextSize.
void FormatUpTime(unsigned int tenths, char* out);

// The rate bytes of a scan record (units of 500 kbit/s, bit 7 = basic rate, 0 = unused) as
// "1M,2M,5.5M,11M(Basic); 6M,9M". At most the first 100 bytes count. The text is cut to
// fit outSize (kSupportedRatesTextSize always suffices). Returns out.
char* FormatSupportedRates(const unsigned char* rates, int count, char* out, size_t outSize);

// Bytes as upper-case hexadecimal digits, high nibble first, into a text of exactly `width`
// digits: out[0..width-1] is set to '0' and out[width] ends the text (out holds width + 1
// characters). Right-aligned (fromFront false): written from the end backwards, last byte
// last, one pair while two positions remain, so with more bytes than fit only the last ones
// appear. Left-aligned (fromFront true): byte i at positions 2i and 2i+1 while both lie within
// the width. Nothing is ever written past out[width]. Returns out.
char* BytesToHexString(const unsigned char* bytes, int count, char* out, int width, bool fromFront);
