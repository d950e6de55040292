#include <gtest/gtest.h>

#include <vector>

#include "base/Globals.h"
#include "base/ShellServices.h"
#include "classlib/tests/TestSupport.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/NetworkForProfileSecurity.h"

// What the skin window gives the station side: the security names, its profile page's rows
// and redraw, and the survey notice, which it answers with 0.
TEST(SkinWindowServices, SecurityNamesRowsAndSurveyNoticeComeFromTheLiveWindow)
{
    const ShellServices saved = g_shellServices;
    InstallSkinShellServices();
    EXPECT_EQ(nullptr, SkinProfileRows()) << "no skin window yet";
    NotifySurveyDone(); // nothing to send to: no effect
    {
        HostWindow host;
        CKavloPageMainUIDlg main;
        ASSERT_NE(nullptr, g_pSecurityNames) << "the constructor fills the table";
        EXPECT_EQ("WPA2-PSK", g_pSecurityNames[6]);
        EXPECT_EQ("AES", g_pSecurityNames[11]);
        ASSERT_TRUE(main.Create(CKavloPageMainUIDlg::IDD, &host));
        ASSERT_NE(nullptr, main.m_pProfilePage) << "station mode: the profile page is built";
        std::vector<ProfileListEntry>* rows = SkinProfileRows();
        ASSERT_EQ(&main.m_pProfilePage->m_rows, rows);
        rows->resize(3);
        RefreshSkinProfileList();
        EXPECT_EQ(3, main.m_pProfilePage->ItemCount());
        EXPECT_EQ(0, ::SendMessageA(main.m_hWnd, WM_SITESURVEY_DONE, 0, 0));
        NotifySurveyDone();
        main.DestroyWindow();
    }
    EXPECT_NE(nullptr, g_pSecurityNames) << "the table outlives the window object";
    EXPECT_EQ(nullptr, SkinProfileRows());
    g_shellServices = saved;
}
