#pragma once
// The skinned main window while the adapter's radio is off, by the program's software switch or
// by the adapter's hardware switch, and after it is back: the link information and the site
// survey say so, each action that needs the radio refuses with "Invalid While The Radio Is Off"
// and changes nothing, a WPS run that cannot start or go on ends and says why, and with the
// radio back every action works as before. Both editions run the tables in their own skin page
// fixture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Edition.h"
#include "base/Globals.h"
#include "base/ShellServices.h"
#include "base/tests/JournalSupport.h"
#include "classlib/CDialog.h"
#include "classlib/tests/TestSupport.h"
#include "shell/tests/SkinPageFixture.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/QuickListCellInfo.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/KavloPageAdapterDlg.h"
#include "skinui/KavloPageLinkInfoDlg.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/KavloPageProfileDlg.h"
#include "skinui/KavloPageSiteSurveyDlg.h"
#include "skinui/KavloPageWpsLinkStatusDlg.h"
#include "station/ProfileList.h"
#include "station/SiteSurveyThread.h"
#include "station/WLanProfilePage.h"
#include "wpsap/WpsDefinitions.h"

namespace skinradiooff {

enum class Radio { SoftwareOff, HardwareOff, On };
inline const char* RadioName(Radio radio)
{
    return radio == Radio::SoftwareOff ? "software switch off" : radio == Radio::HardwareOff ? "hardware switch off" : "on";
}
inline const Radio kRadios[] = {Radio::SoftwareOff, Radio::HardwareOff, Radio::On};

// The popups a modal run opened; each is closed at once, as its close button does.
inline int g_popupsOpened = 0;
inline INT_PTR CountAndClosePopup(CDialog& dialog, KvaModalStage stage)
{
    if (stage == KvaModalStage::Running) {
        ++g_popupsOpened;
        dialog.EndDialog(-1);
    }
    return KVA_MODAL_RUN;
}

// The frame's mode commands the main window sent.
inline std::vector<UINT> g_frameCommands;
class RecordingFrame : public HostWindow {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) {
            g_frameCommands.push_back(LOWORD(wParam));
            return 0;
        }
        return HostWindow::WindowProc(message, wParam, lParam);
    }
};
inline RecordingFrame* g_frame = nullptr;

template <class Base>
class SkinRadioOff : public Base {
protected:
    using Page = CKavloPageWpsLinkStatusDlg;

    void SetUp() override
    {
        Base::SetUp();
        g_LangTable.IDS_INVAILDRADIOOFF = "Invalid While The Radio Is Off";
        g_LangTable.IDS_SW_RADIO_OFF = "Software Radio Off";
        g_LangTable.IDS_HW_RADIO_OFF = "Hardware Radio Off";
        g_LangTable.IDS_SITESUR_RADIOOFF = "Site Survey Radio Off";
        g_LangTable.IDS_VAL_WPS_STATUS_PBC = "PBC: ";
        g_LangTable.IDS_VAL_WPS_STATUS_PIN = "PIN: ";
        g_LangTable.IDS_VAL_WPS_STATUS_TIPS_08 = "WPS failed.";
        g_popupsOpened = 0;
        g_frameCommands.clear();
        g_frame = &m_frame;
        m_previousModalHook = KvaSetModalDialogHook(CountAndClosePopup);
        g_shellServices.frameWindow = [] { return g_frame->m_hWnd; };
        g_shellServices.showProgress = [](const char*, const char*, int) {};
        g_bHwPbcActive = 0;
        g_bDoing_WPS = 0;
    }
    void TearDown() override
    {
        SetRadio(Radio::On);
        if (this->m_main && this->m_main->m_pWpsLinkStatusPage) this->m_main->m_pWpsLinkStatusPage->OnCancelSession();
        KvaSetModalDialogHook(m_previousModalHook);
        g_frame = nullptr;
        g_bHwPbcActive = 0;
        Base::TearDown();
    }

    // The radio as the program's switch (the driver library's software radio) or the
    // adapter's switch (the simulation's hardware radio event) leaves it.
    static void SetRadio(Radio radio)
    {
        ZX_SetRadioOff(radio == Radio::SoftwareOff ? 1 : 0);
        ASSERT_TRUE(SimAir_FireEvent(radio == Radio::HardwareOff ? "radio-off" : "radio-on"));
    }

    CKavloPageMainUIDlg& Main() const { return *this->m_main; }
    CKavloPageSiteSurveyDlg& Survey() const { return *Main().m_pSiteSurveyPage; }
    CKavloPageProfileDlg& List() const { return *Main().m_pProfilePage; }
    CKavloPageLinkInfoDlg& LinkInfo() const { return *Main().m_pLinkInfoPage; }
    Page& Status() const { return *Main().m_pWpsLinkStatusPage; }

    void OpenSurveyAndWait()
    {
        Main().OnSiteSurvey();
        ASSERT_TRUE(PumpUntil([this] { return Survey().m_bSurveyDone == 1; }));
        ASSERT_TRUE(PumpUntil([] { return IsIdle(ScanIdleEvent); }));
    }
    // What the survey list's first row says in its SSID column.
    std::string FirstRowText() const
    {
        CQuickListCellInfo cell;
        cell.m_nItem = 0;
        cell.m_nSubItem = 1;
        cell.m_strText = "sentinel";
        Survey().SendMessage(QLM_GETCELLINFO, 0, reinterpret_cast<LPARAM>(&cell));
        return static_cast<const char*>(cell.m_strText);
    }
    static void SelectRow(CWnd& list, int row)
    {
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED;
        state.state = LVIS_SELECTED;
        list.SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    }
    int SurveyRow(const char* ssid) const
    {
        for (size_t i = 0; i < Survey().m_rows.size(); ++i)
            if (Survey().m_rows[i].ssid == ssid) return static_cast<int>(i);
        return -1;
    }
    void StoreProfile(const char* name, const char* ssid)
    {
        ProfileRecord record = {};
        std::strcpy(record.szProfileName, name);
        std::strcpy(record.szSsid, ssid);
        record.dwFlags = ProfileFlags::Infrastructure;
        this->m_profiles->StagedProfile = record;
        this->m_profiles->AddEditedProfile();
        ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
        this->m_profiles->OnSetActive();
    }
    static int LinkCalls() { return CountJournalCalls("ZX_ACM_LinkZxlProfileNew", "") + CountJournalCalls("ZX_SetSSID", ""); }

    // An action of the window that needs the radio: how the window is set up for it (with the
    // radio on), the user's click, and what the click did (read after the click).
    struct Action {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> click;
        std::function<bool()> worked;
    };
    std::vector<Action> Actions()
    {
        return {
            {"site survey Rescan", [this] { OpenSurveyAndWait(); }, [this] { this->Click(&Survey(), 1001); },
             [this] {
                 // The page searches again: the searching row, then a survey of the driver.
                 return PumpUntil([] { return IsIdle(ScanIdleEvent); }) && CountJournalCalls("ZX_SiteSurveyEx", "") > 0;
             }},
            {"site survey Connect",
             [this] {
                 OpenSurveyAndWait();
                 SelectRow(Survey().m_list, SurveyRow("KvaHome"));
             },
             [this] { this->Click(&Survey(), 1002); },
             [this] { return this->VisiblePage() == Main().m_pSecurityTypePage; }},
            {"profile Apply",
             [this] {
                 Main().OnProfile();
                 for (size_t i = 0; i < List().m_rows.size(); ++i)
                     if (List().m_rows[i].name == "Office") SelectRow(List().m_list, static_cast<int>(i));
             },
             [this] { this->Click(&List(), 1015); },
             [this] {
                 return PumpUntil([] { return !ProfileWriterBusy && !g_bLinkThreadBusy && LinkCalls() > 0; });
             }},
            {"WPS push button", [this] { Main().OnAdapter(); }, [this] { this->Click(Main().m_pAdapterPage, 1010); },
             [] { return g_popupsOpened == 1; }},
            {"WPS device PIN", [this] { Main().OnAdapter(); }, [this] { this->Click(Main().m_pAdapterPage, 1011); },
             [] { return g_popupsOpened == 1; }},
            {"access point mode", [] {}, [this] { this->Click(&Main(), 1008); },
             [] { return g_frameCommands.size() == 1; }},
        };
    }

    void RunActionTable()
    {
        ASSERT_NO_FATAL_FAILURE(StoreProfile("Office", "KvaOffice"));
        for (const Action& action : Actions()) {
            for (Radio radio : kRadios) {
                SCOPED_TRACE(std::string(action.name) + ", radio " + RadioName(radio));
                ASSERT_NO_FATAL_FAILURE(SetRadio(Radio::On));
                this->OpenMain();
                ASSERT_NO_FATAL_FAILURE(action.prepare());
                ASSERT_TRUE(PumpUntil([] { return IsIdle(ScanIdleEvent) && !g_bLinkThreadBusy; }));
                ASSERT_NO_FATAL_FAILURE(SetRadio(radio));
                SimAir_ClearJournal();
                RecordedBoxes().clear();
                g_popupsOpened = 0;
                g_frameCommands.clear();
                CWnd* shownBefore = this->VisiblePage();
                action.click();
                if (radio == Radio::On) {
                    EXPECT_TRUE(action.worked());
                    EXPECT_EQ(std::vector<std::string>{}, this->BoxTexts());
                    continue;
                }
                EXPECT_EQ(std::vector<std::string>{"Invalid While The Radio Is Off"}, this->BoxTexts());
                EXPECT_FALSE(action.worked()) << "the refused action changed something";
                EXPECT_EQ(0, LinkCalls());
                EXPECT_EQ(shownBefore, this->VisiblePage());
                EXPECT_EQ(0, Main().m_nMode);
            }
        }
    }

    // A WPS session of each kind: a start while the radio is off, and a run the radio goes off
    // under, end at once with the radio-off line, no timer left and both flags down; a
    // push-button start the library refuses for another reason ends with the failure line; and
    // every new session starts with an empty status line.
    struct WpsKind {
        const char* name;
        int mode;
        UINT_PTR startTimer, watchTimer;
        std::vector<UINT_PTR> timers;
    };
    static std::vector<WpsKind> WpsKinds()
    {
        std::vector<WpsKind> kinds = {
            {"push button", Page::kModePushButton, Page::IDT_WPS_PBC_START, IDT_WPS_BUTTON_POLL,
             {Page::IDT_WPS_PBC_START, IDT_WPS_CONNECT_POLL, IDT_WPS_TIMEOUT, IDT_WPS_BUTTON_POLL}},
            {"device PIN", Page::kModeDevicePin, IDT_WPS_START, IDT_WPS_PIN_TIMEOUT,
             {IDT_WPS_START, IDT_WPS_CONNECT_POLL, IDT_WPS_PIN_TIMEOUT}},
        };
        // The XP edition never runs the registrar's access-point configuration.
        if constexpr (!kXpEdition)
            kinds.push_back({"access-point configuration", Page::kModeApConfig, Page::IDT_WPS_REG_START,
                             IDT_WPS_REG_PROGRESS,
                             {Page::IDT_WPS_REG_START, IDT_WPS_REG_POLL, IDT_WPS_REG_PROGRESS, IDT_WPS_REG_TIMEOUT}});
        return kinds;
    }
    Page& ShowStatus(int mode)
    {
        Page& page = Status();
        // What the last session left on the line.
        ::SetDlgItemTextA(page.m_hWnd, Page::kStatusLine, "Connection to KvaRouterWPS succeeded!");
        page.m_nMode = mode;
        std::memcpy(page.m_szPin, "12345670", 8);
        page.m_bSelectAp = 0;
        Main().OnAdapter();
        g_pTabSerial->ShowPage(&page);
        EXPECT_EQ("", this->Item(&page, Page::kStatusLine)) << "a new session shows nothing of the last one";
        return page;
    }
    static void ExpectEnded(const Page& page, const WpsKind& kind, const char* line)
    {
        EXPECT_EQ(line, SkinPageTestText(page));
        for (UINT_PTR id : kind.timers) EXPECT_FALSE(page.IsTimerRunning(id)) << "timer " << id;
        EXPECT_EQ(0, g_bDoing_WPS);
        EXPECT_EQ(0, g_bHwPbcActive);
    }
    static std::string SkinPageTestText(const Page& page)
    {
        char text[256] = {};
        ::GetDlgItemTextA(page.m_hWnd, Page::kStatusLine, text, sizeof text);
        return text;
    }

    void RunWpsSessions()
    {
        for (const WpsKind& kind : WpsKinds()) {
            for (Radio radio : {Radio::SoftwareOff, Radio::HardwareOff}) {
                SCOPED_TRACE(std::string(kind.name) + ", radio " + RadioName(radio));
                ASSERT_NO_FATAL_FAILURE(SetRadio(radio));
                Page& page = ShowStatus(kind.mode);
                page.OnTimer(kind.startTimer);
                ExpectEnded(page, kind, "Invalid While The Radio Is Off");
                page.OnCancelSession();

                ASSERT_NO_FATAL_FAILURE(SetRadio(Radio::On));
                Page& running = ShowStatus(kind.mode);
                running.OnTimer(kind.startTimer);
                ASSERT_TRUE(running.IsTimerRunning(kind.watchTimer)) << "runs with the radio on";
                ASSERT_NO_FATAL_FAILURE(SetRadio(radio));
                running.OnTimer(kind.watchTimer);
                ExpectEnded(running, kind, "Invalid While The Radio Is Off");
                running.OnCancelSession();
            }
        }
        ASSERT_NO_FATAL_FAILURE(SetRadio(Radio::On));
        ASSERT_TRUE(SimAir_FireEvent("unplug"));
        const WpsKind pushButton = WpsKinds()[0];
        Page& refused = ShowStatus(pushButton.mode);
        refused.OnTimer(pushButton.startTimer);
        ExpectEnded(refused, pushButton, kXpEdition ? "WPS failed." : "PBC: WPS failed.");
        refused.OnCancelSession();
        ASSERT_TRUE(SimAir_FireEvent("replug"));
    }

    // The link information names the switch and shows nothing of a link; the survey's one row
    // says the radio is off, after showing the page and after Rescan; with the radio back both
    // show the link and the networks again.
    void RunRadioOffTexts()
    {
        for (Radio radio : kRadios) {
            SCOPED_TRACE(RadioName(radio));
            ASSERT_NO_FATAL_FAILURE(SetRadio(Radio::On));
            this->OpenMain();
            Main().OnLinkInfo();
            for (int id : {1016, 1017, 1018, 1019, 1021, 1022}) LinkInfo().Static(id).SetText("sentinel");
            ASSERT_NO_FATAL_FAILURE(SetRadio(radio));
            LinkInfo().Refresh();
            // With the radio on the page shows the link's values: none here, as nothing is linked.
            const char* expected = radio == Radio::SoftwareOff   ? "Software Radio Off"
                                   : radio == Radio::HardwareOff ? "Hardware Radio Off"
                                                                 : "";
            EXPECT_EQ(expected, this->Item(&LinkInfo(), 1016));
            for (int id : {1017, 1018, 1019, 1021, 1022}) EXPECT_EQ("", this->Item(&LinkInfo(), id)) << id;
            EXPECT_EQ(0, g_bWlanConnected);

            SimAir_ClearJournal();
            Main().OnSiteSurvey();
            if (radio == Radio::On) {
                ASSERT_TRUE(PumpUntil([this] { return Survey().m_bSurveyDone == 1; }));
                EXPECT_GE(SurveyRow("KvaHome"), 0);
                continue;
            }
            EXPECT_EQ("Site Survey Radio Off", FirstRowText());
            EXPECT_EQ(1u, Survey().m_rows.size());
            EXPECT_EQ(0, CountJournalCalls("ZX_SiteSurveyEx", "")) << "no survey while the radio is off";
        }
    }

    RecordingFrame m_frame;
    KvaModalDialogHook m_previousModalHook = nullptr;
};

} // namespace skinradiooff
