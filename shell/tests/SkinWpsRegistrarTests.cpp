// The skin's WPS list page and registrar page as a user walks them, on the real site survey and
// the real registrar session of the simulated adapter's default scenario: from the adapter page's
// "PIN of the access point" popup to the list, the question whether to configure the access
// point, the registrar settings, the session on the status page, and the profile it stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Globals.h"
#include "base/tests/JournalSupport.h"
#include "classlib/CDialog.h"
#include "classlib/CRegKey.h"
#include "classlib/MessageBox.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/KavloPageAdapterDlg.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/KavloPageWpsAuthenDlg.h"
#include "skinui/KavloPageWpsLinkStatusDlg.h"
#include "skinui/KavloPageWpsListViewDlg.h"
#include "skinui/KavloPageWpsPinApDlg.h"
#include "skinui/WpsAuthProfile.h"
#include "station/ProfileList.h"
#include "station/ProfileStore.h"
#include "station/WLanProfilePage.h"

#include "SkinPageFixture.h"

namespace {

using Status = CKavloPageWpsLinkStatusDlg;
using Registrar = CKavloPageWpsAuthenDlg;

// The access point's own PIN in the default scenario.
constexpr char kRouterPin[] = "12345670";

// What the test's "user" does in a modal popup once it is up.
std::function<void(CDialog&)> g_popupUser;
INT_PTR RunPopupUser(CDialog& dialog, KvaModalStage stage)
{
    if (stage == KvaModalStage::Running && g_popupUser) g_popupUser(dialog);
    return KVA_MODAL_RUN;
}

class SkinWpsRegistrar : public skinpagetest::SkinPageTest {
protected:
    void SetUp() override
    {
        SkinPageTest::SetUp();
        g_LangTable.IDS_ADHOCINPUTSSID = "Enter an SSID";
        g_LangTable.IDS_MSG_WEPKEY_ERROR2 = "WEP key length";
        g_LangTable.IDS_MSG_PREKEY_ERROR = "pre-shared key";
        g_bDoing_WPS = 0;
        g_popupUser = nullptr;
        m_previousModalHook = KvaSetModalDialogHook(RunPopupUser);
    }
    void TearDown() override
    {
        KvaSetModalDialogHook(m_previousModalHook);
        g_popupUser = nullptr;
        SkinPageTest::TearDown();
    }

    CKavloPageWpsListViewDlg& List() const { return *m_main->m_pWpsListViewPage; }
    Registrar& RegistrarPage() const { return *m_main->m_pWpsAuthenPage; }
    Status& StatusPage() const { return *m_main->m_pWpsLinkStatusPage; }

    // The adapter page's WPS box, then "PIN of the access point" with the router's PIN: the list
    // page comes up and surveys.
    void OpenListThroughApPinPopup()
    {
        m_main->OnAdapter();
        CKavloPageAdapterDlg& adapter = *m_main->m_pAdapterPage;
        adapter.m_chkWps.SetCheck(BST_CHECKED);
        Click(&adapter, 1009);
        g_popupUser = [](CDialog& popup) {
            ::SetDlgItemTextA(popup.m_hWnd, CKavloPageWpsPinApDlg::kPinEdit, kRouterPin);
            Click(&popup, CKavloPageWpsPinApDlg::kStartButton);
        };
        Click(&adapter, adapter.m_radioPinAp.GetDlgCtrlID());
        g_popupUser = nullptr;
        ASSERT_EQ(&List(), VisiblePage());
        ASSERT_TRUE(PumpUntil([this] { return List().m_bSurveyDone == 1; }));
    }
    std::vector<std::string> ListedSsids() const
    {
        std::vector<std::string> ssids;
        for (const NetworkListEntry& row : List().m_WpsNetworks) ssids.push_back(row.ssid.GetString());
        return ssids;
    }
    // Row `ssid` chosen and Next, "Do you want to config this AP?" answered OK: the registrar page.
    void ConfigureAccessPoint(const char* ssid)
    {
        int row = -1;
        for (size_t i = 0; i < List().m_WpsNetworks.size(); ++i)
            if (List().m_WpsNetworks[i].ssid == ssid) row = static_cast<int>(i);
        ASSERT_GE(row, 0) << ssid;
        List().m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        RecordedBoxes().clear();
        RecordedBoxAnswer() = IDOK;
        Click(&List(), CKavloPageWpsListViewDlg::kNextButton);
        ASSERT_EQ(std::vector<std::string>{"Do you want to config this AP?"}, BoxTexts());
        ASSERT_EQ(&RegistrarPage(), VisiblePage());
    }
    // Next on the registrar page, then the session on the status page until the access point has
    // answered and the received profile is stored.
    void SendAndRunSession()
    {
        RecordedBoxes().clear();
        SimAir_ClearJournal();
        Click(&RegistrarPage(), Registrar::kNextButton);
        ASSERT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
        ASSERT_EQ(&StatusPage(), VisiblePage());
        EXPECT_EQ(Status::kModeApConfig, StatusPage().m_nMode);
        ASSERT_TRUE(PumpUntil(
            [this] {
                SimAir_Settle();
                return StatusPage().m_bCredentialReceived == 1;
            },
            20000))
            << SimAirJournalText("# ");
        ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
    }
    // The raw stored registrar value.
    static std::vector<BYTE> StoredValue(const char* name)
    {
        CRegKey key;
        if (key.Open(HKEY_LOCAL_MACHINE, GetProfileStoreKey(), KEY_READ) != ERROR_SUCCESS) return {};
        std::vector<BYTE> value(4000, 0xCC);
        ULONG size = static_cast<ULONG>(value.size());
        if (key.QueryBinaryValue(name, value.data(), &size) != ERROR_SUCCESS) return {};
        value.resize(size);
        return value;
    }
    static bool Holds(const std::vector<BYTE>& value, const std::string& part)
    {
        return std::search(value.begin(), value.end(), part.begin(), part.end()) != value.end();
    }
    // The profile stored under `name`, linked as the profile page links it; true once the
    // simulation reports the link up with data flowing.
    bool LinkStoredProfile(const char* name)
    {
        m_profiles->OnSetActive();
        const int index = FindProfile(m_profiles->ProfileList.records, m_profiles->ProfileList.count, name);
        if (index < 0) return false;
        m_profiles->LinkProfileAt(index);
        return PumpUntil(
            [] {
                SimAir_Settle();
                return ZX_GetStatusMediaStatus() != 0 && ZX_GetStatusWEPKeyMisMatch() == 0;
            },
            20000);
    }
    static std::string LinkedSsid()
    {
        char ssid[40] = {};
        ZX_GetSSID(ssid);
        return ssid;
    }

    KvaModalDialogHook m_previousModalHook = nullptr;
};

TEST_F(SkinWpsRegistrar, TheSurveyListsOnlyTheWpsNetwork)
{
    OpenListThroughApPinPopup();
    EXPECT_EQ(std::vector<std::string>{"KvaRouterWPS"}, ListedSsids());
    EXPECT_EQ(1, List().m_list.GetItemCount());
    EXPECT_EQ(1, StatusPage().m_nMode);
    EXPECT_EQ(0, std::memcmp(StatusPage().m_szPin, kRouterPin, 8));
}

TEST_F(SkinWpsRegistrar, NewNameAndPassphraseReachTheAccessPointAndTheStoredProfileConnects)
{
    OpenListThroughApPinPopup();
    ConfigureAccessPoint("KvaRouterWPS");
    Registrar& page = RegistrarPage();
    ::SetDlgItemTextA(page.m_hWnd, Registrar::kSsidEdit, "KvaNewName");
    Choose(&page, page.m_cmbSecurity, "WPA2-PSK");
    Choose(&page, page.m_cmbEncryption, "AES");
    ::SetDlgItemTextA(page.m_hWnd, Registrar::kKeyEdit, "registrar-pass-9");
    SendAndRunSession();
    EXPECT_TRUE(JournalCallsInOrder({"ZX_WPS_Registrar_APConfig({ssid=\"KvaNewName\" auth=32 encryption=8",
                                     "ZX_WS2_init(\"KvaRouterWPS\", 00:24:01:AA:60:06)", "ZX_Debug_Methodflag(4)",
                                     "ZX_WPS_External_Registrar"},
                                    ""));
    EXPECT_NE(std::string::npos, SimAirJournalText("# ").find("access point configured"));

    // Stored in the page's form, without the key in the clear.
    const std::vector<BYTE> value = StoredValue(kWpsAuthProfileValue);
    ASSERT_EQ(kWpsAuthProfileSize, value.size());
    EXPECT_EQ(0, std::memcmp(value.data(), "WpsAuthProfile", kWpsAuthProfilePrefixSize));
    WpsCredential stored;
    std::memcpy(&stored, value.data() + kWpsAuthProfilePrefixSize, sizeof stored);
    EXPECT_STREQ("KvaNewName", stored.ssid);
    EXPECT_EQ(0x20u, stored.authType);
    EXPECT_EQ(8u, stored.encryptionType);
    EXPECT_FALSE(Holds(value, "registrar-pass-9"));
    const std::vector<BYTE> protectedKey = StoredValue(kWpsAuthProfileKeyValue);
    EXPECT_FALSE(protectedKey.empty());
    EXPECT_FALSE(Holds(protectedKey, "registrar-pass-9"));
    EXPECT_TRUE(GetProfileStoreKey().Right(13) == "\\Profile\\0012") << GetProfileStoreKey().GetString();

    // The access point now goes by its new name and takes the new passphrase: the profile the
    // session stored connects to it.
    ASSERT_TRUE(LinkStoredProfile("WpsProfile_00")) << SimAirJournalText("# ");
    EXPECT_EQ("KvaNewName", LinkedSsid());
    EXPECT_NE(std::string::npos, SimAirJournalText("# ").find("link to 'KvaNewName' up")) << SimAirJournalText("# ");
}

TEST_F(SkinWpsRegistrar, AWepKeyOfTenOrTwentySixCharactersNotAllHexIsRefusedAndNothingIsSent)
{
    g_LangTable.IDS_MSG_WEPKEY_ERROR1 = "64-bit key not hex";
    g_LangTable.IDS_MSG_WEPKEY_ERROR3 = "128-bit key not hex";
    OpenListThroughApPinPopup();
    ConfigureAccessPoint("KvaRouterWPS");
    Registrar& page = RegistrarPage();
    ::SetDlgItemTextA(page.m_hWnd, Registrar::kSsidEdit, "KvaRouterWPS");
    Choose(&page, page.m_cmbSecurity, "WEP");
    const std::pair<std::string, const char*> cases[] = {
        {"GGGGGGGGGG", "64-bit key not hex"},
        {"12345678zz", "64-bit key not hex"},
        {std::string(26, 'z'), "128-bit key not hex"},
        {"abcdef", "WEP key length"},
    };
    for (const auto& [key, box] : cases) {
        ::SetDlgItemTextA(page.m_hWnd, Registrar::kKeyEdit, key.c_str());
        RecordedBoxes().clear();
        SimAir_ClearJournal();
        Click(&page, Registrar::kNextButton);
        EXPECT_EQ(std::vector<std::string>{box}, BoxTexts()) << key;
        EXPECT_EQ(&RegistrarPage(), VisiblePage()) << key;
        EXPECT_EQ("", SimAirJournalText("ZX_WPS_Registrar_APConfig")) << key;
    }
}

TEST_F(SkinWpsRegistrar, AWepSettingReachesTheAccessPointsFirstKeyAndIsShownAgain)
{
    OpenListThroughApPinPopup();
    ConfigureAccessPoint("KvaRouterWPS");
    Registrar& page = RegistrarPage();
    ::SetDlgItemTextA(page.m_hWnd, Registrar::kSsidEdit, "KvaRouterWPS");
    Choose(&page, page.m_cmbSecurity, "WEP");
    EXPECT_EQ("1", Item(&page, Registrar::kKeyIndexCombo));
    ::SetDlgItemTextA(page.m_hWnd, Registrar::kKeyEdit, "abcde");
    SendAndRunSession();
    const std::string sent = SimAirJournalText("ZX_WPS_Registrar_APConfig");
    EXPECT_EQ(0u, sent.find("ZX_WPS_Registrar_APConfig({ssid=\"KvaRouterWPS\" auth=1 encryption=2")) << sent;

    // The access point's first key now holds the bytes of "abcde": the stored profile carries
    // them and connects without a key mismatch.
    std::vector<ProfileRecord> records(kMaxProfiles);
    records.resize(static_cast<size_t>(LoadProfileList(records.data(), kMaxProfiles)));
    const ProfileRecord* received = nullptr;
    for (const ProfileRecord& r : records)
        if (std::strcmp(r.szProfileName, "WpsProfile_00") == 0) received = &r;
    ASSERT_NE(nullptr, received);
    EXPECT_EQ(5, received->wWepKeyLength[0]);
    EXPECT_EQ(0, std::memcmp(received->wepKey[0], "abcde", 5));
    ASSERT_TRUE(LinkStoredProfile("WpsProfile_00")) << SimAirJournalText("# ");
    EXPECT_EQ("KvaRouterWPS", LinkedSsid());

    // Shown again, the page offers the key as it was typed.
    StatusPage().OnCancelSession();
    g_pTabSerial->ShowPage(&RegistrarPage());
    EXPECT_EQ("abcde", Item(&RegistrarPage(), Registrar::kKeyEdit));
    EXPECT_EQ(1, RegistrarPage().m_cmbSecurity.GetCurSel());
    EXPECT_EQ(0, RegistrarPage().m_cmbKeyIndex.GetCurSel());
}

} // namespace
