/*
 * Calls the survey function directly on the test's own thread, against the simulated adapter, and
 * reads the result back from real list and button windows. The function finds its page through
 * g_shellServices, where the test installs a callback that answers with the records, list, dialog
 * and filter of the page behind g_page. Both globals are shared state: they are set before the
 * first run and put back at the end. The same windows serve all the cases, so each round first
 * resets the records and buttons.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/SharedStateReset.h"
#include "base/ShellServices.h"
#include "classlib/tests/TestSupport.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "station/SiteSurveyThread.h"

// The easy-setup wizard's scan on a stand-in network page: the list it fills for each kind
// filter, and the buttons it enables again.
namespace {

struct StandInPage {
    SiteSurveyRecord records[kEzSurveyCapacity];
    HWND dialog = nullptr;
    HWND list = nullptr;
    int filter = kEzKindInfrastructure;
};
StandInPage* g_page = nullptr;

std::vector<std::string> Rows(HWND list)
{
    std::vector<std::string> rows;
    const int count = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        char text[64] = {};
        // The zeroed item leaves iSubItem at 0, so the text read is that of the first column. The
        // control writes at most cchTextMax bytes including the terminator.
        LVITEMA item = {};
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        rows.push_back(text);
    }
    return rows;
}

} // namespace

TEST(EzSurveyThread, ListsTheFilteredNetworksAndEnablesTheButtons)
{
    ResetSharedStateToStart();
    EnsureCommonControls();
    ASSERT_TRUE(SimAir_LoadScenario(nullptr));
    ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
    ASSERT_TRUE(ZX_Initialize(0));
    const ShellServices saved = g_shellServices;
    // The lambda captures nothing, so the page reaches it through g_page. For any other pointer it
    // returns false and leaves the target untouched.
    g_shellServices.ezNetworkScanTarget = [](void* page, EzNetworkScanTarget* target) {
        if (page != g_page) return false;
        target->records = g_page->records;
        target->list = g_page->list;
        target->kindFilter = g_page->filter;
        target->dialog = g_page->dialog;
        return true;
    };
    HostWindow host;
    StandInPage page;
    g_page = &page;
    page.dialog = host.m_hWnd;
    page.list = ::CreateWindowA(WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 300, 200, host.m_hWnd, nullptr, nullptr,
                                nullptr);
    for (int column = 0; column < 4; ++column) {
        LVCOLUMNA c = {};
        c.mask = LVCF_WIDTH;
        c.cx = 60;
        ::SendMessageA(page.list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c));
    }
    // The child window's ID travels in the menu parameter; it is what lets a button be found from
    // the dialog handle alone.
    HWND next = ::CreateWindowA("BUTTON", "Next", WS_CHILD | WS_DISABLED, 0, 0, 10, 10, host.m_hWnd,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEzButtonNext)), nullptr, nullptr);
    HWND back = ::CreateWindowA("BUTTON", "Back", WS_CHILD | WS_DISABLED, 0, 0, 10, 10, host.m_hWnd,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEzButtonBack)), nullptr, nullptr);

    struct Case {
        int filter;
        BYTE apModeEnabled;
        std::vector<std::string> rows;
        bool next;
    } const cases[] = {
        {kEzKindInfrastructure,
         0,
         {"KvaOffice", "KvaLegacy", "", "KvaHome", "KvaRouterWPS", "KvaLab", "KvaCafe", "KvaCorp"},
         true},
        {kEzKindAdhoc, 0, {"KvaPeer"}, true},
        {kEzKindAll, 1, {}, false},
        {7, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        page.filter = c.filter;
        g_bApModeEnabled = c.apModeEnabled;
        // Records left by the former case would otherwise look like results of this one, and a
        // zeroed array would hide a field that is read before it is set.
        std::memset(page.records, 0xCC, sizeof page.records);
        ::EnableWindow(next, FALSE);
        ::EnableWindow(back, FALSE);
        EXPECT_EQ(0u, EzSurveyThread(&page));
        EXPECT_EQ(c.rows, Rows(page.list));
        EXPECT_EQ(c.next, ::IsWindowEnabled(next) != FALSE);
        EXPECT_TRUE(::IsWindowEnabled(back));
    }
    // This has to run while g_page still points at the page. Once g_page is null, a null argument
    // would match it and the callback would read through a null pointer.
    EXPECT_EQ(0u, EzSurveyThread(nullptr)) << "not a network page: nothing happens";
    g_page = nullptr;
    g_shellServices = saved;
    ResetSharedStateToStart();
}
