// The shut-down of the frame (WM_MY_CLOSE) on the simulated adapter: its trace, the driver
// library's stop, the skin window's AP-mode reset and the immediate end while a skin popup is
// open.
#include <fstream>
#include <iterator>

#include "ModeTestSupport.h"
#include "base/ShutdownHooks.h"
#include "base/TraceLog.h"
#include "shell/ProcessEnd.h"
#include "skinui/KavloPageMainUIDlg.h"

namespace {

using namespace modetest;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int g_endCode = -1;
int g_pendingWrites = 0;
int g_zxStopsAtEnd = -1;

class Shutdown : public ModeFrameTest {
protected:
    void SetUp() override
    {
        ModeFrameTest::SetUp();
        g_endCode = -1;
        g_pendingWrites = 0;
        g_zxStopsAtEnd = -1;
        SetProcessEndForTests([](UINT code) {
            g_endCode = static_cast<int>(code);
            g_zxStopsAtEnd = CountCalls("ZX_Stop(");
        });
    }
    void TearDown() override
    {
        ModeFrameTest::TearDown();
        SetProcessEndForTests(nullptr);
        SetPendingProfileWriteHook(nullptr);
        DbgLogReset();
    }
    void StartTrace() { ASSERT_EQ(1, DbgLogOpenIn(m_files.path().c_str())); }
    // The frame, with the pending-write hook counted (after the profile page installed its own).
    CMainFrame* Open()
    {
        CMainFrame* frame = ModeFrameTest::Open();
        SetPendingProfileWriteHook([] {
            EXPECT_EQ(0, CountCalls("ZX_Stop(")) << "the pending change is written while the driver still runs";
            ++g_pendingWrites;
        });
        return frame;
    }
    std::string Trace() const { return ReadFile(m_files.file("ZxWlan.LOG")); }
    CKavloPageMainUIDlg* Skin() const { return View()->m_pMainUIDlg; }
    // Sends the quit request; the frame destroys itself when the orderly path runs to its end.
    void Quit()
    {
        const HWND frame = m_frame->m_hWnd;
        ::SendMessageA(frame, WM_MY_CLOSE, 0, 0);
        if (!::IsWindow(frame)) {
            m_frame = nullptr;
            m_template.reset();
        }
    }
    bool InOrder(const std::vector<std::string>& parts) const
    {
        const std::string trace = Trace();
        size_t at = 0;
        for (const std::string& part : parts) {
            at = trace.find(part, at);
            if (at == std::string::npos) return false;
            at += part.size();
        }
        return true;
    }

    TestFolder m_files;
};

TEST_F(Shutdown, QuitRunsItsStepsInOrderStopsTheDriverAndClosesTheFrame)
{
    ASSERT_NE(nullptr, Open());
    StartTrace();
    // A second request, waiting in the queue, arrives during the thread wait's message pump.
    ::PostMessageA(m_frame->m_hWnd, WM_MY_CLOSE, 0, 0);
    Quit();
    EXPECT_EQ(nullptr, m_frame) << "the frame is gone";
    EXPECT_TRUE(InOrder({">>**CMainFrame::OnMyClose**", ">> Wait all thread to terminate",
                         "<< Wait all thread to terminate", ">> Delete All Page", "<< Delete All Page", ">> ZX_Stop",
                         "<< ZX_Stop", "<<**CMainFrame::OnMyClose**"}))
        << Trace();
    const std::string trace = Trace();
    EXPECT_EQ(std::string::npos, trace.find(">>**CMainFrame::OnMyClose**", trace.find(">>**CMainFrame::OnMyClose**") + 1))
        << "the second request returned at once";
    EXPECT_EQ(1, CountCalls("ZX_Stop("));
    EXPECT_EQ(1, CountCalls("ZX_EnableZeroConfig(1)"));
    EXPECT_EQ(0, bProtocolDriverInitialized);
    EXPECT_EQ(-1, g_endCode) << "the orderly path does not end the process itself";
    EXPECT_EQ(1, g_pendingWrites) << "a pending profile change is stored as the shut-down starts";
}

TEST_F(Shutdown, WithoutTheDriverThereIsNoDriverStop)
{
    ASSERT_NE(nullptr, Open());
    StartTrace();
    bProtocolDriverInitialized = 0;
    Quit();
    EXPECT_EQ(nullptr, m_frame);
    EXPECT_EQ(0, CountCalls("ZX_Stop("));
    EXPECT_EQ(std::string::npos, Trace().find(">> ZX_Stop"));
    EXPECT_NE(std::string::npos, Trace().find("<<**CMainFrame::OnMyClose**"));
}

TEST_F(Shutdown, SkinInAccessPointModeReturnsTheAdapterToStationModeFirst)
{
    ASSERT_NE(nullptr, Open());
    ASSERT_NE(nullptr, Skin());
    ZX_AP_SwitchToAPMode();
    Skin()->m_nMode = 1;
    SimAir_ClearJournal();
    Quit();
    EXPECT_TRUE(CallsInOrder({"ZX_Set_HW_PBCStatus", "ZxlICS#3", "ZxlICS#2(0,", "ZX_AP_SwitchToStationMode",
                              "ZX_EnableZeroConfig(1)", "ZX_Stop("}));
    EXPECT_EQ(0, CountCalls("ZX_ACM_SoftAP_Stop")) << "no hosted network to stop";
    EXPECT_EQ(-1, g_endCode);
}

TEST_F(Shutdown, AnOpenSkinPopupEndsTheProcessAfterStoppingTheDriverAndWritingPendingChanges)
{
    ASSERT_NE(nullptr, Open());
    ASSERT_NE(nullptr, Skin());
    ASSERT_NE(nullptr, Skin()->m_pAdapterPage) << "the station pages are built";
    ASSERT_NE(nullptr, Skin()->m_pLinkInfoPage);
    CDialog popup(0u, nullptr);
    const struct {
        const char* name;
        int apMode;
        CDialog** slot;
        bool endsAtOnce;
    } cases[] = {
        {"adapter popup 1", 0, &Skin()->m_pAdapterPage->m_pPopups[0], true},
        {"adapter popup 3", 0, &Skin()->m_pAdapterPage->m_pPopups[2], true},
        {"link-information popup", 0, &Skin()->m_pLinkInfoPage->m_pPopup, true},
        // In AP mode only the About box ends the process at once.
        {"adapter popup in AP mode", 1, &Skin()->m_pAdapterPage->m_pPopups[1], false},
    };
    for (const auto& c : cases) {
        bProtocolDriverInitialized = 1;
        g_endCode = -1;
        g_pendingWrites = 0;
        *c.slot = &popup;
        Skin()->m_nMode = c.apMode;
        SimAir_ClearJournal();
        if (!c.endsAtOnce) {
            Quit();
            EXPECT_EQ(-1, g_endCode) << c.name;
            EXPECT_EQ(nullptr, m_frame) << c.name << ": the orderly path closed the frame";
            break;
        }
        ::SendMessageA(m_frame->m_hWnd, WM_MY_CLOSE, 0, 0);
        *c.slot = nullptr;
        EXPECT_EQ(0, g_endCode) << c.name;
        EXPECT_EQ(1, g_zxStopsAtEnd) << c.name << ": the driver library is stopped before the end";
        EXPECT_EQ(1, g_pendingWrites) << c.name;
        EXPECT_TRUE(CallsInOrder({"ZX_EnableZeroConfig(1)", "ZX_Stop("})) << c.name;
        EXPECT_TRUE(::IsWindow(m_frame->m_hWnd));
    }
}

} // namespace
