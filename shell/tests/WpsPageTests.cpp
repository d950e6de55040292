// The WPS page, the access-point selection, the external-registrar dialogs and the
// simple-config page on their templates over the simulated adapter. Nested modal dialogs are
// driven through the modal-dialog hook; timers are played by sending their ticks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/OsVersion.h"
#include "base/SharedStateReset.h"
#include "base/ShellServices.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/CDialog.h"
#include "classlib/CRegKey.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "station/LinkThread.h"
#include "station/ProfileStore.h"
#include "station/WLanProfilePage.h"
#include "station/tests/LinkTestSupport.h"
#include "wpsap/WLanNormalSCPage.h"
#include "wpsap/WLanNscPbcPage.h"
#include "wpsap/WLanNscPinPage.h"
#include "wpsap/WLanNscRegCfgPage.h"
#include "wpsap/WLanNscRegSecInput.h"
#include "wpsap/WLanNscRegistrarSelect.h"
#include "wpsap/WLanNscSelectApPage.h"
#include "wpsap/WLanSimpleConfigPage.h"
#include "wpsap/WpsDefinitions.h"
#include "wpsap/WpsPageIds.h"

using namespace linktest;

namespace {

// Holds one message box as RecordBox received it. Text and caption are copied into strings, so a
// test can still compare them after the code that raised the box has given up its buffers.
struct Box {
    std::string text, caption;
    UINT type;
};
std::vector<Box> g_boxes;
// IDOK stands for agreement. RecordBox turns it into IDYES for a yes/no box and hands any other
// value back unchanged there; boxes of other types get IDOK whatever is set here.
int g_boxAnswer = IDOK;
std::vector<std::string> g_opened; // dialog classes in the order they ran
// Keyed by the dialog's exact class, so there is one driver per class and a second Drive for the
// same class replaces the first.
std::map<std::type_index, std::function<void(CDialog&)>> g_drivers;

// Takes the place of the real message box, so no test blocks on one. The answer depends on the
// button type: with g_boxAnswer at IDOK, an MB_YESNO box returns IDYES and an MB_OK box returns
// IDOK.
int RecordBox(HWND, const char* text, const char* caption, UINT type)
{
    g_boxes.push_back({text, caption, type});
    return (type & MB_TYPEMASK) == MB_YESNO ? (g_boxAnswer == IDOK ? IDYES : g_boxAnswer) : IDOK;
}

// Runs once per stage of a modal dialog. The first stage only logs the class, so TimesOpened also
// counts dialogs that have no driver; the later stage runs the driver against the created window.
INT_PTR DriveDialog(CDialog& dialog, KvaModalStage stage)
{
    const std::type_index type(typeid(dialog));
    if (stage == KvaModalStage::BeforeCreate) {
        g_opened.push_back(type.name());
        return KVA_MODAL_RUN;
    }
    auto driver = g_drivers.find(type);
    if (driver == g_drivers.end()) return IDABORT; // not driven: ends unseen
    // A driver may click a button that opens a further dialog, which enters this hook again before
    // the call returns. A driver must therefore not call Drive for its own class while it runs,
    // since that would replace the function being executed.
    driver->second(dialog);
    // A result of -1 means that nobody has ended the dialog. It is then aborted, so a driver that
    // leaves its dialog open cannot hang the test; otherwise the dialog keeps the result it was
    // ended with.
    return dialog.GetModalResult() == -1 ? IDABORT : KVA_MODAL_RUN;
}

// Stores the driver behind a wrapper that takes the base class. The static_cast holds because
// DriveDialog finds the wrapper only when the dialog's exact type is T. Drivers mostly capture
// test locals by reference, so those locals must outlive the dialog's run.
template <class T>
void Drive(std::function<void(T&)> fn)
{
    g_drivers[std::type_index(typeid(T))] = [fn](CDialog& d) { fn(static_cast<T&>(d)); };
}

// Compares the logged type names with the name of T, so a derived class is not counted as its
// base.
template <class T>
int TimesOpened()
{
    int n = 0;
    for (const std::string& name : g_opened) n += name == typeid(T).name();
    return n;
}

// Delivers the ticks synchronously: each handler has finished before the next tick goes out and
// before Tick returns. No timer has to be armed for this, so a tick arriving by itself does not
// prove that the window set one.
void Tick(CWnd& window, UINT_PTR id, int times = 1)
{
    for (int i = 0; i < times; ++i) window.SendMessage(WM_TIMER, id, 0);
}

std::string ItemText(HWND window, int id)
{
    char text[512];
    // The buffer starts out non-zero so that text the call leaves unwritten cannot pass for an
    // empty string. The last byte is zeroed after the read, which keeps the string constructor
    // inside the array.
    std::memset(text, 0xCC, sizeof text);
    ::GetDlgItemTextA(window, id, text, sizeof text);
    text[sizeof text - 1] = 0;
    return text;
}

// Sends the notification straight to the parent without touching the button. It therefore arrives
// even when the button is disabled, and it does not flip a check box; a test has to set the check
// mark first.
void Click(CWnd& window, int id)
{
    window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window.m_hWnd, id)));
}

void Choose(CWnd& dialog, int comboId, const char* text)
{
    HWND combo = ::GetDlgItem(dialog.m_hWnd, comboId);
    // A start index of -1 searches the whole list. The match covers the full entry but ignores
    // case, and a missing entry gives a negative index, which the assertion reports with the text
    // looked for.
    const LRESULT index = ::SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    ASSERT_GE(index, 0) << text;
    ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand; without it
    // the dialog would not react to the new choice.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

bool Enabled(CWnd& window, int id) { return ::IsWindowEnabled(::GetDlgItem(window.m_hWnd, id)) != FALSE; }
bool Visible(CWnd& window, int id) { return HasVisibleStyle(::GetDlgItem(window.m_hWnd, id)); }

// Returns what follows the label, so "PIN Code :  12345670" gives "12345670". Text no longer than
// the label gives an empty string, because substr would throw for a start beyond the end.
std::string PinShown(CWnd& page)
{
    const std::string text = ItemText(page.m_hWnd, IDC_NSC_PIN_CODE);
    const std::string label = "PIN Code :  ";
    EXPECT_EQ(0u, text.find(label)) << text;
    return text.size() > label.size() ? text.substr(label.size()) : "";
}

// The survey runs in the background, so messages are pumped until it is over. A failed assertion
// here leaves only this helper, and the calling driver carries on.
void WaitForSurvey(CWLanNSC_SelectAPPage& select)
{
    ASSERT_TRUE(PumpUntil([&] { return !select.SurveyRunning(); }));
}

// Walks the rows and compares the first column with the whole SSID; the first match is selected
// and the search stops. The 64-byte buffer has room for the longest SSID of 32 characters. No
// match is recorded as a failure, but the caller continues.
void SelectRowOf(CWLanNSC_SelectAPPage& select, const char* ssid)
{
    HWND list = ::GetDlgItem(select.m_hWnd, IDC_SELECTAP_LIST);
    const int rows = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row) {
        char text[64] = {};
        LVITEMA item = {};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        if (std::string(text) != ssid) continue;
        LVITEMA state = {};
        // Only the state bits named in the mask are changed, so the row's other state stays as it
        // was.
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
        return;
    }
    ADD_FAILURE() << "no row " << ssid;
}

// Gives every test a fresh simulated adapter, private settings and a host window, with message
// boxes and modal dialogs routed to the recorders above. Tests that need the main page call
// CreatePage themselves, after they have written the UI configuration it should see.
class WpsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedStateToStart();
        ResetWpsRunState();
        SetWorkerIdleEvents();
        g_nOSVersion = kOsWin7X64;
        g_nOpMode = kOpModeStation;
        std::strcpy(g_szDriverPath, "ZXK_0012");
        EnsureCommonControls();
        // The configuration files are written before the adapter starts and before a page is
        // created, so both begin from this test's own settings.
        m_ini.WriteUiConfig("[UI Config]\n");
        m_ini.WriteStrings("");
        ASSERT_TRUE(SimAir_LoadScenario(nullptr));
        StartAdapter();
        kva::SetClockDivisor(1);
        g_boxes.clear();
        g_boxAnswer = IDOK;
        g_opened.clear();
        g_drivers.clear();
        // The hooks go in before the first window exists, so a box or dialog raised during
        // creation is caught as well. The previous hooks are kept for TearDown.
        m_previousBoxHook = KvaSetMessageBoxHook(RecordBox);
        m_previousModalHook = KvaSetModalDialogHook(DriveDialog);
        m_savedServices = g_shellServices;
        // Replaces the tab switch with a function that does nothing, as these tests have no
        // surrounding shell. The services saved one step earlier are put back in TearDown.
        g_shellServices.selectSetViewTab = [](int, int) {};
        m_host = std::make_unique<HostWindow>(700, 500);
        m_profiles = std::make_unique<CWLanProfilePage>();
        ASSERT_TRUE(m_profiles->CreatePage(m_host.get()));
        // Cleared last, so that CountCalls sees what the test does and not the adapter start or
        // the creation of the profile page.
        SimAir_ClearJournal();
    }
    void TearDown() override
    {
        // Background work has to end before anything is torn down: the link thread, the profile
        // writer and the access-point survey could otherwise still use windows and shared state
        // that the next steps remove.
        EXPECT_TRUE(linktest::LinkThreadStops());
        EXPECT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
        EXPECT_TRUE(PumpUntil([] { return !g_bWpsApSurveyRunning; }));
        // Each window is destroyed before its object, and the pages go before the host they were
        // created on. The handle check covers pages that a test never created or has already
        // destroyed.
        if (m_page && m_page->m_hWnd) m_page->DestroyWindow();
        if (m_simple && m_simple->m_hWnd) m_simple->DestroyWindow();
        if (m_profiles && m_profiles->m_hWnd) m_profiles->DestroyWindow();
        m_page.reset();
        m_simple.reset();
        m_profiles.reset();
        m_host.reset();
        g_shellServices = m_savedServices;
        // The hooks are restored only after the windows are gone, so a box raised while a page is
        // being destroyed still goes to the recorder instead of blocking.
        KvaSetModalDialogHook(m_previousModalHook);
        KvaSetMessageBoxHook(m_previousBoxHook);
        g_drivers.clear();
        ResetWpsRunState();
        ResetSharedStateToStart();
        // Clears what the test left under its private registry key. If the key cannot be opened,
        // this step is skipped without failing the test.
        CRegKey folder;
        if (folder.Open(HKEY_LOCAL_MACHINE, m_registry.Subkey(), KEY_ALL_ACCESS) == ERROR_SUCCESS)
            folder.RecurseDeleteKey("");
        PumpMessages();
    }
    // Has to follow each scenario load, as the tests here do. An assertion returns early, so the
    // initialized flag is set only when both calls have succeeded.
    static void StartAdapter()
    {
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        bProtocolDriverInitialized = 1;
    }
    // Writes the scenario into the test's own folder, loads it and starts the adapter on it. The
    // journal is cleared afterwards, so the calls of the restart do not enter the counts.
    void LoadScenario(const char* name, const char* text)
    {
        m_ini.folder().write(name, text);
        ASSERT_TRUE(SimAir_LoadScenario(m_ini.folder().file(name).c_str()));
        StartAdapter();
        SimAir_ClearJournal();
    }
    void CreatePage()
    {
        // Assigning the new page deletes the previous object. A test that calls this repeatedly
        // destroys the old window first.
        m_page = std::make_unique<CWLanNormalSCPage>();
        ASSERT_TRUE(m_page->CreatePage(m_host.get()));
    }
    // Lets the simulated connection finish and then checks the link. Only the low byte of the
    // status is tested. The journal is cleared so that the connection's own calls do not show up
    // in later counts.
    void LinkTo(const char* ssid)
    {
        ASSERT_TRUE(ZX_SetSSID(ssid));
        SimAir_Settle();
        ASSERT_TRUE(ZX_GetStatusMediaStatus() & 0xFF);
        SimAir_ClearJournal();
    }
    std::vector<ProfileRecord> Stored()
    {
        // Profiles are written in the background, so reading without this wait could return the
        // list from before the write. The buffer is then cut down to the number of records loaded.
        EXPECT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
        std::vector<ProfileRecord> records(kMaxProfiles);
        records.resize(static_cast<size_t>(LoadProfileList(records.data(), kMaxProfiles)));
        return records;
    }

    // Members are destroyed in reverse order, so the registry key and the configuration files
    // declared first outlast the pages that follow.
    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    std::unique_ptr<HostWindow> m_host;
    std::unique_ptr<CWLanProfilePage> m_profiles;
    std::unique_ptr<CWLanNormalSCPage> m_page;
    std::unique_ptr<CWLanSimpleConfigPage> m_simple;
    KvaMessageBoxHook m_previousBoxHook = nullptr;
    KvaModalDialogHook m_previousModalHook = nullptr;
    ShellServices m_savedServices;
};

} // namespace

TEST_F(WpsPageTest, SwitchesShowTheRegistrarGroupAndTheTypedPinBox)
{
    struct Case {
        const char* ini;
        // The two switches differ in the values they accept: the registrar group is shown for 1
        // and also for 2, while the typed-PIN check box is shown for 1 but stays hidden for 2. A
        // missing key counts as off for both.
        bool registrar, pinFromAp;
    } const cases[] = {{"[UI Config]\n", false, false},
                       {"[UI Config]\nExternal_Registrar_SHOW=0\nInput_PIN_from_AP_SHOW=2\n", false, false},
                       {"[UI Config]\nExternal_Registrar_SHOW=1\nInput_PIN_from_AP_SHOW=1\n", true, true},
                       {"[UI Config]\nExternal_Registrar_SHOW=2\nInput_PIN_from_AP_SHOW=0\n", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        m_ini.WriteUiConfig(c.ini);
        CreatePage();
        for (int id : {IDC_NSC_REG_GROUP, IDC_NSC_REG_HELP, IDC_NSC_REG_BUTTON})
            EXPECT_EQ(c.registrar, Visible(*m_page, id)) << id;
        EXPECT_EQ(c.pinFromAp, Visible(*m_page, IDC_NSC_PIN_FROM_AP));
        // The edit box is hidden even where its check box is shown, because nobody has ticked it
        // yet.
        EXPECT_FALSE(Visible(*m_page, IDC_NSC_AP_PIN_EDIT));
        EXPECT_EQ("Wi-Fi Protected Setup", ItemText(m_page->m_hWnd, IDC_NSC_TITLE));
        m_page->DestroyWindow();
    }
}

// Creating the page already produces a PIN, and hiding and showing it again produces the next one.
// The PIN on screen and the one in g_szWpsPin must be the same, since the exchange uses the
// global.
TEST_F(WpsPageTest, EveryShowMakesANewPinUnlessTheInterfaceIsBusy)
{
    CreatePage();
    const std::string first = PinShown(*m_page);
    ASSERT_EQ(8u, first.size());
    EXPECT_STREQ(first.c_str(), g_szWpsPin);
    m_page->ShowWindow(SW_HIDE);
    m_page->ShowWindow(SW_SHOW);
    const std::string second = PinShown(*m_page);
    EXPECT_NE(first, second);
    // The eighth digit of a WPS PIN is a checksum over the first seven, so a generated PIN has to
    // satisfy it as well as have the right length.
    EXPECT_TRUE(ZX_VERIFY_PIN(second.c_str()) & 0xFF);
    // The flag covers both the hide and the show and is cleared before the comparison, so the
    // expected PIN is still the second one.
    g_bUIBusy = 1;
    m_page->ShowWindow(SW_HIDE);
    m_page->ShowWindow(SW_SHOW);
    g_bUIBusy = 0;
    EXPECT_EQ(second, PinShown(*m_page));
}

TEST_F(WpsPageTest, TypedPinGoesToTheAccessPointSelectionOrIsRefused)
{
    m_ini.WriteUiConfig("[UI Config]\nInput_PIN_from_AP_SHOW=1\n");
    CreatePage();
    ::CheckDlgButton(m_page->m_hWnd, IDC_NSC_PIN_FROM_AP, BST_CHECKED);
    // Click only sends the notification, so the check mark had to be set beforehand for the page
    // to read the new state. The label then loses its generated PIN.
    Click(*m_page, IDC_NSC_PIN_FROM_AP);
    EXPECT_EQ(1, g_bWpsPinFromAp);
    EXPECT_EQ("PIN Code : ", ItemText(m_page->m_hWnd, IDC_NSC_PIN_CODE));

    // Starts as false and is set inside the driver, so the later check also fails if the selection
    // dialog never opened.
    bool buttonsOffWhileOpen = false;
    Drive<CWLanNSC_SelectAPPage>([&](CWLanNSC_SelectAPPage& d) {
        buttonsOffWhileOpen = !Enabled(*m_page, IDC_NSC_PIN_BUTTON) && !Enabled(*m_page, IDC_NSC_PBC_BUTTON);
        EXPECT_EQ(1, d.m_bPinMode);
        // The survey may finish before the dialog is ended, so it does not run on into the steps
        // that follow.
        WaitForSurvey(d);
        d.EndDialog(IDCANCEL);
    });
    // A valid PIN: 3*(1+3+5+7) + (2+4+6) = 60, a multiple of 10, so the check digit is 0.
    m_page->SetDlgItemText(IDC_NSC_AP_PIN_EDIT, "12345670");
    Click(*m_page, IDC_NSC_PIN_BUTTON);
    EXPECT_EQ(1, TimesOpened<CWLanNSC_SelectAPPage>());
    EXPECT_TRUE(g_boxes.empty()) << "no question with a typed PIN";
    EXPECT_TRUE(buttonsOffWhileOpen);
    EXPECT_STREQ("12345670", g_szWpsPin);
    EXPECT_EQ(1, CountCalls("ZX_ACM_Delete_AllProfiles"));
    EXPECT_TRUE(Enabled(*m_page, IDC_NSC_PIN_BUTTON));

    // The same seven digits with 8 in place of the check digit 0, so the PIN is refused. The
    // journal is not cleared in between; the counts staying at 1 show that the refusal comes
    // before profiles are deleted or a dialog opens.
    m_page->SetDlgItemText(IDC_NSC_AP_PIN_EDIT, "12345678");
    Click(*m_page, IDC_NSC_PIN_BUTTON);
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ("Invalid format for PIN Code", g_boxes[0].text);
    EXPECT_EQ("Error", g_boxes[0].caption);
    EXPECT_EQ("", ItemText(m_page->m_hWnd, IDC_NSC_AP_PIN_EDIT));
    EXPECT_EQ(1, TimesOpened<CWLanNSC_SelectAPPage>());
    EXPECT_EQ(1, CountCalls("ZX_ACM_Delete_AllProfiles"));
}

TEST_F(WpsPageTest, RadioOffLeavesTheThreeButtonsWithoutEffect)
{
    m_ini.WriteUiConfig("[UI Config]\nExternal_Registrar_SHOW=1\n");
    CreatePage();
    ASSERT_TRUE(SimAir_FireEvent("radio-off"));
    // Cleared after the event, so that the counts cover the three clicks alone. Click reaches the
    // page whether or not a button is enabled, so the handlers themselves must do nothing.
    SimAir_ClearJournal();
    for (int id : {IDC_NSC_PIN_BUTTON, IDC_NSC_PBC_BUTTON, IDC_NSC_REG_BUTTON}) Click(*m_page, id);
    EXPECT_EQ(0, CountCalls("ZX_ACM_Delete_AllProfiles"));
    EXPECT_TRUE(g_opened.empty());
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(WpsPageTest, PushButtonHeldOffFiveTicksAfterAnOverlap)
{
    CreatePage();
    Drive<CWLanNSC_PBCPage>([&](CWLanNSC_PBCPage& d) {
        // The outcome is set before the start tick, so the exchange started by that tick meets it.
        // Settling lets the exchange finish, and the poll tick then reads the overlap and raises
        // the box.
        ASSERT_TRUE(SimAir_FireEvent("wps-outcome overlap"));
        Tick(d, IDT_WPS_START);
        SimAir_Settle();
        Tick(d, IDT_WPS_CONNECT_POLL);
        // The page's rearm timer ticks while the dialog is open.
        Tick(*m_page, IDT_WPS_HW_REARM);
    });
    Click(*m_page, IDC_NSC_PBC_BUTTON);
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ("Session Overlap", g_boxes[0].text);
    EXPECT_EQ(0, g_bHwPbcRearm);
    EXPECT_TRUE(Enabled(*m_page, IDC_NSC_PIN_BUTTON)) << "re-enabled as the dialog ended";
    // The hold lasts through ticks 1 to 5, and the sixth tick enables the button and brings the
    // count to 0. The PIN button is not held: it is usable again as soon as the dialog has ended.
    for (int tick = 1; tick <= 5; ++tick) {
        Tick(*m_page, IDT_WPS_PBC_REENABLE);
        EXPECT_FALSE(Enabled(*m_page, IDC_NSC_PBC_BUTTON)) << "tick " << tick;
    }
    Tick(*m_page, IDT_WPS_PBC_REENABLE);
    EXPECT_TRUE(Enabled(*m_page, IDC_NSC_PBC_BUTTON));
    EXPECT_EQ(0, m_page->PbcHoldCount());
}

TEST_F(WpsPageTest, AddModeSendsTheLinkedNetworksSecurity)
{
    // The first two cases link to the same network and differ only in the stored profile: with it
    // the call carries auth=1 encryption=1, without it 0 and 0. The security sent thus comes from
    // the profile list and not from the air. The third case has no link and must be refused.
    struct Case {
        const char* ssid;
        std::vector<ProfileRecord> profiles;
        const char* config; // the start of the journal line, or null
        const char* box;
    } const cases[] = {
        {"KvaCafe", {Record("Cafe", "KvaCafe", true, 11)}, "ZX_WPS_Registrar_APConfig({ssid=\"KvaCafe\" auth=1 encryption=1", nullptr},
        {"KvaCafe", {}, "ZX_WPS_Registrar_APConfig({ssid=\"KvaCafe\" auth=0 encryption=0", nullptr},
        {"", {}, nullptr, "This device have not link to any AP!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ssid);
        // Loading the scenario anew drops the link of the previous case, which the unlinked last
        // case depends on.
        ASSERT_TRUE(SimAir_LoadScenario(nullptr));
        StartAdapter();
        // An empty vector writes a list of zero records, which removes the profile left by the
        // case before.
        ASSERT_TRUE(WriteProfile(c.profiles.data(), static_cast<int>(c.profiles.size())));
        if (*c.ssid) LinkTo(c.ssid);
        SimAir_ClearJournal();
        g_boxes.clear();
        g_opened.clear();
        // The -1 distinguishes a run dialog that never opened from one whose tick count stayed at
        // 0.
        int runTicks = -1;
        Drive<CWLanNSC_RegistrarSelect>([&](CWLanNSC_RegistrarSelect& d) {
            Click(d, IDC_REGSEL_ADD);
            EXPECT_EQ(1, g_bWpsRegistrarPinShown);
            EXPECT_TRUE(Visible(d, IDC_REGSEL_PIN_EDIT));
            d.SetDlgItemText(IDC_REGSEL_PIN_EDIT, "12345670");
            Click(d, IDC_REGSEL_NEXT);
            // A refused Next leaves the dialog open, so the driver has to close it.
            if (!c.config) d.EndDialog(IDCANCEL);
        });
        Drive<CWLanNSC_RegCfgPage>([&](CWLanNSC_RegCfgPage& d) {
            Tick(d, IDT_WPS_START);
            // Add mode passes 5 here, where configure mode passes 4, and the flag must be set
            // before the registrar call.
            EXPECT_TRUE(CallsInOrder({"ZX_Debug_Methodflag(5)", "ZX_WPS_External_Registrar_Add_New_Device"}));
            // KillTimer returns zero when the window has no timer with that id, which makes it a
            // check that none was armed.
            EXPECT_FALSE(::KillTimer(d.m_hWnd, IDT_WPS_REG_TIMEOUT)) << "add mode arms no time-out";
            // Even after a large jump of the clock, neither the poll nor the progress ticks may
            // end the dialog or raise its tick count; add mode waits until the device answers or
            // the user or an unplug ends it.
            SimAir_AdvanceClock(600000);
            Tick(d, IDT_WPS_REG_POLL, 3);
            Tick(d, IDT_WPS_REG_PROGRESS, 3);
            runTicks = d.TickCount();
            EXPECT_EQ(-1, d.GetModalResult()) << "still waiting for the device";
            EXPECT_EQ("Set Selected Registrar and wait for message ...", ItemText(d.m_hWnd, IDC_REGRUN_STATUS));
            // With the adapter marked as unplugged, a single progress tick closes the dialog. The
            // flag is cleared at once so that later code in this test does not see it.
            bIsUnplug = 1;
            Tick(d, IDT_WPS_REG_PROGRESS);
            bIsUnplug = 0;
            EXPECT_EQ(IDCANCEL, d.GetModalResult());
        });
        CWLanNSC_RegistrarSelect dialog(m_host.get());
        dialog.DoModal();
        if (c.config) {
            // The position must be 0, so the journal text has to begin with the expected part;
            // whatever arguments follow it are not compared.
            EXPECT_EQ(0u, JournalText("ZX_WPS_Registrar_APConfig").find(c.config)) << JournalText("ZX_WPS_Registrar_APConfig");
            EXPECT_EQ(1, TimesOpened<CWLanNSC_RegCfgPage>());
            EXPECT_EQ(0, runTicks);
            EXPECT_TRUE(g_boxes.empty());
        } else {
            EXPECT_EQ(0, CountCalls("ZX_WPS_Registrar_APConfig"));
            ASSERT_EQ(1u, g_boxes.size());
            EXPECT_EQ(c.box, g_boxes[0].text);
            EXPECT_EQ("Error", g_boxes[0].caption);
        }
    }
}

TEST_F(WpsPageTest, AddModeRefusesAnEnterpriseProfile)
{
    ProfileRecord corp = Record("Cafe8021x", "KvaCafe", true, 11);
    // The profile is marked as 802.1X both in its flags and in its key management suite. The PIN
    // typed below is valid, so the refusal comes from the security alone.
    corp.dwFlags |= ProfileFlags::Privacy | ProfileFlags::Ieee8021x;
    corp.dwAkmSuite = AkmSuite::Wpa28021x;
    ASSERT_TRUE(WriteProfile(&corp, 1));
    LinkTo("KvaCafe");
    Drive<CWLanNSC_RegistrarSelect>([&](CWLanNSC_RegistrarSelect& d) {
        Click(d, IDC_REGSEL_ADD);
        d.SetDlgItemText(IDC_REGSEL_PIN_EDIT, "12345670");
        Click(d, IDC_REGSEL_NEXT);
        EXPECT_EQ(-1, d.GetModalResult()) << "stays open";
        d.EndDialog(IDCANCEL);
    });
    CWLanNSC_RegistrarSelect dialog(m_host.get());
    dialog.DoModal();
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ("Security not support!!", g_boxes[0].text);
    EXPECT_EQ(0, CountCalls("ZX_WPS_Registrar_APConfig"));
}

TEST_F(WpsPageTest, EnterIsNextOnlyOnceThePinEntryShows)
{
    Drive<CWLanNSC_RegistrarSelect>([&](CWLanNSC_RegistrarSelect& d) {
        // The same message is used twice: before the PIN entry shows, Enter must not raise the
        // format box, and afterwards it must act like the Next button.
        MSG enter = {d.m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
        g_bWpsRegistrarPinShown = 0;
        d.PreTranslateMessage(&enter);
        EXPECT_TRUE(g_boxes.empty());
        Click(d, IDC_REGSEL_ADD);
        EXPECT_EQ("External Registrar input PIN Code", [&] {
            char t[128] = {};
            ::GetWindowTextA(d.m_hWnd, t, sizeof t);
            return std::string(t);
        }());
        // Four digits are too few here. The box proves that Enter ran the PIN check, and the true
        // result means that the key was consumed.
        d.SetDlgItemText(IDC_REGSEL_PIN_EDIT, "1234");
        EXPECT_TRUE(d.PreTranslateMessage(&enter));
        ASSERT_EQ(1u, g_boxes.size());
        EXPECT_EQ("Invalid format for PIN Code", g_boxes[0].text);
        d.EndDialog(IDCANCEL);
    });
    CWLanNSC_RegistrarSelect dialog(m_host.get());
    dialog.DoModal();
}

TEST_F(WpsPageTest, SecurityInputChecksTheKey)
{
    // WEP accepts 5 or 13 characters, or 10 or 26 hex digits, so 6 characters fail. A pre-shared
    // key needs at least 8 characters. At 64 it must be all hex: 64 times 'c' passes while 64
    // times 'x' gets the same message as a key of 65.
    struct Case {
        const char* auth;
        const char* encryption;
        std::string key;
        const char* box; // null: accepted
    } const cases[] = {
        {"Open", "WEP", "abcde", nullptr},
        {"Open", "WEP", "abcdefghijklm", nullptr},
        {"Open", "WEP", "1a2b3c4d5e", nullptr},
        {"Open", "WEP", std::string(26, 'b'), nullptr},
        {"Open", "WEP", "abcdef", "ASCII key length error! It should be 5 or 13."},
        {"Open", "WEP", "", "Please enter the WEP key."},
        {"WPA-PSK", "TKIP", "1234567", "You must set key with 8 characters at least!"},
        {"WPA2-PSK", "AES", std::string(64, 'c'), nullptr},
        {"WPA2-PSK", "AES", std::string(64, 'x'), "STA mode passphrase length invalid: \nKey length can not be more than 64! \n"},
        {"WPA2-PSK", "AES", std::string(65, 'c'), "STA mode passphrase length invalid: \nKey length can not be more than 64! \n"},
    };
    // Set by hand in place of the access-point selection; the dialog shows this name.
    std::strcpy(g_szWpsApSsid, "KvaRouterWPS");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        g_boxes.clear();
        SimAir_ClearJournal();
        Drive<CWLanNSC_RegSecInput>([&](CWLanNSC_RegSecInput& d) {
            EXPECT_EQ("KvaRouterWPS", ItemText(d.m_hWnd, IDC_REGSEC_SSID));
            // The key field stays disabled until authentication and encryption are chosen, so the
            // choices have to come before the key is typed. The key index is shown for WEP only.
            EXPECT_FALSE(Enabled(d, IDC_REGSEC_KEY));
            Choose(d, IDC_REGSEC_AUTH, c.auth);
            Choose(d, IDC_REGSEC_ENC, c.encryption);
            EXPECT_EQ(std::string(c.encryption) == "WEP", Visible(d, IDC_REGSEC_INDEX));
            EXPECT_TRUE(Enabled(d, IDC_REGSEC_KEY));
            d.SetDlgItemText(IDC_REGSEC_KEY, c.key.c_str());
            Click(d, IDOK);
            if (d.GetModalResult() == -1) d.EndDialog(IDCANCEL);
        });
        // Ends the run dialog as soon as it is created, so no exchange starts; this test is
        // concerned with the configuration call alone.
        Drive<CWLanNSC_RegCfgPage>([](CWLanNSC_RegCfgPage& d) { d.EndDialog(IDCANCEL); });
        CWLanNSC_RegSecInput dialog(m_host.get());
        dialog.DoModal();
        // Accepting a WEP key can raise a question of its own, so an accepted case does not
        // require an empty list. A refused case compares the last box and expects no configuration
        // call.
        const Box* last = g_boxes.empty() ? nullptr : &g_boxes.back();
        if (c.box) {
            ASSERT_TRUE(last);
            EXPECT_EQ(c.box, last->text);
            EXPECT_EQ("Wireless configuration", last->caption);
            EXPECT_EQ(0, CountCalls("ZX_WPS_Registrar_APConfig"));
        } else {
            EXPECT_EQ(1, CountCalls("ZX_WPS_Registrar_APConfig"));
        }
    }
}

TEST_F(WpsPageTest, ConfigureModeSetsUpTheRouterAndStoresItsSettings)
{
    m_ini.WriteUiConfig("[UI Config]\nExternal_Registrar_SHOW=1\n");
    CreatePage();
    // This click opens the selection dialog and returns only once that has ended, so the driver
    // below can go on with the PIN entry.
    Drive<CWLanNSC_RegistrarSelect>([&](CWLanNSC_RegistrarSelect& d) { Click(d, IDC_REGSEL_CONFIG); });
    Drive<CWLanNSC_SelectAPPage>([&](CWLanNSC_SelectAPPage& d) {
        EXPECT_EQ(1, d.m_bRegistrar);
        WaitForSurvey(d);
        SelectRowOf(d, "KvaRouterWPS");
        Click(d, IDOK);
        EXPECT_EQ(IDOK, d.GetModalResult());
    });
    // After the selection the choice dialog shows the PIN entry; the test types into it.
    auto choice = g_drivers[std::type_index(typeid(CWLanNSC_RegistrarSelect))];
    // Wraps the first driver. It was copied out of the map, so replacing the entry here does not
    // affect the copy, which still does the configure click.
    Drive<CWLanNSC_RegistrarSelect>([&](CWLanNSC_RegistrarSelect& d) {
        choice(d);
        EXPECT_EQ(1, g_bWpsRegistrarPinShown);
        d.SetDlgItemText(IDC_REGSEL_PIN_EDIT, "12345670");
        Click(d, IDC_REGSEL_NEXT);
    });
    Drive<CWLanNSC_RegSecInput>([&](CWLanNSC_RegSecInput& d) {
        Choose(d, IDC_REGSEC_AUTH, "Open");
        Choose(d, IDC_REGSEC_ENC, "WEP");
        // The dialog counts keys from 1 and the profile from 0: choosing "2" is stored as
        // wKeyIndex 1, with the key and its length of 5 in element 1 of their arrays.
        Choose(d, IDC_REGSEC_INDEX, "2");
        d.SetDlgItemText(IDC_REGSEC_KEY, "abcde");
        Click(d, IDOK);
    });
    Drive<CWLanNSC_RegCfgPage>([&](CWLanNSC_RegCfgPage& d) {
        Tick(d, IDT_WPS_START);
        EXPECT_TRUE(CallsInOrder({"ZX_WS2_init(\"KvaRouterWPS\", 00:24:01:AA:60:06)", "ZX_Debug_Methodflag(4)",
                                  "ZX_WPS_External_Registrar"}));
        // Exactly the limit of time-out ticks must leave the dialog open; the result has to come
        // from the polls that follow.
        Tick(d, IDT_WPS_REG_TIMEOUT, kWpsRegistrarTickLimit);
        EXPECT_EQ(-1, d.GetModalResult());
        Tick(d, IDT_WPS_REG_POLL);
        SimAir_Settle();
        Tick(d, IDT_WPS_REG_POLL);
        // The dialog also ends with IDCANCEL when it succeeds, just as after an error, so success
        // is judged by the stored profile further down.
        EXPECT_EQ(IDCANCEL, d.GetModalResult());
    });
    Click(*m_page, IDC_NSC_REG_BUTTON);
    EXPECT_EQ(1, TimesOpened<CWLanNSC_RegCfgPage>());
    EXPECT_EQ(1u, g_boxes.size()) << "the WEP question";
    const std::vector<ProfileRecord> stored = Stored();
    ASSERT_EQ(1u, stored.size());
    EXPECT_STREQ("KvaRouterWPS", stored[0].szSsid);
    EXPECT_EQ(1, stored[0].wKeyIndex);
    EXPECT_EQ(5, stored[0].wWepKeyLength[1]);
    EXPECT_EQ(0, std::memcmp("abcde", stored[0].wepKey[1], 5));

    // The access point uses that key: a WEP profile with it connects.
    ASSERT_TRUE(linktest::LinkThreadStops());
    // Uses key index 1, the same zero-based slot the dialog stored, so the link comes up without a
    // key mismatch only if the router really took over the key.
    ProfileRecord wep = WepRecord("Check", "KvaRouterWPS", false, 1,
                                  {'a', 'b', 'c', 'd', 'e'}, kProfileChannelAuto);
    ASSERT_TRUE(ZX_ACM_LinkZxlProfileNew(&wep, "Check", "KvaRouterWPS", 1, 0));
    SimAir_Settle();
    EXPECT_TRUE(ZX_GetStatusMediaStatus() & 0xFF);
    EXPECT_FALSE(ZX_GetStatusWEPKeyMisMatch() & 0xFF);
}

TEST_F(WpsPageTest, RegistrarErrorStatusesShowTheirBoxAndClose)
{
    struct Case {
        const char* event;
        const char* text;
        const char* caption;
    } const cases[] = {{"wps-outcome fail", "Message exchange timeout !", "Timeout"},
                       {"wps-outcome upnp-fail", "UPnP initialization fail !", "Error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        ASSERT_TRUE(SimAir_LoadScenario(nullptr));
        StartAdapter();
        ASSERT_TRUE(SimAir_FireEvent(c.event));
        g_boxes.clear();
        // Fills in by hand what the choice and selection dialogs would have set, so the run dialog
        // can be opened directly in configure mode.
        g_bWpsRegistrarConfig = 1;
        std::strcpy(g_szWpsApSsid, "KvaRouterWPS");
        std::strcpy(g_szWpsRegistrarPin, "12345670");
        Drive<CWLanNSC_RegCfgPage>([&](CWLanNSC_RegCfgPage& d) {
            Tick(d, IDT_WPS_START);
            SimAir_Settle();
            Tick(d, IDT_WPS_REG_POLL);
            EXPECT_EQ(IDCANCEL, d.GetModalResult());
        });
        CWLanNSC_RegCfgPage dialog(m_host.get());
        dialog.DoModal();
        ASSERT_EQ(1u, g_boxes.size());
        EXPECT_EQ(c.text, g_boxes[0].text);
        EXPECT_EQ(c.caption, g_boxes[0].caption);
        // Only the icon bits are compared; the buttons and other flags of the box are left open.
        EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), g_boxes[0].type & MB_ICONMASK);
    }
}

TEST_F(WpsPageTest, SelectionWithoutWpsAccessPointsAndWithALongSsid)
{
    // 32 bytes is the longest SSID the standard allows, so this checks that the full name survives
    // the list, the global buffer with its terminator and the driver call.
    const std::string ssid32(32, 'L');
    LoadScenario("Long.ini", ("[Network:Plain]\nSSID = KvaPlain\nBSSID = 00:11:22:33:44:01\n"
                              "[Network:Long]\nSSID = " + ssid32 + "\nBSSID = 00:11:22:33:44:02\nWps = pin\n")
                                 .c_str());
    Drive<CWLanNSC_SelectAPPage>([&](CWLanNSC_SelectAPPage& d) {
        EXPECT_EQ("&Cancel", ItemText(d.m_hWnd, IDCANCEL));
        // Cancel is ignored while the survey runs, so this click must come before the wait.
        Click(d, IDCANCEL);
        EXPECT_EQ(-1, d.GetModalResult()) << "Cancel waits for the survey";
        WaitForSurvey(d);
        EXPECT_EQ("Wi-Fi Protected Setup - Select AP", [&] {
            char t[128] = {};
            ::GetWindowTextA(d.m_hWnd, t, sizeof t);
            return std::string(t);
        }());
        Click(d, IDOK);
        ASSERT_EQ(1u, g_boxes.size());
        EXPECT_EQ("No AP is selected!", g_boxes[0].text);
        EXPECT_EQ("Wi-Fi Protected Setup - Select AP", g_boxes[0].caption);
        // With a row selected, OK leads on to the PIN page, whose start tick then passes on the
        // chosen SSID and BSSID.
        SelectRowOf(d, ssid32.c_str());
        Click(d, IDOK);
    });
    Drive<CWLanNSC_PINPage>([&](CWLanNSC_PINPage& d) {
        EXPECT_EQ("&Cancel", ItemText(d.m_hWnd, IDCANCEL));
        EXPECT_EQ(1, d.m_bChosenAp);
        Tick(d, IDT_WPS_START);
        d.EndDialog(IDCANCEL);
    });
    CWLanNSC_SelectAPPage select(m_host.get());
    select.m_bPinMode = 1;
    // The cancel of the nested PIN page comes back as the result of the selection itself.
    EXPECT_EQ(IDCANCEL, select.DoModal());
    EXPECT_EQ(ssid32, g_szWpsApSsid);
    EXPECT_EQ(1, CountCalls("ZX_WS2_init(\"" + ssid32 + "\", 00:11:22:33:44:02)"));
}

TEST_F(WpsPageTest, SelectionWithNoWpsAccessPointListsNothing)
{
    LoadScenario("Plain.ini", "[Network:Plain]\nSSID = KvaPlain\nBSSID = 00:11:22:33:44:01\n");
    // Starts at -1 so that an unopened dialog is not taken for an empty list. The only network has
    // no Wps entry, so the survey finds it but the list leaves it out.
    int rows = -1;
    Drive<CWLanNSC_SelectAPPage>([&](CWLanNSC_SelectAPPage& d) {
        WaitForSurvey(d);
        rows = static_cast<int>(::SendDlgItemMessageA(d.m_hWnd, IDC_SELECTAP_LIST, LVM_GETITEMCOUNT, 0, 0));
        Click(d, IDOK);
        d.EndDialog(IDCANCEL);
    });
    CWLanNSC_SelectAPPage select(m_host.get());
    select.DoModal();
    EXPECT_EQ(0, rows);
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ("No AP is selected!", g_boxes[0].text);
}

TEST_F(WpsPageTest, UnplugDuringTheSurveyEndsTheSelection)
{
    // The long scan keeps the survey running while the watch tick is sent; a quick one could be
    // over before the unplug is noticed.
    LoadScenario("Slow.ini", "[Adapter]\nScanMs = 1500\n[Network:R]\nSSID = KvaR\nBSSID = 00:11:22:33:44:01\nWps = pin\n");
    Drive<CWLanNSC_SelectAPPage>([&](CWLanNSC_SelectAPPage& d) {
        EXPECT_TRUE(d.SurveyRunning());
        bIsUnplug = 1;
        Tick(d, IDT_WPS_SELECTAP_WATCH);
        EXPECT_EQ(IDCANCEL, d.GetModalResult());
    });
    CWLanNSC_SelectAPPage select(m_host.get());
    EXPECT_EQ(IDCANCEL, select.DoModal());
    EXPECT_FALSE(::IsWindow(select.m_hWnd));
    // The survey ends later and finds no window to report to.
    EXPECT_TRUE(PumpUntil([] { return !g_bWpsApSurveyRunning; }));
    // Delivers anything still queued by the late survey, so a problem would show up in this test.
    // The unplug flag is cleared only after that.
    PumpMessages();
    bIsUnplug = 0;
}

TEST_F(WpsPageTest, SimpleConfigPinsCounterAndSurveyRows)
{
    // Twin1 and Twin2 share one SSID and differ in BSSID, so marking the linked row by name alone
    // would hit the wrong row or both.
    LoadScenario("Twice.ini", "[Adapter]\nConnectDelayMs = 0\n"
                              "[Network:Router]\nSSID = KvaRouterWPS\nBSSID = 00:24:01:AA:60:06\nChannel = 6\n"
                              "Phy = g\nSecurity = wpa2-psk\nCipher = tkip+aes\nPassphrase = wps handed this out\n"
                              "Wps = pbc,pin\n"
                              "[Network:Twin1]\nSSID = KvaTwin\nBSSID = 00:11:22:33:44:01\nChannel = 1\n"
                              "[Network:Twin2]\nSSID = KvaTwin\nBSSID = 00:11:22:33:44:02\nChannel = 1\nSignal = 90\n");
    m_simple = std::make_unique<CWLanSimpleConfigPage>();
    ASSERT_TRUE(m_simple->CreatePage(m_host.get()));
    Click(*m_simple, IDC_SC_GET_PIN);
    const std::string first = ItemText(m_simple->m_hWnd, IDC_SC_PIN);
    // Three ticks bring the counter to 3. A new PIN does not restart it, so one more tick shows 4.
    Tick(*m_simple, IDT_WPS_CONNECT_POLL, 3);
    EXPECT_EQ("3", ItemText(m_simple->m_hWnd, IDC_SC_COUNTER));
    Click(*m_simple, IDC_SC_GET_PIN);
    const std::string second = ItemText(m_simple->m_hWnd, IDC_SC_PIN);
    EXPECT_EQ(8u, first.size());
    EXPECT_NE(first, second);
    Tick(*m_simple, IDT_WPS_CONNECT_POLL);
    EXPECT_EQ("4", ItemText(m_simple->m_hWnd, IDC_SC_COUNTER)) << "the counter is never reset";
    Click(*m_simple, IDC_SC_STOP);
    EXPECT_EQ(0, g_bDoing_WPS);

    // Linked to the second of the two twins.
    ASSERT_TRUE(ZX_SetBSSID(reinterpret_cast<const unsigned char*>("\x00\x11\x22\x33\x44\x02")));
    LinkTo("KvaTwin");
    Click(*m_simple, IDC_SC_REFRESH);
    HWND list = ::GetDlgItem(m_simple->m_hWnd, IDC_SC_LIST);
    const int rows = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    // The twins get a row each, and networks without WPS are listed too, unlike in the
    // access-point selection.
    ASSERT_EQ(3, rows);
    int overlaid = -1, routerRow = -1;
    for (int row = 0; row < rows; ++row) {
        char text[128] = {};
        LVITEMA item = {};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        if (std::string(text) == "KvaRouterWPS") routerRow = row;
        // A non-zero overlay state marks the linked network. The inner check fails on a second
        // marked row, and column 6 must show the BSSID that was linked.
        if (::SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_OVERLAYMASK)) {
            EXPECT_EQ(-1, overlaid);
            overlaid = row;
            item.iSubItem = 6;
            ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            EXPECT_STREQ("00:11:22:33:44:02", text);
        }
    }
    EXPECT_GE(overlaid, 0);
    ASSERT_GE(routerRow, 0);
    // Reads one cell into a fresh buffer on each call. The router's "tkip+aes", "wpa2-psk" and "g"
    // from the scenario should appear as "TKIP/AES", "WPA2 Pre-SharedKey" and "G".
    auto cell = [&](int row, int column) {
        char text[128] = {};
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return std::string(text);
    };
    EXPECT_EQ("TKIP/AES", cell(routerRow, 2));
    EXPECT_EQ("WPA2 Pre-SharedKey", cell(routerRow, 3));
    EXPECT_EQ("Infrastructure", cell(routerRow, 5));
    EXPECT_EQ("G", cell(routerRow, 8));
}

// Not part of the suite: shows the page and each dialog on the screen in turn for a person to
// look at. For every view it writes <KVA_SHOT_DIR>/<name>.ready and waits until that file is
// gone (the caller takes the screenshot and deletes it).
TEST_F(WpsPageTest, DISABLED_ShowForScreenshots)
{
    const char* dir = std::getenv("KVA_SHOT_DIR");
    ASSERT_TRUE(dir);
    // Pumps messages first so that the view is painted before the marker appears. The file handle
    // is closed at once so that the caller can delete the file, and the wait gives up after 60000
    // ms with a failure.
    auto hold = [&](const char* name) {
        PumpMessages();
        const std::string marker = std::string(dir) + "\\" + name + ".ready";
        HANDLE file = ::CreateFileA(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        ::CloseHandle(file);
        EXPECT_TRUE(PumpUntil([&] { return ::GetFileAttributesA(marker.c_str()) == INVALID_FILE_ATTRIBUTES; }, 60000))
            << "nobody took " << marker;
    };
    m_ini.WriteUiConfig("[UI Config]\nExternal_Registrar_SHOW=1\nInput_PIN_from_AP_SHOW=1\n");
    m_host->ShowWindow(SW_SHOW);
    // The profile page lies on the same host window, so it is hidden to keep it out of the
    // pictures.
    m_profiles->ShowWindow(SW_HIDE);
    CreatePage();
    m_page->ShowWindow(SW_SHOW);
    hold("page");
    Drive<CWLanNSC_RegistrarSelect>([&](CWLanNSC_RegistrarSelect& d) {
        d.ShowWindow(SW_SHOW);
        hold("choice");
        Click(d, IDC_REGSEL_ADD);
        hold("choice-pin");
        d.EndDialog(IDCANCEL);
    });
    Click(*m_page, IDC_NSC_REG_BUTTON);
    std::strcpy(g_szWpsApSsid, "KvaRouterWPS");
    Drive<CWLanNSC_RegSecInput>([&](CWLanNSC_RegSecInput& d) {
        Choose(d, IDC_REGSEC_ENC, "WEP");
        d.ShowWindow(SW_SHOW);
        hold("security");
        d.EndDialog(IDCANCEL);
    });
    CWLanNSC_RegSecInput input(m_host.get());
    input.DoModal();
    Drive<CWLanNSC_SelectAPPage>([&](CWLanNSC_SelectAPPage& d) {
        WaitForSurvey(d);
        d.ShowWindow(SW_SHOW);
        hold("select");
        d.EndDialog(IDCANCEL);
    });
    CWLanNSC_SelectAPPage select(m_host.get());
    select.DoModal();
    std::strcpy(g_szWpsRegistrarPin, "12345670");
    Drive<CWLanNSC_RegCfgPage>([&](CWLanNSC_RegCfgPage& d) {
        // The ticks are sent before the dialog is shown, so that the picture has a run in progress
        // and not the initial state.
        Tick(d, IDT_WPS_START);
        Tick(d, IDT_WPS_REG_POLL);
        Tick(d, IDT_WPS_REG_PROGRESS, 10);
        d.ShowWindow(SW_SHOW);
        hold("run");
        d.EndDialog(IDCANCEL);
    });
    CWLanNSC_RegCfgPage run(m_host.get());
    run.DoModal();
    m_page->ShowWindow(SW_HIDE);
    m_simple = std::make_unique<CWLanSimpleConfigPage>();
    ASSERT_TRUE(m_simple->CreatePage(m_host.get()));
    m_simple->ShowWindow(SW_SHOW);
    // Linked before the refresh, so that the list in the picture contains a marked row.
    LinkTo("KvaCafe");
    Click(*m_simple, IDC_SC_GET_PIN);
    Tick(*m_simple, IDT_WPS_CONNECT_POLL, 2);
    Click(*m_simple, IDC_SC_REFRESH);
    hold("simple");
}
