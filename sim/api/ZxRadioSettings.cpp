// ZxlLib: radio settings of the adapter (power save, rates, preamble, modes, thresholds, WMM)
// and the WEP passphrase helpers.

#include "../core/Journal.h"
#include "../core/SimCore.h"

#include "../core/PlatformCrypto.h"

#include <cstring>

// Holds the adapter's radio settings in the shared core and derives WEP keys from passphrases.
// Plain integer settings get their accessors from two macros, while settings that depend on
// adapter capabilities or have several values are written by hand. Setters change stored values
// only, except ZX_SetRadioOff, which also ends running connections. The two passphrase functions
// work on their arguments alone and take no CoreLock.
ZXLAPI ZXBOOL ZXLCALL ZX_SetRadioOff(int off)
{
    CoreLock core;
    JournalLine("ZX_SetRadioOff").Int(off).Write();
    if (!core->present) return 0;
    core->softwareRadioOff = off != 0;
    // Switching off ends the station link, the access point and the hosted network. Switching on
    // again clears the flag but restarts none of them.
    if (off) {
        core->DropLink("radio switched off");
        core->ap.running = core->ap.pending = false;
        core->hosted.running = false;
    }
    return 1;
}

// Defines a complete exported function that returns one settings member. It has no presence check,
// so the value can be read while the adapter is unplugged. #name puts the function's own name in
// the journal.
#define SIM_GETTER(name, member)                                                                                       \
    ZXLAPI int ZXLCALL name(void)                                                                                      \
    {                                                                                                                  \
        CoreLock core;                                                                                                 \
        JournalLine(#name).Write();                                                                                    \
        return core->settings.member;                                                                                  \
    }

// Defines the matching setter. Both limits are inclusive, and a refused value leaves the setting
// as it was. A result of 0 can mean either a value out of range or an unplugged adapter.
#define SIM_SETTER(name, member, low, high)                                                                            \
    ZXLAPI ZXBOOL ZXLCALL name(int value)                                                                              \
    {                                                                                                                  \
        CoreLock core;                                                                                                 \
        JournalLine(#name).Int(value).Write();                                                                         \
        if (!core->present || value < (low) || value > (high)) return 0;                                               \
        core->settings.member = value;                                                                                 \
        return 1;                                                                                                      \
    }

// Each line below expands to one exported function. The fragmentation threshold, for example,
// accepts 256 and 2346 but refuses 255 and 2347. ZX_SetWirelessMode is not in this list because
// its valid values depend on the adapter as well as on a range.
SIM_GETTER(ZX_GetPowerSaveMode, powerSave)
SIM_SETTER(ZX_SetPowerSaveMode, powerSave, 0, 2)
SIM_GETTER(ZX_GetPreambleMode, preamble)
SIM_SETTER(ZX_SetPreambleMode, preamble, 0, 2)
SIM_GETTER(ZX_GetTurboMode, turbo)
SIM_SETTER(ZX_SetTurboMode, turbo, 0, 2)
SIM_GETTER(ZX_GetWirelessMode, wirelessMode)
SIM_SETTER(ZX_SetAdhocDefaultWirelessMode, adhocWirelessMode, 0, 6)
SIM_GETTER(ZX_GetFragmentationThreshold, fragmentation)
SIM_SETTER(ZX_SetFragmentationThreshold, fragmentation, 256, 2346)
SIM_GETTER(ZX_GetRTSThreshold, rts)
SIM_SETTER(ZX_SetRTSThreshold, rts, 0, 2347)
SIM_GETTER(ZX_GetBeaconInterval, beacon)
SIM_SETTER(ZX_SetBeaconInterval, beacon, 20, 1000)
SIM_GETTER(ZX_GetDTIMPeriod, dtim)
SIM_SETTER(ZX_SetDTIMPeriod, dtim, 1, 255)
SIM_SETTER(ZX_SetChannelPlan, channelPlan, 0, 15)

ZXLAPI ZXBOOL ZXLCALL ZX_SetWirelessMode(int mode)
{
    CoreLock core;
    JournalLine("ZX_SetWirelessMode").Int(mode).Write();
    int supported = core->scenario.adapter.supportedModes;
    // Indexed by mode; each entry holds the capability bits of which at least one must be
    // supported. An adapter with only kModeB can use modes 0 and 1 but not 2. The range test must
    // come before the lookup, and a new mode needs an entry here as well as a higher limit.
    static const int kNeeds[7] = {kModeB | kModeG, kModeB, kModeG, kModeA, kModeN24, kModeN24, kModeN5};
    if (!core->present || mode < 0 || mode > 6 || (supported & kNeeds[mode]) == 0) return 0;
    core->settings.wirelessMode = mode;
    return 1;
}

ZXLAPI int ZXLCALL ZX_GetSupportedWirelessMode(void)
{
    CoreLock core;
    JournalLine("ZX_GetSupportedWirelessMode").Write();
    return core->scenario.adapter.supportedModes;
}

// Stores the five values in the order a, b, g, n24, n5. They are kept even when the adapter is
// unplugged; the result reports presence only.
ZXLAPI ZXBOOL ZXLCALL ZX_EnableWirelessMode(int a, int b, int g, int n24, int n5)
{
    CoreLock core;
    JournalLine("ZX_EnableWirelessMode").Int(a).Int(b).Int(g).Int(n24).Int(n5).Write();
    int values[5] = {a, b, g, n24, n5};
    std::memcpy(core->settings.enabledModes, values, sizeof values);
    return core->present ? 1 : 0;
}

// Returns the number of channels written, or 0 on failure. The caller's buffer should have room
// for 64 bytes, the most this loop writes.
ZXLAPI int ZXLCALL ZX_GetChannelList(unsigned char* channels)
{
    CoreLock core;
    JournalLine("ZX_GetChannelList").Out(channels).Write();
    if (!channels || !core->present) return 0;
    int count = 0;
    for (int c : core->scenario.adapter.channels) {
        if (count >= 64) break;
        channels[count++] = static_cast<unsigned char>(c);
    }
    return count;
}

ZXLAPI ZXBOOL ZXLCALL ZX_GetRates(int* automatic, int* rate1, int* rate2, int* rate5_5, int* rate11)
{
    CoreLock core;
    JournalLine("ZX_GetRates").Out(automatic).Out(rate1).Out(rate2).Out(rate5_5).Out(rate11).Write();
    // The order here must match the array in ZX_SetRates, because both address settings.rates by
    // position. A null output is skipped.
    int* outputs[5] = {automatic, rate1, rate2, rate5_5, rate11};
    for (int i = 0; i < 5; ++i) {
        if (outputs[i]) *outputs[i] = core->settings.rates[i];
    }
    return core->present ? 1 : 0;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetRates(int automatic, int rate1, int rate2, int rate5_5, int rate11)
{
    CoreLock core;
    JournalLine("ZX_SetRates").Int(automatic).Int(rate1).Int(rate2).Int(rate5_5).Int(rate11).Write();
    if (!core->present) return 0;
    // Only the automatic flag is reduced to 0 or 1; the four rate values are stored as passed.
    int values[5] = {automatic ? 1 : 0, rate1, rate2, rate5_5, rate11};
    std::memcpy(core->settings.rates, values, sizeof values);
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_GetIsXlink(void)
{
    CoreLock core;
    JournalLine("ZX_GetIsXlink").Write();
    return core->settings.xlink ? 1 : 0;
}

// The setting is stored even without an adapter; the result then is 0.
ZXLAPI ZXBOOL ZXLCALL ZX_SetIsXlink(int enable)
{
    CoreLock core;
    JournalLine("ZX_SetIsXlink").Int(enable).Write();
    core->settings.xlink = enable != 0;
    return core->present ? 1 : 0;
}

// Needs WMM support in the adapter, which the setter does not ask for, so a value can be stored
// and still not be readable here.
ZXLAPI ZXBOOL ZXLCALL ZX_Get_WMM_QoS_APSD(unsigned char* qos, int* apsd)
{
    CoreLock core;
    JournalLine("ZX_Get_WMM_QoS_APSD").Out(qos).Out(apsd).Write();
    if (!core->present || !core->scenario.adapter.wmm) return 0;
    if (qos) *qos = core->settings.qos;
    if (apsd) *apsd = core->settings.apsd;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_Set_WMM_QoS_APSD(unsigned char qos, int apsd)
{
    CoreLock core;
    JournalLine("ZX_Set_WMM_QoS_APSD").Int(qos).Int(apsd).Write();
    if (!core->present) return 0;
    // Any nonzero qos is stored as 1, whereas apsd is kept unchanged.
    core->settings.qos = qos ? 1 : 0;
    core->settings.apsd = apsd;
    return 1;
}

// Sends nothing: the result tells whether an address was given and data can currently flow on the
// link.
ZXLAPI ZXBOOL ZXLCALL ZX_SendMagicPacket(const unsigned char* mac)
{
    CoreLock core;
    JournalLine("ZX_SendMagicPacket").Mac(mac).Write();
    return mac && core->DataFlows() ? 1 : 0;
}

// The customary 40-bit WEP key generator: the passphrase folded into a 32-bit seed that
// drives a linear congruential generator; four 5-byte keys, 16 bytes apart.
ZXLAPI ZXBOOL ZXLCALL ZX_Passphrase64(const char* passphrase, unsigned char* keys)
{
    JournalLine("ZX_Passphrase64").Hidden(passphrase ? std::strlen(passphrase) : 0).Out(keys).Write();
    if (!passphrase || !keys) return 0;
    unsigned char seed[4] = {};
    // Byte i is XORed into seed byte i mod 4, so every character counts whatever the length. For
    // ABCDE the E falls on the A: 0x41 ^ 0x45 = 0x04, and the seed bytes are 04 42 43 44.
    for (size_t i = 0; passphrase[i]; ++i) seed[i % 4] ^= static_cast<unsigned char>(passphrase[i]);
    // The first seed byte is the lowest, so ABCDE gives 0x44434204. The top byte is cast to
    // unsigned before the shift to keep it out of the sign bit of an int.
    uint32_t value = seed[0] | (seed[1] << 8) | (seed[2] << 16) | (static_cast<uint32_t>(seed[3]) << 24);
    // The buffer must hold 64 bytes. The keys start at 0, 16, 32 and 48, and the 11 bytes after
    // each stay zero.
    std::memset(keys, 0, 64);
    for (int k = 0; k < 4; ++k) {
        for (int j = 0; j < 5; ++j) {
            // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The value
            // carries over from key to key, so the loop order determines the result. An empty
            // passphrase starts from 0, and its first step gives 0x269EC3 and key byte 0x26.
            value = value * 0x343FDu + 0x269EC3u;
            keys[16 * k + j] = static_cast<unsigned char>((value >> 16) & 0xFF);
        }
    }
    return 1;
}

// The customary 104-bit WEP key: MD5 of the passphrase repeated to 64 bytes, first 13 bytes.
ZXLAPI ZXBOOL ZXLCALL ZX_Passphrase128(const char* passphrase, unsigned char* key)
{
    JournalLine("ZX_Passphrase128").Hidden(passphrase ? std::strlen(passphrase) : 0).Out(key).Write();
    if (!passphrase || !key) return 0;
    size_t length = std::strlen(passphrase);
    BYTE block[64];
    // Repeats the passphrase to fill the block: abc ends on a, since 63 mod 3 is 0. Characters
    // after the 64th have no effect. An empty passphrase gives a block of zeros, which also avoids
    // a modulo by zero.
    for (size_t i = 0; i < 64; ++i) block[i] = length ? static_cast<BYTE>(passphrase[i % length]) : 0;
    BYTE digest[16];
    // The key is written only after the digest succeeds, so a failure leaves the caller's buffer
    // unchanged.
    if (!PlatformMd5(block, sizeof block, digest)) return 0;
    // The buffer must hold 13 bytes; the last three bytes of the digest are dropped.
    std::memcpy(key, digest, 13);
    return 1;
}
