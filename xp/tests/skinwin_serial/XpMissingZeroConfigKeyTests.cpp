// The XP skin window on a machine whose zero-configuration service has no interface list: the
// user may not change the adapter's settings. The prefix's key is taken away for these cases
// and put back, so they run alone.
#include "shell/ZeroConfigKey.h"
#include "xp/tests/skinwin/XpSkinWindowFixture.h"

namespace {

const char kInterfacesKey[] = "Software\\Microsoft\\WZCSVC\\Parameters\\Interfaces";

bool KeyOpens(REGSAM view)
{
    CRegKey key;
    return key.Open(HKEY_LOCAL_MACHINE, kInterfacesKey, KEY_READ | view) == ERROR_SUCCESS;
}

class XpMissingZeroConfigKey : public xpskin::XpSkinWindowTest {
protected:
    void SetUp() override
    {
        XpSkinWindowTest::SetUp();
        for (int i = 0; i < 2; ++i) {
            m_had[i] = KeyOpens(kViews[i]);
            if (m_had[i]) ::RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kInterfacesKey, kViews[i], 0);
        }
        ASSERT_FALSE(KeyOpens(KEY_WOW64_64KEY));
        ASSERT_FALSE(KeyOpens(KEY_WOW64_32KEY));
        // The program learns of the removal from the registry's report of the change.
        ASSERT_TRUE(PumpUntil([] { return IsWzcKeyMissing() == TRUE; }));
    }
    void TearDown() override
    {
        for (int i = 0; i < 2; ++i) {
            if (!m_had[i]) continue;
            HKEY key = nullptr;
            ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kInterfacesKey, 0, nullptr, 0, KEY_ALL_ACCESS | kViews[i], nullptr,
                              &key, nullptr);
            if (key) ::RegCloseKey(key);
        }
        if (m_had[0] || m_had[1]) {
            EXPECT_TRUE(PumpUntil([] { return IsWzcKeyMissing() == FALSE; }));
        }
        XpSkinWindowTest::TearDown();
    }

    static constexpr REGSAM kViews[2] = {KEY_WOW64_64KEY, KEY_WOW64_32KEY};
    bool m_had[2] = {};
};

TEST_F(XpMissingZeroConfigKey, TheModeSwitchStaysHiddenAndEveryConfigControlStartsDisabled)
{
    m_ini.WriteUiConfig("[UI Config]\nHideSoftAP=0\n");
    ASSERT_EQ(0, ZX_IsXPConfig());
    for (const char* mode : {"0", "1"}) {
        m_registry.Set("nAPtype", mode);
        CKavloPageMainUIDlg& main = Open();
        EXPECT_EQ(0, g_bIsAdministrator) << mode;
        EXPECT_FALSE(HasVisibleStyle(&main.m_radioApMode)) << mode;
        EXPECT_FALSE(HasVisibleStyle(&main.m_radioStationMode)) << mode;
        for (int caption : {1108, 1109}) EXPECT_FALSE(HasVisibleStyle(::GetDlgItem(main.m_hWnd, caption))) << mode;
        const std::vector<std::pair<CWnd*, std::vector<int>>> pages =
            main.m_nMode == 1
                ? std::vector<std::pair<CWnd*, std::vector<int>>>{{main.m_pApConfigPage, {1013, 1014}},
                                                                  {main.m_pApMacFilterPage, {1018, 1017}}}
                : std::vector<std::pair<CWnd*, std::vector<int>>>{{main.m_pSiteSurveyPage, {1002}},
                                                                  {main.m_pProfilePage, {1014, 1009, 1015, 1016}},
                                                                  {main.m_pAdapterPage, {1002, 1009}}};
        for (const auto& page : pages) {
            ASSERT_NE(nullptr, page.first) << mode;
            for (int id : page.second) EXPECT_FALSE(Enabled(page.first, id)) << mode << " " << id;
        }
        m_main.reset();
    }
}

} // namespace
