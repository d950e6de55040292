// The VureDerodu wizard on the simulated adapter, driven as a user would from inside its modal
// loop: the question-answer checks, the access-point list and its check boxes, and whole runs
// against the test peer (push button and question-answer) with the outcome, the stored
// "VureDerodu" profile and the link that follows, or the normal link restored.
#include <gtest/gtest.h>

// winsock2.h must come before windows.h, which would pull in the old winsock.h.
#include <winsock2.h>
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/tests/BaseTestSupport.h"
#include "classlib/AfxInit.h"
#include "classlib/Clock.h"
#include "classlib/tests/TestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "sim/include/SimAir.h"
#include "station/LinkThread.h"
#include "station/ProfileList.h"
#include "station/ProfileStore.h"
#include "station/tests/LinkTestSupport.h"
#include "wizards/EzConfigIds.h"
#include "wizards/EzConfigWizard.h"
#include "wizards/EzConfigWizardProgress.h"
#include "wizards/EzConfigWizardQA.h"
#include "wizards/EzConfigWizardSelectAP.h"
#include "wizards/WLanEzConfigPage.h"
#include "wizards/tests/AutoconfPeerProcess.h"

namespace {

const char kSecretText[] = "Kavlo-Vure-Setup"; // X432.ini; the program uses it upper-cased
const char kApMac[] = "00:50:43:21:00:09";
// The input is number 3, answer "5678", number 1, answer "A", joined without separators. The
// question-answer run enters just these.
const char kDigestOf356781A[] = "ABA5AD9E49D388FC6FDC4EDB9DA36D44";
// The peer answers the first three DISCOVERs: a lost answer costs a resend, not the run.

std::string Scenario(const char* setupSsid, const char* secret, const std::string& more = "")
{
    // `more` is appended behind the last section, so it has to begin with a section header of its
    // own; otherwise its lines would belong to [Network:New].
    return std::string("[Adapter]\nScanMs = 0\nConnectDelayMs = 100\n") +
           "[Network:Home]\nSSID = KvaHome\nBSSID = 00:1D:7A:00:00:01\nChannel = 3\n" +
           "[Network:Setup]\nSSID = " + setupSsid + "\nBSSID = " + kApMac + "\nChannel = 11\nSignal = 80\n" +
           "SetupSecret = " + secret + "\n" +
           // The partner access point's own network once it is set up: same radio, same BSSID.
           "[Network:New]\nSSID = KvaNewNet\nBSSID = " + kApMac + "\nChannel = 11\nSecurity = wpa2-psk\n" +
           "Passphrase = new-network-pass\n" + more;
}

// RunDriver is installed as a plain function and can carry no captures, so the test's lambda waits
// here for it. The lambdas refer to locals of their test, so a driver may run only while those
// locals exist.
std::function<void(CEzConfigWizard&)>& Driver()
{
    static std::function<void(CEzConfigWizard&)> driver;
    return driver;
}

// Runs inside the sheet's modal loop, so the test's code works on a live wizard while DoModal has
// not yet returned. The cast is unchecked: a sheet opened while this hook is set must be a
// CEzConfigWizard.
void RunDriver(CPropertySheet& sheet)
{
    if (Driver()) Driver()(static_cast<CEzConfigWizard&>(sheet));
    // A driver stopped by a failed assertion leaves the sheet open: end it, so the test ends.
    if (sheet.GetActiveIndex() >= 0) {
        ::EnableWindow(::GetDlgItem(sheet.m_hWnd, IDCANCEL), TRUE);
        // Cancel is enabled beforehand because the progress page leaves it disabled at its end, as
        // ExpectOnlyFinish checks.
        sheet.ClickButton(IDCANCEL);
    }
}

// A missing button counts as off, like a hidden or disabled one. IsWindowVisible also looks at the
// parents, so every button of a hidden sheet is off.
bool ButtonOn(CPropertySheet& sheet, int id)
{
    HWND button = ::GetDlgItem(sheet.m_hWnd, id);
    return button && ::IsWindowVisible(button) && ::IsWindowEnabled(button);
}

// In the access-point list column 0 is the address, 1 the channel and 2 the signal. Text beyond 63
// characters is cut.
std::string ItemText(HWND list, int row, int column)
{
    char text[64] = {};
    ListView_GetItemText(list, row, column, text, sizeof text);
    return text;
}

std::string StatusLine(CEzConfigWizardProgress* page)
{
    char text[200] = {};
    ::GetDlgItemTextA(page->m_hWnd, IDC_EZCONFIG_STATUS, text, sizeof text);
    return text;
}

// Finds a page by its type, so tests do not depend on the page order, which differs with the kind
// of wizard. Gives null if the wizard has no such page; callers use the result without checking.
template <class Page>
Page* PageOf(CEzConfigWizard& wizard)
{
    for (CPropertyPage* page : wizard.m_Pages)
        if (auto* found = dynamic_cast<Page*>(page)) return found;
    return nullptr;
}

// Runs the wizard against the simulated adapter without a user. A test calls Load, then
// StoreProfiles where it needs a stored list, starts a Peer if there is an exchange, sets Driver
// and calls DoModal, which comes back once the driver has closed the sheet. The profiles, the
// journal and the link are checked after that.
class EzWizardTest : public linktest::LinkTest {
protected:
    void SetUp() override
    {
        linktest::LinkTest::SetUp();
        ASSERT_TRUE(AfxSocketInit());
        m_ini.WriteUiConfig(std::string("[UI Config]\nEZCONFIG_SECRET=") + kSecretText + "\n");
        m_ini.WriteStrings("");
        // Recorded boxes live outside the fixture, so those of an earlier test have to go before
        // counts are compared.
        RecordedBoxes().clear();
        RecordedBoxAnswer() = IDOK;
        m_previousBoxHook = KvaSetMessageBoxHook(&RecordMessageBox);
        m_previousSheetHook = KvaSetPropertySheetHook(&RunDriver);
        // The program's clock and the adapter's get the same divisor, so that delays of the one
        // keep their proportion to time limits of the other.
        kva::SetClockDivisor(50);
        SimAir_SetClockDivisor(50);
    }
    void TearDown() override
    {
        // The lambda refers to locals of a test that has ended, so it must not stay callable.
        Driver() = nullptr;
        KvaSetPropertySheetHook(m_previousSheetHook);
        KvaSetMessageBoxHook(m_previousBoxHook);
        SimAir_SetClockDivisor(1);
        linktest::LinkTest::TearDown();
    }

    // A failed ASSERT leaves only this function, which must return void for these macros; the
    // caller goes on with its next statement.
    void Load(const std::string& text)
    {
        ASSERT_TRUE(linktest::LinkThreadStops()) << "no link of an earlier case goes on";
        char error[512] = {};
        // The result is kept so that the error text can be fetched before the assertion prints it.
        // The temporary path string lives until the call is over.
        const bool loaded = SimAir_LoadScenario(WriteScenarioFile(text).c_str()) != FALSE;
        SimAir_GetScenarioError(error, sizeof error);
        ASSERT_TRUE(loaded) << error;
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        // Drops the calls made by loading, so that order checks see only what comes afterwards.
        SimAir_ClearJournal();
    }
    std::string WriteScenarioFile(const std::string& text)
    {
        m_ini.folder().write("Scenario.ini", text);
        return m_ini.folder().file("Scenario.ini");
    }
    // Stores `count` open profiles of KvaHome, the second the default; `withVureDerodu` names
    // the last one "VureDerodu".
    static void StoreProfiles(int count, bool withVureDerodu = false)
    {
        std::vector<ProfileRecord> list(kMaxProfiles);
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Home%d", i);
            list[i] = linktest::Record(name, "KvaHome", true, 99);
            // With two or more profiles "Home1" is the default, and ExpectDefaultLinkedAgain
            // counts on that name; a single profile is its own default.
            if (i == 1 || count == 1) list[i].dwFlags |= ProfileFlags::Default;
        }
        // Three stored become Home0, Home1 and VureDerodu. The count must be at least one, and
        // with fewer than three the renamed profile is the default itself.
        if (withVureDerodu) std::strcpy(list[count - 1].szProfileName, "VureDerodu");
        ASSERT_TRUE(WriteProfile(list.data(), count));
    }
    static std::vector<ProfileRecord> Stored()
    {
        // The vector has full size while it is filled and is then cut to the number loaded, so its
        // size is the number of stored profiles.
        std::vector<ProfileRecord> list(kMaxProfiles);
        list.resize(static_cast<size_t>(LoadProfileList(list.data(), kMaxProfiles)));
        return list;
    }

    // On the selection page: waits for the rows and checks the first.
    static void PickFirstAccessPoint(CEzConfigWizard& wizard)
    {
        auto* select = PageOf<CEzConfigWizardSelectAP>(wizard);
        // Expects exactly one row, on channel 11 as in [Network:Setup]. A scenario with a second
        // access point of the wanted name would never meet this condition.
        ASSERT_TRUE(PumpUntil(
            [&] { return select->m_List.GetItemCount() == 1 && ItemText(select->m_List.m_hWnd, 0, 1) == "11"; }));
        ListView_SetCheckState(select->m_List.m_hWnd, 0, TRUE);
        // Next comes on only after the page has handled the check mark, so messages are pumped
        // before the click.
        ASSERT_TRUE(PumpUntil([&] { return ButtonOn(wizard, ID_WIZNEXT); }));
        wizard.ClickButton(ID_WIZNEXT);
    }
    // Waits until the peer has the client's CONFIRM, its answers taken. The exchange's countdowns
    // and the progress page's ticks are timers of this thread: they are held meanwhile, so that
    // program time stands still for them however long a loaded machine keeps the peer, a process
    // on real time, from answering.
    static bool WaitForConfirmHoldingTimers(const Peer& peer)
    {
        return PumpUntil([&] { return !peer.Confirms().empty(); }, 60000, PumpTimers::Skip);
    }
    static std::string PeerLog(const Peer& peer)
    {
        std::string text = "the peer's log:\n";
        for (const std::string& line : peer.Lines("")) text += line + "\n";
        return text + "the calls:\n" + SimAirJournalText("");
    }
    // Waits for the end of the progress page: Finish on.
    static CEzConfigWizardProgress* WaitForOutcome(CEzConfigWizard& wizard)
    {
        auto* progress = PageOf<CEzConfigWizardProgress>(wizard);
        // EXPECT and not ASSERT, because the function returns a value. After a wait that ran out
        // the page is still returned, and the caller's check of the status text adds to the
        // report.
        EXPECT_TRUE(PumpUntil([&] { return ButtonOn(wizard, ID_WIZFINISH); }, 60000)) << StatusLine(progress);
        return progress;
    }
    static void ExpectOnlyFinish(CEzConfigWizard& wizard)
    {
        EXPECT_TRUE(ButtonOn(wizard, ID_WIZFINISH));
        // Next and Back may be hidden or disabled, either counts as off. Cancel is asked only
        // whether it is enabled, since it may stay visible.
        EXPECT_FALSE(ButtonOn(wizard, ID_WIZNEXT));
        EXPECT_FALSE(ButtonOn(wizard, ID_WIZBACK));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(wizard.m_hWnd, IDCANCEL)));
    }
    // The default profile was linked again after the set-up network.
    static void ExpectDefaultLinkedAgain() { ExpectLinked("Home1", "KvaHome"); }
    // The link thread took `profile` and the simulated link to `ssid` came up.
    static void ExpectLinked(const char* profile, const char* ssid)
    {
        const std::string up = std::string("link to '") + ssid + "' up";
        // Both halves are needed: the buffer shows which profile the link thread was given, the
        // journal that the network came up. The journal is searched back to its last clearing, so
        // an earlier link to the same network also counts for the second half.
        EXPECT_TRUE(linktest::WaitUntil([&] {
            SimAir_Settle();
            return std::string(ReadLinkBuffer().szProfileName) == profile &&
                   linktest::JournalText("#").find(up) != std::string::npos;
        })) << ReadLinkBuffer().szProfileName
            << "\n"
            << linktest::JournalText("#");
    }

    TestIniFiles m_ini;
    OwnAutoconfPort m_autoconfPort;
    // The hooks found by SetUp, put back by TearDown so that later tests do not run this driver or
    // recorder.
    KvaMessageBoxHook m_previousBoxHook = nullptr;
    KvaPropertySheetHook m_previousSheetHook = nullptr;
};

TEST_F(EzWizardTest, QuestionAnswerPageChecksTheAnswersAndHandsOnDigestModeAndNetwork)
{
    Load(Scenario("ZINTRAX_EASY_CONFIG_QST", "KAVLO-VURE-SETUP"));
    struct Case {
        const char* label;
        int question1; // item data
        const char* answer1;
        const char* answer2;
        const char* message; // "" passes
    } const cases[] = {
        {"number 1, 4 digits", 1, "1234", "A", ""},
        {"number 1, 5 digits", 1, "12345", "A", "Too many digits for Question 1."},
        {"number 2, 3 digits", 2, "123", "A", "Answer of Question 1 should be 4 digits."},
        {"number 3, 5 digits", 3, "12345", "A", "Answer of Question 1 should be 4 digits."},
        {"empty answer 1", 1, "", "A", "Answer of Question 1 cannot be empty string."},
        {"empty answer 2", 3, "5678", "", "Answer of Question 2 cannot be empty string."},
    };
    for (const Case& c : cases) {
        // Each case runs with the first-time box off and on: the box must not change the answer
        // checks, only the mode and the network name.
        for (int firstTime = 0; firstTime < 2; ++firstTime) {
            SCOPED_TRACE(std::string(c.label) + (firstTime ? ", first time" : ""));
            RecordedBoxes().clear();
            CEzConfigWizard wizard(kEzWizardQuestionAnswer, kEzConfigWizardCaption, nullptr, 0);
            // Marks the digest as unwritten. Its first byte tells later whether the page computed
            // one.
            std::memset(wizard.m_Digest, 0xCC, sizeof wizard.m_Digest);
            int pageAfterNext = -1;
            Driver() = [&](CEzConfigWizard& w) {
                auto* qa = PageOf<CEzConfigWizardQA>(w);
                PumpMessages();
                // The lists are sorted by text: pick by the number each item carries.
                for (int i = 0; i < qa->m_Question1.GetCount(); ++i)
                    if (static_cast<int>(qa->m_Question1.GetItemData(i)) == c.question1) qa->m_Question1.SetCurSel(i);
                for (int i = 0; i < qa->m_Question2.GetCount(); ++i)
                    if (qa->m_Question2.GetItemData(i) == 1) qa->m_Question2.SetCurSel(i);
                // Selecting a combo box entry and BM_SETCHECK from code send the page no
                // notification, so the page has to read these controls itself by the time Next is
                // clicked.
                qa->SetDlgItemText(IDC_EZCONFIG_ANSWER1, c.answer1);
                qa->SetDlgItemText(IDC_EZCONFIG_ANSWER2, c.answer2);
                ::SendMessageA(::GetDlgItem(qa->m_hWnd, IDC_EZCONFIG_FIRST_TIME), BM_SETCHECK, firstTime, 0);
                if (&c == &cases[0] && firstTime) KeepWindowPicture(w.m_hWnd, "EzConfigQuestionAnswer");
                w.ClickButton(ID_WIZNEXT);
                PumpMessages();
                // Read before Cancel, since the closed sheet has no active page.
                pageAfterNext = w.GetActiveIndex();
                w.ClickButton(IDCANCEL);
            };
            wizard.DoModal();
            if (*c.message) {
                ASSERT_EQ(1u, RecordedBoxes().size());
                EXPECT_EQ(c.message, RecordedBoxes()[0].text);
                EXPECT_EQ(0, pageAfterNext) << "the page stays";
                // A refused answer leaves the digest untouched, so nothing is handed on to the
                // next page.
                EXPECT_EQ(0xCC, wizard.m_Digest[0]);
            } else {
                EXPECT_TRUE(RecordedBoxes().empty());
                EXPECT_EQ(1, pageAfterNext);
                // The first-time box decides two things together: mode 2 with the QSTFIRST network
                // when ticked, mode 6 with the QST network when not.
                EXPECT_EQ(firstTime ? 2 : 6, wizard.m_nMode);
                EXPECT_STREQ(firstTime ? "ZINTRAX_EASY_CONFIG_QSTFIRST" : "ZINTRAX_EASY_CONFIG_QST", wizard.m_strSsid);
                EXPECT_NE(0xCC, wizard.m_Digest[0]);
            }
        }
    }
}

TEST_F(EzWizardTest, SelectionListsSetUpAccessPointsByChannelAndKeepsOneChecked)
{
    // Together with [Network:Setup] on channel 11 three networks carry the wanted name. The QST
    // one on channel 2 would land in row 1 if the name were compared only by its beginning.
    Load(Scenario("ZINTRAX_EASY_CONFIG", "KAVLO-VURE-SETUP",
                  "[Network:Setup1]\nSSID = ZINTRAX_EASY_CONFIG\nBSSID = 00:50:43:21:00:01\nChannel = 1\n"
                  "[Network:Setup6]\nSSID = ZINTRAX_EASY_CONFIG\nBSSID = 00:50:43:21:00:06\nChannel = 6\n"
                  "[Network:Other]\nSSID = ZINTRAX_EASY_CONFIG_QST\nBSSID = 00:50:43:21:00:07\nChannel = 2\n"));
    CEzConfigWizard wizard(kEzWizardPushButton, kEzConfigWizardCaption, nullptr, 0);
    Driver() = [&](CEzConfigWizard& w) {
        auto* select = PageOf<CEzConfigWizardSelectAP>(w);
        HWND list = select->m_List.m_hWnd;
        ASSERT_TRUE(PumpUntil([&] { return select->m_List.GetItemCount() == 3; }));
        PumpMessages();
        // The order is by number: sorted as text, "11" would come before "6".
        EXPECT_EQ("1", ItemText(list, 0, 1));
        EXPECT_EQ("6", ItemText(list, 1, 1));
        EXPECT_EQ("11", ItemText(list, 2, 1));
        EXPECT_EQ("00:50:43:21:00:01", ItemText(list, 0, 0));
        // Row 2 is [Network:Setup], the one network here with a Signal given, 80.
        EXPECT_EQ("80%", ItemText(list, 2, 2));
        EXPECT_FALSE(ButtonOn(w, ID_WIZNEXT)) << "nothing checked yet";

        ListView_SetCheckState(list, 0, TRUE);
        PumpMessages();
        KeepWindowPicture(w.m_hWnd, "EzConfigSelectAp");
        EXPECT_TRUE(ButtonOn(w, ID_WIZNEXT));
        EXPECT_FALSE(ButtonOn(w, ID_WIZBACK)) << "the first page";
        // Row 0 is still checked at this point; the page itself has to clear it and move
        // m_nSelected from 0 to 1.
        ListView_SetCheckState(list, 1, TRUE);
        PumpMessages();
        EXPECT_FALSE(ListView_GetCheckState(list, 0)) << "checking a second row unchecks the first";
        EXPECT_TRUE(ListView_GetCheckState(list, 1));
        EXPECT_EQ(1, select->m_nSelected);
        EXPECT_TRUE(ButtonOn(w, ID_WIZNEXT));
        ListView_SetCheckState(list, 1, FALSE);
        PumpMessages();
        // -1 stands for no row, and Next must go off together with it.
        EXPECT_EQ(-1, select->m_nSelected);
        EXPECT_FALSE(ButtonOn(w, ID_WIZNEXT)) << "unchecking the only checked row removes Next";
        w.ClickButton(IDCANCEL);
    };
    wizard.DoModal();
    EXPECT_TRUE(linktest::CallsInOrder({"ZX_AutoCfgScan("}));
}

TEST_F(EzWizardTest, PushButtonRunStoresAndLinksTheReceivedNetwork)
{
    Load(Scenario("ZINTRAX_EASY_CONFIG", "KAVLO-VURE-SETUP"));
    StoreProfiles(3);
    // The peer is a process of its own and has to be up before the wizard sends its first
    // DISCOVER.
    Peer peer(
        std::string("--bssid ") + kApMac +
        " --on 1:reply,config --on 2:reply,config --on 3:reply,config --ssid KvaNewNet --passphrase new-network-pass");
    ASSERT_TRUE(peer.Running());
    CEzConfigWizard wizard(kEzWizardPushButton, kEzConfigWizardCaption, nullptr, 0);
    Driver() = [&](CEzConfigWizard& w) {
        PickFirstAccessPoint(w);
        auto* progress = PageOf<CEzConfigWizardProgress>(w);
        ASSERT_TRUE(WaitForConfirmHoldingTimers(peer)) << StatusLine(progress) << PeerLog(peer);
        KeepWindowPicture(w.m_hWnd, "EzConfigProgressWaiting");
        // The adapter stays on the set-up network: no outcome until that network goes.
        for (int i = 0; i < 30; ++i) PumpUntil([] { return false; }, 25);
        // The 30 rounds above wait for a condition that is never true, so they only keep messages
        // and timers going. The exchange is complete by now, yet Finish stays off because the
        // result does not count while the adapter is on this network's name.
        EXPECT_FALSE(ButtonOn(w, ID_WIZFINISH));
        EXPECT_TRUE(Stored().size() == 3u) << "nothing stored yet";
        // Takes the set-up network away, after which the waiting result can end the page. Without
        // this step the run would end in the time-out of the next test.
        SimAir_FireEvent("network-off Setup");
        WaitForOutcome(w);
        EXPECT_EQ("Successful. Please wait a moment to connect to AP.\n", StatusLine(progress));
        KeepWindowPicture(w.m_hWnd, "EzConfigProgressDone");
        ExpectOnlyFinish(w);
        w.ClickButton(ID_WIZFINISH);
    };
    EXPECT_EQ(ID_WIZFINISH, wizard.DoModal());

    // The address, privacy and keys are in place before the SSID is set last. Key 0 has the five
    // bytes that DeriveEzSetupKey yields, and keys 1 to 3 are set with length 0 so that no older
    // key remains.
    EXPECT_TRUE(linktest::CallsInOrder({"ZX_CustomRequest(0x813BFE20", "ZX_Set802_1xStatus(0)", "ZX_GetStatusLinkInfo(",
                                        "ZX_SetNetworkType(1)", "ZX_SetChannel(11)", "ZX_SetBSSID(00:50:43:21:00:09)",
                                        "ZX_SetPrivacy(1, 64)", "ZX_SetAuthenticaionMode(0)", "ZX_SetDefaultKeyID(0)",
                                        "ZX_SetWEPKey(0, 5", "ZX_SetWEPKey(1, 0", "ZX_SetWEPKey(2, 0",
                                        "ZX_SetWEPKey(3, 0", "ZX_SetSSID(\"ZINTRAX_EASY_CONFIG\")"}));
    const std::vector<ProfileRecord> list = Stored();
    // Three stored and one appended make four, so the new one is row 3 and takes the default over
    // from row 1.
    ASSERT_EQ(4u, list.size());
    const ProfileRecord& r = list.back();
    EXPECT_STREQ("VureDerodu", r.szProfileName);
    EXPECT_STREQ("KvaNewNet", r.szSsid);
    const BYTE ap[6] = {0x00, 0x50, 0x43, 0x21, 0x00, 0x09};
    EXPECT_EQ(0, std::memcmp(ap, r.bssid, 6));
    EXPECT_EQ(11, r.wChannel);
    // BuildVureDeroduProfile gives 0xC0F; the default mark is expected on top of it once the
    // profile is placed in the list.
    EXPECT_EQ(0xC0Fu | ProfileFlags::Default, r.dwFlags);
    EXPECT_EQ(2u, r.dwWpaInfo);
    EXPECT_EQ(0x10u, r.dwGroupCipher);
    EXPECT_EQ(0x10u, r.dwPairwiseCipher);
    EXPECT_EQ(0x40u, r.dwAkmSuite);
    EXPECT_EQ(64u, r.dwKeyTextLength);
    EXPECT_EQ(64u, std::strlen(r.szKeyText));
    EXPECT_EQ(3, FindDefaultProfile(list.data(), 4)) << "the only default";
    ExpectLinked("VureDerodu", "KvaNewNet");
    EXPECT_EQ(std::string::npos, std::string(r.szKeyText).find("hidden")) << "the key text holds digits";
}

TEST_F(EzWizardTest, PushButtonRunThatStaysOnTheSetUpNetworkTimesOutAndRestoresTheNormalLink)
{
    // The first case completes the exchange but never leaves the set-up network, the second never
    // gets as far as the exchange. Both must end alike: time-out, list unchanged, old link back.
    struct Case {
        const char* label;
        const char* scenarioSecret;
        bool discovers;
    } const cases[] = {
        {"the set-up network stays", "KAVLO-VURE-SETUP", true},
        {"the scenario's secret differs", "OTHER-SECRET", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Load(Scenario("ZINTRAX_EASY_CONFIG", c.scenarioSecret));
        StoreProfiles(3);
        // The peer is told the same as in the successful run, so the time-out comes from the
        // scenario and not from its answers.
        Peer peer(std::string("--bssid ") + kApMac +
                  " --on 1:reply,config --on 2:reply,config --on 3:reply,config --ssid KvaNewNet --passphrase "
                  "new-network-pass");
        CEzConfigWizard wizard(kEzWizardPushButton, kEzConfigWizardCaption, nullptr, 0);
        Driver() = [&](CEzConfigWizard& w) {
            PickFirstAccessPoint(w);
            // The timers are not held here, because the page's ticks have to run up to the limit.
            auto* progress = WaitForOutcome(w);
            EXPECT_EQ("Time out.\n", StatusLine(progress));
            ExpectOnlyFinish(w);
            w.ClickButton(ID_WIZFINISH);
        };
        wizard.DoModal();
        EXPECT_EQ(c.discovers, !peer.Discovers().empty()) << "without the right key no address, so no DISCOVER";
        EXPECT_EQ(3u, Stored().size());
        ExpectDefaultLinkedAgain();
    }
}

TEST_F(EzWizardTest, QuestionAnswerRunSendsTheDigestAndReplacesAnOlderProfileUnlessTheListIsFull)
{
    // `stored` and `withOlder` set up the list, `peerStatus` is what the peer reports. The outcome
    // text tells only how the exchange went: with a full list it still reads "Successful", and the
    // refusal to store comes as a message box.
    struct Case {
        const char* label;
        int stored;
        bool withOlder;
        int peerStatus;
        size_t countAfter;
        const char* outcome;
        bool full;
    } const cases[] = {
        {"success, older one replaced", 3, true, 0, 3, "Successful. Please wait a moment to connect to AP.\n", false},
        {"99 stored", 99, false, 0, 100, "Successful. Please wait a moment to connect to AP.\n", false},
        {"100 stored, one of the name", 100, true, 0, 100, "Successful. Please wait a moment to connect to AP.\n",
         false},
        {"100 stored, none of the name", 100, false, 0, 100, "Successful. Please wait a moment to connect to AP.\n",
         true},
        {"answers not matched", 3, false, 5, 3, "The questions and answers are not matched to those of AP.\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Load(Scenario("ZINTRAX_EASY_CONFIG_QST", "KAVLO-VURE-SETUP"));
        StoreProfiles(c.stored, c.withOlder);
        RecordedBoxes().clear();
        Peer peer(std::string("--bssid ") + kApMac +
                  " --on 1:reply,config --on 2:reply,config --on 3:reply,config --ssid KvaNewNet --passphrase "
                  "new-network-pass" +
                  " --status " + std::to_string(c.peerStatus));
        CEzConfigWizard wizard(kEzWizardQuestionAnswer, kEzConfigWizardCaption, nullptr, 0);
        Driver() = [&](CEzConfigWizard& w) {
            auto* qa = PageOf<CEzConfigWizardQA>(w);
            PumpMessages();
            for (int i = 0; i < qa->m_Question1.GetCount(); ++i)
                if (qa->m_Question1.GetItemData(i) == 3) qa->m_Question1.SetCurSel(i);
            for (int i = 0; i < qa->m_Question2.GetCount(); ++i)
                if (qa->m_Question2.GetItemData(i) == 1) qa->m_Question2.SetCurSel(i);
            // With questions 3 and 1 selected above, the digest input is 356781A, the one
            // kDigestOf356781A belongs to.
            qa->SetDlgItemText(IDC_EZCONFIG_ANSWER1, "5678");
            qa->SetDlgItemText(IDC_EZCONFIG_ANSWER2, "A");
            w.ClickButton(ID_WIZNEXT);
            PickFirstAccessPoint(w);
            ASSERT_TRUE(WaitForConfirmHoldingTimers(peer)) << StatusLine(PageOf<CEzConfigWizardProgress>(w)) << PeerLog(peer);
            // No network-off event is needed as in the push-button run: the QST name is not the
            // one that holds the result back, so it counts although the adapter is still on the
            // set-up network.
            auto* progress = WaitForOutcome(w);
            EXPECT_EQ(c.outcome, StatusLine(progress));
            ExpectOnlyFinish(w);
            w.ClickButton(ID_WIZFINISH);
        };
        wizard.DoModal();
        const std::vector<std::string> discovers = peer.Discovers();
        ASSERT_FALSE(discovers.empty());
        // The first DISCOVER must already carry the digest; later ones may only be resends.
        EXPECT_NE(std::string::npos, discovers[0].find(kDigestOf356781A)) << discovers[0];
        const std::vector<ProfileRecord> list = Stored();
        EXPECT_EQ(c.countAfter, list.size());
        const int at = FindProfile(list.data(), static_cast<int>(list.size()), "VureDerodu");
        // Asked before peerStatus, because the full list also comes with status 0 and would
        // otherwise be checked as a stored profile.
        if (c.full) {
            ASSERT_EQ(1u, RecordedBoxes().size());
            EXPECT_EQ("Profile full !!", RecordedBoxes()[0].text);
            EXPECT_EQ("Profile", RecordedBoxes()[0].caption);
            EXPECT_EQ(-1, at) << "nothing stored";
            ExpectDefaultLinkedAgain();
        } else if (c.peerStatus != 0) {
            EXPECT_EQ(-1, at);
            ExpectDefaultLinkedAgain();
        } else {
            // With three stored including the old one, that one goes and the new one takes row 2,
            // size 3. With 99 it takes row 99, size 100.
            ASSERT_EQ(static_cast<int>(list.size()) - 1, at) << "the new one, last";
            EXPECT_STREQ("KvaNewNet", list[static_cast<size_t>(at)].szSsid);
            EXPECT_EQ(at, FindDefaultProfile(list.data(), static_cast<int>(list.size())));
            ExpectLinked("VureDerodu", "KvaNewNet");
        }
    }
}

TEST_F(EzWizardTest, CancelWhileOnAQuestionAnswerSetUpNetworkLinksTheDefaultProfileAgain)
{
    // Adds an open network of the same name at another address, which the adapter can join without
    // the set-up key.
    Load(Scenario("ZINTRAX_EASY_CONFIG_QST", "KAVLO-VURE-SETUP",
                  "[Network:OpenQst]\nSSID = ZINTRAX_EASY_CONFIG_QST\nBSSID = 00:50:43:21:00:33\nChannel = 4\n"));
    StoreProfiles(3);
    // The adapter on the open one of that name, as a set-up run leaves it.
    ASSERT_TRUE(ZX_SetNetworkType(1));
    ASSERT_TRUE(ZX_SetPrivacy(0, 0));
    const BYTE open[6] = {0x00, 0x50, 0x43, 0x21, 0x00, 0x33};
    // Two networks have this SSID. The address picks the open one on channel 4, and it is set
    // before the SSID.
    ASSERT_TRUE(ZX_SetBSSID(open));
    ASSERT_TRUE(ZX_SetSSID("ZINTRAX_EASY_CONFIG_QST"));
    // Settling comes first so that the link made here is finished; clearing then leaves only the
    // wizard's own calls for the order check below.
    SimAir_Settle();
    SimAir_ClearJournal();
    // A push-button wizard, although the adapter is on the question-answer name: leaving the
    // set-up network must not depend on which kind of wizard is open.
    CEzConfigWizard wizard(kEzWizardPushButton, kEzConfigWizardCaption, nullptr, 0);
    Driver() = [&](CEzConfigWizard& w) {
        PumpMessages();
        w.ClickButton(IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, wizard.DoModal());
    // On closing, the wizard reads the current SSID and link state before it disassociates; the
    // default profile is linked afterwards.
    EXPECT_TRUE(linktest::CallsInOrder({"ZX_GetSSID(", "ZX_GetStatusLinkInfo(", "ZX_Disassociate()"}));
    ExpectDefaultLinkedAgain();
}

TEST_F(EzWizardTest, LauncherPicksPushButtonOnAForcedRefreshAndStartsTheChosenWizard)
{
    Load(Scenario("ZINTRAX_EASY_CONFIG", "KAVLO-VURE-SETUP"));
    CWLanEzConfigPage page;
    // 0 means no kind chosen yet, 1 push button, 2 question and answer. Only a forced refresh may
    // turn 0 into 1 without a click.
    EXPECT_EQ(0, page.m_nWizardType);
    HostWindow host;
    ASSERT_TRUE(page.Create(CWLanEzConfigPage::IDD, &host));
    page.Refresh(FALSE);
    EXPECT_EQ(0, page.m_nWizardType);
    page.Refresh(TRUE);
    EXPECT_EQ(1, page.m_nWizardType);
    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(page.m_hWnd, IDC_EZCONFIG_TOUCH_BUTTON));
    KeepWindowPicture(host.m_hWnd, "EzConfigLauncher");
    ::SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_EZCONFIG_QUESTION_ANSWER, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page.m_hWnd, IDC_EZCONFIG_QUESTION_ANSWER)));
    EXPECT_EQ(2, page.m_nWizardType);
    // The command was sent straight to the page, so the button did not change any check mark
    // itself; the page's handler has to clear the other choice.
    EXPECT_EQ(BST_UNCHECKED, ::IsDlgButtonChecked(page.m_hWnd, IDC_EZCONFIG_TOUCH_BUTTON));
    std::string caption;
    int pages = 0;
    // The launcher's wizard goes through the same sheet hook as one opened directly. The start
    // command is sent, not posted, so it returns only after this driver has closed the wizard, and
    // both locals are set by then.
    Driver() = [&](CEzConfigWizard& w) {
        char text[64] = {};
        ::GetWindowTextA(w.m_hWnd, text, sizeof text);
        caption = text;
        pages = w.GetPageCount();
        w.ClickButton(IDCANCEL);
    };
    ::SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_EZCONFIG_START, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page.m_hWnd, IDC_EZCONFIG_START)));
    EXPECT_EQ("Zintrax Easy Configuration", caption);
    // The question-answer wizard has the question, selection and progress pages.
    EXPECT_EQ(3, pages);
    // `host` was declared after `page` and so is destroyed first; the page's window is closed here
    // while its parent still exists.
    page.DestroyWindow();
}

} // namespace
