// The XP edition's WPS pages in the skinned main window: the device-PIN popup with the PIN the
// program makes itself, the access-point list that starts a PIN session without a question, and
// the status page's texts.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/tests/JournalSupport.h"
#include "classlib/CDialog.h"
#include "classlib/tests/TestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SkinPage.h"
#include "skinui/KavloPageWpsLinkStatusDlg.h"
#include "skinui/KavloPageWpsListViewDlg.h"
#include "skinui/KavloPageWpsPinDeviceDlg.h"
#include "skinui/SkinLibrary.h"
#include "station/SurveyRecords.h"
#include "wpsap/WpsDefinitions.h"
#include "xp/WpsDevicePin.h"

#include "XpSkinPageFixture.h"

namespace {

using Page = CKavloPageWpsLinkStatusDlg;

// What a popup's modal run does once its window is up: the test's "user".
std::function<void(CDialog&)> g_user;
// The hook runs at every modal stage but acts only at Running, when the popup's window exists and
// its controls can be read and clicked. An empty g_user is skipped, since calling an empty
// std::function would throw.
INT_PTR RunUser(CDialog& dialog, KvaModalStage stage)
{
    if (stage == KvaModalStage::Running && g_user) g_user(dialog);
    return KVA_MODAL_RUN;
}

uint32_t g_randomValue = 0;
// Replaces the program's random source, so each test knows which PIN must come out. It reports
// success every time; a failing source is not covered here.
bool FixedRandom(uint32_t* value)
{
    *value = g_randomValue;
    return true;
}

// One survey row with the WPS mark set and a fixed BSSID. Only the SSID varies, because the tests
// recognise the chosen row by its name.
NetworkListEntry Row(const char* ssid)
{
    NetworkListEntry row;
    row.ssid = ssid;
    row.wps = 1;
    const unsigned char bssid[6] = {0x00, 0x24, 0x01, 0xAA, 0x60, 0x06};
    std::memcpy(row.bssid, bssid, 6);
    return row;
}

class XpSkinWps : public xpskintest::XpSkinPageTest {
protected:
    // Both hooks go in after the base fixture is ready, and their previous values are kept for
    // TearDown. The two time-out texts differ from each other and from the "Try again." tip, so a
    // status line that put either of them before the tip would fail the exact comparisons below.
    void SetUp() override
    {
        XpSkinPageTest::SetUp();
        g_user = nullptr;
        m_previousModalHook = KvaSetModalDialogHook(RunUser);
        m_previousRandom = SetWpsPinRandomSourceForTests(FixedRandom);
        g_LangTable.IDS_VAL_WPS_STATUS_PIN = "Timed out. ";
        g_LangTable.IDS_VAL_WPS_STATUS_PBC = "PIN timed out. ";
        g_LangTable.IDS_VAL_WPS_STATUS_TIPS_33 = "Try again.";
        g_LangTable.IDS_LAB_WPS_STATUS_CURRENTPIN = "Current PIN: "; // as shipped, with its blank
        g_bHwPbcActive = 0;
        g_bDoing_WPS = 0;
    }
    void TearDown() override
    {
        // The session is cancelled while the page still exists, before the base TearDown. The
        // checks allow for a test that ended without a main window.
        if (m_main && m_main->m_pWpsLinkStatusPage) m_main->m_pWpsLinkStatusPage->OnCancelSession();
        g_NetworkListEntries.clear();
        g_user = nullptr;
        SetWpsPinRandomSourceForTests(m_previousRandom);
        KvaSetModalDialogHook(m_previousModalHook);
        g_bHwPbcActive = 0;
        XpSkinPageTest::TearDown();
    }

    Page& Status() { return *m_main->m_pWpsLinkStatusPage; }
    // The session fields are set before the page is shown, because showing it is what uses them.
    // The PIN is copied as exactly eight characters without a terminator, so pin must have at
    // least eight. Going to the adapter page first makes ShowPage a real page change even if the
    // status page was already up.
    Page& ShowStatus(int mode, const char* pin)
    {
        Page& page = Status();
        page.m_nMode = mode;
        page.m_bApPin = mode == Page::kModeApPin ? 1 : 0;
        page.m_bSelectAp = 0;
        std::memcpy(page.m_szPin, pin, 8);
        m_main->OnAdapter();
        g_pTabSerial->ShowPage(&page);
        return page;
    }

    KvaModalDialogHook m_previousModalHook = nullptr;
    WpsPinRandomSource m_previousRandom = nullptr;
};

TEST_F(XpSkinWps, DevicePinPopupShowsTheMadePinWithItsLeadingZerosAndAsksTheDriverForNone)
{
    // The random value gives the first seven digits, padded with zeros, and the eighth is the WPS
    // check digit. 123456 becomes 0123456; the weights 3,1,3,1,3,1,3 give 45, and 5 more reaches a
    // multiple of ten, hence 01234565. For 1234567 the sum is 60, so the check digit is 0.
    const struct {
        uint32_t random;
        const char* pin;
    } cases[] = {{123456, "01234565"}, {1234567, "12345670"}};
    for (const auto& c : cases) {
        g_randomValue = c.random;
        std::string shown;
        // The action reads the PIN and then clicks Start, which ends the modal run with the result
        // 0 expected below. The picture is kept only for the case with a leading zero.
        g_user = [&](CDialog& dialog) {
            shown = Item(&dialog, CKavloPageWpsPinDeviceDlg::kPinEdit);
            if (c.random < 1000000) KeepWindowPicture(dialog.m_hWnd, "xp-device-pin-popup");
            Click(&dialog, CKavloPageWpsPinDeviceDlg::kStartButton);
        };
        SimAir_ClearJournal();
        // The fill pattern ensures that the PIN read back below was written by this popup and is
        // not left over from the previous case.
        std::memset(Status().m_szPin, 0xCC, sizeof Status().m_szPin);
        CKavloPageWpsPinDeviceDlg popup;
        {
            ScopedResourceHandle skin(g_hKavloIMG);
            EXPECT_EQ(0, popup.DoModal()) << c.pin;
        }
        EXPECT_EQ(c.pin, shown);
        // The page holds the PIN as eight characters, so the length is given explicitly instead of
        // relying on a terminator.
        EXPECT_EQ(c.pin, std::string(Status().m_szPin, 8));
        EXPECT_EQ(Page::kModeDevicePin, Status().m_nMode);
        EXPECT_EQ(0, CountJournalCalls("ZX_GEN_PIN", "ZX_"));
    }
}

TEST_F(XpSkinWps, TheListsNextStartsAPinSessionWithoutAQuestionAndNothingInOtherModes)
{
    CKavloPageWpsListViewDlg& list = *m_main->m_pWpsListViewPage;
    const struct {
        // Push-button mode is the one case where Next must leave the list page showing.
        int mode;
        bool statusShown;
    } cases[] = {{Page::kModeApPin, true}, {Page::kModeDevicePin, true}, {Page::kModePushButton, false}};
    for (const auto& c : cases) {
        Status().m_nMode = c.mode;
        std::memcpy(Status().m_szPin, "12345670", 8);
        // With the buffer full of 0xCC, the string comparison below passes only if Next wrote both
        // the name and its terminator. That is expected in push-button mode too, although no
        // session page opens there.
        std::memset(Status().m_szApSsid, 0xCC, sizeof Status().m_szApSsid);
        g_pTabSerial->ShowPage(&list);
        g_NetworkListEntries = {Row("KvaRouterWPS")};
        // The message tells the list that the survey is finished. It must come after the entries
        // are set, or there would be no row 0 to select.
        list.SendMessage(WM_SITESURVEY_DONE, 0, 0);
        list.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        RecordedBoxes().clear();
        Click(&list, CKavloPageWpsListViewDlg::kNextButton);
        EXPECT_TRUE(RecordedBoxes().empty()) << c.mode;
        EXPECT_EQ(c.statusShown, VisiblePage() == &Status()) << c.mode;
        EXPECT_EQ(!c.statusShown, VisiblePage() == &list) << c.mode;
        EXPECT_FALSE(m_main->m_pWpsAuthenPage->IsWindowVisible()) << c.mode;
        EXPECT_STREQ("KvaRouterWPS", Status().m_szApSsid) << c.mode;
        // Ends the session this case started, so that the next mode does not begin with one still
        // running.
        if (c.statusShown) Status().OnCancelSession();
    }
}

TEST_F(XpSkinWps, PinLineHasASpaceAndAPinTimeOutKeepsTheBarAndTellsOnlyToTryAgain)
{
    Page& page = ShowStatus(Page::kModeDevicePin, "01234565");
    EXPECT_EQ("Current PIN: 01234565", Item(&page, Page::kPinLine));
    EXPECT_EQ("", Item(&page, Page::kStatusLine));
    page.OnTimer(IDT_WPS_START);
    ASSERT_TRUE(page.IsTimerRunning(IDT_WPS_PIN_TIMEOUT));
    // Exactly kTickLimit ticks fill the bar to 100 without ending the session. The time-out
    // belongs to the one tick after them, which is why the position is read in between and
    // compared again afterwards.
    for (int tick = 1; tick <= Page::kTickLimit; ++tick) page.OnTimer(IDT_WPS_PIN_TIMEOUT);
    const UINT reached = page.m_progress.GetPos();
    EXPECT_EQ(100u, reached);
    page.OnTimer(IDT_WPS_PIN_TIMEOUT);
    EXPECT_EQ("Try again.", Item(&page, Page::kStatusLine));
    KeepWindowPicture(m_main->m_hWnd, "xp-wps-status-page");
    EXPECT_EQ(reached, page.m_progress.GetPos());
    EXPECT_FALSE(page.IsTimerRunning(IDT_WPS_PIN_TIMEOUT));
    EXPECT_EQ(0, g_bDoing_WPS);

    // Leaving the page empties the status line for the next session.
    m_main->OnAdapter();
    EXPECT_EQ("", Item(&page, Page::kStatusLine));
}

TEST_F(XpSkinWps, APushButtonTimeOutTellsOnlyToTryAgain)
{
    Page& page = ShowStatus(Page::kModePushButton, "00000000");
    page.OnTimer(Page::IDT_WPS_PBC_START);
    ASSERT_TRUE(page.IsTimerRunning(IDT_WPS_TIMEOUT));
    // Counting from 0 through kTickLimit gives kTickLimit + 1 ticks, so the last one is the
    // time-out itself. Unlike the PIN session above, this one ends with the bar back at 0.
    for (int tick = 0; tick <= Page::kTickLimit; ++tick) page.OnTimer(IDT_WPS_TIMEOUT);
    EXPECT_EQ("Try again.", Item(&page, Page::kStatusLine));
    EXPECT_EQ(0u, page.m_progress.GetPos());
    EXPECT_EQ(0, g_bDoing_WPS);
}

} // namespace
