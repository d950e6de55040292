#pragma once
// The XP edition's skinned main window with its station pages over the classic survey page,
// profile page and XP profile editor, on Windows XP (the shared skin page fixture otherwise).
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "shell/tests/SkinPageFixture.h"

namespace xpskintest {

class XpSkinPageTest : public skinpagetest::SkinPageTest {
protected:
    void SetWindowsVersion() override
    {
        g_nOSVersion = kOsWinXP;
        g_bXPOrLater = 1;
    }
};

} // namespace xpskintest
