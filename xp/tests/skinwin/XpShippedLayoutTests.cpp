// The layout files that come with the program (dist/DpiConfig, in the program folder after the
// build): each must describe exactly the windows its dialog has, or the replay ignores it. A
// template or page that gains or loses a window fails here until tools/record-dpi-layouts has
// recorded the files again.
#include "xp/tests/skinwin/XpSkinWindowFixture.h"

#include "classlib/CWinApp.h"
#include "classlib/tests/ListColumnsCheck.h"
#include "skinkit/SkinPage.h"
#include "skinui/KavloPageAboutDlg.h"
#include "skinui/KavloPageDatarateDlg.h"
#include "skinui/KavloPageWpsPBCDlg.h"
#include "skinui/KavloPageWpsPinApDlg.h"
#include "skinui/KavloPageWpsPinDeviceDlg.h"
#include "skinui/SkinLibrary.h"
#include "skinui/tests/RadioGroupCheck.h"
#include "skinui/tests/TextFitCheck.h"

namespace {

using xpskin::XpSkinWindowTest;

class XpShippedLayouts : public XpSkinWindowTest {
protected:
    std::string Shipped(const char* name) const { return xpskin::ReadFileText(xpskin::ProgramLayoutFolder() + name); }

    // The popup as its opener makes it (from the skin library), counted, then closed.
    template <typename Popup>
    size_t PopupWindowCount()
    {
        Popup popup(nullptr);
        {
            ScopedResourceHandle skin(g_hKavloIMG);
            if (!popup.Create(Popup::IDD, nullptr)) return 0;
        }
        const size_t count = WindowCount(&popup);
        popup.DestroyWindow();
        return count;
    }
};

TEST_F(XpShippedLayouts, TheConfigurationReplaysTheStoredLayouts)
{
    const std::string config = Shipped("Config.ini");
    ASSERT_NE("<missing>", config);
    g_LangTable.LoadDpiSwitches((xpskin::ProgramLayoutFolder() + "Config.ini").c_str());
    EXPECT_STREQ("1", g_LangTable.IDS_DPI_BE_USED);
    EXPECT_STREQ("1", g_LangTable.IDS_DPI_READY);
}

TEST_F(XpShippedLayouts, EachPageSetFileHasALineForEveryWindowOfTheMainWindow)
{
    for (const char* mode : {"0", "1"}) {
        const char* name = *mode == '1' ? "_dpiFileSoftAP" : "_dpiFileStation";
        m_registry.Set("nAPtype", mode);
        CKavloPageMainUIDlg& main = Open();
        const std::string file = Shipped(name);
        ASSERT_NE("<missing>", file) << name;
        EXPECT_EQ(static_cast<int>(WindowCount(&main)), xpskin::LineCount(file)) << name;
        m_main.reset();
    }
}

TEST_F(XpShippedLayouts, BothPageSetFilesGiveTheMainWindowTheSizeOfItsBackgrounds)
{
    // Recorded on the reference screen, where template 1027 makes the 750 x 460 pixels of the
    // backgrounds; a file recorded elsewhere would force its own size on every screen.
    for (const char* name : {"_dpiFileStation", "_dpiFileSoftAP"}) {
        const std::string file = Shipped(name);
        EXPECT_EQ("0,0,750,460", file.substr(0, file.find_first_of("\r\n"))) << name;
    }
}

TEST_F(XpShippedLayouts, ReplayedPageSetsKeepEveryControlOfEveryPageWithinThePage)
{
    // The stored rectangles size the controls, not the templates: a row recorded too wide stays
    // too wide until the files are recorded again.
    g_LangTable.IDS_DPI_BE_USED = "1";
    // With the shipped texts, which the labels' boxes must hold.
    const CLanguageTable saved = g_LangTable;
    g_LangTable.LoadFrom((ProgramFolder() + "Languages\\Lang.ini").c_str());
    g_LangTable.IDS_DPI_BE_USED = "1";
    textfit::ExpectEveryControlWithinItsPage([this](const char* mode) { m_registry.Set("nAPtype", mode); },
                                             [this]() -> CKavloPageMainUIDlg& { return Open(); },
                                             [this] { m_main.reset(); }, textfit::HiddenForGood());
    g_LangTable = saved;
}

TEST_F(XpShippedLayouts, EveryReplayedListsColumnsLeaveRoomForTheVerticalScrollBar)
{
    // The replay sizes the lists after their set-up; their columns follow on this screen's bar.
    g_LangTable.IDS_DPI_BE_USED = "1";
    int lists = 0;
    for (const char* mode : {"0", "1"}) {
        m_registry.Set("nAPtype", mode);
        for (CWnd* page : Open().m_pTabSerial->Pages())
            lists += listfit::ExpectEveryListFits(page->m_hWnd, textfit::ClassNameOf(*page));
        m_main.reset();
    }
    EXPECT_EQ(5, lists) << "the survey, profile, profile step, WPS and access point lists";
}

TEST_F(XpShippedLayouts, EachRadioOfEveryReplayedPageCanBeChosenAlone)
{
    // The replay moves the controls where the stored layout puts them; a click on any radio must
    // still choose it and clear the others of its choice.
    g_LangTable.IDS_DPI_BE_USED = "1";
    radiogroups::ExpectEveryRadioOfEveryPageChosenAlone([this](const char* mode) { m_registry.Set("nAPtype", mode); },
                                                        [this]() -> CKavloPageMainUIDlg& { return Open(); },
                                                        [this] { m_main.reset(); });
}

TEST_F(XpShippedLayouts, EachPopupFileThatShipsHasALineForEveryWindowOfItsPopup)
{
    // The popups need the skin library, which the main window loads.
    Open();
    ASSERT_NE(nullptr, g_hKavloIMG);
    const struct {
        const char* name;
        size_t windows;
    } popups[] = {
        {"_dpiFileAbout", PopupWindowCount<CKavloPageAboutDlg>()},
        {"_dpiFileDataRate", PopupWindowCount<CKavloPageDatarateDlg>()},
        {"_dpiFileWpsPBC", PopupWindowCount<CKavloPageWpsPBCDlg>()},
        {"_dpiFilePinAP", PopupWindowCount<CKavloPageWpsPinApDlg>()},
        {"_dpiFilePinDevice", PopupWindowCount<CKavloPageWpsPinDeviceDlg>()},
    };
    for (const auto& p : popups) {
        ASSERT_NE(0u, p.windows) << p.name;
        const std::string file = Shipped(p.name);
        if (file == "<missing>") continue; // recorded once the popup lays itself out
        EXPECT_EQ(static_cast<int>(p.windows), xpskin::LineCount(file)) << p.name;
    }
}

} // namespace
