// Building, accepting and reading the datagrams of the exchange with a partner access point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "wizards/AutoconfDatagram.h"

using namespace autoconf;
using Bytes = std::vector<uint8_t>;

namespace {

// These three addresses play fixed parts: kOwn is the client under test, kAp its partner and
// kOther a stranger. kOther differs from kAp in the last byte alone, so a comparison that stopped
// early would take one for the other.
const uint8_t kOwn[6] = {0x00, 0x1D, 0x7A, 0x44, 0x10, 0x01};
const uint8_t kAp[6] = {0x00, 0x50, 0x43, 0x21, 0x00, 0x09};
const uint8_t kOther[6] = {0x00, 0x50, 0x43, 0x21, 0x00, 0x0A};

// Spaces are dropped first, so callers can group the digits by field. The loop takes whole pairs
// only: a last odd digit is left out without notice, and a pair that doesn't begin with a hex
// digit makes std::stoi throw.
Bytes Hex(const std::string& text)
{
    Bytes out;
    std::string digits;
    for (char c : text)
        if (c != ' ') digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

// A datagram written out by hand: header from `source`, then the given element bytes.
Bytes Datagram(uint16_t type, const uint8_t* source, const Bytes& elements, uint16_t count = 4)
{
    // The header is 24 bytes: 8 of magic, 2 of type, 6 of destination, 6 of source and 2 of count,
    // so elements start at offset 24. The destination is fixed to kOwn because these are datagrams
    // the client receives. The count isn't worked out from the elements: most callers leave it at
    // 4 whatever they append.
    Bytes d = Hex("A1B2C3D4 F9E8D7C6");
    d.push_back(static_cast<uint8_t>(type >> 8));
    d.push_back(static_cast<uint8_t>(type));
    d.insert(d.end(), kOwn, kOwn + 6);
    d.insert(d.end(), source, source + 6);
    d.push_back(static_cast<uint8_t>(count >> 8));
    d.push_back(static_cast<uint8_t>(count));
    d.insert(d.end(), elements.begin(), elements.end());
    return d;
}

Bytes Element(uint16_t type, const Bytes& value, int declaredLength = -1)
{
    // A declared length changes the head alone, not the bytes that follow. Element(kElemSsid,
    // NameValue("Net"), 34) announces 34 bytes but carries 33, which is how the tables make
    // elements that run past the data.
    const uint16_t length = static_cast<uint16_t>(declaredLength < 0 ? value.size() : declaredLength);
    Bytes e = {static_cast<uint8_t>(type >> 8), static_cast<uint8_t>(type), static_cast<uint8_t>(length >> 8),
               static_cast<uint8_t>(length)};
    e.insert(e.end(), value.begin(), value.end());
    return e;
}

Bytes NameValue(const std::string& name, size_t size = kSsidFieldSize)
{
    // The rest of the field stays zero, which ends the name. A name as long as the field, or
    // longer, is cut to fit and leaves no NUL.
    Bytes v(size, 0);
    std::memcpy(v.data(), name.data(), std::min(name.size(), size));
    return v;
}

Bytes KeyValue()
{
    Bytes k(kKeySize);
    // The bytes run from 0xA0 to 0xBF. They are all different, so a shifted copy shows, and none
    // equals the 0xCC that ReadOutcome uses as its mark for unwritten memory.
    for (size_t i = 0; i < k.size(); ++i) k[i] = static_cast<uint8_t>(0xA0 + i);
    return k;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Runs ReadConfig once, in the constructor, over outputs filled with 0xCC, so that a test can tell
// a field that was written from one left alone. A written field must therefore hold something
// other than 0xCC, as the values in these tests do.
struct ReadOutcome {
    uint8_t status = 0xCC;
    // The 8 bytes beyond the field catch a copy that writes too far.
    char ssid[kSsidFieldSize + 8];
    uint8_t value = 0xCC;
    uint8_t key[kKeySize];
    ConfigRead read;

    explicit ReadOutcome(const Bytes& datagram)
    {
        // The fill has to come before the call below, or it would wipe out what ReadConfig wrote.
        std::memset(ssid, 0xCC, sizeof ssid);
        std::memset(key, 0xCC, sizeof key);
        read = ReadConfig(datagram.data(), datagram.size(), {&status, ssid, &value, key});
    }
    bool KeyUntouched() const
    {
        for (uint8_t b : key)
            if (b != 0xCC) return false;
        return true;
    }
    bool SsidUntouched() const
    {
        for (char c : ssid)
            if (static_cast<uint8_t>(c) != 0xCC) return false;
        return true;
    }
};

} // namespace

TEST(AutoconfDatagram, DiscoverInPushButtonModeIsThe34BytesOfTheWireFormat)
{
    uint8_t buffer[kBufferSize];
    std::memset(buffer, 0xCC, sizeof buffer);
    // The 32 comes out as the value 20 (hex) of element 0003, and the mode as the value of element
    // 0005. Push button mode needs no digest, so null is allowed here.
    const size_t length = BuildDiscover(buffer, sizeof buffer, kAp, kOwn, kModePushButton, 32, nullptr);
    // Two elements of 4 + 1 bytes after the 24-byte header give 34. The access point's address
    // comes first because this datagram goes to it, the reverse of what Datagram() builds.
    const Bytes expected = Hex("A1B2C3D4 F9E8D7C6 0101 005043210009 001D7A441001 0002 0003 0001 20 0005 0001 01");
    ASSERT_EQ(34u, length);
    EXPECT_EQ(expected, Bytes(buffer, buffer + length));
    EXPECT_EQ(0xCC, buffer[length]) << "nothing written past the datagram";
}

TEST(AutoconfDatagram, DiscoverInQuestionAnswerModesCarriesTheDigest)
{
    uint8_t digest[kDigestSize];
    // Sixteen different values, 0x10 to 0x1F, so that a digest copied from the wrong offset is
    // noticed.
    for (size_t i = 0; i < sizeof digest; ++i) digest[i] = static_cast<uint8_t>(0x10 + i);
    for (int mode : {kModeQaFirstTime, kModeQa}) {
        SCOPED_TRACE(mode);
        uint8_t buffer[kBufferSize];
        std::memset(buffer, 0xCC, sizeof buffer);
        const size_t length = BuildDiscover(buffer, sizeof buffer, kAp, kOwn, mode, 32, digest);
        // The digest element adds a head of 4 and a value of 16 to the 34 bytes of push button
        // mode, and the count goes from 2 to 3.
        ASSERT_EQ(54u, length);
        const Bytes head = Concat({Hex("A1B2C3D4 F9E8D7C6 0101 005043210009 001D7A441001 0003 0003 0001 20 0005 0001"),
                                   Bytes{static_cast<uint8_t>(mode)}, Hex("0006 0010")});
        EXPECT_EQ(head, Bytes(buffer, buffer + head.size()));
        // The head compared above is 38 bytes long, so the digest fills offsets 38 to 53.
        EXPECT_EQ(Bytes(digest, digest + 16), Bytes(buffer + 38, buffer + 54));
    }
}

TEST(AutoconfDatagram, BuildersRefuseBuffersTooSmall)
{
    uint8_t buffer[60];
    // Each size is one byte short of what the datagram needs: 33 for 34, 53 for 54 and 23 for 24.
    // The array itself is larger than the size passed.
    EXPECT_EQ(0u, BuildDiscover(buffer, 33, kAp, kOwn, kModePushButton, 32, nullptr));
    // The buffer doubles as the digest only to give a non-null pointer, which leaves the size as
    // the reason for the refusal.
    EXPECT_EQ(0u, BuildDiscover(buffer, 53, kAp, kOwn, kModeQa, 32, buffer));
    EXPECT_EQ(0u, BuildDiscover(buffer, sizeof buffer, kAp, kOwn, kModeQa, 32, nullptr)) << "no digest";
    EXPECT_EQ(0u, BuildConfirm(buffer, 23, kTypeConfig, kAp, kOwn));
}

TEST(AutoconfDatagram, ConfirmIsTheHeaderAloneWithTheReplyBit)
{
    uint8_t buffer[kBufferSize];
    std::memset(buffer, 0xCC, sizeof buffer);
    // The caller passes the type being answered, and the builder sets the top bit: 0102 goes out
    // as 8102.
    ASSERT_EQ(24u, BuildConfirm(buffer, sizeof buffer, kTypeConfig, kAp, kOwn));
    EXPECT_EQ(Hex("A1B2C3D4 F9E8D7C6 8102 005043210009 001D7A441001 0000"), Bytes(buffer, buffer + 24));
    EXPECT_EQ(0xCC, buffer[24]);
}

TEST(AutoconfDatagram, AcceptanceTable)
{
    const Bytes status = Element(kElemStatus, {0});
    Bytes badMagic2 = Datagram(kTypeConfig, kAp, status);
    // Flips the lowest bit of the second magic's last byte, C6 to C7, leaving the first magic
    // good, so both magics must be compared in full.
    badMagic2[7] ^= 1;
    // A header with no elements is the shortest datagram accepted; the table cuts one byte off it
    // to get TooShort.
    const Bytes reply = Datagram(kTypeDiscoverReply, kAp, {}, 0);
    struct Case {
        const char* label;
        Bytes datagram;
        Verdict verdict;
    } const cases[] = {
        {"reply, no elements", reply, Verdict::Reply},
        {"config", Datagram(kTypeConfig, kAp, status), Verdict::Config},
        {"config from another MAC (its action decides)", Datagram(kTypeConfig, kOther, status), Verdict::Config},
        {"config from our own MAC", Datagram(kTypeConfig, kOwn, status), Verdict::OwnSource},
        {"empty", {}, Verdict::Empty},
        {"one byte", {0xA1}, Verdict::TooShort},
        {"23 bytes of a reply", Bytes(reply.begin(), reply.begin() + 23), Verdict::TooShort},
        {"first magic wrong", Concat({Hex("A1B2C3D5"), Bytes(reply.begin() + 4, reply.end())}), Verdict::BadMagic},
        {"second magic wrong", badMagic2, Verdict::BadMagic},
        {"little-endian magics", Concat({Hex("D4C3B2A1 C6D7E8F9"), Bytes(reply.begin() + 8, reply.end())}),
         Verdict::BadMagic},
        {"our own discover", Datagram(kTypeDiscover, kOwn, {}), Verdict::OwnSource},
        {"discover of someone else", Datagram(kTypeDiscover, kAp, {}), Verdict::OtherType},
        {"confirm", Datagram(kTypeConfirm, kAp, {}), Verdict::OtherType},
        {"type byte-swapped", Datagram(0x0181, kAp, {}), Verdict::OtherType},
    };
    // The cases also fix which check wins. A discover from kOwn is OwnSource although its type
    // alone would give OtherType, and a configuration from kOther still passes, since the sender
    // is not compared with the partner here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.verdict, AcceptDatagram(c.datagram.data(), c.datagram.size(), kOwn));
    }
}

TEST(AutoconfDatagram, ElementSearchTable)
{
    const Bytes ssid = Element(kElemSsid, NameValue("Net"));
    struct Case {
        const char* label;
        Bytes area;
        // Offsets count whole elements: a key takes 4 + 32 bytes, so what follows it is at 36, and
        // a one-byte status puts the next at 5.
        int foundAt; // offset of the head found, -1 for none
    } const cases[] = {
        {"first element", Concat({ssid, Element(kElemKey, KeyValue())}), 0},
        {"after the key", Concat({Element(kElemKey, KeyValue()), ssid}), 36},
        {"after another", Concat({Element(kElemStatus, {0}), ssid}), 5},
        {"second of the same type ignored", Concat({ssid, Element(kElemSsid, NameValue("Other"))}), 0},
        {"length runs past the data", Element(kElemSsid, NameValue("Net"), 34), -1},
        {"search ends at an element running past", Concat({Element(kElemStatus, {0}, 200), ssid}), -1},
        {"empty element ending at the end", Concat({Element(kElemStatus, {0}), Element(kElemSsid, {})}), -1},
        {"empty element followed by more", Concat({Element(kElemSsid, {}), Element(kElemStatus, {0})}), 0},
        {"four bytes only", Hex("00020000"), -1},
        {"nothing", {}, -1},
        {"declared 0xFFFF", Concat({Element(kElemStatus, {0}, 0xFFFF), ssid}), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // An element counts only if its declared length fits, and one that doesn't fit ends the
        // search, even with a good SSID behind it. A bare head of four bytes at the very end is
        // not found either, while the same empty element with more data after it is.
        const uint8_t* found = FindAutoconfElement(c.area.data(), c.area.size(), kElemSsid);
        if (c.foundAt < 0)
            EXPECT_EQ(nullptr, found);
        else
            EXPECT_EQ(c.area.data() + c.foundAt, found);
    }
}

TEST(AutoconfDatagram, CompleteConfigurationGivesStatusNameValueAndKey)
{
    const Bytes d = Datagram(kTypeConfig, kAp,
                             Concat({Element(kElemStatus, {0}), Element(kElemSsid, NameValue("KvaNewNet")),
                                     Element(kElemValue, {7}), Element(kElemKey, KeyValue())}));
    ReadOutcome r(d);
    EXPECT_EQ(ConfigRead::Complete, r.read);
    EXPECT_EQ(0, r.status);
    EXPECT_STREQ("KvaNewNet", r.ssid);
    EXPECT_EQ(7, r.value);
    EXPECT_EQ(0, std::memcmp(KeyValue().data(), r.key, kKeySize));
    EXPECT_EQ(0xCC, static_cast<uint8_t>(r.ssid[kSsidFieldSize])) << "the name field is 33 bytes";
}

TEST(AutoconfDatagram, ConfigurationReadingTable)
{
    const Bytes status0 = Element(kElemStatus, {0});
    const Bytes name = Element(kElemSsid, NameValue("KvaNewNet"));
    const Bytes value = Element(kElemValue, {7});
    const Bytes key = Element(kElemKey, KeyValue());
    struct Case {
        const char* label;
        Bytes elements;
        ConfigRead read;
        // A refusal hands on the access point's own status, here 5 or 3, while an incomplete or
        // malformed configuration gives 9.
        uint8_t status;
        // Outputs are filled in the order name, value, key, up to the first element that fails:
        // without a key, name and value are already written. An empty name is reported only after
        // all three are written, so a caller must go by the result, not by the buffers.
        bool nameWritten, valueWritten, keyWritten;
    } const cases[] = {
        {"refused by the access point", Concat({Element(kElemStatus, {5}), name, value, key}), ConfigRead::Refused, 5,
         false, false, false},
        {"status value of two bytes: the first counts", Concat({Element(kElemStatus, {3, 0}), name}),
         ConfigRead::Refused, 3, false, false, false},
        {"no status", Concat({name, value, key}), ConfigRead::NoStatus, 9, false, false, false},
        {"name of 32 bytes", Concat({status0, Element(kElemSsid, NameValue("N", 32)), value, key}), ConfigRead::NoSsid,
         9, false, false, false},
        {"name of 34 bytes", Concat({status0, Element(kElemSsid, NameValue("N", 34)), value, key}), ConfigRead::NoSsid,
         9, false, false, false},
        {"no value", Concat({status0, name, key}), ConfigRead::NoValue, 9, true, false, false},
        {"no key", Concat({status0, name, value}), ConfigRead::NoKey, 9, true, true, false},
        {"key of 31 bytes", Concat({status0, name, value, Element(kElemKey, Bytes(31, 1))}), ConfigRead::NoKey, 9, true,
         true, false},
        {"empty name", Concat({status0, Element(kElemSsid, NameValue("")), value, key}), ConfigRead::EmptySsid, 9,
         true, true, true},
        {"key running past the end", Concat({status0, name, value, Element(kElemKey, KeyValue(), 33)}),
         ConfigRead::NoKey, 9, true, true, false},
        {"elements in another order", Concat({key, value, name, status0}), ConfigRead::Complete, 0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Elements are looked up by type, so their order in the datagram doesn't matter, but the
        // name must be exactly 33 bytes long and a key of 31 is turned down.
        ReadOutcome r(Datagram(kTypeConfig, kAp, c.elements));
        EXPECT_EQ(c.read, r.read);
        EXPECT_EQ(c.status, r.status);
        EXPECT_EQ(c.nameWritten, !r.SsidUntouched());
        EXPECT_EQ(c.valueWritten, r.value != 0xCC);
        EXPECT_EQ(c.keyWritten, !r.KeyUntouched());
    }
}

TEST(AutoconfDatagram, NameWithoutNulEndsInsideItsField)
{
    const Bytes d = Datagram(kTypeConfig, kAp,
                             Concat({Element(kElemStatus, {0}), Element(kElemSsid, Bytes(kSsidFieldSize, 'X')),
                                     Element(kElemValue, {7}), Element(kElemKey, KeyValue())}));
    ReadOutcome r(d);
    EXPECT_EQ(ConfigRead::Complete, r.read);
    // All 33 bytes of the field were 'X'. The last one gives way to the terminator, which leaves
    // 32 characters.
    EXPECT_EQ(std::string(32, 'X'), std::string(r.ssid));
}

TEST(AutoconfDatagram, ShortConfigurationReadsNothing)
{
    const Bytes d = Datagram(kTypeConfig, kAp, {});
    ReadOutcome r(Bytes(d.begin(), d.begin() + 20));
    EXPECT_EQ(ConfigRead::NoStatus, r.read);
    // Twenty bytes don't even hold the header, so the status keeps its 0xCC. With a whole header
    // and no status element the result is also NoStatus, but the status becomes 9.
    EXPECT_EQ(0xCC, r.status);
}
