#pragma once
// The XP edition's skinned main window with its station pages over the classic survey page,
// profile page and XP profile editor, on Windows XP (the shared skin page fixture otherwise).
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "shell/tests/SkinPageFixture.h"
#include "skinkit/LanguageTable.h"

namespace xpskintest {

class XpSkinPageTest : public skinpagetest::SkinPageTest {
protected:
    // The stored layouts stay out of these tests: with the switches a test's language table
    // leaves, the pages would record their layouts over the program folder's shipped files,
    // which other test programs read at the same time.
    void SetUp() override
    {
        m_savedLayoutSwitches[0] = g_LangTable.IDS_DPI_BE_USED;
        m_savedLayoutSwitches[1] = g_LangTable.IDS_DPI_READY;
        g_LangTable.IDS_DPI_BE_USED = "0";
        g_LangTable.IDS_DPI_READY = "1";
        skinpagetest::SkinPageTest::SetUp();
    }
    void TearDown() override
    {
        skinpagetest::SkinPageTest::TearDown();
        g_LangTable.IDS_DPI_BE_USED = m_savedLayoutSwitches[0];
        g_LangTable.IDS_DPI_READY = m_savedLayoutSwitches[1];
    }
    void SetWindowsVersion() override
    {
        g_nOSVersion = kOsWinXP;
        g_bXPOrLater = 1;
    }

private:
    CString m_savedLayoutSwitches[2];
};

} // namespace xpskintest
