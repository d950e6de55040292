#pragma once
// The pipe server's data from the running XP program: the live source plus what the frame
// keeps (its driver-event queue, the authentication state, the driver text).
#include "classlib/Sync.h"
#include "xp/LivePipeSource.h"

class CMainFrame;

class FramePipeSource : public LivePipeSource {
public:
    explicit FramePipeSource(CMainFrame& frame) : m_frame(&frame) {}
    bool Authenticated() override;
    uint32_t PopDriverEvent() override;
    void ClearDriverEvents() override;
    void DriverText(char* out, size_t size) override;
    // The frame is going while the server still runs: from now on the frame's part answers as
    // if empty (a call in progress ends first).
    void ForgetFrame();

private:
    CCriticalSection m_frameLock;
    CMainFrame* m_frame; // null once forgotten; only under m_frameLock
};

// The frame's message pipe server: started by CMainFrame::StartMessageLink, stopped (bounded)
// by CMainFrame::StopMessageLink when the frame goes. Null while none runs.
MessageLinkThread* FrameMessageLink();
