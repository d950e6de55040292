#include "xp/FramePipeSource.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/TraceLog.h"
#include "classlib/Sync.h"
#include "shell/MainFrame.h"
#include "sim/include/ZxlLib.h"
#include "xp/DriverEvents.h"

namespace {

// Long enough for a worker to leave a blocked wait; the frame is on its way out.
constexpr DWORD kMessageLinkStopMs = 2000;

// The server and its source live as long as the frame's message link; one frame per process.
struct FrameMessageLinkParts {
    explicit FrameMessageLinkParts(CMainFrame& frame) : source(frame), server(source) {}
    FramePipeSource source;
    MessageLinkThread server;
};
std::unique_ptr<FrameMessageLinkParts> g_frameMessageLink;

} // namespace

bool FramePipeSource::Authenticated()
{
    CSingleLock hold(&m_frameLock, TRUE);
    return m_frame && m_frame->m_bAuthenticated != 0;
}

uint32_t FramePipeSource::PopDriverEvent()
{
    CSingleLock hold(&m_frameLock, TRUE);
    const int event = m_frame ? m_frame->PopDriverEvent() : -1;
    return event < 0 ? kNoDriverEvent : static_cast<uint32_t>(event);
}

void FramePipeSource::ClearDriverEvents()
{
    CSingleLock hold(&m_frameLock, TRUE);
    if (m_frame) m_frame->ClearDriverEvents();
}

void FramePipeSource::DriverText(char* out, size_t size)
{
    if (size == 0) return;
    out[0] = 0;
    CSingleLock hold(&m_frameLock, TRUE);
    if (!m_frame) return;
    // PostDriverTextEvent writes the text under the queue's lock.
    CSingleLock lock(&m_frame->m_DriverEventLock, TRUE);
    const size_t length = strnlen(g_szDriverText, std::min(size - 1, sizeof g_szDriverText - 1));
    std::memcpy(out, g_szDriverText, length);
    out[length] = 0;
}

void FramePipeSource::ForgetFrame()
{
    CSingleLock hold(&m_frameLock, TRUE);
    m_frame = nullptr;
}

MessageLinkThread* FrameMessageLink() { return g_frameMessageLink ? &g_frameMessageLink->server : nullptr; }

void CMainFrame::StartMessageLink()
{
    // The message pipe's server thread is started before the driver library is told where to
    // post, so that no event comes before its reader.
    if (!g_frameMessageLink) {
        g_frameMessageLink = std::make_unique<FrameMessageLinkParts>(*this);
        if (!g_frameMessageLink->server.Start(this) || !g_frameMessageLink->server.Resume())
            DbgLogText("Pipe: the message pipe thread did not start\r\n");
    }
    ZX_RegisterMessageHandler(m_hWnd);
}

void CMainFrame::StopMessageLink()
{
    if (!g_frameMessageLink) return;
    if (g_frameMessageLink->server.Stop(kMessageLinkStopMs) || !g_frameMessageLink->server.IsRunning()) {
        g_frameMessageLink.reset();
        return;
    }
    // A server that does not end in time still uses its parts: they stay to the process's end,
    // and no longer reach into the frame that is going.
    g_frameMessageLink->source.ForgetFrame();
    DbgLogText("Pipe: the message pipe thread did not end in time and is left to the end of the process\r\n");
    (void)g_frameMessageLink.release();
}
