// The CCX page: its transmit-power scale and input rule, the switches it mirrors and writes
// back, and the driver calls of Apply and Set Power.
#include "xp/tests/XpTestSupport.h"

#include <commctrl.h>

#include <memory>
#include <string>

#include "base/tests/BaseTestSupport.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "xp/CcxSwitches.h"
#include "xp/CcxTxPower.h"
#include "xp/WLanCCX.h"

using namespace linktest;
using namespace xptest;

TEST(CcxTxPowerRules, ScaleStartsTheSliderAtZero)
{
    // A negative minimum is shifted up to 0: -5 to 20 gets the offset 5 and a slider from 0 to 25.
    // A minimum of 0 or more needs no shift, so 3 to 17 stays as it is.
    const struct {
        int minimum, maximum, offset, sliderMin, sliderMax;
    } cases[] = {{-5, 20, 5, 0, 25}, {-1, 20, 1, 0, 21}, {0, 20, 0, 0, 20}, {3, 17, 0, 3, 17}};
    for (const auto& c : cases) {
        const CcxTxPowerScale scale = ScaleForTxPowerRange(c.minimum, c.maximum);
        EXPECT_EQ(c.offset, scale.offset) << c.minimum;
        EXPECT_EQ(c.sliderMin, scale.sliderMin) << c.minimum;
        EXPECT_EQ(c.sliderMax, scale.sliderMax) << c.minimum;
    }
}

TEST(CcxTxPowerRules, TypedPowerMustBeANumberInTheRange)
{
    // Spaces around the number are accepted. Trailing letters, an empty text, a number too large
    // for an int and values just outside -5 to 20 are refused.
    const struct {
        const char* text;
        bool accepted;
        int dbm;
    } cases[] = {
        {"7", true, 7},   {"-5", true, -5}, {" 20 ", true, 20}, {"21", false, 0},   {"-6", false, 0},
        {"40", false, 0}, {"", false, 0},   {"abc", false, 0},  {"7dBm", false, 0}, {"99999999999999999999", false, 0}};
    for (const auto& c : cases) {
        // A start value outside the range shows that a refused text leaves the output untouched.
        int dbm = 0x7FFF;
        EXPECT_EQ(c.accepted, ParseTxPowerInRange(c.text, -5, 20, &dbm)) << c.text;
        EXPECT_EQ(c.accepted ? c.dbm : 0x7FFF, dbm) << c.text;
    }
    int dbm = 0x7FFF;
    EXPECT_FALSE(ParseTxPowerInRange(nullptr, -5, 20, &dbm));
}

namespace {

// The fixture loads a scenario with the power range -5 to 20 and starts the adapter before it
// creates the page, which shows that range. The journal is cleared last, so tests count only the
// driver calls they cause themselves.
class CcxPageTest : public XpTest {
protected:
    void SetUp() override
    {
        XpTest::SetUp();
        EnsureCommonControls();
        m_ini.WriteUiConfig("[UI Config]\nCCXTxPower_SHOW=1\n");
        m_ini.WriteStrings("");
        m_ini.folder().write("Scenario.ini", "[Adapter]\nTxPowerRange = -5,20\n");
        ASSERT_TRUE(SimAir_LoadScenario(m_ini.folder().file("Scenario.ini").c_str()));
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        m_previousBoxHook = KvaSetMessageBoxHook(RecordMessageBox);
        RecordedBoxes().clear();
        RecordedBoxAnswer() = IDOK;
        m_host = std::make_unique<HostWindow>(700, 500);
        m_page = std::make_unique<CWLanCCX>();
        ASSERT_TRUE(m_page->CreatePage(m_host.get()));
        m_page->ShowWindow(SW_SHOW);
        m_page->OnSetActive();
        SimAir_ClearJournal();
    }
    void TearDown() override
    {
        // The page goes before its host window, and each window is destroyed before the object
        // that wraps it is deleted.
        if (m_page && m_page->m_hWnd) m_page->DestroyWindow();
        m_page.reset();
        if (m_host && m_host->m_hWnd) m_host->DestroyWindow();
        m_host.reset();
        KvaSetMessageBoxHook(m_previousBoxHook);
        // The switches are globals that Apply changes, so they are put back here: the SSO switch
        // to 0, the others to 1.
        for (const CcxSwitch& entry : kCcxSwitches) entry.value->store(entry.value == &g_bDisableSso ? 0 : 1);
        XpTest::TearDown();
    }
    HWND Item(int id) const { return ::GetDlgItem(m_page->m_hWnd, id); }
    std::string Text(int id) const
    {
        char text[100] = {};
        ::GetWindowTextA(Item(id), text, sizeof text);
        return text;
    }
    // SendMessage returns only after the page has handled the click, so a test can check the
    // result on the next line.
    void Click(int id) const
    {
        m_page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    }

    TestIniFiles m_ini;
    std::unique_ptr<HostWindow> m_host;
    std::unique_ptr<CWLanCCX> m_page;
    KvaMessageBoxHook m_previousBoxHook = nullptr;
};

} // namespace

TEST_F(CcxPageTest, SliderRunsFromZeroAndShowsDriverPowers)
{
    KeepWindowPicture(m_page->m_hWnd, "xp_ccx_page");
    EXPECT_EQ(0, ::SendMessageA(Item(IDC_XP_CCX_TXPOWER_SLIDER), TBM_GETRANGEMIN, 0, 0));
    EXPECT_EQ(25, ::SendMessageA(Item(IDC_XP_CCX_TXPOWER_SLIDER), TBM_GETRANGEMAX, 0, 0));
    EXPECT_EQ("-5", Text(IDC_XP_CCX_TXPOWER_MIN));
    EXPECT_EQ("20", Text(IDC_XP_CCX_TXPOWER_MAX));
    EXPECT_EQ("17", Text(IDC_XP_CCX_TXPOWER_EDIT)) << "the driver's power at start";
    // The slider holds the power plus the offset: 17 + 5 = 22.
    EXPECT_EQ(22, ::SendMessageA(Item(IDC_XP_CCX_TXPOWER_SLIDER), TBM_GETPOS, 0, 0));

    ::SetFocus(Item(IDC_XP_CCX_TXPOWER_SLIDER));
    ::SendMessageA(Item(IDC_XP_CCX_TXPOWER_SLIDER), TBM_SETPOS, TRUE, 7);
    // The draw notice is handed to the page directly, without waiting for a repaint. Position 7
    // less the offset 5 must then show as 2.
    NMHDR header = {Item(IDC_XP_CCX_TXPOWER_SLIDER), IDC_XP_CCX_TXPOWER_SLIDER, static_cast<UINT>(NM_CUSTOMDRAW)};
    LRESULT result = 1;
    m_page->OnSliderDraw(&header, &result);
    EXPECT_EQ("2", Text(IDC_XP_CCX_TXPOWER_EDIT));
    EXPECT_EQ("2", Text(IDC_XP_CCX_TXPOWER_VALUE));
}

TEST_F(CcxPageTest, ApplySendsTheFastVersionEveryTimeAndWritesTheSwitches)
{
    ::CheckDlgButton(m_page->m_hWnd, IDC_XP_CCX_FAST_V1A, BST_UNCHECKED);
    ::CheckDlgButton(m_page->m_hWnd, IDC_XP_CCX_AID_ERROR_MESSAGE, BST_UNCHECKED);
    ::CheckDlgButton(m_page->m_hWnd, IDC_XP_CCX_DISABLE_SSO, BST_CHECKED);
    Click(IDC_XP_CCX_APPLY);
    // The second click changes nothing on the page, yet the driver must get the version again: two
    // calls, both with 0 for the unchecked box.
    Click(IDC_XP_CCX_APPLY);
    EXPECT_EQ(2, CountCalls("ZX_SetEapFastVersion(0)")) << JournalText();
    EXPECT_EQ(0, g_bShowAidErrorMessage.load());
    EXPECT_EQ(1, g_bDisableSso.load());
    char text[10] = {};
    // The size goes in as the room in the buffer.
    DWORD size = sizeof text;
    ReadAppRegString(kAppRegKey, "ShowAidErrorMessage", text, &size);
    EXPECT_STREQ("0", text);
}

TEST_F(CcxPageTest, PowerOutsideTheDriversRangeIsRefusedAndNotSent)
{
    // One text above the maximum of 20, one just below the minimum of -5 and one that is no
    // number.
    const char* const refused[] = {"40", "-6", "ten"};
    for (const char* text : refused) {
        RecordedBoxes().clear();
        ::SetWindowTextA(Item(IDC_XP_CCX_TXPOWER_EDIT), text);
        Click(IDC_XP_CCX_SET_POWER);
        EXPECT_EQ(1u, RecordedBoxes().size()) << text;
        // The journal is not cleared between the texts, so 0 means that none of them has reached
        // the driver so far.
        EXPECT_EQ(0, CountCalls("ZX_CCX_SetTpower")) << text;
    }
    ::SetWindowTextA(Item(IDC_XP_CCX_TXPOWER_EDIT), "-3");
    Click(IDC_XP_CCX_SET_POWER);
    // The edit takes the driver's power and not the slider position, so -3 is sent without the
    // offset.
    EXPECT_EQ(1, CountCalls("ZX_CCX_SetTpower(-3)")) << JournalText();
    EXPECT_EQ(-3, ZX_CCX_GetTpower());
}
