#pragma once
// The XP frame's fixture: the mode tests' hidden frame (shell/tests/ModeTestSupport.h) compiled
// for the XP edition, on Windows XP, with the CCX switch on unless a test writes its own
// X432.ini, a private tool log, and helpers for the balloons of this thread.
#include <cstring>
#include <string>
#include <vector>

#include "base/XpClientSwitches.h"
#include "base/tests/TestFolder.h"
#include "shell/tests/ModeTestSupport.h"
#include "skinkit/LanguageTable.h"
#include "station/ProfileStore.h"
#include "station/tests/LinkTestSupport.h"
#include "xp/TBalloon.h"

namespace xptest {

constexpr int kOsXp = 104;

// The balloons this thread shows now, oldest first.
inline std::vector<CTBalloon*> ShownBalloons()
{
    std::vector<CTBalloon*> balloons;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM list) -> BOOL {
            if (auto* balloon = dynamic_cast<CTBalloon*>(CWnd::FromHandlePermanent(window)))
                reinterpret_cast<std::vector<CTBalloon*>*>(list)->insert(
                    reinterpret_cast<std::vector<CTBalloon*>*>(list)->begin(), balloon);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&balloons));
    return balloons;
}

// Ends every balloon of this thread at once (each deletes itself).
inline void CloseBalloons()
{
    for (CTBalloon* balloon : ShownBalloons()) balloon->DestroyWindow();
}

class XpFrameTest : public modetest::ModeFrameTest {
protected:
    static constexpr const char* kUiConfig = "[WLan Utility]\n[UI Config]\nAP_Mode_ENABLE=1\nWDS_AP_Mode_ENABLE=1\n"
                                             "Mesh_MP_Mode_ENABLE=1\nCCXSetPage_SHOW=1\n";
    void SetUp() override
    {
        modetest::ModeFrameTest::SetUp();
        g_nOSVersion = kOsXp;
        // The program's start-up has loaded the language table before it opens the frame.
        g_LangTable.Load();
        m_ini.WriteUiConfig(kUiConfig);
        m_toolLog = m_files.file("SimTools.log");
        ::SetEnvironmentVariableA("SIMAIR_TOOL_LOG", m_toolLog.c_str());
    }
    void TearDown() override
    {
        CloseBalloons();
        modetest::ModeFrameTest::TearDown();
        ::SetEnvironmentVariableA("SIMAIR_TOOL_LOG", nullptr);
        g_bUserLoggedOff = FALSE;
    }
    // Opens the frame and forgets the driver events of the adapter's start. A start whose link
    // does not come up fails the test (and answers null).
    CMainFrame* OpenXp()
    {
        if (!Open()) return nullptr;
        g_nOSVersion = kOsXp;
        // A start that links does so on a link thread; its calls and events (13 when the link
        // comes up) come in their own time. They are forgotten once no thread is linking and the
        // link is up or no link thread runs (it may stay to watch the link), so that none of them
        // lands in what a test then counts.
        const bool linked = linktest::WaitUntil([] {
            SimAir_Settle();
            return !g_bLinkThreadBusy && ((ZX_GetStatusMediaStatus() & 0xFF) != 0 || !IsLinkThreadRunning());
        });
        if (!linked) {
            ADD_FAILURE() << "the start's link did not end (media status " << (ZX_GetStatusMediaStatus() & 0xFF)
                          << ", link thread " << (g_bLinkThreadBusy ? "still linking" : "not linking") << ")";
            return nullptr;
        }
        PumpMessages(PumpTimers::Skip);
        m_frame->ClearDriverEvents();
        SimAir_ClearJournal();
        return m_frame;
    }
    // Fires the simulation's driver-event action and lets the frame take it.
    void DriverEvent(int code)
    {
        ASSERT_TRUE(SimAir_FireEvent(("driver-event " + std::to_string(code)).c_str()));
        PumpMessages(PumpTimers::Skip);
    }
    std::vector<int> QueuedEvents()
    {
        std::vector<int> events;
        for (int event; (event = m_frame->PopDriverEvent()) != -1;) events.push_back(event);
        return events;
    }
    // The stand-in tools' log lines in their short forms.
    std::vector<std::string> ToolLog() const
    {
        if (!m_files.exists(m_toolLogName)) return {};
        return modetest::ToolLogShortForms(m_files.read(m_toolLogName));
    }
    std::string ToolLogText() const { return m_files.exists(m_toolLogName) ? m_files.read(m_toolLogName) : ""; }
    // The tool log once it holds `lines` lines: a started tool writes its line in its own time
    // (the guard only keeps a broken test from hanging).
    std::string ToolLogWith(size_t lines) const
    {
        linktest::WaitUntil([&] { return ToolLog().size() >= lines; });
        return ToolLogText();
    }

    // A stored 802.1X profile with EAP type `eapType`, the list's default when `isDefault`.
    static void StoreProfile(uint32_t eapType, bool isDefault)
    {
        ProfileRecord record = {};
        std::strcpy(record.szProfileName, "Office");
        std::strcpy(record.szSsid, "KvaOffice");
        record.dwFlags = ProfileFlags::Privacy | ProfileFlags::Infrastructure | ProfileFlags::Ieee8021x;
        record.dwFlags =
            SetProfileFlagField(record.dwFlags, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift, eapType);
        if (isDefault) record.dwFlags |= ProfileFlags::Default;
        ASSERT_TRUE(EnsureProfileKeys());
        ASSERT_TRUE(WriteProfile(&record, 1));
    }

    TestFolder m_files;
    const char* m_toolLogName = "SimTools.log";
    std::string m_toolLog;
};

} // namespace xptest
