#pragma once
// The XP adapter view's fixture: the XP frame (xp/tests/XpFrameTestSupport.h) with the trace
// log in the test folder, message boxes recorded, the own-session query answered by the test,
// and a replacement logon value that a test may put in place.
#include <cstdio>
#include <string>

#include "../XpFrameTestSupport.h"
#include "base/AppConfig.h"
#include "base/TraceLog.h"
#include "classlib/CRegKey.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "shell/ConsoleSession.h"
#include "xp/PortAuthMonitor.h"

namespace xpview {

inline int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// The session the test says the process is in, and whether that is the active console.
struct SessionAnswer {
    DWORD id = 1;
    bool active = true;
};
inline SessionAnswer& Answer()
{
    static SessionAnswer answer;
    return answer;
}
inline OwnSessionState AnsweredSession(DWORD) { return {Answer().id, Answer().active}; }

// HKLM ...\Winlogon GinaDLL while it lives (removed again, also when the test fails).
class ReplacementLogonValue {
public:
    static constexpr const char* kKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
    ReplacementLogonValue()
    {
        CRegKey key;
        m_set =
            key.Create(HKEY_LOCAL_MACHINE, kKey, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS) == ERROR_SUCCESS &&
            key.SetValue("GinaDLL", REG_SZ, "kvgina.dll", 11) == ERROR_SUCCESS;
    }
    ~ReplacementLogonValue()
    {
        CRegKey key;
        if (key.Open(HKEY_LOCAL_MACHINE, kKey, KEY_ALL_ACCESS) == ERROR_SUCCESS) key.DeleteValue("GinaDLL");
    }
    bool IsSet() const { return m_set; }

private:
    bool m_set = false;
};

class XpViewTest : public xptest::XpFrameTest {
protected:
    void SetUp() override
    {
        xptest::XpFrameTest::SetUp();
        Answer() = SessionAnswer{};
        m_previousQuery = SetOwnSessionQueryForTests(AnsweredSession);
        m_previousBox = KvaSetMessageBoxHook(RecordMessageBox);
        RecordedBoxes().clear();
        ResetPortAuthMonitor();
        ASSERT_EQ(1, DbgLogOpenIn(m_files.path().c_str()));
    }
    void TearDown() override
    {
        xptest::XpFrameTest::TearDown();
        DbgLogReset();
        KvaSetMessageBoxHook(m_previousBox);
        SetOwnSessionQueryForTests(m_previousQuery);
        ResetPortAuthMonitor();
    }
    // The program folder's scenario as text, for a test to change and load.
    static std::string DefaultScenario()
    {
        std::string text;
        const std::string path = std::string(GetAppDirectory()) + "SimAir.ini";
        if (FILE* file = std::fopen(path.c_str(), "rb")) {
            char buffer[4096];
            for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
            std::fclose(file);
        }
        return text;
    }
    static std::string Replaced(std::string text, const std::string& from, const std::string& to)
    {
        const size_t at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }
    void LoadScenario(const std::string& text)
    {
        m_files.write("Scenario.ini", text);
        ASSERT_TRUE(SimAir_LoadScenario(m_files.file("Scenario.ini").c_str())) << SimAirJournalText("#");
    }
    std::string Trace() const { return m_files.exists("ZxWlan.LOG") ? m_files.read("ZxWlan.LOG") : ""; }
    void Session(WPARAM code) { View()->SendMessage(WM_WTSSESSION_CHANGE, code, static_cast<LPARAM>(Answer().id)); }
    // Timer 789's ticks, as many as it takes the fourth-tick work to run `rounds` times.
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i) View()->OnTimer(CZxWLanView::kPollTimerId);
    }

    OwnSessionQuery m_previousQuery = nullptr;
    KvaMessageBoxHook m_previousBox = nullptr;
};

} // namespace xpview
