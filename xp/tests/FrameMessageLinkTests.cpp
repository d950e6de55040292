#include <gtest/gtest.h>

#include "XpFrameTestSupport.h"
#include "classlib/CHandle.h"
#include "xp/FramePipeSource.h"
#include "xp/MessageLinkThread.h"
#include "xp/tests/PipeClientRun.h"

// The frame's message pipe: started with the frame, answering from the frame's state, ended
// with the frame also while a client stays connected.
namespace {

class FrameMessageLinkTest : public xptest::XpFrameTest {};

TEST_F(FrameMessageLinkTest, TheFramesServerAnswersFromTheAdapterAndItsEvents)
{
    ASSERT_NE(nullptr, OpenXp());
    ASSERT_NE(nullptr, ::FrameMessageLink());
    EXPECT_EQ("code=1 length=1 body=01\ncode=3 length=1 body=00\n", pipetest::RunClient("1 3").output)
        << "the adapter started, not authenticated";

    // Events reach a client that is connected when they come: one stays connected meanwhile.
    HANDLE raw = CreateFileA(kMessagePipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, raw);
    CHandle client(raw);
    DWORD mode = PIPE_READMODE_MESSAGE;
    ASSERT_TRUE(SetNamedPipeHandleState(client, &mode, nullptr, nullptr));
    auto ask = [&client](uint32_t code) {
        uint32_t request[2] = {code, 0};
        DWORD done = 0;
        std::string reply(512, '\0');
        if (!WriteFile(client, request, sizeof request, &done, nullptr)) return std::string("<no write>");
        if (!ReadFile(client, &reply[0], 512, &done, nullptr)) return std::string("<no read>");
        reply.resize(done);
        return reply;
    };
    // One answer first: the server has then taken this client (and given it its empty queue), so
    // the events below are this client's. Sent at once after the connect, they could come before
    // the server had taken it and be dropped with the queue of no one.
    ASSERT_EQ(std::string("\x03\0\0\0\x01\0\0\0\x00", 9), ask(3));
    DriverEvent(11);
    DriverEvent(13);
    EXPECT_EQ(std::string("\x03\0\0\0\x01\0\0\0\x01", 9), ask(3)) << "authenticated after event 11";
    const std::string first = ask(6);
    ASSERT_GE(first.size(), 12u);
    EXPECT_EQ(std::string("\x06\0\0\0", 4), first.substr(0, 4));
    EXPECT_EQ(std::string("\x0B\0\0\0", 4), first.substr(8, 4));
    const std::string second = ask(6);
    ASSERT_GE(second.size(), 13u);
    EXPECT_EQ(std::string("\x0D\0\0\0", 4), second.substr(8, 4)) << "the address event, with its text";
    EXPECT_EQ('\0', second.back());
}

TEST_F(FrameMessageLinkTest, TheFrameEndsWhileAClientStaysConnectedAndIdle)
{
    ASSERT_NE(nullptr, OpenXp());
    HANDLE raw = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(linktest::WaitUntil([&] {
        raw = CreateFileA(kMessagePipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        return raw != INVALID_HANDLE_VALUE;
    }));
    CHandle client(raw);
    m_frame->StopMessageLink();
    EXPECT_EQ(nullptr, ::FrameMessageLink()) << "the server ended within its bound";
    // The pipe is gone: the client's next read fails at once.
    char byte = 0;
    DWORD read = 0;
    EXPECT_FALSE(ReadFile(client, &byte, 1, &read, nullptr));
}

} // namespace
