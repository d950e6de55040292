#include <gtest/gtest.h>

#include <windows.h>
// After windows.h, which they need.
#include <psapi.h>
#include <winternl.h>

#include <functional>
#include <memory>
#include <string>

#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/RestartRequest.h"
#include "base/SharedStateReset.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/CDC.h"
#include "classlib/CDocTemplate.h"
#include "classlib/CDocument.h"
#include "classlib/Clock.h"
#include "classlib/Gdi.h"
#include "classlib/tests/TestSupport.h"
#include "shell/MainFrame.h"
#include "shell/ShellResources.h"
#include "shell/TrayNotify.h"
#include "shell/ZxWLanDoc.h"
#include "shell/ZxWLanView.h"
#include "sim/include/SimAir.h"
#include "skinui/KavloPageMainUIDlg.h"

// Memory across adapter restarts: the skin window is destroyed with each unplug and made again
// with each adapter start, so whatever it does not give back grows with every restart. A
// program of its own, so that the process's memory is this test's alone and CTest runs it
// beside the other shell programs.
namespace {

BOOL IgnoreShellCall(DWORD, NOTIFYICONDATAA*) { return TRUE; }

std::string ProgramFolderFile(const char* name)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(GetModuleHandleA("SimAir.dll"), path, sizeof path);
    std::string folder(path);
    return folder.substr(0, folder.rfind('\\') + 1) + name;
}

// What this process holds of its own: private bytes (the commit charge, which the basic
// counters carry as PagefileUsage; Wine fills no more than those).
SIZE_T PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return counters.PagefileUsage;
}

// GDI objects of this process as the system keeps them, also those made outside the wrappers
// (a control's own bitmap, an icon's). Windows answers GetGuiResources; Wine answers 0 there
// but keeps the process's GDI handle table where Windows does, in the PEB's
// GdiSharedHandleTable: 64K entries of 24 bytes whose type byte is 0 while free. -1: unknown.
long SystemGdiObjects()
{
    if (DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return static_cast<long>(count);
    struct Entry {
        UINT64 object;
        ULONG owner;
        USHORT unique;
        UCHAR type;
        UCHAR flags;
        UINT64 user;
    };
    static_assert(sizeof(Entry) == 24, "one handle table entry");
    // The PEB's address as the system reports it (reading it off the thread's segment directly
    // is an out-of-bounds access to the compiler's eye).
    using QueryProcess = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<QueryProcess>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic = {};
    if (!query || query(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0 ||
        !basic.PebBaseAddress)
        return -1;
    const BYTE* peb = reinterpret_cast<const BYTE*>(basic.PebBaseAddress);
    const Entry* table = *reinterpret_cast<const Entry* const*>(peb + 0xF8);
    if (!table) return -1;
    long count = 0;
    for (int i = 0; i < 0x10000; ++i)
        if (table[i].type) ++count;
    return count;
}

// The hidden frame and adapter view of a normal start on the default scenario; the test
// drives the view's timer itself, tick by tick.
class AdapterRestart : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedOs = g_nOSVersion;
        g_nOSVersion = kOsWin7X64;
        kva::SetClockDivisor(1000);
        ResetViewState();
        SetShellNotifyIconForTests(IgnoreShellCall);
        m_ini.WriteUiConfig("[WLan Utility]\n");
        m_ini.WriteStrings("");
        m_registry.Set(kRestartValueName, "0");
        m_registry.Set("DoLinkProfile", "0");
        ASSERT_TRUE(SimAir_LoadScenario(ProgramFolderFile("SimAir.ini").c_str()));
        m_template = std::make_unique<CSingleDocTemplate>(IDR_MAINFRAME, RUNTIME_CLASS(CZxWLanDoc),
                                                          RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CZxWLanView));
        CDocument* doc = m_template->OpenDocumentFile(nullptr, FALSE);
        ASSERT_TRUE(doc && !doc->GetViews().empty());
        m_frame = dynamic_cast<CMainFrame*>(doc->GetViews().front()->GetParentFrame());
        m_ini.Repoint();
    }
    void TearDown() override
    {
        if (m_frame) m_frame->DestroyWindow();
        m_frame = nullptr;
        m_template.reset();
        SetShellNotifyIconForTests(nullptr);
        kva::SetClockDivisor(1);
        ResetViewState();
        g_nOSVersion = m_savedOs;
        PumpMessages(PumpTimers::Skip);
    }
    static void ResetViewState()
    {
        ResetSharedStateToStart();
        g_bAdapterPresent = 0;
        g_bShowTrayIcon = 1;
        g_bFrameHidden = 1;
    }
    CZxWLanView* View() const { return dynamic_cast<CZxWLanView*>(m_frame->GetView(CMainFrame::kTreeView)); }
    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) View()->OnTimer(CZxWLanView::kPollTimerId);
    }
    // The simulated libraries tell plug changes from a thread of their own, by messages sent
    // to this thread's windows: handles them until `done` holds (false after a guard time).
    static bool PumpUntilSeen(const std::function<bool()>& done) { return PumpUntil(done, 10000, PumpTimers::Skip); }

    // One removal and restart: the skin window goes with the unplug and a new one comes with
    // the next start (its backgrounds, pages, fonts, image lists and list rows).
    void Cycle()
    {
        ASSERT_TRUE(SimAir_FireEvent("unplug"));
        ASSERT_TRUE(PumpUntilSeen([] { return bIsUnplug != 0; }));
        Tick();
        ASSERT_EQ(nullptr, g_pMainUIDlg) << "the unplug ends the skin window";
        ASSERT_TRUE(SimAir_FireEvent("replug"));
        ASSERT_TRUE(PumpUntilSeen([] { return bIsUnplug == 0; }));
        for (int tick = 0; tick < 8 && !bProtocolDriverInitialized; ++tick) Tick();
        ASSERT_EQ(1, bProtocolDriverInitialized);
        ASSERT_NE(nullptr, g_pMainUIDlg) << "the start makes a new skin window";
        Tick(4); // a page refresh of the new window
        Idle();
    }
    // What the message loop does when it is idle: the temporary wrappers go.
    static void Idle()
    {
        PumpMessages(PumpTimers::Skip);
        CWnd::DeleteTempMap();
        CDC::DeleteTempMap();
        KvaDeleteTempGdiObjects();
        SimAir_ClearJournal(); // the simulation's own record of the calls is not the program's
    }

    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    std::unique_ptr<CSingleDocTemplate> m_template;
    CMainFrame* m_frame = nullptr;
    int m_savedOs = 0;
};

TEST_F(AdapterRestart, RestartsGiveBackWhatTheSkinWindowTook)
{
    Tick();
    ASSERT_NE(nullptr, g_pMainUIDlg);
    Cycle();
    if (HasFatalFailure()) return;
    const SIZE_T bytesAfterFirst = PrivateBytes();
    ASSERT_GT(bytesAfterFirst, 0u);
    const long gdiAfterFirst = KvaLiveGdiObjects();
    ASSERT_GT(gdiAfterFirst, 0) << "the skin window holds its fonts and bitmaps in the wrappers";
    const long systemGdiAfterFirst = SystemGdiObjects();
    const int kCycles = 6;
    for (int i = 2; i <= kCycles; ++i) {
        SCOPED_TRACE("cycle " + std::to_string(i));
        Cycle();
        if (HasFatalFailure()) return;
        EXPECT_EQ(gdiAfterFirst, KvaLiveGdiObjects()) << "GDI objects that the skin window did not give back";
    }
    // Objects made outside the wrappers: a restart that left some behind leaves dozens.
    if (systemGdiAfterFirst > 0) {
        const long kBoundObjects = 10;
        EXPECT_LE(SystemGdiObjects(), systemGdiAfterFirst + kBoundObjects)
            << "after the first cycle " << systemGdiAfterFirst;
    }
    // One window's eight backgrounds alone are 11 MB: a leak of them, or of a good part of the
    // rest, shows well above the allocator's noise.
    const SIZE_T kBoundBytes = 4 * 1024 * 1024;
    const SIZE_T bytesAfterLast = PrivateBytes();
    EXPECT_LE(bytesAfterLast, bytesAfterFirst + kBoundBytes)
        << "private bytes after the first cycle " << bytesAfterFirst / 1024 << " KB, after the last "
        << bytesAfterLast / 1024 << " KB";
}

// Ends each skin popup as soon as its window is made (its background, fonts and buttons are
// loaded by then); counts the popups.
int g_popupsRun = 0;
INT_PTR CloseWhenMade(CDialog&, KvaModalStage stage)
{
    if (stage != KvaModalStage::Running) return KVA_MODAL_RUN;
    ++g_popupsRun;
    return -1; // what each popup's close button gives
}

// A popup that does not give back what it took (its background alone is hundreds of
// kilobytes) shows after 50 openings, where the restarts above would not notice it.
TEST_F(AdapterRestart, SkinPopupsOpenedAndClosedGiveBackWhatTheyTook)
{
    Tick();
    auto* main = dynamic_cast<CKavloPageMainUIDlg*>(g_pMainUIDlg);
    ASSERT_NE(nullptr, main);
    ASSERT_NE(nullptr, main->m_pLinkInfoPage);
    ASSERT_NE(nullptr, main->m_pAdapterPage);
    struct Opener {
        const char* popup;
        CWnd* window; // whose command opens it
        int control;
    };
    const Opener openers[] = {
        {"trend chart", main->m_pLinkInfoPage, 1000}, {"About box", main, 1007},
        {"push-button popup", main->m_pAdapterPage, 1010}, {"device PIN popup", main->m_pAdapterPage, 1011},
        {"access-point PIN popup", main->m_pAdapterPage, 1012},
    };
    const KvaModalDialogHook previous = KvaSetModalDialogHook(CloseWhenMade);
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.popup);
        HWND control = ::GetDlgItem(opener.window->m_hWnd, opener.control);
        ASSERT_NE(nullptr, control);
        const auto open = [&] {
            opener.window->SendMessage(WM_COMMAND, MAKEWPARAM(opener.control, BN_CLICKED),
                                       reinterpret_cast<LPARAM>(control));
        };
        g_popupsRun = 0;
        open(); // the first opening may fill caches that stay
        Idle();
        const long gdiBefore = KvaLiveGdiObjects();
        const long systemGdiBefore = SystemGdiObjects();
        const SIZE_T bytesBefore = PrivateBytes();
        const int kOpenings = 50;
        for (int i = 0; i < kOpenings; ++i) open();
        Idle();
        EXPECT_EQ(1 + kOpenings, g_popupsRun) << "each command opens the popup once";
        EXPECT_EQ(gdiBefore, KvaLiveGdiObjects()) << "GDI objects that the popup did not give back";
        if (systemGdiBefore > 0) {
            EXPECT_LE(SystemGdiObjects(), systemGdiBefore + 10);
        }
        const SIZE_T kBoundBytes = 4 * 1024 * 1024;
        EXPECT_LE(PrivateBytes(), bytesBefore + kBoundBytes) << "private bytes before " << bytesBefore / 1024 << " KB";
    }
    KvaSetModalDialogHook(previous);
}

} // namespace
