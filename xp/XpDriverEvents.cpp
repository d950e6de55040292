// The XP frame's driver-event queue and what the frame does with the events.
#include <cstdio>
#include <cstring>
#include <new>

#include "base/TraceLog.h"
#include "base/XpClientSwitches.h"
#include "classlib/Sync.h"
#include "shell/MainFrame.h"
#include "shell/ShellResources.h"
#include "shell/SharingSteps.h"
#include "sim/include/ZxlLib.h"
#include "xp/DriverEvents.h"
#include "xp/StoredDefaultProfile.h"
#include "xp/TBalloon.h"
#include "xp/XpProfileStore.h"

CMainFrame* g_pMainFrame = nullptr;
char g_szDriverText[256] = {};

namespace {

constexpr UINT kBalloonShowMs = 2000;

void ShowAuthenticatedBalloon()
{
    ProfileRecord profile;
    if (!GetStoredDefaultProfile(&profile)) return;
    char text[256] = {};
    std::snprintf(text, sizeof text, "%s is authenticated", GetProfileEapName(&profile));
    ShowBalloon(text);
}

} // namespace

void CMainFrame::ResetDriverEventState()
{
    m_bAuthenticated = 0;
    g_pBalloon = nullptr;
}

void CMainFrame::StartMessageLink()
{
    // The message pipe's server thread is started here, before the driver library is told
    // where to post, so that no event comes before its reader.
    ZX_RegisterMessageHandler(m_hWnd);
}

LRESULT CMainFrame::OnDriverMessage(WPARAM event, LPARAM)
{
    // The CCX switch is the switch of all driver-event handling.
    if (!g_bShowCCXPage) return 0;
    const int code = static_cast<int>(event);
    {
        CSingleLock lock(&m_DriverEventLock, TRUE);
        while (m_DriverEventQueue.size() >= kMaxDriverEvents) m_DriverEventQueue.pop_front();
        m_DriverEventQueue.push_back(code);
    }
    switch (code) {
    case ZxDriverEvent::MediaDisconnect:
    case ZxDriverEvent::NotAuthenticated:
        m_bAuthenticated = 0;
        break;
    case ZxDriverEvent::Authenticated:
        m_bAuthenticated = 1;
        break;
    case ZxDriverEvent::Authenticating:
        // Not authenticated yet: each of these shows a balloon until event 11 comes.
        if (!m_bAuthenticated) ShowAuthenticatedBalloon();
        break;
    default:
        break;
    }
    return 0;
}

int CMainFrame::PopDriverEvent()
{
    CSingleLock lock(&m_DriverEventLock, TRUE);
    if (m_DriverEventQueue.empty()) return -1;
    const int code = m_DriverEventQueue.front();
    m_DriverEventQueue.pop_front();
    return code;
}

void CMainFrame::ClearDriverEvents()
{
    CSingleLock lock(&m_DriverEventLock, TRUE);
    m_DriverEventQueue.clear();
}

void ShowBalloon(const char* text)
{
    if (g_bUserLoggedOff) return;
    auto* balloon = new (std::nothrow) CTBalloon();
    if (!balloon) return;
    g_pBalloon = balloon;
    balloon->SetText(text ? text : "");
    balloon->SetShowTime(kBalloonShowMs);
    if (!balloon->Show()) {
        DbgLogText("Balloon window not created");
        delete balloon; // clears g_pBalloon
    }
}

void PostDriverTextEvent(const CString& text)
{
    CMainFrame* frame = GetMainFrame();
    {
        // The pipe thread reads the text under the same lock.
        CSingleLock lock(frame ? &frame->m_DriverEventLock : nullptr, frame != nullptr);
        std::snprintf(g_szDriverText, sizeof g_szDriverText, "%s", text.GetString());
    }
    if (frame) frame->PostMessage(WM_DRIVER_EVENT, ZxDriverEvent::Text, 0);
}

DriverEventWithText PopDriverEventWithText(CMainFrame& frame)
{
    DriverEventWithText result;
    result.code = frame.PopDriverEvent();
    if (result.code == ZxDriverEvent::AddressChanged) {
        result.hasText = true;
        result.text = ReadAdapterAddress().GetString();
    } else if (result.code == ZxDriverEvent::Text) {
        CSingleLock lock(&frame.m_DriverEventLock, TRUE);
        result.hasText = true;
        result.text = std::string(g_szDriverText, strnlen(g_szDriverText, sizeof g_szDriverText));
    }
    return result;
}
