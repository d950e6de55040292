#pragma once
// The mode tests' fixture: the hidden frame with its dialog bar, menu and views, made the way
// the program makes it, on the simulated adapter started by the adapter view (Windows 7
// 64-bit, as under Wine), a private registry folder and INI files, and journal helpers.

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/SharedStateReset.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "base/tests/JournalSupport.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/CDocTemplate.h"
#include "classlib/CDocument.h"
#include "classlib/Clock.h"
#include "classlib/DeviceCaps.h"
#include "classlib/tests/TestSupport.h"
#include "shell/DpiOverride.h"
#include "shell/MainFrame.h"
#include "shell/ShellResources.h"
#include "shell/TrayNotify.h"
#include "shell/ZxWLanDoc.h"
#include "shell/ZxWLanView.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "station/LinkThread.h"
#include "station/tests/LinkThreadWaits.h"

namespace modetest {

constexpr char kGuid[] = "{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}";

inline std::vector<std::string> JournalLines(const char* prefix = "") { return JournalLinesOf(prefix); }
inline int CountCalls(const std::string& start) { return CountJournalCalls(start, ""); }
inline ::testing::AssertionResult CallsInOrder(const std::vector<std::string>& expected)
{
    return JournalCallsInOrder(expected, "");
}

// The program's own DPI answer pinned at 96 as the main edition's start pins it, for as long as
// the object lives: its dialogs are laid out as on the reference screen whatever the screen.
struct ProgramDpiPin {
    ProgramDpiPin() { InstallDpiOverride(); }
    ~ProgramDpiPin() { KvaSetFixedPixelsPerInch(0); }
    ProgramDpiPin(const ProgramDpiPin&) = delete;
    ProgramDpiPin& operator=(const ProgramDpiPin&) = delete;
};

// Pumps this thread's messages (workers may send to its windows) until the event is
// signalled; the guard only keeps a broken test from hanging.
// The stand-in tools' log lines in their short forms ("x64drv 0 {GUID}"): each line up to
// the command line as the tool received it, which follows " | ".
inline std::vector<std::string> ToolLogShortForms(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        lines.push_back(line.substr(0, line.find(" | ")));
        start = end + 2;
    }
    return lines;
}

inline bool WaitIdle(HANDLE idle, DWORD guardMs = 20000)
{
    return PumpUntil([idle] { return IsIdle(idle); }, guardMs, PumpTimers::Skip);
}

class ModeFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedOs = g_nOSVersion;
        StartState();
        kva::SetClockDivisor(1000);
        // The notification area is not what these tests look at (and Xvfb has none).
        SetShellNotifyIconForTests([](DWORD, NOTIFYICONDATAA*) { return TRUE; });
        m_ini.WriteUiConfig("[WLan Utility]\n[UI Config]\nAP_Mode_ENABLE=1\nWDS_AP_Mode_ENABLE=1\n"
                            "Mesh_MP_Mode_ENABLE=1\n");
        m_ini.WriteStrings("");
        m_registry.Set("ReStart", "0");
        m_registry.Set("DoLinkProfile", "0");
        ASSERT_TRUE(SimAir_LoadScenario(nullptr));
    }
    void TearDown() override
    {
        linktest::LinkThreadStops();
        for (HANDLE idle : {SWtoStationIdleEvent.m_hObject, SWtoAPIdleEvent.m_hObject, SWtoMeshIdleEvent.m_hObject,
                            SetPublicNicIdleEvent.m_hObject, RfOffIdleEvent.m_hObject})
            WaitIdle(idle);
        PumpUntil([] { return g_bDisableAdapterRunning == 0; });
        g_bXPOrLater = 0;
        Close();
        kva::SetClockDivisor(1);
        SetShellNotifyIconForTests(nullptr);
        ResetSharedStateToStart();
        g_nOSVersion = m_savedOs;
        PumpMessages();
    }

    // The program's start state on Windows 7 64-bit with the frame hidden.
    static void StartState()
    {
        ResetSharedStateToStart();
        g_nOSVersion = kOsWin7X64;
        g_bXPOrLater = 1;
        g_bFrameHidden = 1;
    }

    // Opens the frame; the adapter view starts the adapter and finishes the station start.
    CMainFrame* Open()
    {
        m_template = std::make_unique<CSingleDocTemplate>(IDR_MAINFRAME, RUNTIME_CLASS(CZxWLanDoc),
                                                          RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CZxWLanView));
        CDocument* doc = m_template->OpenDocumentFile(nullptr, FALSE);
        if (!doc || doc->GetViews().empty()) return nullptr;
        m_frame = dynamic_cast<CMainFrame*>(doc->GetViews().front()->GetParentFrame());
        m_ini.Repoint();
        if (m_frame) {
            // The tests drive the view's timer themselves: its own ticks would finish the
            // switches they look at.
            View()->KillTimer(CZxWLanView::kPollTimerId);
            View()->OnTimer(CZxWLanView::kPollTimerId);
            linktest::LinkThreadStops();
            SimAir_ClearJournal();
        }
        return m_frame;
    }
    void Close()
    {
        if (m_frame) m_frame->DestroyWindow();
        m_frame = nullptr;
        m_template.reset();
    }
    CZxWLanView* View() const { return dynamic_cast<CZxWLanView*>(m_frame->GetView(CMainFrame::kTreeView)); }
    HMENU Menu() const { return ::GetMenu(m_frame->m_hWnd); }
    void Command(UINT id) { m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // A click on a dialog-bar box as the frame gets it: the box changes, then its command.
    void ClickBox(int id, bool checked)
    {
        m_frame->m_wndDlgBar.CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED);
        Command(static_cast<UINT>(id));
    }

    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    std::unique_ptr<CSingleDocTemplate> m_template;
    CMainFrame* m_frame = nullptr;
    int m_savedOs = 0;
};

} // namespace modetest
