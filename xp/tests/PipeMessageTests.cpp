/*
 * Checks the message rules as plain function calls: bytes go into ParsePipeRequest, profile flags
 * into GetProfileSecurityClass, and requests into BuildPipeReply with a TableSource in place of
 * the adapter and the profile store. The source returns what the test put into its fields and
 * counts profile reads, links and drops, so a test can also see what was not done. Replies are
 * pre-filled with 0xCC, so that a code, length or body byte left unwritten shows up in the
 * comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "xp/PipeMessage.h"
#include "xp/tests/PipeClientRun.h"

// The pipe's message rules without a pipe: which bytes are a request, and the reply to each
// request from a source the test fills.
namespace {

// The length field and the real size are given separately, so they can disagree. A header field
// goes in only if it fits whole: Message(7, 0, 3) is three filler bytes, Message(7, 4, 12) a full
// header with 4 bytes of 0xCC as its body.
std::vector<uint8_t> Message(uint32_t code, uint32_t length, size_t size)
{
    std::vector<uint8_t> bytes(size, 0xCC);
    if (size >= 4) std::memcpy(bytes.data(), &code, 4);
    if (size >= 8) std::memcpy(bytes.data() + 4, &length, 4);
    return bytes;
}

TEST(PipeRequestParse, OnlyWholeMessagesWithAMatchingLengthAreRequests)
{
    // A message is a request when its size is exactly 8 plus the length field and that length is
    // at most 504. So length 4 goes with 12 bytes, while 505 with 513 bytes matches but is too
    // large. The overlong row has numbers that match and is refused for its flag alone.
    struct Case {
        const char* what;
        uint32_t length;
        size_t size;
        bool overlong;
        bool wellFormed;
    } cases[] = {
        {"header only", 0, 8, false, true},
        {"header and body", 4, 12, false, true},
        {"largest body", 504, 512, false, true},
        {"three bytes", 0, 3, false, false},
        {"empty", 0, 0, false, false},
        {"length field 505", 505, 513, false, false},
        {"length 4 in an 8-byte message", 4, 8, false, false},
        {"length 0 with a body", 0, 9, false, false},
        {"overlong read", 504, 512, true, false},
        {"huge length field", 0xFFFFFFF8u, 0, false, false},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = Message(7, c.length, c.size);
        const PipeRequest request = ParsePipeRequest(bytes.data(), bytes.size(), c.overlong);
        EXPECT_EQ(c.wellFormed, request.wellFormed) << c.what;
        if (c.wellFormed) {
            EXPECT_EQ(7u, request.code) << c.what;
        }
    }
}

ProfileRecord Profile(uint32_t flags, const char* name = "Home")
{
    ProfileRecord r;
    std::memset(&r, 0, sizeof r);
    std::strcpy(r.szProfileName, name);
    r.dwFlags = flags;
    return r;
}

// Packs the values into their flag fields; kind and EAP type are stored even when dot1x is false.
// Flags(true, 0, true, 1, 5) means privacy, 802.1X of kind 1 and EAP type 5, which the reply table
// further down answers with class 6 and EAP-PEAP.
uint32_t Flags(bool privacy, uint32_t auth, bool dot1x, uint32_t kind, uint32_t eap = 0)
{
    uint32_t flags = privacy ? ProfileFlags::Privacy : 0;
    flags = SetProfileFlagField(flags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, auth);
    if (dot1x) flags |= ProfileFlags::Ieee8021x;
    flags = SetProfileFlagField(flags, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift, kind);
    return SetProfileFlagField(flags, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift, eap);
}

// Without privacy the class is 0. With privacy but no 802.1X the authentication value decides: 0
// and 1 give 0, 2 gives 1, 3 gives 2. With 802.1X the kind decides: 1 to 4 give 6, 3, 5 and 7,
// while kinds 0, 5 and 7 give 4.
TEST(PipeSecurityClass, FollowsPrivacyAuthenticationAndThe8021xKind)
{
    struct Case {
        uint32_t flags;
        uint32_t expected;
    } cases[] = {
        {Flags(false, 3, true, 1), 0}, // no privacy: open whatever else is set
        {Flags(true, 0, false, 0), 0}, {Flags(true, 1, false, 0), 0}, {Flags(true, 2, false, 0), 1},
        {Flags(true, 3, false, 0), 2}, {Flags(true, 0, true, 0), 4},  {Flags(true, 0, true, 1), 6},
        {Flags(true, 0, true, 2), 3},  {Flags(true, 0, true, 3), 5},  {Flags(true, 0, true, 4), 7},
        {Flags(true, 0, true, 5), 4},  {Flags(true, 0, true, 7), 4},
    };
    for (const Case& c : cases) {
        const ProfileRecord r = Profile(c.flags);
        EXPECT_EQ(c.expected, GetProfileSecurityClass(&r)) << std::hex << c.flags;
    }
    EXPECT_EQ(0u, GetProfileSecurityClass(nullptr));
}

class TableSource : public PipeReplySource {
public:
    bool initialised = true;
    uint8_t media = 0x5A;
    bool authenticated = false;
    bool ssoDisabled = false;
    bool hasDefault = false;
    ProfileRecord profile = Profile(0);
    std::deque<uint32_t> events;
    std::string address = "192.168.1.20";
    std::string driverText = "abc";
    std::string adapter = "Kva Test Adapter";
    int profileReads = 0, links = 0, drops = 0;

    bool DriverInitialised() override { return initialised; }
    uint8_t MediaStatus() override { return media; }
    bool Authenticated() override { return authenticated; }
    bool SsoDisabled() override { return ssoDisabled; }
    // Counts the call even when there is no profile, so a test can show that the store was left
    // alone. Without a default, out stays untouched.
    bool DefaultProfile(ProfileRecord* out) override
    {
        ++profileReads;
        if (hasDefault) *out = profile;
        return hasDefault;
    }
    uint32_t PopDriverEvent() override
    {
        if (events.empty()) return kNoDriverEvent;
        const uint32_t e = events.front();
        events.pop_front();
        return e;
    }
    // Copies as much as the buffer takes, without a NUL when it is full: the reply must cut.
    void AddressText(char* out, size_t size) override { std::memcpy(out, address.data(), std::min(size, address.size())); }
    // Writes no NUL of its own, so the one that ends a reply text must come from the code that
    // builds the reply.
    void DriverText(char* out, size_t size) override
    {
        std::memcpy(out, driverText.data(), std::min(size, driverText.size()));
    }
    void FirstPresentAdapterDescription(char* out, size_t size) override
    {
        std::memcpy(out, adapter.data(), std::min(size, adapter.size()));
    }
    void LinkDefaultProfile() override { ++links; }
    void Disassociate() override { ++drops; }
};

// The cap keeps a wrong length in the reply from reading past the body.
std::string Hex(const PipeMessage& reply)
{
    return pipetest::HexOf(reply.body, std::min<size_t>(reply.length, kPipeBodyMax));
}

PipeMessage Reply(uint32_t code, TableSource& source, bool peerIsOwnUser = true)
{
    PipeMessage reply;
    std::memset(&reply, 0xCC, sizeof reply);
    PipeRequest request;
    request.wellFormed = true;
    request.code = code;
    BuildPipeReply(request, source, [peerIsOwnUser] { return peerIsOwnUser; }, &reply);
    return reply;
}

using pipetest::TextHex;

TEST(PipeReply, EachRequestGivesItsCodeAndBody)
{
    TableSource source;
    source.hasDefault = true;
    source.profile = Profile(Flags(true, 0, true, 1, 5), "Office");
    struct Case {
        uint32_t code;
        uint32_t replyCode;
        std::string body;
    } cases[] = {
        {1, 1, "01"},
        {2, 2, "5A"},
        {3, 3, "00"},
        {4, 4, "01"},
        {5, 5, "06000000"},
        {6, 6, "FFFFFFFF"},
        {7, 7, ""},
        {8, 8, TextHex("EAP-PEAP")},
        {9, 9, TextHex("192.168.1.20")},
        {10, 10, ""},
        {11, 11, TextHex("Office")},
        {12, 12, TextHex("Kva Test Adapter")},
        {0, 0, ""},
        {13, 0, ""},
        {42, 0, ""},
        {0xFFFFFFFFu, 0, ""},
    };
    for (const Case& c : cases) {
        const PipeMessage reply = Reply(c.code, source);
        EXPECT_EQ(c.replyCode, reply.code) << c.code;
        EXPECT_EQ(c.body.size() / 2, reply.length) << c.code;
        EXPECT_EQ(c.body, Hex(reply)) << c.code;
    }
    EXPECT_EQ(1, source.links);
    EXPECT_EQ(1, source.drops);
}

TEST(PipeReply, WithoutADefaultProfileOrWithSsoOffTheProfileRepliesAreEmpty)
{
    TableSource source;
    EXPECT_EQ("00", Hex(Reply(4, source)));
    EXPECT_EQ("00000000", Hex(Reply(5, source)));
    EXPECT_EQ(0u, Reply(8, source).length);
    EXPECT_EQ(0u, Reply(11, source).length);

    source.hasDefault = true;
    // Authentication 2 without 802.1X is class 1, hence 01000000 below. Request 8 now has a body
    // of one NUL, where having no default gave length 0.
    source.profile = Profile(Flags(true, 2, false, 0));
    EXPECT_EQ("00", Hex(Reply(8, source))) << "a profile without 802.1X: just the NUL";
    EXPECT_EQ("01000000", Hex(Reply(5, source)));

    source.ssoDisabled = true;
    const int reads = source.profileReads;
    EXPECT_EQ("00", Hex(Reply(4, source)));
    EXPECT_EQ(reads, source.profileReads) << "with DisableSso the store is not read";
}

TEST(PipeReply, DriverEventsCarryTheirTextsOnlyForAddressAndDriverText)
{
    TableSource source;
    // Taken in order, one per request: 13 comes as 0D000000 with the address, 21 as 15000000 with
    // the driver text, 8 without a text, and the fourth request finds the queue empty.
    source.events = {13, 21, 8};
    EXPECT_EQ("0D000000" + TextHex("192.168.1.20"), Hex(Reply(6, source)));
    EXPECT_EQ("15000000" + TextHex("abc"), Hex(Reply(6, source)));
    EXPECT_EQ("08000000", Hex(Reply(6, source)));
    EXPECT_EQ("FFFFFFFF", Hex(Reply(6, source)));
}

// The texts are longer than their bounds and arrive without a NUL, so the reply has to cut and end
// them itself. A bound includes the NUL, as the check of the adapter text's last byte shows. For
// an event, the 4 bytes of its number come on top.
TEST(PipeReply, TextsAreCutToTheirSourcesBounds)
{
    TableSource source;
    source.address = std::string(40, '1');
    source.driverText = std::string(600, 'd');
    source.adapter = std::string(300, 'a');
    source.events = {13, 21};
    EXPECT_EQ(4u + kPipeAddressTextMax, Reply(6, source).length);
    EXPECT_EQ(4u + kPipeDriverTextMax, Reply(6, source).length);
    EXPECT_EQ(kPipeAddressTextMax, Reply(9, source).length);
    const PipeMessage adapter = Reply(12, source);
    EXPECT_EQ(kPipeAdapterDescriptionMax, adapter.length);
    EXPECT_EQ(0, adapter.body[adapter.length - 1]);
    source.adapter.clear();
    EXPECT_EQ(0u, Reply(12, source).length) << "no present adapter: an empty body";
}

// Refusal means code 0, an empty body and counters that have not moved, so the user check must
// come before the action.
TEST(PipeReply, LinkChangesFromAnotherUserAreRefusedAndNothingIsDone)
{
    TableSource source;
    for (uint32_t code : {7u, 10u}) {
        const PipeMessage reply = Reply(code, source, false);
        EXPECT_EQ(0u, reply.code) << code;
        EXPECT_EQ(0u, reply.length) << code;
    }
    EXPECT_EQ(0, source.links);
    EXPECT_EQ(0, source.drops);
    EXPECT_EQ(1u, Reply(1, source, false).code) << "reading requests need no check";
}

TEST(PipeReply, MalformedRequestsGetCodeZeroAndLeaveTheQueue)
{
    TableSource source;
    source.events = {13};
    PipeMessage reply;
    std::memset(&reply, 0xCC, sizeof reply);
    // A default-made request counts as malformed, so event 13 must stay queued for a later good
    // request.
    BuildPipeReply(PipeRequest{}, source, [] { return true; }, &reply);
    EXPECT_EQ(0u, reply.code);
    EXPECT_EQ(0u, reply.length);
    EXPECT_EQ(1u, source.events.size());
}

TEST(PipeReply, RandomMessagesAlwaysGiveABoundedReply)
{
    // The fixed seed gives the same messages in each run, so a failure can be repeated.
    std::mt19937 random(20261214);
    TableSource source;
    source.hasDefault = true;
    source.address = std::string(64, '9');
    source.driverText = std::string(700, 't');
    source.adapter = std::string(250, 'a');
    for (int i = 0; i < 20000; ++i) {
        std::vector<uint8_t> bytes(random() % 601);
        for (auto& b : bytes) b = static_cast<uint8_t>(random());
        // About half of the messages of 8 bytes or more get a plausible header, with codes 0 to 15
        // and lengths 0 to 519. In purely random bytes a length that matches the size would hardly
        // ever turn up.
        if (bytes.size() >= 8 && random() % 2) {
            const uint32_t code = random() % 16, length = random() % 520;
            std::memcpy(bytes.data(), &code, 4);
            std::memcpy(bytes.data() + 4, &length, 4);
        }
        // Refilled each round, so that request 6 meets an event whose text is longer than its
        // bound.
        source.events = {static_cast<uint32_t>(random() % 2 ? 13 : 21)};
        // Exactly as many bytes as received, so a read past them would leave the vector.
        std::vector<uint8_t> exact(bytes);
        const PipeRequest request = ParsePipeRequest(exact.data(), exact.size(), random() % 10 == 0);
        PipeMessage reply;
        std::memset(&reply, 0xCC, sizeof reply);
        BuildPipeReply(request, source, [] { return true; }, &reply);
        ASSERT_LE(reply.code, 12u);
        ASSERT_LE(kPipeHeaderSize + reply.length, kPipeMessageMax);
    }
}

} // namespace
