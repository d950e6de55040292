// The driver library's four CCX questions: who answers without a box, what the boxes ask, how
// long texts are cut, and the password reaching the stored default profile.
#include "xp/tests/XpTestSupport.h"

#include <string>

#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "station/ProfileStore.h"
#include "xp/CcxCallbacks.h"
#include "xp/CcxSwitches.h"

using namespace linktest;
using namespace xptest;

namespace {

// The fixture puts a recording hook in place of real message boxes, so a callback gets its answer
// at once from RecordedBoxAnswer. Every switch starts at 1 and the user counts as logged on; a
// test changes only what it is about.
class CcxCallbackTest : public XpTest {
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
        KvaSetMessageBoxHook(m_previousBoxHook);
        g_bUserLoggedOff = 0;
        // SetUp stored 1 in this switch along with the others, so it is put back to 0 for the
        // tests that follow.
        g_bDisableSso = 0;
        XpTest::TearDown();
    }
    KvaMessageBoxHook m_previousBoxHook = nullptr;
};

} // namespace

TEST_F(CcxCallbackTest, TableHoldsTheFourCallbacksInOrder)
{
    // The fields are compared by name, and a second call must give the same pointer.
    const CcxCallbackTable* table = GetCcxCallbackTable();
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(&CcxPasswordChangedCallback, table->passwordChanged);
    EXPECT_EQ(&CcxConfirmPacSaveCallback, table->confirmPacSave);
    EXPECT_EQ(&CcxConfirmServerCallback, table->confirmServer);
    EXPECT_EQ(&CcxAutoProvisionCallback, table->autoProvision);
    EXPECT_EQ(table, GetCcxCallbackTable()) << "one static table";
}

TEST_F(CcxCallbackTest, QuestionsAnswerFromTheSwitchesOrTheUser)
{
    // While the user is logged off no box may open: the PAC is saved unasked and the unknown
    // server is refused, whatever the switches say. With the messages off both answers are yes,
    // and the IDNO in that row proves that no box was asked.
    const struct {
        const char* what;
        BYTE loggedOff, showPac, showAid;
        int answer; // the box's button, when one is shown
        int pacResult, serverResult;
        size_t boxes;
    } cases[] = {
        {"boxes, yes", 0, 1, 1, IDYES, TRUE, TRUE, 2},
        {"boxes, no", 0, 1, 1, IDNO, FALSE, FALSE, 2},
        {"messages off", 0, 0, 0, IDNO, TRUE, TRUE, 0},
        {"logged off, messages on", 1, 1, 1, IDYES, TRUE, FALSE, 0},
        {"logged off, messages off", 1, 0, 0, IDYES, TRUE, FALSE, 0},
    };
    for (const auto& c : cases) {
        g_bUserLoggedOff = c.loggedOff;
        g_bShowAutoProvisionMessage = c.showPac;
        g_bShowAidErrorMessage = c.showAid;
        RecordedBoxAnswer() = c.answer;
        RecordedBoxes().clear();
        // The PAC question is put first, so its box is entry 0 and the server's is entry 1.
        EXPECT_EQ(c.pacResult, CcxConfirmPacSaveCallback("C:\\pac\\p1.pac")) << c.what;
        EXPECT_EQ(c.serverResult, CcxConfirmServerCallback("A1")) << c.what;
        ASSERT_EQ(c.boxes, RecordedBoxes().size()) << c.what;
        if (c.boxes == 2) {
            EXPECT_EQ("Save the PAC file: C:\\pac\\p1.pac?", RecordedBoxes()[0].text);
            EXPECT_EQ("Your are trying to connect to a server (A1) that is not selected as default server for this "
                      "profile.\nDo you want to connect and make this your default server?",
                      RecordedBoxes()[1].text);
        }
    }
}

TEST_F(CcxCallbackTest, AutoProvisionFollowsItsSwitch)
{
    // The switch alone gives the answer; no box opens in either state.
    g_bAutoProvisionWoPac = 0;
    EXPECT_EQ(FALSE, CcxAutoProvisionCallback());
    g_bAutoProvisionWoPac = 1;
    EXPECT_EQ(TRUE, CcxAutoProvisionCallback());
    EXPECT_TRUE(RecordedBoxes().empty());
}

TEST_F(CcxCallbackTest, LongTextsAreCutToTheMessageBuffer)
{
    // 600 characters are more than the message buffer holds, even before the question's own words
    // are added.
    const std::string longText(600, 'x');
    // The guard lies directly behind the buffer, so a write past its end changes the 0xCC bytes.
    struct Guarded {
        char text[kCcxMessageSize];
        char guard[16];
    } out;
    for (int which = 0; which < 2; ++which) {
        std::memset(&out, 0xCC, sizeof out);
        if (which == 0)
            FormatPacSaveQuestion(longText.c_str(), out.text);
        else
            FormatServerQuestion(longText.c_str(), out.text);
        // The cut text fills the buffer up to the terminator. A missing terminator would give
        // kCcxMessageSize here instead, as strnlen stops at the buffer's end.
        EXPECT_EQ(kCcxMessageSize - 1, static_cast<int>(strnlen(out.text, sizeof out.text))) << which;
        for (char c : out.guard) EXPECT_EQ(static_cast<char>(0xCC), c) << which;
    }
    RecordedBoxes().clear();
    // The same cut must hold on the way through the callback to the box; the answer is the IDYES
    // from SetUp.
    EXPECT_EQ(TRUE, CcxConfirmServerCallback(longText.c_str()));
    ASSERT_EQ(1u, RecordedBoxes().size());
    EXPECT_EQ(static_cast<size_t>(kCcxMessageSize - 1), RecordedBoxes()[0].text.size());
}

TEST_F(CcxCallbackTest, PasswordReachesTheStoredDefaultProfileAndNullChangesNothing)
{
    // Only the second record carries the Default flag, so the new password must land there and not
    // simply in the first record.
    ProfileRecord list[2] = {Record("Home", "HomeNet", true, 3), Record("Office", "OfficeNet", true, 6)};
    list[1].dwFlags |= ProfileFlags::Default | ProfileFlags::Ieee8021x;
    list[1].dwCredentialSource = CredentialSource::Saved;
    PutText(list[1].szPassword, "OldPass0");
    ASSERT_TRUE(WriteProfile(list, 2));
    // The raw bytes are kept, so the null call is shown to leave the stored value untouched in
    // every field.
    const std::vector<BYTE> before = RawValue("Profile1");

    EXPECT_EQ(FALSE, CcxPasswordChangedCallback(nullptr));
    EXPECT_EQ(before, RawValue("Profile1"));

    EXPECT_EQ(TRUE, CcxPasswordChangedCallback("NewPass1"));
    ProfileRecord read[2] = {Sentinel(), Sentinel()};
    ASSERT_EQ(2, LoadProfileList(read, 2));
    EXPECT_STREQ("NewPass1", read[1].szPassword);
    EXPECT_TRUE(RecordedBoxes().empty());
}

TEST_F(CcxCallbackTest, SwitchesReadFromTheRegistryKeepTheirStateForEmptyValues)
{
    // A null value means that the registry value is missing, and then the switch keeps its start
    // state, tried with both 1 and 0. A text that is no number, such as "yes", turns the switch
    // off like "0".
    const struct {
        const char* value;
        BYTE start, expected;
    } cases[] = {{"1", 0, 1}, {"0", 1, 0}, {"yes", 1, 0}, {nullptr, 1, 1}, {nullptr, 0, 0}};
    for (const auto& c : cases) {
        for (const CcxSwitch& entry : kCcxSwitches) {
            entry.value->store(c.start);
            CRegKey key;
            ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_LOCAL_MACHINE, m_folder.Subkey(), KEY_ALL_ACCESS));
            // The result of DeleteValue is not checked, because the second null row finds the
            // value already deleted.
            if (c.value)
                key.SetStringValue(entry.registryName, c.value);
            else
                key.DeleteValue(entry.registryName);
        }
        // One call reads all the switches, so every value is written before it and checked after
        // it.
        ReadCcxSwitches();
        for (const CcxSwitch& entry : kCcxSwitches)
            EXPECT_EQ(c.expected, entry.value->load()) << entry.registryName << " " << (c.value ? c.value : "-");
    }
}
