// The VI-Zed wizard as the frame's command 32786 runs it, on the simulated adapter: the
// modal-dialog hook plays the user on every page it shows (by template), and what the wizard
// leaves behind (mode switches, the stored soft-AP profile, the TCP/IP request, the
// zero-configuration state, the sharing library's calls) is read afterwards.
#include <objidl.h>

#include <gdiplus.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include "ModeTestSupport.h"
#include "base/FeatureSwitches.h"
#include "base/OpModes.h"
#include "base/TraceLog.h"
#include "base/ZxAnswer.h"
#include "classlib/CDialog.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/WindowPicture.h"
#include "shell/WLanAPSetView.h"
#include "shell/tests/ClassicWindowsFit.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "station/DefaultProfileLink.h"
#include "station/NetworkPropertyIds.h"
#include "station/ProfileStore.h"
#include "station/SoftApProfiles.h"
#include "station/tests/LinkTestSupport.h"
#include "station/tests/LinkThreadWaits.h"
#include "wizards/EasySetupWizard.h"
#include "wizards/EzsetupPageIds.h"
#include "wizards/tests/EzNetworkPageSupport.h"

namespace {

using namespace modetest;

// One page's part in a run: an answer before the page is made (the page is then never
// seen), or what the user does once it is up.
struct PagePlay {
    // With KVA_MODAL_RUN the page is made and the user part runs; a different value is handed back
    // as the page's answer before creation, so `user` is then not called.
    INT_PTR before = KVA_MODAL_RUN;
    // May stay empty. PlayScript then finds no modal result on the page and cancels it, just as it
    // does when the user's action leaves the page open.
    std::function<void(CDialog&)> user;
};

// The plan and the record of one wizard run. PlayScript consumes it while the run goes on, so a
// second run in the same test needs at least `next` emptied as well as new plays.
struct Script {
    std::map<UINT, std::vector<PagePlay>> plays; // per template, one per show
    std::vector<UINT> shown; // templates in the order DoModal was asked for them
    // How many shows of each template have been asked for so far. It is raised before the page is
    // made, so while a page is up its own play is at index next - 1.
    std::map<UINT, size_t> next;
    // Called on every page once it is up, before the user's part.
    std::function<void(CDialog&)> look;
};

// PlayScript takes no context argument, so it finds the running test's script through this
// pointer. The fixture sets it in SetUp and clears it in TearDown, because the script is a member
// of the fixture.
Script*& CurrentScript()
{
    static Script* script = nullptr;
    return script;
}

// The hook runs for a page at two stages. Before creation it records the template, takes the next
// play and returns that play's answer; once the window is up it keeps a picture, runs `look`, then
// the user's part, and cancels a page that is still open.
INT_PTR PlayScript(CDialog& dialog, KvaModalStage stage)
{
    Script* script = CurrentScript();
    const UINT id = dialog.GetTemplateId();
    // Without a script there is nobody to play the user, so a page is cancelled instead of waiting
    // for input.
    if (!script) return IDCANCEL;
    if (stage == KvaModalStage::BeforeCreate) {
        script->shown.push_back(id);
        auto plays = script->plays.find(id);
        // Unplanned shows are counted too. With two plays for a template, shows 0 and 1 use them
        // and show 2 is cancelled.
        const size_t show = script->next[id]++;
        // A page the test did not plan for cancels the wizard.
        if (plays == script->plays.end() || show >= plays->second.size()) return IDCANCEL;
        return plays->second[show].before;
    }
    // The template number names the picture, so a page shown twice in a run uses the same name
    // twice. "vized_" plus at most ten digits and the terminator is 17 characters, well within the
    // buffer.
    char name[32];
    std::snprintf(name, sizeof name, "vized_%u", id);
    KeepWindowPicture(dialog.m_hWnd, name);
    if (script->look) script->look(dialog);
    // The index was already raised before creation, hence the - 1: on the first show next is 1 and
    // play 0 is used. The reference points into the script, so a user part must not replace the
    // plays of its own template.
    const PagePlay& play = script->plays[id][script->next[id] - 1];
    if (play.user) play.user(dialog);
    // -1 means that nothing has ended the page yet, for instance because Next was refused.
    // Cancelling it keeps the run from hanging, and the test then sees the page sequence stop
    // there.
    return dialog.GetModalResult() == -1 ? IDCANCEL : KVA_MODAL_RUN;
}

// Sends the notification straight to the dialog, as a button would, and returns once the handler
// has run. The button gets no mouse input, so whatever changes comes from the dialog's handler.
void Click(CDialog& dialog, int id)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id)));
}

// Selects by text, so the tests do not depend on the order of the items. CB_SETCURSEL does not
// notify the parent, so the CBN_SELCHANGE that a user's choice would cause is sent by hand
// afterwards.
void Choose(CDialog& dialog, int comboId, const char* item)
{
    // A start index of -1 searches the list from its beginning; the match covers the whole item,
    // so "6" does not find an item that merely starts with 6.
    const LRESULT index = ::SendDlgItemMessageA(dialog.m_hWnd, comboId, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(item));
    // A failed assertion leaves only this helper: the calling user part goes on to its next click,
    // with the failure already recorded.
    ASSERT_NE(CB_ERR, index) << item;
    ::SendDlgItemMessageA(dialog.m_hWnd, comboId, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, comboId)));
}

// Reads at most 1023 characters. The buffer starts zeroed, so a control that is missing or empty
// gives an empty string.
std::string Text(const CDialog& dialog, int id)
{
    char text[1024] = {};
    ::GetDlgItemTextA(dialog.m_hWnd, id, text, sizeof text);
    return text;
}

// For a page whose contents do not matter to the test: the wizard gets the result at once and no
// window is made, so neither `look` nor a picture applies to it.
PagePlay Answer(INT_PTR result)
{
    PagePlay play;
    play.before = result;
    return play;
}

// Leaves `before` at KVA_MODAL_RUN, which is what makes the page come up and the function run.
PagePlay User(std::function<void(CDialog&)> user)
{
    PagePlay play;
    play.user = std::move(user);
    return play;
}

// The id is captured by value because the click happens later, inside RunWizard, when this call
// has long returned.
PagePlay ClickOn(int id)
{
    return User([id](CDialog& dialog) { Click(dialog, id); });
}

// Selects the network page's row whose SSID column reads `ssid` ("" for a hidden network) once
// the page's scan has ended.
void SelectNetwork(CDialog& dialog, const std::string& ssid)
{
    // The Cancel button is disabled while the scan runs, so its being enabled marks the end.
    // PumpUntil keeps messages flowing meanwhile, which a plain wait on this thread would not.
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, IDCANCEL)) != 0; }));
    ASSERT_TRUE(SelectEzNetworkRow(dialog.m_hWnd, ssid)) << "no row '" << ssid << "'";
}

// Runs the wizard on an opened frame with both dialog hooks in place. A test opens the frame, sets
// the globals it needs, fills m_script and calls RunWizard; by its return the pages have been
// played, and the script, the journal and the stored profile can be read.
class EasySetupWizardTest : public ModeFrameTest {
protected:
    void SetUp() override
    {
        ModeFrameTest::SetUp();
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_gdiplus, &input, nullptr);
        // Written before a test opens the frame, since Open is called in the test's body and not
        // here.
        m_ini.WriteUiConfig("[WLan Utility]\n[UI Config]\nAP_Mode_ENABLE=1\nZX_SET_ENABLE=1\nAP_WPA2_ENABLE=1\n");
        // The recorded boxes are shared between tests, so those of an earlier test are dropped
        // before the new hook records any.
        RecordedBoxes().clear();
        // Message boxes are answered OK unless a test says otherwise, so a confirmation such as
        // the one for an open network lets the wizard go on.
        RecordedBoxAnswer() = IDOK;
        m_previousBoxHook = KvaSetMessageBoxHook(RecordMessageBox);
        m_previousModalHook = KvaSetModalDialogHook(PlayScript);
        CurrentScript() = &m_script;
    }
    void TearDown() override
    {
        // Cleared first, while PlayScript is still installed: a page asked for from here on is
        // cancelled instead of being played from a script that is about to go.
        CurrentScript() = nullptr;
        // RestartTrace may have opened the log in m_traceFolder, which is destroyed only after
        // TearDown.
        DbgLogReset();
        KvaSetModalDialogHook(m_previousModalHook);
        KvaSetMessageBoxHook(m_previousBoxHook);
        // Undoes the reader that a test may have set; it would otherwise go on answering in the
        // tests that follow.
        SetAdapterReadyReader(nullptr);
        ModeFrameTest::TearDown();
        // GDI+ requires its objects to be gone before shutdown, so this comes after the base class
        // has taken down what it set up.
        Gdiplus::GdiplusShutdown(m_gdiplus);
    }
    CMainFrame* OpenWizardFrame()
    {
        CMainFrame* frame = Open();
        // Set after Open, so the access-point branch is enabled whatever value opening the frame
        // left here. The flag is set even if Open failed, and the tests check the returned pointer
        // themselves.
        g_bApModeEnabled = 1;
        return frame;
    }
    void RunWizard()
    {
        // The modal pages run inside this command, so the tests may read m_script as soon as it
        // returns.
        Command(ID_VIZED);
        EXPECT_EQ(0, g_bEasySetupOnly);
    }
    // The access-point branch up to the final page with the normal user's settings.
    void PlayNormalAccessPoint(const char* encryption, const char* key)
    {
        // Each assignment replaces the whole list for its template, so a test can call this first
        // and then override single pages. The final page is not planned here: a test that wants it
        // must add it, or the wizard is cancelled there.
        m_script.plays[IDD_EZSETUP_OPMODE] = {User([](CDialog& dialog) {
            Click(dialog, IDC_EZ_MODE_AP);
            Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
        })};
        m_script.plays[IDD_EZSETUP_AP_USERMODE] = {User([this](CDialog& dialog) {
            // Read while the page is up, to show whether the mode switch began before it and not
            // only after Next.
            m_opModeAtUserPage = g_nOpMode;
            Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
        })};
        // The pointers are captured, not the text, so callers must pass strings that outlive the
        // run; the tests pass literals.
        m_script.plays[IDD_EZSETUP_AP_NSET] = {User([encryption](CDialog& dialog) {
            ::SetDlgItemTextA(dialog.m_hWnd, IDC_EZ_AP_SSID, "DeskAp");
            Choose(dialog, IDC_EZ_AP_ENCRYPTION, encryption);
            Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
        })};
        // Planned even for "Disabled", where the wizard skips this page; a play that is not
        // reached has no effect.
        m_script.plays[IDD_EZSETUP_AP_KEY] = {User([key](CDialog& dialog) {
            ::SetDlgItemTextA(dialog.m_hWnd, IDC_EZ_KEY, key);
            Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
        })};
        m_script.plays[IDD_EZSETUP_AP_SHOWINFO] = {User([this](CDialog& dialog) {
            // Stays empty when the wizard skips the summary page, as it does before XP.
            m_summary = Text(dialog, IDC_EZ_SHOWINFO_TEXT);
            Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
        })};
        // No connection chosen.
        m_script.plays[IDD_EZSETUP_AP_INETLIST] = {Answer(IDC_BUTTON_EZSETUP_NEXT)};
    }
    // Reads the profile back from the store. The 0xCC fill makes a field that the call did not
    // write show up as rubbish instead of as a zero that could pass for an expected value.
    ProfileRecord StoredApProfile() const
    {
        ProfileRecord record;
        std::memset(&record, 0xCC, sizeof record);
        GetDefaultApProfile(&record);
        return record;
    }
    // The tests expect 0 for Disabled, 1 for the shared-key case, 2 for TKIP and 3 for AES.
    static int Cipher(const ProfileRecord& r)
    {
        return static_cast<int>((r.dwFlags & ProfileFlags::CipherMask) >> ProfileFlags::CipherShift);
    }
    // Kept in the same flags word as the cipher, in its own bits. The expected values are 0
    // without encryption, 1 for Shared Key, 2 with TKIP and 3 with AES.
    static int Auth(const ProfileRecord& r)
    {
        return static_cast<int>((r.dwFlags & ProfileFlags::AuthModeMask) >> ProfileFlags::AuthModeShift);
    }

    // Tracing into the test's folder, starting empty.
    void RestartTrace()
    {
        // Reset comes before the delete, because a log still held open could make the delete fail.
        // The delete's own result is ignored, since there may be no file yet.
        DbgLogReset();
        ::DeleteFileA(m_traceFolder.file("ZxWlan.LOG").c_str());
        ASSERT_EQ(1, DbgLogOpenIn(m_traceFolder.path().c_str()));
    }
    // Counts occurrences of the text and not whole lines, so a shorter text also counts the longer
    // ones that contain it: "Link request = " includes "Link request = Access Point Mode".
    int TraceCount(const std::string& line) const
    {
        const std::string trace = m_traceFolder.read("ZxWlan.LOG");
        int count = 0;
        for (size_t at = trace.find(line); at != std::string::npos; at = trace.find(line, at + 1)) ++count;
        return count;
    }

    // Tests may assign a fresh Script to it between runs; the object's address does not change, so
    // CurrentScript stays valid.
    Script m_script;
    TestFolder m_traceFolder;
    ULONG_PTR m_gdiplus = 0;
    KvaMessageBoxHook m_previousBoxHook = nullptr;
    KvaModalDialogHook m_previousModalHook = nullptr;
    // Still -1 after a run means the user-mode page was not brought up.
    int m_opModeAtUserPage = -1;
    std::string m_summary;
};

TEST_F(EasySetupWizardTest, CommandDoesNothingWhileAPageIsOpen)
{
    ASSERT_NE(nullptr, OpenWizardFrame());
    HostWindow open(100, 100);
    // The caption is what makes this plain window count as an open wizard page.
    open.SetWindowText("VI-Zed");
    RunWizard();
    EXPECT_TRUE(m_script.shown.empty());
    EXPECT_TRUE(RecordedBoxes().empty());
}

TEST_F(EasySetupWizardTest, NoAdapterMeansNoPageAndNoWord)
{
    ASSERT_NE(nullptr, OpenWizardFrame());
    // Cleared only after the frame is open, so the wizard alone meets the missing driver, and set
    // back before the frame is taken down.
    bProtocolDriverInitialized = 0;
    RunWizard();
    bProtocolDriverInitialized = 1;
    EXPECT_TRUE(m_script.shown.empty());
    EXPECT_TRUE(RecordedBoxes().empty());
}

TEST_F(EasySetupWizardTest, AdapterGoneRightAfterTheWaitIsSaid)
{
    ASSERT_NE(nullptr, OpenWizardFrame());
    // Static, so that the reader below needs no capture. It is zeroed separately because a static
    // keeps its value if the test is repeated in one process.
    static int reads;
    reads = 0;
    // The first read, made by the wizard's wait, finds the adapter ready; the second and later
    // ones find it gone.
    SetAdapterReadyReader([] { return ++reads == 1; });
    RunWizard();
    EXPECT_TRUE(m_script.shown.empty());
    // An assertion and not an expectation, since the next lines read element 0.
    ASSERT_EQ(1u, RecordedBoxes().size());
    EXPECT_EQ("This device may be removed or disabled.", RecordedBoxes()[0].text);
    EXPECT_EQ("VI-Zed", RecordedBoxes()[0].caption);
}

TEST_F(EasySetupWizardTest, NormalAccessPointWithoutEncryption)
{
    ASSERT_NE(nullptr, OpenWizardFrame());
    // The adapter must start as a station, or the mode seen on the user-mode page would not prove
    // that the wizard switched it.
    ASSERT_FALSE(IsZxTrue(ZX_AP_GetIsAPMode()));
    PlayNormalAccessPoint("Disabled", "");
    m_script.plays[IDD_EZSETUP_AP_FIN] = {ClickOn(IDOK)};
    RunWizard();
    // The access-point switch was under way before the user-mode page.
    EXPECT_EQ(kOpModeAccessPoint, m_opModeAtUserPage);
    // The key page is absent although a play exists for it: without encryption there is no key to
    // ask for.
    const std::vector<UINT> expected = {IDD_EZSETUP_OPMODE,      IDD_EZSETUP_AP_USERMODE, IDD_EZSETUP_AP_NSET,
                                        IDD_EZSETUP_AP_SHOWINFO, IDD_EZSETUP_AP_INETLIST, IDD_EZSETUP_AP_FIN};
    EXPECT_EQ(expected, m_script.shown);
    // With no key the text ends in the single space that would stand before it.
    EXPECT_EQ(" Network Name(SSID) : \r\n DeskAp \r\n\r\n Network Key : \r\n ", m_summary);
    const ProfileRecord stored = StoredApProfile();
    EXPECT_STREQ("DeskAp", stored.szSsid);
    EXPECT_EQ(1, stored.wChannel);
    EXPECT_EQ(0, Cipher(stored));
    EXPECT_EQ(0, Auth(stored));
    // The switch can still be running when the wizard closes, so the test waits for it before the
    // frame is taken down.
    ASSERT_TRUE(WaitIdle(SWtoAPIdleEvent));
    // No connection chosen: nothing shared.
    EXPECT_EQ(0, CountCalls("ZxlICS#2"));
    EXPECT_EQ(0, CountCalls("ZxlICS#8"));
}

TEST_F(EasySetupWizardTest, NormalEncryptionsCarryTheirAuthentication)
{
    ASSERT_NE(nullptr, OpenWizardFrame());
    struct Case {
        const char* encryption;
        int cipher, auth;
    } cases[] = {{"TKIP", 2, 2}, {"AES", 3, 3}};
    for (const Case& c : cases) {
        // A new script also resets the show counts. With the old ones the second round would look
        // for play 1 of each page, find only play 0 and be cancelled on the first page.
        m_script = Script();
        PlayNormalAccessPoint(c.encryption, "passphrase1");
        m_script.plays[IDD_EZSETUP_AP_FIN] = {ClickOn(IDOK)};
        RunWizard();
        const ProfileRecord stored = StoredApProfile();
        EXPECT_EQ(c.cipher, Cipher(stored)) << c.encryption;
        EXPECT_EQ(c.auth, Auth(stored)) << c.encryption;
        EXPECT_STREQ("passphrase1", stored.szKeyText) << c.encryption;
        // The next round must not start while this round's switch is still running.
        ASSERT_TRUE(WaitIdle(SWtoAPIdleEvent));
    }
}

TEST_F(EasySetupWizardTest, AdvancedChannelItemGivesThatChannel)
{
    ASSERT_NE(nullptr, OpenWizardFrame());
    PlayNormalAccessPoint("Disabled", "");
    // Replaces the normal user's play, so the wizard takes the advanced settings page; the play
    // for the normal settings page is simply left over.
    m_script.plays[IDD_EZSETUP_AP_USERMODE] = {User([](CDialog& dialog) {
        Click(dialog, IDC_EZ_USER_ADVANCED);
        Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
    })};
    m_script.plays[IDD_EZSETUP_AP_ASET] = {User([](CDialog& dialog) {
        ::SetDlgItemTextA(dialog.m_hWnd, IDC_EZ_AP_SSID, "Attic");
        Choose(dialog, IDC_EZ_AP_CHANNEL, "6");
        // No encryption is chosen here. Shared Key alone brings up the key page, and the stored
        // cipher is expected to be 1.
        Choose(dialog, IDC_EZ_AP_AUTH, "Shared Key");
        Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
    })};
    m_script.plays[IDD_EZSETUP_AP_KEY] = {User([](CDialog& dialog) {
        ::SetDlgItemTextA(dialog.m_hWnd, IDC_EZ_KEY, "ABCDE");
        Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
    })};
    m_script.plays[IDD_EZSETUP_AP_FIN] = {ClickOn(IDOK)};
    RunWizard();
    const ProfileRecord stored = StoredApProfile();
    EXPECT_STREQ("Attic", stored.szSsid);
    EXPECT_EQ(6, stored.wChannel);
    EXPECT_EQ(1, Cipher(stored));
    EXPECT_EQ(1, Auth(stored));
    // The five characters are stored as their byte values: 'A' is 0x41 at index 0 and 'E' is 0x45
    // at index 4.
    EXPECT_EQ(0x41, stored.wepKey[0][0]);
    EXPECT_EQ(0x45, stored.wepKey[0][4]);
    ASSERT_TRUE(WaitIdle(SWtoAPIdleEvent));
}

TEST_F(EasySetupWizardTest, WithoutXpTheAccessPointBranchSkipsSummaryAndSharing)
{
    ASSERT_NE(nullptr, OpenWizardFrame());
    g_bXPOrLater = 0;
    PlayNormalAccessPoint("WEP", "ABCDE");
    std::string final;
    // Captured by reference, which works because the page is played before RunWizard returns.
    m_script.plays[IDD_EZSETUP_AP_FIN] = {User([&final](CDialog& dialog) {
        final = Text(dialog, IDC_EZ_FIN_TEXT);
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0); // Esc
    })};
    RunWizard();
    // The key page appears because of WEP, while the summary and the connection list are left out
    // before XP.
    const std::vector<UINT> expected = {IDD_EZSETUP_OPMODE, IDD_EZSETUP_AP_USERMODE, IDD_EZSETUP_AP_NSET,
                                        IDD_EZSETUP_AP_KEY, IDD_EZSETUP_AP_FIN};
    EXPECT_EQ(expected, m_script.shown);
    // Two spaces and no name follow the heading, as no connection could be chosen.
    EXPECT_NE(std::string::npos, final.find(" The internet connection : \r\n  ")) << final;
    // The key is shown in hexadecimal: "ABCDE" becomes 41 42 43 44 45.
    EXPECT_NE(std::string::npos, final.find(" 4142434445 ")) << final;
    // Leaving the final page with Esc makes no sharing call here, whereas the same page cancelled
    // from XP on makes one.
    EXPECT_EQ(0, CountCalls("ZxlICS#8"));
    EXPECT_EQ(0, CountCalls("ZxlICS#2"));
    ASSERT_TRUE(WaitIdle(SWtoAPIdleEvent));
}

TEST_F(EasySetupWizardTest, CancelOnTheFinalPageResetsTheSharingLibrary)
{
    ASSERT_NE(nullptr, OpenWizardFrame());
    PlayNormalAccessPoint("Disabled", "");
    m_script.plays[IDD_EZSETUP_AP_FIN] = {Answer(IDCANCEL)};
    RunWizard();
    // The counterpart is the run that ends with OK and no connection chosen, where this count is
    // 0.
    EXPECT_EQ(1, CountCalls("ZxlICS#8"));
    ASSERT_TRUE(WaitIdle(SWtoAPIdleEvent));
}

TEST_F(EasySetupWizardTest, BackFromTheSettingsPageSwitchesOnlyWhenStillNeeded)
{
    ASSERT_NE(nullptr, OpenWizardFrame());
    PlayNormalAccessPoint("Disabled", "");
    // Two plays, because Back brings this page up a second time.
    m_script.plays[IDD_EZSETUP_AP_USERMODE] = {ClickOn(IDC_BUTTON_EZSETUP_NEXT), ClickOn(IDC_BUTTON_EZSETUP_NEXT)};
    m_script.plays[IDD_EZSETUP_AP_NSET] = {User([](CDialog& dialog) {
                                               // The first switch has finished: the adapter is an access point now.
                                               ASSERT_TRUE(WaitIdle(SWtoAPIdleEvent));
                                               // Going back only after the switch has ended lets
                                               // the wizard find the adapter already in
                                               // access-point mode on its second way through.
                                               Click(dialog, IDC_BUTTON_EZSETUP_BACK);
                                           }),
                                           Answer(IDCANCEL)};
    RunWizard();
    // One switch for two passes through the branch; a second call would mean that the wizard did
    // not look at the adapter's present mode.
    EXPECT_EQ(1, CountCalls("ZX_AP_SwitchToAPMode"));
    const std::vector<UINT> expected = {IDD_EZSETUP_OPMODE, IDD_EZSETUP_AP_USERMODE, IDD_EZSETUP_AP_NSET,
                                        IDD_EZSETUP_AP_USERMODE, IDD_EZSETUP_AP_NSET};
    EXPECT_EQ(expected, m_script.shown);
}

TEST_F(EasySetupWizardTest, StationChoiceWithTheAdapterInApModeSwitchesBack)
{
    ASSERT_NE(nullptr, OpenWizardFrame());
    // The adapter is made an access point by the menu command, outside the wizard, so that access
    // point is the mode the wizard starts from.
    Command(ID_AP_MODE);
    ASSERT_TRUE(WaitIdle(SWtoAPIdleEvent));
    ASSERT_TRUE(IsZxTrue(ZX_AP_GetIsAPMode()));
    int opModeAtNetworkPage = -1;
    // Enter on the first page (result 1) goes into the station branch.
    m_script.plays[IDD_EZSETUP_OPMODE] = {Answer(IDOK)};
    m_script.plays[IDD_EZSETUP_NETWORK] = {Answer(IDCANCEL)};
    // Answer above only created the entry. Resetting `before` lets the page really open, so the
    // user part can read the mode while it is up.
    m_script.plays[IDD_EZSETUP_NETWORK][0].before = KVA_MODAL_RUN;
    m_script.plays[IDD_EZSETUP_NETWORK][0].user = [&opModeAtNetworkPage](CDialog& dialog) {
        opModeAtNetworkPage = g_nOpMode;
        ASSERT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, IDCANCEL)) != 0; }));
        Click(dialog, IDCANCEL);
    };
    RunWizard();
    // The switch to station began before the network page was shown, and not when that page was
    // left.
    EXPECT_EQ(kOpModeStation, opModeAtNetworkPage);
    EXPECT_EQ((std::vector<UINT>{IDD_EZSETUP_OPMODE, IDD_EZSETUP_NETWORK}), m_script.shown);
    ASSERT_TRUE(WaitIdle(SWtoStationIdleEvent));
    // Cancel gave the access point back.
    ASSERT_TRUE(WaitIdle(SWtoAPIdleEvent));
}

TEST_F(EasySetupWizardTest, StationBranchEndsAfterTheNetworkListFromVista)
{
    ASSERT_NE(nullptr, OpenWizardFrame());
    m_script.plays[IDD_EZSETUP_OPMODE] = {ClickOn(IDC_BUTTON_EZSETUP_NEXT)};
    m_script.plays[IDD_EZSETUP_NETWORK] = {Answer(IDC_BUTTON_EZSETUP_NEXT)};
    RunWizard();
    EXPECT_EQ((std::vector<UINT>{IDD_EZSETUP_OPMODE, IDD_EZSETUP_NETWORK}), m_script.shown);
    // The TCP/IP page was not part of this run, so no address request may be pending.
    EXPECT_EQ(0, g_bTcpIpReapply);
}

TEST_F(EasySetupWizardTest, BeforeVistaTheTcpIpPageLeavesItsRequest)
{
    ASSERT_NE(nullptr, OpenWizardFrame());
    g_nOSVersion = kOsWinXP;
    std::strcpy(g_szAdapterName, "{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}");
    // Cleared so that the values checked below come from this run's page and not from an earlier
    // test.
    g_StaticTcpIp = StaticTcpIpSettings();
    m_script.plays[IDD_EZSETUP_OPMODE] = {ClickOn(IDC_BUTTON_EZSETUP_NEXT)};
    m_script.plays[IDD_EZSETUP_NETWORK] = {Answer(IDC_BUTTON_EZSETUP_NEXT)};
    m_script.plays[IDD_EZSETUP_TCPIP] = {User([](CDialog& dialog) {
        // Only the DNS choice is made manual. The address stays automatic, which is why dhcp is
        // expected to be 1 below.
        Click(dialog, IDC_EZ_DNS_MANUAL);
        ::SendDlgItemMessageA(dialog.m_hWnd, IDC_EZ_DNS2, IPM_SETADDRESS, 0, MAKEIPADDRESS(10, 1, 2, 3));
        Click(dialog, IDOK);
    })};
    // The link thread also takes up address requests, so it is stopped before the wizard leaves
    // one for the test to read.
    linktest::LinkThreadStops();
    RunWizard();
    EXPECT_EQ((std::vector<UINT>{IDD_EZSETUP_OPMODE, IDD_EZSETUP_NETWORK, IDD_EZSETUP_TCPIP}), m_script.shown);
    EXPECT_EQ("{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}", std::string(g_StaticTcpIp.adapterName));
    EXPECT_EQ(1, g_StaticTcpIp.dhcp);
    // The addresses are taken with an automatic address too.
    EXPECT_EQ("0.0.0.0", std::string(g_StaticTcpIp.address));
    EXPECT_EQ("255.255.255.0", std::string(g_StaticTcpIp.mask));
    EXPECT_EQ("0.0.0.0", std::string(g_StaticTcpIp.gateway));
    // Only the second DNS box was filled, so its address stands alone, without a leading comma or
    // an empty first entry.
    EXPECT_EQ("10.1.2.3", std::string(g_StaticTcpIp.dnsServer));
}

TEST_F(EasySetupWizardTest, ZeroConfigurationIsTurnedOffBeforeVista)
{
    TestFolder folder;
    folder.write("Scenario.ini", "[Adapter]\nZeroConfigService = 1\n");
    // The scenario is loaded before the frame opens, so the frame meets an adapter whose
    // zero-configuration service is running.
    ASSERT_TRUE(SimAir_LoadScenario(folder.file("Scenario.ini").c_str()));
    ASSERT_NE(nullptr, OpenWizardFrame());
    g_nOSVersion = kOsWinXP;
    // The check box and the stored value both start as on, so the zero and the cleared box below
    // can only come from the wizard.
    m_frame->m_wndDlgBar.CheckDlgButton(IDC_ZERO_CONFIG, BST_CHECKED);
    m_registry.Set("WZC", "1");
    // Cancelling on the very first page is enough: the service is turned off when the wizard
    // starts, whatever the user does later.
    m_script.plays[IDD_EZSETUP_OPMODE] = {Answer(IDCANCEL)};
    RunWizard();
    EXPECT_EQ("0", m_registry.Get("WZC"));
    EXPECT_EQ(1, CountCalls("ZX_EnableZeroConfig(0)"));
    // Cancelling does not turn the service on again.
    EXPECT_EQ(0, CountCalls("ZX_EnableZeroConfig(1)"));
    EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), m_frame->m_wndDlgBar.IsDlgButtonChecked(IDC_ZERO_CONFIG));
    EXPECT_EQ(0, bWZCSVCRunning);
}

TEST_F(EasySetupWizardTest, FinishStoresTheSoftApProfileAndLinksItExactlyTwice)
{
    ASSERT_NE(nullptr, OpenWizardFrame());
    PlayNormalAccessPoint("Disabled", "");
    m_script.plays[IDD_EZSETUP_AP_FIN] = {User([this](CDialog& dialog) {
        // The switch the branch started has linked the old profile by now: only Finish's
        // requests are counted.
        ASSERT_TRUE(WaitIdle(SWtoAPIdleEvent));
        ASSERT_TRUE(PumpUntil([] { return !IsLinkThreadRunning(); }));
        // The log starts empty immediately before the click, so the counts below hold no earlier
        // request.
        RestartTrace();
        Click(dialog, IDOK);
    })};
    RunWizard();
    EXPECT_TRUE(PumpUntil([] { return !IsLinkThreadRunning(); }));
    EXPECT_EQ(2, TraceCount("Link request = Access Point Mode")) << m_traceFolder.read("ZxWlan.LOG");
    // Together the two counts say that there were exactly two requests and that both were for
    // access-point mode; a station request among them would make this count larger than the one
    // above.
    EXPECT_EQ(2, TraceCount("Link request = ")) << m_traceFolder.read("ZxWlan.LOG");
    EXPECT_STREQ("DeskAp", StoredApProfile().szSsid);
    // No connection chosen: no sharing thread.
    EXPECT_TRUE(IsIdle(SetPublicNicIdleEvent));
    EXPECT_EQ(0, CountCalls("ZxlICS#2"));
}

// The link thread's wait after a link that carries the wizard's TCP/IP request, seen through
// the clock seam: its sleeps from the moment it took the request (the request flag is cleared
// as the wait begins) to its address request are counted in program time, and the first of
// them holds the thread until the test has played the view's poll tick, which alone tells the
// program that the adapter is connected.
struct SettleWatch {
    HANDLE reached = nullptr; // the link thread began its wait
    HANDLE played = nullptr; // the test played the poll tick
    // Atomic because the test's thread sets it and the link thread reads it; the same holds for
    // the sum below, which the link thread writes.
    std::atomic<bool> armed{false};
    std::atomic<DWORD> waitedMs{0};
};
// Global because the sleep hook receives nothing but the duration.
SettleWatch g_settle;

// Runs on whichever thread sleeps through the program's clock. It lets pass all but the link
// thread's sleeps between taking the request and asking for the addresses, adds those up, and
// holds the thread in the first of them until the test signals `played`.
void WatchLinkThreadSettle(DWORD ms)
{
    // The null check matters: on a thread unknown to MFC AfxGetThread returns null, which would
    // equal g_pLinkThread while no link thread exists. A request flag still set means that the
    // wait has not begun.
    if (!g_settle.armed || AfxGetThread() == nullptr || AfxGetThread() != g_pLinkThread || g_bTcpIpReapply) return;
    if (CountCalls("ZX_SetNicTcpipAddr(") > 0) return; // the addresses are set: the re-link loop's waits
    // Added before the check for the first sleep, so the sleep that is held counts like the later
    // ones.
    g_settle.waitedMs += ms;
    // `reached` is a manual-reset event and stays set, so the second and later sleeps return here
    // without being held.
    if (::WaitForSingleObject(g_settle.reached, 0) == WAIT_OBJECT_0) return;
    ::SetEvent(g_settle.reached);
    ::WaitForSingleObject(g_settle.played, 20000); // the guard only keeps a broken test from hanging
}

// Owns the two events and the hook for one test. It starts disarmed; the test arms it just before
// the click whose link is to be measured.
class ScopedSettleWatch {
public:
    ScopedSettleWatch()
    {
        // Manual reset, not signalled: both the test and the hook test `reached`, and neither may
        // use the signal up.
        g_settle.reached = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        g_settle.played = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        g_settle.armed = false;
        g_settle.waitedMs = 0;
        // Installed last, when the events that the hook uses exist.
        m_previous = kva::SetClockSleepHook(WatchLinkThreadSettle);
    }
    ~ScopedSettleWatch()
    {
        // Disarmed first, then `played` is set to release a link thread that may still be held.
        // The hook is taken out before the handles it uses are closed.
        g_settle.armed = false;
        ::SetEvent(g_settle.played);
        kva::SetClockSleepHook(m_previous);
        ::CloseHandle(g_settle.reached);
        ::CloseHandle(g_settle.played);
    }

private:
    kva::ClockSleepHook m_previous;
};

TEST_F(EasySetupWizardTest, BeforeVistaTheAddressesAreSetAfterTheDefaultProfilesLink)
{
    ASSERT_NE(nullptr, OpenWizardFrame());
    // Declared after the frame is open, so it ends with the test's body, before TearDown takes the
    // frame down.
    ScopedSettleWatch watch;
    g_nOSVersion = kOsWinXP;
    std::strcpy(g_szAdapterName, kGuid);
    m_script.plays[IDD_EZSETUP_OPMODE] = {ClickOn(IDC_BUTTON_EZSETUP_NEXT)};
    m_script.plays[IDD_EZSETUP_NETWORK] = {User([](CDialog& dialog) {
        ASSERT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, IDCANCEL)) != 0; }));
        HWND list = ::GetDlgItem(dialog.m_hWnd, IDC_EZ_NETWORK_LIST);
        LVFINDINFOA find = {};
        // Matches the row's whole text. The message returns -1 when no row fits, which the check
        // below catches before the row is selected.
        find.flags = LVFI_STRING;
        find.psz = "KvaCafe";
        const int row = static_cast<int>(
            ::SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
        ASSERT_GE(row, 0);
        LVITEMA state = {};
        // The mask names the bits to change and `state` gives their new values; both are needed
        // for the row to become selected and focused.
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
        // The open network is confirmed (the box answers OK) and the editor taken as it comes.
        Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
    })};
    m_script.plays[IDD_NETWORK_PROPERTY] = {Answer(IDOK)};
    m_script.plays[IDD_EZSETUP_TCPIP] = {User([](CDialog& dialog) {
        Click(dialog, IDC_EZ_IP_MANUAL);
        ::SendDlgItemMessageA(dialog.m_hWnd, IDC_EZ_IP, IPM_SETADDRESS, 0, MAKEIPADDRESS(192, 168, 13, 50));
        ::SendDlgItemMessageA(dialog.m_hWnd, IDC_EZ_MASK, IPM_SETADDRESS, 0, MAKEIPADDRESS(255, 255, 255, 0));
        ::SendDlgItemMessageA(dialog.m_hWnd, IDC_EZ_GATEWAY, IPM_SETADDRESS, 0, MAKEIPADDRESS(192, 168, 13, 1));
        Click(dialog, IDC_EZ_DNS_MANUAL);
        ::SendDlgItemMessageA(dialog.m_hWnd, IDC_EZ_DNS1, IPM_SETADDRESS, 0, MAKEIPADDRESS(192, 168, 13, 1));
        ::SendDlgItemMessageA(dialog.m_hWnd, IDC_EZ_DNS2, IPM_SETADDRESS, 0, MAKEIPADDRESS(10, 1, 2, 3));
        // Only the link that Finish starts is watched: the network page's link thread ends first.
        ASSERT_TRUE(linktest::LinkThreadStops());
        // Cleared once the earlier link thread has ended, so the journal holds only what Finish
        // causes.
        SimAir_ClearJournal();
        // Armed before the click, because the link thread may start sleeping before Click returns.
        g_settle.armed = true;
        Click(dialog, IDOK);
    })};
    RunWizard();
    EXPECT_EQ((std::vector<UINT>{IDD_EZSETUP_OPMODE, IDD_EZSETUP_NETWORK, IDD_NETWORK_PROPERTY, IDD_EZSETUP_TCPIP}),
              m_script.shown);

    // The default profile is linked; the link thread waits before it asks for the addresses.
    ASSERT_TRUE(PumpUntil([] { return ::WaitForSingleObject(g_settle.reached, 0) == WAIT_OBJECT_0; }))
        << SimAirJournalText("");
    // The link thread is held in its first sleep at this point, so the zero does not depend on
    // timing.
    EXPECT_EQ(0, CountCalls("ZX_SetNicTcpipAddr(")) << "not before the wait";
    // Meanwhile the adapter connects and the view's poll tick reads it.
    SimAir_Settle();
    View()->OnTimer(CZxWLanView::kPollTimerId);
    EXPECT_EQ(1, g_bConnected) << SimAirJournalText("");
    ::SetEvent(g_settle.played);

    ASSERT_TRUE(PumpUntil([] { return CountCalls("ZX_SetNicTcpipAddr(") > 0; })) << SimAirJournalText("");
    EXPECT_EQ(std::vector<std::string>{std::string("ZX_SetNicTcpipAddr(\"") + kGuid +
                                       "\", 0, \"192.168.13.50\", \"255.255.255.0\", \"192.168.13.1\", "
                                       "\"192.168.13.1,10.1.2.3\")"},
              JournalLines("ZX_SetNicTcpipAddr"));
    // About 2 s of program time after the link, from the link thread itself: the re-link loop,
    // which also applies a pending request, would have waited a minute first.
    EXPECT_GE(g_settle.waitedMs.load(), 2000u);
    // The lower bound shows that the thread did wait, and this one that it did not go through the
    // re-link loop's minute first.
    EXPECT_LT(g_settle.waitedMs.load(), 60000u);
    EXPECT_TRUE(CallsInOrder({"# link to 'KvaCafe'", "ZX_SetNicTcpipAddr("})) << SimAirJournalText("");
    EXPECT_EQ(1, CountCalls("# link to 'KvaCafe'")) << "no re-link before the addresses";
    // The request was used up and will not be applied a second time.
    EXPECT_EQ(0, g_bTcpIpReapply);
}

// The network list's row without a name: the editor opens for both the name and the SSID.
TEST_F(EasySetupWizardTest, AHiddenNetworkIsNamedInTheEditorAndLinked)
{
    ASSERT_NE(nullptr, OpenWizardFrame());
    // Before Vista the branch ends on the TCP/IP page.
    g_nOSVersion = kOsWinXP;
    m_script.plays[IDD_EZSETUP_OPMODE] = {ClickOn(IDC_BUTTON_EZSETUP_NEXT)};
    m_script.plays[IDD_EZSETUP_NETWORK] = {User([](CDialog& dialog) {
        SelectNetwork(dialog, "");
        Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
    })};
    // Filled while the editor is open and checked after the run, because the boxes are gone by
    // then.
    HiddenNetworkBoxes boxes;
    m_script.plays[IDD_NETWORK_PROPERTY] = {User([&](CDialog& dialog) {
        boxes = TypeHiddenNetwork(dialog.m_hWnd);
        // Emptied before the editor is accepted, so the links counted below come from this
        // profile.
        SimAir_ClearJournal();
        Click(dialog, IDOK);
    })};
    // The addresses are left as they are.
    m_script.plays[IDD_EZSETUP_TCPIP] = {Answer(IDCANCEL)};
    RunWizard();
    EXPECT_TRUE(boxes.nameOpen) << "the name box opens with the SSID box";
    EXPECT_TRUE(boxes.ssidOpen);
    // The text after << is evaluated only if the expectation fails, and then there is at least one
    // box to read.
    EXPECT_TRUE(RecordedBoxes().empty()) << RecordedBoxes()[0].text;
    EXPECT_EQ((std::vector<UINT>{IDD_EZSETUP_OPMODE, IDD_EZSETUP_NETWORK, IDD_NETWORK_PROPERTY, IDD_EZSETUP_TCPIP}),
              m_script.shown);
    EXPECT_TRUE(PumpUntil([] {
        // Settling inside the condition lets the simulated adapter move on at each try; pumping
        // messages alone might not bring the link up.
        SimAir_Settle();
        return CountCalls("# link to 'KvaHidden' up") > 0;
    })) << SimAirJournalText("#");
    EXPECT_EQ(1, CountCalls("ZX_ACM_LinkZxlProfileNew({name=\"Quiet room\" ssid=\"KvaHidden\""));
}

// Leaving before Finish gives the adapter back in the mode it had when the wizard started,
// linked as that mode links: a station linked to its default profile that the access-point
// branch made an access point, or an access point that the station branch made a station.
TEST_F(EasySetupWizardTest, LeavingABranchBeforeFinishGivesTheStartModeAndItsLinkBack)
{
    ASSERT_NE(nullptr, OpenWizardFrame());
    g_nOSVersion = kOsWinXP;
    ProfileRecord cafe = linktest::Record("Cafe", "KvaCafe", true, 11);
    // The default flag makes this the profile that UILinkDefaultProfile links, and the one that
    // must come back after a cancelled access-point branch.
    cafe.dwFlags |= ProfileFlags::Default;
    ASSERT_TRUE(EnsureProfileKeys());
    ASSERT_TRUE(WriteProfile(&cafe, 1));
    // Read before the wizard runs, to be compared later with the SSID set when the access point
    // comes up again.
    const std::string apSsid = StoredApProfile().szSsid;
    ASSERT_FALSE(apSsid.empty());
    // Wraps a way of leaving so that it waits for the network page's scan first; the other pages
    // use the bare functions.
    const auto leaveNetworkPage = [](std::function<void(CDialog&)> leave) {
        return [leave](CDialog& d) {
            // The page refuses to close while its scan runs.
            ASSERT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDCANCEL)) != 0; }));
            leave(d);
        };
    };
    const auto cancel = [](CDialog& d) { Click(d, IDCANCEL); };
    // What the title bar's close box sends, which reaches the dialog by another way than the
    // Cancel button.
    const auto closeBox = [](CDialog& d) { d.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); };
    const auto back = [](CDialog& d) { Click(d, IDC_BUTTON_EZSETUP_BACK); };
    struct Case {
        const char* label;
        bool startedAp; // the mode at the start, and the branch the other one
        UINT page; // the page left
        std::function<void(CDialog&)> leave;
        // Defaults to false, so most rows can leave it out.
        bool backToStart = false; // Back from the branch's first page, then left on the first page
    } const cases[] = {
        {"Cancel on the user-mode page", false, IDD_EZSETUP_AP_USERMODE, cancel},
        {"Cancel on the settings page", false, IDD_EZSETUP_AP_NSET, cancel},
        {"the final page's close box", false, IDD_EZSETUP_AP_FIN, closeBox},
        {"Back from the access-point branch, Cancel on the first page", false, IDD_EZSETUP_OPMODE, cancel, true},
        {"started as access point, Cancel on the network page", true, IDD_EZSETUP_NETWORK, leaveNetworkPage(cancel)},
        {"started as access point, the network page's close box", true, IDD_EZSETUP_NETWORK,
         leaveNetworkPage(closeBox)},
        {"started as access point, Back from the station branch, Cancel on the first page", true, IDD_EZSETUP_OPMODE,
         cancel, true},
    };
    // Waits for both directions, as the cases use either, then plays poll ticks until the view has
    // dealt with both done flags. An idle event alone says that the switch has ended, not that the
    // view has taken notice.
    const auto finishSwitches = [this] {
        ASSERT_TRUE(WaitIdle(SWtoAPIdleEvent));
        ASSERT_TRUE(WaitIdle(SWtoStationIdleEvent));
        ASSERT_TRUE(PumpUntil([this] {
            View()->OnTimer(CZxWLanView::kPollTimerId);
            return !g_bStationSwitchDone && !g_bApSwitchDone;
        }));
    };
    // One frame serves all the cases. The station starts come first and each case must hand its
    // start mode back, so a station case has only to link and does not have to switch the adapter.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_NE(nullptr, View()->m_pMainUIDlg);
        if (c.startedAp) {
            Command(ID_AP_MODE);
            finishSwitches();
            // Brings the skin window to the mode just set, so the later check of m_nMode starts
            // from a known state.
            View()->m_pMainUIDlg->FollowStoredMode();
            ASSERT_EQ(1, View()->m_pMainUIDlg->m_nMode);
        } else {
            UILinkDefaultProfile();
            ASSERT_TRUE(PumpUntil([] {
                SimAir_Settle();
                return CountCalls("# link to 'KvaCafe' up") > 0;
            })) << SimAirJournalText("#");
        }
        // Stopped before the journal is cleared, so a late entry of the preparation cannot be
        // counted as the wizard's.
        ASSERT_TRUE(linktest::LinkThreadStops());
        ASSERT_EQ(c.startedAp, IsZxTrue(ZX_AP_GetIsAPMode()));
        SimAir_ClearJournal();
        m_script = Script();
        if (c.startedAp)
            m_script.plays[IDD_EZSETUP_OPMODE] = {ClickOn(IDC_BUTTON_EZSETUP_NEXT)};
        else
            PlayNormalAccessPoint("Disabled", "");
        // For these rows the branch's first page gets Back and the first page gets a second play:
        // Next, then the way of leaving. The other rows replace the play of the page to be left,
        // and the pages before it keep theirs.
        if (c.backToStart) {
            const UINT branchPage = c.startedAp ? IDD_EZSETUP_NETWORK : IDD_EZSETUP_AP_USERMODE;
            // The cast gives both arms of the conditional one type, since each lambda has its own.
            m_script.plays[branchPage] = {
                User(c.startedAp ? leaveNetworkPage(back) : std::function<void(CDialog&)>(back))};
            m_script.plays[IDD_EZSETUP_OPMODE].push_back(User(c.leave));
        } else {
            m_script.plays[c.page] = {User(c.leave)};
        }
        RunWizard();
        // Confirms that the run ended on the intended page and was not cut short earlier by an
        // unplanned one.
        ASSERT_EQ(c.page, m_script.shown.back());
        // Named as seen from the start mode: for a station, away is the switch to access point and
        // back the switch to station.
        const char* const away = c.startedAp ? "ZX_AP_SwitchToStationMode" : "ZX_AP_SwitchToAPMode";
        const char* const back = c.startedAp ? "ZX_AP_SwitchToAPMode" : "ZX_AP_SwitchToStationMode";
        EXPECT_EQ(1, CountCalls(away)) << "the branch switched the adapter's mode";
        // The switch back ends and the view's tick finishes it.
        finishSwitches();
        EXPECT_EQ(c.startedAp, IsZxTrue(ZX_AP_GetIsAPMode()));
        // Exactly one switch back, so neither the wizard nor the view's tick repeats it.
        EXPECT_EQ(1, CountCalls(back));
        EXPECT_EQ(c.startedAp ? kOpModeAccessPoint : kOpModeStation, g_nOpMode);
        EXPECT_EQ(c.startedAp ? "1" : "0", m_registry.Get("nAPtype"));
        EXPECT_NE(0u, ::GetMenuState(Menu(), c.startedAp ? ID_AP_MODE : ID_STATION_MODE, MF_BYCOMMAND) & MF_CHECKED);
        EXPECT_EQ(c.startedAp ? 1 : 0, View()->m_pMainUIDlg->m_nMode) << "the skin window shows the adapter's mode";
        if (c.startedAp) {
            // The access point comes up again with its own profile, after the station's way.
            EXPECT_TRUE(linktest::LinkThreadEnds());
            // Here the order matters: switched away, switched back, a profile linked, and then the
            // access point's own SSID set, not the station's.
            EXPECT_TRUE(CallsInOrder({away, back, "ZX_ACM_LinkZxlProfileNew(", "ZX_SetSSID(\"" + apSsid + "\")"}));
        } else {
            EXPECT_TRUE(PumpUntil([] {
                SimAir_Settle();
                return CountCalls("# link to 'KvaCafe' up") > 0;
            })) << SimAirJournalText("#");
        }
        for (int tick = 0; tick < 8; ++tick) View()->OnTimer(CZxWLanView::kPollTimerId);
        KeepWindowPicture(View()->m_pMainUIDlg->m_hWnd,
                          c.startedAp ? "vized_left_station_branch_skin_window" : "vized_left_skin_window");
        EXPECT_TRUE(RecordedBoxes().empty());
        // The next case prepares its own link and must not meet this one's thread.
        ASSERT_TRUE(linktest::LinkThreadStops());
    }
}

TEST_F(EasySetupWizardTest, AfterFinishTheSkinWindowShowsTheAccessPoint)
{
    ASSERT_NE(nullptr, OpenWizardFrame());
    CKavloPageMainUIDlg* main = View()->m_pMainUIDlg;
    ASSERT_NE(nullptr, main);
    // Starting from station mode is what gives the check after the run its meaning.
    ASSERT_EQ(0, main->m_nMode);
    PlayNormalAccessPoint("Disabled", "");
    m_script.plays[IDD_EZSETUP_AP_FIN] = {ClickOn(IDOK)};
    RunWizard();
    EXPECT_EQ(1, main->m_nMode);
    ASSERT_NE(nullptr, main->m_pApLinkInfoPage);
    // Reads the page's own style bit; IsWindowVisible would also depend on whether its parent
    // windows are shown.
    EXPECT_NE(0, ::GetWindowLongA(main->m_pApLinkInfoPage->m_hWnd, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(nullptr, main->m_pLinkInfoPage) << "the station pages are gone";
    KeepWindowPicture(main->m_hWnd, "vized_finished_skin_window");
    ASSERT_TRUE(WaitIdle(SWtoAPIdleEvent));
}

// Every page of the wizard, through the branches that show them (the access point for a normal
// and an advanced user, the station before Vista with its TCP/IP page, the ad hoc list), is
// whole (ClassicWindowsFit.h). Also run at 120 and 144 DPI, where the program lays its pages out
// as at 96.
TEST_F(EasySetupWizardTest, EveryPageOfEveryBranchIsWhole)
{
    // In place before the frame is opened and until the test ends, so it covers all the windows
    // made here.
    const ProgramDpiPin pin;
    ASSERT_NE(nullptr, OpenWizardFrame());
    // Faults are collected during the runs and reported at the end, so one bad page does not hide
    // those after it.
    std::vector<std::string> faults;
    m_script.look = [&faults](CDialog& dialog) { classicfit::WizardPageFaults(dialog, faults); };
    // Ends the page with Next's result without clicking Next, so no network has to be selected and
    // no editor opens.
    const auto leaveNetworkPage = [](CDialog& dialog) {
        ASSERT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, IDCANCEL)) != 0; }));
        dialog.EndDialog(IDC_BUTTON_EZSETUP_NEXT);
    };
    const std::function<void()> branches[] = {
        [&] {
            PlayNormalAccessPoint("WEP", "ABCDE");
            m_script.plays[IDD_EZSETUP_AP_FIN] = {ClickOn(IDOK)};
        },
        [&] {
            PlayNormalAccessPoint("WEP", "ABCDE");
            m_script.plays[IDD_EZSETUP_AP_USERMODE] = {User([](CDialog& dialog) {
                Click(dialog, IDC_EZ_USER_ADVANCED);
                Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
            })};
            m_script.plays[IDD_EZSETUP_AP_ASET] = {User([](CDialog& dialog) {
                ::SetDlgItemTextA(dialog.m_hWnd, IDC_EZ_AP_SSID, "Attic");
                // Shared Key brings up the key page, whose play with "ABCDE" was set by
                // PlayNormalAccessPoint above.
                Choose(dialog, IDC_EZ_AP_AUTH, "Shared Key");
                Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
            })};
            m_script.plays[IDD_EZSETUP_AP_FIN] = {ClickOn(IDOK)};
        },
        [&] {
            // Set inside the branch because it must hold for this run only; before Vista the
            // station branch goes on to the TCP/IP page.
            g_nOSVersion = kOsWinXP;
            m_script.plays[IDD_EZSETUP_OPMODE] = {ClickOn(IDC_BUTTON_EZSETUP_NEXT)};
            m_script.plays[IDD_EZSETUP_NETWORK] = {User(leaveNetworkPage)};
            m_script.plays[IDD_EZSETUP_TCPIP] = {ClickOn(IDOK)};
        },
        [&] {
            // Undoes the previous branch's version. From Vista on the wizard ends after the
            // network list, so no TCP/IP page is planned.
            g_nOSVersion = kOsWin7X64;
            m_script.plays[IDD_EZSETUP_OPMODE] = {User([](CDialog& dialog) {
                Click(dialog, IDC_EZ_MODE_ADHOC);
                Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
            })};
            m_script.plays[IDD_EZSETUP_NETWORK] = {User(leaveNetworkPage)};
        },
    };
    std::set<UINT> shown;
    for (const auto& branch : branches) {
        // The three members are cleared one by one because `look` must survive; assigning a fresh
        // Script would drop the check of the pages.
        m_script.plays.clear();
        m_script.next.clear();
        m_script.shown.clear();
        branch();
        RunWizard();
        shown.insert(m_script.shown.begin(), m_script.shown.end());
        // A branch may have started a switch in either direction, so both must be idle before the
        // next branch begins.
        for (HANDLE idle : {SWtoStationIdleEvent.m_hObject, SWtoAPIdleEvent.m_hObject}) WaitIdle(idle);
    }
    const std::vector<UINT> templates = classicfit::WizardTemplates();
    // Compared as whole sets over all the branches: a template that no branch shows fails the
    // test, and so does a shown page that the list lacks.
    EXPECT_EQ(std::set<UINT>(templates.begin(), templates.end()), shown);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

} // namespace
