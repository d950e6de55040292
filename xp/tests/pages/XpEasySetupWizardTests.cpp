// The VI-Zed wizard as the XP edition's frame runs it (command 32786) on the simulated
// adapter: the network list always leads on to the TCP/IP page, the profile it stores is the
// XP record, linked by the XP link engine, and Zero Config is told to leave the adapter
// whatever the OS code; and the VureDerodu exchange's record.
#include <objidl.h>

#include <gdiplus.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/FeatureSwitches.h"
#include "base/OsVersion.h"
#include "classlib/CDialog.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/WindowPicture.h"
#include "shell/ShellResources.h"
#include "shell/tests/ClassicWindowsFit.h"
#include "station/NetworkPropertyIds.h"
#include "station/WLanProfilePage.h"
#include "station/tests/LinkThreadWaits.h"
#include "wizards/EzsetupPageIds.h"
#include "wizards/EzsetupWNetwork.h"
#include "wizards/VureDeroduProfile.h"
#include "wizards/tests/EzNetworkPageSupport.h"
#include "wizards/tests/EzRadioPagesCheck.h"
#include "xp/tests/XpFrameTestSupport.h"

namespace {

using namespace xptest;

// What the test does on each page by template: a result before the page is made, or what
// the user does once it is up (the page then ends itself).
struct Plays {
    std::map<UINT, INT_PTR> before;
    std::map<UINT, std::function<void(CDialog&)>> user;
    std::vector<UINT> shown;
};

Plays* g_plays = nullptr;

INT_PTR Play(CDialog& dialog, KvaModalStage stage)
{
    if (!g_plays) return IDCANCEL;
    const UINT id = dialog.GetTemplateId();
    if (stage == KvaModalStage::BeforeCreate) {
        g_plays->shown.push_back(id);
        if (g_plays->user.count(id)) return KVA_MODAL_RUN;
        auto answer = g_plays->before.find(id);
        return answer == g_plays->before.end() ? IDCANCEL : answer->second;
    }
    g_plays->user[id](dialog);
    return dialog.GetModalResult() == -1 ? IDCANCEL : KVA_MODAL_RUN;
}

void Click(CDialog& dialog, int id)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id)));
}

std::function<void(CDialog&)> ClickOn(std::vector<int> ids)
{
    return [ids](CDialog& dialog) {
        for (int id : ids) Click(dialog, id);
    };
}

// Chooses an item of a list of the page, as the user's choice would, and goes on.
std::function<void(CDialog&)> ChooseAndGoOn(int comboId, const char* item)
{
    return [comboId, item](CDialog& dialog) {
        HWND combo = ::GetDlgItem(dialog.m_hWnd, comboId);
        const LRESULT index =
            ::SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item));
        ASSERT_NE(CB_ERR, index) << item;
        ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
        Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
    };
}

// The SSID request for `ssid` and, after it, the link coming up.
bool LinkComesUpAfterItsRequest(const std::string& ssid)
{
    return PumpUntil([&] {
        SimAir_Settle();
        const std::string journal = SimAirJournalText("");
        const size_t request = journal.find("ZX_SetSSID(\"" + ssid + "\")");
        return request != std::string::npos && journal.find("link to '" + ssid + "' up", request) != std::string::npos;
    });
}

class XpEasySetupWizard : public XpFrameTest {
protected:
    void SetUp() override
    {
        XpFrameTest::SetUp();
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_gdiplus, &input, nullptr);
        RecordedBoxes().clear();
        RecordedBoxAnswer() = IDOK;
        m_previousBoxHook = KvaSetMessageBoxHook(RecordMessageBox);
        m_previousModalHook = KvaSetModalDialogHook(Play);
        g_plays = &m_plays;
    }
    void TearDown() override
    {
        g_plays = nullptr;
        KvaSetModalDialogHook(m_previousModalHook);
        KvaSetMessageBoxHook(m_previousBoxHook);
        XpFrameTest::TearDown();
        Gdiplus::GdiplusShutdown(m_gdiplus);
    }

    Plays m_plays;
    ULONG_PTR m_gdiplus = 0;
    KvaMessageBoxHook m_previousBoxHook = nullptr;
    KvaModalDialogHook m_previousModalHook = nullptr;
};

} // namespace

TEST_F(XpEasySetupWizard, NetworkListLeadsToTheTcpIpPageOnEverySystem)
{
    ASSERT_NE(nullptr, OpenXp());
    for (int os : {static_cast<int>(kOsXp), static_cast<int>(kOsVistaX86), static_cast<int>(kOsWin7X64)}) {
        SCOPED_TRACE(os);
        g_nOSVersion = os;
        m_plays = Plays();
        m_plays.before[IDD_EZSETUP_OPMODE] = IDC_BUTTON_EZSETUP_NEXT;
        m_plays.before[IDD_EZSETUP_NETWORK] = IDC_BUTTON_EZSETUP_NEXT;
        m_plays.before[IDD_EZSETUP_TCPIP] = IDCANCEL;
        Command(ID_VIZED);
        EXPECT_EQ((std::vector<UINT>{IDD_EZSETUP_OPMODE, IDD_EZSETUP_NETWORK, IDD_EZSETUP_TCPIP}), m_plays.shown);
    }
}

TEST_F(XpEasySetupWizard, TheChosenNetworkIsStoredAsAnXpRecordAndLinked)
{
    ASSERT_NE(nullptr, OpenXp());
    g_nOSVersion = kOsWin7X64;
    bool selected = false;
    m_plays.user[IDD_EZSETUP_OPMODE] = [](CDialog& dialog) { Click(dialog, IDC_BUTTON_EZSETUP_NEXT); };
    // The profile editor takes the record as the page built it.
    m_plays.before[IDD_NETWORK_PROPERTY] = IDOK;
    m_plays.before[IDD_EZSETUP_TCPIP] = IDCANCEL;
    m_plays.user[IDD_EZSETUP_NETWORK] = [&](CDialog& dialog) {
        auto& page = static_cast<EzsetupWNetwork&>(dialog);
        ASSERT_TRUE(PumpUntil([&] { return !page.IsScanning(); }, 20000));
        selected = SelectEzNetworkRow(dialog.m_hWnd, "KvaCafe");
        Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
    };
    // The start joined the open network: the wizard joins it again by its own choice.
    linktest::LinkThreadStops();
    ZX_Disassociate();
    SimAir_Settle();
    SimAir_ClearJournal();
    Command(ID_VIZED);
    ASSERT_TRUE(selected);
    EXPECT_EQ((std::vector<UINT>{IDD_EZSETUP_OPMODE, IDD_EZSETUP_NETWORK, IDD_NETWORK_PROPERTY, IDD_EZSETUP_TCPIP}),
              m_plays.shown);
    ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
    std::vector<ProfileRecord> records(kMaxProfiles);
    records.resize(static_cast<size_t>(LoadProfileList(records.data(), kMaxProfiles)));
    const ProfileRecord* cafe = nullptr;
    for (const ProfileRecord& r : records)
        if (std::string(r.szSsid) == "KvaCafe") cafe = &r;
    ASSERT_NE(nullptr, cafe);
    static_assert(sizeof(ProfileRecord) == 1776, "the XP record");
    // The wizard's own link: its SSID request, and the link coming up after it. A link the start
    // had asked for could still come up late, before the wizard's request, and prove nothing.
    EXPECT_TRUE(LinkComesUpAfterItsRequest("KvaCafe")) << SimAirJournalText("");
    EXPECT_EQ(0, modetest::CountCalls("ZX_ACM_LinkZxlProfileNew"));
}

TEST_F(XpEasySetupWizard, AHiddenNetworkIsNamedInTheEditorAndLinked)
{
    ASSERT_NE(nullptr, OpenXp());
    bool selected = false;
    HiddenNetworkBoxes boxes;
    m_plays.user[IDD_EZSETUP_OPMODE] = [](CDialog& dialog) { Click(dialog, IDC_BUTTON_EZSETUP_NEXT); };
    m_plays.user[IDD_EZSETUP_NETWORK] = [&](CDialog& dialog) {
        auto& page = static_cast<EzsetupWNetwork&>(dialog);
        ASSERT_TRUE(PumpUntil([&] { return !page.IsScanning(); }, 20000));
        selected = SelectEzNetworkRow(dialog.m_hWnd, "");
        Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
    };
    m_plays.user[IDD_NETWORK_PROPERTY] = [&](CDialog& dialog) {
        boxes = TypeHiddenNetwork(dialog.m_hWnd);
        Click(dialog, IDOK);
    };
    m_plays.before[IDD_EZSETUP_TCPIP] = IDCANCEL;
    linktest::LinkThreadStops();
    SimAir_ClearJournal();
    Command(ID_VIZED);
    ASSERT_TRUE(selected) << "the list shows the hidden network without a name";
    EXPECT_TRUE(boxes.nameOpen) << "the name box opens with the SSID box";
    EXPECT_TRUE(boxes.ssidOpen);
    EXPECT_TRUE(RecordedBoxes().empty()) << RecordedBoxes()[0].text;
    EXPECT_EQ((std::vector<UINT>{IDD_EZSETUP_OPMODE, IDD_EZSETUP_NETWORK, IDD_NETWORK_PROPERTY, IDD_EZSETUP_TCPIP}),
              m_plays.shown);
    EXPECT_TRUE(LinkComesUpAfterItsRequest("KvaHidden")) << SimAirJournalText("");
}

TEST_F(XpEasySetupWizard, EachRadioClickedOrReachedByTheArrowKeysIsChosenAloneAndTaken)
{
    // The pages as the frame's wizard shows them, owned by the frame.
    ASSERT_NE(nullptr, OpenXp());
    size_t pages = 0;
    ezradios::ExpectEveryWizardRadioChosenAlone(pages);
    EXPECT_EQ(3u, pages);
    EXPECT_TRUE(RecordedBoxes().empty()) << RecordedBoxes()[0].text;
}

TEST_F(XpEasySetupWizard, ZeroConfigurationIsTurnedOffWhateverTheOsCode)
{
    TestFolder folder;
    folder.write("Scenario.ini", "[Adapter]\nZeroConfigService = 1\n");
    ASSERT_TRUE(SimAir_LoadScenario(folder.file("Scenario.ini").c_str()));
    ASSERT_NE(nullptr, OpenXp());
    // The XP edition runs before Vista only: a later OS code changes nothing here.
    g_nOSVersion = kOsWin7X64;
    // Zero Config in charge, as the dialog bar shows it.
    bWZCSVCRunning = 1;
    m_frame->m_wndDlgBar.CheckDlgButton(IDC_ZERO_CONFIG, BST_CHECKED);
    m_registry.Set("WZC", "1");
    m_plays.before[IDD_EZSETUP_OPMODE] = IDCANCEL;
    SimAir_ClearJournal();
    Command(ID_VIZED);
    EXPECT_EQ("0", m_registry.Get("WZC"));
    EXPECT_EQ(1, modetest::CountCalls("ZX_EnableZeroConfig(0)"));
    EXPECT_EQ(0, bWZCSVCRunning);
}

// The XP edition's classic frame in every mode and its wizard whole (shell/tests/ClassicWindowsFit.h): on the
// reference screen, and at 120 and 144 DPI, where the edition lays its dialogs out at the
// screen's DPI.
class XpClassicFrame : public XpFrameTest {};

TEST_F(XpClassicFrame, EveryControlOfTheDialogBarAndOfEveryPageFitsWithinIt)
{
    ASSERT_NE(nullptr, OpenXp());
    classicfit::ExpectFrameWholeInEveryMode(*m_frame);
}

// Through the station branch (the network list, then the TCP/IP page) and the access point's for
// a normal and an advanced user.
TEST_F(XpEasySetupWizard, EveryPageOfEveryBranchIsWhole)
{
    ASSERT_NE(nullptr, OpenXp());
    g_bApModeEnabled = 1;
    using Leave = std::function<void(CDialog&)>;
    const Leave leaveNetworkPage = [](CDialog& dialog) {
        ASSERT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, IDCANCEL)) != 0; }));
        dialog.EndDialog(IDC_BUTTON_EZSETUP_NEXT);
    };
    const auto accessPoint = [](int user) {
        return std::map<UINT, Leave>{
            {IDD_EZSETUP_OPMODE, ClickOn({IDC_EZ_MODE_AP, IDC_BUTTON_EZSETUP_NEXT})},
            {IDD_EZSETUP_AP_USERMODE, ClickOn({user, IDC_BUTTON_EZSETUP_NEXT})},
            {IDD_EZSETUP_AP_NSET, ChooseAndGoOn(IDC_EZ_AP_ENCRYPTION, "WEP")},
            {IDD_EZSETUP_AP_ASET, ChooseAndGoOn(IDC_EZ_AP_AUTH, "Shared Key")},
            {IDD_EZSETUP_AP_KEY,
             [](CDialog& dialog) {
                 ::SetDlgItemTextA(dialog.m_hWnd, IDC_EZ_KEY, "ABCDE");
                 Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
             }},
            {IDD_EZSETUP_AP_SHOWINFO, ClickOn({IDC_BUTTON_EZSETUP_NEXT})},
            {IDD_EZSETUP_AP_INETLIST, [](CDialog& dialog) { dialog.EndDialog(IDC_BUTTON_EZSETUP_NEXT); }},
            {IDD_EZSETUP_AP_FIN, ClickOn({IDOK})},
        };
    };
    const std::map<UINT, Leave> branches[] = {
        {{IDD_EZSETUP_OPMODE, ClickOn({IDC_BUTTON_EZSETUP_NEXT})},
         {IDD_EZSETUP_NETWORK, leaveNetworkPage},
         {IDD_EZSETUP_TCPIP, ClickOn({IDOK})}},
        accessPoint(IDC_EZ_USER_NORMAL),
        accessPoint(IDC_EZ_USER_ADVANCED),
    };
    std::vector<std::string> faults;
    std::set<UINT> shown;
    for (const auto& branch : branches) {
        m_plays = Plays();
        for (const auto& [id, leave] : branch)
            m_plays.user[id] = [&faults, leave = leave](CDialog& dialog) {
                KeepWindowPicture(dialog.m_hWnd, ("xp_vized_" + std::to_string(dialog.GetTemplateId())).c_str());
                classicfit::WizardPageFaults(dialog, faults);
                leave(dialog);
            };
        Command(ID_VIZED);
        shown.insert(m_plays.shown.begin(), m_plays.shown.end());
        for (HANDLE idle : {SWtoStationIdleEvent.m_hObject, SWtoAPIdleEvent.m_hObject}) modetest::WaitIdle(idle);
    }
    for (UINT id : classicfit::WizardTemplates()) EXPECT_TRUE(shown.count(id)) << "page " << id << " not seen";
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST(XpVureDeroduRecord, TheReceivedNetworkLeavesTheXpAdditionsZero)
{
    ProfileRecord record;
    std::memset(&record, 0xCC, sizeof record);
    const BYTE bssid[6] = {0x00, 0x24, 0x01, 0xAA, 0x30, 0x03};
    BYTE key[32];
    for (int i = 0; i < 32; ++i) key[i] = static_cast<BYTE>(i + 1);
    BuildVureDeroduProfile("KvaPartner", bssid, 6, key, &record);
    EXPECT_STREQ("KvaPartner", record.szSsid);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&record);
    size_t nonZero = 0;
    for (size_t at = 1048; at < sizeof record; ++at) nonZero += bytes[at] != 0;
    EXPECT_EQ(0u, nonZero);
}
