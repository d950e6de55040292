// The wizard sheet on the system property sheet: pages from templates, their notifications,
// the sheet's own map seeing Back and Next first, the posted buttons, and the virtual
// DestroyWindow at the end while the pages still exist.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/CPropertySheet.h"
#include "classlib/DialogTemplate.h"
#include "classlib/tests/ModalLoopBoundCheck.h"
#include "classlib/tests/TestSupport.h"

namespace {

// The one record that pages and sheet append to, in call order, so that a test can compare the
// whole sequence; SetUp empties it.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// A page that logs each notification as its name and a word, such as "p0 next", so one list shows
// how the calls to several pages and to the sheet interleave. It lets every step go ahead except
// leaving the page, which m_allowLeave decides.
class TestPage : public CPropertyPage {
public:
    explicit TestPage(const char* name)
        : CPropertyPage(0u), m_name(name), m_template("", WS_CHILD | WS_CAPTION | DS_CONTROL, 0, 0, 200, 100)
    {
        // The control goes in before the template is handed over, and the template is a member, so
        // it lives as long as the page that is made from it.
        m_template.AddControl("STATIC", name, 1000, 0, 7, 7, 100, 10);
        InitModalIndirect(m_template.Get());
    }
    BOOL OnInitDialog() override
    {
        Log().push_back(m_name + " init");
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override
    {
        Log().push_back(m_name + " set");
        return TRUE;
    }
    BOOL OnKillActive() override
    {
        Log().push_back(m_name + " kill");
        return m_allowLeave;
    }
    LRESULT OnWizardNext() override
    {
        Log().push_back(m_name + " next");
        return 0;
    }
    LRESULT OnWizardBack() override
    {
        Log().push_back(m_name + " back");
        return 0;
    }
    BOOL OnWizardFinish() override
    {
        Log().push_back(m_name + " finish");
        return TRUE;
    }
    void OnReset() override { Log().push_back(m_name + " reset"); }

    std::string m_name;
    BOOL m_allowLeave = TRUE;

private:
    KvaDialogTemplate m_template;
};

// A wizard of three pages that are its own members and log as p0, p1 and p2. Its map handlers log
// a Back or Next before the page hears of it, and its DestroyWindow override notes whether the
// windows still exist at that point.
class TestSheet : public CPropertySheet {
public:
    TestSheet() : CPropertySheet("Test Wizard"), first("p0"), second("p1"), third("p2")
    {
        AddPage(&first);
        AddPage(&second);
        AddPage(&third);
        SetWizardMode();
    }
    BOOL DestroyWindow() override
    {
        // Has to be read before the base call, which takes the windows down. The first page is the
        // one looked at because a page gets its window only when it is first shown, and the wizard
        // opens on this one.
        pagesAliveAtDestroy = first.m_hWnd && ::IsWindow(first.m_hWnd) && ::IsWindow(m_hWnd);
        Log().push_back("sheet destroy");
        return CPropertySheet::DestroyWindow();
    }
    BOOL OnInitDialog() override
    {
        Log().push_back("sheet init");
        return CPropertySheet::OnInitDialog();
    }
    void OnNext()
    {
        // The command has not been passed on yet, so the index is still that of the page being
        // left: Next on p0 logs "sheet next at 0".
        Log().push_back("sheet next at " + std::to_string(GetActiveIndex()));
        // Passes the command on to the system sheet, which notifies the page and turns to the
        // next; without this the click would end here.
        Default();
    }
    void OnBack()
    {
        Log().push_back("sheet back at " + std::to_string(GetActiveIndex()));
        Default();
    }

    TestPage first, second, third;
    bool pagesAliveAtDestroy = false;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestSheet, CPropertySheet)
    ON_COMMAND(ID_WIZNEXT, OnNext)
    ON_COMMAND(ID_WIZBACK, OnBack)
END_MESSAGE_MAP()

bool ButtonEnabled(CPropertySheet& sheet, int id)
{
    // Visibility counts as well as the enabled state, because a wizard hides the buttons it has no
    // use for; IsWindowVisible also needs the sheet itself to be shown.
    HWND button = ::GetDlgItem(sheet.m_hWnd, id);
    return button && ::IsWindowEnabled(button) && ::IsWindowVisible(button);
}

// What the running test does in place of a user, called by RunDriver on the live sheet. The
// lambdas stored here refer to locals of their test, so each test must assign its own before
// DoModal.
std::function<void(CPropertySheet&)>& Driver()
{
    static std::function<void(CPropertySheet&)> driver;
    return driver;
}

void RunDriver(CPropertySheet& sheet) { Driver()(sheet); }

class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureCommonControls();
        Log().clear();
        m_previous = KvaSetPropertySheetHook(&RunDriver);
    }
    void TearDown() override { KvaSetPropertySheetHook(m_previous); }
    KvaPropertySheetHook m_previous = nullptr;
};

TEST_F(PropertySheetTest, NextAndBackReachTheSheetFirstThenThePages)
{
    TestSheet sheet;
    Driver() = [&](CPropertySheet& s) {
        PumpMessages();
        EXPECT_EQ(0, s.GetActiveIndex());
        EXPECT_EQ(&sheet.first, CWnd::FromHandlePermanent(sheet.first.m_hWnd)) << "the page object took its window";
        EXPECT_EQ(&sheet, sheet.first.GetSheet());
        // The request is only posted, so the messages must be pumped before a click can count on
        // the buttons.
        s.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
        PumpMessages();
        Log().push_back("--");
        s.ClickButton(ID_WIZNEXT);
        PumpMessages();
        EXPECT_EQ(1, s.GetActiveIndex());
        s.ClickButton(ID_WIZBACK);
        PumpMessages();
        EXPECT_EQ(0, s.GetActiveIndex());
        Log().push_back("--");
        s.ClickButton(IDCANCEL);
        PumpMessages();
    };
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    // The marks split the log into opening, turning and closing. Going back to p0 gives a "set"
    // but no second "init", since its window was kept. Cancel resets the two pages that were made;
    // p2 was never shown and logs nothing.
    const std::vector<std::string> expected = {"p0 init",  "p0 set",       "sheet init", "--",     "sheet next at 0",
                                               "p0 next",  "p0 kill",      "p1 init",    "p1 set", "sheet back at 1",
                                               "p1 back",  "p1 kill",      "p0 set",     "--",     "p0 reset",
                                               "p1 reset", "sheet destroy"};
    EXPECT_EQ(expected, Log());
    EXPECT_TRUE(sheet.pagesAliveAtDestroy);
    EXPECT_EQ(nullptr, sheet.m_hWnd);
}

TEST_F(PropertySheetTest, APageThatRefusesToBeLeftStays)
{
    TestSheet sheet;
    // Next gets as far as asking p0 to let go and stops there. Cancel does not ask OnKillActive,
    // so the sheet can still be ended.
    sheet.first.m_allowLeave = FALSE;
    Driver() = [&](CPropertySheet& s) {
        s.SetWizardButtons(PSWIZB_NEXT);
        PumpMessages();
        s.ClickButton(ID_WIZNEXT);
        PumpMessages();
        EXPECT_EQ(0, s.GetActiveIndex());
        EXPECT_EQ(nullptr, sheet.second.m_hWnd) << "the next page was never made";
        s.ClickButton(IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
}

TEST_F(PropertySheetTest, TheLastPostedButtonsWinAndFinishEndsTheSheet)
{
    TestSheet sheet;
    Driver() = [&](CPropertySheet& s) {
        // Both requests are waiting when the pump runs, and the second replaces the first instead
        // of adding to it: Back, wanted only by the first, ends up off.
        s.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
        s.SetWizardButtons(PSWIZB_FINISH);
        PumpMessages();
        EXPECT_FALSE(ButtonEnabled(s, ID_WIZBACK));
        EXPECT_TRUE(ButtonEnabled(s, ID_WIZFINISH));
        // The same with 0 as the last value, which leaves neither Back nor Next usable.
        s.SetWizardButtons(PSWIZB_FINISH);
        s.SetWizardButtons(0);
        PumpMessages();
        EXPECT_FALSE(ButtonEnabled(s, ID_WIZNEXT));
        EXPECT_FALSE(ButtonEnabled(s, ID_WIZBACK));
        // The 0 above took Finish away too, so it is asked for again before the click.
        s.SetWizardButtons(PSWIZB_FINISH);
        PumpMessages();
        Log().clear();
        s.ClickButton(ID_WIZFINISH);
    };
    EXPECT_EQ(ID_WIZFINISH, sheet.DoModal());
    // The log was cleared just before the click, so this is all that Finish causes: no "kill" and
    // no "reset".
    EXPECT_EQ((std::vector<std::string>{"p0 finish", "sheet destroy"}), Log());
    EXPECT_TRUE(sheet.pagesAliveAtDestroy);
}

// A sheet that nothing ends: past the modal-loop bound its handler hears of the sheet, and DoModal
// returns -1 with the sheet gone, its own DestroyWindow having run while the pages still existed.
// Without the bound the watchdog cancels it and fails the test.
TEST_F(PropertySheetTest, ASheetThatNothingEndsEndsAtTheBoundAndItsHandlerHearsOfIt)
{
    ASSERT_TRUE(g_modalLoopsBounded);
    ShortModalLoopBound bound;
    TestSheet sheet;
    HWND shown = nullptr;
    // Notes the handle and clicks nothing, so the loop is left running. The copy is needed because
    // m_hWnd is null again once DoModal returns.
    Driver() = [&](CPropertySheet& s) { shown = s.m_hWnd; };
    // Declared after the sheet and so destroyed before it: the timer is gone before the sheet its
    // lambda refers to. It fires at 10000 ms, long after the 300 ms bound.
    ModalLoopWatchdog watchdog([&] { sheet.ClickButton(IDCANCEL); });
    ASSERT_TRUE(watchdog.armed());
    const INT_PTR result = sheet.DoModal();
    EXPECT_EQ(-1, result) << "neither Finish nor Cancel";
    ASSERT_NE(nullptr, shown);
    // Exactly one entry: the handler heard of this sheet once and of no other window.
    EXPECT_EQ(std::vector<HWND>{shown}, bound.overdueWindows());
    EXPECT_FALSE(::IsWindow(shown)) << "the sheet's window went with the loop";
    EXPECT_EQ(nullptr, sheet.m_hWnd);
    EXPECT_TRUE(sheet.pagesAliveAtDestroy);
    EXPECT_EQ((std::vector<std::string>{"p0 init", "p0 set", "sheet init", "sheet destroy"}), Log())
        << "no page heard of a Cancel or a Finish";
}

} // namespace
