// ZxlLib: the driver's debug-command channel. A command is answered with lines of
// "name=value\n\r", delivered in parts of up to 240 bytes.

#include "../core/Journal.h"
#include "../core/SimCore.h"

#include <cstdio>
#include <cstring>

namespace {
// Answers debug commands from simulated state through a send, check and fetch sequence.
// ZX_DebugCmdSend has AnswerFor build the whole text, stores it in the core and marks it ready;
// ZX_DebugCmdCheck reports that mark; ZX_DebuggCmdReturn hands out the next part on each call and
// clears the mark with the last one. There is one answer buffer, so a new command replaces
// whatever was still unread.
std::string AnswerFor(SimCore& core, const DebugCommandRequest& r)
{
    std::string answer;
    auto line = [&](const std::string& name, const std::string& value) { answer += name + "=" + value + "\n\r"; };
    // The count comes from the caller and is capped, so 20 is reported as 15.
    unsigned args = r.argumentCount > 15 ? 15 : r.argumentCount;
    if (r.kind == 0 && r.code == 0) {
        line("Commands", "help r4 mode cmd");
        line("Driver", core.scenario.adapter.driverVersion);
    } else if (r.kind == 0 && r.code == 1) {
        // Reads at most 16 characters, so an argument without a terminator does not run on.
        std::string address = args > 1 ? std::string(r.arguments[0], strnlen(r.arguments[0], 16)) : "0x0";
        line("Reg[" + address + "]", "0x00004410");
    } else {
        char code[16];
        std::snprintf(code, sizeof code, "%u", r.code);
        line("Kind", std::to_string(r.kind));
        line("Code", code);
        line("Arguments", std::to_string(args));
        line("LinkState", std::to_string(core.LinkStateCode()));
        line("Channel", std::to_string(core.link.channel));
    }
    return answer;
}
} // namespace

ZXLAPI int ZXLCALL ZX_DebugCmdSend(unsigned size, const DebugCommandRequest* request)
{
    CoreLock core;
    JournalLine("ZX_DebugCmdSend")
        .Int(size)
        .Raw(request ? "{kind=" + std::to_string(request->kind) + " code=" + std::to_string(request->code) +
                           " args=" + std::to_string(request->argumentCount) + "}"
                     : std::string("NULL"))
        .Write();
    if (!request || size < 16 || size > sizeof(DebugCommandRequest) || !core->Usable()) return 0;
    core->debugAnswer = AnswerFor(*core, *request);
    // The offset must go back to 0 with each new answer, or fetching would start in the middle of
    // the text.
    core->debugOffset = 0;
    core->debugReady = true;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_DebugCmdCheck(unsigned* ready)
{
    CoreLock core;
    JournalLine("ZX_DebugCmdCheck").Out(ready).Write();
    if (!ready) return 0;
    *ready = core->debugReady ? 1u : 0u;
    return 1;
}

// Fetches one part per call and returns 0 once the answer is used up. With a 240-byte text field,
// a 500-byte answer arrives as 240, 240 and 20 bytes with status 2, 2 and 1. The text gets no
// terminator when a part fills the field, so readers must go by length.
ZXLAPI ZXBOOL ZXLCALL ZX_DebuggCmdReturn(DebugCommandReply* reply)
{
    CoreLock core;
    JournalLine("ZX_DebuggCmdReturn").Out(reply).Write();
    if (!reply || !core->debugReady) return 0;
    std::memset(reply, 0, sizeof *reply);
    size_t left = core->debugAnswer.size() - core->debugOffset;
    size_t part = left < sizeof reply->text ? left : sizeof reply->text;
    std::memcpy(reply->text, core->debugAnswer.data() + core->debugOffset, part);
    reply->length = static_cast<uint32_t>(part);
    core->debugOffset += part;
    // Testing after the advance means an answer of exactly 480 bytes ends with its second part,
    // with no empty third one.
    bool last = core->debugOffset >= core->debugAnswer.size();
    reply->status = last ? 1u : 2u;
    if (last) core->debugReady = false;
    return 1;
}
