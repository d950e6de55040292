// The CCX callbacks as the driver library's supplicant calls them: from its own thread, on a
// scenario event or during an EAP-FAST link, with the answers deciding the link.
#include "xp/tests/XpTestSupport.h"

#include <cstdio>
#include <string>

#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "sim/include/SimAir.h"
#include "station/ProfileStore.h"
#include "xp/CcxCallbacks.h"
#include "xp/CcxSwitches.h"
#include "xp/XpLinkEngine.h"

using namespace linktest;
using namespace xptest;

namespace {

// The fixture answers the boxes through a recording hook, with IDYES as the start answer and all
// switches at 1. The questions come from another thread, so tests wait for notes in the journal
// instead of checking right after the call that set them off.
class CcxSupplicantTest : public XpTest {
protected:
    void SetUp() override
    {
        XpTest::SetUp();
        m_previousBoxHook = KvaSetMessageBoxHook(RecordMessageBox);
        RecordedBoxes().clear();
        RecordedBoxAnswer() = IDYES;
        for (const CcxSwitch& entry : kCcxSwitches) entry.value->store(1);
        g_bUserLoggedOff = 0;
    }
    void TearDown() override
    {
        // The callbacks are taken back first, so that no late question of the supplicant meets a
        // real message box once the hook is gone.
        ZX_CCX_InitCallback(nullptr);
        KvaSetMessageBoxHook(m_previousBoxHook);
        XpTest::TearDown();
    }

    // The simulator loads scenarios from a path, so the text goes through a file in the temp
    // folder, which each call overwrites. Loading again inside a loop gives every case a fresh
    // adapter, with the callbacks registered and an empty journal.
    void LoadScenarioText(const std::string& text)
    {
        char folder[MAX_PATH] = {};
        ::GetTempPathA(sizeof folder, folder);
        const std::string path = std::string(folder) + "xp_ccx_supplicant.ini";
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, file);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        ASSERT_TRUE(SimAir_LoadScenario(path.c_str()));
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        ASSERT_TRUE(ZX_CCX_InitCallback(GetCcxCallbackTable()));
        SimAir_ClearJournal();
    }

    // The supplicant's notes of its questions, once `count` are in.
    std::vector<std::string> Questions(size_t count)
    {
        std::vector<std::string> lines;
        // Each try reads the notes anew, so the list is emptied first. When the wait runs out, the
        // shorter list is returned and the caller's check of the size fails.
        WaitUntil([&] {
            lines.clear();
            for (const std::string& line : JournalLines("# supplicant")) lines.push_back(line);
            return lines.size() >= count;
        });
        return lines;
    }

    KvaMessageBoxHook m_previousBoxHook = nullptr;
};

// A WPA2 802.1X EAP-FAST record for the KvaFast network, its PAC chosen automatically.
ProfileRecord FastRecord()
{
    // The record must agree with kFastScenario, or the link would fail for a reason other than the
    // PAC: the same SSID, WPA2 with 802.1X, AES, EAP-FAST, and the identity jo with its password.
    ProfileRecord r = Record("Fast", "KvaFast", true, 6);
    r.dwFlags |= ProfileFlags::Privacy | ProfileFlags::Ieee8021x;
    SetField(r, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift, ProfileIeee8021xMode::Wpa2);
    SetField(r, ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Aes);
    SetField(r, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift, ProfileEapType::Fast);
    SetField(r, ProfileFlags::FastInnerMask, ProfileFlags::FastInnerShift, ProfileFastInner::MschapV2);
    r.dwWpaInfo = kWpaInfoUsed;
    r.dwGroupCipher = r.dwPairwiseCipher = WpaCipherSuite::Aes;
    r.dwAkmSuite = AkmSuite::Wpa28021x;
    PutText(r.szIdentity, "jo");
    PutText(r.szUserName, "jo");
    PutText(r.szPassword, "secret-1");
    // The supplicant picks the PAC by the server's A-ID. A test that wants a certain PAC sets this
    // to 0 and gives its index in dwPacFileIndex.
    r.dwPacAutomatic = 1;
    return r;
}

// The server's A-ID is A9. Of the two PAC files p1 (index 0) belongs to another server and p2
// (index 1) to this one.
const char kFastScenario[] = "[Adapter]\n[Network:Fast]\nSSID = KvaFast\nBSSID = 00:24:01:AA:70:09\n"
                             "Security = wpa2-8021x\nCipher = aes\n"
                             "Identities = jo:secret-1\nEap = fast\nServerAid = A9\n"
                             "[Certificates]\nPacFiles = p1:A1, p2:A9\n";

// Waits for the expected outcome only, so a link that ends the other way gives false once the wait
// runs out. The journal must have been cleared since the last link, or an older note would answer.
bool LinkEnds(bool up)
{
    return WaitUntil([&] {
        const std::string notes = JournalText("# link to 'KvaFast'");
        return notes.find(up ? "up" : "refused") != std::string::npos;
    });
}

} // namespace

TEST_F(CcxSupplicantTest, PasswordEventReachesTheStoredDefaultProfile)
{
    // This event is declared in the scenario and fired by its name; the next test fires the
    // action's text itself.
    LoadScenarioText("[Adapter]\n[Event:pw]\nAction = ccx-password NewPass1\n");
    ProfileRecord list[2] = {Record("Home", "HomeNet", true, 3), Record("Office", "OfficeNet", true, 6)};
    list[1].dwFlags |= ProfileFlags::Default | ProfileFlags::Ieee8021x;
    list[1].dwCredentialSource = CredentialSource::Saved;
    PutText(list[1].szPassword, "OldPass0");
    ASSERT_TRUE(WriteProfile(list, 2));

    ASSERT_TRUE(SimAir_FireEvent("pw"));
    const std::vector<std::string> notes = Questions(1);
    ASSERT_EQ(1u, notes.size());
    // The note gives only the length of the password: NewPass1 has 8 characters.
    EXPECT_EQ("# supplicant asks password-changed (8 characters): answer 1", notes[0]);
    ProfileRecord read[2] = {Sentinel(), Sentinel()};
    ASSERT_EQ(2, LoadProfileList(read, 2));
    EXPECT_STREQ("NewPass1", read[1].szPassword);
    // The profile that is not the default one keeps its empty password.
    EXPECT_STREQ("", read[0].szPassword);
    EXPECT_EQ(std::string::npos, JournalText("").find("NewPass1")) << "no password in the journal";
}

TEST_F(CcxSupplicantTest, PasswordWithoutADefaultProfileIsRefused)
{
    LoadScenarioText("[Adapter]\n");
    // The only stored profile lacks the Default flag, so there is no place for the password and
    // the answer is 0.
    ProfileRecord list[1] = {Record("Home", "HomeNet", true, 3)};
    ASSERT_TRUE(WriteProfile(list, 1));
    ASSERT_TRUE(SimAir_FireEvent("ccx-password NewPass1"));
    const std::vector<std::string> notes = Questions(1);
    ASSERT_EQ(1u, notes.size());
    EXPECT_EQ("# supplicant asks password-changed (8 characters): answer 0", notes[0]);
    EXPECT_EQ(std::string::npos, JournalText("").find("NewPass1")) << "no password in the journal";
}

TEST_F(CcxSupplicantTest, AutomaticPacWithoutOneOfTheServerIsProvisionedWhenBothAnswersAreYes)
{
    // The supplicant first asks whether it may provision at all, then whether the PAC may be
    // saved. A no to the first ends the link with one question; a no to the second ends it with
    // two.
    const struct {
        const char* what;
        BYTE autoProvision;
        int boxAnswer;
        bool linked;
        size_t questions;
    } cases[] = {
        {"both yes", 1, IDYES, true, 2},
        {"save refused", 1, IDNO, false, 2},
        {"no provisioning without a PAC", 0, IDYES, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Giving p2 the A-ID A2 leaves no PAC for the server's A9, which is what makes the
        // supplicant ask.
        LoadScenarioText(std::string(kFastScenario).replace(std::string(kFastScenario).find("p2:A9"), 5, "p2:A2"));
        g_bAutoProvisionWoPac = c.autoProvision;
        // The switch and the box answer must be in place before the link starts, as the questions
        // come during it on another thread.
        RecordedBoxAnswer() = c.boxAnswer;
        RecordedBoxes().clear();
        const ProfileRecord r = FastRecord();
        DoLinkProfile(&r, "Fast");
        ASSERT_TRUE(LinkEnds(c.linked)) << JournalText("#");
        const std::vector<std::string> notes = Questions(c.questions);
        ASSERT_EQ(c.questions, notes.size());
        EXPECT_EQ("# supplicant asks auto-provision: answer " + std::to_string(c.autoProvision), notes[0]);
        // The second question exists only where provisioning was allowed; without this test
        // notes[1] would lie past the end.
        if (c.questions > 1) {
            EXPECT_EQ(std::string("# supplicant asks pac-save 'C:\\PAC\\Fast.pac': answer ") +
                          (c.boxAnswer == IDYES ? "1" : "0"),
                      notes[1]);
        }
        // The new PAC of the server's A-ID is listed only after both answers were yes.
        ASSERT_TRUE(ZX_RefreshPacFileNameList());
        const char* const* names = nullptr;
        int count = 0;
        ASSERT_TRUE(ZX_GetPacFileNameList(&names, &count));
        // The scenario brings two PAC files; a provisioned one is added behind them, at index 2.
        ASSERT_EQ(c.linked ? 3 : 2, count);
        if (c.linked) {
            EXPECT_STREQ("C:\\PAC\\Fast.pac", names[2]);
            ZxPacFileInfo info;
            // The filled bytes make sure that the A-ID compared below was written by the call,
            // with its terminator.
            std::memset(&info, 0xCC, sizeof info);
            ASSERT_TRUE(ZX_GetPacFileInfo(names[2], &info));
            EXPECT_STREQ("A9", info.aid);
        }
        EXPECT_EQ(c.linked, ZX_GetStatusMediaStatus() != 0);
    }
}

TEST_F(CcxSupplicantTest, PacOfTheServerNeedsNoQuestionAndAChosenPacOfAnotherAidAsksTheServer)
{
    // Index 0 is p1 with A1, index 1 is p2 with A9. The first row also has index 0 but links
    // without a question, so the index does not count while the choice is automatic.
    const struct {
        const char* what;
        BYTE automatic;
        uint32_t pacIndex;
        int boxAnswer;
        bool linked;
        const char* question; // null: none asked
    } cases[] = {
        {"automatic, the server's PAC is there", 1, 0, IDYES, true, nullptr},
        {"chosen PAC of the server", 0, 1, IDYES, true, nullptr},
        {"chosen PAC of another server, yes", 0, 0, IDYES, true, "# supplicant asks server 'A9': answer 1"},
        {"chosen PAC of another server, no", 0, 0, IDNO, false, "# supplicant asks server 'A9': answer 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadScenarioText(kFastScenario);
        RecordedBoxAnswer() = c.boxAnswer;
        ProfileRecord r = FastRecord();
        r.dwPacAutomatic = c.automatic;
        r.dwPacFileIndex = c.pacIndex;
        DoLinkProfile(&r, "Fast");
        ASSERT_TRUE(LinkEnds(c.linked)) << JournalText("#");
        // No wait is needed here: the answer decides the link, so a question's note is in before
        // the note of the link's end.
        const std::vector<std::string> notes = JournalLines("# supplicant");
        if (c.question) {
            ASSERT_EQ(1u, notes.size());
            EXPECT_EQ(c.question, notes[0]);
        } else {
            // The message is evaluated only when the check fails, and then the list has a first
            // entry.
            EXPECT_TRUE(notes.empty()) << notes.front();
        }
    }
}
