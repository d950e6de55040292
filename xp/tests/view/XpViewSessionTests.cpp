/*
 * Checks how the XP adapter view reacts to console session events, which pages and page names it
 * offers, and what its device check does with the timer and the registry. Session sends the events
 * as window messages with a session ID the test chooses, and Ticks calls the timer handler
 * directly, so the 500 and 700 millisecond periods are compared as values and not waited for. A
 * disconnect stops the library at once; a connect only prepares the timer, and later ticks start
 * the adapter. Results are read mainly from bProtocolDriverInitialized, the driver library's
 * journal and the trace log.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <wtsapi32.h>

#include "XpViewTestSupport.h"
#include "shell/WLanSetView.h"
#include "station/NetworkProperty.h"
#include "station/ProfileEditorClose.h"

// The XP adapter view's timer period and its handling of the console session events.
namespace {

using xpview::Answer;
using xpview::CountOf;

class XpViewSessionTest : public xpview::XpViewTest {
protected:
    // The timer's ticks until the fourth-tick work has started the adapter (at most two rounds).
    void TicksUntilStarted()
    {
        // Eight ticks hold two rounds of the fourth-tick work, wherever the view's tick count
        // stands at the start. The loop leaves early once the adapter is up, so later checks see
        // the state right after the start.
        for (int tick = 0; tick < 8 && !bProtocolDriverInitialized; ++tick) Ticks(1);
    }
};

// The rule is a plain function of its arguments, so no window is needed. Both conditions have to
// hold: the current session is still the one the program started in, and the list shows it as
// active. With current 2 and start 1, an active session 2 is not enough.
TEST(XpViewSessionRule, TheConsoleIsActiveOnlyForTheStartSessionListedActive)
{
    struct Case {
        const char* label;
        DWORD current, start;
        std::vector<SessionListEntry> sessions;
        bool active;
    } const cases[] = {
        {"start session listed active", 1, 1, {{0, false}, {1, true}}, true},
        {"start session listed but disconnected", 1, 1, {{1, false}}, false},
        {"moved to another session", 2, 1, {{2, true}}, false},
        {"not listed (as under Wine)", 1, 1, {}, false},
        {"another session active", 1, 1, {{3, true}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.active, IsConsoleSessionActive(c.current, c.start, c.sessions)) << c.label;
}

TEST_F(XpViewSessionTest, TheTimerPollsEvery500Milliseconds)
{
    ASSERT_NE(nullptr, OpenXp());
    EXPECT_EQ(500u, View()->m_nPollPeriodMs);
    View()->CheckDeviceChange();
    EXPECT_EQ(500u, View()->m_nPollPeriodMs) << "the device check re-arms the same period";
}

TEST_F(XpViewSessionTest, DisconnectReleasesTheAdapterAndConnectStartsItAgainOnThe700MillisecondTimer)
{
    ASSERT_NE(nullptr, OpenXp());
    ASSERT_EQ(1, bProtocolDriverInitialized);

    Session(WTS_CONSOLE_DISCONNECT);
    EXPECT_EQ(0, bProtocolDriverInitialized);
    EXPECT_EQ(1, modetest::CountCalls("ZX_Stop"));
    const std::string trace = Trace();
    EXPECT_EQ(1, CountOf(trace, "[WTS_CONSOLE_DISCONNECT] m_nSessionID = 1")) << trace;
    EXPECT_EQ(1, CountOf(trace, "[WTS_CONSOLE_DISCONNECT] ZX_Stop")) << trace;

    SimAir_ClearJournal();
    // Zeroed so that the 60 read below can only come from the connect event.
    g_nStartAttempts = 0;
    Session(WTS_CONSOLE_CONNECT);
    EXPECT_EQ(700u, View()->m_nPollPeriodMs);
    EXPECT_EQ(60, g_nStartAttempts);
    EXPECT_EQ(1, CountOf(Trace(), "[WTS_CONSOLE_CONNECT] SetTimer()")) << Trace();
    EXPECT_EQ(0, modetest::CountCalls("ZX_Initialize")) << "the timer starts the adapter, not the event";

    TicksUntilStarted();
    EXPECT_EQ(1, bProtocolDriverInitialized);
    EXPECT_EQ(1, modetest::CountCalls("ZX_Initialize(0)"));
    EXPECT_EQ(500u, View()->m_nPollPeriodMs) << "the device check goes back to the usual period";
}

TEST_F(XpViewSessionTest, DisconnectClosesAnOpenEditorFirst)
{
    ASSERT_NE(nullptr, OpenXp());
    // The hook captures nothing, so the view reaches it through a static, assigned anew on each
    // run because the initialiser runs only once.
    static CZxWLanView* view = nullptr;
    view = View();
    // The disconnect arrives while the editor's own modal loop runs; KVA_MODAL_RUN lets that loop
    // go on, so it ends only when the handler closes the editor.
    KvaModalDialogHook previous = KvaSetModalDialogHook([](CDialog&, KvaModalStage stage) -> INT_PTR {
        if (stage == KvaModalStage::Running)
            view->SendMessage(WM_WTSSESSION_CHANGE, WTS_CONSOLE_DISCONNECT, static_cast<LPARAM>(Answer().id));
        return KVA_MODAL_RUN;
    });
    ProfileRecord record = {};
    std::strcpy(record.szProfileName, "Edited");
    std::strcpy(record.szSsid, "KvaCafe");
    CNetworkProperty editor(&record, FALSE, TRUE, TRUE, View());
    g_pNetworkProperty = &editor;
    EXPECT_EQ(IDCANCEL, editor.DoModal());
    g_pNetworkProperty = nullptr;
    KvaSetModalDialogHook(previous);
    EXPECT_EQ(0, bProtocolDriverInitialized);
    EXPECT_EQ(1, modetest::CountCalls("ZX_Stop"));
}

TEST_F(XpViewSessionTest, DisconnectWithoutAStartedAdapterStopsTheLibraryWithoutWaiting)
{
    ASSERT_NE(nullptr, OpenXp());
    bProtocolDriverInitialized = 0;
    // The wait pumps messages: a message posted before it would be handled by it.
    static int handled = 0;
    handled = 0;
    WNDCLASSA type = {};
    type.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_APP) ++handled;
        return ::DefWindowProcA(window, message, wParam, lParam);
    };
    type.hInstance = ::GetModuleHandleA(nullptr);
    type.lpszClassName = "XpViewSessionProbe";
    ::RegisterClassA(&type);
    // A message-only window: it shows nothing, yet a message posted to it is delivered as soon as
    // something pumps this thread's queue.
    HWND probe =
        ::CreateWindowA("XpViewSessionProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, type.hInstance, nullptr);
    ASSERT_NE(nullptr, probe);
    ::PostMessageA(probe, WM_APP, 0, 0);
    // A busy shut-down worker would keep a wait pumping for its 3000 rounds.
    ShutdownWaitEvent.ResetEvent();
    Session(WTS_CONSOLE_DISCONNECT);
    // Set again so that a later wait does not find the worker busy.
    ShutdownWaitEvent.SetEvent();
    EXPECT_EQ(0, handled) << "no wait, so no message pumped";
    PumpMessages();
    // Proves the message was waiting in the queue all along, so the 0 before means no pumping and
    // not a lost message.
    EXPECT_EQ(1, handled);
    ::DestroyWindow(probe);
    EXPECT_EQ(1, modetest::CountCalls("ZX_Stop"));
    EXPECT_EQ(1, CountOf(Trace(), "[WTS_CONSOLE_DISCONNECT] ZX_Stop"));
}

TEST_F(XpViewSessionTest, WithAReplacementLogonConnectAndDisconnectAreOnlyTraced)
{
    ASSERT_NE(nullptr, OpenXp());
    // Put in place after the window opened, so the view has to look the value up when an event
    // comes. The object removes it at the end of the test.
    xpview::ReplacementLogonValue gina;
    ASSERT_TRUE(gina.IsSet());
    Session(WTS_CONSOLE_DISCONNECT);
    Session(WTS_CONSOLE_CONNECT);
    EXPECT_EQ(1, bProtocolDriverInitialized) << "the adapter stays up";
    EXPECT_EQ(0, modetest::CountCalls("ZX_Stop"));
    EXPECT_EQ(500u, View()->m_nPollPeriodMs);
    const std::string trace = Trace();
    EXPECT_EQ(1, CountOf(trace, "[WTS_CONSOLE_DISCONNECT] m_nSessionID = 1")) << trace;
    EXPECT_EQ(1, CountOf(trace, "[WTS_CONSOLE_CONNECT] m_nSessionID = 1")) << trace;
    EXPECT_EQ(0, CountOf(trace, "SetTimer()")) << trace;
    EXPECT_EQ(0, CountOf(trace, "ZX_Stop")) << trace;
}

TEST_F(XpViewSessionTest, ConnectWhileTheOwnSessionIsNotTheActiveConsoleIsOnlyTraced)
{
    ASSERT_NE(nullptr, OpenXp());
    Session(WTS_CONSOLE_DISCONNECT);
    // The ID stays 1, so the trace line still names session 1 while only the active answer
    // changes.
    Answer().active = false;
    g_nStartAttempts = 0;
    Session(WTS_CONSOLE_CONNECT);
    EXPECT_EQ(0, g_nStartAttempts);
    EXPECT_NE(700u, View()->m_nPollPeriodMs);
    EXPECT_EQ(1, CountOf(Trace(), "[WTS_CONSOLE_CONNECT] m_nSessionID = 1"));
    EXPECT_EQ(0, CountOf(Trace(), "SetTimer()"));
}

TEST_F(XpViewSessionTest, LogonLogoffLockAndUnlockAreOnlyTraced)
{
    ASSERT_NE(nullptr, OpenXp());
    // Differs from the default 1, so the traced number must come from the session at hand and not
    // from a fixed value.
    Answer().id = 3;
    for (WPARAM code : {WTS_SESSION_LOGON, WTS_SESSION_LOGOFF, WTS_SESSION_LOCK, WTS_SESSION_UNLOCK}) Session(code);
    EXPECT_EQ(1, bProtocolDriverInitialized);
    EXPECT_EQ(0, modetest::CountCalls("ZX_Stop"));
    EXPECT_EQ(500u, View()->m_nPollPeriodMs);
    const std::string trace = Trace();
    for (const char* line : {"[WTS_SESSION_LOGON] m_nSessionID = 3", "[WTS_SESSION_LOGOFF] m_nSessionID = 3",
                             "[WTS_SESSION_LOCK] m_nSessionID = 3", "[WTS_SESSION_UNLOCK] m_nSessionID = 3"})
        EXPECT_EQ(1, CountOf(trace, line)) << line << "\n" << trace;
}

} // namespace

namespace {

class XpViewPagesTest : public xpview::XpViewTest {};

TEST_F(XpViewPagesTest, TheStationViewHasTheCcxPageAsATabAndThePageNamesReadCcxButNoVirtualWiFi)
{
    // The view reads the names when it is made (a strings file of its own: a file rewritten
    // within the same second may be read from a cache).
    m_files.write("Names.ini", "[PageName]\nCCXSetPage=CCX Options\nVWiFiPage=Hosted\n");
    g_strStringIni = m_files.file("Names.ini").c_str();
    {
        // Making the view reads the names; the braces end its life before OpenXp makes the frame's
        // own.
        CZxWLanView reader;
    }
    EXPECT_EQ(std::string("CCX Options"), g_strPageNames[kPageCcx].GetString());
    EXPECT_TRUE(g_strPageNames[kPageVWiFi].IsEmpty()) << "the XP edition has no hosted network page";

    ASSERT_NE(nullptr, OpenXp());
    auto* view = dynamic_cast<CWLanSetView*>(m_frame->GetView(CMainFrame::kStationView));
    ASSERT_NE(nullptr, view);
    ASSERT_NE(nullptr, view->m_pCcxPage);
    EXPECT_GE(view->GetPageIndex(view->m_pCcxPage), 0) << "CCXSetPage_SHOW=1 gives the CCX tab";
}

TEST_F(XpViewPagesTest, WithoutTheCcxSwitchThereIsNoCcxTab)
{
    // Written before OpenXp, as the pages are chosen when the window is made.
    m_ini.WriteUiConfig("[WLan Utility]\n[UI Config]\nAP_Mode_ENABLE=1\nCCXSetPage_SHOW=0\n");
    ASSERT_NE(nullptr, OpenXp());
    auto* view = dynamic_cast<CWLanSetView*>(m_frame->GetView(CMainFrame::kStationView));
    ASSERT_NE(nullptr, view);
    EXPECT_LT(view->GetPageIndex(view->m_pCcxPage), 0);
}

} // namespace

namespace {

class XpViewTimerTest : public xpview::XpViewTest {};

TEST_F(XpViewTimerTest, ReStartRequestsOfOtherProgramsAreLeftAlone)
{
    ASSERT_NE(nullptr, OpenXp());
    m_registry.Set("ReStart", "4");
    // Four ticks run the fourth-tick work once, which gives the view its chance to act on the
    // value.
    Ticks(4);
    EXPECT_EQ("4", m_registry.Get("ReStart")) << "not served";
    EXPECT_EQ(0, CountOf(Trace(), "ReStart ==4"));
    EXPECT_TRUE(::IsWindow(m_frame->m_hWnd)) << "the program goes on";
}

TEST_F(XpViewTimerTest, AnAdapterFoundGoneEndsTheSharingRequest)
{
    ASSERT_NE(nullptr, OpenXp());
    // A pending request, so that the "0" afterwards can only be the device check's doing.
    m_registry.Set("DoICS", "1");
    // Marked gone while still listed (as after a suspend).
    bIsUnplug = 1;
    View()->CheckDeviceChange();
    EXPECT_EQ("0", m_registry.Get("DoICS"));
    EXPECT_EQ(0, bProtocolDriverInitialized);
    EXPECT_EQ(500u, View()->m_nPollPeriodMs);
}

} // namespace
