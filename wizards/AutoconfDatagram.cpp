/*
 * Encodes the two datagrams the client sends and checks and decodes those it receives, as
 * stateless functions over buffers the caller owns. Numbers travel high byte first and are moved a
 * byte at a time, so neither alignment nor host byte order matters. A received datagram goes
 * through AcceptDatagram first, because SourceMac reads at a fixed offset without a length check.
 * ReadConfig repeats only the length check, then looks up each element by type in the area behind
 * the header.
 */
#include "wizards/AutoconfDatagram.h"

#include <cstring>

namespace autoconf {
namespace {

void Put16(uint8_t* at, uint16_t v)
{
    at[0] = static_cast<uint8_t>(v >> 8);
    at[1] = static_cast<uint8_t>(v);
}

void Put32(uint8_t* at, uint32_t v)
{
    Put16(at, static_cast<uint16_t>(v >> 16));
    Put16(at + 2, static_cast<uint16_t>(v));
}

uint16_t Get16(const uint8_t* at) { return static_cast<uint16_t>(at[0] << 8 | at[1]); }

// The cast comes before the shift: a high half such as 0xA1B2 would overflow a signed int when
// shifted by 16.
uint32_t Get32(const uint8_t* at) { return static_cast<uint32_t>(Get16(at)) << 16 | Get16(at + 2); }

// Fills exactly kHeaderSize bytes: magics at 0 and 4, type at 8, destination at 10, source at 16,
// count at 22. Capacity is the caller's to check.
void PutHeader(uint8_t* buffer, uint16_t type, const uint8_t* destination, const uint8_t* source, uint16_t count)
{
    Put32(buffer, kMagic1);
    Put32(buffer + 4, kMagic2);
    Put16(buffer + 8, type);
    std::memcpy(buffer + 10, destination, kMacSize);
    std::memcpy(buffer + 16, source, kMacSize);
    Put16(buffer + 22, count);
}

size_t PutElement(uint8_t* at, uint16_t type, const uint8_t* value, uint16_t length)
{
    Put16(at, type);
    Put16(at + 2, length);
    std::memcpy(at + kElementHeadSize, value, length);
    return kElementHeadSize + length;
}

// The element's value when it is there with exactly `length` bytes.
const uint8_t* ExactValue(const uint8_t* area, size_t areaLength, uint16_t type, size_t length)
{
    const uint8_t* element = FindAutoconfElement(area, areaLength, type);
    // Only the first element of the type counts: if its length differs, a later duplicate of the
    // right length is not tried.
    if (!element || Get16(element + 2) != length) return nullptr;
    return element + kElementHeadSize;
}

} // namespace

size_t BuildDiscover(uint8_t* buffer, size_t capacity, const uint8_t* apMac, const uint8_t* ownMac, int mode,
                     uint8_t value, const uint8_t* digest)
{
    // Modes 2 and 6 both have this bit, push button (1) does not.
    const bool withDigest = (mode & 2) != 0;
    // 24 + 2 * 5 = 34 bytes, and 4 + 16 more with the digest make 54.
    const size_t total = kHeaderSize + 2 * (kElementHeadSize + 1) + (withDigest ? kElementHeadSize + kDigestSize : 0);
    if (!buffer || capacity < total || (withDigest && !digest)) return 0;
    const uint8_t modeByte = (mode & 1) ? 1 : (mode == kModeQa ? kModeQa : kModeQaFirstTime);
    size_t at = kHeaderSize;
    at += PutElement(buffer + at, kElemValue, &value, 1);
    at += PutElement(buffer + at, kElemMode, &modeByte, 1);
    if (withDigest) at += PutElement(buffer + at, kElemDigest, digest, kDigestSize);
    // The count must match the elements appended above.
    PutHeader(buffer, kTypeDiscover, apMac, ownMac, withDigest ? 3 : 2);
    return at;
}

size_t BuildConfirm(uint8_t* buffer, size_t capacity, uint16_t requestType, const uint8_t* apMac, const uint8_t* ownMac)
{
    if (!buffer || capacity < kHeaderSize) return 0;
    // A request of type 0x0102 is answered with 0x8102, which is kTypeConfirm.
    PutHeader(buffer, static_cast<uint16_t>(requestType | kReplyBit), apMac, ownMac, 0);
    return kHeaderSize;
}

Verdict AcceptDatagram(const uint8_t* data, size_t length, const uint8_t* ownMac)
{
    if (!data || length == 0) return Verdict::Empty;
    // Every fixed-offset read below relies on this check.
    if (length < kHeaderSize) return Verdict::TooShort;
    if (Get32(data) != kMagic1 || Get32(data + 4) != kMagic2) return Verdict::BadMagic;
    if (std::memcmp(SourceMac(data), ownMac, kMacSize) == 0) return Verdict::OwnSource;
    switch (Get16(data + 8)) {
    case kTypeDiscoverReply:
        return Verdict::Reply;
    case kTypeConfig:
        return Verdict::Config;
    default:
        return Verdict::OtherType;
    }
}

const char* VerdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Reply:
    case Verdict::Config:
        return "accepted";
    case Verdict::Empty:
        return "empty";
    case Verdict::TooShort:
        return "shorter than its header";
    case Verdict::BadMagic:
        return "wrong magic";
    case Verdict::OwnSource:
        return "our own datagram";
    case Verdict::OtherType:
        return "unknown type";
    }
    return "?";
}

const uint8_t* SourceMac(const uint8_t* datagram) { return datagram + 16; }

// Walks from head to head. In the ten bytes 00 01 00 01 00 00 03 00 01 07, a search for type 3
// passes the element at 0, whose end is 5, and returns the one at 5.
const uint8_t* FindAutoconfElement(const uint8_t* area, size_t length, uint16_t type)
{
    if (!area) return nullptr;
    size_t position = 0;
    // Five bytes at least: an element head and one value byte. Sizes stay in size_t and the
    // declared length is at most 0xFFFF, so the sums cannot wrap.
    while (position + kElementHeadSize + 1 <= length) {
        const uint8_t* element = area + position;
        const size_t end = position + kElementHeadSize + Get16(element + 2);
        if (end > length) return nullptr;
        if (Get16(element) == type) return element;
        // Even a zero length moves on by the four head bytes, so the loop ends.
        position = end;
    }
    return nullptr;
}

ConfigRead ReadConfig(const uint8_t* datagram, size_t length, const ConfigFields& fields)
{
    // Here nothing is written, not even the status.
    if (!datagram || length < kHeaderSize) return ConfigRead::NoStatus;
    const uint8_t* area = datagram + kHeaderSize;
    const size_t areaLength = length - kHeaderSize;
    const uint8_t* status = FindAutoconfElement(area, areaLength, kElemStatus);
    if (!status) {
        *fields.status = kStatusNoMandatoryElement;
        return ConfigRead::NoStatus;
    }
    *fields.status = status[kElementHeadSize];
    // The access point's own reason stays in the status; the other fields are untouched.
    if (*fields.status != kStatusSuccess) return ConfigRead::Refused;

    ConfigRead outcome = ConfigRead::Complete;
    if (const uint8_t* ssid = ExactValue(area, areaLength, kElemSsid, kSsidFieldSize)) {
        std::memcpy(fields.ssid, ssid, kSsidFieldSize);
        fields.ssid[kSsidFieldSize - 1] = '\0'; // a name without its NUL ends inside its field
        if (const uint8_t* value = ExactValue(area, areaLength, kElemValue, 1)) {
            *fields.value = *value;
            if (const uint8_t* key = ExactValue(area, areaLength, kElemKey, kKeySize))
                std::memcpy(fields.key, key, kKeySize);
            else
                outcome = ConfigRead::NoKey;
        } else {
            outcome = ConfigRead::NoValue;
        }
        // Tested last, so the value and key have already been copied when the name proves empty.
        if (outcome == ConfigRead::Complete && fields.ssid[0] == '\0') outcome = ConfigRead::EmptySsid;
    } else {
        outcome = ConfigRead::NoSsid;
    }
    // Replaces the success read earlier, so a caller that looks only at the status sees a failure.
    // Fields copied before the failure keep their new contents.
    if (outcome != ConfigRead::Complete) *fields.status = kStatusNoMandatoryElement;
    return outcome;
}

} // namespace autoconf
