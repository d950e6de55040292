/*
 * Checks the station side in two layers: the pure rules for status text, address layout and
 * profile rows, fed with plain values, and then real pages over a simulated mesh network. The page
 * tests open the frame on a scenario with that network, optionally put the adapter into mesh role
 * 3, and create the pages inside a host window. The role has to be set in the driver and in the
 * globals together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "XpViewTestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "station/GeneralPageText.h"
#include "station/LinkStatusText.h"
#include "station/LinkThread.h"
#include "station/ProfileListRows.h"
#include "station/WLanAvailableNetworkPage.h"
#include "station/WLanGeneralMeshPage.h"
#include "station/tests/LinkThreadWaits.h"

// What the XP station pages show differently: the status texts of a mesh role, the mesh
// networks of a survey, the mesh general page, the placeholder default profile and the
// general page's address block.
namespace {

LinkStatusTexts Texts()
{
    // Fixed texts keep the rule's test apart from the edition's own wording. The role suffixes
    // such as "(MPP)" are not among them; the rule adds those itself.
    LinkStatusTexts t;
    t.radioSwitchOff = "Radio Switching is Off";
    t.radioOff = "Radio is Off";
    t.wepKeyMismatch = "WEP Key MisMatched";
    t.checking = "Checking Status";
    t.associated = "Associated";
    t.adHoc = "Ad Hoc Mode";
    t.adHocNoLink = "Ad Hoc(No Link)";
    t.notAssociated = "Not Associated";
    t.ibss = "IBSS";
    t.infrastructure = "Infrastructure";
    t.meshPoint = "Mesh Point";
    return t;
}

TEST(XpLinkStatusRule, TheRadioComesFirstThenTheMeshRoleThenTheLink)
{
    // Rows set several facts at once to show which one wins. The first two have an active mesh
    // role and still report the radio, and the MPP row has a key mismatch that the role hides.
    // Role 9 has no suffix, so the bare mesh text is left.
    struct Case {
        const char* label;
        int state;
        bool hwOff, radioOff, mesh;
        int role;
        bool mismatch;
        const char* status;
        bool connected;
    } const cases[] = {
        {"hardware switch off", 1, true, false, true, 3, false, "Radio Switching is Off", false},
        {"radio off", 1, false, true, true, 3, false, "Radio is Off", false},
        {"MP", 1, false, false, true, 1, false, "Mesh Point (MP)", true},
        {"MAP", 1, false, false, true, 2, false, "Mesh Point (MAP)", true},
        {"MPP", 1, false, false, true, 3, true, "Mesh Point (MPP)", true},
        {"MSTA", 1, false, false, true, 4, false, "Mesh Point (MSTA)", true},
        {"other role", 1, false, false, true, 9, false, "Mesh Point", true},
        {"key mismatch", 1, false, false, false, 0, true, "WEP Key MisMatched", true},
        {"checking", 0, false, false, false, 0, false, "Checking Status", false},
        {"associated", 1, false, false, false, 0, false, "Associated", true},
        {"adapter gone: no special meaning", -1, false, false, false, 0, false, "Not Associated", false},
        {"state 4: no special meaning", 4, false, false, false, 0, false, "Not Associated", false},
    };
    for (const Case& c : cases) {
        LinkFacts facts;
        // Media and quality are good in every row. "Not Associated" for states -1 and 4 thus comes
        // from the state alone.
        facts.mediaConnected = true;
        facts.quality = 70;
        facts.state = c.state;
        facts.networkType = kLinkNetworkInfrastructure;
        facts.ssid = "KvaMeshNet";
        facts.hwRadioOff = c.hwOff;
        facts.radioOff = c.radioOff;
        facts.wepKeyMismatch = c.mismatch;
        facts.meshActive = c.mesh;
        facts.meshRole = c.role;
        const LinkStatusChoice choice = ChooseLinkStatus(facts, Texts());
        EXPECT_STREQ(c.status, choice.status) << c.label;
        EXPECT_EQ(c.connected, choice.connected) << c.label;
    }
}

TEST(XpStationPageRules, TheGeneralPageShowsOneAddressBlockAndThePlaceholderIsNamedDefault)
{
    // All twelve combinations must give layout A, so neither the system number nor the two flags
    // may matter.
    for (int os : {104, 109, 110})
        for (bool softAp : {false, true})
            for (bool partner : {false, true})
                EXPECT_EQ(AddressLayout::A, ChooseAddressLayout(os, softAp, partner)) << os << softAp << partner;

    EXPECT_TRUE(IsPlaceholderDefaultProfileName("Default"));
    EXPECT_STREQ("Default", kPlaceholderDefaultProfileName) << "the XP edition stores it under plain words";
    EXPECT_FALSE(IsPlaceholderDefaultProfileName("IbavnskVammciyIroa_6207240")) << "the main edition's name";
    ProfileRecord record = {};
    std::strcpy(record.szProfileName, "Default");
    std::strcpy(record.szSsid, "KvaCafe");
    // The placeholder row hides what is stored: the record names the network KvaCafe, but the row
    // shows "<any>" because the profile's name is "Default".
    const ProfileListEntry row = MakeProfileListEntry(record, nullptr, "<default>", "<any>");
    EXPECT_EQ(std::string("<default>"), row.name.GetString());
    EXPECT_EQ(std::string("<any>"), row.ssid.GetString());
}

class XpMeshPageTest : public xpview::XpViewTest {
protected:
    void TearDown() override
    {
        // The pages live inside the host window, so their windows are destroyed first, then the
        // page objects, and the host last. The casts give both pointers one type for the list, and
        // a page that was never made is skipped.
        for (CPropertyViewPage* page :
             {static_cast<CPropertyViewPage*>(m_survey.get()), static_cast<CPropertyViewPage*>(m_meshPage.get())})
            if (page && page->m_hWnd) page->DestroyWindow();
        m_survey.reset();
        m_meshPage.reset();
        m_host.reset();
        xpview::XpViewTest::TearDown();
    }
    // The frame open on a scenario with a mesh network; the adapter in mesh role 3 joined to it
    // when `joined`.
    void OpenWithMesh(bool roleActive)
    {
        LoadScenario(DefaultScenario() + "\n[Network:Mesh]\nType = mesh\nMeshId = KvaMeshNet\n"
                                         "BSSID = 00:24:01:AA:A0:0A\nChannel = 1\nSignal = 80\n");
        ASSERT_NE(nullptr, OpenXp());
        // The link thread that runs after the start has to stop first, or it could link a profile
        // while the adapter is being moved into the mesh.
        ASSERT_TRUE(linktest::LinkThreadStops());
        if (roleActive) {
            ASSERT_TRUE(ZX_SetMeshMode(3));
            ASSERT_TRUE(ZX_SetMeshID("KvaMeshNet"));
            SimAir_Settle();
            // The driver calls above do not go through the view's mode switch, so the globals are
            // set by hand to match role 3.
            g_nMeshType = 3;
            g_bMeshActive = 1;
        }
        m_host = std::make_unique<HostWindow>(900, 620);
    }
    std::string Text(CWnd& page, int id) const
    {
        char text[128] = {};
        ::GetDlgItemTextA(page.m_hWnd, id, text, sizeof text);
        return text;
    }
    std::string HeaderText(CListCtrl& list, int column)
    {
        char text[64] = {};
        LVCOLUMNA item = {};
        item.mask = LVCF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        // The control copies the heading into the buffer given in the item, cut to its size if
        // need be.
        list.SendMessage(LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
        return text;
    }
    // The survey page made and scanned; the row of the mesh network or -1.
    int ScanForMeshRow()
    {
        m_survey = std::make_unique<CWLanAvailableNetworkPage>();
        // The checks here are EXPECT because ASSERT needs a function that returns nothing. The
        // caller has to test the row for -1 itself.
        EXPECT_TRUE(m_survey->CreatePage(m_host.get()));
        m_survey->OnRefresh();
        // The scan runs apart from this call, so messages are pumped until its idle event is set;
        // the list is read only after that.
        EXPECT_TRUE(PumpUntil([] { return IsIdle(ScanIdleEvent); }));
        PumpMessages(PumpTimers::Skip);
        CListCtrl& list = m_survey->ListControl();
        // The network is searched by its name in column 0, since its place in the list is not
        // fixed.
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0) == "KvaMeshNet") return row;
        return -1;
    }

    std::unique_ptr<HostWindow> m_host;
    std::unique_ptr<CWLanAvailableNetworkPage> m_survey;
    std::unique_ptr<CWLanGeneralMeshPage> m_meshPage;
};

TEST_F(XpMeshPageTest, AMeshRoleShowsItsStatusAndTheMeshNetworkOfTheSurvey)
{
    OpenWithMesh(true);
    char status[64], netType[32], ssid[52];
    BYTE bssid[6];
    EXPECT_TRUE(GetLinkStatusText(status, netType, ssid, bssid));
    // Role 3 is the one the status rule names MPP.
    EXPECT_STREQ("Mesh Point (MPP)", status);

    const int row = ScanForMeshRow();
    ASSERT_GE(row, 0);
    CListCtrl& list = m_survey->ListControl();
    // Column 5 holds the network type.
    EXPECT_EQ("Mesh", std::string(list.GetItemText(row, 5).GetString()));
    EXPECT_EQ("Mesh ID", HeaderText(list, 0));
    // The page marks the linked network as the list's hot item, so the hot index must be the mesh
    // row.
    EXPECT_EQ(row, static_cast<int>(list.SendMessage(LVM_GETHOTITEM))) << "the mesh link is found by its ID";
    m_survey->ShowWindow(SW_SHOW);
    KeepWindowPicture(m_host->m_hWnd, "xp-survey-mesh");
}

TEST_F(XpMeshPageTest, WithoutAMeshRoleTheMeshNetworkIsNotNamedMesh)
{
    OpenWithMesh(false);
    const int row = ScanForMeshRow();
    ASSERT_GE(row, 0);
    CListCtrl& list = m_survey->ListControl();
    // The same network as in the test before: without an active role both the type and the first
    // column's heading fall back to the ordinary wording.
    EXPECT_EQ("Infrastructure", std::string(list.GetItemText(row, 5).GetString()));
    EXPECT_EQ("SSID", HeaderText(list, 0));
}

TEST_F(XpMeshPageTest, TheMeshGeneralPageShowsTheMeshLink)
{
    OpenWithMesh(true);
    m_meshPage = std::make_unique<CWLanGeneralMeshPage>();
    ASSERT_TRUE(m_meshPage->CreatePage(m_host.get()));
    // Known texts in the fields prove that the refresh wrote them, and not the creation of the
    // page.
    for (int id : {IDC_MESH_ID, IDC_MESH_STATUS, IDC_MESH_MAC, IDC_MESH_IP, IDC_MESH_THROUGHPUT})
        ::SetDlgItemTextA(m_meshPage->m_hWnd, id, "sentinel");
    m_meshPage->RefreshStatus();
    EXPECT_EQ("KvaMeshNet", Text(*m_meshPage, IDC_MESH_ID));
    EXPECT_EQ("Mesh Point (MPP)", Text(*m_meshPage, IDC_MESH_STATUS));
    EXPECT_EQ("00:1D:7A:44:10:01", Text(*m_meshPage, IDC_MESH_MAC));
    // The signal of 80 that the scenario gives the mesh network.
    EXPECT_EQ("80%", Text(*m_meshPage, IDC_MESH_SIGNAL_PERCENT));
    // Only the fact that the field was rewritten is checked here, not which address it shows.
    EXPECT_NE("sentinel", Text(*m_meshPage, IDC_MESH_IP));
    // Position 0 means that the text begins with "Tx:"; the figures after it are left open.
    EXPECT_EQ(0u, Text(*m_meshPage, IDC_MESH_THROUGHPUT).find("Tx:")) << Text(*m_meshPage, IDC_MESH_THROUGHPUT);
    m_meshPage->ShowWindow(SW_SHOW);
    KeepWindowPicture(m_host->m_hWnd, "xp-mesh-general");
}

} // namespace
