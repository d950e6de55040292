/*
 * Checks that message boxes raised through AfxMessageBox, CWnd::MessageBox and KvaMessageBox go to
 * an installed hook, which answers in place of a user. The fixture installs Answer before a test
 * and puts the former hook back afterwards. Answer copies its arguments into g_seen and returns
 * g_answer, so a test sets the answer first, makes the call and then reads what was recorded.
 */
#include <gtest/gtest.h>

#include <string>

#include "classlib/ClassLib.h"

namespace {

struct SeenBox {
    HWND owner = nullptr;
    std::string text, caption;
    UINT type = 0;
    int count = 0;
};
SeenBox g_seen;
int g_answer = IDOK;

int Answer(HWND owner, const char* text, const char* caption, UINT type)
{
    g_seen.owner = owner;
    g_seen.text = text;
    // A std::string cannot be built from a null pointer, so a missing caption is recorded as a
    // marker.
    g_seen.caption = caption ? caption : "(null)";
    g_seen.type = type;
    ++g_seen.count;
    return g_answer;
}

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_seen = SeenBox();
        previous = KvaSetMessageBoxHook(&Answer);
    }
    void TearDown() override { KvaSetMessageBoxHook(previous); }
    KvaMessageBoxHook previous = nullptr;
};

TEST_F(MessageBoxTest, EveryKindOfBoxIsAnsweredByTheHook)
{
    g_answer = IDNO;
    EXPECT_EQ(IDNO, AfxMessageBox("Windows socket initialize failed.\n", MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ("Windows socket initialize failed.\n", g_seen.text);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION), g_seen.type);
    EXPECT_EQ(std::string(AfxGetAppName()), g_seen.caption);

    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    g_answer = IDRETRY;
    EXPECT_EQ(IDRETRY, window.MessageBox("SSID does not suit the input Chinese !\n", "Input SSID", MB_ICONERROR));
    EXPECT_EQ(window.m_hWnd, g_seen.owner);
    EXPECT_EQ("Input SSID", g_seen.caption);

    g_answer = IDCANCEL;
    EXPECT_EQ(IDCANCEL, KvaMessageBox(nullptr, "plain", "Caption", MB_OKCANCEL));
    // One for each of the three calls above, as SetUp cleared the record.
    EXPECT_EQ(3, g_seen.count);
}

TEST_F(MessageBoxTest, SettingAHookGivesBackThePreviousOne)
{
    EXPECT_EQ(&Answer, KvaSetMessageBoxHook(nullptr));
    EXPECT_EQ(nullptr, KvaSetMessageBoxHook(&Answer));
}

TEST_F(MessageBoxTest, StringResourcePromptThatDoesNotExistGivesAnEmptyText)
{
    // SetUp does not reset g_answer, which may still hold another test's value.
    g_answer = IDOK;
    EXPECT_EQ(IDOK, AfxMessageBox(65000u));
    EXPECT_EQ("", g_seen.text);
}

} // namespace
