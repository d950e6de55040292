/*
 * Decodes a request's header and builds the matching reply. The result of ParsePipeRequest goes to
 * BuildPipeReply, which fetches data from the source and appends it through a ReplyWriter. The
 * writer starts from an all-zero message and the request's code is stamped last, so each early
 * return leaves a complete reply with code 0 and an empty body.
 */
#include "xp/PipeMessage.h"

#include <cstring>

#include "base/TraceLog.h"
#include "xp/XpProfileStore.h"

PipeRequest ParsePipeRequest(const uint8_t* bytes, size_t count, bool overlong)
{
    PipeRequest request;
    // At least 8 bytes must be there before the two header copies below; a rejected message keeps
    // the default wellFormed of false.
    if (bytes == nullptr || overlong || count < kPipeHeaderSize || count > kPipeMessageMax) return request;
    uint32_t code = 0, length = 0;
    std::memcpy(&code, bytes, 4);
    std::memcpy(&length, bytes + 4, 4);
    // The length must account for exactly the bytes received: a length of 4 needs a count of 12,
    // an empty body a count of 8.
    if (length > kPipeBodyMax || kPipeHeaderSize + length != count) return request;
    request.wellFormed = true;
    request.code = code;
    return request;
}

uint32_t GetProfileSecurityClass(const ProfileRecord* profile)
{
    // Without the Privacy bit the class is 0 even when the 802.1X bit is set.
    if (profile == nullptr || (profile->dwFlags & ProfileFlags::Privacy) == 0) return 0;
    if ((profile->dwFlags & ProfileFlags::Ieee8021x) == 0) {
        switch (GetProfileFlagField(profile->dwFlags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift)) {
        case ProfileAuthMode::WpaPsk: return 1;
        case ProfileAuthMode::Wpa2Psk: return 2;
        default: return 0;
        }
    }
    switch (GetProfileFlagField(profile->dwFlags, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift)) {
    case ProfileIeee8021xMode::Wpa2: return 6;
    case ProfileIeee8021xMode::Wep: return 3;
    case ProfileIeee8021xMode::WpaCckm: return 5;
    case ProfileIeee8021xMode::Wpa2Cckm: return 7;
    default: return 4;
    }
}

namespace {

class ReplyWriter {
public:
    // The zero fill also sets length to 0, which Append uses as its write position, and keeps
    // stale memory out of the unused body bytes.
    explicit ReplyWriter(PipeMessage* reply) : m_reply(reply) { std::memset(reply, 0, sizeof *reply); }

    void Code(uint32_t code) { m_reply->code = code; }
    void Byte(uint8_t value) { Append(&value, 1); }
    void Number(uint32_t value) { Append(&value, 4); }
    // The text up to its NUL or `bound` - 1 characters, then a NUL.
    void Text(const char* text, size_t bound)
    {
        // A bound of 0 would wrap in the subtraction, so callers pass at least 1. Null text
        // appends only the NUL.
        const size_t length = text ? strnlen(text, bound - 1) : 0;
        Append(text, length);
        const char nul = 0;
        Append(&nul, 1);
    }
    // The source's text of at most `bound` bytes (its buffer starts zeroed, so an answer that
    // fills it without a NUL is still cut inside it).
    template <typename Fill>
    void SourceText(size_t bound, Fill fill)
    {
        char text[kPipeDriverTextMax + 1] = {};
        fill(text, bound);
        text[bound - 1] = 0;
        Text(text, bound);
    }

private:
    void Append(const void* bytes, size_t count)
    {
        // A piece that does not fit is dropped whole, never cut. In an empty body, a 503-character
        // text and its NUL fill the 504 bytes exactly.
        if (count == 0 || m_reply->length + count > kPipeBodyMax) return;
        std::memcpy(m_reply->body + m_reply->length, bytes, count);
        m_reply->length += static_cast<uint32_t>(count);
    }
    PipeMessage* m_reply;
};

bool PeerMayChangeTheLink(const std::function<bool()>& peerIsOwnUser, uint32_t code)
{
    if (peerIsOwnUser()) return true;
    DbgLogNumber("Pipe: request refused, the client is not the program's user; request", static_cast<long>(code));
    return false;
}

} // namespace

void BuildPipeReply(const PipeRequest& request, PipeReplySource& source, const std::function<bool()>& peerIsOwnUser,
                    PipeMessage* reply)
{
    ReplyWriter out(reply);
    if (!request.wellFormed) {
        DbgLogText("Pipe: malformed request answered with code 0\r\n");
        return;
    }
    using namespace PipeRequestCode;
    ProfileRecord profile;
    switch (request.code) {
    case DriverInitialised: out.Byte(source.DriverInitialised() ? 1 : 0); break;
    case MediaStatus: out.Byte(source.MediaStatus()); break;
    case Authenticated: out.Byte(source.Authenticated() ? 1 : 0); break;
    case HasDefaultProfile: out.Byte(!source.SsoDisabled() && source.DefaultProfile(&profile) ? 1 : 0); break;
    case SecurityClass:
        out.Number(source.DefaultProfile(&profile) ? GetProfileSecurityClass(&profile) : 0);
        break;
    case DriverEvent: {
        // An empty queue still gets a normal reply, whose body is 0xFFFFFFFF; the longest event
        // reply holds 4 + 256 = 260 body bytes.
        const uint32_t event = source.PopDriverEvent();
        out.Number(event);
        if (event == kDriverEventAddressChanged)
            out.SourceText(kPipeAddressTextMax, [&](char* text, size_t size) { source.AddressText(text, size); });
        else if (event == kDriverEventText)
            out.SourceText(kPipeDriverTextMax, [&](char* text, size_t size) { source.DriverText(text, size); });
        break;
    }
    case LinkDefaultProfile:
        if (!PeerMayChangeTheLink(peerIsOwnUser, request.code)) return;
        source.LinkDefaultProfile();
        break;
    case EapName:
        // With no default profile the reply still carries code 8 but no body, not even a NUL.
        if (source.DefaultProfile(&profile)) out.Text(GetProfileEapName(&profile), kPipeBodyMax);
        break;
    case AddressText:
        out.SourceText(kPipeAddressTextMax, [&](char* text, size_t size) { source.AddressText(text, size); });
        break;
    case Disassociate:
        if (!PeerMayChangeTheLink(peerIsOwnUser, request.code)) return;
        source.Disassociate();
        break;
    case DefaultProfileName:
        // The field's size as bound keeps the read inside the name even if it has no NUL.
        if (source.DefaultProfile(&profile)) out.Text(profile.szProfileName, sizeof profile.szProfileName);
        break;
    case AdapterDescription: {
        char description[kPipeAdapterDescriptionMax + 1] = {};
        source.FirstPresentAdapterDescription(description, kPipeAdapterDescriptionMax);
        description[kPipeAdapterDescriptionMax - 1] = 0;
        // An empty description leaves the body empty; passing it to Text would send one NUL byte.
        if (description[0] != 0) out.Text(description, kPipeAdapterDescriptionMax);
        break;
    }
    default: return; // code 0, empty body
    }
    out.Code(request.code);
}
