// Scenario files: a bad line is named in the error and the libraries go on running on an
// empty environment.

#include "SimLibraries.h"

#include <atomic>
#include <cstring>
#include <string>

// The tests write small scenario texts to files, load them and look at the outcome through the
// error text, the adapter's calls and the journal. A failed load leaves an environment without
// networks in which the libraries still answer, and a later good load replaces it. Events fire
// either when the simulated clock reaches their time or when a test names them. The password
// question is answered on the supplicant's thread, so that test waits for the journal line before
// it looks at the result.
TEST_F(SimTest, MalformedLinesAreNamedWithFileAndLine)
{
    struct Case {
        const char* label;
        const char* text;
        const char* expected; // part of the error after "file(line): "
        // Counted from 1, with blank and comment lines included: the bad MAC follows an empty line
        // and is reported at 3. A key that is missing altogether, as with WEP, is reported at the
        // section's header.
        int line;
    } const cases[] = {
        {"no equals sign", "[Adapter]\nMac = 00:11:22:33:44:55\nthis line is wrong\n", "expected 'key = value'", 3},
        {"unknown key", "[Network:A]\nSSID = A\nBSSID = 00:11:22:33:44:55\nSecruity = open\n", "unknown key 'Secruity'",
         4},
        {"bad security", "[Network:A]\nSSID = A\nBSSID = 00:11:22:33:44:55\nSecurity = wpa3\n",
         "unknown security 'wpa3'", 4},
        {"bad MAC", "[Adapter]\n\nMac = 00:11:22:33:44\n", "wants a MAC address", 3},
        {"short passphrase",
         "[Network:A]\nSSID = A\nBSSID = 00:11:22:33:44:55\nSecurity = wpa2-psk\nPassphrase = short\n",
         "8 to 63 characters", 5},
        {"WEP key missing", "[Network:A]\nSSID = A\nBSSID = 00:11:22:33:44:55\nSecurity = wep64\n", "needs WepKey0", 1},
        {"unknown section", "; comment\n[Networks]\n", "unknown section [Networks]", 2},
        {"entry before a section", "SSID = A\n", "outside of any [section]", 1},
        {"bad action", "[Event:X]\nAction = explode\n", "unknown action 'explode'", 2},
        {"channel out of range", "[Network:A]\nSSID = A\nBSSID = 00:11:22:33:44:55\nChannel = 400\n",
         "'Channel' wants a number", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string path = WriteScenario("bad", c.text);
        EXPECT_FALSE(Load(path));
        std::string error = ScenarioError();
        // The message must begin with this, for example "<path>(3): ".
        std::string where = path + "(" + std::to_string(c.line) + "): ";
        EXPECT_EQ(error.compare(0, where.size(), where), 0) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(SimTest, BadScenarioLeavesAnEmptyEnvironment)
{
    // The first three lines are good, yet network A must not show up in the scan below: one bad
    // line discards the whole file.
    ASSERT_FALSE(Load(WriteScenario("broken", "[Network:A]\nSSID = A\nBSSID = 00:11:22:33:44:55\nbroken\n")));
    StartAdapter();
    SiteSurveyRecord records[kMaxSurveyRecords];
    EXPECT_EQ(ZXL(ZX_SiteSurveyEx)(records, nullptr, 0), 0);
    char mac[32] = {};
    EXPECT_TRUE(ZXL(ZX_GetMacAddressString)(mac));
    EXPECT_STREQ(mac, "00:1D:7A:44:10:01") << "the adapter keeps its default settings";
    EXPECT_NE(Journal("#").find("scenario error"), std::string::npos);

    // A good load also clears the error of the one before.
    ASSERT_TRUE(Load(DefaultScenarioPath()));
    EXPECT_EQ(ScenarioError(), "");
}

TEST_F(SimTest, MissingScenarioFileIsReported)
{
    // The suffix gives a path that was never written.
    std::string path = WriteScenario("gone", "") + ".missing";
    EXPECT_FALSE(Load(path));
    // There is no line number in this message, as no line was read.
    EXPECT_EQ(ScenarioError(), path + ": cannot open the scenario file");
}

TEST_F(SimTest, TimedEventsFireWhenTheirTimeComes)
{
    ASSERT_TRUE(Load(WriteScenario("timed", "[Event:Gone]\nAt = 2000\nAction = unplug\n"))) << ScenarioError();
    StartAdapter();
    EXPECT_FALSE(ZXL(ZX_IsUnplug)());
    // Moves the simulated clock past 2000, so the test does not wait in real time.
    SIMAIR(SimAir_AdvanceClock)(2500);
    EXPECT_TRUE(ZXL(ZX_IsUnplug)());
}

TEST_F(SimTest, FireEventRefusesUnknownNamesAndActions)
{
    EXPECT_FALSE(SIMAIR(SimAir_FireEvent)("NoSuchEvent"));
    EXPECT_FALSE(SIMAIR(SimAir_FireEvent)("signal NoSuchNetwork 10"));
    // One above the highest signal; the 10 below is accepted.
    EXPECT_FALSE(SIMAIR(SimAir_FireEvent)("signal KvaHome 101"));
    EXPECT_TRUE(SIMAIR(SimAir_FireEvent)("signal KvaHome 10"));
    StartAdapter();
    SiteSurveyRecord records[kMaxSurveyRecords];
    ASSERT_GT(ZXL(ZX_SiteSurveyEx)(records, nullptr, 0), 0);
    // The first record had signal 86 in the default scenario. The event takes effect on the next
    // scan.
    EXPECT_EQ(records[0].signal, 10);
    EXPECT_TRUE(SIMAIR(SimAir_FireEvent)("network-off Home"));
    // Switching a network off takes it out of the scan, which leaves eight.
    EXPECT_EQ(ZXL(ZX_SiteSurveyEx)(records, nullptr, 0), 8);
}

TEST_F(SimTest, LogonSectionAnswersTheLoginQueryAndHidesThePassword)
{
    ASSERT_TRUE(Load(WriteScenario("logon", "[Logon]\nUser = alice\nPassword = s3cret-pw\nDomain = KVA\n")))
        << ScenarioError();
    char user[100], password[100], domain[100];
    // Filled with non-zero bytes, so a password returned without its terminator would fail the
    // comparison.
    std::memset(password, 0xCC, sizeof password);
    ASSERT_TRUE(ZXL(ZX_GetLoginInfo)(user, password, domain));
    EXPECT_STREQ(user, "alice");
    EXPECT_STREQ(password, "s3cret-pw");
    EXPECT_STREQ(domain, "KVA");

    // What is set here replaces the scenario's values for the next query.
    ASSERT_TRUE(ZXL(ZX_SetLoginInfo)("bob", "changed-pw", "LAB"));
    ASSERT_TRUE(ZXL(ZX_GetLoginInfo)(user, password, domain));
    EXPECT_STREQ(user, "bob");
    EXPECT_STREQ(password, "changed-pw");
    EXPECT_STREQ(domain, "LAB");
    const std::string journal = Journal();
    // Searched last, when both passwords have passed through the calls.
    EXPECT_EQ(journal.find("s3cret-pw"), std::string::npos) << journal;
    EXPECT_EQ(journal.find("changed-pw"), std::string::npos) << journal;
}

namespace {

// The program's side of the supplicant's questions, answered from these values.
std::atomic<int> g_passwordAnswer{1};
// Written by the callback and read by the test only after the journal line with the answer has
// appeared, which follows the callback's return.
std::string g_lastPassword;
// Called on the supplicant's thread. A null text is kept as an empty string, since a std::string
// cannot be built from null.
int __cdecl AnswerPassword(const char* text)
{
    g_lastPassword = text ? text : "";
    return g_passwordAnswer;
}

} // namespace

TEST_F(SimTest, CcxPasswordEventAsksThePasswordCallbackFromTheSupplicantThread)
{
    // Everything after the action's name is the password, spaces included: "new pass 1" has 10
    // characters, the number the journal shows.
    ASSERT_TRUE(Load(WriteScenario("ccxpw", "[Event:pw]\nAction = ccx-password new pass 1\n"
                                            "[Certificates]\nPacFiles = p1:A1, p2\n")))
        << ScenarioError();
    StartAdapter();
    // The action is refused without a password.
    EXPECT_FALSE(SIMAIR(SimAir_FireEvent)("ccx-password"));
    // PAC files named with their A-ID, or numbered.
    ASSERT_TRUE(ZXL(ZX_RefreshPacFileNameList)());
    const char* const* names = nullptr;
    int count = 0;
    ASSERT_TRUE(ZXL(ZX_GetPacFileNameList)(&names, &count));
    ASSERT_EQ(2, count);
    ZxPacFileInfo info;
    ASSERT_TRUE(ZXL(ZX_GetPacFileInfo)(names[0], &info));
    EXPECT_STREQ("A1", info.aid);
    EXPECT_STREQ("p1", info.iid);
    ASSERT_TRUE(ZXL(ZX_GetPacFileInfo)(names[1], &info));
    // p2 names no A-ID, so it gets one from its place in the list.
    EXPECT_STREQ("A-ID-2", info.aid);

    // Without a callback table the question counts as refused.
    ClearJournal();
    ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("pw"));
    // Bounds the wait at 20 seconds. The unsigned subtraction stays right even if the tick count
    // wraps around in between.
    const DWORD start = ::GetTickCount();
    while (Journal("# supplicant").empty() && ::GetTickCount() - start < 20000) ::Sleep(5);
    EXPECT_EQ("# supplicant cannot ask password-changed (10 characters): no callback\n", Journal("# supplicant"));

    // Zeroed, so the password question is the only one with a callback.
    CcxCallbackTable table = {};
    table.passwordChanged = AnswerPassword;
    ASSERT_TRUE(ZXL(ZX_CCX_InitCallback)(&table));
    for (int answer : {1, 0}) {
        g_passwordAnswer = answer;
        // Otherwise the wait below would end at once on the line of the previous round.
        ClearJournal();
        ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("pw"));
        const DWORD begin = ::GetTickCount();
        while (Journal("# supplicant").empty() && ::GetTickCount() - begin < 20000) ::Sleep(5);
        // The answer in this line is the callback's return value, so both 1 and 0 are seen to get
        // back to the supplicant.
        EXPECT_EQ("# supplicant asks password-changed (10 characters): answer " + std::to_string(answer) + "\n",
                  Journal("# supplicant"));
        EXPECT_EQ("new pass 1", g_lastPassword);
    }
    EXPECT_EQ(std::string::npos, Journal("").find("new pass")) << "the password stays out of the journal";
}
