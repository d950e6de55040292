// The XP edition's classic frame and easy set-up wizard whole (shell/tests/ClassicWindowsFit.h):
// on the reference screen, and at 120 and 144 DPI, where the edition lays its dialogs out at the
// screen's DPI.
#include <objidl.h>

#include <gdiplus.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/FeatureSwitches.h"
#include "classlib/CDialog.h"
#include "classlib/MessageBox.h"
#include "shell/tests/ClassicWindowsFit.h"
#include "wizards/EzsetupPageIds.h"
#include "xp/tests/XpFrameTestSupport.h"

namespace {

using namespace xptest;

// Each page the wizard shows is looked at, then left as `leave` says for its template (a page
// without one is cancelled).
struct WizardWalk {
    // Keyed by dialog template. An entry also decides whether the page is created at all.
    std::map<UINT, std::function<void(CDialog&)>> leave;
    // Filled before a page is created, and kept over all runs of the wizard in a test.
    std::set<UINT> shown;
    std::vector<std::string> faults;
};
// The modal hook is a plain function without a context argument, so it reaches the running test's
// walk through this pointer. Null outside a test.
WizardWalk* g_walk = nullptr;

// Called for a modal dialog before it is created and again once it exists. The first call notes
// the template and decides whether it runs; the later one inspects the page and then leaves it.
INT_PTR Walk(CDialog& dialog, KvaModalStage stage)
{
    if (!g_walk) return IDCANCEL;
    const UINT id = dialog.GetTemplateId();
    if (stage == KvaModalStage::BeforeCreate) {
        g_walk->shown.insert(id);
        // Cancelling here means that a page without an entry never gets a window.
        return g_walk->leave.count(id) ? KVA_MODAL_RUN : IDCANCEL;
    }
    classicfit::WizardPageFaults(dialog, g_walk->faults);
    // The entry is sure to exist, since a page without one was turned away before creation. An
    // empty function would throw here.
    g_walk->leave[id](dialog);
    // A result still at -1 means that the action did not close the page. Cancelling it keeps the
    // test from waiting in a modal loop for a user.
    return dialog.GetModalResult() == -1 ? IDCANCEL : KVA_MODAL_RUN;
}

void Click(CDialog& dialog, int id)
{
    // Sends the notification a button gives its parent, so the handler has run by the time this
    // returns.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id)));
}

std::function<void(CDialog&)> ClickOn(std::vector<int> ids)
{
    // The list is captured by value because the returned function runs long after the argument is
    // gone.
    return [ids](CDialog& dialog) {
        for (int id : ids) Click(dialog, id);
    };
}

// Chooses an item of a list of the page, as the user's choice would, and goes on.
std::function<void(CDialog&)> ChooseAndGoOn(int comboId, const char* item)
{
    return [comboId, item](CDialog& dialog) {
        HWND combo = ::GetDlgItem(dialog.m_hWnd, comboId);
        // A start index of -1 searches the list from its top.
        const LRESULT index =
            ::SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item));
        // A missing item returns from the lambda without a click, so the page stays open and the
        // walk cancels it.
        ASSERT_NE(CB_ERR, index) << item;
        ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // CB_SETCURSEL sends no notification of its own, so the page would not learn of the choice
        // without this message.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
        Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
    };
}

class XpClassicWindows : public XpFrameTest {
protected:
    void SetUp() override
    {
        XpFrameTest::SetUp();
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_gdiplus, &input, nullptr);
        RecordedBoxes().clear();
        RecordedBoxAnswer() = IDOK;
        m_previousBoxHook = KvaSetMessageBoxHook(RecordMessageBox);
        m_previousModalHook = KvaSetModalDialogHook(Walk);
        g_walk = &m_walk;
    }
    // The hooks come off before the frame closes, and GDI+ is shut down last, after the windows
    // that may draw with it.
    void TearDown() override
    {
        g_walk = nullptr;
        KvaSetModalDialogHook(m_previousModalHook);
        KvaSetMessageBoxHook(m_previousBoxHook);
        XpFrameTest::TearDown();
        Gdiplus::GdiplusShutdown(m_gdiplus);
    }

    WizardWalk m_walk;
    ULONG_PTR m_gdiplus = 0;
    KvaMessageBoxHook m_previousBoxHook = nullptr;
    KvaModalDialogHook m_previousModalHook = nullptr;
};

TEST_F(XpClassicWindows, EveryControlOfTheDialogBarAndOfEveryPageFitsWithinIt)
{
    ASSERT_NE(nullptr, OpenXp());
    m_frame->ShowFrame(true);
    PumpMessages();
    // Filled in by the call below. It guards against an empty fault list that only means no page
    // was looked at.
    int pages = 0;
    for (const std::string& fault : classicfit::FrameFaults(*m_frame, pages)) ADD_FAILURE() << fault;
    EXPECT_GE(pages, 5) << "the station's tabs are built";
    m_frame->ShowFrame(false);
}

// Through the station branch (the network list, then the TCP/IP page) and the access point's for
// a normal and an advanced user.
TEST_F(XpClassicWindows, EveryPageOfTheEasySetupWizardIsWhole)
{
    ASSERT_NE(nullptr, OpenXp());
    // Two of the three branches choose the access point mode, so it is enabled before the wizard
    // opens.
    g_bApModeEnabled = 1;
    const auto leaveNetworkPage = [](CDialog& dialog) {
        // Waits, with messages running, until the page enables its Cancel button, and only then
        // ends the page with the Next button's result.
        ASSERT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, IDCANCEL)) != 0; }));
        dialog.EndDialog(IDC_BUTTON_EZSETUP_NEXT);
    };
    // One map serves both users. The entries for pages that a user is not shown simply stay
    // unused.
    const auto accessPoint = [](int user) {
        return std::map<UINT, std::function<void(CDialog&)>>{
            {IDD_EZSETUP_OPMODE, ClickOn({IDC_EZ_MODE_AP, IDC_BUTTON_EZSETUP_NEXT})},
            {IDD_EZSETUP_AP_USERMODE, ClickOn({user, IDC_BUTTON_EZSETUP_NEXT})},
            {IDD_EZSETUP_AP_NSET, ChooseAndGoOn(IDC_EZ_AP_ENCRYPTION, "WEP")},
            {IDD_EZSETUP_AP_ASET, ChooseAndGoOn(IDC_EZ_AP_AUTH, "Shared Key")},
            {IDD_EZSETUP_AP_KEY,
             [](CDialog& dialog) {
                 ::SetDlgItemTextA(dialog.m_hWnd, IDC_EZ_KEY, "ABCDE");
                 // The five characters typed above are the length of a 40-bit WEP key.
                 Click(dialog, IDC_BUTTON_EZSETUP_NEXT);
             }},
            {IDD_EZSETUP_AP_SHOWINFO, ClickOn({IDC_BUTTON_EZSETUP_NEXT})},
            {IDD_EZSETUP_AP_INETLIST, [](CDialog& dialog) { dialog.EndDialog(IDC_BUTTON_EZSETUP_NEXT); }},
            {IDD_EZSETUP_AP_FIN, ClickOn({IDOK})},
        };
    };
    const std::map<UINT, std::function<void(CDialog&)>> branches[] = {
        {{IDD_EZSETUP_OPMODE, ClickOn({IDC_BUTTON_EZSETUP_NEXT})},
         {IDD_EZSETUP_NETWORK, leaveNetworkPage},
         {IDD_EZSETUP_TCPIP, ClickOn({IDOK})}},
        accessPoint(IDC_EZ_USER_NORMAL),
        accessPoint(IDC_EZ_USER_ADVANCED),
    };
    for (const auto& branch : branches) {
        // Only the actions change from branch to branch; the pages seen and the faults add up over
        // all three.
        m_walk.leave = branch;
        Command(ID_VIZED);
        // A run may have started a mode switch, which has to finish before the next run opens the
        // wizard.
        for (HANDLE idle : {SWtoStationIdleEvent.m_hObject, SWtoAPIdleEvent.m_hObject}) modetest::WaitIdle(idle);
    }
    for (UINT id : classicfit::WizardTemplates()) EXPECT_TRUE(m_walk.shown.count(id)) << "page " << id << " not seen";
    for (const std::string& fault : m_walk.faults) ADD_FAILURE() << fault;
}

} // namespace
