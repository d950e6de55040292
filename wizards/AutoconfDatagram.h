#pragma once
// The datagrams of the VureDerodu exchange with a partner access point: building what the client
// sends and checking and reading what it receives. Plain functions over bytes with no Windows in
// them, so that the same code is fuzzed natively. Everything received is outside input: every
// read is bounds-checked against the received length.
#include <cstddef>
#include <cstdint>

namespace autoconf {

constexpr uint32_t kMagic1 = 0xA1B2C3D4;
constexpr uint32_t kMagic2 = 0xF9E8D7C6;
constexpr size_t kHeaderSize = 24;
constexpr size_t kElementHeadSize = 4;
constexpr size_t kBufferSize = 1560;
constexpr uint16_t kPort = 21213;

constexpr uint16_t kTypeDiscover = 0x0101;
constexpr uint16_t kTypeDiscoverReply = 0x8101;
constexpr uint16_t kTypeConfig = 0x0102;
constexpr uint16_t kTypeConfirm = 0x8102;
constexpr uint16_t kReplyBit = 0x8000;

constexpr uint16_t kElemStatus = 1;
constexpr uint16_t kElemSsid = 2;
constexpr uint16_t kElemValue = 3;
constexpr uint16_t kElemKey = 4;
constexpr uint16_t kElemMode = 5;
constexpr uint16_t kElemDigest = 6;

constexpr size_t kMacSize = 6;
constexpr size_t kDigestSize = 16;
constexpr size_t kSsidFieldSize = 33;
constexpr size_t kKeySize = 32;

// Methods of the exchange (the mode element).
constexpr int kModePushButton = 1;
constexpr int kModeQaFirstTime = 2;
constexpr int kModeQa = 6;

// Statuses: 0 success, 1 to 10 the access point's reasons, 11 set by the client.
constexpr uint8_t kStatusSuccess = 0;
constexpr uint8_t kStatusNoMandatoryElement = 9;
constexpr uint8_t kStatusTimeout = 11;

// Builds AUTOCONF_DISCOVER into `buffer`: the value and mode elements, and the digest in the
// question-answer modes. The length written (34 or 54), 0 when `capacity` is too small.
size_t BuildDiscover(uint8_t* buffer, size_t capacity, const uint8_t* apMac, const uint8_t* ownMac, int mode,
                     uint8_t value, const uint8_t* digest);

// Builds the header-only answer to a request of `requestType` (reply bit set, count 0): 24, or 0
// when `capacity` is too small.
size_t BuildConfirm(uint8_t* buffer, size_t capacity, uint16_t requestType, const uint8_t* apMac,
                    const uint8_t* ownMac);

// What becomes of a received datagram. Reply and Config are the engine's events 1 and 2.
enum class Verdict { Reply = 1, Config = 2, Empty, TooShort, BadMagic, OwnSource, OtherType };

// Checks a received datagram: length, both magics, a source other than `ownMac`, a known type.
Verdict AcceptDatagram(const uint8_t* data, size_t length, const uint8_t* ownMac);
// A short reason for a trace line ("accepted" for the two events).
const char* VerdictText(Verdict verdict);

// The sender's MAC of a datagram that passed AcceptDatagram.
const uint8_t* SourceMac(const uint8_t* datagram);

// The head of the first element of `type` that lies wholly within `area` (`length` bytes), or
// null. The search stops at the first element whose length runs past the area.
const uint8_t* FindAutoconfElement(const uint8_t* area, size_t length, uint16_t type);

// The fields a configuration fills. Only what was read is written.
struct ConfigFields {
    uint8_t* status;
    char* ssid;    // kSsidFieldSize bytes, always NUL-terminated once written
    uint8_t* value;
    uint8_t* key;  // kKeySize bytes
};

// How far reading a configuration got.
enum class ConfigRead { NoStatus, Refused, NoSsid, NoValue, NoKey, EmptySsid, Complete };

// Reads AUTOCONF_CONFIG (a whole datagram of `length` bytes, header included): status, then name,
// value and key, each only after the one before. A successful status whose name, value or key is
// missing or malformed, or whose name is empty, becomes kStatusNoMandatoryElement, as does a
// configuration without a status: a success without them would make a profile without a network.
ConfigRead ReadConfig(const uint8_t* datagram, size_t length, const ConfigFields& fields);

} // namespace autoconf
