/*
 * Drives the debug page and the mesh general page and checks them by the adapter's journal, the
 * controls' texts and the pages' own fields. The debug tests pass command lines to ExecuteCommand,
 * or let RefreshMonitor run them from a file, then look at the request built and the answers
 * listed. The mesh tests click the page's buttons, while a modal dialog hook fills in and closes
 * the editor that Config opens. Both fixtures undo their own changes before the base TearDown
 * runs.
 */
#include <cstdio>
#include <fstream>

#include "PageTestSupport.h"
#include "base/ShellServices.h"
#include "classlib/CDialog.h"
#include "classlib/Clock.h"
#include "station/NetworkPropertyIds.h"
#include "station/ProfileStore.h"
#include "station/SoftApProfiles.h"
#include "station/WLanDbgWndPage.h"
#include "station/WLanGeneralMeshPage.h"

// The debug page (template 200) and the mesh general page (template 206) as real windows.
namespace {

class DebugPage : public PageTest<CWLanDbgWndPage> {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // Set after the base SetUp, so that no divisor chosen there can replace it.
        kva::SetClockDivisor(1000);
    }
    void TearDown() override
    {
        // The command file lies in the program folder, outside any test's own folder, so one left
        // behind would be read by later debug pages.
        std::remove(static_cast<const char*>(CWLanDbgWndPage::CommandFilePath()));
        kva::SetClockDivisor(1);
        PageTest::TearDown();
    }
    std::string Item(int row, int column) const
    {
        char text[256] = {};
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendDlgItemMessageA(m_page->m_hWnd, IDC_DBG_ITEM_LIST, LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                              reinterpret_cast<LPARAM>(&item));
        return text;
    }
    int ItemCount() const
    {
        return static_cast<int>(::SendDlgItemMessageA(m_page->m_hWnd, IDC_DBG_ITEM_LIST, LVM_GETITEMCOUNT, 0, 0));
    }
};

} // namespace

// Mode commands may be shortened ("m firm"); they change the command table and send nothing. Other
// commands build a request and send it. The size sent grows by 16 bytes an argument: 64 bytes for
// 3 arguments and 256 for 15.
TEST_F(DebugPage, ModeCommandsSwitchWithoutSendingAndCmdBuildsItsRequest)
{
    CWLanDbgWndPage& page = Create();
    SimAir_ClearJournal();
    EXPECT_EQ(1, page.ExecuteCommand("m firm"));
    EXPECT_EQ(kFirmwareModeCommands, page.m_pCommands);
    EXPECT_TRUE(Contains(Text(IDC_DBG_OUTPUT), "Switch to firmware mode."));
    EXPECT_EQ("", SimAirJournalText("ZX_DebugCmdSend"));
    EXPECT_EQ(0, page.ExecuteCommand(""));

    page.ExecuteCommand("mode driver");
    EXPECT_EQ(kDriverModeCommands, page.m_pCommands);
    EXPECT_EQ(1, page.ExecuteCommand("cmd 0x10 a b"));
    EXPECT_EQ(0u, page.m_Request.kind);
    // The code is read as hexadecimal, so 0x10 gives 16.
    EXPECT_EQ(16u, page.m_Request.code);
    EXPECT_EQ(3u, page.m_Request.argumentCount);
    EXPECT_EQ(56u, page.m_Request.length);
    EXPECT_TRUE(Contains(SimAirJournalText("ZX_DebugCmdSend"), "ZX_DebugCmdSend(64"))
        << SimAirJournalText("ZX_DebugCmdSend");

    // Makes a line of 20 words, "help" and x1 to x19. The request stops at 15 arguments and is
    // still sent, and the output says that something was left out.
    std::string line = "help";
    for (int i = 1; i < 20; ++i) line += " x" + std::to_string(i);
    SimAir_ClearJournal();
    page.ExecuteCommand(line.c_str());
    EXPECT_EQ(15u, page.m_Request.argumentCount);
    EXPECT_TRUE(Contains(SimAirJournalText("ZX_DebugCmdSend"), "ZX_DebugCmdSend(256"));
    EXPECT_TRUE(Contains(Text(IDC_DBG_OUTPUT), "not sent"));

    page.ExecuteCommand("zz");
    EXPECT_TRUE(Contains(Text(IDC_DBG_OUTPUT), "--> No matched commands!"));
}

TEST_F(DebugPage, HelpListsTheDriversAnswerItems)
{
    CWLanDbgWndPage& page = Create();
    page.ExecuteCommand("help");
    // Stops here on a wrong count, as the rows are read by index next.
    ASSERT_EQ(2, ItemCount());
    EXPECT_EQ("Commands", Item(0, 0));
    EXPECT_EQ("Driver", Item(1, 0));
    EXPECT_EQ("3.1.4410.2009", Item(1, 1));
    page.ExecuteCommand("help");
    EXPECT_EQ(2, ItemCount()) << "items are updated, not added again";
    page.ShowWindow(SW_SHOW);
    Shot("debug");
}

TEST_F(DebugPage, CommandFileComesFromTheProgramFolderOnly)
{
    // A file in the current directory (not the program folder) is never read.
    TestFolder current;
    current.write("DbgCmd.ini", "help\n");
    // The old current directory is put back before the test ends, because Windows will not remove
    // a folder that is still a process's current one.
    char saved[MAX_PATH] = {};
    ::GetCurrentDirectoryA(sizeof saved, saved);
    ::SetCurrentDirectoryA(current.path().c_str());
    CWLanDbgWndPage& page = Create();
    // Five refreshes, because the file is run on the fifth; with fewer, the test would pass even
    // if the wrong file were read.
    for (int i = 0; i < 5; ++i) page.RefreshMonitor(FALSE);
    ::SetCurrentDirectoryA(saved);
    EXPECT_EQ(0, g_nDbgCommandCount);
    EXPECT_EQ(0, ItemCount());

    {
        // The inner block closes the stream, so the text is on disk before the next page is
        // created. Of its two lines only "help" counts as a command, hence the count of 1 below.
        std::ofstream file(static_cast<const char*>(CWLanDbgWndPage::CommandFilePath()));
        file << "// skipped\nhelp\n";
    }
    Create();
    SimAir_ClearJournal();
    for (int i = 0; i < 4; ++i) m_page->RefreshMonitor(FALSE);
    EXPECT_EQ("", SimAirJournalText("ZX_DebugCmdSend")) << "only every fifth refresh runs the file";
    m_page->RefreshMonitor(FALSE);
    EXPECT_EQ(1, g_nDbgCommandCount);
    EXPECT_TRUE(Contains(SimAirJournalText("ZX_DebugCmdSend"), "ZX_DebugCmdSend(32"));
    EXPECT_EQ(2, ItemCount());
}

namespace {

// Kept outside the fixture because the replacement service is a lambda without captures and cannot
// reach the fixture's members.
int g_meshSwitchStarts = 0;
// The button that ScriptEditor presses. SetUp does not reset it, so a test sets it before it
// clicks Config.
int g_editorCommand = IDOK;

// Plays the user in the editor. It acts only in the Running stage and posts the button instead of
// sending it, so the dialog's own loop handles it after the hook has returned. The SSID is typed
// before Cancel too, which gives Cancel a change to discard.
INT_PTR ScriptEditor(CDialog& dialog, KvaModalStage stage)
{
    if (stage != KvaModalStage::Running) return KVA_MODAL_RUN;
    ::SetDlgItemTextA(dialog.m_hWnd, IDC_NETPROP_SSID, "KvaMeshNew");
    dialog.PostMessage(WM_COMMAND, MAKEWPARAM(g_editorCommand, BN_CLICKED), 0);
    return KVA_MODAL_RUN;
}

class MeshGeneralPage : public PageTest<CWLanGeneralMeshPage> {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        g_nMeshType = 1;
        g_meshSwitchStarts = 0;
        // The whole table is saved and later put back. In between, the start of a mesh switch is
        // only counted and reported as successful.
        m_savedServices = g_shellServices;
        g_shellServices.startMeshSwitch = [] {
            ++g_meshSwitchStarts;
            return TRUE;
        };
        m_previousHook = KvaSetModalDialogHook(ScriptEditor);
        // A set event means that no mesh switch is running, which Config needs before it may start
        // one.
        SWtoMeshIdleEvent.SetEvent();
    }
    void TearDown() override
    {
        KvaSetModalDialogHook(m_previousHook);
        g_shellServices = m_savedServices;
        SWtoMeshIdleEvent.SetEvent();
        PageTest::TearDown();
    }
    std::string StoredSsid()
    {
        ProfileRecord record = {};
        // A missing profile gives a text of its own, so it is not mistaken for a stored empty
        // SSID.
        if (!ReadProfileValue("MPProfile", nullptr, &record)) return "<none>";
        return record.szSsid;
    }

    ShellServices m_savedServices;
    KvaModalDialogHook m_previousHook = nullptr;
};

} // namespace

TEST_F(MeshGeneralPage, TextsAndRenewIp)
{
    CWLanGeneralMeshPage& page = Create();
    EXPECT_EQ("N/A", Text(IDC_MESH_ID));
    EXPECT_EQ("Mesh ID:", Text(IDC_MESH_ID_LABEL));
    EXPECT_EQ("Config", Text(IDC_MESH_CONFIG));
    EXPECT_TRUE(Shown(IDC_MESH_QUALITY_BAR));
    // Puts an address in the field, so that finding it empty after the click shows that Renew
    // cleared it.
    page.SetDlgItemText(IDC_MESH_IP, "1.2.3.4");
    SimAir_ClearJournal();
    Click(IDC_MESH_RENEW_IP);
    EXPECT_EQ("", Text(IDC_MESH_IP));
    EXPECT_EQ("ZX_ReNewIPAddress()\n", SimAirJournalText("ZX_ReNewIPAddress"));
    Shot("mesh-general");
}

TEST_F(MeshGeneralPage, ConfigOkStoresTheProfileAndSwitchesOnceCancelStoresNothing)
{
    Create();
    g_editorCommand = IDCANCEL;
    Click(IDC_MESH_CONFIG);
    const std::string before = StoredSsid(); // the default GetMeshProfile built
    EXPECT_NE("KvaMeshNew", before);
    EXPECT_EQ(0, g_meshSwitchStarts);
    EXPECT_EQ(nullptr, g_pNetworkProperty);

    g_editorCommand = IDOK;
    Click(IDC_MESH_CONFIG);
    EXPECT_EQ("KvaMeshNew", StoredSsid());
    EXPECT_EQ(1, g_meshSwitchStarts);

    // While a mesh switch runs, the profile is stored and nothing is started.
    SWtoMeshIdleEvent.ResetEvent();
    // The count is still 1 from the OK above, so an unchanged count shows that this click started
    // no second switch.
    Click(IDC_MESH_CONFIG);
    EXPECT_EQ(1, g_meshSwitchStarts);
}
