#pragma once
// The messages of the XP edition's local message pipe (\\.\pipe\zxmsgpipe): a client asks for
// the adapter's and the link's state, for the oldest driver event, or asks the program to link
// the default profile or to drop the link. Every request and every reply is one pipe message:
// code (u32), body length (u32), body; little-endian, at most 512 bytes in all. The server
// reads only a request's code; its body is ignored.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>

#include "sim/include/ProfileRecord.h"

constexpr size_t kPipeMessageMax = 512;
constexpr size_t kPipeHeaderSize = 8;
constexpr size_t kPipeBodyMax = kPipeMessageMax - kPipeHeaderSize; // 504

#pragma pack(push, 1)
struct PipeMessage {
    uint32_t code;
    uint32_t length; // of the body
    uint8_t body[kPipeBodyMax];
};
#pragma pack(pop)
static_assert(sizeof(PipeMessage) == kPipeMessageMax, "PipeMessage is 512 bytes");

// Request codes. A reply repeats the code of a known request; any other code is answered
// with code 0 and an empty body.
namespace PipeRequestCode {
constexpr uint32_t DriverInitialised = 1;
constexpr uint32_t MediaStatus = 2;
constexpr uint32_t Authenticated = 3;
constexpr uint32_t HasDefaultProfile = 4;
constexpr uint32_t SecurityClass = 5;
constexpr uint32_t DriverEvent = 6;
constexpr uint32_t LinkDefaultProfile = 7;
constexpr uint32_t EapName = 8;
constexpr uint32_t AddressText = 9;
constexpr uint32_t Disassociate = 10;
constexpr uint32_t DefaultProfileName = 11;
constexpr uint32_t AdapterDescription = 12;
} // namespace PipeRequestCode

// Driver-event codes whose reply carries a text after the code.
constexpr uint32_t kDriverEventAddressChanged = 13; // followed by the adapter's address text
constexpr uint32_t kDriverEventText = 21; // followed by the driver text
constexpr uint32_t kNoDriverEvent = 0xFFFFFFFFu;

// What the bytes of one pipe message mean: a request with its code, or malformed (fewer than 8
// bytes, a length field above 504, a length that does not match the bytes received, or a
// message longer than 512 bytes, reported by the read as `overlong`).
struct PipeRequest {
    bool wellFormed = false;
    uint32_t code = 0;
};
PipeRequest ParsePipeRequest(const uint8_t* bytes, size_t count, bool overlong);

// Where the replies' data comes from. The live source reads the driver library, the store and
// the frame's event queue; tests give their own.
class PipeReplySource {
public:
    virtual ~PipeReplySource() = default;
    virtual bool DriverInitialised() = 0;
    virtual uint8_t MediaStatus() = 0;
    virtual bool Authenticated() = 0;
    virtual bool SsoDisabled() = 0;
    // A whole copy of the stored default profile; false when there is none.
    virtual bool DefaultProfile(ProfileRecord* out) = 0;
    // The oldest queued driver event, removed from the queue; kNoDriverEvent when empty.
    virtual uint32_t PopDriverEvent() = 0;
    // The adapter's IP-address text ("0.0.0.0" when it has none).
    virtual void AddressText(char* out, size_t size) = 0;
    // The text of the last driver-text event.
    virtual void DriverText(char* out, size_t size) = 0;
    // The description of the first adapter that is neither removed nor disabled; "" for none.
    virtual void FirstPresentAdapterDescription(char* out, size_t size) = 0;
    virtual void LinkDefaultProfile() = 0;
    virtual void Disassociate() = 0;
};

// The bounds of the reply texts, each with its NUL, so that a reply never passes 512 bytes.
constexpr size_t kPipeAddressTextMax = 20;
constexpr size_t kPipeDriverTextMax = 256;
constexpr size_t kPipeAdapterDescriptionMax = 200;

// The reply to one request, built into *reply (every byte written). A malformed request, an
// unknown code, and a link-changing request (7, 10) from another user get code 0 with an
// empty body (the last two with a trace line, and nothing done). `peerIsOwnUser` is asked only
// before a link-changing request.
void BuildPipeReply(const PipeRequest& request, PipeReplySource& source, const std::function<bool()>& peerIsOwnUser,
                    PipeMessage* reply);

// The security class of a profile that the pipe reports: 0 open or WEP without 802.1X,
// 1 WPA-PSK, 2 WPA2-PSK; with 802.1X by its kind: 4 WPA, 6 WPA2, 3 WEP, 5 WPA with CCKM,
// 7 WPA2 with CCKM, 4 for any other kind. A null profile gives 0.
uint32_t GetProfileSecurityClass(const ProfileRecord* profile);
